#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace bingo {

/// One decoded sound clip held by the mixer.
class MixerClip {
public:
    explicit MixerClip(Mix_Chunk* chunk, double seconds) : chunk_(chunk), seconds_(seconds) {}
    ~MixerClip();
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    Mix_Chunk* Chunk() const { return chunk_; }
    double Seconds() const { return seconds_; }

private:
    Mix_Chunk* chunk_;
    double seconds_;
};

/// The audio device through SDL2_mixer: one channel for the output's current (looping) clip,
/// the others for one-shots that sound on top of each other.
class MixerAudio {
public:
    /// Opens the device (SDL's audio subsystem must be initialised). Nothing when it cannot
    /// be opened; `error` then says why.
    static std::unique_ptr<MixerAudio> Open(std::string* error);
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Decodes a WAV (or any format the mixer reads) into the device's format.
    std::shared_ptr<MixerClip> Load(const std::string& path, std::string* error = nullptr);

    /// Plays the clip once over whatever sounds. When every one-shot channel is busy the
    /// oldest one-shot gives way, so a burst of effects never silences the newest.
    void PlayOnce(const MixerClip& clip);

    /// Makes the clip the current one and plays it from the start, once or over and over.
    void PlayCurrent(const MixerClip& clip, bool loop);

    /// Stops the current clip; one-shots already sounding play to their end.
    void StopCurrent();

    /// Stops the current clip and every one-shot.
    void StopAll();

    /// The loudness of every channel, 0 to 1.
    void SetVolume(float level);
    /// Pauses every channel, or resumes them.
    void SetPaused(bool paused);

    /// Channels still sounding, the current clip included.
    int32_t Playing() const;

    /// The current clip is sounding.
    bool CurrentPlaying() const;

    static constexpr int32_t kOneShotChannels = 16;

private:
    MixerAudio() = default;
};

}  // namespace bingo
