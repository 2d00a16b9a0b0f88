/*
 * Keeps the lasting consent answers as integers in the preferences, and each setter saves at once.
 */
#include "services/consent/UserConsentContext.h"

#include "engine/platform/Preferences.h"

namespace UCM {

// A missing key reads as 0, so an unanswered question counts as no consent.
bool UserConsentContext::GdprConsent() const { return Engine::Preferences::GetInt(kGdprKey, 0) > 0; }

void UserConsentContext::SetGdprConsent(bool consent) {
    Engine::Preferences::SetInt(kGdprKey, consent ? 1 : 0);
    Engine::Preferences::Save();
}

// Tests for the key and not its value, so a stored refusal of 0 still counts as answered.
bool UserConsentContext::GdprEverAnswered() const { return Engine::Preferences::HasKey(kGdprKey); }
bool UserConsentContext::CmpEverShown() const { return Engine::Preferences::HasKey(kCmpKey); }
bool UserConsentContext::AttEverAnswered() const { return Engine::Preferences::HasKey(kAttKey); }

void UserConsentContext::SetCmpAnswered() {
    Engine::Preferences::SetInt(kCmpKey, 1);
    Engine::Preferences::Save();
}

void UserConsentContext::SetAttAnswered() {
    Engine::Preferences::SetInt(kAttKey, 1);
    Engine::Preferences::Save();
}

}  // namespace UCM
