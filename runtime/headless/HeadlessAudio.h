#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/AudioOutput.h"

namespace bingo {

/// An audio output that plays nothing and records everything. Every clip name exists
/// (length 1 s unless set) until marked missing; time passes through Advance.
class HeadlessAudio final : public AudioOutput {
public:
    /// One start of a sound: a one-shot, or the current clip started by Play.
    struct PlayRecord {
        std::string clip;
        bool oneShot = true;
        bool loop = false;
        /// The output's volume when it started; 0 when it sounded silent (muted or paused).
        float volume = 1.0f;

        friend bool operator==(const PlayRecord&, const PlayRecord&) = default;
    };

    explicit HeadlessAudio(float defaultLength = 1.0f) : defaultLength_(defaultLength) {}

    /// Sets the length reported for name, in seconds.
    void SetLength(const std::string& name, float seconds);
    /// Makes LoadClip(name) give an empty clip, as a missing file would.
    void MarkMissing(const std::string& name) { missing_.insert(name); }

    AudioClip LoadClip(const std::string& name) override;
    float Length(AudioClip clip) const override;
    void PlayOneShot(AudioClip clip) override;
    void SetClip(AudioClip clip) override { current_ = clip; }
    void SetLoop(bool loop) override { loop_ = loop; }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return currentLeft_ > 0.0f; }
    void SetVolume(float level) override;
    float Volume() const override { return volume_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const { return paused_; }

    /// Lets seconds of sound time pass: one-shots and an unlooped current clip end.
    void Advance(float seconds);

    /// Every sound started, oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    /// How many times the clip was started, one-shot or current.
    int32_t CountOf(const std::string& name) const;
    void ClearPlays() { plays_.clear(); }
    /// One-shots still sounding.
    int32_t Sounding() const { return static_cast<int32_t>(oneShotsLeft_.size()); }
    std::string NameOf(AudioClip clip) const;
    std::string CurrentClip() const { return NameOf(current_); }
    bool Looping() const { return loop_; }
    int32_t StopCount() const { return stops_; }

private:
    float defaultLength_;
    std::map<std::string, float> lengths_;
    std::set<std::string> missing_;
    std::map<std::string, int32_t> ids_;
    std::vector<std::string> names_;
    std::vector<PlayRecord> plays_;
    std::vector<float> oneShotsLeft_;
    AudioClip current_;
    bool loop_ = false;
    float currentLeft_ = 0.0f;
    int32_t stops_ = 0;
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace bingo
