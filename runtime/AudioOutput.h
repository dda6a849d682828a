#pragma once

#include <string>

#include "runtime/AudioClip.h"

namespace bingo {

/// One sound source: one-shots that overlap freely, plus a current clip that can loop.
/// Every operation accepts an empty clip and then does nothing (Length gives 0).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// The clip stored under name (a WAV per name in the assets folder); empty when missing.
    virtual AudioClip LoadClip(const std::string& name) = 0;

    /// The clip's length in seconds; 0 for an empty clip.
    virtual float Length(AudioClip clip) const = 0;

    /// Plays clip once on top of whatever sounds; the current clip is left alone.
    virtual void PlayOneShot(AudioClip clip) = 0;

    /// Makes clip the current clip (not started); an empty clip clears it.
    virtual void SetClip(AudioClip clip) = 0;

    /// Whether the current clip starts over when it ends.
    virtual void SetLoop(bool loop) = 0;

    /// Starts the current clip from its beginning.
    virtual void Play() = 0;

    /// Silences this output: the current clip and every one-shot still sounding.
    virtual void Stop() = 0;

    /// True while the current clip plays.
    virtual bool IsPlaying() const = 0;

    /// The loudness of everything this output plays, from 0 (silent) to 1 (full, the start).
    virtual void SetVolume(float level) = 0;
    virtual float Volume() const = 0;

    /// Holds every sound where it is while paused (as when the window is minimised), and
    /// lets them go on when resumed.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace bingo
