#include "tests/pictures/GamePictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "play/TextLang.h"
#include "runtime/ElementRecords.h"

namespace bingo {
namespace {

constexpr float kTolerance = 0.5f;  // pixels: rounding of the transforms

struct Box {
    float left;
    float top;
    float right;
    float bottom;
};

Box PixelBox(const Stage& stage, const Element& e) {
    const Affine2D map = stage.ToPixels(e);
    const float hx = e.size.x * 0.5f;
    const float hy = e.size.y * 0.5f;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 p = map.Apply(corner);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

bool Draws(const Element& e) {
    return (e.image && !e.image->sprite.Empty()) || (e.text && !e.text->text.empty());
}

// Pictures meant to reach past the window: the backgrounds, and the chute the balls come
// down, which runs up off the screen.
bool MayBleed(const Element& e) {
    return e.name == "background" || e.name == "backdrop" ||
           (e.Parent() != nullptr && e.Parent()->name == "ballChute");
}

template <class Visit>
void WalkShown(Element& e, const Visit& visit) {
    if (!e.IsShown()) {
        return;
    }
    visit(e);
    for (int32_t i = 0; i < e.ChildCount(); ++i) {
        WalkShown(*e.Child(i), visit);
    }
}

double Luminance(const PictureCanvas::Rgb& c) {
    const auto linear = [](int32_t channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

GamePictures::GamePictures(const std::string& languageCode, int32_t width, int32_t height,
                           uint64_t seed, float pixelRatio)
    : random_(seed),
      language_(languageCode),
      services_{&random_, &store_, &clock_, &log_, &language_},
      runtime_(width, height, 1.0f / 60.0f) {
    runtime_.GetStage().SetPixelRatio(pixelRatio);
    if (!picture.Open(runtime_, width, height)) {
        return;
    }
    scene_ = std::make_unique<GameScene>(runtime_.GetStage(), picture.Sprites(), runtime_.Audio(),
                                         services_, &web_, GameSettings{});
    picture.Detach();
    runtime_.Step();
}

GamePictures::~GamePictures() {
    scene_.reset();  // before the stage, as the program does
}

void GamePictures::Step(int32_t frames) {
    picture.Detach();
    runtime_.Step(frames);
}

bool GamePictures::StepUntil(int32_t maxFrames, const std::function<bool()>& done) {
    picture.Detach();
    return runtime_.StepUntil(maxFrames, done);
}

bool GamePictures::Press(int32_t target) {
    PressStep step;
    step.target = target;
    const bool taken = scene_->Do(step);
    Step();
    return taken;
}

void GamePictures::PressKey(Key key) {
    runtime_.GetStage().Feed(InputEvent::KeyDown(key));
    Step();
}

bool GamePictures::StepUntilIdle() {
    const GameCtrl& g = Game();
    return StepUntil(60 * 600, [&g] {
        return !g.ballDropping && !g.prizePaying && !g.jackpotPaying && !g.soundPlaying;
    });
}

void GamePictures::ExpectButtonsInside(const std::string& what) {
    SCOPED_TRACE(what);
    const Stage& stage = runtime_.GetStage();
    const auto w = static_cast<float>(stage.ScreenWidth());
    const auto h = static_cast<float>(stage.ScreenHeight());
    WalkShown(runtime_.Root(), [&](const Element& e) {
        if (!e.button) {
            return;
        }
        const Box b = PixelBox(stage, e);
        EXPECT_TRUE(b.left >= -kTolerance && b.top >= -kTolerance && b.right <= w + kTolerance &&
                    b.bottom <= h + kTolerance)
            << "button " << e.name << " at " << b.left << ", " << b.top << " to " << b.right << ", "
            << b.bottom << " on " << w << " x " << h;
    });
}

void GamePictures::ExpectReadable(const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<PictureCanvas::DrawnText> texts = picture.DrawMeasuringTexts();
    ExpectButtonsInside(what);
    const Stage& stage = runtime_.GetStage();
    const auto w = static_cast<float>(stage.ScreenWidth());
    const auto h = static_cast<float>(stage.ScreenHeight());
    WalkShown(runtime_.Root(), [&](const Element& e) {
        if (!Draws(e) || MayBleed(e)) {
            return;
        }
        const Box b = PixelBox(stage, e);
        const bool inside = b.left >= -kTolerance && b.top >= -kTolerance &&
                            b.right <= w + kTolerance && b.bottom <= h + kTolerance;
        const bool outside = b.right <= 0.0f || b.bottom <= 0.0f || b.left >= w || b.top >= h;
        EXPECT_TRUE(inside || outside) << e.name << " is cut by the window's edge: " << b.left
                                       << ", " << b.top << " to " << b.right << ", " << b.bottom;
    });
    EXPECT_FALSE(texts.empty());
    for (const PictureCanvas::DrawnText& t : texts) {
        EXPECT_EQ(t.text.find('|'), std::string::npos) << "all languages at once: " << t.text;
        EXPECT_LE(t.width, t.box.width + 1.0f)
            << "\"" << t.text << "\" is wider than its box: " << t.width << " > " << t.box.width;
        EXPECT_LE(t.height, t.box.height + 1.0f)
            << "\"" << t.text << "\" is taller than its box: " << t.height << " > " << t.box.height;
    }
}

namespace {

// The texts a player reads at a glance: the card numbers, the counters and the drawn ball.
bool ReadAtAGlance(const ElementRecord& r) {
    const std::string parent = r.path.substr(0, r.path.rfind('/'));
    return (r.name == "number" && r.path.find("/numbers/cell") != std::string::npos) ||
           parent.ends_with("/displayHolder") || r.path.ends_with("/bigBalNum");
}

bool Inside(const ElementRecord& inner, const ElementRecord& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

float Gap(const ElementRecord& a, const ElementRecord& b) {
    return std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height),
                     a.y - (b.y + b.height)});
}

}  // namespace

void GamePictures::ExpectPhoneSizes(const std::string& what) {
    SCOPED_TRACE(what);
    constexpr float kRounding = 0.05f;  // CSS px
    const std::vector<ElementRecord> records = VisibleElements(runtime_.GetStage());
    std::vector<const ElementRecord*> pressable;
    for (const ElementRecord& r : records) {
        if (r.button) {
            EXPECT_GE(r.width + kRounding, 44.0f) << r.path << " is too narrow to press";
            EXPECT_GE(r.height + kRounding, 44.0f) << r.path << " is too low to press";
        }
        if (r.pressable) {
            pressable.push_back(&r);
        }
        if (!r.text.empty()) {
            const float least = ReadAtAGlance(r) ? 16.0f : 12.0f;
            EXPECT_GE(r.fontSize + kRounding, least) << r.path << " \"" << r.text << "\"";
        }
    }
    for (size_t i = 0; i < pressable.size(); ++i) {
        for (size_t j = i + 1; j < pressable.size(); ++j) {
            const ElementRecord& a = *pressable[i];
            const ElementRecord& b = *pressable[j];
            if (!Inside(a, b) && !Inside(b, a)) {
                EXPECT_GE(Gap(a, b) + kRounding, 8.0f) << a.path << " and " << b.path;
            }
        }
    }
}

void GamePictures::ExpectEveryStaticTextInThreeLanguages() {
    std::function<void(const Element&)> walk = [&](const Element& e) {
        if (e.FindObject<TextLang>() != nullptr && e.text) {
            const auto bars = std::count(e.text->text.begin(), e.text->text.end(), '|');
            EXPECT_TRUE(bars == 0 || bars == 2) << e.name << ": " << e.text->text;
        }
        for (int32_t i = 0; i < e.ChildCount(); ++i) {
            walk(*e.Child(i));
        }
    };
    walk(runtime_.Root());
}

double GamePictures::TextContrast(Element& text) {
    const Stage& stage = runtime_.GetStage();
    const Box b = PixelBox(stage, text);
    const int32_t x0 = std::max(0, static_cast<int32_t>(b.left));
    const int32_t y0 = std::max(0, static_cast<int32_t>(b.top));
    const int32_t x1 = std::min(picture.Width(), static_cast<int32_t>(std::ceil(b.right)));
    const int32_t y1 = std::min(picture.Height(), static_cast<int32_t>(std::ceil(b.bottom)));
    auto grab = [&] {
        std::vector<PictureCanvas::Rgb> pixels;
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                pixels.push_back(picture.Pixel(x, y));
            }
        }
        return pixels;
    };
    picture.Draw();
    const std::vector<PictureCanvas::Rgb> with = grab();
    const Color colour = text.text->color;
    text.text->color.a = 0.0f;  // the same frame without the letters
    picture.Draw();
    const std::vector<PictureCanvas::Rgb> without = grab();
    text.text->color = colour;
    picture.Draw();
    // The letters' own pixels: those that change the most, not their blended edges.
    int32_t most = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        most = std::max(most, with[i].DistanceTo(without[i]));
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < with.size(); ++i) {
        if (most > 60 && with[i].DistanceTo(without[i]) * 10 >= most * 7) {
            const double a = Luminance(with[i]) + 0.05;
            const double c = Luminance(without[i]) + 0.05;
            ratios.push_back(std::max(a, c) / std::min(a, c));
        }
    }
    if (ratios.empty()) {
        return 0.0;
    }
    std::nth_element(ratios.begin(),
                     ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

void GamePictures::Save(const std::string& name) {
    picture.Draw();
    picture.Save(name, 20000u);
}

}  // namespace bingo
