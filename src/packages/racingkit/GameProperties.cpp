/*
 * Turns a settings file's text into a GameProperties record. Loading reads the whole file and
 * hands its text to the parser, which starts from a record of defaults and overwrites a field only
 * when the JSON holds a value of the right kind. Absent fields stay silent, wrong ones are logged,
 * and neither stops the fields after them from being read.
 */
#include "packages/racingkit/GameProperties.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace packages {
namespace {

using nlohmann::json;

void warn(engine::Log& log, const std::string& file, const char* field, const char* problem) {
  log.warning(file + ": field \"gameProperties." + field + "\" " + problem + "; the default is used");
}

void readText(const json& o, const char* field, std::string& out, const std::string& file, engine::Log& log) {
  auto it = o.find(field);
  if (it == o.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else warn(log, file, field, "is not a text");
}

// Collects into a local list first, so one bad element leaves the default list whole instead of
// half replaced. An empty array is valid and clears the list.
void readTexts(const json& o, const char* field, std::vector<std::string>& out, const std::string& file,
               engine::Log& log) {
  auto it = o.find(field);
  if (it == o.end()) return;
  if (!it->is_array()) return warn(log, file, field, "is not a list of texts");
  std::vector<std::string> values;
  for (const auto& v : *it) {
    if (!v.is_string()) return warn(log, file, field, "holds something that is not a text");
    values.push_back(v.get<std::string>());
  }
  out = std::move(values);
}

// Zero passes, and whole numbers count as numbers too: 5 is read as 5.0, while -1 or the text "5"
// keeps the default.
void readNumber(const json& o, const char* field, float& out, const std::string& file, engine::Log& log) {
  auto it = o.find(field);
  if (it == o.end()) return;
  if (it->is_number() && it->get<double>() >= 0.0) out = it->get<float>();
  else warn(log, file, field, "is not a number of 0 or more");
}

}  // namespace

GameProperties GameProperties::fromJsonText(const std::string& text, const std::string& fileName, engine::Log& log) {
  GameProperties p;
  // The false turns exceptions off: bad text gives a discarded value, tested below, rather than a
  // throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.error(fileName + ": not valid JSON; game properties keep their defaults");
    return p;
  }
  auto it = doc.find("gameProperties");
  if (it == doc.end()) return p;
  if (!it->is_object()) {
    log.warning(fileName + ": field \"gameProperties\" is not an object; the defaults are used");
    return p;
  }
  const json& o = *it;
  readTexts(o, "menuSoundtracks", p.menuSoundtracks, fileName, log);
  readTexts(o, "gameplaySoundtracks", p.gameplaySoundtracks, fileName, log);
  readText(o, "sirenClip", p.sirenClip, fileName, log);
  readText(o, "explosionEffect", p.explosionEffect, fileName, log);
  readText(o, "labelSlideClip", p.labelSlideClip, fileName, log);
  readNumber(o, "labelSlideClipSeconds", p.labelSlideClipSeconds, fileName, log);
  readNumber(o, "crashThreshold", p.crashThreshold, fileName, log);
  if (auto t = o.find("testing"); t != o.end()) {
    if (t->is_boolean()) p.testing = t->get<bool>();
    else warn(log, fileName, "testing", "is not true or false");
  }
  // Both ends are checked: 0 and 31 pass, 32 is refused. 9.0 is a float in JSON, not an integer,
  // and is refused as well.
  if (auto l = o.find("trafficCarLayer"); l != o.end()) {
    if (l->is_number_integer() && l->get<int>() >= 0 && l->get<int>() < 32) p.trafficCarLayer = l->get<int>();
    else warn(log, fileName, "trafficCarLayer", "is not a layer from 0 to 31");
  }
  return p;
}

GameProperties GameProperties::load(const std::filesystem::path& file, engine::Log& log) {
  std::ifstream in(file);
  if (!in) {
    log.error(file.string() + ": cannot be read; game properties keep their defaults");
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return fromJsonText(buffer.str(), file.string(), log);
}

}  // namespace packages
