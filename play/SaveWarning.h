#pragma once

#include <functional>

#include "play/Language.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// Shows its notice while the game's last save has failed and hides it once a save works
/// again: a player who cannot keep what he wins must know it. It sits on a screen's root,
/// which ticks while the screen is shown.
class SaveWarning : public ScreenObject {
public:
    static constexpr const char* kText =
        "THE GAME COULD NOT BE SAVED|NÃO FOI POSSÍVEL SALVAR O JOGO|NO SE PUDO GUARDAR LA "
        "PARTIDA";

    /// Layout references: the notice shown and hidden, and its text, written in the
    /// language in force whenever the notice shows.
    Element* notice = nullptr;
    Element* text = nullptr;
    Language language;
    /// True while the last save failed; unset reads as false.
    std::function<bool()> failing;

    void Tick(float dt) override;
    /// Saves happen on input and sequences, which wake the loop themselves.
    double ChangesIn() const override { return kNever; }
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace bingo
