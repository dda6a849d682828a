/*
 * Splits texts at '|' into three language pieces, works on each piece separately and joins them
 * again. FillPieces and ListPieces both go through LanguagePieces, so a one-piece argument serves
 * all three languages.
 */
#include "play/LanguagePieces.h"

namespace bingo {

std::array<std::string, 3> LanguagePieces(std::string_view text) {
    std::array<std::string, 3> pieces;
    for (std::string& piece : pieces) {
        const std::size_t bar = text.find('|');
        piece = std::string(text.substr(0, bar));
        // Once no bar is left the remaining pieces come out empty and are filled from the first
        // below; anything after a third bar is dropped.
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) {
            pieces[i] = pieces[0];
        }
    }
    return pieces;
}

std::string JoinPieces(const std::array<std::string, 3>& pieces) {
    return pieces[0] + "|" + pieces[1] + "|" + pieces[2];
}

std::string FillPieces(std::string_view text, std::string_view mark, std::string_view what) {
    std::array<std::string, 3> pieces = LanguagePieces(text);
    const std::array<std::string, 3> words = LanguagePieces(what);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string& piece = pieces[i];
        // The search resumes behind the inserted words, so a mark inside them is not replaced
        // again. The mark must not be empty.
        for (std::size_t at = piece.find(mark); at != std::string::npos;
             at = piece.find(mark, at + words[i].size())) {
            piece.replace(at, mark.size(), words[i]);
        }
    }
    return JoinPieces(pieces);
}

std::string ListPieces(const std::vector<std::string>& texts, std::string_view separator) {
    std::array<std::string, 3> list;
    for (const std::string& text : texts) {
        const std::array<std::string, 3> pieces = LanguagePieces(text);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i] += (list[i].empty() ? "" : std::string(separator)) + pieces[i];
        }
    }
    return JoinPieces(list);
}

}  // namespace bingo
