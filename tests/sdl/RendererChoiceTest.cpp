/*
 * Checks how a renderer kind is read from text, how a GL renderer string is judged to be software,
 * and that creating a window ends on SDL's software renderer when no accelerated one can be made.
 * The first two are plain string tables; the last opens a window for each kind and reads back its
 * renderer, vsync state and note.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sdl/RendererChoice.h"
#include "runtime/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

TEST(RendererChoiceTest, ReadsTheThreeNamesOnly) {
    EXPECT_EQ(RendererChoice::Parse("auto"), RendererKind::Auto);
    EXPECT_EQ(RendererChoice::Parse("software"), RendererKind::Software);
    EXPECT_EQ(RendererChoice::Parse("accelerated"), RendererKind::Accelerated);
    // Matching is exact: an empty string, another capitalisation or a shortened name gives no
    // value instead of falling back to Auto.
    for (const char* bad : {"", "Software", "gpu", "opengl", "soft"}) {
        EXPECT_FALSE(RendererChoice::Parse(bad)) << bad;
    }
    for (RendererKind kind :
         {RendererKind::Auto, RendererKind::Software, RendererKind::Accelerated}) {
        // Name and Parse must stay inverse, so that a kind written out as text reads back as
        // itself.
        EXPECT_EQ(RendererChoice::Parse(RendererChoice::Name(kind)), kind);
    }
}

TEST(RendererChoiceTest, TellsSoftwareRasterisersFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The AMD entry mentions LLVM and is still a GPU, so matching on "LLVM" alone would misjudge
    // it. An empty string counts as not software.
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", true},
        {"GDI Generic", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RendererChoice::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

// The dummy video driver has no accelerated renderer: every choice ends on the software one,
// and the note says why.
TEST(RendererChoiceTest, EveryChoiceGetsARendererAndSaysWhich) {
    ASSERT_TRUE(sdltest::StartDummySdl(false));
    struct Case {
        RendererKind kind;
        const char* why;
    };
    for (const Case& c :
         {Case{RendererKind::Software, "asked for software"},
          Case{RendererKind::Accelerated, "asked for accelerated; none could be made"},
          Case{RendererKind::Auto, "auto: no"}}) {
        std::string error;
        SdlWindow::Options look;
        look.width = 320;
        look.height = 180;
        look.renderer = c.kind;
        auto window = SdlWindow::Create(look, &error);
        ASSERT_NE(window, nullptr) << error;
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(window->Renderer(), &info), 0);
        EXPECT_STREQ(info.name, "software");
        EXPECT_FALSE(window->HasVsync());  // the window loop paces itself
        const std::string& note = window->RendererNote();
        // Comparing just the beginning leaves the wording after the reason free to vary.
        EXPECT_TRUE(note.starts_with(c.why)) << note;
        EXPECT_NE(note.find("framebuffer acceleration off"), std::string::npos) << note;
    }
}

}  // namespace
}  // namespace bingo
