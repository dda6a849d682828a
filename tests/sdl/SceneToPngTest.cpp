/*
 * Builds small element trees on a stage, lets a software canvas draw them, and checks the
 * resulting pixels, either straight from the canvas or from a saved PNG. The canvas is attached to
 * the stage once, after which feeding input and calling Frame is what drives drawing. Other tests
 * read the painter's counters to check that unchanged frames are skipped, that redrawing stays
 * near what changed, and that picture pixels and rendered texts are let go when no longer needed.
 * Positions are given in layout units and converted to pixels for reading.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "runtime/Stage.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SoftwareCanvas.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

using sdltest::RgbAt;
using sdltest::Solid;

constexpr uint32_t kBackground = 0x203040;

// True when the channel values are each within a few steps of the wanted colour.
bool Near(uint32_t rgb, uint32_t want, int tolerance = 6) {
    // The channels are compared one by one, because a difference of the whole numbers would let a
    // small step in red outweigh a large one in blue. With the default tolerance 0x7F0000 passes
    // for 0x800000, while 0x700000 is 16 steps off and fails. The top byte is ignored.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((rgb >> shift) & 0xFF);
        const int b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) {
            return false;
        }
    }
    return true;
}

// Gives each test a fresh folder, catalogue, canvas and stage. Members are destroyed in reverse
// order, so the canvas goes before the catalogue it was created with; keep that in mind when
// moving the declarations.
class SceneToPngTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdltest::StartDummySdl());
        folder = sdltest::TempFolder("scene");
        std::string error;
        auto found = FindFontFiles("", &error);
        ASSERT_TRUE(found.has_value()) << error;
        fonts = *found;
        // One picture comes from a PNG file, the way the game's catalogue loads them.
        SDL_Surface* white = Solid(16, 16, 0xFFFFFFFF);
        // The file has to exist before a test loads "white", since the catalogue finds pictures by
        // name in this folder.
        ASSERT_EQ(IMG_SavePNG(white, (folder / "white.png").c_str()), 0);
        SDL_FreeSurface(white);
        sprites = std::make_unique<SdlSpriteCatalog>(folder.string());
        canvas = SoftwareCanvas::Create(960, 540, *sprites, fonts, &error);
        ASSERT_NE(canvas, nullptr) << error;
        // From here on stage.Frame draws into this canvas, so tests need no drawing call of their
        // own.
        canvas->Attach(stage);
    }

    // The position is the element's centre and the size is in layout units: 200 x 200 at (-600,
    // 200) covers 100 x 100 pixels around pixel (180, 170). Later children are drawn over earlier
    // ones, so the background has to be added first.
    Element& AddImage(const char* name, Sprite sprite, Color color, float x, float y, float w,
                      float h) {
        Element& e = stage.Root().AddChild(name);
        e.image = Image{sprite, color};
        e.SetPosition(x, y);
        e.SetSize(w, h);
        return e;
    }

    // Layout units (origin at the canvas centre, y up) to pixels of the 960 x 540 picture.
    static int32_t Px(float x) { return static_cast<int32_t>(480.0f + x * 0.5f); }
    // The sign flips because pixel rows count downwards: y = 200 gives row 170 and y = -400 gives
    // row 470.
    static int32_t Py(float y) { return static_cast<int32_t>(270.0f - y * 0.5f); }

    std::filesystem::path folder;
    FontFiles fonts;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SoftwareCanvas> canvas;
    Stage stage;
};

TEST_F(SceneToPngTest, DrawsImagesTextAndButtonsIntoAPng) {
    const Sprite white = sprites->Load("white");
    ASSERT_FALSE(white.Empty());
    // Loading a name twice must give an equal sprite, and a missing picture gives an empty one
    // instead of an error.
    EXPECT_EQ(sprites->Load("white"), white);
    EXPECT_TRUE(sprites->Load("no_such_picture").Empty());

    AddImage("background", white, Color::FromRgb(kBackground), 0, 0, 1920, 1080);
    AddImage("red", white, Color::FromRgb(0xFF0000), -600, 200, 200, 200);
    Element& diamond = AddImage("diamond", white, Color::FromRgb(0x00FF00), 0, 200, 200, 200);
    diamond.SetRotation(45.0f);
    Element& wide = AddImage("wide", white, Color::FromRgb(0x0000FF), 600, 200, 100, 100);
    wide.SetScale(2.0f, 1.0f);

    Element& label = stage.Root().AddChild("label");
    label.SetPosition(0, -100);
    label.SetSize(1200, 200);
    label.text = Text{"BINGO Ção", 120.0f, Color::FromRgb(0xFFFFFF), {}};
    label.outline = Effect{Color::FromRgb(0x000000), {4.0f, -4.0f}};
    label.shadow = Effect{Color::FromRgb(0xFF00FF), {12.0f, -12.0f}};

    Element& enabled = AddImage("enabled", white, Color::FromRgb(0xC0C0C0), -600, -400, 200, 100);
    enabled.button = Button{true, {}};
    Element& disabled = AddImage("disabled", white, Color::FromRgb(0xC0C0C0), -200, -400, 200, 100);
    disabled.button = Button{false, {}};
    Element& pressed = AddImage("pressed", white, Color::FromRgb(0xC0C0C0), 200, -400, 200, 100);
    pressed.button = Button{true, {}};

    stage.Frame(0.016f);
    // Input is in canvas pixels, not layout units: this press lands at (580, 470), the centre of
    // the "pressed" button.
    stage.Feed(InputEvent::PointerDown(static_cast<float>(Px(200)), static_cast<float>(Py(-400))));
    stage.Frame(0.016f);
    // The button must still be held after the second frame, as that is the frame saved below.
    ASSERT_EQ(stage.PressedButton(), &pressed);

    const auto png = folder / "scene.png";
    std::string error;
    ASSERT_TRUE(canvas->SavePng(png.string(), &error)) << error;
    SDL_Surface* shot = sdltest::LoadArgb(png);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 540);

    // Tinted images where the tree puts them, the background around them.
    EXPECT_TRUE(Near(RgbAt(shot, Px(-600), Py(200)), 0xFF0000));
    // The red square reaches 50 pixels from its centre, so 45 is still inside and the 60 of the
    // next check is outside.
    EXPECT_TRUE(Near(RgbAt(shot, Px(-600), Py(200) + 45), 0xFF0000));
    EXPECT_TRUE(Near(RgbAt(shot, Px(-600) + 60, Py(200)), kBackground));
    EXPECT_TRUE(Near(RgbAt(shot, 2, 2), kBackground));
    // Rotated by 45 degrees: its tips reach beyond the unrotated square, its corners are cut.
    EXPECT_TRUE(Near(RgbAt(shot, Px(0), Py(200 + 130)), 0x00FF00));
    // The half diagonal is about 141 units, so the tip at 130 is inside. The point (90, 90) lies
    // within the unrotated square, but its coordinates add up to 180, beyond 141, so the
    // background shows.
    EXPECT_TRUE(Near(RgbAt(shot, Px(90), Py(200 + 90)), kBackground));
    // Scaled twice as wide as it is high.
    EXPECT_TRUE(Near(RgbAt(shot, Px(600 + 90), Py(200)), 0x0000FF));
    // The scale makes 100 x 100 units into 200 x 100: 90 sideways and 40 upwards are inside, 60
    // upwards is not.
    EXPECT_TRUE(Near(RgbAt(shot, Px(600), Py(200 + 40)), 0x0000FF));
    EXPECT_TRUE(Near(RgbAt(shot, Px(600), Py(200 + 60)), kBackground));

    // The text: white letters, black outline and magenta shadow all present in its box.
    int fill = 0;
    int outline = 0;
    int shadow = 0;
    // Py(0) is row 270 and Py(-200) row 370, so the loop runs down the screen although the layout
    // y falls.
    for (int32_t y = Py(0); y < Py(-200); ++y) {
        for (int32_t x = Px(-600); x < Px(600); ++x) {
            const uint32_t c = RgbAt(shot, x, y);
            fill += Near(c, 0xFFFFFF, 10) ? 1 : 0;
            outline += Near(c, 0x000000, 10) ? 1 : 0;
            shadow += Near(c, 0xFF00FF, 10) ? 1 : 0;
        }
    }
    // Lower bounds are used because blended edge pixels match none of the three colours and the
    // exact counts depend on the font's shapes.
    EXPECT_GT(fill, 500);
    EXPECT_GT(outline, 300);
    EXPECT_GT(shadow, 300);

    // A button that cannot be pressed is dimmed; a pressed one darkens and shrinks.
    const uint32_t normal = RgbAt(shot, Px(-600), Py(-400));
    const uint32_t dimmed = RgbAt(shot, Px(-200), Py(-400));
    const uint32_t held = RgbAt(shot, Px(200), Py(-400));
    EXPECT_TRUE(Near(normal, 0xC0C0C0));
    EXPECT_LT(dimmed & 0xFF, 0x80u);
    EXPECT_LT(held & 0xFF, normal & 0xFF);
    EXPECT_TRUE(Near(RgbAt(shot, Px(-600 + 97), Py(-400)), 0xC0C0C0));
    // 97 units from the centre is 48 pixels, just inside the 50 of a full-size button. Background
    // there proves that the held button is drawn smaller, while the normal one still covers the
    // same spot.
    EXPECT_TRUE(Near(RgbAt(shot, Px(200 + 97), Py(-400)), kBackground));
    SDL_FreeSurface(shot);
}

TEST_F(SceneToPngTest, SeeThroughColourBlendsEvenAnOpaquePicture) {
    const Sprite white = sprites->Load("white");
    AddImage("background", white, Color::FromRgb(0x000000), 0, 0, 1920, 1080);
    // The picture itself is opaque, so the blending must come from the colour's alpha: half of
    // full red over black is about 0x80. The green one above it has alpha 0 and must leave no
    // trace.
    AddImage("half", white, Color{1.0f, 0.0f, 0.0f, 0.5f}, 0, 0, 200, 200);
    AddImage("gone", white, Color{0.0f, 1.0f, 0.0f, 0.0f}, 0, 0, 100, 100);
    stage.Frame(0.016f);
    const uint32_t c = RgbAt(canvas->Picture(), Px(0), Py(0));
    EXPECT_TRUE(Near(c, 0x800000)) << std::hex << c;
}

TEST_F(SceneToPngTest, PresentsOnlyFramesThatDifferFromTheLastOne) {
    const Sprite white = sprites->Load("white");
    AddImage("background", white, Color::FromRgb(kBackground), 0, 0, 1920, 1080);
    Element& box = AddImage("box", white, Color::FromRgb(0xFF0000), -400, 0, 200, 200);
    box.button = Button{true, {}};
    Element& label = stage.Root().AddChild("label");
    label.SetPosition(400, 0);
    label.SetSize(400, 100);
    label.text = Text{"12", 80.0f, Color::FromRgb(0xFFFFFF), {}};
    SdlPainter& painter = canvas->Painter();

    stage.Frame(0.016f);
    stage.Frame(0.016f);
    stage.Frame(0.016f);
    // Three frames of an unchanged stage count as one presentation.
    EXPECT_EQ(painter.PresentedFrames(), 1);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes run in order on the same stage and build on each other: "released" needs the
    // press before it, and the label's text and colour must change before it is hidden, or nothing
    // visible would differ.
    const Change changes[] = {
        {"moved", [&] { box.SetPosition(box.position.x + 1.0f, box.position.y); }},
        {"turned", [&] { box.SetRotation(10.0f); }},
        {"recoloured", [&] { box.image->color = Color::FromRgb(0x00FF00); }},
        {"pressed",
         [&] {
             stage.Feed(
                 InputEvent::PointerDown(static_cast<float>(Px(-400)), static_cast<float>(Py(0))));
         }},
        {"released",
         [&] {
             stage.Feed(
                 InputEvent::PointerUp(static_cast<float>(Px(-400)), static_cast<float>(Py(0))));
         }},
        {"new text", [&] { label.text->text = "13"; }},
        {"text colour", [&] { label.text->color = Color::FromRgb(0xFFFF00); }},
        {"hidden", [&] { label.SetShown(false); }},
        {"told so", [&] { painter.Invalidate(); }},
    };
    for (const Change& change : changes) {
        const int64_t before = painter.PresentedFrames();
        change.make();
        // The first frame shows the change and the second finds nothing new, so the count must
        // rise by exactly one.
        stage.Frame(0.016f);
        stage.Frame(0.016f);
        EXPECT_EQ(painter.PresentedFrames(), before + 1) << change.what;
    }

    // The frames left out did not disturb the picture: it shows the last state.
    const uint32_t shown = RgbAt(canvas->Picture(), Px(-399), Py(0));
    // The box began red, so green shows that "recoloured" survived the later frames, and the full
    // value that the press no longer darkens it.
    EXPECT_TRUE(Near(shown, 0x00FF00)) << std::hex << shown;
}

TEST_F(SceneToPngTest, DrawsAgainOnlyWhereSomethingChanged) {
    const Sprite white = sprites->Load("white");
    AddImage("background", white, Color::FromRgb(kBackground), 0, 0, 1920, 1080);
    Element& moving = AddImage("moving", white, Color::FromRgb(0xFF0000), -400, 0, 100, 100);
    AddImage("still", white, Color::FromRgb(0x00FF00), 400, 0, 100, 100);
    SdlPainter& painter = canvas->Painter();
    stage.Frame(0.016f);
    const int64_t whole = int64_t{960} * 540;
    EXPECT_EQ(painter.LastDrawnPixels(), whole);

    moving.SetPosition(moving.position.x + 20.0f, moving.position.y);  // 10 pixels to the right
    stage.Frame(0.016f);
    // A rectangle starts at its top left corner: the box centred on x = -400 begins at -450, which
    // is pixel 255. After the move it begins at pixel 265.
    const PixelRect before{Px(-450), Py(50), 50, 50};
    const PixelRect after{Px(-430), Py(50), 50, 50};
    const PixelRect still{Px(350), Py(50), 50, 50};
    PixelRect drawn;
    for (const PixelRect& r : painter.LastDrawn()) {
        drawn = Union(drawn, r);
        EXPECT_FALSE(Overlap(r, still));
    }
    // The intersection equals the wanted area only if the redrawn area contains all of it. The old
    // place must be included, or the box would leave a trail.
    EXPECT_EQ(Intersection(drawn, Union(before, after)), Union(before, after));
    // Old and new place together are 60 x 50 = 3000 pixels; the limit is 518400 / 50 = 10368,
    // which leaves room for margins but not for a full redraw.
    EXPECT_LT(painter.LastDrawnPixels(), whole / 50);
    // Pixel 257 lies in the strip from 255 to 265 that the box has just left, so the background
    // must have been restored there.
    EXPECT_TRUE(Near(RgbAt(canvas->Picture(), Px(-450) + 2, Py(0)), kBackground));
    EXPECT_TRUE(Near(RgbAt(canvas->Picture(), Px(-380) + 2, Py(0)), 0xFF0000));

    painter.Invalidate();  // the target lost its picture: all of it is drawn again
    stage.Frame(0.016f);
    EXPECT_EQ(painter.LastDrawnPixels(), whole);
}

TEST_F(SceneToPngTest, APictureLetGoOnceItsTextureIsMadeIsReadAgainForAnotherPainter) {
    const Sprite fromFile = sprites->Load("white");
    const Sprite inMemory = sprites->Add("red", Solid(8, 8, 0xFFFF0000));
    AddImage("file", fromFile, Color::FromRgb(0x00FF00), -400, 0, 200, 200);
    AddImage("memory", inMemory, {}, 400, 0, 200, 200);
    stage.Frame(0.016f);
    EXPECT_FALSE(sprites->Holds(fromFile));  // the painter's texture holds its pixels
    EXPECT_TRUE(sprites->Holds(inMemory));   // nothing to read it again from

    // A second painter, as a screenshot's, has the file read again and draws the same.
    std::string error;
    auto other = SoftwareCanvas::Create(960, 540, *sprites, fonts, &error);
    ASSERT_NE(other, nullptr) << error;
    other->Attach(stage);
    stage.Frame(0.016f);
    // Both pictures are compared exactly, as opaque flat colours need no tolerance.
    for (SDL_Surface* picture : {canvas->Picture(), other->Picture()}) {
        EXPECT_EQ(RgbAt(picture, Px(-400), Py(0)), 0x00FF00u);
        EXPECT_EQ(RgbAt(picture, Px(400), Py(0)), 0xFF0000u);
    }
    // The second painter's texture is made by now, so the pixels read again for it must have been
    // let go too.
    EXPECT_FALSE(sprites->Holds(fromFile));
}

TEST_F(SceneToPngTest, KeepsRenderedTextsWhileDrawnAndDropsThemLater) {
    Element& a = stage.Root().AddChild("a");
    a.text = Text{"Crédito 5000", 40.0f, Color::FromRgb(0xFFFFFF), {}};
    Element& b = stage.Root().AddChild("b");
    b.text = Text{"Aposta 10", 40.0f, Color::FromRgb(0xFFFF00), {}};
    // The outlined text still counts as a single entry in the sizes checked below.
    b.outline = Effect{};

    for (int i = 0; i < 20; ++i) {
        stage.Frame(0.016f);
    }
    EXPECT_EQ(canvas->Painter().Texts().Size(), 2u);

    // Only the colour changes: the rendered text is reused.
    a.text->color = Color::FromRgb(0xFF0000);
    stage.Frame(0.016f);
    EXPECT_EQ(canvas->Painter().Texts().Size(), 2u);

    // A new value is rendered; the old one goes once frames have been drawn without it for a
    // while (frames where nothing changes are not drawn, so they do not count).
    a.text->text = "Crédito 4990";
    stage.Frame(0.016f);
    // The three entries are the new value, the old value and the other label's text.
    EXPECT_EQ(canvas->Painter().Texts().Size(), 3u);
    for (int i = 0; i < 400; ++i) {
        stage.Frame(0.016f);
    }
    EXPECT_EQ(canvas->Painter().Texts().Size(), 3u);
    for (int i = 0; i < 400; ++i) {
        // Blue switches between 0 and 1, so from the second pass on each frame differs from the
        // last and is drawn. That lets the old text age, while both current texts stay in use.
        b.text->color = Color{1.0f, 1.0f, static_cast<float>(i % 2), 1.0f};
        stage.Frame(0.016f);
    }
    EXPECT_EQ(canvas->Painter().Texts().Size(), 2u);
}

// The box of the pixels a white text puts on the dark background, in pixels.
struct InkBox {
    int32_t width = 0;
    int32_t height = 0;
};

// The bounds start inside out, so the first bright pixel sets all four, and a picture without one
// leaves right at -1 and gives an empty box. Both ends are inclusive, hence the + 1. Looking at
// the blue channel alone is enough for white on dark, and the threshold leaves out faint edge
// pixels.
InkBox InkOf(SDL_Surface* picture) {
    int32_t left = picture->w;
    int32_t right = -1;
    int32_t top = picture->h;
    int32_t bottom = -1;
    for (int32_t y = 0; y < picture->h; ++y) {
        for (int32_t x = 0; x < picture->w; ++x) {
            if ((RgbAt(picture, x, y) & 0xFF) > 0x80) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? InkBox{} : InkBox{right - left + 1, bottom - top + 1};
}

// A text's lines as written, wrapped where they are longer than the box, or flowing as prose:
// 40 units are 20 pixels, a line some 23 pixels high; the box is 100 pixels wide.
TEST_F(SceneToPngTest, TextsWrapAtTheWidthOfTheirBoxOrFlowOverIt) {
    struct Case {
        const char* text;
        TextWrap wrap;
        int32_t lines;
        bool widerThanTheBox;
    };
    for (const Case& c :
         {Case{"TWELVE PRIZES TO WIN", TextWrap::None, 1, true},
          Case{"TWELVE PRIZES TO WIN", TextWrap::Lines, 3, false},
          Case{"ONE\nTWO", TextWrap::Lines, 2, false}, Case{"ONE\nTWO", TextWrap::Flow, 1, false},
          Case{"TWELVE\nPRIZES TO WIN", TextWrap::Flow, 3, false}}) {
        Element& label = stage.Root().AddChild("label");
        label.text = Text{c.text, 40.0f, Color::FromRgb(0xFFFFFF), {}};
        label.text->wrap = c.wrap;
        label.SetSize(200.0f, 400.0f);
        stage.Frame(0.0f);
        const std::filesystem::path shot = folder / "wrap.png";
        std::string error;
        ASSERT_TRUE(canvas->SavePng(shot.string(), &error)) << error;
        SDL_Surface* picture = sdltest::LoadArgb(shot);
        ASSERT_NE(picture, nullptr);
        const InkBox ink = InkOf(picture);
        SDL_FreeSurface(picture);
        // Labels stay in the tree from one case to the next, so each must be hidden or its ink
        // would be measured with the next text.
        label.Hide();
        // The ink is shorter than its lines, as the last one adds just the height of its letters.
        // With capitals 15 pixels high, one to three lines measure 15, 38 and 61; adding 8 gives
        // 23, 46 and 69, which divide into 1, 2 and 3.
        EXPECT_EQ((ink.height + 8) / 23, c.lines) << c.text << ": " << ink.height << " high";
        EXPECT_EQ(ink.width > 100, c.widerThanTheBox) << c.text << ": " << ink.width << " wide";
    }
}

}  // namespace
}  // namespace bingo
