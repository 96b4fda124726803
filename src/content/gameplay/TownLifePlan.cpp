/*
 * Reads the town's moving things from JSON into a TownLifePlan, and holds the geometry that turns
 * a loop's corners into waypoints. Loading checks that the document is an object, then fills
 * separate parts of the plan one after another. Absent optional fields keep their defaults, and
 * malformed points, lists and colours are reported without replacing what was there. A list entry
 * is dropped if its reader finds it unusable, while the rest of the list is kept. The loop
 * geometry stands apart from the reading and works on plain positions.
 */
#include "content/gameplay/TownLifePlan.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace content {

using engine::Quaternion;
using engine::Vector3;
using nlohmann::json;
using packages::JsonFieldReader;

// Gives n + 2 waypoints for n corners, or none for fewer than two. A square (0,0), (10,0),
// (10,10), (0,10) with reach 1 yields (5,0), (11,0), (10,11), (-1,10), (0,-1) and (6,0).
std::vector<LoopWaypoint> loopChain(const LoopCorners& corners, float reach) {
  std::vector<LoopWaypoint> chain;
  const std::size_t n = corners.size();
  if (n < 2) return chain;
  // Wraps the index, so corner n is the first corner again and the last side closes the loop.
  const auto corner = [&](std::size_t i) { return corners[i % n]; };
  const Vector3 start = (corner(0) + corner(1)) * 0.5f;
  chain.push_back({start, {}});
  // Runs up to and including n, so the first corner comes last: the chain starts beyond it,
  // halfway along the first side.
  for (std::size_t i = 1; i <= n; ++i) {
    const Vector3 along = (corner(i) - corner(i - 1)).normalized();
    chain.push_back({corner(i) + along * reach, {}});
  }
  chain.push_back({start + (corner(1) - corner(0)).normalized() * reach, {}});
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // The last waypoint faces the second, not the first. The first lies just behind it, so facing
    // that one would turn the mover round.
    const Vector3 next = i + 1 < chain.size() ? chain[i + 1].position : chain[1].position;
    chain[i].rotation = Quaternion::lookRotation(next - chain[i].position);
  }
  return chain;
}

// Steps evenly round from +x towards +z, 36 degrees at a time for 10 sides, at the centre's own
// height. Zero or fewer sides give an empty ring.
LoopCorners ringCorners(Vector3 centre, float radius, int sides) {
  LoopCorners corners;
  for (int i = 0; i < sides; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    corners.push_back(centre + Vector3{std::cos(angle), 0.0f, std::sin(angle)} * radius);
  }
  return corners;
}

namespace {

// A point on the ground: [x, z] in metres.
bool readGroundPoint(const json& value, Vector3& point) {
  // The size is checked before either element is touched, and `point` is written only on success,
  // so a caller's default survives bad input.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  point = {value[0].get<float>(), 0.0f, value[1].get<float>()};
  return true;
}

void readPoint(const JsonFieldReader& reader, const json& object, const char* field, Vector3& point) {
  // This check has to come first: indexing a const json object with a key it lacks is undefined.
  if (!reader.has(field)) return;
  if (!readGroundPoint(object[field], point)) reader.complain(field, "must be a point [x, z] in metres");
}

// A list of points [x, z], at least `fewest` of them.
void readPoints(const JsonFieldReader& reader, const json& object, const char* field, std::size_t fewest,
                std::vector<Vector3>& points) {
  if (!reader.has(field)) return;
  const json& list = object[field];
  // Collected apart from `points`, so one bad entry rejects the whole list and leaves the caller's
  // points as they were.
  std::vector<Vector3> read;
  bool ok = list.is_array() && list.size() >= fewest;
  for (std::size_t i = 0; ok && i < list.size(); ++i) {
    Vector3 p;
    ok = readGroundPoint(list[i], p);
    read.push_back(p);
  }
  if (!ok) return reader.complain(field, "must be " + std::to_string(fewest) + " or more points [x, z] in metres");
  points = std::move(read);
}

// The fewest corners that can enclose an area; loopChain itself would accept two.
constexpr std::size_t kFewestCorners = 3;

// Corners have no default, so their absence is reported too. Either failure leaves `corners`
// empty, which callers take as the sign to drop the entry.
void readCorners(const JsonFieldReader& reader, const json& object, LoopCorners& corners) {
  if (!reader.has("corners")) return reader.complain("corners", "is missing");
  readPoints(reader, object, "corners", kFewestCorners, corners);
}

void readColor(JsonFieldReader& reader, const char* field, engine::Color& color) {
  std::string hex;
  reader.read(field, hex);
  // An absent field leaves `hex` empty, and the colour keeps its default without complaint.
  if (hex.empty()) return;
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(hex.c_str(), &end, 16);
  // The length rejects short forms such as "FFF"; the end pointer catches a stray character, as in
  // "12G456", where parsing stops at the G.
  if (hex.size() != 6 || *end != '\0') return reader.complain(field, "must be a colour as six hex digits");
  color = engine::Color::fromHex(static_cast<std::uint32_t>(rgb));
}

// Each entry of a list of objects, read by `readEntry`, which says whether
// the entry is whole enough to keep.
template <class Entry, class ReadEntry>
void readList(const JsonFieldReader& root, const json& doc, const char* field, std::vector<Entry>& out,
              ReadEntry readEntry) {
  if (!root.has(field)) return;
  const json& list = doc[field];
  if (!list.is_array()) return root.complain(field, "must be a list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The path, such as "walkers[2]", lets messages name the exact entry.
    JsonFieldReader entry(list[i], root.file(), std::string(field) + "[" + std::to_string(i) + "]", root.log());
    Entry value;
    // Dropped entries leave no gap, so positions in `out` can differ from those in the file.
    if (readEntry(entry, list[i], value)) out.push_back(std::move(value));
  }
}

void readTraffic(const JsonFieldReader& root, const json& doc, TownLifePlan& plan) {
  readList(root, doc, "traffic", plan.traffic, [](JsonFieldReader& r, const json& o, TownLifePlan::TrafficLoop& loop) {
    r.read("name", loop.name);
    r.read("kind", loop.kind);
    readColor(r, "paint", loop.paint);
    r.read("speed", loop.speed, 0.0f, 30.0f);
    readCorners(r, o, loop.corners);
    return !loop.corners.empty();
  });
}

void readPeopleAndFliers(const JsonFieldReader& root, const json& doc, TownLifePlan& plan) {
  readList(root, doc, "walkers", plan.walkers, [](JsonFieldReader& r, const json& o, TownLifePlan::Walker& walker) {
    r.read("look", walker.look, 0, 1000);
    r.read("speed", walker.speed, 0.0f, 5.0f);
    readCorners(r, o, walker.corners);
    return !walker.corners.empty();
  });
  readList(root, doc, "fliers", plan.fliers, [](JsonFieldReader& r, const json& o, TownLifePlan::Fliers& fliers) {
    r.read("kites", fliers.kites);
    r.read("count", fliers.count, 1, 20);
    r.read("speed", fliers.speed, 0.0f, 30.0f);
    r.read("height", fliers.height, 2.0f, 200.0f);
    r.read("radius", fliers.radius, 2.0f, 500.0f);
    readPoint(r, o, "centre", fliers.centre);
    // Kept even if fields are missing, since each has a usable default.
    return true;
  });
}

void readWaterAndProps(const JsonFieldReader& root, const json& doc, TownLifePlan& plan) {
  if (root.has("canal")) {
    JsonFieldReader r = root.child("canal");
    const json& o = doc["canal"];
    TownLifePlan::Canal& canal = plan.canal;
    readPoint(r, o, "from", canal.from);
    readPoint(r, o, "to", canal.to);
    r.read("width", canal.width, 1.0f, 100.0f);
    r.read("scrollSpeed", canal.scrollSpeed, 0.0f, 5.0f);
    r.read("boatSpeed", canal.boatSpeed, 0.0f, 20.0f);
    // Two ends at the same place give no direction to lay the canal along. Leaving both out also
    // ends here, as their defaults are equal.
    canal.present = (canal.to - canal.from).sqrMagnitude() > 0.0f;
    if (!canal.present) r.complain("to", "must lie away from 'from'");
  }
  // A minimum of zero lets an empty list pass without complaint.
  readPoints(root, doc, "turningSigns", 0, plan.turningSigns);
  readPoints(root, doc, "windmills", 0, plan.windmills);
}

}  // namespace

// A document that is not an object gives an empty plan with no canal. The three readers fill
// different members, so their order does not matter.
TownLifePlan TownLifePlan::load(const std::filesystem::path& file, engine::Log& log) {
  TownLifePlan plan;
  const json doc = packages::readJsonFile(file.string(), log);
  if (!doc.is_object()) return plan;
  const JsonFieldReader root(doc, file.string(), "", log);
  readTraffic(root, doc, plan);
  readPeopleAndFliers(root, doc, plan);
  readWaterAndProps(root, doc, plan);
  return plan;
}

}  // namespace content
