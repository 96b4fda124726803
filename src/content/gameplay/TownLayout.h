#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/math/Vector3.h"

namespace engine {
class Log;
}

namespace content {

// A junction of the town's street grid, by column (x) and row (z).
struct Junction {
  int column = 0;
  int row = 0;
  bool operator==(const Junction&) const = default;
};

// The town: a grid of streets meeting at junctions, blocks of buildings
// between them, pavements with kerbs along every street. Read from
// data/town.json; every field has a default, so a missing file still builds
// a town.
struct TownLayout {
  int columns = 7;           // junctions along x
  int rows = 7;              // junctions along z
  float blockSize = 90.0f;   // metres between neighbouring junctions
  float roadWidth = 14.0f;   // kerb to kerb
  float pavementWidth = 3.0f;
  float kerbHeight = 0.18f;
  float cornerRadius = 11.0f;  // of the racing line through a turn
  std::uint32_t seed = 7;      // picks building heights, colours and props
  float treeSpacing = 22.0f;
  float buildingDepth = 14.0f;

  bool contains(const Junction& j) const { return j.column >= 0 && j.column < columns && j.row >= 0 && j.row < rows; }
  engine::Vector3 junctionPosition(const Junction& j) const {
    return {static_cast<float>(j.column) * blockSize, 0.0f, static_cast<float>(j.row) * blockSize};
  }
  // The ground the town stands on, edge to edge, with a margin of fields.
  float width() const { return static_cast<float>(columns - 1) * blockSize; }
  float depth() const { return static_cast<float>(rows - 1) * blockSize; }

  static TownLayout load(const std::filesystem::path& file, engine::Log& log);
};

}  // namespace content
