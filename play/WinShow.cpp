/*
 * Runs a win banner from Begin, through repeated Ticks, to Settle or End. Begin chooses the look
 * and resets the clock, Tick advances the clock and plays the notes that are due, and Place sets
 * the banner, glow, coins and pattern flashes for the current time_. Settle keeps the banner up
 * without motion, while End hides it; both leave the paid patterns lit.
 */
#include "play/WinShow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model/SlotConf.h"
#include "play/CoinShower.h"
#include "play/PrizeNames.h"
#include "play/TextLang.h"

namespace bingo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPopFrom = 0.6f;
constexpr float kShakesPerSecond = 11.0f;
constexpr float kGlowLow = 0.45f;

void SetText(Element* element, const std::string& value) {
    if (element != nullptr && element->text) {
        element->text->text = value;
    }
}

}  // namespace

std::string WinShow::NamesText(uint32_t paidKinds, int32_t id) {
    std::string text;
    int32_t written = 0;
    int32_t more = 0;
    for (int32_t k = 0; k < SlotConf::KindCount; ++k) {
        if ((paidKinds >> k & 1u) == 0) {
            continue;
        }
        // Kinds past the limit are only counted: five paid kinds with room for three would give
        // three names and then " + 2 MORE".
        if (written == kNamesShown) {
            ++more;
            continue;
        }
        text += (written == 0 ? "" : " + ") +
                TextLang::TranslateText(kPrizeKindNames[static_cast<size_t>(k)], id);
        ++written;
    }
    if (more > 0) {
        const std::string n = std::to_string(more);
        // The number is written into all three pieces before the cut, since TranslateText keeps
        // just one of them.
        text += TextLang::TranslateText(" + " + n + " MORE| + " + n + " MAIS| + " + n + " MÁS", id);
    }
    return text;
}

void WinShow::Begin(uint32_t paidKinds, uint32_t prize, uint32_t stake) {
    paidKinds_ = paidKinds;
    prize_ = prize;
    tier_ = TierOf(prize, stake);
    look_ = LookOf(tier_, style != nullptr ? *style : CelebrationStyle::Lively());
    celebrating_ = true;
    time_ = 0.0f;
    played_ = 0;
    lit_ = true;
    // The element must be shown before Retranslate, which returns at once for a hidden one and
    // would leave the previous win's texts in place.
    GetElement().Show();
    Retranslate();
    Place();
}

void WinShow::Settle() {
    celebrating_ = false;
    Place();
}

void WinShow::End() {
    // The patterns may be in the dim half of a flash, so they are lit again before the banner
    // goes; when no banner is up the cards are not touched.
    if (celebrating_ || GetElement().IsShown()) {
        celebrating_ = false;
        FlashPatterns(true);
    }
    GetElement().Hide();
}

void WinShow::Retranslate() {
    if (!GetElement().IsShown()) {
        return;  // written when it next shows
    }
    const int32_t id = language.GetLanguageId();
    SetText(title, TextLang::TranslateText(look_.title, id));
    SetText(names, NamesText(paidKinds_, id));
    SetText(amount, GroupedNumber(prize_, id));
}

void WinShow::Tick(float dt) {
    if (!celebrating_) {
        return;
    }
    time_ += dt;
    // A long frame can pass several notes, and the loop plays them all, each once because played_
    // moves on. It stops at the first note not yet due, so the fanfare must be in order of time.
    while (played_ < look_.notes && look_.fanfare[static_cast<size_t>(played_)].at <= time_) {
        PlayNote(look_.fanfare[static_cast<size_t>(played_)]);
        ++played_;
    }
    Place();
}

void WinShow::Place() {
    const bool moving = celebrating_;
    if (body != nullptr) {
        float scale = look_.scale;
        if (moving && look_.pop && time_ < kPopSeconds) {
            const float t = time_ / kPopSeconds;
            // The growth is fast at first and slows towards the end: halfway through, t = 0.5
            // gives 0.75, and the banner stands at 0.6 + 0.4 * 0.75 = 0.9 of its full scale.
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            scale *= kPopFrom + (1.0f - kPopFrom) * eased;
        }
        float dx = 0.0f;
        if (moving && look_.shake > 0.0f && time_ < kShakeSeconds) {
            // The swing fades evenly to nothing at kShakeSeconds, so halfway through it reaches at
            // most half of look_.shake and the body ends centred without a jump.
            dx = look_.shake * (1.0f - time_ / kShakeSeconds) *
                 std::sin(2.0f * kPi * kShakesPerSecond * time_);
        }
        body->SetPosition(dx, 0.0f);
        body->SetScale(scale, scale);
    }
    if (glow != nullptr) {
        glow->SetShown(look_.glow);
        if (glow->image) {
            // Maps the sine from -1..1 to 0..1, which moves the alpha between 0.45 and 1; a
            // settled banner rests at 0.45.
            const float wave =
                moving ? 0.5f + 0.5f * std::sin(2.0f * kPi * kGlowPerSecond * time_) : 0.0f;
            glow->image->color.a = kGlowLow + (1.0f - kGlowLow) * wave;
        }
    }
    // Once the banner settles this is 0, so the loop below hides every coin.
    const auto falling = static_cast<size_t>(moving ? look_.coins : 0);
    for (size_t k = 0; k < coins.size(); ++k) {
        if (coins[k] == nullptr) {
            continue;
        }
        coins[k]->SetShown(k < falling);
        if (const Element* shower = coins[k]->Parent(); k < falling && shower != nullptr) {
            PlaceCoin(*coins[k], static_cast<int32_t>(k), time_, shower->size.x, shower->size.y,
                      coinSpeed);
        }
    }
    // Each flash is half lit, half dim; a settled banner leaves the patterns lit.
    const bool lit = !moving || look_.flashesPerSecond <= 0.0f ||
                     std::fmod(time_ * look_.flashesPerSecond, 1.0f) < 0.5f;
    // The cards are told only when the state flips, not at each frame.
    if (lit != lit_) {
        FlashPatterns(lit);
    }
}

void WinShow::FlashPatterns(bool lit) {
    lit_ = lit;
    for (BingoCard* card : cards) {
        if (card != nullptr) {
            card->LightPaidLines(lit);
        }
    }
}

void WinShow::PlayNote(const FanfareNote& note) {
    if (audioCtrl == nullptr) {
        return;
    }
    switch (note.clip) {
        case FanfareNote::Clip::PRIZE:
            // The clamp keeps the index inside the pattern range, so a note with prize -1 plays
            // the first clip.
            audioCtrl->PlayClip(audioCtrl->sndPrizeMask[static_cast<size_t>(
                std::clamp(note.prize, 0, SlotConf::PatternCount - 1))]);
            break;
        case FanfareNote::Clip::EXTRA_OPEN:
            audioCtrl->PlayClip(audioCtrl->sndExtraOpen);
            break;
        case FanfareNote::Clip::JACKPOT:
            audioCtrl->PlayClip(audioCtrl->sndJackpotWin);
            break;
    }
}

void WinShow::RemapReferences(const CloneMap& map) {
    for (Element** ref : {&body, &glow, &title, &names, &amount}) {
        map.Remap(*ref);
    }
    for (Element*& coin : coins) {
        map.Remap(coin);
    }
}

}  // namespace bingo
