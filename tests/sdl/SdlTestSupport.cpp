/*
 * Helpers for the SDL tests that start SDL once per process, build and read back 32-bit pictures,
 * and write small sound files. The started system and the driver name asked for are kept in static
 * locals, so the first start decides for the whole program. Pictures come back as raw surfaces
 * that the caller frees with SDL_FreeSurface.
 */
#include "tests/sdl/SdlTestSupport.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "runtime/sdl/SdlSystem.h"

namespace bingo::sdltest {

bool StartSdlOn(const char* videoDriver, bool audio) {
    static std::unique_ptr<SdlSystem> system;
    static std::string started;
    // The name is stored before the start is tried, so a failed start is not repeated: later calls
    // find a null system and return false. The audio flag counts on the first call only.
    if (started.empty()) {
        started = videoDriver;
        // SDL reads these variables when its subsystems initialise, so they are set before Start.
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        system = SdlSystem::Start({true, audio}, &error);
        if (system == nullptr) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
    return system != nullptr && started == videoDriver;
}

bool StartDummySdl(bool audio) {
    return StartSdlOn("dummy", audio);
}

std::filesystem::path TempFolder(const std::string& name) {
    // The process id keeps test programs running side by side apart. Within one process, the same
    // name wipes and reuses the same folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("bingo_sdl_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

SDL_Surface* Solid(int32_t width, int32_t height, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

SDL_Surface* LoadArgb(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

uint32_t RgbAt(SDL_Surface* surface, int32_t x, int32_t y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t pixel = 0;
    SDL_memcpy(&pixel, row + x * 4, 4);
    return pixel & 0xFFFFFFu;
}

void WriteWav(const std::filesystem::path& path, int32_t rate, int32_t frames) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a frame: 100 frames give 200 data bytes and a RIFF size of 236.
    const uint32_t data = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (int32_t i = 0; i < frames; ++i) {
        u16(static_cast<uint16_t>((i % 100 < 50) ? 3000 : -3000));
    }
}

}  // namespace bingo::sdltest
