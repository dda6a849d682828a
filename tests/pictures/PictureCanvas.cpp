#include "tests/pictures/PictureCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlSystem.h"

namespace bingo {
namespace {

// SDL starts once for the whole run and stays up: the tests open many canvases one after the
// other.
bool StartSdl() {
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

void PictureCanvas::AddBackground(Element& parent) {
    Element& back = parent.AddChild("background");
    back.image = Image{sprites_->Load("background"), Color{}};
    back.SetSize(1920.0f, 1080.0f);
}

int32_t PictureCanvas::Rgb::DistanceTo(const Rgb& other) const {
    return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
}

PictureCanvas::Rgb PictureCanvas::ColourAt(const Element& element, float x, float y) const {
    const Vec2 pixel = stage_->ToPixels(element).Apply({x, y});
    SDL_Surface* picture = canvas_->Picture();
    const int32_t px = std::clamp(static_cast<int32_t>(pixel.x), 0, picture->w - 1);
    const int32_t py = std::clamp(static_cast<int32_t>(pixel.y), 0, picture->h - 1);
    const auto* row =
        static_cast<const uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(py) * picture->pitch;
    uint32_t argb = 0;
    std::memcpy(&argb, row + static_cast<ptrdiff_t>(px) * 4, sizeof argb);
    return {static_cast<int32_t>((argb >> 16) & 0xFFu), static_cast<int32_t>((argb >> 8) & 0xFFu),
            static_cast<int32_t>(argb & 0xFFu)};
}

bool PictureCanvas::Shows(Element& element) {
    constexpr int32_t kVisible = 60;  // summed over the channels: more than a blend's rounding
    constexpr int32_t kColumns = 24;
    constexpr int32_t kRows = 12;
    const auto sample = [&] {
        std::vector<Rgb> colours;
        for (int32_t row = 0; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; ++column) {
                const float x = (static_cast<float>(column) + 0.5f) / kColumns - 0.5f;
                const float y = (static_cast<float>(row) + 0.5f) / kRows - 0.5f;
                colours.push_back(ColourAt(element, x * element.size.x, y * element.size.y));
            }
        }
        return colours;
    };
    const bool wasShown = element.IsShown();
    element.Show();
    stage_->Frame(0.0f);
    const std::vector<Rgb> with = sample();
    element.Hide();
    stage_->Frame(0.0f);
    const std::vector<Rgb> without = sample();
    element.SetShown(wasShown);
    stage_->Frame(0.0f);
    for (size_t i = 0; i < with.size(); ++i) {
        if (with[i].DistanceTo(without[i]) > kVisible) {
            return true;
        }
    }
    return false;
}

void PictureCanvas::Save(const std::string& name, uintmax_t minBytes) {
    const auto path = folder_ / (name + ".png");
    std::string error;
    ASSERT_TRUE(canvas_->SavePng(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), minBytes);
}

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
    for (const Placed& p : placed) {
        p.element->position = p.position;
        p.element->scale = p.scale;
    }
}

}  // namespace bingo
