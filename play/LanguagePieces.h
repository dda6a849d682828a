#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

/// The English, Portuguese and Spanish pieces of a multi-language text ("PLAY|JOGAR|JUGAR"); a
/// missing piece is the English one, so a text of one piece stands for all three.
std::array<std::string, 3> LanguagePieces(std::string_view text);

/// The three pieces back as one multi-language text.
std::string JoinPieces(const std::array<std::string, 3>& pieces);

/// Each piece of text with every mark replaced by the same piece of what, so that words and
/// numbers composed into a text stay in its language ("Ball %n|Bola %n|Bola %n").
std::string FillPieces(std::string_view text, std::string_view mark, std::string_view what);

/// The texts listed piece by piece, separated by separator: {"LINE|LINHA|LÍNEA", "V"} gives
/// "LINE, V|LINHA, V|LÍNEA, V".
std::string ListPieces(const std::vector<std::string>& texts, std::string_view separator = ", ");

}  // namespace bingo
