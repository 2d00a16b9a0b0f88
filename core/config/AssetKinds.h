#pragma once

namespace Data::Configs {

// Kinds of asset that configuration refers to by address before the engine has a type for
// them; Engine::AssetRef<SpriteAsset> reads and checks like any other reference
struct SpriteAsset {};
struct SoundClipAsset {};
struct MaterialAsset {};
struct PhysicsMaterialAsset {};

}  // namespace Data::Configs
