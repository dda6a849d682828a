#pragma once

#include <cstdint>
#include <string>

#include "platform/DeviceLanguage.h"

namespace bingo {

/// The language in force, worked out afresh from the device language at every call:
/// id 0 English (and every language other than the two below), 1 Portuguese, 2 Spanish.
/// A small value: it only points at the device language it reads (not owned).
class Language {
public:
    static constexpr int32_t kEnglish = 0;
    static constexpr int32_t kPortuguese = 1;
    static constexpr int32_t kSpanish = 2;

    /// Reads device; without one every text shows in English.
    explicit Language(DeviceLanguage* device = nullptr) : device_(device) {}

    int32_t GetLanguageId() const;

    /// "," for Portuguese and Spanish, "." otherwise.
    std::string GetDecimalChar() const;

    /// The id for a language code such as "pt", "es" or "en"; a region after '-' or '_'
    /// ("pt-BR", "es_AR") is ignored.
    static int32_t IdOfCode(const std::string& code);

    /// True for a code of a language the game shows: English, Portuguese or Spanish.
    static bool Known(const std::string& code);

private:
    DeviceLanguage* device_;
};

}  // namespace bingo
