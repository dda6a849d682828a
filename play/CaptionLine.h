#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "play/Language.h"
#include "play/SoundCaptions.h"
#include "runtime/AudioClip.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

class GameCtrl;

/// The caption line of the play screen: for every sound that plays, a line that names what it
/// tells ("Not enough credits", "Ball 37", "LINE!"), for players who do not hear it. A caption
/// stands for a few seconds; a newer one takes its place at once when it matters as much or
/// more, a lighter one only once the caption has been read. Switched on and off as a whole;
/// while off it shows nothing.
class CaptionLine : public ScreenObject {
public:
    static constexpr float kShownSeconds = 2.5f;
    /// A caption this old gives way to any other.
    static constexpr float kReadSeconds = 1.2f;

    /// The plate that carries the words, shown while a caption stands; its first child is the
    /// text. Layout references.
    Element* plate = nullptr;
    Element* words = nullptr;
    /// Read for the numbers and names the captions are about.
    const GameCtrl* game = nullptr;
    Language language;

    /// Tells the line which caption goes with a clip of the sound set; an empty clip or a name
    /// without a caption is left out.
    void Learn(AudioClip clip, std::string_view name);
    /// A clip played: its caption is shown with the next frame.
    void Heard(AudioClip clip);

    void SetOn(bool on);
    bool On() const { return on_; }
    /// The words standing now (in the language in force), empty when none.
    const std::string& Shown() const { return shown_; }
    /// The caption last shown in three languages, for showing it again in another language.
    void Retranslate();

    void Tick(float dt) override;
    /// Changes by itself only to take up what was heard and to clear a caption that stood
    /// its time.
    double ChangesIn() const override {
        if (!heard_.empty()) {
            return 0.0;
        }
        return current_ != nullptr ? std::max(0.0, static_cast<double>(kShownSeconds - age_))
                                   : kNever;
    }

private:
    struct Pending {
        const SoundCaption* caption;
        uint64_t frame;
    };

    void Put(const SoundCaption& caption);
    void Show();

    std::vector<std::pair<AudioClip, const SoundCaption*>> known_;
    std::vector<Pending> heard_;
    const SoundCaption* current_ = nullptr;
    std::string currentWords_;  // three languages
    std::string shown_;
    float age_ = 0.0f;
    int32_t speedSeen_ = -1;
    bool on_ = false;
};

}  // namespace bingo
