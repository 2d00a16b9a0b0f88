#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Animator;
class RectTransform;
}  // namespace Engine

namespace Helpers {

// Small shared utilities: number formatting, float comparison, string clean-up, sorted ray casts
class HelperFunctions {
public:
    HelperFunctions() = delete;

    // Whole number with the current locale's digit grouping and no decimals ("12,345" in an
    // English locale). The locale comes from the environment (LC_ALL, LC_NUMERIC, LANG), read
    // on first use; a locale without grouping falls back to "," every three digits
    static std::string FormatLongNumber(int64_t number);
    // Reads the locale from the environment again, for a change of system language
    static void ReloadLocale();

    // |a - b| < epsilon, strictly: equal values with an epsilon of 0 are not "equal"
    static bool CompareFloat(float a, float b, float epsilon);
    // Not clamped: t outside 0..1 extrapolates
    static double LerpDouble(double a, double b, double t);
    // Removes every white-space character, Unicode spaces included (UTF-8 input)
    static std::string RemoveWhiteSpace(std::string_view input);

    // Every hit of the ray within `maxDistance` on `layerMask`, nearest first, into `results`
    // (cleared first); returns the count. The hits go through one shared buffer of 200, so a cast
    // allocates nothing once `results` has grown; past 200 only the first 200 the physics world
    // finds are kept. `debugColor` would colour the ray in a debug drawing
    static int RaycastAllSorted(const glm::vec3& originPos, const glm::vec3& direction, float maxDistance,
                                std::vector<Engine::RaycastHit>& results, uint32_t layerMask,
                                const Engine::Color& debugColor,
                                Engine::QueryTriggerInteraction query = Engine::QueryTriggerInteraction::UseGlobal);

    // Whether a screen point (pixels, origin bottom left) lies inside a UI rectangle, its
    // rotation and scale included; no camera is involved
    static bool IsScreenPositionInRectangleBounds(glm::vec2 screenPos, const Engine::RectTransform& rectTransform);
    // False when the layer's current state is `idleStateName` with no transition running, or
    // when the layer has no current state; true otherwise
    static bool IsAnimatorPlaying(const Engine::Animator& animator, std::string_view idleStateName, int layer);
    // The layer's current state has played to its end (normalised time 0.999 or more) and no
    // transition runs
    static bool IsAnimatorAtClipEnd(const Engine::Animator& animator, int layer);

    // Nearest first; the order of hits at equal distances is not defined
    template <class Hit>
    static void SortHitsByDistance(std::vector<Hit>& results) {
        std::sort(results.begin(), results.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    }
};

}  // namespace Helpers
