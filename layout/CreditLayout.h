#pragma once

#include <array>

#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"
#include "shell/KeyFocus.h"
#include "shell/MainCtrl.h"

namespace bingo {

/// The credit screen and its buttons.
struct CreditScreen {
    Element* root = nullptr;
    Element* btFree = nullptr;
    Element* btVideo = nullptr;
    std::array<Element*, MainCtrl::kPackages> btBuy{};
    Element* btBack = nullptr;
    KeyFocus* focus = nullptr;
};

/// Builds the credit screen as a new child of parent: the balance, the free-credit and the
/// video offers, the five packages and the way back to the menu. Assigns main's
/// screenMoreCredit, txtCred, btFreeText, btFreeObj, btVideoText, btVideoObj and btBuyText;
/// the captions are left for MainCtrl::UpdateCreditButtons, which runs on entry.
CreditScreen BuildCreditScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main);

}  // namespace bingo
