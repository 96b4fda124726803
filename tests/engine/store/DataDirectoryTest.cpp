/*
 * Checks the order in which the folder for saved progress is chosen: the option,
 * RICKSHAW_DATA_DIR, XDG_DATA_HOME, HOME, then a folder under the working directory. Each row of a
 * table sets or clears all three variables before resolving, so no row depends on the one before
 * it or on the machine's own environment. The paths are only compared as values, so the folders
 * need not exist.
 */
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::progressFileIn;
using engine::resolveDataDirectory;

constexpr std::array<const char*, 3> kVariables = {"RICKSHAW_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the variables back as they were, whatever a case did to them.
class EnvironmentGuard {
 public:
  EnvironmentGuard() {
    // Index i ties a variable to its saved value; a variable that is not set keeps an empty slot,
    // and the destructor then unsets it again.
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (const char* value = getenv(kVariables[i])) saved_[i] = value;
    }
  }
  ~EnvironmentGuard() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) set(kVariables[i], saved_[i]);
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::array<std::optional<std::string>, kVariables.size()> saved_;
};

struct Case {
  const char* name;
  std::optional<fs::path> option;
  std::optional<std::string> own;   // RICKSHAW_DATA_DIR
  std::optional<std::string> xdg;   // XDG_DATA_HOME
  std::optional<std::string> home;  // HOME
  fs::path expected;
};

TEST(DataDirectory, FirstMatchWins) {
  // Means that the variable does not exist, as opposed to "", which is set but empty. Both must
  // fall through to the next choice.
  const std::optional<std::string> unset;
  const Case cases[] = {
      {"option beats everything", fs::path("/opt/saves"), "/own", "/xdg", "/home/p", "/opt/saves"},
      {"relative option kept as given", fs::path("saves"), "/own", "/xdg", "/home/p", "saves"},
      {"empty option counts as not given", fs::path(), "/own", "/xdg", "/home/p", "/own"},
      {"own variable beats XDG", std::nullopt, "/own", "/xdg", "/home/p", "/own"},
      {"empty own variable is skipped", std::nullopt, "", "/xdg", "/home/p", "/xdg/rickshaw"},
      {"XDG beats HOME", std::nullopt, unset, "/xdg", "/home/p", "/xdg/rickshaw"},
      {"relative XDG is ignored", std::nullopt, unset, "rel/xdg", "/home/p", "/home/p/.local/share/rickshaw"},
      {"empty XDG is ignored", std::nullopt, unset, "", "/home/p", "/home/p/.local/share/rickshaw"},
      {"HOME alone", std::nullopt, unset, unset, "/home/p", "/home/p/.local/share/rickshaw"},
      {"empty HOME falls to the working folder", std::nullopt, unset, unset, "", "./rickshaw-data"},
      {"nothing at all", std::nullopt, unset, unset, unset, "./rickshaw-data"},
  };

  // Created before the first change and destroyed after the last row, also when an expectation
  // fails.
  EnvironmentGuard guard;
  for (const Case& c : cases) {
    EnvironmentGuard::set("RICKSHAW_DATA_DIR", c.own);
    EnvironmentGuard::set("XDG_DATA_HOME", c.xdg);
    EnvironmentGuard::set("HOME", c.home);
    // The option and RICKSHAW_DATA_DIR name the folder itself, whereas the other two name a base:
    // "/own" stays "/own", but "/xdg" becomes "/xdg/rickshaw" and "/home/p" becomes
    // "/home/p/.local/share/rickshaw".
    EXPECT_EQ(resolveDataDirectory(c.option), c.expected) << c.name;
  }
}

TEST(DataDirectory, ProgressFileLivesInsideTheFolder) {
  EXPECT_EQ(progressFileIn("/home/p/.local/share/rickshaw"), fs::path("/home/p/.local/share/rickshaw/progress.db"));
  EXPECT_EQ(progressFileIn("./rickshaw-data"), fs::path("./rickshaw-data/progress.db"));
}

}  // namespace
