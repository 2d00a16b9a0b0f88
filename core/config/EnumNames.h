#pragma once

// How configuration data spells the values of the enums it uses

#include "core/config/Ease.h"
#include "core/config/LevelEnums.h"
#include "core/config/UpdateMode.h"
#include "core/config/VibrationType.h"
#include "core/config/WeaponType.h"
#include "core/data/CurrencyType.h"
#include "engine/assets/Fields.h"

SW_ENUM_NAMES(Data::Enums::WeaponType, {"Sword", Data::Enums::WeaponType::Sword},
              {"ThrowingKnife", Data::Enums::WeaponType::ThrowingKnife}, {"Laser", Data::Enums::WeaponType::Laser});

SW_ENUM_NAMES(Data::Enums::CurrencyType, {"Coin", Data::Enums::CurrencyType::Coin},
              {"Key", Data::Enums::CurrencyType::Key});

SW_ENUM_NAMES(Data::Enums::LevelIcon, {"Normal", Data::Enums::LevelIcon::Normal},
              {"Bonus", Data::Enums::LevelIcon::Bonus}, {"Boss", Data::Enums::LevelIcon::Boss},
              {"WeaponAbility", Data::Enums::LevelIcon::WeaponAbility});

SW_ENUM_NAMES(Data::Enums::LevelDifficulty, {"Easy", Data::Enums::LevelDifficulty::Easy},
              {"Normal", Data::Enums::LevelDifficulty::Normal}, {"Hard", Data::Enums::LevelDifficulty::Hard});

SW_ENUM_NAMES(Data::Enums::VibrationType, {"Light", Data::Enums::VibrationType::Light},
              {"Medium", Data::Enums::VibrationType::Medium}, {"Heavy", Data::Enums::VibrationType::Heavy});

SW_ENUM_NAMES(Data::Enums::UpdateMode, {"Frame", Data::Enums::UpdateMode::Frame},
              {"PhysicsStep", Data::Enums::UpdateMode::PhysicsStep}, {"LateFrame", Data::Enums::UpdateMode::LateFrame});

SW_ENUM_NAMES(Data::Enums::Ease, {"Linear", Data::Enums::Ease::Linear}, {"InSine", Data::Enums::Ease::InSine},
              {"OutSine", Data::Enums::Ease::OutSine}, {"InOutSine", Data::Enums::Ease::InOutSine},
              {"InQuad", Data::Enums::Ease::InQuad}, {"OutQuad", Data::Enums::Ease::OutQuad},
              {"InOutQuad", Data::Enums::Ease::InOutQuad}, {"InCubic", Data::Enums::Ease::InCubic},
              {"OutCubic", Data::Enums::Ease::OutCubic}, {"InOutCubic", Data::Enums::Ease::InOutCubic},
              {"InQuart", Data::Enums::Ease::InQuart}, {"OutQuart", Data::Enums::Ease::OutQuart},
              {"InOutQuart", Data::Enums::Ease::InOutQuart}, {"InQuint", Data::Enums::Ease::InQuint},
              {"OutQuint", Data::Enums::Ease::OutQuint}, {"InOutQuint", Data::Enums::Ease::InOutQuint},
              {"InExpo", Data::Enums::Ease::InExpo}, {"OutExpo", Data::Enums::Ease::OutExpo},
              {"InOutExpo", Data::Enums::Ease::InOutExpo}, {"InCirc", Data::Enums::Ease::InCirc},
              {"OutCirc", Data::Enums::Ease::OutCirc}, {"InOutCirc", Data::Enums::Ease::InOutCirc},
              {"InElastic", Data::Enums::Ease::InElastic}, {"OutElastic", Data::Enums::Ease::OutElastic},
              {"InOutElastic", Data::Enums::Ease::InOutElastic}, {"InBack", Data::Enums::Ease::InBack},
              {"OutBack", Data::Enums::Ease::OutBack}, {"InOutBack", Data::Enums::Ease::InOutBack},
              {"InBounce", Data::Enums::Ease::InBounce}, {"OutBounce", Data::Enums::Ease::OutBounce},
              {"InOutBounce", Data::Enums::Ease::InOutBounce});
