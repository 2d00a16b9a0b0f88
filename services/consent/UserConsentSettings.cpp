/*
 * Ties the consent configuration's field names to the struct's members and answers, from the
 * loaded values, whether a country is on the banner's list and which legal links fit the platform.
 */
#include "services/consent/UserConsentSettings.h"

#include <cctype>

#include "common/platform/Platform.h"

namespace UCM {

void UserConsentSettings::Describe(Engine::FieldList<UserConsentSettings>& f) {
    f.Field("cmpSettingsId", &UserConsentSettings::cmpSettingsId);
    f.Field("termsLink", &UserConsentSettings::termsLink);
    f.Field("privacyLink", &UserConsentSettings::privacyLink);
    f.Field("termsLinkIos", &UserConsentSettings::termsLinkIos);
    f.Field("privacyLinkIos", &UserConsentSettings::privacyLinkIos);
    f.Field("isUsingFirebaseAnalytics", &UserConsentSettings::isUsingFirebaseAnalytics);
    f.Field("companyName", &UserConsentSettings::companyName);
    f.Field("companyLogo", &UserConsentSettings::companyLogo);
    f.Field("secondLogo", &UserConsentSettings::secondLogo);
    f.Field("popupPrefab", &UserConsentSettings::popupPrefab);
    f.Field("supportedCountryCodes", &UserConsentSettings::supportedCountryCodes);
    f.Field("initStep", &UserConsentSettings::initStep);
    f.Field("prewarmedAttUcmStep", &UserConsentSettings::prewarmedAttUcmStep);
    f.Field("settingsCmpStep", &UserConsentSettings::settingsCmpStep);
    f.Field("steps", &UserConsentSettings::steps);
}

// Only the argument is lower-cased, so "DE" finds a list entry "de", while an entry written as
// "DE" would not be found. The list itself must therefore be kept in lower case.
bool UserConsentSettings::IsCmpCountry(std::string_view countryCode) const {
    std::string code;
    // std::tolower is undefined for negative values, which a plain char may hold for bytes above
    // 127, hence the cast first.
    for (char c : countryCode) code += char(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& supported : supportedCountryCodes)
        if (supported == code) return true;
    return false;
}

// The reference points into this object, so it must not outlive the settings.
const std::string& UserConsentSettings::TermsLink() const {
    return Orvek::Common::Platform::IsIos ? termsLinkIos : termsLink;
}

const std::string& UserConsentSettings::PrivacyLink() const {
    return Orvek::Common::Platform::IsIos ? privacyLinkIos : privacyLink;
}

}  // namespace UCM
