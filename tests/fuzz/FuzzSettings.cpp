// libFuzzer entry: the settings file's parser (built by scripts/fuzz.sh with clang).
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/ParserChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string broken =
        bingo::CheckSettingsParser({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
