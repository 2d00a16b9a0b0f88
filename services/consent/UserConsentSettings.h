#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"

namespace UCM {

namespace Steps {
class BaseStep;
}  // namespace Steps

// How the consent module is set up for the game (configuration "UserConsentSettings")
struct UserConsentSettings {
    // The consent-management SDK's settings id; empty leaves that SDK unstarted
    std::string cmpSettingsId;
    std::string termsLink;
    std::string privacyLink;
    std::string termsLinkIos;
    std::string privacyLinkIos;
    bool isUsingFirebaseAnalytics = true;
    std::string companyName;
    // Sprites ("ui/UiAtlas#Star")
    std::string companyLogo;
    std::string secondLogo;
    // The privacy dialog
    Engine::AssetRef<Engine::Template> popupPrefab;
    // Lower case; where the consent banner applies
    std::vector<std::string> supportedCountryCodes;
    Engine::AssetRef<Steps::BaseStep> initStep;
    Engine::AssetRef<Steps::BaseStep> prewarmedAttUcmStep;
    Engine::AssetRef<Steps::BaseStep> settingsCmpStep;
    // The flow's steps, in order
    std::vector<Engine::AssetRef<Steps::BaseStep>> steps;

    bool IsCmpCountry(std::string_view countryCode) const;
    // The links of the platform the game runs on
    const std::string& TermsLink() const;
    const std::string& PrivacyLink() const;

    static void Describe(Engine::FieldList<UserConsentSettings>& f);
};

}  // namespace UCM
