#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvek::Common {

// A token that reports whether someone asked the work holding it to stop. Everything that
// takes one polls it; a default token is never cancelled. Tokens are cheap to copy.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }
    // Cancelled as soon as `isCancelled` answers true (a component's destruction, ...)
    static CancellationToken FromCondition(std::function<bool()> isCancelled) {
        CancellationToken token;
        token.m_checks.push_back(std::move(isCancelled));
        return token;
    }

    bool IsCancellationRequested() const {
        for (const auto& check : m_checks)
            if (check()) return true;
        return false;
    }
    bool CanBeCancelled() const { return !m_checks.empty(); }

    // Cancelled when either token is
    friend CancellationToken Linked(const CancellationToken& a, const CancellationToken& b) {
        CancellationToken token = a;
        token.m_checks.insert(token.m_checks.end(), b.m_checks.begin(), b.m_checks.end());
        return token;
    }

private:
    std::vector<std::function<bool()>> m_checks;
};

// The side that cancels; safe to cancel from any thread
class CancellationTokenSource {
public:
    CancellationTokenSource() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}

    void Cancel() { m_flag->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return m_flag->load(std::memory_order_acquire); }
    CancellationToken Token() const {
        return CancellationToken::FromCondition([flag = m_flag] { return flag->load(std::memory_order_acquire); });
    }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

}  // namespace Orvek::Common
