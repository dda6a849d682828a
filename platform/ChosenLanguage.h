#pragma once

#include <string>
#include <vector>

#include "platform/DeviceLanguage.h"

namespace bingo {

/// A language chosen over the device's: while one is chosen it comes first, and the
/// device's preferred languages follow it; with none chosen it is the device's.
class ChosenLanguage final : public DeviceLanguage {
public:
    /// device is not owned and may be null (then only a chosen language is known).
    explicit ChosenLanguage(DeviceLanguage* device) : device_(device) {}

    /// A language code such as "pt"; empty: the device's again.
    void Choose(std::string code) { chosen_ = std::move(code); }
    const std::string& Chosen() const { return chosen_; }

    std::string LanguageCode() override;
    std::vector<std::string> LanguageCodes() override;

private:
    DeviceLanguage* device_;
    std::string chosen_;
};

}  // namespace bingo
