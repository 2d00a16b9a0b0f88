/*
 * Makes the consent module's types known to the engine's type registry under fixed names.
 */
#include "services/consent/ConsentTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "services/consent/GDPRWindowController.h"
#include "services/consent/UserConsentLocalization.h"
#include "services/consent/UserConsentSettings.h"
#include "services/consent/steps/Steps.h"

namespace UCM {

// The strings are the registry's keys and are independent of the C++ names, so renaming a class
// does not change them.
void RegisterConsentTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterRecord<UserConsentSettings>("UserConsentSettings");
    TypeRegistry::RegisterRecord<UserConsentLocalization>("UserConsentLocalization");
    // Steps are records like the settings, because the manager loads them as configuration assets;
    // the dialog's controller is a component, found on the instantiated prefab.
    TypeRegistry::RegisterRecord<Steps::InitStep>("InitStep");
    TypeRegistry::RegisterRecord<Steps::GdprStep>("GdprStep");
    TypeRegistry::RegisterRecord<Steps::CmpStep>("CmpStep");
    TypeRegistry::RegisterRecord<Steps::SettingsCmpStep>("SettingsCmpStep");
    TypeRegistry::RegisterRecord<Steps::AttStep>("AttStep");
    TypeRegistry::RegisterRecord<Steps::PrewarmedAttStep>("PrewarmedAttStep");
    TypeRegistry::RegisterComponent<GDPRWindowController>("GDPRWindowController");
}

}  // namespace UCM
