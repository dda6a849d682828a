/*
 * Checks that the stage redraws only when something visible has changed, and that what the painter
 * then holds equals a drawing of the whole tree from scratch. A small scene with each kind of part
 * is changed in many ways, and the frames that reach the painter are counted. Further tests follow
 * the order in which objects are created and ticked while the tree changes under them, and how
 * long the stage says that nothing will change. Recording must be switched on before the first
 * step, or there are no draws to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

bool SameDraw(const ImageDraw& a, const ImageDraw& b) {
    return a.sprite == b.sprite && a.quad == b.quad && a.toPixels == b.toPixels &&
           a.color == b.color && a.disabled == b.disabled && a.pressed == b.pressed;
}

// The first test settles the case where just one side has an effect. After it an empty a means
// both are empty, so the fields are read only when both exist.
bool SameEffect(const std::optional<Effect>& a, const std::optional<Effect>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->color == b->color && a->distance == b->distance));
}

// Compares the text with everything that shapes its look, outline and shadow included, so a stale
// effect counts as a difference even when the words agree.
bool SameDraw(const HeadlessPainter::TextRecord& a, const HeadlessPainter::TextRecord& b) {
    return a.text == b.text && a.draw.quad == b.draw.quad && a.draw.toPixels == b.draw.toPixels &&
           a.draw.fontPixels == b.draw.fontPixels && a.draw.stretchX == b.draw.stretchX &&
           a.draw.color == b.draw.color && a.draw.align == b.draw.align &&
           a.draw.bold == b.draw.bold && SameEffect(a.draw.outline, b.draw.outline) &&
           SameEffect(a.draw.shadow, b.draw.shadow);
}

// What the painter holds from the last frame handed to it, against the tree drawn afresh.
::testing::AssertionResult ShowsTheTreeAsItStands(HeadlessRuntime& rt) {
    // A painter of its own leaves the records and the frame count of the runtime's painter
    // untouched. It has to record before DrawWhole, since the comparison reads its lists.
    HeadlessPainter fresh;
    fresh.SetRecording(true);
    rt.GetStage().DrawWhole(fresh);
    const HeadlessPainter& kept = rt.Painter();
    // Equal counts come first because the loops below index both lists with the same i.
    if (kept.Images().size() != fresh.Images().size() ||
        kept.Texts().size() != fresh.Texts().size()) {
        return ::testing::AssertionFailure()
               << kept.Images().size() << " images and " << kept.Texts().size() << " texts kept, "
               << fresh.Images().size() << " and " << fresh.Texts().size() << " afresh";
    }
    // Draws are matched by their place in the list, so the right pictures in the wrong order fail
    // too.
    for (size_t i = 0; i < kept.Images().size(); ++i) {
        if (!SameDraw(kept.Images()[i], fresh.Images()[i])) {
            return ::testing::AssertionFailure() << "image " << i << " differs";
        }
    }
    for (size_t i = 0; i < kept.Texts().size(); ++i) {
        if (!SameDraw(kept.Texts()[i], fresh.Texts()[i])) {
            return ::testing::AssertionFailure() << "text " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// A panel with a picture, a caption with an outline and a shadow, a button, and a hidden
// badge: every kind of part, under a parent that can move them all.
struct Scene {
    // The references are bound in the order of their declaration. The panel has to come first, as
    // the other four are added to it.
    explicit Scene(HeadlessRuntime& rt)
        : panel(rt.Root().AddChild("panel")),
          picture(panel.AddChild("picture")),
          caption(panel.AddChild("caption")),
          button(panel.AddChild("button")),
          badge(panel.AddChild("badge")) {
        // Must come before the Load calls below, so that the made-up sprite names are found.
        rt.Sprites().SetEveryNameExists(true);
        panel.SetPosition(100, 50);
        picture.image = Image{rt.Sprites().Load("plate"), {}};
        picture.SetSize(300, 200);
        caption.text = Text{"WIN 40", 30.0f, Color{1, 1, 0, 1}, {}};
        caption.outline = Effect{};
        caption.shadow = Effect{};
        button.image = Image{rt.Sprites().Load("button"), {}};
        button.button = Button{true, [] {}};
        button.SetPosition(0, -150);
        badge.image = Image{rt.Sprites().Load("badge"), {}};
        // Hidden from the start, so one test can change it without a redraw and another can show
        // it for the first time.
        badge.Hide();
    }
    Element& panel;
    Element& picture;
    Element& caption;
    Element& button;
    Element& badge;
};

TEST(ChangeTracking, AFrameWithoutAChangeDoesNotReachThePainter) {
    HeadlessRuntime rt;
    rt.Painter().SetRecording(true);
    Scene scene(rt);
    // The first step draws the scene whole and sets the count to 1, the base for the expectations
    // that follow.
    rt.Step();
    EXPECT_EQ(rt.Painter().FramesDrawn(), 1);
    EXPECT_TRUE(rt.GetStage().Drew());
    rt.Step(10);
    EXPECT_EQ(rt.Painter().FramesDrawn(), 1);
    EXPECT_FALSE(rt.GetStage().Drew());
    // Set to what it is, or changed while hidden: nothing to draw either.
    scene.panel.SetPosition(100, 50);
    // Colour and place really do change here, but the badge is hidden, so the frame must not count
    // as changed.
    scene.badge.image->color = Color{1, 0, 0, 1};
    scene.badge.SetPosition(30, 30);
    rt.Step();
    EXPECT_EQ(rt.Painter().FramesDrawn(), 1);
    // A painter set again, even the same one, gets the next frame whole.
    rt.UsePainter(nullptr);
    rt.Step();
    // One frame more although the scene is the same: the change of painter alone forces it.
    EXPECT_EQ(rt.Painter().FramesDrawn(), 2);
    EXPECT_TRUE(ShowsTheTreeAsItStands(rt));
}

TEST(ChangeTracking, EveryWayOfChangingAnElementDrawsItAgainAsAFreshFrameWould) {
    // Some changes go through setters and others write straight into a part; both kinds have to
    // lead to a redraw.
    struct Change {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Change changes[] = {
        {"parent moved", [](Scene& s) { s.panel.SetPosition(120, 40); }},
        {"parent turned", [](Scene& s) { s.panel.SetRotation(30); }},
        {"parent scaled", [](Scene& s) { s.panel.SetScale(-1.5f, 0.5f); }},
        {"resized", [](Scene& s) { s.picture.SetSize(10, 400); }},
        {"picture recoloured", [](Scene& s) { s.picture.image->color.a = 0.5f; }},
        {"picture replaced",
         [](Scene& s) {
             // Borrows the button's sprite, so the picture changes without another load.
             s.picture.image = Image{s.button.image->sprite, {}};
         }},
        {"picture taken away", [](Scene& s) { s.picture.image.reset(); }},
        {"text written", [](Scene& s) { s.caption.text->text = "WIN 80"; }},
        {"text emptied", [](Scene& s) { s.caption.text->text.clear(); }},
        {"font grown", [](Scene& s) { s.caption.text->fontSize = 44.0f; }},
        {"outline recoloured",
         [](Scene& s) {
             s.caption.outline->color = Color{0, 0, 1, 1};
         }},
        {"shadow taken away", [](Scene& s) { s.caption.shadow = std::nullopt; }},
        {"text given to the picture",
         [](Scene& s) {
             s.picture.text.emplace(Text{"NEW", 20.0f, {}, {}});
         }},
        {"button disabled", [](Scene& s) { s.button.button->looksDisabled = true; }},
        {"hidden", [](Scene& s) { s.caption.Hide(); }},
        {"badge shown", [](Scene& s) { s.badge.Show(); }},
        {"child added",
         [](Scene& s) {
             // The child goes under an element that had none, so the draw list grows in the middle
             // of the tree and not at its end.
             s.caption.AddChild("tick").image = Image{s.button.image->sprite, {}};
         }},
        {"clone added", [](Scene& s) { s.button.CloneInto(s.panel).SetPosition(0, 150); }},
    };
    for (const Change& c : changes) {
        // A new runtime and scene for each change keep one from hiding another, and the count
        // starts at zero again.
        HeadlessRuntime rt;
        rt.Painter().SetRecording(true);
        Scene scene(rt);
        rt.Step();
        c.change(scene);
        rt.Step();
        // One frame for the untouched scene and one for the change.
        EXPECT_EQ(rt.Painter().FramesDrawn(), 2) << c.what;
        EXPECT_TRUE(ShowsTheTreeAsItStands(rt)) << c.what;
        rt.Step();  // and the frame after it keeps it
        EXPECT_TRUE(ShowsTheTreeAsItStands(rt)) << c.what;
    }
}

TEST(ChangeTracking, APressedButtonIsDrawnReactingAndLetGoAgain) {
    HeadlessRuntime rt;
    rt.Painter().SetRecording(true);
    Scene scene(rt);
    rt.Step();
    // Asked for after the first step, and in pixels, which is what the pointer events take.
    const Vec2 at = rt.GetStage().PixelPosition(scene.button);
    rt.GetStage().Feed(InputEvent::PointerDown(at.x, at.y));
    // Press and release are fed before separate steps, so each look gets a frame of its own: the
    // count goes from 1 to 2 and then to 3.
    rt.Step();
    EXPECT_EQ(rt.Painter().FramesDrawn(), 2);
    EXPECT_TRUE(ShowsTheTreeAsItStands(rt));
    rt.GetStage().Feed(InputEvent::PointerUp(at.x, at.y));
    rt.Step();
    EXPECT_EQ(rt.Painter().FramesDrawn(), 3);
    EXPECT_TRUE(ShowsTheTreeAsItStands(rt));
}

// Counts its ticks, and may show, hide or add elements when it ticks.
class Actor : public ScreenObject {
public:
    // Shared by the actors of a test. It must be set before the first step, because OnCreate
    // writes through it.
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onTick;
    void OnCreate() override { log->push_back("create " + name); }
    void Tick(float) override {
        log->push_back("tick " + name);
        if (onTick) {
            // The callback is taken out of the field before it runs. It therefore acts in one tick
            // only, and a callback that sets a new one would not have it wiped afterwards.
            std::exchange(onTick, {})();
        }
    }
};

// The ticks follow the tree as it is changed while they run, as a walk of the tree would.
TEST(ChangeTracking, TicksMeetWhatEarlierTicksShowHideAndAddInTheSameFrame) {
    HeadlessRuntime rt;
    std::vector<std::string> log;
    auto actor = [&](Element& e, std::string name) -> Actor& {
        // OnCreate runs in a later step and not in AddObject, so the log and the name can still be
        // filled in here.
        Actor& a = e.AddObject<Actor>();
        a.log = &log;
        a.name = std::move(name);
        return a;
    };
    Element& first = rt.Root().AddChild("first");
    Element& later = rt.Root().AddChild("later");
    Element& hidden = later.AddChild("hidden");
    Element& last = rt.Root().AddChild("last");
    // This actor's element comes first in the tree, so its changes are made before the others have
    // had their turn in the same frame.
    Actor& starter = actor(first, "first");
    actor(later, "later");
    actor(hidden, "hidden");
    actor(last, "last");
    hidden.Hide();
    rt.Step();
    // Objects present at the start are all created before the first tick. The hidden one is
    // neither created nor ticked.
    EXPECT_EQ(log, (std::vector<std::string>{"create first", "create later", "create last",
                                             "tick first", "tick later", "tick last"}));
    log.clear();
    starter.onTick = [&] {
        hidden.Show();
        last.Hide();
    };
    rt.Step();
    // The newly shown object is created just before its first tick, at its place after its parent.
    // The last one was due in this frame but loses its tick by being hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"tick first", "tick later", "create hidden",
                                             "tick hidden"}));
    log.clear();
    starter.onTick = [&] {
        // The clone brings along the child and the actors of both elements, log pointers included.
        Element& copy = later.CloneInto(rt.Root());
        // Renamed before the copy is created, so the log says "create copy"; the cloned child
        // keeps the name "hidden".
        copy.FindObject<Actor>()->name = "copy";
    };
    rt.Step();
    // The copy sits at the end of the root and is met in this very frame, each of its elements
    // created and ticked before the next. That is why "hidden" ticks twice, once in the original
    // and once in the copy.
    EXPECT_EQ(log,
              (std::vector<std::string>{"tick first", "tick later", "tick hidden", "create copy",
                                        "tick copy", "create hidden", "tick hidden"}));
}

TEST(ChangeTracking, QuietForSaysHowLongFramesWouldChangeNothing) {
    struct Timer : ScreenObject {
        // The empty Tick never counts this down, so 0.3 is still 0.3 after the step that follows.
        double in = 0.0;
        void Tick(float) override {}
        double ChangesIn() const override { return in; }
    };
    struct Plain : ScreenObject {};
    struct Case {
        const char* what;
        std::function<void(HeadlessRuntime&)> set;
        double quiet;
    };
    // An infinite value, which the check at the end of the loop tells apart from a finite time.
    const double never = ScreenObject::kNever;
    const Case cases[] = {
        {"nothing at all", [](HeadlessRuntime&) {}, never},
        {"an object without a tick", [](HeadlessRuntime& rt) { rt.Root().AddObject<Plain>(); },
         never},
        {"an object with a tick of its own",
         [](HeadlessRuntime& rt) {
             // Overrides Tick but not ChangesIn, so the stage must assume a change in every frame
             // and answers 0.
             struct Ticker : ScreenObject {
                 void Tick(float) override {}
             };
             rt.Root().AddObject<Ticker>();
         },
         0.0},
        {"a timer", [](HeadlessRuntime& rt) { rt.Root().AddObject<Timer>().in = 0.3; }, 0.3},
        {"a timer in a hidden element",
         [](HeadlessRuntime& rt) {
             Element& e = rt.Root().AddChild();
             // Zero would mean a change at once; the answer is still never, because the element is
             // hidden.
             e.AddObject<Timer>().in = 0.0;
             e.Hide();
         },
         never},
        {"a wait of 0.5 s, one frame into it",
         [](HeadlessRuntime& rt) {
             // The lambda captures nothing, so the sequence can go on after the temporary lambda
             // is gone. One step of 1/60 s has passed when the stage is asked, which leaves about
             // 0.4833 s.
             rt.GetStage().Start([]() -> Sequence { co_await Wait(0.5f); }());
         },
         0.5 - 1.0 / 60.0},
        {"a wait for the next frame",
         [](HeadlessRuntime& rt) {
             rt.GetStage().Start([]() -> Sequence {
                 for (;;) {
                     co_await NextFrame();
                 }
             }());
         },
         0.0},
        {"a wait on a condition",
         [](HeadlessRuntime& rt) {
             // A condition has no time of its own, so this wait adds nothing to the answer even
             // though it is still pending.
             rt.GetStage().Start([]() -> Sequence { co_await WaitUntil([] { return false; }); }());
         },
         never},
        {"a posted task", [](HeadlessRuntime& rt) { rt.GetStage().Post([] {}); }, 0.0},
    };
    for (const Case& c : cases) {
        HeadlessRuntime rt;
        // Gets the first frame out of the way before the case is set up.
        rt.Step();
        c.set(rt);
        // The case is known by its text, so renaming it in the table means changing it here as
        // well.
        if (std::string(c.what) != "a posted task") {  // that one would run in the frame
            rt.Step();
        }
        const double quiet = rt.GetStage().QuietFor();
        // Infinity is checked apart, because the difference of two infinities is not a number and
        // fits no tolerance.
        if (std::isinf(c.quiet)) {
            EXPECT_TRUE(std::isinf(quiet)) << c.what << ": " << quiet;
        } else {
            // The tolerance takes up the rounding of the frame time, as in 0.5 - 1/60.
            EXPECT_NEAR(quiet, c.quiet, 1e-5) << c.what;
        }
    }
}

}  // namespace
}  // namespace bingo
