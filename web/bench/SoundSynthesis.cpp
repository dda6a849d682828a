// Times the synthesis of every sound clip, as the page's art worker makes them (see
// scripts/web-sound-compare.sh): "synthesis MS ms SAMPLES samples" per round.
#include <chrono>
#include <cstdio>

#include "assets/AssetNames.h"
#include "assets/SoundArt.h"

int main() {
    using namespace bingo::assets;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t samples = 0;
        for (auto name : kEffectSounds) {
            samples += synthesizeSound(name).size();
        }
        for (auto name : kSndPrizeMask) {
            samples += synthesizeSound(name).size();
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("synthesis %.1f ms %zu samples\n", took.count(), samples);
    }
    return 0;
}
