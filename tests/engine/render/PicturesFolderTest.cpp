#include "engine/render/PicturesFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "TempDir.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  explicit EnvGuard(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const char* v = std::getenv(n);
      saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
      unsetenv(n);
    }
  }
  ~EnvGuard() {
    for (const auto& [n, v] : saved_) {
      if (v) setenv(n.c_str(), v->c_str(), 1);
      else unsetenv(n.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PicturesFolderTest, FirstMatchWins) {
  EnvGuard env{"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
  testing_support::TempDir home{"rickshaw-home"};
  const auto h = home.path();
  setenv("HOME", h.c_str(), 1);
  EXPECT_EQ(engine::resolvePicturesDirectory(std::nullopt), h / "Pictures");

  std::filesystem::create_directories(h / ".config");
  std::ofstream(h / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                 << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                 << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(engine::resolvePicturesDirectory(std::nullopt), h / "Bilder");

  setenv("XDG_PICTURES_DIR", "relative/pictures", 1);  // not absolute: ignored
  EXPECT_EQ(engine::resolvePicturesDirectory(std::nullopt), h / "Bilder");
  setenv("XDG_PICTURES_DIR", "/srv/shots", 1);
  EXPECT_EQ(engine::resolvePicturesDirectory(std::nullopt), "/srv/shots");
  EXPECT_EQ(engine::resolvePicturesDirectory(std::filesystem::path("/tmp/given")), "/tmp/given");
  EXPECT_EQ(engine::resolvePicturesDirectory(std::filesystem::path("")), "/srv/shots") << "empty counts as not given";
}

TEST(PicturesFolderTest, APicturesEntryThatIsHomeItselfOrNoHomeFallsBack) {
  EnvGuard env{"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
  testing_support::TempDir home{"rickshaw-home"};
  const auto h = home.path();
  setenv("HOME", h.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (h / "cfg").c_str(), 1);
  std::filesystem::create_directories(h / "cfg");
  std::ofstream(h / "cfg" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
  EXPECT_EQ(engine::resolvePicturesDirectory(std::nullopt), h / "Pictures");
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(engine::resolvePicturesDirectory(std::nullopt), "screenshots");
}

}  // namespace
