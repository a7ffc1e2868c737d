#pragma once
#include <string>

#include "engine/Vec2.h"

namespace Tenvik::Testing {

// Object files for gameplay tests, as the level scenes write them.
// The player's water powers alone, with no controller deciding when to use them.
std::string WaterCarrierXml(Vec2 position);
std::string PlayerXml(Vec2 position, bool godPowers = true, bool ultimate = false);
std::string FloorXml(Vec2 centre, float halfWidth, float halfHeight);
std::string ParticleXml(Vec2 position);
std::string SharkXml(Vec2 position);

}  // namespace Tenvik::Testing
