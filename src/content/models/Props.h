#pragma once

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content::models {

// Low-poly street furniture, added to a builder at a point on the ground.
void addPalm(engine::MeshBuilder& b, engine::Vector3 at, float height = 5.0f);
void addNeem(engine::MeshBuilder& b, engine::Vector3 at, float height = 4.0f);
void addTrafficCone(engine::MeshBuilder& b, engine::Vector3 at);
// A shop front facing -z: pastel plaster, an awning in the accent colour, a sign board.
void addShopFront(engine::MeshBuilder& b, engine::Vector3 at, float width, float height, engine::Color plaster,
                  engine::Color accent);

}  // namespace content::models
