/*
 * Puts the chosen language ahead of the device's answers, asking the device afresh on each call
 * that needs it.
 */
#include "platform/ChosenLanguage.h"

namespace bingo {

std::string ChosenLanguage::LanguageCode() {
    if (!chosen_.empty()) {
        return chosen_;
    }
    return device_ != nullptr ? device_->LanguageCode() : std::string();
}

std::vector<std::string> ChosenLanguage::LanguageCodes() {
    std::vector<std::string> codes;
    if (!chosen_.empty()) {
        codes.push_back(chosen_);
    }
    // The device's list is appended unfiltered, so "pt" chosen over {"en", "pt"} gives {"pt",
    // "en", "pt"}.
    if (device_ != nullptr) {
        for (std::string& code : device_->LanguageCodes()) {
            codes.push_back(std::move(code));
        }
    }
    return codes;
}

}  // namespace bingo
