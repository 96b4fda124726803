/*
 * Checks how colours are made from bytes and hex numbers, and how they are added, scaled and
 * blended. Channels are floats with 1 as full strength, and alpha takes part in the arithmetic
 * like the others.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, FromBytesAndHexMapToUnitRange) {
  const Color c = Color::fromHex(0xFF8000);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // The middle byte 0x80 is 128. Dividing by 255 rather than 256 lets 0xFF reach exactly 1.
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);

  EXPECT_EQ(Color::fromHex(0x0000FF), Color::blue());
  EXPECT_EQ(Color::fromHex(0xFFFFFF), Color::white());
  // Anything above the low 24 bits is not colour.
  EXPECT_EQ(Color::fromHex(0xAB000000u), Color::black());

  const Color half = Color::fromRgba8(0, 51, 255, 0);
  EXPECT_FLOAT_EQ(half.g, 0.2f);
  EXPECT_FLOAT_EQ(half.b, 1.0f);
  EXPECT_FLOAT_EQ(half.a, 0.0f);
  // Left out, alpha is opaque.
  EXPECT_FLOAT_EQ(Color::fromRgba8(1, 2, 3).a, 1.0f);
}

TEST(Color, ArithmeticIncludesAlpha) {
  const Color a{0.2f, 0.4f, 0.6f, 0.5f};
  const Color b{0.5f, 0.5f, 0.5f, 0.5f};
  const Color product = a * b;
  EXPECT_FLOAT_EQ(product.r, 0.1f);
  EXPECT_FLOAT_EQ(product.a, 0.25f);
  EXPECT_FLOAT_EQ((a * 2.0f).a, 1.0f);
  EXPECT_EQ(2.0f * a, a * 2.0f);
  const Color sum = a + b;
  EXPECT_FLOAT_EQ(sum.g, 0.9f);
  EXPECT_FLOAT_EQ(sum.a, 1.0f);
  // Results below zero are kept, not clamped: 0.2 - 0.5 = -0.3.
  EXPECT_FLOAT_EQ((a - b).r, -0.3f);
  EXPECT_FLOAT_EQ((a - b).a, 0.0f);
  EXPECT_EQ(Color::clear().a, 0.0f);
}

TEST(Color, LerpClampsT) {
  const Color from = Color::black();
  const Color to = Color::white();
  EXPECT_EQ(Color::lerp(from, to, 0.5f), Color::gray());
  EXPECT_EQ(Color::lerp(from, to, 2.0f), to);
  EXPECT_EQ(Color::lerp(from, to, -1.0f), from);
  // Alpha blends too, a quarter of the way from 0 to 1.
  EXPECT_FLOAT_EQ(Color::lerp(Color::clear(), Color::red(), 0.25f).a, 0.25f);
}

}  // namespace
}  // namespace engine
