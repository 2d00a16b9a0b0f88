#pragma once

#include "common/platform/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Orvek::Common {

// Cancelled once the component is destroyed
inline CancellationToken DestroyToken(Engine::Component* component) {
    return CancellationToken::FromCondition([handle = Engine::Handle<Engine::Component>(component)] {
        return !handle;
    });
}

struct Extensions {
    // Cancelled when either token is
    static CancellationToken LinkTo(const CancellationToken& token, const CancellationToken& target) {
        return Linked(token, target);
    }
    // Cancelled when the component is destroyed or `target` is cancelled
    static CancellationToken LinkTo(Engine::Component* component, const CancellationToken& target) {
        return Linked(DestroyToken(component), target);
    }
};

}  // namespace Orvek::Common
