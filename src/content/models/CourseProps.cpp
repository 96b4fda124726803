/*
 * Builds the meshes of a course's props from boxes, an extruded outline and a cylinder, each
 * function returning a fresh MeshBuilder that holds geometry and colour but no place in the world.
 */
#include "content/models/CourseProps.h"

#include "engine/math/Color.h"

namespace content::models {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

namespace {

constexpr float kGantryBannerHeight = 1.0f; // metres
constexpr float kGantryBannerDepth = 0.3f;  // metres

// The post stops this far below the chevron's middle, so the sign stands
// clear above it.
constexpr float kPostShortOfSign = 1.2f;  // metres
constexpr float kChevronDepth = 0.2f;       // metres
constexpr float kSignPostSide = 0.15f;      // metres

constexpr float kCoinRadius = 0.55f;     // metres
constexpr float kCoinThickness = 0.12f;  // metres
constexpr int kCoinSegments = 14;

}  // namespace

MeshBuilder finishGantry(float roadWidth) {
  MeshBuilder gantry;
  const float half = roadWidth * 0.5f;
  gantry.setColor(Color::fromHex(0xD93B3B));
  const Vector3 post{kGantryPostSide, kGantryHeight, kGantryPostSide};
  // Posts are centred on the road's edges: for a 14 m road they stand at x = -7 and 7, each
  // reaching 0.2 m into the road.
  gantry.box({-half, kGantryHeight * 0.5f, 0.0f}, post);
  gantry.box({half, kGantryHeight * 0.5f, 0.0f}, post);
  gantry.setColor(Color::white());
  // One post width wider than the road, so it ends flush with the posts' outer faces. Its lower
  // edge is at 4.5 m, which is the headroom.
  gantry.box({0.0f, kGantryHeight, 0.0f}, {roadWidth + kGantryPostSide, kGantryBannerHeight, kGantryBannerDepth});
  return gantry;
}

MeshBuilder checkpointRing(float roadWidth) {
  MeshBuilder ring;
  ring.setColor(Color{0.3f, 0.9f, 1.0f, 1.0f});
  const float half = roadWidth * 0.5f;
  const Vector3 post{kRingBar, kRingHeight, kRingBar};
  ring.box({-half, kRingHeight * 0.5f, 0.0f}, post);
  ring.box({half, kRingHeight * 0.5f, 0.0f}, post);
  // Runs between the middles of the posts and overlaps their tops, so no gap shows at the corners.
  ring.box({0.0f, kRingHeight, 0.0f}, {roadWidth, kRingBar, kRingBar});
  return ring;
}

MeshBuilder turnChevron() {
  MeshBuilder chevron;
  chevron.setColor(Color::fromHex(0xFFD34D));
  // Centred on its own depth, so the face sits over the post.
  chevron.setTransform(Vector3{0.0f, 0.0f, -kChevronDepth * 0.5f});
  // The outline goes round the edge in order: left foot, tip, right foot, then back along the
  // inner side through the notch at y = 0.1.
  chevron.extrude({{-1.2f, -0.6f}, {0.0f, 0.6f}, {1.2f, -0.6f}, {0.8f, -0.6f}, {0.0f, 0.1f}, {-0.8f, -0.6f}},
                  kChevronDepth);
  return chevron;
}

MeshBuilder signPost(float signHeight) {
  MeshBuilder post;
  post.setColor(Color::fromHex(0x4A4F57));
  // Needs a sign height above 1.2 m, or the post has no height. At 3 m the post is 1.8 m tall; an
  // upright chevron ends at 2.4 m, and one turned sideways reaches down to 1.8.
  const float height = signHeight - kPostShortOfSign;
  post.box({0.0f, height * 0.5f, 0.0f}, {kSignPostSide, height, kSignPostSide});
  return post;
}

MeshBuilder coinDisc() {
  MeshBuilder disc;
  disc.setColor(Color::fromHex(0xFFC928));
  // The axis is z, not the upright y, which is what stands the coin on its edge.
  disc.cylinder(Vector3::zero(), kCoinRadius, kCoinThickness, kCoinSegments, engine::Axis::Z);
  return disc;
}

}  // namespace content::models
