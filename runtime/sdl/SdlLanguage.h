#pragma once

#include <string>

#include "platform/DeviceLanguage.h"

namespace bingo {

/// The device language from SDL's list of preferred locales.
class SdlLanguage final : public DeviceLanguage {
public:
    /// The first preferred locale's language in lower case ("pt" from "pt_BR"); empty when SDL
    /// knows none. Asks SDL each time, since the user may change it while the program runs.
    std::string LanguageCode() override;
};

}  // namespace bingo
