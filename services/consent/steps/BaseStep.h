#pragma once

#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/routine/Task.h"

namespace UCM {
class UserConsentContext;
struct UserConsentLocalization;
struct UserConsentSettings;
}  // namespace UCM

namespace UCM::Steps {

// One step of the consent flow, a configuration asset of its own type
class BaseStep {
public:
    virtual ~BaseStep() = default;

    virtual bool IsStepReadyToDo(const UserConsentContext& context) const = 0;
    // What it refers to outlives the task
    virtual Engine::Task<void> DoStep(const UserConsentSettings& settings, const UserConsentLocalization& localization,
                                      UserConsentContext& context) const = 0;
    // "GdprStep": how the log names it
    virtual std::string_view TypeName() const = 0;

    static void Describe(Engine::FieldList<BaseStep>&) {}
};

}  // namespace UCM::Steps
