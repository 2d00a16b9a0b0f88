#pragma once

namespace Engine {
class DataReport;
}  // namespace Engine

namespace Tools {

// The level order the game plays: a first funnel with levels in it, each naming a level
// template that is there
void CheckLevelOrder(Engine::DataReport& report);
// Every level template's path has at least two nodes and a length, and nothing in a level
// sits at a coordinate that is not a finite number or lies past kFarthestCoordinate
void CheckLevelGeometry(Engine::DataReport& report);

// Metres from the origin past which a coordinate is taken for a slip of the keyboard
constexpr double kFarthestCoordinate = 1e6;

}  // namespace Tools
