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

/// The device language in force for the whole program: what the app installed with
/// SetCurrentDeviceLanguage, or else one read from the LANGUAGE, LC_ALL, LC_MESSAGES and LANG
/// environment variables. Static texts translate through it, so it lives in this layer.
DeviceLanguage& CurrentDeviceLanguage();

/// Installs language as the program's device language (not owned); nullptr restores the
/// environment's.
void SetCurrentDeviceLanguage(DeviceLanguage* language);

/// The device language from the process environment, as a POSIX desktop reports it.
class EnvironmentLanguage final : public DeviceLanguage {
public:
    std::string LanguageCode() override;
};

}  // namespace bingo
