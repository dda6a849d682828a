#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace bingo {

/// Which renderer a window draws with.
enum class RendererKind {
    Auto,         // the accelerated one on a real GPU, the software one otherwise
    Software,     // SDL's software renderer straight on the window's surface
    Accelerated,  // the system's accelerated renderer (OpenGL, Direct3D, Metal...)
};

/// Picks and makes the renderer of a window. Where the accelerated renderer is itself a
/// software rasteriser (Mesa's llvmpipe, SwiftShader, ...) every pixel it draws costs CPU
/// twice over, through its shader pipeline and back out to the window; SDL's software renderer
/// drawing on the window's own surface is then far cheaper. So is a surface sent to the
/// window directly rather than through yet another accelerated renderer, which is what SDL
/// does unless its framebuffer acceleration is turned off.
class RendererChoice {
public:
    /// "auto", "software" or "accelerated"; nothing for any other word.
    static std::optional<RendererKind> Parse(std::string_view name);
    static const char* Name(RendererKind kind);

    /// True for the renderer string of an OpenGL driver that rasterises on the CPU.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);

    /// True when presenting on the renderer waits for the display's refresh. SDL's software
    /// renderer reports vsync, but on a window surface sent as it is its present never waits.
    static bool PresentsWithVsync(SDL_Renderer* renderer);

    /// The renderer for the window as `kind` asks; nullptr when none can be made. `note`
    /// receives why it was chosen (and, for the software one, how its surface reaches the
    /// window), for the debug log.
    static SDL_Renderer* Create(SDL_Window* window, RendererKind kind, std::string* note);
};

}  // namespace bingo
