/*
 * Reports each non-empty clip through onPlay before looking at the output, so the listener is told
 * even when there is no audio source.
 */
#include "play/AudioCtrl.h"

namespace bingo {

void AudioCtrl::PlayClip(AudioClip clip) {
    if (!clip.Empty() && onPlay) {
        onPlay(clip);
    }
    if (clip.Empty() || audioSource == nullptr) {
        return;
    }
    audioSource->PlayOneShot(clip);
}

void AudioCtrl::PlayLoop(AudioClip clip) {
    if (!clip.Empty() && onPlay) {
        onPlay(clip);
    }
    if (audioSource == nullptr) {
        return;
    }
    // Clip and loop flag are set before Play, so playback starts with both in place.
    audioSource->SetClip(clip);
    audioSource->SetLoop(true);
    audioSource->Play();
}

void AudioCtrl::Stop() {
    if (audioSource != nullptr) {
        audioSource->Stop();
    }
}

void AudioCtrl::PlayButton(AudioClip clip) {
    PlayClip(clip.Empty() ? sndMenuButton : clip);
}

}  // namespace bingo
