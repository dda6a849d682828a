/*
 * Drives two layers of child elements, pictures and messages, that switch independently. The
 * picture setters choose a state and set the shared timer; Tick then steps states 0 and 2, while
 * the big ball of state 1 stands still. Init must run first, since it finds the children and keeps
 * the catalogue that the animation reads. The helpers at the top skip absent elements and parts,
 * so a layout may lack some of them.
 */
#include "play/BigDisplayCtrl.h"

#include <algorithm>
#include <string>

namespace bingo {

namespace {

void SetShown(Element* element, bool shown) {
    if (element != nullptr) {
        element->SetShown(shown);
    }
}

void SetSprite(Element* element, Sprite sprite) {
    if (element != nullptr && element->image) {
        element->image->sprite = sprite;
    }
}

void SetText(Element* element, std::string text) {
    if (element != nullptr && element->text) {
        element->text->text = std::move(text);
    }
}

void SetTextColor(Element* element, Color color) {
    if (element != nullptr && element->text) {
        element->text->color = color;
    }
}

Element* ChildOf(Element* element, int32_t index) {
    return element != nullptr ? element->Child(index) : nullptr;
}

}  // namespace

int32_t BigDisplayCtrl::ColorGroup(int32_t num) {
    // Integer division forms the groups: 27 gives 26 / 9 = 2, and 90 gives 89 / 9 = 9, which the
    // clamp brings down to 8.
    return std::clamp((num - 1) / 9, 0, kColorGroupMax);
}

void BigDisplayCtrl::Init(ResourcesCtrl& res) {
    resources = &res;
    Element& display = GetElement();
    bolin = display.Child(0);
    bigBall = display.Child(1);
    extra = display.Child(2);
    scratch = display.Child(3);
    msgDroping = display.Child(4);
    msgPlay = display.Child(5);
    msgExtra = display.Child(6);
    msgPay = display.Child(7);
    bigBalNum = ChildOf(bigBall, 0);
    extraValue = ChildOf(extra, 0);
    msgPlayOutline = msgPlay;
    msgExtraValue = ChildOf(msgExtra, 0);
    msgPayValue = ChildOf(msgPay, 1);
    extraPriceWord = ChildOf(extra, 1);
    extraFreeWord = ChildOf(extra, 2);
    for (Element* child : {bolin, bigBall, extra, scratch}) {
        SetShown(child, false);
    }
    // Null matches no message, so this hides all four.
    ShowMessage(nullptr);
}

void BigDisplayCtrl::ShowMessage(const Element* shown) {
    for (Element* message : {msgDroping, msgPlay, msgExtra, msgPay}) {
        SetShown(message, message != nullptr && message == shown);
    }
}

void BigDisplayCtrl::SetBolin() {
    // The step comes before the first use, so the first call after construction shows animation 1,
    // and animation 0 comes on the fourth call. ctrlPos is not reset: the new animation joins the
    // step cycle where the last one left it.
    animBolin = (animBolin + 1) % 4;
    state = 0;
    // Past the step length, so the new animation shows its first step on the next frame.
    ctrlTimer = 10.0f;
    SetShown(bolin, true);
    SetShown(bigBall, false);
    SetShown(extra, false);
    SetShown(scratch, false);
    SetPressPlay();
}

void BigDisplayCtrl::SetPressPlay() {
    ShowMessage(msgPlay);
}

void BigDisplayCtrl::SetDroping() {
    ShowMessage(msgDroping);
}

// Changes the picture layer only; the message on show stays, unlike in SetBolin and SetExtraPrice.
void BigDisplayCtrl::SetBigBall(int32_t num, int32_t scretchPos) {
    state = 1;
    ctrlTimer = 0.0f;
    const int32_t group = ColorGroup(num);
    if (resources != nullptr) {
        SetSprite(bigBall, resources->ballBig[static_cast<size_t>(group)]);
    }
    SetText(bigBalNum, std::to_string(num));
    // The dark balls (blue, purple, red) take a white number.
    const bool dark = group == 3 || group == 5 || group == 7;
    SetTextColor(bigBalNum, dark ? kNumberWhite : kNumberBlack);

    // The position is checked against the table before it is used as an index, so -1 or a value
    // past the end simply leaves the ball uncovered.
    const bool covered = scretchPos >= 0 && resources != nullptr &&
                         scretchPos < static_cast<int32_t>(resources->scretch.size());
    if (covered) {
        SetSprite(scratch, resources->scretch[static_cast<size_t>(scretchPos)]);
    }
    SetShown(scratch, covered);
    SetShown(bigBall, true);
    SetShown(bolin, false);
    SetShown(extra, false);
}

void BigDisplayCtrl::SetExtraPrice(int32_t price) {
    state = 2;
    // The first blink comes a full step later; until then the number keeps the colour it had.
    ctrlTimer = 0.0f;
    if (resources != nullptr) {
        SetSprite(extra, resources->extraPrice[price > 0 ? 1 : 0]);
    }
    const std::string text = std::to_string(price);
    SetText(extraValue, text);
    SetText(msgExtraValue, text);
    SetShown(extraValue, price > 0);
    SetShown(extraPriceWord, price > 0);
    SetShown(extraFreeWord, price <= 0);
    SetShown(extra, true);
    SetShown(bolin, false);
    SetShown(bigBall, false);
    SetShown(scratch, false);
    ShowMessage(msgExtra);
}

void BigDisplayCtrl::SetPay(uint32_t pay) {
    SetText(msgPayValue, std::to_string(pay));
    ShowMessage(msgPay);
}

void BigDisplayCtrl::Tick(float dt) {
    if (resources == nullptr) {
        return;
    }
    if (state == 0) {
        ctrlTimer += dt;
        if (ctrlTimer > kStepTime) {
            IdleStep();
        }
    } else if (state == 2) {
        ctrlTimer += dt;
        if (ctrlTimer > kStepTime) {
            PriceStep();
        }
    }
}

// Must use the same states and step length as Tick. Right after SetBolin the timer stands at 10,
// so 0.6 - 10 is negative and is raised to 0: a change is due at once.
double BigDisplayCtrl::ChangesIn() const {
    if (resources == nullptr || (state != 0 && state != 2)) {
        return kNever;
    }
    return std::max(0.0, static_cast<double>(kStepTime - ctrlTimer));
}

void BigDisplayCtrl::IdleStep() {
    ctrlTimer = 0.0f;
    ++ctrlPos;
    // Frame 0 holds for five steps, frame 1 for one.
    const int32_t frame = ctrlPos % 6 == 5 ? 1 : 0;
    // The two frames of each animation lie side by side: animation 3 with frame 1 reads entry 2 *
    // 3 + 1 = 7.
    SetSprite(bolin, resources->bolin[static_cast<size_t>(2 * animBolin + frame)]);
    // The message changes colour on every step while the picture changes for one step in six, both
    // from the same counter.
    const bool odd = ctrlPos % 2 != 0;
    SetTextColor(msgPlay, odd ? kPlayOrange : kPlayYellow);
    if (msgPlayOutline != nullptr && msgPlayOutline->outline) {
        msgPlayOutline->outline->color = odd ? kPlayOutlineOff : kPlayOutlineOn;
    }
}

void BigDisplayCtrl::PriceStep() {
    ctrlTimer = 0.0f;
    ctrlPos = (ctrlPos + 1) % 2;
    // Serves as both red and blue, so the number alternates between green (0) and white (1).
    const float p = static_cast<float>(ctrlPos);
    SetTextColor(extraValue, Color{p, 1.0f, p, 1.0f});
}

void BigDisplayCtrl::RemapReferences(const CloneMap& map) {
    // The list holds the addresses of the fields, so that Remap changes the fields themselves and
    // not copies. A new element field has to be added here, or a clone would go on driving the
    // original's element.
    for (Element** ref : {&bolin, &bigBall, &extra, &scratch, &msgDroping, &msgPlay, &msgExtra,
                          &msgPay, &bigBalNum, &extraValue, &msgPlayOutline, &msgExtraValue,
                          &msgPayValue, &extraPriceWord, &extraFreeWord}) {
        if (*ref != nullptr) {
            map.Remap(*ref);
        }
    }
}

}  // namespace bingo
