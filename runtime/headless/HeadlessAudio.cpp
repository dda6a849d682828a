/*
 * Plays no sound: it records every play in plays_ and counts down the time left as Advance is told
 * of it. A clip's id is its index in names_, and lengths are looked up by name when a play starts,
 * so SetLength may come before or after LoadClip but does not alter a play under way.
 */
#include "runtime/headless/HeadlessAudio.h"

#include <algorithm>
#include <limits>

namespace bingo {

void HeadlessAudio::SetLength(const std::string& name, float seconds) {
    lengths_[name] = seconds;
}

AudioClip HeadlessAudio::LoadClip(const std::string& name) {
    // Checked first, so a name that already has an id still gives an empty clip once it is listed
    // as missing.
    if (missing_.count(name) != 0) {
        return {};
    }
    if (auto it = ids_.find(name); it != ids_.end()) {
        return {it->second};
    }
    const auto id = static_cast<int32_t>(names_.size());
    names_.push_back(name);
    ids_[name] = id;
    return {id};
}

float HeadlessAudio::Length(AudioClip clip) const {
    if (clip.Empty() || clip.id >= static_cast<int32_t>(names_.size())) {
        return 0.0f;
    }
    auto it = lengths_.find(names_[static_cast<size_t>(clip.id)]);
    return it == lengths_.end() ? defaultLength_ : it->second;
}

void HeadlessAudio::PlayOneShot(AudioClip clip) {
    if (clip.Empty()) {
        return;
    }
    // A play while paused is still recorded, with volume 0.
    plays_.push_back({NameOf(clip), true, false, paused_ ? 0.0f : volume_});
    oneShotsLeft_.push_back(Length(clip));
}

void HeadlessAudio::Play() {
    if (current_.Empty()) {
        return;
    }
    plays_.push_back({NameOf(current_), false, loop_, paused_ ? 0.0f : volume_});
    // Infinity less any finite time stays infinite, so a loop lasts until Stop or the next Play.
    currentLeft_ = loop_ ? std::numeric_limits<float>::infinity() : Length(current_);
}

void HeadlessAudio::SetVolume(float level) {
    volume_ = std::clamp(level, 0.0f, 1.0f);
}

void HeadlessAudio::Stop() {
    ++stops_;
    currentLeft_ = 0.0f;
    oneShotsLeft_.clear();
}

void HeadlessAudio::Advance(float seconds) {
    for (float& left : oneShotsLeft_) {
        left -= seconds;
    }
    // A 0.5 s one-shot goes on the second Advance(0.25), when exactly 0 is left.
    std::erase_if(oneShotsLeft_, [](float left) { return left <= 0.0f; });
    currentLeft_ = std::max(0.0f, currentLeft_ - seconds);
}

// Counts one-shots and Play calls alike, and Stop does not reset it.
int32_t HeadlessAudio::CountOf(const std::string& name) const {
    return static_cast<int32_t>(std::count_if(plays_.begin(), plays_.end(),
                                              [&](const PlayRecord& r) { return r.clip == name; }));
}

std::string HeadlessAudio::NameOf(AudioClip clip) const {
    if (clip.Empty() || clip.id >= static_cast<int32_t>(names_.size())) {
        return {};
    }
    return names_[static_cast<size_t>(clip.id)];
}

}  // namespace bingo
