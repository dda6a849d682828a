#pragma once

#include <string>

#include "platform/WebOpener.h"

namespace bingo {

/// Opens web addresses through SDL, which hands them to the system browser or store without
/// a shell, so no character in the address is ever interpreted as a command.
class SdlWebOpener final : public WebOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace bingo
