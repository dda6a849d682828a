#include "tests/pictures/PictureCanvas.h"

#include <gtest/gtest.h>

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
