/*
 * Maps each button value to one click handler of the game controller, so a caller needs only the
 * enum value. Extra and Play pass true to their handlers; a value outside the enum matches no case
 * and does nothing.
 */
#include "play/PlayButtons.h"

#include "play/GameCtrl.h"

namespace bingo {

void PressPlayButton(GameCtrl& ctrl, PlayButton button) {
    switch (button) {
        case PlayButton::Bet:
            ctrl.OnClickBet();
            return;
        case PlayButton::Cards:
            ctrl.OnClickCards();
            return;
        case PlayButton::CardNumbers:
            ctrl.OnClickCardNumber();
            return;
        case PlayButton::Extra:
            ctrl.OnClickExtra(true);
            return;
        case PlayButton::Play:
            ctrl.OnClickPlay(true);
            return;
        case PlayButton::Speed:
            ctrl.OnClickSpeed();
            return;
        case PlayButton::Auto:
            ctrl.OnClickAuto();
            return;
    }
}

}  // namespace bingo
