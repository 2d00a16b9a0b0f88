#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/IUserConsent.h"
#include "services/consent/UserConsentContext.h"
#include "services/consent/UserConsentLocalization.h"
#include "services/consent/UserConsentSettings.h"

namespace Sdk {
class IAnalyticsSdk;
class ICmpSdk;
}  // namespace Sdk

namespace UCM {

namespace Steps {
class BaseStep;
class CmpStep;
class GdprStep;
}  // namespace Steps

// What the module runs on, given before its first use
struct UserConsentSetup {
    Sdk::ICmpSdk* cmp = nullptr;
    Sdk::IAnalyticsSdk* analytics = nullptr;
    // The dialog's language ("de"); empty: the system's
    std::string language;
    // Left empty, each is loaded from the asset of its file name
    std::shared_ptr<const UserConsentSettings> settings;
    std::shared_ptr<const UserConsentLocalization> localization;
};

// The maker's consent module: runs the consent steps at boot (the consent-management SDK's
// start, the privacy dialog, the consent banner), remembers the answers across launches, and
// shows the two dialogs again for the settings window
class UserConsentManager final : public Sdk::IUserConsent, public std::enable_shared_from_this<UserConsentManager> {
public:
    static constexpr const char* GdprSettingsFileName = "UserConsentSettings";
    static constexpr const char* GdprLocalizationFileName = "UserConsentLocalization";
    // Where the two files live among the assets
    static constexpr const char* kAssetFolder = "consent/";
    static constexpr std::array<int, 3> ManagerVersion = {1, 4, 2};
    static constexpr const char* kLogPrefix = "[Orvek User Consent Manager] ";

    // Before the first Instance; a later call applies to the next instance
    static void Configure(UserConsentSetup setup);
    // Made on first use. Throws std::runtime_error when the settings are missing or hold no
    // privacy or consent-management step: the build is broken then
    static UserConsentManager* Instance();
    static void ResetForTests();
    // What the module was configured with
    static const UserConsentSetup& Setup();

    void StartFlow(std::function<void()> onFlowFinished) override;
    bool GdprConsent() const override { return m_context.GdprConsent(); }
    bool NeedShowCmpButton() const override;
    Engine::Task<void> ShowCmpFromSettings() override;
    Engine::Task<void> ShowGdprDialog(bool fromSettings) override;
    bool IsDialogShown() const override { return m_dialogsShown > 0; }

    // Counts one of the module's dialogs as on screen for as long as it lives
    class DialogShown {
    public:
        explicit DialogShown(UserConsentManager& module);
        ~DialogShown();
        DialogShown(const DialogShown&) = delete;
        DialogShown& operator=(const DialogShown&) = delete;

    private:
        std::weak_ptr<UserConsentManager> m_module;
    };

    UserConsentContext& Context() { return m_context; }
    const UserConsentSettings& Settings() const { return *_userConsentSettings; }
    const UserConsentLocalization& Localization() const { return *_userConsentLocalization; }
    // The language the dialog is shown in
    const std::string& Language() const { return m_language; }

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    explicit UserConsentManager(const UserConsentSetup& setup);

private:
    static Engine::Task<void> RunFlow(std::shared_ptr<UserConsentManager> self, std::function<void()> onFlowFinished);
    static Engine::Task<void> RunGdprDialog(std::shared_ptr<UserConsentManager> self, bool fromSettings);
    static Engine::Task<void> RunSettingsCmp(std::shared_ptr<UserConsentManager> self);
    Engine::Task<void> DoStepSafely(const Steps::BaseStep& step);

    std::shared_ptr<const UserConsentSettings> _userConsentSettings;
    std::shared_ptr<const UserConsentLocalization> _userConsentLocalization;
    UserConsentContext m_context;
    std::shared_ptr<const Steps::BaseStep> m_initStep;
    std::shared_ptr<const Steps::BaseStep> m_settingsCmpStep;
    std::vector<std::shared_ptr<const Steps::BaseStep>> m_steps;
    const Steps::GdprStep* _gdprUcmStep = nullptr;
    const Steps::CmpStep* _cmpUcmStep = nullptr;
    std::string m_language;
    int m_dialogsShown = 0;
};

}  // namespace UCM
