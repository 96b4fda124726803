#pragma once

#include <imgui.h>

namespace engine {

// Dear ImGui fills a smoothed convex shape (a rounded plate, a piece cut from
// one, a disc) as a fan of triangles from its first point, inside a fringe a
// pixel wide. A software GL shades every 4x4 block of pixels a triangle
// touches, and a fan's long slivers cross the shape's middle again and again:
// on a race's HUD they shade about a third more blocks than the plates cover.
//
// This cuts each such fill again over the same points, corners first, so
// its inner edges are as short as it can make them. Every point, colour and
// fringe stays as it was, and the fill is one colour, so the same pixels are
// drawn, each once, by fewer blocks. A fill whose points don't turn one way
// (a shape too thin for its fringe) keeps its fan.
//
// Returns how many fills were cut again.
int recutConvexFills(ImDrawList& list);

}  // namespace engine
