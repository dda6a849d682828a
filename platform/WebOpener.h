#pragma once

#include <string>

namespace bingo {

/// Opens a web address in the system browser or store.
class WebOpener {
public:
    virtual ~WebOpener() = default;

    /// True when the system accepted the address.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace bingo
