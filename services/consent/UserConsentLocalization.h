#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"

namespace UCM {

// The privacy dialog's texts in one language; "{0}" in the description is the company's name
struct UserConsentTexts {
    // ISO 639-1, lower case ("en", "de", "hi", "th")
    std::string language;
    std::string header;
    std::string description;
    std::string termsButton;
    std::string privacyButton;
    std::string acceptButton;
    // The description runs long in this language: the dialog lets it shrink further
    bool overflow = false;

    static void Describe(Engine::FieldList<UserConsentTexts>& f);
};

// The dialog's texts per language (configuration "UserConsentLocalization")
struct UserConsentLocalization {
    std::string defaultLanguage = "en";
    std::vector<UserConsentTexts> languages;

    // The texts of `language` ("de", "de_DE.UTF-8" and "de-AT" alike), else of the default one,
    // else the first
    const UserConsentTexts& Texts(std::string_view language) const;
    static bool IsHindi(std::string_view language);
    static bool IsThai(std::string_view language);
    // The description filled with the company's name
    static std::string Description(const UserConsentTexts& texts, std::string_view companyName);
    // The system's language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), "en" without one
    static std::string SystemLanguage();
    // "de" of "de_DE.UTF-8"
    static std::string Normalise(std::string_view language);

    static void Describe(Engine::FieldList<UserConsentLocalization>& f);
};

}  // namespace UCM
