#pragma once

#include <chrono>

namespace Engine {

// Source of real (wall) time for the engine, in seconds from an arbitrary origin
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// Real time that only moves when told to: headless runs and tests advance it by a fixed
// frame time, so a minute of play simulates in milliseconds and always the same way
class VirtualClock final : public IClock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }
    void Set(double seconds) { m_now = seconds; }

private:
    double m_now = 0.0;
};

}  // namespace Engine
