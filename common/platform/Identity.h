#pragma once

#include <string>
#include <string_view>

namespace Orvek::Common {

// Identity strings built from the application's company and product names
class Identity {
public:
    // The application's names, trimmed
    static std::string CompanyName();
    static std::string ProductName();
    // CompanyName + "_" + ProductName
    static std::string Value();
    // Value + "_" + the type's full name, with the trimmed prefix and suffix (where not blank)
    // joined on by "_"; every space, hyphen, comma and full stop becomes "_"
    static std::string GetUniqueId(std::string_view typeFullName, std::string_view prefix = {},
                                   std::string_view suffix = {});

    // Names to use instead of the application's (tools that work for another product, tests)
    static void SetNames(std::string company, std::string product);
    static void ResetForTests();
};

}  // namespace Orvek::Common
