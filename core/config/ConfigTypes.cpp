#include "core/config/ConfigTypes.h"

#include "core/config/GameConfig.h"
#include "core/config/NoInternetLabelConfig.h"
#include "core/config/SoundTable.h"
#include "engine/assets/TypeRegistry.h"

namespace Data::Configs {

void RegisterConfigTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterRecord<GameConfig>("GameConfig");
    TypeRegistry::RegisterRecord<LevelsOrderConfig>("LevelsOrderConfig");
    TypeRegistry::RegisterRecord<CommonLevelConfig>("CommonLevelConfig");
    TypeRegistry::RegisterRecord<SlowMotionConfig>("SlowMotionConfig");
    TypeRegistry::RegisterRecord<EgoCameraConfig>("EgoCameraConfig");
    TypeRegistry::RegisterRecord<SmoothLookAtConfig>("SmoothLookAtConfig");
    TypeRegistry::RegisterRecord<VignetteConfig>("VignetteConfig");
    TypeRegistry::RegisterRecord<PlayerFactoryConfig>("PlayerFactoryConfig");
    TypeRegistry::RegisterRecord<PlayerToLevelsConfig>("PlayerToLevelsConfig");
    TypeRegistry::RegisterRecord<PlayerConfig>("PlayerConfig");
    TypeRegistry::RegisterRecord<SplineMovementConfig>("SplineMovementConfig");
    TypeRegistry::RegisterRecord<DeathAnimationConfig>("DeathAnimationConfig");
    TypeRegistry::RegisterRecord<SwordConfig>("SwordConfig");
    TypeRegistry::RegisterRecord<SoundTable>("SoundTable");
    TypeRegistry::RegisterRecord<VibrationsConfig>("VibrationsConfig");
    TypeRegistry::RegisterRecord<SkinsDataConfig>("SkinsDataConfig");
    TypeRegistry::RegisterRecord<TrySkinsConfig>("TrySkinsConfig");
    TypeRegistry::RegisterRecord<UIPrefabsConfig>("UIPrefabsConfig");
    TypeRegistry::RegisterRecord<LobbyWindowConfig>("LobbyWindowConfig");
    TypeRegistry::RegisterRecord<GameWindowConfig>("GameWindowConfig");
    TypeRegistry::RegisterRecord<AdsConfig>("AdsConfig");
    TypeRegistry::RegisterRecord<NoInternetLabelConfig>("NoInternetLabelConfig");
}

}  // namespace Data::Configs
