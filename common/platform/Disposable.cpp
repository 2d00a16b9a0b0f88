#include "common/platform/Disposable.h"

namespace Orvek::Common {

void Disposable::Dispose() {
    std::lock_guard lock(m_lock);
    if (m_disposed) return;
    m_disposed = true;  // set first: a failing OnDispose is not run again
    OnDispose();
}

bool Disposable::IsDisposed() const {
    std::lock_guard lock(m_lock);
    return m_disposed;
}

const std::shared_ptr<Disposable>& Disposable::Empty() {
    static const std::shared_ptr<Disposable> empty = std::make_shared<EmptyDisposable>();
    return empty;
}

}  // namespace Orvek::Common
