#pragma once

#include <string>
#include <vector>

#include "platform/WebOpener.h"

namespace bingo {

/// Records every address it is asked to open, in order, and opens nothing.
class RecordingWebOpener final : public WebOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return accept;
    }

    std::vector<std::string> opened;
    bool accept = true;
};

}  // namespace bingo
