/*
 * Turns played clips into caption text in two steps: Heard only queues the caption with the
 * current frame number, and Tick later decides which queued caption stands. Learn must have paired
 * the clip with a caption before, or Heard ignores it. Put keeps the words in all three languages;
 * Show picks the language in force and touches text and plate only when they differ.
 */
#include "play/CaptionLine.h"

#include "play/GameCtrl.h"
#include "play/TextLang.h"
#include "runtime/Stage.h"

namespace bingo {

namespace {

// A clip heard this many frames before the line's tick belongs to another screen's moment.
constexpr uint64_t kStaleFrames = 2;

uint64_t FrameOf(const ScreenObject& object) {
    const Stage* stage = object.GetStage();
    return stage != nullptr ? stage->FrameCount() : 0;
}

}  // namespace

void CaptionLine::Learn(AudioClip clip, std::string_view name) {
    const SoundCaption* caption = CaptionOfClip(name);
    if (!clip.Empty() && caption != nullptr) {
        known_.emplace_back(clip, caption);
    }
}

void CaptionLine::Heard(AudioClip clip) {
    if (!on_) {
        return;
    }
    for (const auto& [known, caption] : known_) {
        if (known == clip) {
            heard_.push_back({caption, FrameOf(*this)});
            return;
        }
    }
}

void CaptionLine::SetOn(bool on) {
    on_ = on;
    // Emptied in both directions, so nothing heard before the switch appears after it.
    heard_.clear();
    if (!on) {
        current_ = nullptr;
        currentWords_.clear();
    }
    Show();
}

void CaptionLine::Put(const SoundCaption& caption) {
    // speedSeen_ still holds the speed of the last tick here, because Tick updates it only after
    // working off the queue.
    const bool speedChanged = game != nullptr && game->speedValue != speedSeen_;
    current_ = &caption;
    currentWords_ =
        game != nullptr ? CaptionWords(caption, *game, speedChanged) : std::string(caption.text);
    age_ = 0.0f;
}

void CaptionLine::Tick(float dt) {
    age_ += dt;
    const uint64_t now = FrameOf(*this);
    for (const Pending& heard : heard_) {
        // A clip heard in frame 10 still counts in frame 12 and is dropped from frame 13 on.
        if (now > heard.frame + kStaleFrames) {
            continue;
        }
        // Equal weight is enough, so of several equal captions in one tick the last one heard
        // stands.
        const bool gives = current_ == nullptr || age_ >= kReadSeconds ||
                           heard.caption->weight >= current_->weight;
        if (gives) {
            Put(*heard.caption);
        }
    }
    heard_.clear();
    if (game != nullptr) {
        speedSeen_ = game->speedValue;
    }
    if (current_ != nullptr && age_ >= kShownSeconds) {
        current_ = nullptr;
        currentWords_.clear();
    }
    Show();
}

void CaptionLine::Retranslate() {
    Show();
}

void CaptionLine::Show() {
    shown_ = on_ && current_ != nullptr
                 ? TextLang::TranslateText(currentWords_, language.GetLanguageId())
                 : std::string();
    if (words != nullptr && words->text && words->text->text != shown_) {
        words->text->text = shown_;
    }
    if (plate != nullptr) {
        if (shown_.empty() && plate->IsShown()) {
            plate->Hide();
        } else if (!shown_.empty() && !plate->IsShown()) {
            plate->Show();
        }
    }
}

}  // namespace bingo
