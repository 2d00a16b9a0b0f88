#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "sdk/ICmpSdk.h"

namespace UCM {

// The user's answers: the lasting ones in the preferences ("cons", "conscmp", "consatt"), what
// the consent-management SDK said in this run beside them
class UserConsentContext {
public:
    static constexpr const char* kGdprKey = "cons";
    static constexpr const char* kCmpKey = "conscmp";
    static constexpr const char* kAttKey = "consatt";

    bool GdprConsent() const;
    // Stored at once
    void SetGdprConsent(bool consent);
    bool GdprEverAnswered() const;
    bool CmpEverShown() const;
    bool AttEverAnswered() const;
    void SetCmpAnswered();
    void SetAttAnswered();

    std::vector<Sdk::CmpConsent> CmpConsents;
    std::optional<Sdk::CmpReadyStatus> CmpReadyStatus;
    bool CmpInitializationError = false;

    // Expires with the context, for SDK answers that may come after it is gone
    std::weak_ptr<int> AliveToken() const { return m_alive; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace UCM
