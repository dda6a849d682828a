#pragma once

#include <cstdint>
#include <string>

namespace bingo {

/// The language in force, worked out afresh from the device language at every call:
/// id 0 English (and every language other than the two below), 1 Portuguese, 2 Spanish.
class Language {
public:
    static constexpr int32_t kEnglish = 0;
    static constexpr int32_t kPortuguese = 1;
    static constexpr int32_t kSpanish = 2;

    static int32_t GetLanguageId();

    /// "," for Portuguese and Spanish, "." otherwise.
    static std::string GetDecimalChar();

    /// The id for a language code such as "pt", "es" or "en"; a region after '-' or '_'
    /// ("pt-BR", "es_AR") is ignored.
    static int32_t IdOfCode(const std::string& code);
};

}  // namespace bingo
