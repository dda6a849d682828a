/*
 * Holds the mute, volume and hidden states and passes them on to the audio output, the listener
 * and the screen's texts. A player's command changes the state, runs Apply, which ends in Show,
 * and reports through onChange last, when everything is already up to date. Restore takes the same
 * path without the report. Hiding only pauses or resumes the output and leaves mute and volume as
 * they were.
 */
#include "play/SoundLevel.h"

#include <algorithm>
#include <string>

#include "play/Lamp.h"
#include "play/TextLang.h"

namespace bingo {

void SoundLevel::ToggleMute() {
    muted_ = !muted_;
    Apply();
    if (onChange) {
        onChange();
    }
}

void SoundLevel::StepVolume(int32_t delta) {
    volume_ = std::clamp(volume_ + delta, 0, kVolumeMax);
    if (delta > 0) {
        muted_ = false;  // turning it up means the player wants to hear it
    }
    Apply();
    if (onChange) {
        onChange();
    }
}

void SoundLevel::Restore(bool muted, int32_t volume) {
    muted_ = muted;
    volume_ = std::clamp(volume, 0, kVolumeMax);
    Apply();
}

void SoundLevel::SetHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (output != nullptr) {
        output->SetPaused(hidden_);
    }
}

void SoundLevel::Show() {
    const std::string caption =
        TextLang::TranslateText(muted_ ? kCaptionOff : kCaptionOn, language.GetLanguageId());
    for (Element* text : captions) {
        if (text != nullptr && text->text) {
            text->text->text = caption;
        }
    }
    for (Element* lamp : lamps) {
        Lamp::Set(lamp, !muted_);
    }
    for (Element* text : volumeTexts) {
        if (text != nullptr && text->text) {
            text->text->text = std::to_string(volume_);
        }
    }
}

void SoundLevel::Apply() {
    if (output != nullptr) {
        // Muting sends 0 but keeps volume_, so unmuting returns to the old level; a volume of 70
        // goes out as 0.7.
        output->SetVolume(muted_ ? 0.0f : static_cast<float>(volume_) / kVolumeMax);
    }
    if (onMute) {
        onMute(muted_);
    }
    Show();
}

}  // namespace bingo
