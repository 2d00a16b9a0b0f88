/*
 * Picks the dialog's texts for a language and prepares them for display. Language names are
 * reduced to their leading letters in lower case before they are compared, so asset entries,
 * configured languages and environment values can be written differently and still match.
 */
#include "services/consent/UserConsentLocalization.h"

#include <cctype>
#include <cstdlib>

namespace UCM {

void UserConsentTexts::Describe(Engine::FieldList<UserConsentTexts>& f) {
    // The one required field, since Texts finds an entry by it.
    f.Field("language", &UserConsentTexts::language).Required();
    f.Field("header", &UserConsentTexts::header);
    f.Field("description", &UserConsentTexts::description);
    f.Field("termsButton", &UserConsentTexts::termsButton);
    f.Field("privacyButton", &UserConsentTexts::privacyButton);
    f.Field("acceptButton", &UserConsentTexts::acceptButton);
    f.Field("overflow", &UserConsentTexts::overflow);
}

void UserConsentLocalization::Describe(Engine::FieldList<UserConsentLocalization>& f) {
    f.Field("defaultLanguage", &UserConsentLocalization::defaultLanguage);
    f.Field("languages", &UserConsentLocalization::languages);
}

std::string UserConsentLocalization::Normalise(std::string_view language) {
    std::string code;
    for (char c : language) {
        // Stops at the first character that is no letter, so a list such as "de:en" gives "de" and
        // "C.UTF-8" gives "c". The cast is needed because isalpha is undefined for negative char
        // values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

const UserConsentTexts& UserConsentLocalization::Texts(std::string_view language) const {
    // Static, because a reference to it is returned when there are no languages at all.
    static const UserConsentTexts kNone;
    std::string wanted = Normalise(language);
    // The wanted language is tried on all entries before the default one gets its turn. An empty
    // code is passed over, so it cannot match an entry whose own language is empty.
    for (const std::string& code : {wanted, Normalise(defaultLanguage)})
        for (const UserConsentTexts& texts : languages)
            if (!code.empty() && Normalise(texts.language) == code) return texts;
    return languages.empty() ? kNone : languages.front();
}

bool UserConsentLocalization::IsHindi(std::string_view language) { return Normalise(language) == "hi"; }
bool UserConsentLocalization::IsThai(std::string_view language) { return Normalise(language) == "th"; }

std::string UserConsentLocalization::Description(const UserConsentTexts& texts, std::string_view companyName) {
    std::string text = texts.description;
    // The search goes on behind the inserted name, so a name that itself contains "{0}" cannot
    // loop forever. With the name "AB", "{0} and {0}" becomes "AB and {0}", and the search resumes
    // at 2 and finds the next one at 7.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + companyName.size()))
        text.replace(at, 3, companyName);
    return text;
}

std::string UserConsentLocalization::SystemLanguage() {
    // The first variable that names a language wins: with LC_ALL set to "C.UTF-8" and LANG to
    // "de_DE", the former is passed over and the result is "de".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        std::string code = value ? Normalise(value) : std::string();
        // The C and POSIX locales name no language
        if (!code.empty() && code != "c" && code != "posix") return code;
    }
    return "en";
}

}  // namespace UCM
