/*
 * Checks that layer names and slot numbers map to each other both ways, and that masks can be
 * built from names. Each test starts from a freshly built Layers, so the names it sees are the
 * built-in ones plus those it sets itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Layers.h"

namespace {

using engine::LayerMask;
using engine::Layers;

TEST(LayersTest, TheEnginesOwnLayersAreNamedInBothDirections) {
  const Layers layers;
  const struct {
    int index;
    const char* name;
  } builtIns[] = {
      {Layers::kDefault, "Default"}, {Layers::kTransparentFX, "TransparentFX"}, {Layers::kIgnoreRaycast, "Ignore Raycast"},
      {Layers::kLight, "Light"},     {Layers::kWater, "Water"},                 {Layers::kUI, "UI"},
  };
  for (const auto& b : builtIns) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(layers.layerToName(b.index), b.name);
    EXPECT_EQ(layers.nameToLayer(b.name), b.index);
  }
  // Everything from the game's first slot on is the game's to name.
  for (int i = Layers::kFirstGameLayer; i < Layers::kCount; ++i) EXPECT_EQ(layers.layerToName(i), "") << i;
}

TEST(LayersTest, UnknownNamesAndIndicesFindNothing) {
  Layers layers;
  // "light" must miss although "Light" is built in: the lookup is case-sensitive.
  for (const char* name : {"", "light", "Nope", "Player"}) EXPECT_EQ(layers.nameToLayer(name), -1) << name;
  // The range ends before kCount, so -1 and kCount are the nearest indices outside it on either
  // side.
  for (int index : {-1, Layers::kCount, 1000}) {
    EXPECT_EQ(layers.layerToName(index), "") << index;
    EXPECT_FALSE(layers.setLayerName(index, "TooFar")) << index;
  }
  // A refused name must leave no trace, or a later lookup would return a slot that does not exist.
  EXPECT_EQ(layers.nameToLayer("TooFar"), -1);
}

TEST(LayersTest, ANamedSlotIsFoundByItsNewNameOnlyAndJoinsMasks) {
  Layers layers;
  ASSERT_TRUE(layers.setLayerName(9, "TrafficCar"));
  EXPECT_EQ(layers.nameToLayer("TrafficCar"), 9);
  // Naming a slot twice replaces its name, so the old one must stop resolving.
  ASSERT_TRUE(layers.setLayerName(9, "Traffic"));
  EXPECT_EQ(layers.nameToLayer("TrafficCar"), -1);
  EXPECT_EQ(layers.nameToLayer("Traffic"), 9);

  EXPECT_EQ(layers.getMask({"Traffic", "Light"}), LayerMask::of(9) | LayerMask::of(Layers::kLight));
  // Unknown names add nothing; no names at all is the empty mask.
  EXPECT_EQ(layers.getMask({"Traffic", "Nope", ""}), LayerMask::of(9));
  EXPECT_EQ(layers.getMask({}), LayerMask::none());
  EXPECT_TRUE(layers.getMask({"Light"}).contains(Layers::kLight));
  EXPECT_FALSE(layers.getMask({"Light"}).contains(Layers::kDefault));
}

}  // namespace
