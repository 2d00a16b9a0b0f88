#include "common/platform/Identity.h"

#include <optional>
#include <utility>

#include "engine/platform/Application.h"

namespace Orvek::Common {
namespace {

struct Names {
    std::string company;
    std::string product;
};

std::optional<Names>& Override() {
    static std::optional<Names> names;
    return names;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// The characters an id must not keep: space, hyphen, comma, full stop
std::string Replace(std::string text) {
    for (char& c : text)
        if (c == ' ' || c == '-' || c == ',' || c == '.') c = '_';
    return text;
}

}  // namespace

std::string Identity::CompanyName() {
    return std::string(Trim(Override() ? Override()->company : Engine::Application::CompanyName()));
}

std::string Identity::ProductName() {
    return std::string(Trim(Override() ? Override()->product : Engine::Application::ProductName()));
}

std::string Identity::Value() { return CompanyName() + "_" + ProductName(); }

std::string Identity::GetUniqueId(std::string_view typeFullName, std::string_view prefix, std::string_view suffix) {
    std::string id = Value() + "_" + std::string(typeFullName);
    std::string_view head = Trim(prefix), tail = Trim(suffix);
    if (!head.empty()) id = std::string(head) + "_" + id;
    if (!tail.empty()) id += "_" + std::string(tail);
    return Replace(std::move(id));
}

void Identity::SetNames(std::string company, std::string product) {
    Override() = Names{std::move(company), std::move(product)};
}

void Identity::ResetForTests() { Override().reset(); }

}  // namespace Orvek::Common
