#include "RickshawIcon.h"

namespace icon {

namespace {

// The game's paint, as its rickshaw models wear it.
constexpr Colour kSky{0.56f, 0.82f, 0.93f};
constexpr Colour kShadow{0.0f, 0.0f, 0.0f, 0.25f};
constexpr Colour kYellow{0.98f, 0.80f, 0.10f};
constexpr Colour kGreen{0.10f, 0.55f, 0.25f};
constexpr Colour kCanopy{0.08f, 0.08f, 0.09f};
constexpr Colour kCabin{0.20f, 0.16f, 0.14f};
constexpr Colour kSeat{0.62f, 0.18f, 0.14f};
constexpr Colour kGlass{0.70f, 0.88f, 0.96f, 0.85f};
constexpr Colour kTyre{0.10f, 0.10f, 0.11f};
constexpr Colour kChrome{0.82f, 0.84f, 0.87f};
constexpr Colour kLamp{1.0f, 0.96f, 0.75f};

// Centres of the rear and front wheels, and their size, in icon units.
constexpr Point kRearWheel{0.30f, 0.72f};
constexpr Point kFrontWheel{0.78f, 0.72f};
constexpr float kTyreRadius = 0.10f;
constexpr float kHubRadius = 0.045f;

void wheel(IconCanvas& canvas, Point centre) {
  canvas.circle(centre, kTyreRadius, kTyre);
  canvas.circle(centre, kHubRadius, kChrome);
  canvas.circle(centre, kHubRadius / 3.0f, kTyre);
}

}  // namespace

IconCanvas paintRickshawIcon(int sizePixels) {
  IconCanvas canvas(sizePixels);
  canvas.circle({0.5f, 0.5f}, 0.48f, kSky);
  canvas.ellipse({0.52f, 0.82f}, 0.42f, 0.05f, kShadow);
  // Body: the passenger box and the sloping nose, a green band along the sill.
  canvas.roundedRect({0.13f, 0.42f}, {0.70f, 0.70f}, 0.04f, kYellow);
  canvas.convexPolygon({{0.62f, 0.46f}, {0.74f, 0.50f}, {0.90f, 0.58f}, {0.90f, 0.70f}, {0.62f, 0.70f}}, kYellow);
  canvas.roundedRect({0.13f, 0.60f}, {0.90f, 0.66f}, 0.02f, kGreen);
  // The open side with the back seat in it.
  canvas.roundedRect({0.24f, 0.38f}, {0.52f, 0.58f}, 0.04f, kCabin);
  canvas.roundedRect({0.26f, 0.50f}, {0.46f, 0.58f}, 0.02f, kSeat);
  // Canopy, its rear post and the windscreen under its front edge.
  canvas.convexPolygon({{0.62f, 0.30f}, {0.70f, 0.30f}, {0.80f, 0.52f}, {0.70f, 0.52f}}, kGlass);
  canvas.roundedRect({0.11f, 0.20f}, {0.72f, 0.36f}, 0.06f, kCanopy);
  canvas.roundedRect({0.13f, 0.30f}, {0.20f, 0.46f}, 0.02f, kCanopy);
  // A round headlamp in a chrome ring on the nose.
  canvas.circle({0.86f, 0.56f}, 0.034f, kChrome);
  canvas.circle({0.86f, 0.56f}, 0.022f, kLamp);
  wheel(canvas, kRearWheel);
  wheel(canvas, kFrontWheel);
  return canvas;
}

}  // namespace icon
