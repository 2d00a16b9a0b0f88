#pragma once

#include "engine/assets/Fields.h"

namespace Engine {

// How two surfaces' values meet at a contact; of the two modes the later in this list wins
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

// A surface: how much it grips and how much it bounces. Data: a "config" asset of the type
// "PhysicsMaterial", which colliders name by address
struct PhysicsMaterial {
    // Sliding friction, 0 (ice) and up
    float friction = 0.6f;
    // 0 (no bounce) to 1 (keeps all its speed)
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static void Describe(FieldList<PhysicsMaterial>& f);

    // The value a contact between `a` and `b` uses
    static float CombineFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombineBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::PhysicsMaterialCombine, {"Average", Engine::PhysicsMaterialCombine::Average},
              {"Minimum", Engine::PhysicsMaterialCombine::Minimum},
              {"Multiply", Engine::PhysicsMaterialCombine::Multiply},
              {"Maximum", Engine::PhysicsMaterialCombine::Maximum});
