/*
 * Answers with one stored code; the inherited LanguageCodes wraps it in a one-element list, even
 * when the code is empty.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/DeviceLanguage.h"

namespace bingo {

/// A device language that tests set.
class FixedLanguage final : public DeviceLanguage {
public:
    explicit FixedLanguage(std::string code = "en") : code_(std::move(code)) {}

    std::string LanguageCode() override { return code_; }
    void Set(std::string code) { code_ = std::move(code); }

private:
    std::string code_;
};

}  // namespace bingo
