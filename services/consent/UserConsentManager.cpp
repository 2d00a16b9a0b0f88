/*
 * Builds the consent module from its settings and runs its steps one after another as coroutines.
 * The constructor loads settings, texts and steps, and throws when the flow could not work without
 * them. StartFlow runs the init step, then each listed step that is ready, and finally calls back.
 * The steps share one context, so an earlier answer can decide whether a later step runs. Public
 * calls hand a shared pointer to static coroutines, which keeps the manager alive while they are
 * suspended.
 */
#include "services/consent/UserConsentManager.h"

#include <stdexcept>
#include <utility>

#include "common/async/Tasks.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "services/consent/GDPRWindowController.h"
#include "services/consent/steps/Steps.h"

namespace UCM {
namespace {

constexpr const char* kTag = "CONSENT";

using Orvek::Common::Async::Tasks;
using Orvek::Common::Async::Yield;
using StepPointer = std::shared_ptr<const Steps::BaseStep>;

UserConsentSetup& ConfiguredSetup() {
    static UserConsentSetup setup;
    return setup;
}

std::shared_ptr<UserConsentManager>& CurrentInstance() {
    static std::shared_ptr<UserConsentManager> instance;
    return instance;
}

// Tries one step type at an address. The report is dropped because LoadStep expects most of its
// attempts to fail.
template <class T>
StepPointer TryLoad(const std::string& address) {
    Engine::DataReport quiet;
    return Engine::Assets::LoadConfig<T>(address, quiet);
}

// A step asset of any step type; null (logged) when the address holds none
StepPointer LoadStep(const Engine::AssetRef<Steps::BaseStep>& ref) {
    if (!ref.IsSet()) return nullptr;
    // The asset's type is not known beforehand, so each step type is tried in turn and the first
    // that loads is taken. A new step type has to be added to this list, or its assets are logged
    // as no step.
    for (auto load : {&TryLoad<Steps::GdprStep>, &TryLoad<Steps::CmpStep>, &TryLoad<Steps::InitStep>,
                      &TryLoad<Steps::SettingsCmpStep>, &TryLoad<Steps::AttStep>, &TryLoad<Steps::PrewarmedAttStep>})
        if (StepPointer step = load(ref.address)) return step;
    UserConsentManager::LogError("\"" + ref.address + "\" is no consent step");
    return nullptr;
}

// Unlike TryLoad this logs its report, since the file is expected to be there. The result is null
// when loading fails, and the constructor decides what that means.
template <class T>
std::shared_ptr<const T> LoadNamed(const char* fileName) {
    Engine::DataReport report;
    auto record = Engine::Assets::LoadConfig<T>(std::string(UserConsentManager::kAssetFolder) + fileName, report);
    report.Log("ASSETS");
    return record;
}

}  // namespace

void UserConsentManager::Configure(UserConsentSetup setup) { ConfiguredSetup() = std::move(setup); }

const UserConsentSetup& UserConsentManager::Setup() { return ConfiguredSetup(); }

UserConsentManager* UserConsentManager::Instance() {
    // If the constructor throws, the pointer stays empty and the next call tries again with the
    // setup configured by then.
    if (!CurrentInstance()) CurrentInstance() = std::make_shared<UserConsentManager>(ConfiguredSetup());
    return CurrentInstance().get();
}

void UserConsentManager::ResetForTests() {
    // Drops only this reference: a flow or dialog still running holds its own and finishes on the
    // old instance.
    CurrentInstance().reset();
    ConfiguredSetup() = {};
    Steps::SettingsCmpStep::ResetForTests();
}

void UserConsentManager::Log(std::string_view message) {
    Engine::Log::Info(kTag, std::string(kLogPrefix) + std::string(message));
}

void UserConsentManager::LogWarning(std::string_view message) {
    Engine::Log::Warning(kTag, std::string(kLogPrefix) + std::string(message));
}

void UserConsentManager::LogError(std::string_view message) {
    Engine::Log::Error(kTag, std::string(kLogPrefix) + std::string(message));
}

UserConsentManager::UserConsentManager(const UserConsentSetup& setup)
    : _userConsentSettings(setup.settings), _userConsentLocalization(setup.localization) {
    // Settings given in the setup take precedence; the asset is loaded only without them.
    if (!_userConsentSettings) _userConsentSettings = LoadNamed<UserConsentSettings>(GdprSettingsFileName);
    if (!_userConsentSettings)
        throw std::runtime_error(std::string(kLogPrefix) + "Can't find User Consent Settings under Resources folder!");
    if (!_userConsentLocalization)
        _userConsentLocalization = LoadNamed<UserConsentLocalization>(GdprLocalizationFileName);
    if (!_userConsentLocalization) {
        LogError("Can't find the User Consent Localization; the dialog shows no texts");
        // An empty set keeps the pointer valid, so missing texts leave the dialog blank instead of
        // stopping the module as missing settings do.
        _userConsentLocalization = std::make_shared<UserConsentLocalization>();
    }
    m_language = setup.language.empty() ? UserConsentLocalization::SystemLanguage()
                                        : UserConsentLocalization::Normalise(setup.language);

    // A step that is not set or cannot be loaded stays null; RunFlow passes over a missing init
    // step.
    m_initStep = LoadStep(_userConsentSettings->initStep);
    m_settingsCmpStep = LoadStep(_userConsentSettings->settingsCmpStep);
    for (const auto& ref : _userConsentSettings->steps)
        if (StepPointer step = LoadStep(ref)) {
            // Only the first step of each kind is remembered. The raw pointer stays good after the
            // move below, because m_steps keeps the step itself alive.
            if (auto* gdpr = dynamic_cast<const Steps::GdprStep*>(step.get()); gdpr && !_gdprUcmStep)
                _gdprUcmStep = gdpr;
            if (auto* cmp = dynamic_cast<const Steps::CmpStep*>(step.get()); cmp && !_cmpUcmStep) _cmpUcmStep = cmp;
            m_steps.push_back(std::move(step));
        }
    // Checked after the whole list is loaded, so a listed step whose asset failed to load counts
    // as absent.
    if (!_gdprUcmStep || !_cmpUcmStep)
        throw std::runtime_error(std::string(kLogPrefix) +
                                 "Can't find GDPR or CMP step in User Consent Settings! They are necessary!");
    Log("CMP settings id: " + _userConsentSettings->cmpSettingsId);
    Log(std::to_string(ManagerVersion[0]) + "." + std::to_string(ManagerVersion[1]) + "." +
        std::to_string(ManagerVersion[2]) + " version initialized!");
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished) {
    // The manager must be owned by a shared pointer, as Instance makes it, or shared_from_this
    // throws. The task is not awaited here; the callback is the sign that the flow has ended.
    Tasks::Catch(RunFlow(shared_from_this(), std::move(onFlowFinished)));
}

// A step that fails is logged and the flow goes on, so the game is never held by it
Engine::Task<void> UserConsentManager::DoStepSafely(const Steps::BaseStep& step) {
    try {
        // A step may throw while it starts or while it is awaited, so both are inside the try.
        auto done = step.DoStep(*_userConsentSettings, *_userConsentLocalization, m_context);
        co_await done;
    } catch (const std::exception& failure) {
        LogError(std::string(step.TypeName()) + " failed: " + failure.what());
    }
}

Engine::Task<void> UserConsentManager::RunFlow(std::shared_ptr<UserConsentManager> self,
                                               std::function<void()> onFlowFinished) {
    // Runs before the listed steps and without asking whether it is ready.
    if (self->m_initStep) {
        auto init = self->DoStepSafely(*self->m_initStep);
        co_await init;
    }
    for (const StepPointer& step : self->m_steps) {
        // Asked right before each step and not for all of them up front, so answers given by the
        // steps before it are taken into account.
        if (!step->IsStepReadyToDo(self->m_context)) {
            Log(std::string(step->TypeName()) + " is skipped!");
            continue;
        }
        auto done = self->DoStepSafely(*step);
        co_await done;
    }
    Log("UCM flow finished!");
    // Reached also when steps were skipped or failed with a logged exception, so waiting callers
    // are released.
    if (onFlowFinished) onFlowFinished();
}

bool UserConsentManager::NeedShowCmpButton() const {
    const auto& status = m_context.CmpReadyStatus;
    // Without a ready status, or with one that lists no consents, there is no button, whatever was
    // shown in earlier launches.
    if (!status || status->consents.empty()) return false;
    // A banner shown once keeps the button available even when the user is now in a country
    // outside the list.
    return m_context.CmpEverShown() || _userConsentSettings->IsCmpCountry(status->location.countryCode);
}

Engine::Task<void> UserConsentManager::ShowCmpFromSettings() { return RunSettingsCmp(shared_from_this()); }

Engine::Task<void> UserConsentManager::RunSettingsCmp(std::shared_ptr<UserConsentManager> self) {
    // A raw pointer is enough, since self holds the step until the coroutine ends.
    const Steps::BaseStep* step = self->m_settingsCmpStep.get();
    if (!step) {
        LogWarning("No settings CMP step in the User Consent Settings");
        co_return;
    }
    if (!step->IsStepReadyToDo(self->m_context)) {
        Log(std::string(step->TypeName()) + " is skipped!");
        co_return;
    }
    auto done = self->DoStepSafely(*step);
    co_await done;
}

// Held weakly, so the guard neither prolongs the manager's life nor touches it after it is gone.
UserConsentManager::DialogShown::DialogShown(UserConsentManager& module) : m_module(module.weak_from_this()) {
    ++module.m_dialogsShown;
}

UserConsentManager::DialogShown::~DialogShown() {
    if (std::shared_ptr<UserConsentManager> module = m_module.lock()) --module->m_dialogsShown;
}

// The coroutine is static and takes the shared pointer by value, because a member coroutine would
// keep only a bare this across its suspensions.
Engine::Task<void> UserConsentManager::ShowGdprDialog(bool fromSettings) {
    return RunGdprDialog(shared_from_this(), fromSettings);
}

Engine::Task<void> UserConsentManager::RunGdprDialog(std::shared_ptr<UserConsentManager> self, bool fromSettings) {
    const UserConsentSettings& settings = *self->_userConsentSettings;
    Engine::DataReport report;
    // An unset prefab gives null and ends in the same error branch as one that fails to load or
    // has no controller.
    std::shared_ptr<const Engine::Template> prefab =
        settings.popupPrefab.IsSet() ? Engine::Assets::LoadTemplate(settings.popupPrefab.address, report) : nullptr;
    Engine::GameObject* dialog = prefab ? prefab->Instantiate(nullptr, &report) : nullptr;
    report.Log("ASSETS");
    GDPRWindowController* controller = dialog ? dialog->GetComponentInChildren<GDPRWindowController>(true) : nullptr;
    if (!controller) {
        LogError("The privacy dialog \"" + settings.popupPrefab.address + "\" is missing; it cannot be shown");
        // The prefab was instantiated but holds no controller, so nothing could ever accept it; it
        // is removed before leaving.
        if (dialog) Engine::Object::Destroy(dialog);
        co_return;
    }
    // The wait below can span a scene change, which would otherwise take the dialog with it.
    Engine::Object::DontDestroyOnLoad(dialog);
    const std::string& language = self->m_language;
    controller->Init(self->_userConsentLocalization->Texts(language), UserConsentLocalization::IsHindi(language),
                     UserConsentLocalization::IsThai(language), settings);
    Log("GDPR window is shown! Wait for confirmation");
    // Made only once the dialog is really up, so a failed attempt is never counted. It counts
    // until the coroutine ends, whichever way it leaves.
    DialogShown onScreen(*self);
    // The handle is tested each round because the dialog may be destroyed from elsewhere during
    // the wait; the plain controller pointer would not show that.
    Engine::Handle<GDPRWindowController> shown = controller;
    while (shown && !shown->IsAccepted()) co_await Yield{};
    // A dialog that vanished counts as no answer, so no consent is stored.
    if (!shown) {
        LogWarning("The GDPR window was destroyed before it was accepted");
        co_return;
    }
    // Opened from the settings, the dialog is only shown again and accepting it leaves the stored
    // answer untouched.
    if (!fromSettings) {
        self->m_context.SetGdprConsent(true);
        Log("GDPR consent received!");
    }
    Engine::Object::Destroy(shown->GetGameObject());
}

}  // namespace UCM
