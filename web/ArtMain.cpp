// The page's art worker program: draws the sprites and makes the sound clips that the page
// does not download, with the asset generator's own code, into the same files the generator
// writes (pictures as PNG, stored rather than deflated since they go straight into memory).
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "assets/AssetNames.h"
#include "assets/PatternMasks.h"
#include "assets/SoundArt.h"
#include "assets/SpriteArt.h"
#include "assets/UncompressedPng.h"
#include "assets/WavFile.h"

namespace {

using namespace bingo::assets;

// The bytes of "sprites/<name>.png" or "sounds/<name>.wav"; empty for any other path.
std::vector<std::uint8_t> Make(std::string_view path) {
    constexpr std::string_view sprites = "sprites/";
    constexpr std::string_view sounds = "sounds/";
    constexpr std::string_view png = ".png";
    constexpr std::string_view wav = ".wav";
    if (path.starts_with(sprites) && path.ends_with(png)) {
        const std::string_view name =
            path.substr(sprites.size(), path.size() - sprites.size() - png.size());
        const auto image = SpriteArt(patternMasks()).draw(name);
        return image ? encodeUncompressedPng(image->toRgba8(), image->width(), image->height())
                     : std::vector<std::uint8_t>{};
    }
    if (path.starts_with(sounds) && path.ends_with(wav)) {
        const std::string_view name =
            path.substr(sounds.size(), path.size() - sounds.size() - wav.size());
        const std::vector<float> samples = synthesizeSound(name);
        return samples.empty() ? std::vector<std::uint8_t>{} : encodeWav(samples, kSampleRate);
    }
    return {};
}

}  // namespace

extern "C" {

/// Makes the file at `path`: a buffer that the caller frees, with its length in `*size`; null
/// (and 0) for a path this program does not make.
EMSCRIPTEN_KEEPALIVE std::uint8_t* art_make(const char* path, int* size) {
    const std::vector<std::uint8_t> bytes = Make(path);
    *size = static_cast<int>(bytes.size());
    if (bytes.empty()) {
        return nullptr;
    }
    auto* out = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
    if (out == nullptr) {
        *size = 0;
        return nullptr;
    }
    std::memcpy(out, bytes.data(), bytes.size());
    return out;
}

}  // extern "C"
