#pragma once

#include <memory>
#include <mutex>

namespace Orvek::Common {

// Something that releases what it holds once. Dispose may be called any number of times,
// from any thread: OnDispose runs on the first call only, and the object counts as disposed
// even when OnDispose throws (the error goes on to the caller).
class Disposable {
public:
    virtual ~Disposable() = default;

    void Dispose();
    bool IsDisposed() const;

    // A shared disposable whose disposal does nothing
    static const std::shared_ptr<Disposable>& Empty();

protected:
    virtual void OnDispose() = 0;

private:
    mutable std::mutex m_lock;
    bool m_disposed = false;
};

class EmptyDisposable final : public Disposable {
protected:
    void OnDispose() override {}
};

}  // namespace Orvek::Common
