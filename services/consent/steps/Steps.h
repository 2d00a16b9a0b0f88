#pragma once

#include <vector>

#include "sdk/ICmpSdk.h"
#include "services/consent/steps/BaseStep.h"

namespace UCM::Steps {

// Starts the consent-management SDK and finishes as soon as its start is under way; its
// answers land in the context
class InitStep final : public BaseStep {
public:
    static constexpr int kTimeoutMillis = 10000;

    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                              UserConsentContext& context) const override;
    std::string_view TypeName() const override { return "InitStep"; }

    static void Describe(Engine::FieldList<InitStep>&) {}
};

// The module's own privacy dialog, until it has been accepted once
class GdprStep final : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                              UserConsentContext& context) const override;
    std::string_view TypeName() const override { return "GdprStep"; }

    static void Describe(Engine::FieldList<GdprStep>&) {}
};

// The consent-management SDK's banner where the user's region needs it
class CmpStep final : public BaseStep {
public:
    // Unscaled seconds to wait for the SDK to start
    float waitSeconds = 20.0f;
    // Real seconds before the analytics consents are set outside the banner's regions
    float outsideRegionDelaySeconds = 0.5f;

    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                              UserConsentContext& context) const override;
    std::string_view TypeName() const override { return "CmpStep"; }

    static void Describe(Engine::FieldList<CmpStep>& f);
};

// The banner again, opened from the settings window
class SettingsCmpStep final : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext& context) const override;
    Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                              UserConsentContext& context) const override;
    std::string_view TypeName() const override { return "SettingsCmpStep"; }
    // A settings banner is showing or being prepared (shared by every instance)
    static bool IsShowing();
    static void ResetForTests();

    static void Describe(Engine::FieldList<SettingsCmpStep>&) {}
};

// Tracking authorisation: iOS only, so never ready here
class AttStep final : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext& context) const override;
    Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                              UserConsentContext& context) const override;
    std::string_view TypeName() const override { return "AttStep"; }

    static void Describe(Engine::FieldList<AttStep>&) {}
};

// The tracking question with the module's own explanation first: iOS only as well
class PrewarmedAttStep final : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext& context) const override;
    Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                              UserConsentContext& context) const override;
    std::string_view TypeName() const override { return "PrewarmedAttStep"; }

    static void Describe(Engine::FieldList<PrewarmedAttStep>&) {}
};

// Logs the consents, adds them to the context and marks the banner answered
void ApplyConsents(UserConsentContext& context, const std::vector<Sdk::CmpConsent>& consents);

}  // namespace UCM::Steps
