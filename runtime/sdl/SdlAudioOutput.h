#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/AudioOutput.h"
#include "runtime/sdl/MixerAudio.h"

namespace bingo {

/// The audio output on SDL2_mixer, clips read as folder/name.wav. Without a device (none
/// opened, or it failed) clips still load and report their length, and nothing sounds, so the
/// game keeps its timing. One per program: it owns the mixer's channels.
class SdlAudioOutput final : public AudioOutput {
public:
    /// `device` may be null. Not owned; it must outlive this output.
    SdlAudioOutput(MixerAudio* device, std::string folder);

    AudioClip LoadClip(const std::string& name) override;
    float Length(AudioClip clip) const override;
    void PlayOneShot(AudioClip clip) override;
    void SetClip(AudioClip clip) override;
    void SetLoop(bool loop) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetVolume(float level) override;
    float Volume() const override { return volume_; }
    void SetPaused(bool paused) override;

private:
    struct Loaded {
        std::shared_ptr<MixerClip> sound;  // null without a device
        float seconds = 0.0f;
    };
    const Loaded* Find(AudioClip clip) const;

    MixerAudio* device_;
    float volume_ = 1.0f;
    std::string folder_;
    std::vector<Loaded> clips_;
    std::unordered_map<std::string, AudioClip> byName_;
    AudioClip current_;
    bool loop_ = false;
};

}  // namespace bingo
