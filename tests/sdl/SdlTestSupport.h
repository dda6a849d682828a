#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace bingo::sdltest {

/// Starts SDL once for the test program on the dummy video and audio drivers, so no display
/// or sound card is needed. Later calls return the same state.
bool StartDummySdl(bool audio = true);

/// Starts SDL once for the test program on the named video driver (and the dummy audio one).
/// False when it cannot start, or when SDL was started on another driver already.
bool StartSdlOn(const char* videoDriver, bool audio = true);

/// A fresh folder under the temporary directory for one test.
std::filesystem::path TempFolder(const std::string& name);

/// A solid picture of width x height in 0xAARRGGBB.
SDL_Surface* Solid(int32_t width, int32_t height, uint32_t argb);

/// A picture file read into ARGB8888; nullptr when it cannot be read.
SDL_Surface* LoadArgb(const std::filesystem::path& path);

/// The pixel at (x, y) of an ARGB8888 picture as 0xRRGGBB.
uint32_t RgbAt(SDL_Surface* surface, int32_t x, int32_t y);

/// Writes a 16-bit mono WAV of `frames` samples at `rate` Hz.
void WriteWav(const std::filesystem::path& path, int32_t rate, int32_t frames);

}  // namespace bingo::sdltest
