/*
 * Plays a whole game on a headless runtime and checks its pictures as a player would see them.
 * Presses and keys go in through Press and PressKey, each followed by one frame, and StepUntil
 * carries the game on to a wanted state. The Expect methods then examine the element tree and the
 * drawn pixels for cut edges, overfull text boxes, small touch targets and weak contrast. The two
 * walks visit the screens in a fixed order and call the given look at each stop. State carries
 * over from stop to stop, so that order matters.
 */
#include "tests/pictures/GamePictures.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <vector>

#include "app/game/PressScript.h"
#include "model/SlotState.h"
#include "platform/MemoryPreferenceStore.h"
#include "play/SessionFigures.h"
#include "play/TextLang.h"
#include "runtime/ElementRecords.h"

namespace bingo {
namespace {

constexpr float kTolerance = 0.5f;  // pixels: rounding of the transforms

// Window pixels with y growing downwards, so top is the smaller y.
struct Box {
    float left;
    float top;
    float right;
    float bottom;
};

// Maps the four corners, taken half a size either side of the element's centre, and keeps their
// extremes, so a turned element gets the upright box around it. A 100 by 100 square turned by 45
// degrees gives a box about 141 pixels wide.
Box PixelBox(const Stage& stage, const Element& e) {
    const Affine2D map = stage.ToPixels(e);
    const float hx = e.size.x * 0.5f;
    const float hy = e.size.y * 0.5f;
    // Starts inside out, so the first corner replaces all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 p = map.Apply(corner);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

// Plain containers, empty sprites and empty strings draw nothing, so their boxes may lie anywhere
// without harm.
bool Draws(const Element& e) {
    return (e.image && !e.image->sprite.Empty()) || (e.text && !e.text->text.empty());
}

// Pictures meant to reach past the window: the backgrounds, and the chute the balls come
// down, which runs up off the screen.
bool MayBleed(const Element& e) {
    // Only direct children of the chute are let off; anything deeper is checked like the rest. The
    // root has no parent, hence the null test.
    return e.name == "background" || e.name == "backdrop" ||
           (e.Parent() != nullptr && e.Parent()->name == "ballChute");
}

// Visits parents before children. A hidden element ends the walk for its whole subtree, so
// children that are switched on under a hidden parent are not visited.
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

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. The weights
// add up to 1, so black gives 0 and white gives 1.
double Luminance(const PictureCanvas::Rgb& c) {
    const auto linear = [](int32_t channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

// If the canvas cannot be opened, the constructor returns with no scene built, so a test has to
// check Ok() before it touches the scene. The canvas comes first because the scene takes its
// sprites from it.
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
    // The place stays empty until ExpectTextContrast has recorded a text, so games that never
    // measured contrast print nothing.
    if (!lowest_.where.empty()) {
        std::cout << "lowest text contrast " << lowest_.ratio << ":1, " << lowest_.where << "\n";
    }
    scene_.reset();  // before the stage, as the program does
}

// The picture is detached before the runtime advances, here as in StepUntil; the checks draw their
// own frames when they need pixels.
void GamePictures::Step(int32_t frames) {
    picture.Detach();
    runtime_.Step(frames);
}

bool GamePictures::StepUntil(int32_t maxFrames, const std::function<bool()>& done) {
    picture.Detach();
    return runtime_.StepUntil(maxFrames, done);
}

// Returns whether the scene took the press. One frame runs either way, so even a refused press
// moves the game on by a sixtieth of a second.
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

// Idle means no balls dropping, no prize or jackpot being paid and no sound holding the game. The
// limit is 36000 frames, ten minutes of play at 60 a second; callers assert the result so that a
// stuck hand fails there.
bool GamePictures::StepUntilIdle() {
    const GameCtrl& g = Game();
    return StepUntil(60 * 600, [&g] {
        return !g.ballDropping && !g.prizePaying && !g.jackpotPaying && !g.soundPlaying;
    });
}

// Takes in every shown button, also one that refuses presses at the moment.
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

// Checks one still frame: no step runs in here, so the measured texts and the element boxes belong
// to the same moment.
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
        // Being wholly outside is allowed, as for something parked off screen; only straddling the
        // edge fails. On a window 1280 wide, a box from 1270 to 1300 fails, one from 1280 to 1310
        // passes as outside, and one ending at 1280.4 passes within the tolerance.
        const bool outside = b.right <= 0.0f || b.bottom <= 0.0f || b.left >= w || b.top >= h;
        EXPECT_TRUE(inside || outside) << e.name << " is cut by the window's edge: " << b.left
                                       << ", " << b.top << " to " << b.right << ", " << b.bottom;
    });
    EXPECT_FALSE(texts.empty());
    for (const PictureCanvas::DrawnText& t : texts) {
        // The bar separates the languages in a static text, so one left in a drawn text means that
        // no language was picked.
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
    // The path without its last part. With no slash in it, rfind gives npos and the whole path is
    // kept.
    const std::string parent = r.path.substr(0, r.path.rfind('/'));
    return (r.name == "number" && r.path.find("/numbers/cell") != std::string::npos) ||
           parent.ends_with("/displayHolder") || r.path.ends_with("/bigBalNum");
}

// Shared edges count as inside, so a box is inside itself.
bool Inside(const ElementRecord& inner, const ElementRecord& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The largest of the four signed distances between facing sides, negative when the boxes overlap.
// Boxes spanning 0 to 44 and 50 to 94 in one row are 6 apart. For boxes set diagonally it is the
// larger of the two axis gaps, not the distance between corners.
float Gap(const ElementRecord& a, const ElementRecord& b) {
    return std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height),
                     a.y - (b.y + b.height)});
}

}  // namespace

void GamePictures::ExpectPhoneSizes(const std::string& what) {
    SCOPED_TRACE(what);
    constexpr float kRounding = 0.05f;  // CSS px
    const std::vector<ElementRecord> records = VisibleElements(runtime_.GetStage());
    // Points into records, which must therefore not grow or be reordered while these are in use.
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
            // A pressable element that lies within another, such as a button on a pressable panel,
            // has no gap to keep; only separate or partly overlapping pairs are measured.
            if (!Inside(a, b) && !Inside(b, a)) {
                EXPECT_GE(Gap(a, b) + kRounding, 8.0f) << a.path << " and " << b.path;
            }
        }
    }
}

// Walks hidden elements too, unlike WalkShown, so one call covers the screens that are not open.
// It goes through std::function because a lambda cannot call itself by name.
void GamePictures::ExpectEveryStaticTextInThreeLanguages() {
    std::function<void(const Element&)> walk = [&](const Element& e) {
        if (e.FindObject<TextLang>() != nullptr && e.text) {
            const auto bars = std::count(e.text->text.begin(), e.text->text.end(), '|');
            // Two bars part three languages, as in "a|b|c"; no bar means one text for all of them.
            // A single bar would leave a language without words.
            EXPECT_TRUE(bars == 0 || bars == 2) << e.name << ": " << e.text->text;
        }
        for (int32_t i = 0; i < e.ChildCount(); ++i) {
            walk(*e.Child(i));
        }
    };
    walk(runtime_.Root());
}

// Finds the letters by drawing the frame with and without them and comparing pixels. The result is
// the median contrast ratio, or 0 when no letters can be made out. The element must have a text
// component.
double GamePictures::TextContrast(Element& text) {
    const Stage& stage = runtime_.GetStage();
    const Box b = PixelBox(stage, text);
    // Rounded outwards to whole pixels and clipped to the canvas. A box wholly outside gives an
    // empty range, and so a result of 0.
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
    // The colour goes back before the last draw, so both the element and the canvas end up as they
    // were, letters included.
    text.text->color = colour;
    picture.Draw();
    // The letters' own pixels: those that change the most, not their blended edges.
    int32_t most = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        most = std::max(most, with[i].DistanceTo(without[i]));
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < with.size(); ++i) {
        // A pixel counts as letter when it changes by at least 70 percent of the strongest change:
        // with a strongest change of 300, from 210 up. If nothing changes by more than 60, no
        // letters are seen at all.
        if (most > 60 && with[i].DistanceTo(without[i]) * 10 >= most * 7) {
            // The 0.05 belongs to the WCAG ratio and keeps the divisor above zero. White on black
            // gives 1.05 / 0.05 = 21.
            const double a = Luminance(with[i]) + 0.05;
            const double c = Luminance(without[i]) + 0.05;
            ratios.push_back(std::max(a, c) / std::min(a, c));
        }
    }
    if (ratios.empty()) {
        return 0.0;
    }
    // Only the middle value needs to be in its place, so a full sort is spared. With an even count
    // it is the upper of the two middle ones.
    std::nth_element(ratios.begin(),
                     ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

// An ASSERT that fails leaves only this method, so the screens after it are not looked at while
// the calling test goes on.
void GamePictures::WalkEveryScreen(const Look& look) {
    ExpectEveryStaticTextInThreeLanguages();
    Step(6);
    look("menu");
    PressKey(Key::Tab);  // the keyboard's focus frame, on HOW TO PLAY
    look("menu_focus");
    ASSERT_TRUE(Press(kPressMenuHelp));
    look("help");
    // Where the help is read a page at a time, every page.
    const Element& next = *Scene().help.btNext;
    for (int32_t page = 2; next.IsShownInTree() && next.button->pressable; ++page) {
        ASSERT_TRUE(Press(kPressPageNext));
        look("help_page" + std::to_string(page));
    }
    ASSERT_TRUE(Press(kPressHelpBack));
    ASSERT_TRUE(Press(kPressMenuCredit));
    look("credit");
    ASSERT_TRUE(Press(kPressCreditBack));

    ASSERT_TRUE(Press(kPressMenuPlay));
    Step();
    look("play");
    GameCtrl& g = Game();
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    Step(60);
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));  // pause
    look("paused");
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));  // a quick second press resumes
    ASSERT_TRUE(StepUntilIdle());
    // The walk relies on a first hand that opens the extra phase, which depends on the seed given
    // to the constructor.
    ASSERT_EQ(Model().data.state, SlotState::EXTRA);
    // Every marker at once, the heart beating, over the cards' win badges.
    g.freeExtra->Show();
    g.objHeart->Show();
    Step(20);
    look("extra");
    // Where the pattern panel folds away, unfolded.
    if (Scene().play.prizesButton->IsShownInTree()) {
        ASSERT_TRUE(Press(kPressPlayPrizes));
        look("prizes");
        ASSERT_TRUE(Press(kPressPlayPrizes));
    }
    // An extra ball waiting under its cover.
    g.scratchPrompt->Show();
    look("scratch");
    g.scratchPrompt->Hide();

    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));  // cancel, and collect
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(g.winShow->GetElement().IsShown());
    look("paid");
    // The longest name and the largest amount, on the smallest banner and the largest.
    for (const uint32_t prize : {8u, 2147483647u}) {
        g.winShow->Begin(1u << 2, prize, prize == 8u ? 4u : 1u);
        Step(20);
        look(prize == 8u ? "win_small" : "win_mega");
    }
    // Too little for another hand: the press is still taken, but it brings up the notice instead
    // of a drop.
    Model().data.credit = 1;
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    ASSERT_TRUE(g.noCredit->Shown());
    look("not_enough_credits");

    g.jackpotWin->Show();
    g.jackpotAmount->text->text = "2147483647";
    Step(30);
    look("jackpot");
    g.jackpotWin->Hide();

    // The counters at their largest values.
    g.UpdateDisplay(2147483647, 999999);
    g.jackpot->text->text = "99,999.99";
    g.goodTotal->text->text = "999999";
    g.ballCount->text->text = "41";
    look("counters_at_their_largest");

    Model().data.credit = 100;
    // Makes an advert due, so that the next press of PLAY starts the countdown instead of a hand.
    // The credit was raised above because it had been cut to 1.
    Scene().admob->handsPlayedSinceInterstitial = 28;
    ASSERT_TRUE(Scene().admob->HasInterstitial());
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    ASSERT_TRUE(g.adWaitOn);
    look("advert_countdown");
    ASSERT_TRUE(StepUntil(600, [this] { return Scene().AdvertCovers(); }));
    look("interstitial");
    // Six seconds of frames run before Escape is pressed; the check after it demands that the
    // advert has closed.
    Step(6 * 60);
    PressKey(Key::Escape);
    ASSERT_FALSE(Scene().AdvertCovers());

    ASSERT_TRUE(Press(kPressPlayMenu));
    // Leaving for the menu may bring an advert of its own, and the next press has to wait until
    // nothing covers the screen.
    ASSERT_TRUE(StepUntil(600, [this] { return !Scene().AdvertCovers(); }));
    ASSERT_TRUE(Press(kPressMenuCredit));
    look("credit_with_offers");
    ASSERT_TRUE(Press(kPressCreditVideo));
    ASSERT_TRUE(Scene().AdvertCovers());
    // Two seconds into the video. The walk stops here without closing it, so further screens need
    // a fresh GamePictures.
    Step(120);
    look("rewarded_video");
}

// Needs a game in which no hand has been played yet, because its first stop is the empty list of
// hands.
void GamePictures::WalkThePlayersScreens(const Look& look) {
    Step(6);
    ASSERT_TRUE(Press(kPressMenuRecall));
    look("recall_empty");
    {
        // Nothing to step to, and the words in the middle of their panel.
        const RecallScreen& recall = Scene().recall;
        EXPECT_FALSE(recall.btOlder->button->pressable);
        EXPECT_FALSE(recall.btNewer->button->pressable);
        const Element& empty = *recall.recallCtrl->txtEmpty;
        const Element& panel = *empty.Parent();
        EXPECT_EQ(empty.position.x, 0.0f);
        EXPECT_EQ(empty.position.y, 0.0f);
        // The text box must be lower than its panel by more than 100 units, so that being centred
        // means standing in the middle and not merely filling the panel.
        EXPECT_LT(empty.size.y, panel.size.y - 100.0f);
    }
    ASSERT_TRUE(Press(kPressRecallBack));

    // A hand with an extra ball bought, and one closed at once.
    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(Model().data.state, SlotState::EXTRA);
    ASSERT_TRUE(Press(IndexOf(PlayButton::Extra)));
    ASSERT_TRUE(StepUntilIdle());
    // Buying the ball may already have ended the phase. An unconditional press of PLAY would then
    // start another hand instead of collecting this one.
    if (Model().data.state == SlotState::EXTRA) {
        ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
        ASSERT_TRUE(StepUntilIdle());
    }
    ASSERT_TRUE(Press(kPressPlayMenu));
    ASSERT_TRUE(Press(kPressMenuRecall));
    look("recall");
    if (Scene().recall.btNext->IsShownInTree()) {
        ASSERT_TRUE(Press(kPressPageNext));
        look("recall_cards");
    }
    ASSERT_TRUE(Press(kPressRecallBack));

    ASSERT_TRUE(Press(kPressMenuFigures));
    look("figures");
    // The all-time figures at their largest, as a file may hold them: each stays in its
    // column. The net result is longest when nothing was staked.
    for (const bool staked : {true, false}) {
        MemoryPreferenceStore file;
        file.SetInt("STATHANDS", INT32_MAX);
        file.SetInt("STATSTAKEDH", staked ? INT32_MAX : 0);
        // INT32_MAX and -1 have the bits 7FFFFFFF and FFFFFFFF, which side by side make the
        // largest signed 64-bit number, 9223372036854775807.
        file.SetInt("STATSTAKEDL", staked ? -1 : 0);
        file.SetInt("STATWONH", INT32_MAX);
        file.SetInt("STATWONL", -1);
        for (const char* key : {"STATBIGWIN", "STATEXTRAS", "STATSECONDS"}) {
            file.SetInt(key, INT32_MAX);
        }
        SessionFigures largest(&file);
        FiguresCtrl& figures = *Scene().figures.figuresCtrl;
        // The control only borrows its figures. The large ones live for one turn of this loop, so
        // the kept pointer must go back before the turn ends, or the control would point at a
        // destroyed object. The second Show puts the real figures back on the screen.
        SessionFigures* kept = figures.figures;
        figures.figures = &largest;
        figures.Show();
        look(staked ? "figures_at_their_largest" : "figures_at_their_largest_net");
        figures.figures = kept;
        figures.Show();
    }
    ASSERT_TRUE(Press(kPressFiguresReset));
    look("figures_confirm");
    ASSERT_TRUE(Press(kPressFiguresNo));
    ASSERT_TRUE(Press(kPressFiguresBack));

    ASSERT_TRUE(Press(kPressMenuAuto));
    for (int32_t target :
         {kPressAutoStep + 1, kPressAutoStep + 1, kPressAutoStep + 1, kPressAutoStep + 3,
          kPressAutoStep + 5, kPressAutoStep + 7, kPressAutoStep + 9}) {
        ASSERT_TRUE(Press(target));
    }
    look("auto_stops");
    ASSERT_TRUE(Press(kPressAutoBack));

    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_TRUE(Press(IndexOf(PlayButton::Auto)));
    ASSERT_TRUE(Press(kPressPlaySound));
    look("play_auto_muted");
    // Automatic play is switched off before waiting, so the hand under way can run out; MENU
    // refuses a press while balls drop.
    ASSERT_TRUE(Press(IndexOf(PlayButton::Auto)));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(Press(kPressPlayMenu));
    // Every language's words fit the menu, whichever the device speaks.
    for (int32_t pick : {kPressMenuPortuguese, kPressMenuSpanish, kPressMenuEnglish}) {
        ASSERT_TRUE(Press(pick));
        look("menu_picked_" + std::to_string(pick - kPressMenuEnglish));
    }
}

namespace {

/// The letters' pixels of a text (those that change the most when it is left out, not their
/// blended edges): the median contrast between them and the same pixels without the letters.
double LettersContrast(const std::vector<PictureCanvas::Rgb>& with,
                       const std::vector<PictureCanvas::Rgb>& without) {
    // Both lists must come from the same box, row by row, because they are compared index by
    // index.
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
    // A ratio of 0 is below any limit asked for, so letters that cannot be seen fail the check
    // instead of slipping through.
    if (ratios.empty()) {
        return 0.0;
    }
    std::nth_element(ratios.begin(),
                     ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

// Whole canvas pixels; x1 and y1 are the first ones past the box.
struct TextBox {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

// Boxes count as meeting until they are 6 pixels apart: one ending at 100 meets one starting at
// 105, but not one starting at 106.
bool Meet(const TextBox& a, const TextBox& b) {
    constexpr int32_t kSpill = 6;  // outlines and shadows reach past the box
    return a.x0 < b.x1 + kSpill && b.x0 < a.x1 + kSpill && a.y0 < b.y1 + kSpill &&
           b.y0 < a.y1 + kSpill;
}

/// The part of the tree a text belongs to, two levels under its screen's root ("screens/
/// playScreen/cardHolder/card#2"): what is drawn over it from there (a card's overlays over its
/// numbers) is part of what lies behind it.
std::string GroupOf(const std::string& path) {
    // Looks for the fourth slash and cuts there, so "screens/playScreen/cardHolder/card#2/numbers"
    // becomes "screens/playScreen/cardHolder/card#2". The search starts at the second character,
    // so a leading slash is not counted. A path with fewer slashes is its own group.
    std::size_t at = 0;
    for (int32_t level = 0; level < 4 && at != std::string::npos; ++level) {
        at = path.find('/', at + 1);
    }
    return at == std::string::npos ? path : path.substr(0, at);
}

/// A quarter or more of the text's box lies under something drawn later from elsewhere (a
/// banner over the rack, a notice, an advert): it is covered, not shown.
bool Hidden(const std::vector<ElementRecord>& records, size_t text) {
    const ElementRecord& t = records[text];
    const std::string group = GroupOf(t.path);
    // Relies on the records standing in drawing order: only what comes after the text can lie on
    // top of it.
    for (size_t k = text + 1; k < records.size(); ++k) {
        const ElementRecord& r = records[k];
        if (!r.text.empty() || GroupOf(r.path) == group || t.path.starts_with(r.path + "/")) {
            continue;
        }
        const float w = std::min(t.x + t.width, r.x + r.width) - std::max(t.x, r.x);
        const float h = std::min(t.y + t.height, r.y + r.height) - std::max(t.y, r.y);
        // Compares areas without dividing. A text box of 100 by 20 covers 2000, so an overlap of
        // 50 by 10, times 4, is just enough to hide it.
        if (w > 0.0f && h > 0.0f && w * h * 4.0f >= t.width * t.height) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Measures all shown texts with few frames: one frame with every letter, then one for each set of
// texts that keep clear of each other, instead of a separate frame for each text. The records come
// back in drawing order.
std::vector<GamePictures::TextContrastRecord> GamePictures::TextContrasts() {
    Stage& stage = runtime_.GetStage();
    struct Measured {
        TextBox box;
        TextContrastRecord record;
        std::vector<PictureCanvas::Rgb> with;
    };
    std::vector<Measured> texts;
    const std::vector<ElementRecord> records = VisibleElements(stage);
    for (size_t i = 0; i < records.size(); ++i) {
        const ElementRecord& r = records[i];
        Element* e = r.text.empty() ? nullptr : ElementAtPath(stage, r.path);
        if (e == nullptr || !e->text) {
            continue;
        }
        // Inactive: the caption of a button that refuses a press, or a text dimmed or fading.
        bool inactive = e->text->color.a < 0.5f;
        // Goes back through the earlier records, since a button stands before its caption. Testing
        // before the decrement lets the unsigned index stop at 0.
        for (size_t k = i; k-- > 0;) {
            if (records[k].button && r.path.starts_with(records[k].path + "/")) {
                inactive = inactive || records[k].looksDisabled;
            }
        }
        if (Hidden(records, i)) {
            continue;
        }
        const Box b = PixelBox(stage, *e);
        TextBox box{std::max(0, static_cast<int32_t>(b.left)),
                    std::max(0, static_cast<int32_t>(b.top)),
                    std::min(picture.Width(), static_cast<int32_t>(std::ceil(b.right))),
                    std::min(picture.Height(), static_cast<int32_t>(std::ceil(b.bottom)))};
        if (box.x1 <= box.x0 || box.y1 <= box.y0) {
            continue;
        }
        TextContrastRecord record;
        record.path = r.path;
        record.text = r.text;
        record.fontSize = r.fontSize;
        record.inactive = inactive;
        // WCAG asks 3:1 of large text and 4.5:1 of the rest. Large is 24 px and up, or 18.66 px in
        // bold, so bold text at 20 px needs 3 and plain text at 20 px needs 4.5.
        const bool large = r.fontSize >= 24.0f || (e->text->bold && r.fontSize >= 18.66f);
        record.least = large ? 3.0 : 4.5;
        texts.push_back({box, std::move(record), {}});
    }
    const auto grab = [this](const TextBox& box) {
        std::vector<PictureCanvas::Rgb> pixels;
        for (int32_t y = box.y0; y < box.y1; ++y) {
            for (int32_t x = box.x0; x < box.x1; ++x) {
                pixels.push_back(picture.Pixel(x, y));
            }
        }
        return pixels;
    };
    picture.Draw();
    // All texts are read from this one complete frame, before any letters are left out.
    for (Measured& t : texts) {
        t.with = grab(t.box);
    }
    // Sets of texts whose boxes do not meet, each left out of one frame.
    std::vector<bool> done(texts.size(), false);
    for (size_t first = 0; first < texts.size(); ++first) {
        if (done[first]) {
            continue;
        }
        std::vector<size_t> set;
        // Takes each remaining text that is clear of all those already in the set. If A meets B
        // and C stands apart, the first frame leaves out A and C and the second B. The first text
        // always gets in, so every round makes progress. Texts that meet must not share a frame,
        // or a neighbour's vanished letters would be counted as changes in this box.
        for (size_t k = first; k < texts.size(); ++k) {
            bool apart = !done[k];
            for (const size_t m : set) {
                apart = apart && !Meet(texts[k].box, texts[m].box);
            }
            if (apart) {
                set.push_back(k);
                done[k] = true;
            }
        }
        std::vector<PictureCanvas::PixelBox> hidden;
        for (const size_t k : set) {
            const TextBox& b = texts[k].box;
            hidden.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0),
                              static_cast<float>(b.x1), static_cast<float>(b.y1)});
        }
        picture.DrawWithoutLetters(hidden);
        for (const size_t k : set) {
            Measured& t = texts[k];
            t.record.ratio = LettersContrast(t.with, grab(t.box));
        }
    }
    // Leaves the canvas with a complete picture again.
    picture.Draw();
    std::vector<TextContrastRecord> out;
    for (Measured& t : texts) {
        out.push_back(std::move(t.record));
    }
    return out;
}

void GamePictures::ExpectTextContrast(const std::string& what) {
    SCOPED_TRACE(what);
    for (const TextContrastRecord& r : TextContrasts()) {
        // Dimmed captions and fading texts are still measured, but they neither fail nor count as
        // the lowest.
        if (r.inactive) {
            continue;
        }
        EXPECT_GE(r.ratio, r.least)
            << r.path << " \"" << r.text << "\" at " << r.fontSize << " CSS px";
        // The first text is always taken, since the initial ratio means nothing while the place is
        // empty.
        if (lowest_.where.empty() || r.ratio < lowest_.ratio) {
            lowest_ = {r.ratio, what + ": \"" + r.text + "\" (" + r.path + ")"};
        }
    }
}

void GamePictures::Save(const std::string& name) {
    // Drawn afresh, so the file shows the game as it is now and not what an earlier check left on
    // the canvas.
    picture.Draw();
    picture.Save(name, 20000u);
}

}  // namespace bingo
