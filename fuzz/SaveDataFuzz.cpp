// libFuzzer target for the save reader: any bytes, never a crash, a hang or a leak, and a
// record that reads always writes back stably (SaveFuzzCheck.h). `make fuzz` runs it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/SaveFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    if (!SaveFuzz::CheckSaveBytes({data, size}, why)) {
        std::fprintf(stderr, "save reader property failed: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
