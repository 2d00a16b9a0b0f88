#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/IAttributionSdk.h"
#include "services/IAttributionStarter.h"

namespace Helpers {

// The install-attribution SDK's start-up component on the game manager's object
class AppsFlyerObjectScript : public Engine::Behaviour,
                              public IAttributionStarter,
                              public Sdk::IAttributionConversionListener {
public:
    // The account's developer keys and the iOS store id: set by whoever builds the scene from
    // the application's settings, never written in the code
    std::string devKeyAndroid;
    std::string devKeyIOS;
    std::string appID;
    bool getConversionData = false;
    bool createImmediately = false;  // not used
    // Not owned; null skips
    Sdk::IAttributionSdk* attributionSdk = nullptr;

    // Once only: debug mode in development builds, the Android key, the installation's id as
    // customer user id, then the start
    void Create(const std::string& appId) override;
    bool IsCreated() const { return m_isCreated; }

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;

private:
    bool m_isCreated = false;
};

}  // namespace Helpers
