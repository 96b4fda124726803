#pragma once

#include <imgui.h>

#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A button's plate in the game's chunky style: a darker lip below, the face,
// and on raised plates a soft light band over the top of the face.
//
// On software GL every blended pixel costs, so where the face is opaque the
// plate draws only what shows: the lip's strip below (and beside) the face,
// and the face with the band pre-blended into its middle, instead of three
// stacked layers. The pixels come out as the layered drawing would make them.
// `upright` says nothing will turn the plate after it is drawn (the cheap path
// cuts shapes along screen rows and columns).
struct PlateStyle {
  float pixelsPerUnit = 1.0f;
  bool raised = false;
  bool upright = true;
};

void paintPlate(ImDrawList& list, ImVec2 min, ImVec2 max, Color face, const PlateStyle& style);

// A plate with no lip or band, as panels and their backings are.
struct FlatPlate {
  ImVec2 min, max;
  Color colour;
  float pixelsPerUnit = 1.0f;
};

// Flat upright plates each inside the one before (a glow of see-through
// backings): where they are all whole or absent their colours are blended
// once, and only their rims are drawn layer over layer.
void paintNestedPlates(ImDrawList& list, const std::vector<FlatPlate>& plates);

// The corner radius of a plate (and of the glow over a hovered one), in pixels.
float plateCornerRadius(ImVec2 min, ImVec2 max, float pixelsPerUnit);

// Fills the part of a rounded rectangle that lies inside a box, with the same
// edge smoothing as the whole shape; the box's own edges should sit on whole
// pixels so pieces cut along them meet without a seam.
void fillRoundedRectPart(ImDrawList& list, ImVec2 min, ImVec2 max, float rounding, ImDrawFlags corners,
                         ImU32 colour, ImVec2 boxMin, ImVec2 boxMax);

}  // namespace engine
