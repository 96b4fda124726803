#pragma once

namespace engine {

// The stages of drawing one view, each with the fixed-function state it
// draws under. Entering a stage sets all of that state, so no stage depends
// on what the one before it left behind.
enum class PassStage {
  Opaque,              // solid surfaces: depth tested and written, no blending
  DepthPrepass,        // depth only, no colour
  OpaqueOverPrepass,   // solid surfaces onto depth already laid: equal depth passes, none written
  Sky,                 // only where nothing was drawn (the sky sits at the far plane)
  Shadows,             // blended onto the solid surfaces, pulled towards the eye, leaving depth alone
  Transparent,         // see-through surfaces, blended, still writing depth
  Particles,           // blended, leaving depth alone
  BetweenPasses,       // what the GUI pass and full-screen copies find: solid state, both faces drawn
};

// Whether solid stages skip the faces turned away from the eye.
enum class FaceCulling { BackFaces, None };

void enterPassStage(PassStage stage, FaceCulling culling = FaceCulling::BackFaces);

}  // namespace engine
