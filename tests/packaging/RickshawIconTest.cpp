#include "RickshawIcon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool near(icon::Colour a, icon::Colour b) {
  constexpr float kTolerance = 0.02f;
  return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance && std::fabs(a.b - b.b) < kTolerance &&
         std::fabs(a.a - b.a) < kTolerance;
}

// One drawing at every size the desktop asks for: the same paint lands in the
// same place, the corners stay see-through and the edges are smoothed.
TEST(RickshawIconTest, EverySizeShowsTheSameRickshawOnAClearBackground) {
  struct Spot {
    const char* what;
    float x, y;  // icon units
    icon::Colour colour;
  };
  const Spot spots[] = {
      {"a corner outside the badge", 0.02f, 0.02f, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"the yellow body under the seat", 0.20f, 0.55f, {0.98f, 0.80f, 0.10f, 1.0f}},
      {"the green sill band", 0.60f, 0.63f, {0.10f, 0.55f, 0.25f, 1.0f}},
      {"the black canopy", 0.40f, 0.25f, {0.08f, 0.08f, 0.09f, 1.0f}},
      {"the rear tyre's tread", 0.30f, 0.80f, {0.10f, 0.10f, 0.11f, 1.0f}},
      {"the sky behind the roof", 0.50f, 0.08f, {0.56f, 0.82f, 0.93f, 1.0f}},
  };
  for (const int size : {64, 128, 256}) {
    SCOPED_TRACE(size);
    const icon::IconCanvas canvas = icon::paintRickshawIcon(size);
    ASSERT_EQ(canvas.image().width, size);
    ASSERT_EQ(canvas.image().height, size);
    for (const Spot& spot : spots) {
      const icon::Colour got = canvas.pixel(static_cast<int>(spot.x * static_cast<float>(size)),
                                            static_cast<int>(spot.y * static_cast<float>(size)));
      EXPECT_TRUE(near(got, spot.colour)) << spot.what << ": " << got.r << " " << got.g << " " << got.b << " " << got.a;
    }
    // The top-left quarter holds only the badge's rim: it crosses there in
    // partly covered pixels, not a jagged step.
    int partial = 0;
    for (int y = 0; y < size / 4; ++y)
      for (int x = 0; x < size / 4; ++x) {
        const float alpha = canvas.pixel(x, y).a;
        if (alpha > 0.05f && alpha < 0.95f) ++partial;
      }
    EXPECT_GE(partial, size / 8);
  }
}

}  // namespace
