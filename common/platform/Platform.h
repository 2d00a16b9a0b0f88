#pragma once

namespace Orvek::Common {

// What the build runs on; fixed when it is compiled
struct Platform {
#if defined(__ANDROID__)
    static constexpr bool IsAndroid = true;
#else
    static constexpr bool IsAndroid = false;
#endif
#if defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
    static constexpr bool IsIos = true;
#else
    static constexpr bool IsIos = false;
#endif
    // The game never runs inside an authoring editor
    static constexpr bool IsEditor = false;
};

}  // namespace Orvek::Common
