#pragma once

#include <cstdint>

namespace Data::Enums {

// Bit values, so a message box can offer several answers as one mask
enum class MessageBoxResponse : int32_t {
    OK = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
};

}  // namespace Data::Enums
