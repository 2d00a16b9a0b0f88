#pragma once

namespace UCM {

// The consent module's configuration records, steps and the privacy dialog's component
void RegisterConsentTypes();

}  // namespace UCM
