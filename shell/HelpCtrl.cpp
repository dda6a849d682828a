/*
 * Keeps two things on the help screen current: the extra-ball limit, stepped by clicks, and the
 * prize texts for the bet. Both are written in OnCreate; later calls of UpdatePrizeValues return
 * early while the bet equals shownBet.
 */
#include "shell/HelpCtrl.h"

#include <string>

#include "model/SlotConf.h"

namespace bingo {

void HelpCtrl::OnCreate() {
    ShowExtraAuto();
    UpdatePrizeValues();
}

void HelpCtrl::OnClickExtra(bool up) {
    if (audioCtrl != nullptr) {
        audioCtrl->PlayButton();
    }
    if (up && extraAuto < kExtraAutoMax) {
        ++extraAuto;
    } else if (!up && extraAuto > kExtraAutoMin) {
        --extraAuto;
    }
    ShowExtraAuto();
}

void HelpCtrl::UpdatePrizeValues() {
    if (slot == nullptr) {
        return;
    }
    // The game object must be initialised before its bet is read. When it is the play controller's
    // own, GetSlot does that, so that the remembered bet is in place and the prizes are not worked
    // out for another one.
    if (gameCtrl != nullptr && slot == &gameCtrl->slot) {
        gameCtrl->GetSlot();
    } else {
        slot->tryInit();
    }
    const int32_t bet = slot->data.bet;
    if (bet == shownBet) {
        return;
    }
    shownBet = bet;
    if (txtBet != nullptr && txtBet->text) {
        txtBet->text->text = std::to_string(bet);
    }
    for (int32_t k = 0; k < kPrizeKinds; ++k) {
        Element* value = txtPrizeValue[static_cast<size_t>(k)];
        if (value != nullptr && value->text) {
            value->text->text = std::to_string(slot->PrizeValue(k));
        }
    }
}

void HelpCtrl::RemapReferences(const CloneMap& map) {
    map.Remap(txtExtraAuto);
    map.Remap(txtBet);
    for (Element*& value : txtPrizeValue) {
        map.Remap(value);
    }
}

void HelpCtrl::ShowExtraAuto() {
    if (txtExtraAuto != nullptr && txtExtraAuto->text) {
        txtExtraAuto->text->text = std::to_string(extraAuto);
    }
}

}  // namespace bingo
