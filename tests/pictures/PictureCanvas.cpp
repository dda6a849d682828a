/*
 * Draws a headless runtime's stage into an in-memory SDL surface, so that tests can read pixels
 * back, measure texts and write PNG files. Opening comes first: it sets up the fonts, sprites,
 * canvas and stage pointer that the other calls use. A stage frame sends its draws to whichever
 * painter is set, normally the canvas. Two passes put a forwarding painter in between for one
 * frame, to record the texts or to blank their letters, and then attach the canvas again. Pixel
 * reads and saves see the last frame drawn.
 */
#include "tests/pictures/PictureCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlSystem.h"

namespace bingo {
namespace {

// SDL starts once for the whole run and stays up: the tests open many canvases one after the
// other.
bool StartSdl() {
    // The initialiser runs on the first call only. If the start fails, the null pointer is kept,
    // so later calls return false without trying again or reporting the error a second time.
    static std::unique_ptr<SdlSystem> system = [] {
        std::string error;
        auto started = SdlSystem::Start({false, false}, &error);
        if (started == nullptr) {
            ADD_FAILURE() << error;
        }
        return started;
    }();
    return system != nullptr;
}

}  // namespace

// Each step needs the one before: SDL, then the fonts, then the sprites, which the canvas is
// created with. Failures are reported to the running test and also returned. The stage is kept by
// address, so the runtime must outlive every later call that draws.
bool PictureCanvas::Open(HeadlessRuntime& runtime, int32_t width, int32_t height) {
    if (!StartSdl()) {
        return false;
    }
    folder_ = std::filesystem::path(BINGO_PICTURE_DIR);
    std::filesystem::create_directories(folder_);
    std::string error;
    auto fonts = FindFontFiles("", &error);
    if (!fonts) {
        ADD_FAILURE() << error;
        return false;
    }
    fonts_ = *fonts;
    sprites_ = std::make_unique<SdlSpriteCatalog>(std::string(BINGO_ASSET_DIR) + "/sprites");
    canvas_ = SoftwareCanvas::Create(width, height, *sprites_, *fonts, &error);
    if (canvas_ == nullptr) {
        ADD_FAILURE() << error;
        return false;
    }
    stage_ = &runtime.GetStage();
    canvas_->Attach(*stage_);
    runtime.UseCatalog(sprites_.get());
    return true;
}

int32_t PictureCanvas::Width() const {
    return canvas_->Width();
}

int32_t PictureCanvas::Height() const {
    return canvas_->Height();
}

// The new canvas is made before the old one is touched, so a failed resize leaves the old canvas
// attached and usable.
bool PictureCanvas::Resize(int32_t width, int32_t height) {
    std::string error;
    std::unique_ptr<SoftwareCanvas> canvas =
        SoftwareCanvas::Create(width, height, *sprites_, fonts_, &error);
    if (canvas == nullptr) {
        ADD_FAILURE() << error;
        return false;
    }
    // Clears the stage's painter before the assignment below destroys the canvas it belongs to.
    stage_->SetPainter(nullptr);
    canvas_ = std::move(canvas);
    canvas_->Attach(*stage_);
    // As a window's resize reaches the stage: with the next frame's input.
    stage_->Feed(InputEvent::Resize(width, height));
    return true;
}

void PictureCanvas::Detach() {
    stage_->SetPainter(nullptr);
}

// Attaches first, so it also works after Detach.
void PictureCanvas::Draw() {
    canvas_->Attach(*stage_);
    stage_->Frame(0.0f);
}

// Takes the sprite from the catalog that Open created, so Open must have succeeded.
void PictureCanvas::AddBackground(Element& parent) {
    Element& back = parent.AddChild("background");
    back.image = Image{sprites_->Load("background"), Color{}};
    back.SetSize(1920.0f, 1080.0f);
}

// Sums the channel differences, from 0 for equal colours to 765 for black against white. For
// example, (200, 30, 30) and (180, 40, 30) are 20 + 10 + 0 = 30 apart.
int32_t PictureCanvas::Rgb::DistanceTo(const Rgb& other) const {
    return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
}

// The point is given in the element's own coordinates and mapped to canvas pixels, with the
// fraction cut off: 100.7 reads pixel 100.
PictureCanvas::Rgb PictureCanvas::ColourAt(const Element& element, float x, float y) const {
    const Vec2 pixel = stage_->ToPixels(element).Apply({x, y});
    return Pixel(static_cast<int32_t>(pixel.x), static_cast<int32_t>(pixel.y));
}

// A point outside the picture reads the nearest border pixel, so a colour returned here does not
// prove that the point was on the canvas.
PictureCanvas::Rgb PictureCanvas::Pixel(int32_t x, int32_t y) const {
    SDL_Surface* picture = canvas_->Picture();
    const int32_t px = std::clamp(x, 0, picture->w - 1);
    const int32_t py = std::clamp(y, 0, picture->h - 1);
    const auto* row =
        static_cast<const uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(py) * picture->pitch;
    // Rows are stepped by pitch, which may be more bytes than the pixels fill. Each pixel is four
    // bytes read as one ARGB number: 0xFF804020 gives red 128, green 64 and blue 32.
    uint32_t argb = 0;
    std::memcpy(&argb, row + static_cast<ptrdiff_t>(px) * 4, sizeof argb);
    return {static_cast<int32_t>((argb >> 16) & 0xFFu), static_cast<int32_t>((argb >> 8) & 0xFFu),
            static_cast<int32_t>(argb & 0xFFu)};
}

namespace {

// Draws on the canvas and keeps every text of the frame, with the element it belongs to.
class TextRecorder final : public Painter {
public:
    explicit TextRecorder(Painter& canvas) : canvas_(&canvas) {}
    void BeginFrame(int32_t width, int32_t height) override { canvas_->BeginFrame(width, height); }
    void DrawImage(const ImageDraw& image) override { canvas_->DrawImage(image); }
    void DrawText(const TextDraw& text) override {
        canvas_->DrawText(text);
        // Measuring happens after the frame has ended and works from this copied string.
        drawn.push_back({std::string(text.text), text});
    }
    void EndFrame() override { canvas_->EndFrame(); }

    struct Drawn {
        std::string text;
        TextDraw draw;
    };
    std::vector<Drawn> drawn;

private:
    Painter* canvas_;
};

// A face at a pixel size, opened once for the whole run. Made after SDL started, the faces
// are closed at the end of the run before SDL stops.
TTF_Font* FontOf(const std::string& file, int32_t size) {
    struct Faces {
        std::map<std::pair<std::string, int32_t>, TTF_Font*> open;
        ~Faces() {
            for (auto& [key, font] : open) {
                if (font != nullptr) {
                    TTF_CloseFont(font);
                }
            }
        }
    };
    static Faces faces;
    // A new key inserts a null entry, which the open below fills through the reference. A face
    // that fails to open stays null and is tried again at the next call.
    TTF_Font*& font = faces.open[{file, size}];
    if (font == nullptr) {
        font = TTF_OpenFont(file.c_str(), size);
    }
    return font;
}

// The pixel size of a text as the game's painter renders it (wrapped at its line breaks).
bool Measure(const FontFiles& fonts, const std::string& text, const TextDraw& draw, int32_t* width,
             int32_t* height) {
    const int32_t size = static_cast<int32_t>(std::lround(draw.fontPixels));
    TTF_Font* font = FontOf(draw.bold ? fonts.bold : fonts.regular, size);
    if (font == nullptr) {
        return false;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    std::string flowing = text;
    const auto wrap = static_cast<uint32_t>(draw.wrapPixels);
    // Line breaks become spaces only when the text flows and has a wrap width. With a width of 0
    // they stay, as they are then the only places where a line ends.
    if (wrap > 0 && draw.flow) {
        std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, flowing.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (surface == nullptr) {
        return false;
    }
    *width = static_cast<int32_t>(std::lround(static_cast<float>(surface->w) * draw.stretchX));
    *height = surface->h;
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace

// Draws the frame through the recorder, then renders each recorded text again on its own to get
// its size, next to the box it was given. A text that cannot be measured fails the test and is
// left out of the result.
std::vector<PictureCanvas::DrawnText> PictureCanvas::DrawMeasuringTexts() {
    TextRecorder recorder(canvas_->Painter());
    stage_->SetPainter(&recorder);
    stage_->Frame(0.0f);
    // The recorder is a local, so the stage must be pointed back at the canvas before this
    // function returns.
    canvas_->Attach(*stage_);
    std::vector<DrawnText> texts;
    for (const TextRecorder::Drawn& d : recorder.drawn) {
        DrawnText t;
        t.text = d.text;
        t.box = d.draw.quad;
        if (!Measure(fonts_, d.text, d.draw, &t.width, &t.height)) {
            ADD_FAILURE() << "cannot measure " << d.text;
            continue;
        }
        texts.push_back(std::move(t));
    }
    return texts;
}

namespace {

// Adds up the three channel differences and ignores alpha. Differences of 0.04 in each channel
// make 0.12 and count as alike; 0.1 in each make 0.3 and do not.
bool Alike(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.15f;
}

// Draws on the canvas, the letters of some texts left out: those whose box's centre lies in
// one of the rectangles. Their outlines and shadows stay, as what lies behind the letters,
// unless they are in the letters' own colour.
class LetterHider final : public Painter {
public:
    // Keeps only the address of the boxes, so the list must outlive the frame drawn through this
    // painter.
    LetterHider(Painter& canvas, const std::vector<PictureCanvas::PixelBox>& boxes)
        : canvas_(&canvas), boxes_(&boxes) {}
    void BeginFrame(int32_t width, int32_t height) override { canvas_->BeginFrame(width, height); }
    void DrawImage(const ImageDraw& image) override { canvas_->DrawImage(image); }
    void DrawText(const TextDraw& text) override {
        for (const PictureCanvas::PixelBox& b : *boxes_) {
            // Only the centre decides, edges included: a text that reaches into a box with its
            // centre outside keeps its letters.
            if (text.quad.centerX >= b.left && text.quad.centerX <= b.right &&
                text.quad.centerY >= b.top && text.quad.centerY <= b.bottom) {
                TextDraw without = text;
                // The letters are made transparent instead of skipping the draw, so that the
                // shadow and outline are still painted.
                without.color.a = 0.0f;
                // A shadow or outline in the letters' own colour thickens them: it goes too.
                for (std::optional<Effect>* effect : {&without.shadow, &without.outline}) {
                    if (*effect && Alike((*effect)->color, text.color)) {
                        (*effect)->color.a = 0.0f;
                    }
                }
                canvas_->DrawText(without);
                return;
            }
        }
        canvas_->DrawText(text);
    }
    void EndFrame() override { canvas_->EndFrame(); }

private:
    Painter* canvas_;
    const std::vector<PictureCanvas::PixelBox>* boxes_;
};

}  // namespace

// Leaves the canvas holding the picture without those letters until the next frame is drawn. With
// no boxes it is an ordinary frame.
void PictureCanvas::DrawWithoutLetters(const std::vector<PixelBox>& boxes) {
    LetterHider hider(canvas_->Painter(), boxes);
    stage_->SetPainter(&hider);
    stage_->Frame(0.0f);
    canvas_->Attach(*stage_);
}

// Draws the element shown and then hidden, and compares 24 x 12 points spread over its box. One
// point that differs enough is sufficient. An element wholly covered by something opaque changes
// nothing and so counts as not shown.
bool PictureCanvas::Shows(Element& element) {
    constexpr int32_t kVisible = 60;  // summed over the channels: more than a blend's rounding
    constexpr int32_t kColumns = 24;
    constexpr int32_t kRows = 12;
    const auto sample = [&] {
        std::vector<Rgb> colours;
        for (int32_t row = 0; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; ++column) {
                // Takes the middle of each grid cell, measured from the element's centre: column 0
                // gives about -0.479 of the width and column 23 about +0.479, so no sample falls
                // on the edge.
                const float x = (static_cast<float>(column) + 0.5f) / kColumns - 0.5f;
                const float y = (static_cast<float>(row) + 0.5f) / kRows - 0.5f;
                colours.push_back(ColourAt(element, x * element.size.x, y * element.size.y));
            }
        }
        return colours;
    };
    const bool wasShown = element.IsShown();
    canvas_->Attach(*stage_);
    element.Show();
    stage_->Frame(0.0f);
    const std::vector<Rgb> with = sample();
    element.Hide();
    stage_->Frame(0.0f);
    const std::vector<Rgb> without = sample();
    // Puts the element back as it was and draws once more, so that later pixel reads match the
    // restored state.
    element.SetShown(wasShown);
    stage_->Frame(0.0f);
    for (size_t i = 0; i < with.size(); ++i) {
        if (with[i].DistanceTo(without[i]) > kVisible) {
            return true;
        }
    }
    return false;
}

// Writes the picture as last drawn, without drawing a frame. A failed write ends only this
// function, so a caller that must stop has to check for the fatal failure itself.
void PictureCanvas::Save(const std::string& name, uintmax_t minBytes) {
    const auto path = folder_ / (name + ".png");
    std::string error;
    ASSERT_TRUE(canvas_->SavePng(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), minBytes);
}

// Every listed element is moved to the same position and given the same scale for one frame. The
// stage must still have its painter, as nothing is attached here.
void PictureCanvas::SaveEnlarged(const std::string& name, std::initializer_list<Element*> elements,
                                 float x, float y, float scale) {
    struct Placed {
        Element* element;
        Vec3 position;
        Vec3 scale;
    };
    std::vector<Placed> placed;
    for (Element* e : elements) {
        placed.push_back({e, e->position, e->scale});
        e->SetPosition(x, y);
        e->SetScale(scale, scale);
    }
    stage_->Frame(0.0f);
    Save(name);
    // Runs even when Save failed, since its fatal assertion returns only from Save. No frame
    // follows, so the canvas keeps the enlarged picture until the next draw.
    for (const Placed& p : placed) {
        p.element->SetPosition(p.position);
        p.element->SetScale(p.scale);
    }
}

}  // namespace bingo
