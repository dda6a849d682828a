/*
 * Synthesizes the game's sounds from formulas, choosing a recipe by the sound's name. A recipe
 * makes a Clip, adds enveloped tones or filtered noise at chosen times, then calls finish to scale
 * and fade the sum. Levels inside a recipe therefore matter only relative to each other. Noise
 * starts from a fixed seed and nothing is kept between calls, so a name gives the same samples
 * each time.
 */
#include "assets/SoundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "assets/AssetNames.h"

namespace bingo::assets {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kRate = static_cast<double>(kSampleRate);

class Clip {
public:
    explicit Clip(double seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0) {}

    std::size_t size() const { return samples_.size(); }
    double time(std::size_t i) const { return static_cast<double>(i) / kRate; }

    // Adds f(t) for t in [start, start + length), t measured from `start`.
    template <class F>
    void add(double start, double length, F f) {
        // The start is truncated to a whole sample, so the first t can be slightly below zero;
        // envelope returns 0 there. Layers running past the end of the clip are cut off.
        const auto i0 = static_cast<std::size_t>(std::max(0.0, start) * kRate);
        const auto i1 = std::min(size(), static_cast<std::size_t>((start + length) * kRate));
        for (std::size_t i = i0; i < i1; ++i) {
            // Calls f once per sample in rising order, which the recipes with a running noise
            // filter depend on.
            samples_[i] += f(time(i) - start);
        }
    }

    // Normalises to `peak` and ramps both ends so playback never clicks.
    std::vector<float> finish(double peak, double fadeIn = 0.003, double fadeOut = 0.015) {
        // The peak is measured before the ramps, so the fades can lower the loudest sample but
        // never raise it above `peak`.
        double top = 0;
        for (double s : samples_) {
            top = std::max(top, std::fabs(s));
        }
        std::vector<float> out(size());
        const double total = time(size());
        for (std::size_t i = 0; i < size(); ++i) {
            const double t = time(i);
            const double ramp = std::min({1.0, t / fadeIn, (total - t) / fadeOut});
            // A silent clip has no peak to divide by and comes out as zeros.
            out[i] =
                static_cast<float>(top > 0 ? samples_[i] / top * peak * std::max(0.0, ramp) : 0.0);
        }
        return out;
    }

private:
    std::vector<double> samples_;
};

// Linear attack then release, held at 1 in between.
double envelope(double t, double length, double attack, double release) {
    if (t < 0 || t > length) {
        return 0;
    }
    // Taking the smallest value lets attack and release overlap in short sounds. With length 0.2
    // and release 0.02, the level at t = 0.19 is 0.5.
    return std::min({1.0, t / attack, (length - t) / release});
}

// A struck tone: a few harmonics that die away at their own rates.
double bell(double t, double freq, double decay) {
    // The upper partials fade faster, so the tone grows duller as it rings: decay 25 gives rates
    // of 25, 40 and 62.5. The third is slightly off a true harmonic, which stops the wave
    // repeating exactly.
    return std::exp(-t * decay) * std::sin(kTau * freq * t) +
           0.4 * std::exp(-t * decay * 1.6) * std::sin(kTau * freq * 2.0 * t) +
           0.15 * std::exp(-t * decay * 2.5) * std::sin(kTau * freq * 3.01 * t);
}

// White noise from a fixed seed, smoothed by a one-pole low-pass.
class Noise {
public:
    explicit Noise(double cutoff) : k_(1.0 - std::exp(-kTau * cutoff / kRate)) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the top 24 bits, since the low bits of such a generator repeat after short periods.
        // The result lies in [-1, 1).
        const double white =
            static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        return filter(white);
    }
    // The low-pass alone, for chaining stages.
    double filter(double in) {
        // Moves a fixed share of the way to the input. next() goes through the same `low_`, so an
        // instance used as a second stage should only be fed through filter().
        low_ += k_ * (in - low_);
        return low_;
    }

private:
    std::uint32_t state_ = 12345u;
    double k_;
    double low_ = 0;
};

double noteFreq(int semitonesFromA4) {
    // Twelve semitones double the frequency: 3 gives about 523 Hz, the C above A4.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<float> click(double freq, double length) {
    Clip c(length);
    c.add(0, length, [&](double t) {
        return envelope(t, length, 0.001, 0.01) *
               (bell(t, freq, 70) + 0.3 * std::sin(kTau * freq * 1.5 * t) * std::exp(-t * 120));
    });
    return c.finish(0.7);
}

std::vector<float> twoTone(double f1, double f2, double step) {
    // The second tone starts when the first ends and lasts 1.2 steps, which fills the 2.2 exactly.
    Clip c(step * 2.2);
    c.add(0, step, [&](double t) { return envelope(t, step, 0.002, 0.02) * bell(t, f1, 25); });
    c.add(step, step * 1.2,
          [&](double t) { return envelope(t, step * 1.2, 0.002, 0.04) * bell(t, f2, 25); });
    return c.finish(0.65);
}

std::vector<float> cardFlip() {
    Clip c(0.24);
    Noise n(3500);
    c.add(0, 0.2,
          [&](double t) { return envelope(t, 0.2, 0.004, 0.08) * n.next() * std::exp(-t * 18); });
    c.add(0.02, 0.2, [&](double t) {
        // Since f itself moves with t, the pitch heard is the slope of f * t, 500 + 1800 t: it
        // climbs from 500 to 860 Hz, not 680.
        const double f = 500 + 900 * t;
        return 0.25 * envelope(t, 0.2, 0.005, 0.06) * std::sin(kTau * f * t);
    });
    return c.finish(0.6);
}

std::vector<float> shuffle() {
    Clip c(0.32);
    Noise n(5000);
    // Bursts of 0.05 s every 0.055 s leave a short gap between them. They share one noise stream,
    // so no two are alike.
    for (int i = 0; i < 5; ++i) {
        c.add(0.055 * i, 0.05, [&](double t) {
            return envelope(t, 0.05, 0.002, 0.02) * n.next() * std::exp(-t * 60);
        });
    }
    c.add(0.24, 0.08,
          [&](double t) { return 0.3 * envelope(t, 0.08, 0.003, 0.04) * bell(t, 1400, 40); });
    return c.finish(0.6);
}

std::vector<float> buzzer() {
    Clip c(0.5);
    auto buzz = [](double t, double length) {
        // tanh flattens the sines towards square waves for a harsh tone, and the 6 Hz between the
        // two pitches makes it throb.
        const double tone = std::tanh(3.0 * std::sin(kTau * 98 * t)) +
                            0.8 * std::tanh(3.0 * std::sin(kTau * 104 * t));
        return envelope(t, length, 0.01, 0.03) * tone;
    };
    c.add(0, 0.19, [&](double t) { return buzz(t, 0.19); });
    c.add(0.25, 0.24, [&](double t) { return buzz(t, 0.24); });
    return c.finish(0.55);
}

std::vector<float> heartbeat() {
    Clip c(0.5);
    auto thump = [](double t, double f0, double level) {
        // The pitch starts at 1.6 times f0 and drops quickly, 83 Hz towards 52 for the first beat,
        // like a struck drum skin.
        const double f = f0 * (1.0 + 0.6 * std::exp(-t * 30));
        // The second harmonic keeps the beat audible on small speakers.
        const double body = std::sin(kTau * f * t) + 0.4 * std::sin(kTau * 2.0 * f * t);
        return level * envelope(t, 0.2, 0.006, 0.08) * std::exp(-t * 14) * body;
    };
    c.add(0, 0.2, [&](double t) { return thump(t, 52, 1.0); });
    c.add(0.2, 0.2, [&](double t) { return thump(t, 60, 0.7); });
    return c.finish(0.9);
}

std::vector<float> rolling(double length, bool chime) {
    Clip c(length);
    // Two low-pass stages make a dull rumble rather than a hiss.
    Noise rumble(260);
    Noise smooth(260);
    c.add(0, length, [&](double t) {
        // The absolute sine peaks twice per cycle, so the rumble swells 18 times a second, between
        // 0.55 and 1.
        const double turn = 0.55 + 0.45 * std::fabs(std::sin(kTau * 9 * t));
        const double hum = 0.35 * std::sin(kTau * (66 + 6 * std::sin(kTau * 2 * t)) * t);
        return envelope(t, length, 0.06, length * 0.45) *
               (smooth.filter(rumble.next()) * 9.0 * turn + hum);
    });
    // The ball ticks over the joints of the rail, further apart as it slows down.
    Noise tick(3000);
    double at = 0.03;
    // Gaps grow by 4 ms each time: 0.06, 0.064, 0.068 and so on. Stopping 0.05 before the end
    // leaves room for a whole tick of 0.02.
    for (int i = 0; at < length - 0.05; ++i) {
        const double level = 0.35 * (1.0 - at / length);
        c.add(at, 0.02, [&](double t) {
            return level * envelope(t, 0.02, 0.001, 0.012) * tick.next() * 4.0;
        });
        at += 0.06 + 0.004 * i;
    }
    if (chime) {
        c.add(0, 0.5, [&](double t) {
            return 0.5 * envelope(t, 0.5, 0.002, 0.1) * (bell(t, 1318.5, 7) + bell(t, 1760, 8));
        });
    }
    return c.finish(0.6, 0.01, 0.05);
}

std::vector<float> arpeggio(const std::vector<int>& notes, double step, double tail, double decay) {
    const double length = step * static_cast<double>(notes.size()) + tail;
    Clip c(length);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = step * static_cast<double>(i);
        // Every note rings on to the end of the clip, so the notes pile up into a chord and fade
        // together. Four notes with step 0.11 and tail 0.45 last 0.89 s.
        const double len = length - start;
        const double f = noteFreq(notes[i]);
        c.add(start, len,
              [&](double t) { return envelope(t, len, 0.003, 0.05) * bell(t, f, decay); });
    }
    return c.finish(0.7);
}

std::vector<float> coin() {
    Clip c(0.14);
    c.add(0, 0.14, [&](double t) {
        return envelope(t, 0.14, 0.001, 0.03) *
               (bell(t, 1975.5, 28) + 0.7 * (t > 0.03 ? bell(t - 0.03, 2637, 30) : 0.0));
    });
    return c.finish(0.6);
}

std::vector<float> jackpot() {
    // C major rising over two octaves, then the chord held with a shimmer.
    const int notes[] = {3, 7, 10, 15, 19, 22, 27};
    const double step = 0.13;
    const double length = 2.3;
    Clip c(length);
    for (int i = 0; i < 7; ++i) {
        const double start = step * i;
        const double f = noteFreq(notes[i]);
        c.add(start, length - start, [&](double t) {
            return 0.6 * envelope(t, length - 0.001 - start, 0.003, 0.3) * bell(t, f, 5);
        });
    }
    // The chord enters one step after the seventh note, at 0.91 s, and repeats the top four notes
    // with a much slower decay. The 7 here and in the loop above must match the length of `notes`.
    const double chordAt = step * 7;
    for (int n : {15, 19, 22, 27}) {
        const double f = noteFreq(n);
        c.add(chordAt, length - chordAt, [&](double t) {
            const double shimmer = 0.75 + 0.25 * std::sin(kTau * 7 * t);
            return 0.45 * envelope(t, length - chordAt, 0.02, 0.6) * shimmer * bell(t, f, 1.2);
        });
    }
    return c.finish(0.75, 0.003, 0.2);
}

std::vector<float> prizeClip(int pattern) {
    const double length = prizeClipSeconds(pattern);
    // Higher patterns sit higher: about a semitone and a half per pattern.
    const double base = 174.6 * std::pow(2.0, pattern * 1.5 / 12.0);
    const double ratios[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
    // Longer clips get more notes: 0.8 s gives 5, while 1.2 s would give 7 and is held to 6, the
    // number of ratios.
    const int notes = std::clamp(static_cast<int>(std::lround(length / 0.2)) + 1, 2, 6);
    // Keeps the run within the first 40 per cent of the clip so the last note can ring: 1.2 s with
    // 6 notes gives a step of 0.08.
    const double step = std::min(0.09, length * 0.4 / notes);
    Clip c(length);
    for (int i = 0; i < notes; ++i) {
        const double start = step * i;
        const double len = length - start;
        const double f = base * ratios[i];
        // Tied to the length, so a note's fundamental falls by the same proportion over any clip,
        // to about 8 per cent.
        const double decay = 2.5 / length;
        c.add(start, len,
              [&](double t) { return envelope(t, len, 0.003, len * 0.3) * bell(t, f, decay); });
    }
    return c.finish(0.7, 0.003, 0.04);
}

}  // namespace

double prizeClipSeconds(int pattern) {
    // Higher patterns are shorter: 1.2 s for pattern 0, 1.0 s for pattern 4. Numbers out of range
    // get the length of the nearest pattern.
    return 1.2 - 0.05 * std::clamp(pattern, 0, kPatternCount - 1);
}

std::vector<float> synthesizeSound(std::string_view name) {
    for (int j = 0; j < kPatternCount; ++j) {
        if (name == kSndPrizeMask[static_cast<std::size_t>(j)]) {
            return prizeClip(j);
        }
    }
    if (name == kSndMenuButton)
        return click(1500, 0.07);
    if (name == kSndBtnBet)
        return twoTone(880, 1320, 0.05);
    if (name == kSndOpenCard)
        return cardFlip();
    if (name == kSndCardNum)
        return shuffle();
    if (name == kSndNoCredit)
        return buzzer();
    if (name == kSndHeart)
        return heartbeat();
    if (name == kSndBall)
        return rolling(0.9, false);
    if (name == kSndBallExtra)
        return rolling(1.0, true);
    if (name == kSndExtraOpen)
        return arpeggio({3, 7, 10, 15}, 0.11, 0.45, 6);
    if (name == kSndPay)
        return coin();
    if (name == kSndJackpotWin)
        return jackpot();
    // An unknown name gives an empty vector, which callers can tell from a sound.
    return {};
}

}  // namespace bingo::assets
