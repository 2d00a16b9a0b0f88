#include "core/helpers/HelperFunctions.h"

#include <langinfo.h>
#include <locale.h>
#include <array>
#include <climits>
#include <cmath>
#include <mutex>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"

namespace Helpers {
namespace {

// How the current locale groups the digits of whole numbers
struct DigitGrouping {
    std::string separator = ",";
    std::vector<int> sizes = {3};  // innermost group first; the last size repeats
};

DigitGrouping ReadGroupingFromEnvironment() {
    DigitGrouping grouping;
    // The same lookup setlocale(LC_NUMERIC, "") does, without changing the process locale
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (!locale) return grouping;
    std::string separator = nl_langinfo_l(THOUSEP, locale);
    std::vector<int> sizes;
#ifdef GROUPING
    for (const char* g = nl_langinfo_l(GROUPING, locale); *g && *g != CHAR_MAX && *g > 0; ++g) sizes.push_back(*g);
#endif
    freelocale(locale);
    // The C locale and a few others group nothing; coin amounts still need their commas
    if (separator.empty() || sizes.empty()) return grouping;
    grouping.separator = std::move(separator);
    grouping.sizes = std::move(sizes);
    return grouping;
}

// Shared by every sorted cast, like the results it is copied into
std::array<Engine::RaycastHit, 200> s_hits;

std::mutex& GroupingMutex() {
    static std::mutex mutex;
    return mutex;
}

DigitGrouping& CachedGrouping(bool reload = false) {
    static DigitGrouping grouping = ReadGroupingFromEnvironment();
    if (reload) grouping = ReadGroupingFromEnvironment();
    return grouping;
}

// White space as the regular expression "\s" knows it: ASCII controls, U+0085 and the
// Unicode separators
bool IsUnicodeSpace(char32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length of the well-formed UTF-8 sequence at `text`, with its code point; 0 if malformed
size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < length) return 0;
    codePoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

std::string HelperFunctions::FormatLongNumber(int64_t number) {
    DigitGrouping grouping;
    {
        std::lock_guard lock(GroupingMutex());
        grouping = CachedGrouping();
    }
    // Through the unsigned magnitude, so the most negative value has one too
    uint64_t magnitude = number < 0 ? uint64_t(0) - uint64_t(number) : uint64_t(number);
    std::string digits = std::to_string(magnitude);

    std::string grouped;
    size_t sizeIndex = 0;
    size_t inGroup = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        if (inGroup == size_t(grouping.sizes[sizeIndex])) {
            grouped.insert(0, grouping.separator);
            inGroup = 0;
            if (sizeIndex + 1 < grouping.sizes.size()) ++sizeIndex;
        }
        grouped.insert(grouped.begin(), digits[i]);
        ++inGroup;
    }
    return number < 0 ? "-" + grouped : grouped;
}

void HelperFunctions::ReloadLocale() {
    std::lock_guard lock(GroupingMutex());
    CachedGrouping(true);
}

bool HelperFunctions::CompareFloat(float a, float b, float epsilon) { return std::fabs(a - b) < epsilon; }

double HelperFunctions::LerpDouble(double a, double b, double t) { return t * b + (1.0 - t) * a; }

std::string HelperFunctions::RemoveWhiteSpace(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    for (size_t i = 0; i < input.size();) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        if (c < 0x80) {
            bool space = c == ' ' || (c >= '\t' && c <= '\r');
            if (!space) result.push_back(char(c));
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        size_t length = DecodeUtf8(input.substr(i), codePoint);
        if (length == 0) {
            result.push_back(char(c));  // not UTF-8: kept byte for byte
            ++i;
            continue;
        }
        if (!IsUnicodeSpace(codePoint)) result.append(input.substr(i, length));
        i += length;
    }
    return result;
}

int HelperFunctions::RaycastAllSorted(const glm::vec3& originPos, const glm::vec3& direction, float maxDistance,
                                      std::vector<Engine::RaycastHit>& results, uint32_t layerMask,
                                      const Engine::Color&, Engine::QueryTriggerInteraction query) {
    int count = Engine::Physics::RaycastNonAlloc(originPos, direction, s_hits, maxDistance, layerMask, query);
    results.clear();
    results.insert(results.end(), s_hits.begin(), s_hits.begin() + count);
    SortHitsByDistance(results);
    return count;
}

bool HelperFunctions::IsScreenPositionInRectangleBounds(glm::vec2 screenPos,
                                                        const Engine::RectTransform& rectTransform) {
    return rectTransform.ContainsScreenPoint(screenPos);
}

bool HelperFunctions::IsAnimatorPlaying(const Engine::Animator& animator, std::string_view idleStateName, int layer) {
    Engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(layer);
    bool inTransition = animator.IsInTransition(layer);
    if (state.IsName(idleStateName) && !inTransition) return false;
    // No state at all: nothing can be playing
    if (state.name.empty() && state.length == 0.0f) return false;
    return true;
}

bool HelperFunctions::IsAnimatorAtClipEnd(const Engine::Animator& animator, int layer) {
    return animator.GetCurrentAnimatorStateInfo(layer).normalizedTime >= 0.999f && !animator.IsInTransition(layer);
}

}  // namespace Helpers
