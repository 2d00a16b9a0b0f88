#pragma once

namespace Helpers {

// What slow motion needs of a trail on the same object: how long, in seconds, its points live.
// The trail component implements it
class ITrailLifetime {
public:
    virtual ~ITrailLifetime() = default;
    virtual float Time() const = 0;
    virtual void SetTime(float seconds) = 0;
};

}  // namespace Helpers
