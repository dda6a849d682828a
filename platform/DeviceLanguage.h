#pragma once

#include <string>
#include <vector>

namespace bingo {

/// The device's preferred language.
class DeviceLanguage {
public:
    virtual ~DeviceLanguage() = default;

    /// Lower-case ISO 639 code of the first preferred language ("en", "pt", "es"); empty when
    /// the device does not say.
    virtual std::string LanguageCode() = 0;

    /// Every preferred language, most preferred first; by default just LanguageCode().
    virtual std::vector<std::string> LanguageCodes() { return {LanguageCode()}; }
};

}  // namespace bingo

namespace bingo {

/// The device language from the process environment, as a POSIX desktop reports it: the
/// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set, where LANGUAGE may list
/// several languages in order ("fr:pt_BR:en"); "C" and "POSIX" read as English.
class EnvironmentLanguage final : public DeviceLanguage {
public:
    std::string LanguageCode() override;
    std::vector<std::string> LanguageCodes() override;
};

}  // namespace bingo
