/*
 * Loads the menu's links from JSON and hands single addresses to a replaceable opener. load()
 * reads the file into text and fromJsonText() fills the struct, where a bad entry costs only its
 * own link. open() checks the address again, so one that did not come through the loader meets the
 * same rule.
 */
#include "packages/links/OutwardLinks.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

namespace packages {
namespace {

using nlohmann::json;

// Writes out only on success, so a link that fails either check keeps the empty string it started
// with.
bool readLink(const json& doc, const char* field, std::string& out, const std::string& where, engine::Log& log) {
  auto it = doc.find(field);
  if (it == doc.end()) {
    log.warning(where + ": field \"" + field + "\" is missing; that link opens nothing");
    return false;
  }
  if (!it->is_string() || !isWebAddress(it->get<std::string>())) {
    log.warning(where + ": field \"" + field + "\" is not an http or https address; that link opens nothing");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view p) { return url.size() > p.size() && url.substr(0, p.size()) == p; };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  for (char c : url) {
    // Where char is signed, a byte such as 0xC3 would be negative and fall under the 0x20 limit;
    // as unsigned it is 195 and passes.
    const auto u = static_cast<unsigned char>(c);
    // No spaces, quotes or control characters: an address is one printable word.
    if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  }
  return true;
}

OutwardLinks OutwardLinks::fromJsonText(const std::string& text, const std::string& fileName, engine::Log& log) {
  OutwardLinks links;
  // The false turns exceptions off: malformed text gives a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.error(fileName + ": not valid JSON; the store, privacy and other-app links open nothing");
    return links;
  }
  readLink(doc, "storePage", links.storePage, fileName, log);
  readLink(doc, "privacyPolicy", links.privacyPolicy, fileName, log);
  auto apps = doc.find("otherApps");
  if (apps == doc.end() || !apps->is_array()) {
    log.warning(fileName + ": field \"otherApps\" is missing or not a list; the more-apps button opens nothing");
    return links;
  }
  // A wrong count only warns. Four entries fill slots 0 to 3 and leave 4 and 5 empty; of eight,
  // the last two are ignored.
  if (apps->size() != kOtherAppCount)
    log.warning(fileName + ": field \"otherApps\" holds " + std::to_string(apps->size()) + " addresses, not " +
                std::to_string(kOtherAppCount) + "; the missing ones open nothing");
  for (std::size_t i = 0; i < kOtherAppCount && i < apps->size(); ++i) {
    const json& v = (*apps)[i];
    // Entries keep their positions: a bad entry 2 leaves slot 2 empty and does not shift entry 3.
    if (v.is_string() && isWebAddress(v.get<std::string>())) links.otherApps[i] = v.get<std::string>();
    else
      log.warning(fileName + ": field \"otherApps[" + std::to_string(i) +
                  "]\" is not an http or https address; it opens nothing");
  }
  return links;
}

OutwardLinks OutwardLinks::load(const std::filesystem::path& file, engine::Log& log) {
  std::ifstream in(file);
  if (!in) {
    log.error(file.string() + ": cannot be read; the store, privacy and other-app links open nothing");
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return fromJsonText(buffer.str(), file.string(), log);
}

// SDL_OpenURL returns 0 on success, hence the comparison.
UrlOpener::UrlOpener()
    : opener_([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

bool UrlOpener::open(const std::string& url, engine::Log& log) {
  if (url.empty()) return false;
  if (!isWebAddress(url)) {
    log.warning("Link not opened, not a web address: " + url);
    return false;
  }
  log.info("Opening link: " + url);
  // Calling an empty std::function would throw, so an unset opener counts as a failed opening.
  const bool opened = opener_ && opener_(url);
  if (!opened) log.warning("The desktop could not open the link: " + url);
  return opened;
}

}  // namespace packages
