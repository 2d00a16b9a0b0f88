#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/IAppIdentity.h"

namespace Sdk {
class IAppIdProvider;
}

namespace Services {

// Obtains the installation's application id from the maker's identity library, which asks the
// identity plug-in up to three times (5 s each, 3 s apart). The id becomes the user id of the
// ad, attribution and event-reporting SDKs; the boot waits for IsInitialized.
class AppIdHandler : public Engine::Behaviour, public Sdk::IAppIdentity {
public:
    static constexpr float kAttemptTimeout = 5.0f;
    static constexpr float kRetryInterval = 3.0f;
    static constexpr int kRetryAttempts = 2;

    // The plug-in to ask; none means the request fails at once
    void SetProvider(Sdk::IAppIdProvider* provider) { m_provider = provider; }

    // Starts the request once; later calls do nothing
    void Initialize() override;
    bool IsInitialized() const override { return m_state->initialized; }
    const std::string& AppId() const override { return m_state->appId; }

    struct State {
        bool requested = false;
        bool initialized = false;
        std::string appId;
    };

private:
    Sdk::IAppIdProvider* m_provider = nullptr;
    // Shared with the running request, which outlives the component when it is destroyed
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Services
