#include "sdk/OfflineCmpSdk.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/routine/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/IAnalyticsSdk.h"

namespace Sdk {
namespace {

constexpr const char* kTag = "SDK";
constexpr size_t kPurposeRows = 3;
// The two layers sit in the banner's safe area
constexpr const char* kLayers = "SafeArea/";

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

Engine::GameObject* Child(Engine::GameObject* root, std::string_view path) {
    Engine::Transform* found = root ? root->GetTransform()->Find(path) : nullptr;
    return found ? found->GetGameObject() : nullptr;
}

}  // namespace

OfflineCmpSdk::OfflineCmpSdk(OfflineCmpSettings settings) : m_settings(std::move(settings)) {}

OfflineCmpSdk::~OfflineCmpSdk() {
    if (Engine::GameObject* banner = m_banner.Get()) Engine::Object::Destroy(banner);
}

const std::vector<CmpConsent>& OfflineCmpSdk::Services() {
    static const std::vector<CmpConsent> services = {{"analytics", "Analytics and measurement", false},
                                                     {"advertising", "Advertising", false},
                                                     {"personalised_ads", "Personalised ads", false}};
    return services;
}

bool OfflineCmpSdk::IsBannerCountry(const std::string& countryCode) {
    static constexpr std::array<std::string_view, 32> kCountries = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE",
                                                                    "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
                                                                    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK",
                                                                    "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
    std::string code = Upper(countryCode);
    return std::find(kCountries.begin(), kCountries.end(), code) != kCountries.end();
}

void OfflineCmpSdk::Initialize(std::function<void(const CmpReadyStatus&)> onReady,
                               std::function<void(const std::string& error)> onError) {
    ++m_initializeCalls;
    OfflineBehaviour behaviour{m_settings.answer, m_settings.delaySeconds};
    m_scheduler.Schedule(behaviour, [this, onReady = std::move(onReady), onError = std::move(onError)](bool started) {
        if (!started) {
            if (onError) onError(kErrorText);
            return;
        }
        m_initialized = true;
        CmpReadyStatus status = Status();
        bool stored = false;
        StoredConsents(stored);
        if (stored) Mediate(status.consents);
        if (onReady) onReady(status);
    });
}

std::vector<CmpConsent> OfflineCmpSdk::StoredConsents(bool& found) const {
    std::vector<CmpConsent> consents = Services();
    found = false;
    if (!Engine::Preferences::HasKey(kPreferenceKey)) return consents;
    nlohmann::json stored = nlohmann::json::parse(Engine::Preferences::GetString(kPreferenceKey), nullptr, false);
    if (!stored.is_object()) {
        Engine::Log::Warning(kTag, "The consent-management SDK's stored answers are unreadable; asking again");
        return consents;
    }
    found = true;
    for (CmpConsent& consent : consents) {
        auto it = stored.find(consent.templateId);
        consent.status = it != stored.end() && it->is_boolean() && it->get<bool>();
    }
    return consents;
}

CmpReadyStatus OfflineCmpSdk::Status() const {
    CmpReadyStatus status;
    status.location = {Upper(m_settings.country), Upper(m_settings.region)};
    status.bannerRequired = IsBannerCountry(m_settings.country);
    bool stored = false;
    status.consents = StoredConsents(stored);
    // Where no banner is needed the services run as the terms allow
    if (!stored && !status.bannerRequired)
        for (CmpConsent& consent : status.consents) consent.status = true;
    status.shouldCollectConsent = status.bannerRequired && !stored;
    return status;
}

Engine::GameObject* OfflineCmpSdk::Banner() const { return m_banner.Get(); }

void OfflineCmpSdk::ShowFirstLayer(std::function<void(const CmpResponse&)> onResponse) {
    Open(false, std::move(onResponse));
}

void OfflineCmpSdk::ShowSecondLayer(std::function<void(const CmpResponse&)> onResponse) {
    Open(true, std::move(onResponse));
}

void OfflineCmpSdk::Open(bool secondLayer, std::function<void(const CmpResponse&)> onResponse) {
    if (m_banner) {
        Engine::Log::Warning(kTag, "The consent banner is already showing; the second request is answered at once");
        bool stored = false;
        CmpResponse unchanged{CmpUserInteraction::NoInteraction, StoredConsents(stored)};
        Engine::MainThread::Post([onResponse = std::move(onResponse), unchanged] {
            if (onResponse) onResponse(unchanged);
        });
        return;
    }
    m_onResponse = std::move(onResponse);
    Engine::DataReport report;
    std::shared_ptr<const Engine::Template> prefab = Engine::Assets::LoadTemplate(kBannerTemplate, report);
    Engine::GameObject* banner = prefab ? prefab->Instantiate(nullptr, &report) : nullptr;
    report.Log("ASSETS");
    if (!banner) {
        Engine::Log::Error(kTag, std::string("The consent banner \"") + kBannerTemplate +
                                     "\" is missing; the answers stay as they were");
        bool stored = false;
        Answer(CmpUserInteraction::NoInteraction, StoredConsents(stored));
        return;
    }
    banner->SetName(m_options.objectName.empty() ? kName : m_options.objectName);
    Engine::Object::DontDestroyOnLoad(banner);
    m_banner = banner;

    bool stored = false;
    std::vector<CmpConsent> current = StoredConsents(stored);
    for (size_t row = 0; row < kPurposeRows; ++row) {
        Engine::GameObject* line =
            Child(banner, std::string(kLayers) + "SecondLayer/Panel/Purposes/Row" + std::to_string(row));
        if (!line) continue;
        line->SetActive(row < current.size());
        if (row >= current.size()) continue;
        if (auto* name = Child(line, "Name")) name->GetComponent<Engine::Text>()->SetText(current[row].name);
        if (auto* toggle = Child(line, "Toggle"))
            if (auto* control = toggle->GetComponent<Engine::Toggle>())
                control->SetIsOnWithoutNotify(current[row].status);
    }
    auto onClick = [banner](std::string_view path, std::function<void()> action) {
        Engine::GameObject* object = Child(banner, path);
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (button) button->OnClick().AddListener(std::move(action));
        else Engine::Log::Warning(kTag, "The consent banner has no button \"" + std::string(path) + "\"");
    };
    auto all = [](bool status) {
        std::vector<CmpConsent> consents = Services();
        for (CmpConsent& consent : consents) consent.status = status;
        return consents;
    };
    for (const char* layer : {"FirstLayer", "SecondLayer"}) {
        std::string panel = std::string(kLayers) + layer + "/Panel/Buttons/";
        onClick(panel + "AcceptAll", [this, all] { Answer(CmpUserInteraction::AcceptAll, all(true)); });
        onClick(panel + "DenyAll", [this, all] { Answer(CmpUserInteraction::DenyAll, all(false)); });
    }
    onClick(std::string(kLayers) + "FirstLayer/Panel/More", [this] { ShowLayer(true); });
    onClick(std::string(kLayers) + "SecondLayer/Panel/Buttons/Save",
            [this] { Answer(CmpUserInteraction::Granular, ChosenOnSecondLayer()); });
    ShowLayer(secondLayer);
    Engine::Log::Info(kTag,
                      std::string("The consent banner is showing its ") + (secondLayer ? "purposes" : "first layer"));
}

void OfflineCmpSdk::ShowLayer(bool secondLayer) {
    Engine::GameObject* banner = m_banner.Get();
    if (Engine::GameObject* first = Child(banner, std::string(kLayers) + "FirstLayer")) first->SetActive(!secondLayer);
    if (Engine::GameObject* second = Child(banner, std::string(kLayers) + "SecondLayer"))
        second->SetActive(secondLayer);
}

std::vector<CmpConsent> OfflineCmpSdk::ChosenOnSecondLayer() const {
    std::vector<CmpConsent> consents = Services();
    for (size_t row = 0; row < consents.size() && row < kPurposeRows; ++row) {
        Engine::GameObject* toggle = Child(m_banner.Get(), std::string(kLayers) + "SecondLayer/Panel/Purposes/Row" +
                                                               std::to_string(row) + "/Toggle");
        auto* control = toggle ? toggle->GetComponent<Engine::Toggle>() : nullptr;
        consents[row].status = control && control->IsOn();
    }
    return consents;
}

// Which analytics consents each purpose stands for
void OfflineCmpSdk::Mediate(const std::vector<CmpConsent>& consents) const {
    if (!m_mediated || !m_options.consentMediation) return;
    auto status = [&consents](std::string_view templateId) {
        for (const CmpConsent& consent : consents)
            if (consent.templateId == templateId)
                return consent.status ? ConsentStatus::Granted : ConsentStatus::Denied;
        return ConsentStatus::Denied;
    };
    m_mediated->SetConsent({{ConsentType::AnalyticsStorage, status("analytics")},
                            {ConsentType::AdStorage, status("advertising")},
                            {ConsentType::AdUserData, status("advertising")},
                            {ConsentType::AdPersonalization, status("personalised_ads")}});
}

void OfflineCmpSdk::Answer(CmpUserInteraction interaction, std::vector<CmpConsent> consents) {
    if (interaction != CmpUserInteraction::NoInteraction) {
        nlohmann::json stored = nlohmann::json::object();
        for (const CmpConsent& consent : consents) stored[consent.templateId] = consent.status;
        Engine::Preferences::SetString(kPreferenceKey, stored.dump());
        Mediate(consents);
    }
    if (Engine::GameObject* banner = m_banner.Get()) Engine::Object::Destroy(banner);
    m_banner = {};
    std::function<void(const CmpResponse&)> onResponse = std::move(m_onResponse);
    m_onResponse = nullptr;
    CmpResponse response{interaction, std::move(consents)};
    m_scheduler.After(0.0, [onResponse = std::move(onResponse), response] {
        if (onResponse) onResponse(response);
    });
}

}  // namespace Sdk
