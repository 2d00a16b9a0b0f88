#pragma once

#include "common/async/OperationResult.h"
#include "common/platform/CancellationToken.h"
#include "engine/routine/Task.h"

namespace Orvek::Common::Async {

using Engine::Task;

// Work that starts itself and reports how it went
template <class T = void>
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual Task<OperationResult<T>> InitializeAsync(CancellationToken token) = 0;
};

}  // namespace Orvek::Common::Async
