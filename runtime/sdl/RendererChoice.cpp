#include "runtime/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace bingo {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

#if !defined(__EMSCRIPTEN__)
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// False only where it is certain that no GPU driver is there: on desktop Linux, no DRM render
// node and no NVIDIA device. Mesa then has nothing but a software rasteriser, and probing
// OpenGL would only load it (its LLVM alone keeps some 50 MB resident).
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) {
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

// What the accelerated renderer would be on this system: its name and, for an OpenGL one,
// the driver's renderer string. Made on a hidden window of its own, so that the game's
// window never carries an OpenGL context it does not draw with.
struct Probe {
    bool found = false;
    bool software = false;  // SDL itself picked its software renderer (SDL_RENDER_DRIVER)
    std::string name;
    std::string glRenderer;
};

Probe ProbeAccelerated() {
    Probe probe;
    SDL_Window* hidden = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                          16, SDL_WINDOW_HIDDEN);
    if (hidden == nullptr) {
        return probe;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(hidden, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        probe.found = true;
        probe.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        probe.name = info.name;
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (probe.name.starts_with("opengl") && getString != nullptr &&
            SDL_GL_GetCurrentContext() != nullptr) {
            const unsigned char* text = getString(kGlRenderer);
            if (text != nullptr) {
                probe.glRenderer = reinterpret_cast<const char*>(text);
            }
        }
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(hidden);
    return probe;
}

std::string Described(const Probe& probe) {
    return probe.glRenderer.empty() ? probe.name : probe.name + " on " + probe.glRenderer;
}
#endif

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // Unless the user's environment says otherwise, the surface goes to the window as it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // By index, so that SDL_RENDER_DRIVER naming another driver does not override the choice.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "software") {
            return SDL_CreateRenderer(window, i, 0);
        }
    }
    return nullptr;
}

SDL_Renderer* CreateAccelerated(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

// Whether the window gets the software renderer, and why.
struct Decision {
    bool software = false;
    std::string why;
};

Decision Decide(RendererKind kind) {
    if (kind == RendererKind::Software) {
        return {true, "asked for software"};
    }
    if (kind == RendererKind::Accelerated) {
        return {false, "asked for accelerated"};
    }
#if defined(__EMSCRIPTEN__)
    // A page has one canvas, so nothing can be probed on a window of its own; the browser
    // draws WebGL as well as its machine can.
    return {false, "auto: in a browser, WebGL"};
#else
    if (!MayHaveGpu()) {
        return {true,
                "auto: no GPU device, so any accelerated renderer would rasterise on the CPU"};
    }
    const Probe probe = ProbeAccelerated();
    if (!probe.found) {
        return {true, "auto: no accelerated renderer"};
    }
    if (probe.software || RendererChoice::IsSoftwareRasteriser(probe.glRenderer)) {
        return {true,
                "auto: the accelerated renderer, " + Described(probe) + ", rasterises on the CPU"};
    }
    return {false, "auto: " + Described(probe) + " draws on a GPU"};
#endif
}

}  // namespace

std::optional<RendererKind> RendererChoice::Parse(std::string_view name) {
    for (RendererKind kind :
         {RendererKind::Auto, RendererKind::Software, RendererKind::Accelerated}) {
        if (name == Name(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

const char* RendererChoice::Name(RendererKind kind) {
    switch (kind) {
        case RendererKind::Software:
            return "software";
        case RendererKind::Accelerated:
            return "accelerated";
        default:
            return "auto";
    }
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 8> kSoftware = {
        "llvmpipe",    "softpipe",           "swiftshader",
        "swrast",      "software renderer",  "software rasterizer",
        "gdi generic", "basic render driver"};
    const std::string lower = Lower(glRenderer);
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&lower](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

bool RendererChoice::PresentsWithVsync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SDL_Renderer* RendererChoice::Create(SDL_Window* window, RendererKind kind, std::string* note) {
    Decision decision = Decide(kind);
    SDL_Renderer* renderer = decision.software ? CreateSoftware(window) : CreateAccelerated(window);
    if (renderer == nullptr && !decision.software) {
        decision.why += "; none could be made";
        renderer = CreateSoftware(window);
    }
    SDL_RendererInfo info;
    if (note != nullptr && renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        *note = decision.why;
        if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
            const bool accelerated =
                SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
            *note += std::string("; framebuffer acceleration ") + (accelerated ? "on" : "off");
        }
    }
    return renderer;
}

}  // namespace bingo
