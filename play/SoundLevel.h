#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "play/Language.h"
#include "runtime/AudioOutput.h"
#include "runtime/Element.h"

namespace bingo {

/// The player's sound: mute and a volume from 0 to 100 over the game's audio output, and
/// silence while the window is minimised. Its captions (the sound buttons) and volume texts
/// are rewritten at every change. Starts unmuted at full volume, as the game always has.
class SoundLevel {
public:
    static constexpr int32_t kVolumeMax = 100;
    static constexpr int32_t kVolumeStep = 10;
    static constexpr const char* kCaptionOn = "SOUND ON|SOM: SIM|SONIDO: SÍ";
    static constexpr const char* kCaptionOff = "SOUND OFF|SOM: NÃO|SONIDO: NO";

    /// The game's sounds; may be unset.
    AudioOutput* output = nullptr;
    /// Texts that show whether the sound is on; texts that show the volume.
    std::vector<Element*> captions;
    std::vector<Element*> volumeTexts;
    /// Lamps lit while the sound is on.
    std::vector<Element*> lamps;
    Language language;
    /// Told whether everything must be silent (muted), for sounds outside the output: the
    /// adverts'.
    std::function<void(bool muted)> onMute;
    /// Told after the player changed the mute or the volume, to remember it.
    std::function<void()> onChange;

    bool Muted() const { return muted_; }
    int32_t Volume() const { return volume_; }

    /// The player's commands: each applies, shows and reports the change.
    void ToggleMute();
    /// Steps the volume by delta within 0 to 100; a step up from a muted sound unmutes it.
    void StepVolume(int32_t delta);

    /// Sets both without reporting a change (restoring what was remembered).
    void Restore(bool muted, int32_t volume);
    /// The window was minimised (true) or shown again.
    void SetHidden(bool hidden);
    /// Rewrites the captions and volume texts in the current language.
    void Show();

private:
    void Apply();

    bool muted_ = false;
    int32_t volume_ = kVolumeMax;
    bool hidden_ = false;
};

}  // namespace bingo
