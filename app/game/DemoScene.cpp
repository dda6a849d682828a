/*
 * Builds a small animated screen under a given root and reacts to its one button. The constructor
 * loads the sound and builds all the elements; after that each ball moves itself on its own tick,
 * and a click calls back into the scene, which counts it, plays the sound and changes the caption.
 * The scene holds plain pointers into the element tree, so its accessors are valid only while
 * those elements live.
 */
#include "app/game/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/AssetNames.h"
#include "runtime/AudioOutput.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

namespace {

constexpr float kTrackY = -10.0f;
constexpr float kTrackHalfLength = 1150.0f;  // past the canvas edges, so a ball wraps unseen
constexpr float kRailGap = 78.0f;            // rail centre to track centre

constexpr Color kTitleGold = Color::FromRgb(0xFFD54A);
constexpr Color kTitleEdge = Color::FromRgb(0x6B3300);
constexpr Color kSoftText = Color::FromRgb(0xCFC4FF);
constexpr Color kHintText = Color::FromRgb(0x9A8FD0);
constexpr Color kNumberInk = Color::FromRgb(0x1B1B3A);
constexpr Color kTrackBed{0.03f, 0.02f, 0.10f, 0.55f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};

/// Rolls its element to the right along the track without slipping, starting over at the
/// left end once it leaves the right one.
class RollAlongTrack : public ScreenObject {
public:
    RollAlongTrack(float speed, float radius) : speed_(speed), radius_(radius) {}

    void Tick(float dt) override {
        Element& ball = GetElement();
        float x = ball.position.x + speed_ * dt;
        // Taking off the whole length, rather than jumping to the left end, keeps the overshoot
        // and so the gaps between balls: 1152 becomes -1148. One subtraction is enough as long as
        // a step is shorter than the track.
        if (x > kTrackHalfLength) {
            x -= 2.0f * kTrackHalfLength;
        }
        ball.position.x = x;
        // Clockwise (negative) as it rolls right: the arc rolled equals the distance covered.
        const float turns = (x + kTrackHalfLength) / (2.0f * std::numbers::pi_v<float> * radius_);
        // Only the fraction of a turn is kept, so the angle stays above -360 and at most 0. With
        // radius 60, a ball at x = 0 has made about 3.05 turns and stands at about -18 degrees.
        ball.rotation = -360.0f * (turns - std::floor(turns));
    }

private:
    float speed_;
    float radius_;
};

Element& AddPicture(Element& parent, SpriteCatalog& sprites, const char* name, float x, float y,
                    float width, float height, Color color = {}) {
    Element& e = parent.AddChild(name);
    e.image = Image{sprites.Load(name), color};
    e.SetPosition(x, y);
    e.SetSize(width, height);
    return e;
}

Element& AddLabel(Element& parent, const char* name, const std::string& text, float y,
                  float fontSize, Color color) {
    Element& e = parent.AddChild(name);
    e.text = Text{text, fontSize, color, {}};
    e.SetPosition(0.0f, y);
    e.SetSize(1800.0f, fontSize * 1.6f);
    return e;
}

std::string PressCaption(int32_t presses) {
    return presses == 1 ? "PRESSED ONCE" : "PRESSED " + std::to_string(presses) + " TIMES";
}

}  // namespace

DemoScene::DemoScene(Element& root, SpriteCatalog& sprites, AudioOutput& audio)
    : audio_(audio), pressSound_(audio.LoadClip(std::string(assets::kSndBallExtra))) {
    Build(root, sprites);
}

void DemoScene::Build(Element& root, SpriteCatalog& sprites) {
    Element& scene = root.AddChild("demo");
    AddPicture(scene, sprites, "background", 0.0f, 0.0f, 1920.0f, 1080.0f);

    Element& title = AddLabel(scene, "title", "VIDEO BINGO", 320.0f, 170.0f, kTitleGold);
    title.outline = Effect{kTitleEdge, {5.0f, -5.0f}};
    title.shadow = Effect{kShadow, {10.0f, -12.0f}};
    Element& subtitle =
        AddLabel(scene, "subtitle", "Demo scene: the game is on its way", 175.0f, 44.0f, kSoftText);
    subtitle.shadow = Effect{kShadow, {3.0f, -3.0f}};

    // The track: a shaded bed between two rails, the balls rolling along it.
    AddPicture(scene, sprites, "mini_cell", 0.0f, kTrackY, 2 * kTrackHalfLength, 2 * kRailGap,
               kTrackBed);
    AddPicture(scene, sprites, "track_rail", 0.0f, kTrackY + kRailGap, 2 * kTrackHalfLength, 26.0f);
    AddPicture(scene, sprites, "track_rail", 0.0f, kTrackY - kRailGap, 2 * kTrackHalfLength, 26.0f);
    const float radius = kBallSize * 0.5f;
    for (int32_t i = 0; i < kBallCount; ++i) {
        // The single digit after "ball0" fits indexes up to 8, that is nine balls.
        const std::string sprite = "ball0" + std::to_string(i + 1);
        Element& ball = scene.AddChild(sprite);
        ball.image = Image{sprites.Load(sprite), {}};
        // 2300 / 9 is about 255.6. Starting half a gap in, the balls span -1022 to 1022, so the
        // gap across the wrap equals the others.
        const float spacing = 2.0f * kTrackHalfLength / static_cast<float>(kBallCount);
        ball.SetPosition(-kTrackHalfLength + spacing * (static_cast<float>(i) + 0.5f), kTrackY);
        ball.SetSize(kBallSize, kBallSize);
        // The radius must be half the drawn size, or the ball would seem to slip.
        ball.AddObject<RollAlongTrack>(kRollSpeed, radius);
        // The white disc and the number turn with the ball, which shows the spin.
        AddPicture(ball, sprites, "ball_template", 0.0f, 0.0f, kBallSize * 0.56f,
                   kBallSize * 0.56f);
        Element& number = ball.AddChild("number");
        // The remainder runs from 0 to 9, so ball i gets a number from 10i + 1 to 10i + 10: the
        // first ball shows 4, the second 11, the last 90.
        const int32_t value = i * 10 + 1 + (i * 7 + 3) % 10;  // one from each colour's group
        number.text = Text{std::to_string(value), 38.0f, kNumberInk, {}};
        number.SetSize(kBallSize, kBallSize);
        balls_[static_cast<std::size_t>(i)] = &ball;
    }

    Element& button = AddPicture(scene, sprites, "button_green", 0.0f, -300.0f, 540.0f, 190.0f);
    button.text = Text{"PRESS ME", 48.0f, {}, {}};
    button.outline = Effect{Color::FromRgb(0x0C3A12), {3.0f, -3.0f}};
    // The callback captures this, so the scene must outlive any click on the button.
    button.button = bingo::Button{true, [this] { Press(); }};
    button_ = &button;

    AddLabel(scene, "hint", "Esc quits  \xC2\xB7  F11 or Alt+Enter: full screen", -470.0f, 30.0f,
             kHintText);
}

void DemoScene::Press() {
    ++presses_;
    audio_.PlayOneShot(pressSound_);
    // Build gave the button its text, which this relies on; only the words change, while size and
    // colour stay.
    button_->text->text = PressCaption(presses_);
}

}  // namespace bingo
