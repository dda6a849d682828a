/*
 * Plays decoded clips through SDL2_mixer, keeping channel 0 for the current clip and a separate
 * group of channels for one-shots. Open has to succeed first, since it sets up the device and the
 * channel layout that the play calls rely on. Load wraps a decoded chunk in a shared clip that
 * frees it with its last owner, and the play calls hand that chunk to the mixer.
 */
#include "runtime/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace bingo {

namespace {

constexpr int kLoopChannel = 0;
constexpr int kOneShotGroup = 1;

// Loading converts a chunk to the device's format, so the opened device's spec gives its length:
// at 44100 Hz, two channels and 16 bits, 176400 bytes last one second. Without a usable spec the
// length is 0.
double ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0.0;
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return static_cast<double>(chunk.alen) /
           (static_cast<double>(frequency) * channels * bytesPerSample);
}

}  // namespace

MixerClip::~MixerClip() {
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
    }
}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* error) {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error != nullptr) {
            *error = std::string("cannot open the audio device: ") + Mix_GetError();
        }
        return nullptr;
    }
    Mix_AllocateChannels(1 + kOneShotChannels);
    Mix_ReserveChannels(1);  // channel 0 is the current clip's, never taken by a one-shot
    // The group spans channels 1 to 16, so looking for its oldest sound can't pick the current
    // clip's channel.
    Mix_GroupChannels(1, kOneShotChannels, kOneShotGroup);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

std::shared_ptr<MixerClip> MixerAudio::Load(const std::string& path, std::string* error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        if (error != nullptr) {
            *error = "cannot load " + path + ": " + Mix_GetError();
        }
        return nullptr;
    }
    return std::make_shared<MixerClip>(chunk, ChunkSeconds(*chunk));
}

void MixerAudio::PlayOnce(const MixerClip& clip) {
    if (Mix_PlayChannel(-1, clip.Chunk(), 0) >= 0) {
        return;
    }
    // No channel took the clip. The result is -1 when nothing in the group is sounding, and then
    // the clip is dropped.
    const int oldest = Mix_GroupOldest(kOneShotGroup);
    if (oldest >= 0) {
        Mix_HaltChannel(oldest);
        Mix_PlayChannel(oldest, clip.Chunk(), 0);
    }
}

void MixerAudio::PlayCurrent(const MixerClip& clip, bool loop) {
    // The last argument counts repeats after the first pass: -1 repeats endlessly, 0 plays once.
    Mix_PlayChannel(kLoopChannel, clip.Chunk(), loop ? -1 : 0);
}

void MixerAudio::StopCurrent() {
    Mix_HaltChannel(kLoopChannel);
}

void MixerAudio::StopAll() {
    Mix_HaltChannel(-1);
}

int32_t MixerAudio::Playing() const {
    // The mixer counts a paused channel as playing.
    return Mix_Playing(-1);
}

bool MixerAudio::CurrentPlaying() const {
    return Mix_Playing(kLoopChannel) != 0;
}

void MixerAudio::SetVolume(float level) {
    // The clamped level is scaled to the mixer's range, so 0.5 becomes 64 of 128.
    Mix_Volume(-1, static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudio::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace bingo
