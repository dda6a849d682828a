#include "platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace bingo {

std::string EnvironmentLanguage::LanguageCode() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        std::string code;
        for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)) != 0; ++c) {
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        if (code == "c" || code == "posix") {
            return "en";
        }
        return code;
    }
    return "";
}

}  // namespace bingo
