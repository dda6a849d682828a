#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "play/AudioCtrl.h"
#include "play/BingoCard.h"
#include "play/Celebration.h"
#include "play/Language.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The banner of a hand that pays: it names the prizes won and their amount while the prize
/// count-up counts it in, and each paid pattern flashes on its card. Bigger wins, in stakes of
/// the hand, get a bigger banner, coins, a glow, a shake and a longer fanfare from the sound
/// set (LookOf decides, from the style). It only draws and sounds: the count-up says when it
/// begins and when it settles, so a hurried count-up hurries it too.
class WinShow : public ScreenObject {
public:
    static constexpr int32_t kCards = 4;
    /// The name of the largest prize kind won is written; the rest are counted.
    static constexpr int32_t kNamesShown = 1;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kGlowPerSecond = 1.2f;

    // --- layout references
    /// What moves: a child of the banner holding everything else (the banner itself stays
    /// where the layout puts it).
    Element* body = nullptr;
    Element* glow = nullptr;
    Element* title = nullptr;
    Element* names = nullptr;
    Element* amount = nullptr;
    /// The coins, children of one element whose rectangle they fall through.
    std::vector<Element*> coins;
    float coinSpeed = 300.0f;  // units per second
    // Set by the play controller.
    std::array<BingoCard*, kCards> cards{};
    AudioCtrl* audioCtrl = nullptr;
    const CelebrationStyle* style = nullptr;  // unset: lively
    Language language;

    /// A hand paid prize credits for the prize kinds in paidKinds (bit k for kind k) on a
    /// stake of stake: the banner shows, and its motion and fanfare start.
    void Begin(uint32_t paidKinds, uint32_t prize, uint32_t stake);
    /// The count-up is over: the banner stands still, the fanfare stops and the patterns stay
    /// lit.
    void Settle();
    /// Puts the banner away (a new hand, a change of the cards).
    void End();
    /// Writes the words of a shown banner again in the language now in force.
    void Retranslate();

    bool Celebrating() const { return celebrating_; }
    WinTier Tier() const { return tier_; }
    const CelebrationLook& Look() const { return look_; }
    /// Fanfare clips played so far for this banner.
    int32_t NotesPlayed() const { return played_; }
    /// The prize kinds' names as the banner writes them, in language id.
    static std::string NamesText(uint32_t paidKinds, int32_t id);

    void Tick(float dt) override;
    /// It moves in every frame while it celebrates.
    double ChangesIn() const override { return celebrating_ ? 0.0 : kNever; }
    void RemapReferences(const CloneMap& map) override;

private:
    void Place();
    void FlashPatterns(bool lit);
    void PlayNote(const FanfareNote& note);

    uint32_t paidKinds_ = 0;
    uint32_t prize_ = 0;
    WinTier tier_ = WinTier::SMALL;
    CelebrationLook look_;
    bool celebrating_ = false;
    float time_ = 0.0f;
    int32_t played_ = 0;
    bool lit_ = true;
};

}  // namespace bingo
