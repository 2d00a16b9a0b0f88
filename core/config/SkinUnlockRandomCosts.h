#pragma once

#include <vector>

#include "engine/assets/Fields.h"

namespace Data::Serializables {

// The coin prices of one skin kind's random unlocks: entry u is paid while u skins of the
// kind are owned. Should be at least as long as that kind has skins
struct SkinUnlockRandomCosts {
    std::vector<int> m_unlockRandomCosts;

    static void Describe(Engine::FieldList<SkinUnlockRandomCosts>& f) {
        f.Field("m_unlockRandomCosts", &SkinUnlockRandomCosts::m_unlockRandomCosts).Required();
    }
};

}  // namespace Data::Serializables
