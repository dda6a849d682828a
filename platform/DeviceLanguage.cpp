/*
 * Builds the language list from the environment on each call, cutting every locale name down to
 * its leading letters. The single code is the front of that same list, so the two methods agree.
 */
#include "platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace bingo {

namespace {

/// The lower-case language of one locale name ("pt_BR.UTF-8" is "pt"), "en" for C or POSIX.
std::string CodeOf(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        // The cast matters: a non-ASCII byte can be a negative char, for which isalpha is
        // undefined.
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code == "c" || code == "posix" ? "en" : code;
}

}  // namespace

std::string EnvironmentLanguage::LanguageCode() {
    const std::vector<std::string> codes = LanguageCodes();
    return codes.empty() ? std::string() : codes.front();
}

std::vector<std::string> EnvironmentLanguage::LanguageCodes() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        std::vector<std::string> codes;
        std::string_view list(value);
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string code = CodeOf(list.substr(0, colon));
            if (!code.empty()) {
                codes.push_back(code);
            }
            // Steps past the colon: "fr:pt_BR:en" leaves "pt_BR:en", and the last entry leaves
            // nothing, which ends the loop.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        // A variable that is set but yields no code, such as ":", falls through to the next one.
        if (!codes.empty()) {
            return codes;
        }
    }
    return {};
}

}  // namespace bingo
