#pragma once

#include <cstdint>

#include "play/ResourcesCtrl.h"
#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The large display above the cards. A picture layer shows the idle animation, the big ball
/// (optionally under a scratch cover) or the extra-ball price badge; a message layer shows
/// one of four messages. The play controller calls one operation per event; the display
/// animates itself in its tick. Its element's eight children are found by index in Init.
class BigDisplayCtrl : public ScreenObject {
public:
    static constexpr int32_t kChildCount = 8;
    static constexpr float kStepTime = 0.6f;  // seconds per animation step
    static constexpr int32_t kColorGroupMax = 8;

    static constexpr Color kNumberWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kNumberBlack{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kPlayOrange{1.0f, 0.7f, 0.0f, 1.0f};
    static constexpr Color kPlayYellow{1.0f, 1.0f, 0.0f, 1.0f};
    // The press-play outline is the same warm yellow, invisible on odd steps.
    static constexpr Color kPlayOutlineOff{1.0f, 0.9882353f, 0.60784316f, 0.0f};
    static constexpr Color kPlayOutlineOn{1.0f, 0.9882353f, 0.60784316f, 0.2627451f};

    // Children of the display element, in index order.
    Element* bolin = nullptr;       // 0: idle animation (image)
    Element* bigBall = nullptr;     // 1: the big ball (image)
    Element* extra = nullptr;       // 2: extra-ball price badge (image)
    Element* scratch = nullptr;     // 3: scratch cover over the big ball (image)
    Element* msgDroping = nullptr;  // 4: message while balls drop
    Element* msgPlay = nullptr;     // 5: press-play message (text with outline)
    Element* msgExtra = nullptr;    // 6: extra-ball price message
    Element* msgPay = nullptr;      // 7: pay message
    // Texts inside them.
    Element* bigBalNum = nullptr;       // child 0 of bigBall
    Element* extraValue = nullptr;      // child 0 of extra
    Element* msgPlayOutline = nullptr;  // msgPlay itself, for its outline part
    Element* msgExtraValue = nullptr;   // child 0 of msgExtra
    Element* msgPayValue = nullptr;     // child 1 of msgPay
    // The words on the price badge, children 1 and 2 of extra when the layout has them: the
    // priced badge says PRICE over its number, the free one says FREE instead of a 0.
    Element* extraPriceWord = nullptr;
    Element* extraFreeWord = nullptr;

    ResourcesCtrl* resources = nullptr;  // absent until Init
    int32_t state = 0;                   // 0 idle animation, 1 big ball, 2 extra-ball price
    float ctrlTimer = 0.0f;
    int32_t ctrlPos = 0;  // step counter shared by states 0 and 2
    int32_t animBolin = 0;

    /// Keeps the catalogue, finds the eight children and hides them all.
    void Init(ResourcesCtrl& res);
    /// Next idle animation in the cycle; its first step comes on the next frame.
    void SetBolin();
    void SetPressPlay();
    void SetDroping();
    /// Shows ball number num (1 to 90) in its colour group, under cover scretchPos (0 to 6;
    /// any other value shows no cover).
    void SetBigBall(int32_t num, int32_t scretchPos);
    /// Shows the badge of the next extra ball (the free one for price 0) and its price; the
    /// free badge says so in words instead of showing its 0.
    void SetExtraPrice(int32_t price);
    /// Shows the amount still to be paid.
    void SetPay(uint32_t pay);

    /// Colour group of a ball number: nine numbers per group, 82 to 90 joining group 8.
    static int32_t ColorGroup(int32_t num);

    void Tick(float dt) override;
    /// The next step of the idle animation or of the price's blinking.
    double ChangesIn() const override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowMessage(const Element* shown);
    void IdleStep();
    void PriceStep();
};

}  // namespace bingo
