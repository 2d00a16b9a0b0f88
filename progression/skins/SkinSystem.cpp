#include "progression/skins/SkinSystem.h"

#include <algorithm>
#include <memory>

#include "core/EventManager.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/ISkinSaveData.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "progression/skins/ISkinPreview.h"

namespace Game::Skins {
namespace {

using Data::Enums::SkinFlags;
using Data::Serializables::SkinData;

constexpr const char* kTag = "SKINS";

Engine::Handle<SkinSystem> g_instance;

const std::vector<SkinData>& NoSkins() {
    static const std::vector<SkinData> none;
    return none;
}

const std::vector<Data::Serializables::TrySkinData>& NoTrySkins() {
    static const std::vector<Data::Serializables::TrySkinData> none;
    return none;
}

}  // namespace

SkinSystem* SkinSystem::Instance() { return g_instance.Get(); }

void SkinSystem::Describe(Engine::FieldList<SkinSystem>& f) {
    f.Field("m_skinPreviewObject", &SkinSystem::m_skinPreviewObject);
    f.Field("m_skinPreviewCamera", &SkinSystem::m_skinPreviewCamera);
    f.Field("m_requiredLevelOffset", &SkinSystem::m_requiredLevelOffset);
    f.Field("m_unlockRandomCostsPerCategory", &SkinSystem::m_unlockRandomCostsPerCategory);
}

void SkinSystem::Create(Managers::ISkinSaveData& saveData, const Managers::ISettings& settings,
                        const Data::Configs::SkinsDataConfig& skinsDataConfig,
                        const Data::Configs::TrySkinsConfig& trySkinsConfig,
                        Helpers::IAdMediationManager* adMediationManager) {
    g_instance = this;
    m_saveData = &saveData;
    m_settings = &settings;
    _skinsDataConfig = &skinsDataConfig;
    _trySkinsConfig = &trySkinsConfig;
    _appLovinManager = adMediationManager;
    m_saveDataManager = dynamic_cast<const Managers::SaveDataManager*>(&saveData);
    if (!m_saveDataManager)
        Engine::Log::Warning(kTag,
                             "The skin save data keeps no completed-level count or try-skin position; both read as 0");
    // The configuration is shared read-only, so its owner selects the platform's list
    SW_ASSERT(skinsDataConfig.SkinsCount() > 0 || skinsDataConfig.androidSkinsData.empty(),
              "the skins configuration was not initialised");
}

bool SkinSystem::HasUnlockedSkin(int32_t skinIndex) const {
    return m_saveData && m_saveData->GetUnlockSkinIndices().Contains(skinIndex);
}

void SkinSystem::UnlockSkin(int32_t skinIndex, const std::string& unlockSource) {
    SW_ASSERT(IsCreated(), "SkinSystem::UnlockSkin before Create");
    if (!IsCreated() || !IsValidIndex(skinIndex) || HasUnlockedSkin(skinIndex)) return;
    m_saveData->AddUnlockedSkinIndex(skinIndex);
    m_saveData->Save();
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::SkinUnlockedEvent>(skinIndex, unlockSource));
}

bool SkinSystem::BuySkin(int32_t skinIndex, const std::string& unlockSource) {
    if (!CanBuySkinWithCoins(skinIndex)) return false;
    m_saveData->AddCoins(-GetSkinData(skinIndex).m_costCoins);
    UnlockSkin(skinIndex, unlockSource);
    return true;
}

bool SkinSystem::EquipSkin(int32_t skinIndex) {
    SW_ASSERT(IsCreated(), "SkinSystem::EquipSkin before Create");
    if (!IsCreated() || !IsValidIndex(skinIndex) || !HasUnlockedSkin(skinIndex)) return false;
    if (m_saveData->GetEquippedSkin(GetSkinData(skinIndex).m_category) != skinIndex) {
        m_saveData->SetEquippedSkin(skinIndex);
        m_saveData->Save();
    }
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::SkinEquippedEvent>(skinIndex));
    return true;
}

void SkinSystem::AddRvWatchCount(int32_t skinIndex, const std::string& unlockSource) {
    SW_ASSERT(IsCreated(), "SkinSystem::AddRvWatchCount before Create");
    if (!IsCreated() || !IsValidIndex(skinIndex)) return;
    int32_t watched = m_saveData->GetRVWatchCount(skinIndex) + 1;
    m_saveData->SetRVWatchCount(skinIndex, watched);
    if (watched >= GetSkinData(skinIndex).GetRVWatchCount()) {
        UnlockSkin(skinIndex, unlockSource);
        EquipSkin(skinIndex);
        return;
    }
    // A watched video is progress the player paid for with their time: keep it on disk
    // rather than let it ride on a later save that a closed game never makes
    m_saveData->Save();
}

bool SkinSystem::CanBuySkinWithCoins(int32_t skinIndex) const {
    if (!IsCreated() || !IsValidIndex(skinIndex) || HasUnlockedSkin(skinIndex)) return false;
    const SkinData& skin = GetSkinData(skinIndex);
    return skin.HasFlag(SkinFlags::BuyWithCoins) && m_saveData->GetCoins() >= skin.m_costCoins;
}

bool SkinSystem::CanBuyAnySkin() const {
    if (!IsCreated()) return false;
    int64_t coins = m_saveData->GetCoins();
    for (int32_t skinIndex : GetLockedSkinIndices()) {
        const SkinData& skin = GetSkinData(skinIndex);
        if (coins >= skin.m_costCoins && skin.HasFlag(SkinFlags::BuyWithCoins)) return true;
    }
    return false;
}

const SkinData& SkinSystem::GetSkinData(int32_t skinIndex) const {
    SW_ASSERT(IsValidIndex(skinIndex), "no skin at this index");
    if (!IsValidIndex(skinIndex)) {
        static const SkinData none;
        return none;
    }
    return SkinsData()[static_cast<size_t>(skinIndex)];
}

bool SkinSystem::HasSkinData(int32_t skinIndex) const { return IsValidIndex(skinIndex); }

const std::vector<SkinData>& SkinSystem::SkinsData() const {
    return _skinsDataConfig ? _skinsDataConfig->SkinsData() : NoSkins();
}

int32_t SkinSystem::SkinsCount() const { return static_cast<int32_t>(SkinsData().size()); }

std::vector<int32_t> SkinSystem::GetTotalSkinIndices(int32_t kind) const {
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < SkinsCount(); ++i)
        if (SkinsData()[static_cast<size_t>(i)].m_category == kind) indices.push_back(i);
    return indices;
}

std::vector<int32_t> SkinSystem::GetUnlockedSkinIndices(int32_t kind) const {
    std::vector<int32_t> indices = GetTotalSkinIndices(kind);
    std::erase_if(indices, [this](int32_t i) { return !HasUnlockedSkin(i); });
    return indices;
}

std::vector<int32_t> SkinSystem::GetLockedSkinIndices(int32_t kind) const {
    std::vector<int32_t> indices = GetTotalSkinIndices(kind);
    std::erase_if(indices, [this](int32_t i) { return HasUnlockedSkin(i); });
    return indices;
}

std::vector<int32_t> SkinSystem::GetLockedSkinIndices() const {
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < SkinsCount(); ++i)
        if (!HasUnlockedSkin(i)) indices.push_back(i);
    return indices;
}

std::vector<int32_t> SkinSystem::GetSkinsForRandomUnlock(int32_t kind) const {
    int32_t completed = CompletedLevelCount();
    std::vector<int32_t> indices = GetLockedSkinIndices(kind);
    std::erase_if(indices, [this, completed](int32_t i) {
        const SkinData& skin = GetSkinData(i);
        return skin.HasFlag(SkinFlags::WatchRV) || skin.m_requiredCompletedLevelCount > completed;
    });
    return indices;
}

bool SkinSystem::HasSkinsToUnlockRandom(int32_t kind) const { return !GetSkinsForRandomUnlock(kind).empty(); }

int32_t SkinSystem::GetCurrentUnlockRandomCost(int32_t kind) const {
    SW_ASSERT(kind >= 0 && kind < static_cast<int32_t>(m_unlockRandomCostsPerCategory.size()),
              "no random-unlock price list for this skin kind");
    if (kind < 0 || kind >= static_cast<int32_t>(m_unlockRandomCostsPerCategory.size())) return 0;
    const std::vector<int>& costs = m_unlockRandomCostsPerCategory[static_cast<size_t>(kind)].m_unlockRandomCosts;
    SW_ASSERT(costs.size() >= GetTotalSkinIndices(kind).size(),
              "the random-unlock price list is shorter than its kind's skin list");
    size_t owned = GetUnlockedSkinIndices(kind).size();
    return owned < costs.size() ? costs[owned] : 0;
}

bool SkinSystem::IsAbleToUnlockRandom(int32_t kind) const {
    return IsCreated() && HasSkinsToUnlockRandom(kind) && m_saveData->GetCoins() >= GetCurrentUnlockRandomCost(kind);
}

int32_t SkinSystem::GetRandomSwordSkinIndex() const {
    std::vector<int32_t> candidates = GetSkinsForRandomUnlock(kSwordKind);
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

int32_t SkinSystem::GetNextSkinToUnlockViaProgress(float& progress, float& prevProgress, int32_t levelStep) const {
    SW_ASSERT(levelStep >= 1, "the level step of the skin progress must be at least 1");
    levelStep = std::max(levelStep, 1);
    int32_t completed = CompletedLevelCount();
    int32_t intoStep = completed % levelStep;
    progress = completed >= 1 && intoStep == 0 ? 1.0f : static_cast<float>(intoStep) / static_cast<float>(levelStep);
    prevProgress = static_cast<float>(std::max(completed - 1, 0) % levelStep) / static_cast<float>(levelStep);

    // The next skin that a required level count earmarks; counts already passed are left to
    // the shop and the random unlock
    int32_t candidate = -1;
    int32_t candidateRequired = 0;
    Assets::Scripts::Game::IntList* skipped = m_saveData ? &m_saveData->GetSkippedFromFullProgressSkins() : nullptr;
    for (int32_t i = 0; i < SkinsCount(); ++i) {
        int32_t required = GetSkinData(i).m_requiredCompletedLevelCount;
        if (required < 1 || required < completed || HasUnlockedSkin(i) || (skipped && skipped->Contains(i))) continue;
        if (candidate < 0 || required < candidateRequired) {
            candidate = i;
            candidateRequired = required;
        }
    }
    if (candidate >= 0) return candidate;
    if (int32_t fallback = SkippedSkinFallback(); fallback >= 0) return fallback;
    return GetRandomSwordSkinIndex();
}

// A skipped skin may have been bought or won since; offering it again would reward nothing
int32_t SkinSystem::SkippedSkinFallback() const {
    if (!m_saveData) return -1;
    for (int32_t skinIndex : m_saveData->GetSkippedFromFullProgressSkins())
        if (IsValidIndex(skinIndex) && !HasUnlockedSkin(skinIndex)) return skinIndex;
    return -1;
}

int SkinSystem::GetTrySkinIndexToAllSkins() const {
    const auto& trySkins = GetTrySkins();
    int32_t position = m_saveDataManager ? m_saveDataManager->TrySkinIndex() : 0;
    if (position < 0 || position >= static_cast<int32_t>(trySkins.size()) || !_skinsDataConfig) return -1;
    return _skinsDataConfig->GetSkinIndexByName(trySkins[static_cast<size_t>(position)].SkinName);
}

const std::vector<Data::Serializables::TrySkinData>& SkinSystem::GetTrySkins() const {
    return _trySkinsConfig ? _trySkinsConfig->data : NoTrySkins();
}

bool SkinSystem::HasTrySkinToOffer() const {
    if (!IsValidIndex(GetTrySkinIndexToAllSkins())) return false;
    // A name that matches no skin is a data error, not a skin still to try
    return std::any_of(GetTrySkins().begin(), GetTrySkins().end(), [this](const auto& entry) {
        int32_t skinIndex = _skinsDataConfig->GetSkinIndexByName(entry.SkinName);
        return IsValidIndex(skinIndex) && !HasUnlockedSkin(skinIndex);
    });
}

void SkinSystem::SetSkinPreviewToSelectedInUnlockUI() {
    Engine::GameObject* objectHolder = m_skinPreviewObject.Get();
    Engine::GameObject* cameraHolder = m_skinPreviewCamera.Get();
    auto* preview = objectHolder ? objectHolder->GetComponent<ISkinPreviewObject>() : nullptr;
    auto* camera = cameraHolder ? cameraHolder->GetComponent<ISkinPreviewCamera>() : nullptr;
    if (!preview || !camera) return;
    preview->SetUseSelectedSkin(true);
    camera->SetEnableOnlyIfSkinUnlockUIIsActive(true);
}

int32_t SkinSystem::CompletedLevelCount() const {
    // The record's count of levels won; a negative one can only come from a damaged file
    return m_saveDataManager ? std::max(m_saveDataManager->Data().m_levelCount, 0) : 0;
}

}  // namespace Game::Skins
