#pragma once

#include <string>

namespace bingo {

/// The device's preferred language.
class DeviceLanguage {
public:
    virtual ~DeviceLanguage() = default;

    /// Lower-case ISO 639 code of the first preferred language ("en", "pt", "es"); empty when
    /// the device does not say.
    virtual std::string LanguageCode() = 0;
};

}  // namespace bingo

namespace bingo {

/// The device language from the process environment, as a POSIX desktop reports it.
class EnvironmentLanguage final : public DeviceLanguage {
public:
    std::string LanguageCode() override;
};

}  // namespace bingo
