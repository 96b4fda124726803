/*
 * Builds the list of player vehicles from a JSON file. The file's text goes from load to the
 * parser, which makes one PlayerCar per usable entry, reading fields through an EntryReader that
 * supplies a substitute for a bad value. The bomb vehicle is read last, because its tuning index
 * is checked against the finished list. An unreadable file, broken JSON or a list with no usable
 * entry ends in the built-in fallback, so a returned catalogue holds at least one car.
 */
#include "packages/racingkit/PlayerCarCatalog.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace packages {
namespace {

using nlohmann::json;

// Takes exactly # and six hex digits, in either case, and writes the result only when all six are
// good. Each digit shifts the earlier ones up four bits, so "#F2C230" ends as 0xF2C230.
bool parseHexColor(const std::string& text, engine::Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else return false;
    rgb = (rgb << 4) | digit;
  }
  out = engine::Color::fromHex(rgb);
  return true;
}

// Reads the fields of one JSON object, which must outlive the reader since only a reference to it
// is kept. A wrong field is logged under the entry's place in the file and gives the caller's
// fallback; a missing one does the same, except for a flag, which may be absent without a warning.
class EntryReader {
 public:
  EntryReader(const json& entry, std::string where, engine::Log& log)
      : entry_(entry), where_(std::move(where)), log_(log) {}

  // An empty string counts as missing, so a name comes out blank only if the fallback is blank.
  std::string text(const char* field, const std::string& fallback) {
    auto it = entry_.find(field);
    if (it != entry_.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    warn(field, "is missing or not a text", "\"" + fallback + "\"");
    return fallback;
  }
  int number(const char* field, int fallback, int minimum) {
    auto it = entry_.find(field);
    if (it != entry_.end() && it->is_number_integer()) {
      // Read as 64 bits so that 4294967296 fails the range test instead of being cut down to 0 as
      // an int. The upper limit itself passes.
      const auto v = it->get<std::int64_t>();
      if (v >= minimum && v <= 100000000) return static_cast<int>(v);
      warn(field, "is out of range (" + std::to_string(v) + ")", std::to_string(fallback));
      return fallback;
    }
    warn(field, "is missing or not a whole number", std::to_string(fallback));
    return fallback;
  }
  bool flag(const char* field, bool fallback) {
    auto it = entry_.find(field);
    if (it == entry_.end()) return fallback;  // optional
    if (it->is_boolean()) return it->get<bool>();
    warn(field, "is not true or false", fallback ? "true" : "false");
    return fallback;
  }
  float decimal(const char* field, float fallback, float minimum) {
    auto it = entry_.find(field);
    if (it != entry_.end() && it->is_number() && it->get<double>() >= static_cast<double>(minimum)) return it->get<float>();
    warn(field, "is missing, not a number or below " + std::to_string(minimum), std::to_string(fallback));
    return fallback;
  }
  engine::Color color(const char* field, engine::Color fallback) {
    auto it = entry_.find(field);
    engine::Color c;
    if (it != entry_.end() && it->is_string() && parseHexColor(it->get<std::string>(), c)) return c;
    warn(field, "is missing or not a colour like \"#F2C230\"", "the classic paint");
    return fallback;
  }

 private:
  void warn(const char* field, const std::string& problem, const std::string& used) {
    log_.warning(where_ + ": field \"" + field + "\" " + problem + "; using " + used);
  }
  const json& entry_;
  std::string where_;
  engine::Log& log_;
};

}  // namespace

namespace {

// An optional entry: without it the bomb drive keeps the built-in one.
void readBombModeCar(const json& doc, const std::string& fileName, engine::Log& log, PlayerCarCatalog& catalog) {
  auto it = doc.find("bombModeVehicle");
  if (it == doc.end()) return;
  const std::string where = fileName + ": bombModeVehicle";
  if (!it->is_object()) {
    log.error(where + " is not an object; the bomb drive keeps its built-in vehicle");
    return;
  }
  EntryReader read(*it, where, log);
  BombModeCar& bomb = catalog.bombModeCar;
  bomb.look.modelName = read.text("model", bomb.look.modelName);
  bomb.look.displayName = read.text("name", bomb.look.displayName);
  bomb.look.paint = read.color("paint", bomb.look.paint);
  bomb.look.trim = read.color("trim", bomb.look.trim);
  // The caller turns to the fallback before this point if no car was read, so the last index is at
  // least 0.
  const int lastRickshaw = static_cast<int>(catalog.cars.size()) - 1;
  bomb.tuningIndex = read.number("tuning", lastRickshaw, 0);
  // The reader checked the lower bound but knows nothing of the list's length, so the upper end is
  // held here: with 3 cars, a tuning of 7 becomes 2.
  if (bomb.tuningIndex > lastRickshaw) {
    log.error(where + ": field \"tuning\" names no rickshaw of the catalogue; using " + std::to_string(lastRickshaw));
    bomb.tuningIndex = lastRickshaw;
  }
  bomb.topSpeed = read.decimal("topSpeed", bomb.topSpeed, 1.0f);
  bomb.torqueScale = read.decimal("torqueScale", bomb.torqueScale, 0.1f);
}

}  // namespace

PlayerCarCatalog PlayerCarCatalog::fallback() {
  PlayerCarCatalog c;
  PlayerCar car;
  car.modelName = "RickshawClassic";
  car.displayName = "Classic";
  car.description = "The town's yellow and green three-wheeler.";
  car.paint = engine::Color::fromHex(0xF2C230);
  car.trim = engine::Color::fromHex(0x1E7A3C);
  c.cars.push_back(car);
  return c;
}

PlayerCarCatalog PlayerCarCatalog::fromJsonText(const std::string& text, const std::string& fileName, engine::Log& log) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    log.error(fileName + ": not valid JSON; the showroom offers only the built-in classic rickshaw");
    return fallback();
  }
  // Searching a document that is not an object gives end(), so a bare array at the top level lands
  // in this branch too.
  auto list = doc.find("rickshaws");
  if (list == doc.end() || !list->is_array() || list->empty()) {
    log.error(fileName + ": field \"rickshaws\" is missing, empty or not a list; the showroom offers only the built-in classic rickshaw");
    return fallback();
  }
  PlayerCarCatalog catalog;
  std::set<std::string> names;
  // i is the place in the file, not the index in cars: if entry 0 is skipped, entry 1 becomes car
  // 0. Log lines and generated names use the place in the file.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string where = fileName + ": rickshaws[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      log.error(where + " is not an object; skipped");
      continue;
    }
    EntryReader read(entry, where, log);
    PlayerCar car;
    car.modelName = read.text("model", "Rickshaw" + std::to_string(i));
    if (!names.insert(car.modelName).second) {
      // Two entries on one name would share one ownership flag.
      const std::string renamed = car.modelName + "_" + std::to_string(i);
      log.error(where + ": field \"model\" repeats \"" + car.modelName + "\"; using \"" + renamed + "\"");
      car.modelName = renamed;
      names.insert(renamed);
    }
    car.displayName = read.text("name", car.modelName);
    car.description = read.text("description", "An auto-rickshaw.");
    // The first usable car falls back to free when its price is missing or wrong, later ones to
    // 1000. A valid price in the file is kept, even for the first.
    car.price = read.number("price", catalog.cars.empty() ? 0 : 1000, 0);
    car.videoTarget = read.number("videos", 3, 0);
    car.unlocked = read.flag("unlocked", false);
    car.paint = read.color("paint", engine::Color::fromHex(0xF2C230));
    car.trim = read.color("trim", engine::Color::fromHex(0x1E7A3C));
    catalog.cars.push_back(std::move(car));
  }
  if (catalog.cars.empty()) {
    log.error(fileName + ": no usable entry in \"rickshaws\"; the showroom offers only the built-in classic rickshaw");
    return fallback();
  }
  readBombModeCar(doc, fileName, log, catalog);
  // Fallback catalogues have returned before this, so loaded() tells a file's list from the
  // built-in one.
  catalog.loaded_ = true;
  return catalog;
}

PlayerCarCatalog PlayerCarCatalog::load(const std::filesystem::path& file, engine::Log& log) {
  std::ifstream in(file);
  if (!in) {
    log.error(file.string() + ": cannot be read; the showroom offers only the built-in classic rickshaw");
    return fallback();
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  PlayerCarCatalog catalog = fromJsonText(buffer.str(), file.string(), log);
  catalog.source = file;
  return catalog;
}

}  // namespace packages
