/*
 * Maps clip names to small ids and forwards playback to the mixer device, if there is one.
 * LoadClip stores each loaded clip in a list and returns its index, which the other calls resolve
 * through Find. The current clip and the loop flag are only remembered when set; Play hands both
 * to the device.
 */
#include "runtime/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace bingo {

namespace {

// The length from the file's own header, for when no device decodes it.
float WavSeconds(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) {
        // Negative marks a file that could not be read, apart from the 0 returned for a spec that
        // gives no length.
        return -1.0f;
    }
    SDL_FreeWAV(buffer);
    const double frameBytes =
        static_cast<double>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0.0) {
        return 0.0f;
    }
    // For example, 88200 bytes of 16-bit mono at 44100 Hz make 2 bytes a frame and last one
    // second.
    return static_cast<float>(bytes / (frameBytes * spec.freq));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(MixerAudio* device, std::string folder)
    : device_(device), folder_(std::move(folder)) {}

AudioClip SdlAudioOutput::LoadClip(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        return it->second;
    }
    const std::string path = folder_ + "/" + name + ".wav";
    Loaded loaded;
    if (device_ != nullptr) {
        loaded.sound = device_->Load(path);
        if (loaded.sound == nullptr) {
            // Failures are remembered under the name too, so asking again does not reopen the
            // file.
            byName_.emplace(name, AudioClip{});
            return {};
        }
        loaded.seconds = static_cast<float>(loaded.sound->Seconds());
    } else {
        loaded.seconds = WavSeconds(path);
        if (loaded.seconds < 0.0f) {
            byName_.emplace(name, AudioClip{});
            return {};
        }
    }
    // The id is the index the clip is about to take. Clips are never removed from the list, so ids
    // stay valid.
    const AudioClip clip{static_cast<int32_t>(clips_.size())};
    clips_.push_back(std::move(loaded));
    byName_.emplace(name, clip);
    return clip;
}

// Returns null for an id outside the list. The pointer leads into a vector, so it must not be kept
// across a LoadClip that may grow it.
const SdlAudioOutput::Loaded* SdlAudioOutput::Find(AudioClip clip) const {
    if (clip.id < 0 || clip.id >= static_cast<int32_t>(clips_.size())) {
        return nullptr;
    }
    return &clips_[static_cast<size_t>(clip.id)];
}

float SdlAudioOutput::Length(AudioClip clip) const {
    const Loaded* loaded = Find(clip);
    return loaded == nullptr ? 0.0f : loaded->seconds;
}

void SdlAudioOutput::PlayOneShot(AudioClip clip) {
    const Loaded* loaded = Find(clip);
    // A sound exists only if a device loaded it, so this test also covers the null device.
    if (loaded != nullptr && loaded->sound != nullptr) {
        device_->PlayOnce(*loaded->sound);
    }
}

void SdlAudioOutput::SetClip(AudioClip clip) {
    current_ = Find(clip) != nullptr ? clip : AudioClip{};
}

void SdlAudioOutput::SetLoop(bool loop) {
    // Takes effect at the next Play; a clip already sounding keeps the mode it was started with.
    loop_ = loop;
}

void SdlAudioOutput::Play() {
    const Loaded* loaded = Find(current_);
    if (loaded != nullptr && loaded->sound != nullptr) {
        device_->PlayCurrent(*loaded->sound, loop_);
    }
}

void SdlAudioOutput::Stop() {
    if (device_ != nullptr) {
        // Silences one-shots as well as the current clip.
        device_->StopAll();
    }
}

bool SdlAudioOutput::IsPlaying() const {
    return device_ != nullptr && device_->CurrentPlaying();
}

void SdlAudioOutput::SetVolume(float level) {
    // Kept even without a device, so Volume still reports the clamped level.
    volume_ = std::clamp(level, 0.0f, 1.0f);
    if (device_ != nullptr) {
        device_->SetVolume(volume_);
    }
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (device_ != nullptr) {
        device_->SetPaused(paused);
    }
}

}  // namespace bingo
