/*
 * Fills a TownLayout from a JSON object, giving the reader a permitted range for each number, and
 * starts from the struct's defaults so a document that is not an object changes nothing.
 */
#include "content/gameplay/TownLayout.h"

#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace content {

TownLayout TownLayout::load(const std::filesystem::path& file, engine::Log& log) {
  TownLayout town;
  const nlohmann::json doc = packages::readJsonFile(file.string(), log);
  if (!doc.is_object()) return town;
  packages::JsonFieldReader reader(doc, file.string(), "", log);
  reader.read("columns", town.columns, 2, 20);
  reader.read("rows", town.rows, 2, 20);
  reader.read("blockSize", town.blockSize, 40.0f, 400.0f);
  reader.read("roadWidth", town.roadWidth, 8.0f, 30.0f);
  reader.read("pavementWidth", town.pavementWidth, 0.0f, 10.0f);
  reader.read("kerbHeight", town.kerbHeight, 0.0f, 0.5f);
  reader.read("cornerRadius", town.cornerRadius, 2.0f, 40.0f);
  // The reader fills an int, so the unsigned seed passes through one; the upper bound, 1 << 30,
  // still fits it.
  int seed = static_cast<int>(town.seed);
  reader.read("seed", seed, 0, 1 << 30);
  town.seed = static_cast<std::uint32_t>(seed);
  reader.read("treeSpacing", town.treeSpacing, 5.0f, 200.0f);
  reader.read("buildingDepth", town.buildingDepth, 4.0f, 40.0f);
  // A turn's arc has to fit inside the block on either side.
  const float roomForCorner = (town.blockSize - town.roadWidth) * 0.5f;
  // Needs both sizes read first. The defaults leave (90 - 14) / 2 = 38, so 11 stays; blocks of 40
  // with roads of 30 leave 5, and 11 becomes 5.
  if (town.cornerRadius > roomForCorner) {
    log.warning(file.string() + ": field 'cornerRadius' does not fit the blocks; using " +
                std::to_string(roomForCorner));
    town.cornerRadius = roomForCorner;
  }
  return town;
}

}  // namespace content
