#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "sdk/ICmpSdk.h"
#include "sdk/OfflineSettings.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Sdk {

class IAnalyticsSdk;

// The consent-management SDK offline. It places the user where the settings say, keeps the
// answers given on its banner in the preferences (so a second launch is not asked again) and
// draws its banner in the game window from the template "ui/ConsentBanner", on a canvas of its
// own above the game's. Ready: starts on the next drain. Slow: after the delay. Fail: the error
// callback answers. Never: no callback ever does
class OfflineCmpSdk final : public ICmpSdk {
public:
    static constexpr const char* kBannerTemplate = "ui/ConsentBanner";
    static constexpr const char* kPreferenceKey = "cmp_offline_consents";
    static constexpr const char* kErrorText = "the consent-management SDK could not start";

    explicit OfflineCmpSdk(OfflineCmpSettings settings = {});
    ~OfflineCmpSdk() override;

    void Configure(const CmpOptions& options) override { m_options = options; }
    void Initialize(std::function<void(const CmpReadyStatus&)> onReady,
                    std::function<void(const std::string& error)> onError) override;
    bool IsInitialized() const override { return m_initialized; }
    void ShowFirstLayer(std::function<void(const CmpResponse&)> onResponse) override;
    void ShowSecondLayer(std::function<void(const CmpResponse&)> onResponse) override;

    // With consent mediation on, the answers reach this analytics SDK as its consents: at the
    // start (the stored answers) and whenever the banner is answered. Not owned
    void MediateTo(IAnalyticsSdk* analytics) { m_mediated = analytics; }

    const CmpOptions& Options() const { return m_options; }
    int InitializeCalls() const { return m_initializeCalls; }
    // The banner on screen, null when none is
    Engine::GameObject* Banner() const;
    // What the user is asked about, in the banner's order
    static const std::vector<CmpConsent>& Services();
    // The countries whose rules ask for the banner
    static bool IsBannerCountry(const std::string& countryCode);

private:
    CmpReadyStatus Status() const;
    std::vector<CmpConsent> StoredConsents(bool& found) const;
    void Open(bool secondLayer, std::function<void(const CmpResponse&)> onResponse);
    void ShowLayer(bool secondLayer);
    // Stores the answer, takes the banner down and answers on the next drain
    void Answer(CmpUserInteraction interaction, std::vector<CmpConsent> consents);
    std::vector<CmpConsent> ChosenOnSecondLayer() const;
    void Mediate(const std::vector<CmpConsent>& consents) const;

    OfflineCmpSettings m_settings;
    CmpOptions m_options;
    bool m_initialized = false;
    int m_initializeCalls = 0;
    IAnalyticsSdk* m_mediated = nullptr;
    Engine::Handle<Engine::GameObject> m_banner;
    std::function<void(const CmpResponse&)> m_onResponse;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
