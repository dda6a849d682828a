/*
 * Exercises child lookup, subtree cloning, and the order in which a frame creates and ticks screen
 * objects. The screen objects append "create" and "tick" lines to a log that the test owns, so
 * order and repetition can be read straight from it. Clones carry the same log pointer and write
 * to the same log. The log has to be set before the first Step, because the hooks use it without a
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Element.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// A view holding references inside and outside its own subtree, as layout references do.
class Holder : public ScreenObject {
public:
    Element* label = nullptr;   // inside the cloned subtree
    Element* screen = nullptr;  // outside it
    Holder* partner = nullptr;  // another screen object inside the subtree
    // Owned by the test. It isn't remapped, so a clone goes on writing to the same log.
    std::vector<std::string>* log = nullptr;
    std::string tag;

    void OnCreate() override { log->push_back("create " + tag); }
    void Tick(float) override { log->push_back("tick " + tag); }
    // Runs on the clone: a pointer to something inside the cloned subtree is switched to its copy,
    // and one to something outside is kept. A new reference field has to be added here, or the
    // clone would still point at the original's part.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(label);
        map.Remap(screen);
        map.Remap(partner);
    }
};

// An index past either end gives nullptr, as does the parent of a root.
TEST(ElementTree, ChildByIndexAndParent) {
    Element root("root");
    Element& a = root.AddChild("a");
    Element& b = root.AddChild("b");
    EXPECT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.Child(0), &a);
    EXPECT_EQ(root.Child(1), &b);
    EXPECT_EQ(root.Child(2), nullptr);
    EXPECT_EQ(root.Child(-1), nullptr);
    EXPECT_EQ(b.Parent(), &root);
    EXPECT_EQ(root.Parent(), nullptr);
}

TEST(ElementTree, CloneCopiesSubtreeAndRemapsReferencesInsideIt) {
    std::vector<std::string> log;
    Element root("root");
    Element& outside = root.AddChild("outside");
    Element& ball = root.AddChild("ball");
    ball.SetPosition(10, 20, 3);
    ball.SetRotation(45);
    ball.SetScale(2, 3);
    ball.image = Image{Sprite{7, 8, 8}, Color{1, 0, 0, 1}};
    ball.button = Button{false, {}};
    Element& number = ball.AddChild("number");
    number.text = Text{"42", 30, Color{0, 0, 0, 1}, {}};
    number.shadow = Effect{Color{0, 0, 1, 1}, {2, -2}};
    number.Hide();
    Holder& inner = number.AddObject<Holder>();
    inner.log = &log;
    Holder& view = ball.AddObject<Holder>();
    view.label = &number;
    view.screen = &outside;
    view.partner = &inner;
    view.log = &log;
    view.tag = "original";

    // The copy is appended after the target's existing children, so it becomes child 2, behind
    // "outside" and "ball".
    Element& copy = ball.CloneInto(root);

    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.Child(2), &copy);
    EXPECT_EQ(copy.Parent(), &root);
    EXPECT_EQ(copy.name, "ball");
    EXPECT_EQ(copy.position, (Vec3{10, 20, 3}));
    EXPECT_EQ(copy.rotation, 45);
    // SetScale with two arguments leaves z at 1.
    EXPECT_EQ(copy.scale, (Vec3{2, 3, 1}));
    EXPECT_EQ(copy.image->sprite.id, 7);
    EXPECT_FALSE(copy.button->pressable);
    ASSERT_EQ(copy.ChildCount(), 1);
    Element& copiedNumber = *copy.Child(0);
    EXPECT_NE(&copiedNumber, &number);
    EXPECT_EQ(copiedNumber.Parent(), &copy);
    EXPECT_EQ(copiedNumber.text->text, "42");
    EXPECT_EQ(copiedNumber.shadow->color, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(copiedNumber.IsShown());

    // Both the copy and its child hold a Holder; the GetElement check below proves that this one
    // sits on the copy itself.
    auto* copiedView = copy.FindObject<Holder>();
    auto* copiedInner = copiedNumber.FindObject<Holder>();
    ASSERT_NE(copiedView, nullptr);
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(&copiedView->GetElement(), &copy);
    EXPECT_EQ(copiedView->label, &copiedNumber);
    EXPECT_EQ(copiedView->screen, &outside);  // outside the subtree: kept
    EXPECT_EQ(copiedView->partner, copiedInner);
    EXPECT_EQ(copiedView->tag, "original");
    // The original is untouched.
    EXPECT_EQ(view.label, &number);
    EXPECT_EQ(view.partner, &inner);
}

TEST(ElementTree, CloneOfCreatedObjectIsCreatedAgainWhenShown) {
    std::vector<std::string> log;
    HeadlessRuntime rt;
    Element& holder = rt.Root().AddChild("holder");
    Element& templ = holder.AddChild("template");
    Holder& view = templ.AddObject<Holder>();
    view.log = &log;
    view.tag = "t";
    // One step both creates and ticks a new object.
    rt.Step();
    ASSERT_EQ(log, (std::vector<std::string>{"create t", "tick t"}));

    Element& copy = templ.CloneInto(holder);
    // The tag was copied too, so it is changed to tell the two apart in the log.
    copy.FindObject<Holder>()->tag = "c";
    EXPECT_FALSE(copy.FindObject<Holder>()->IsCreated());
    log.clear();
    rt.Step();
    // The clone is created before the older object ticks, since creation for the whole tree comes
    // first in the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"create c", "tick t", "tick c"}));
}

// The target is also the source here. The copy must hold only "a"; if it also took in the child
// being added, it would contain itself without end.
TEST(ElementTree, CloneIntoItselfCopiesOnlyTheOriginalChildren) {
    Element root;
    Element& box = root.AddChild();
    box.AddChild("a");
    Element& copy = box.CloneInto(box);
    EXPECT_EQ(box.ChildCount(), 2);
    EXPECT_EQ(copy.ChildCount(), 1);
}

TEST(ElementTree, HiddenSubtreeIsNeitherCreatedTickedDrawnNorClicked) {
    std::vector<std::string> log;
    HeadlessRuntime rt;
    rt.Sprites().AddSprite("cell");
    Element& screen = rt.Root().AddChild("screen");
    Element& panel = screen.AddChild("panel");
    Holder& view = panel.AddObject<Holder>();
    view.log = &log;
    view.tag = "v";
    int clicks = 0;
    panel.button = Button{true, [&] { ++clicks; }};
    panel.image = Image{rt.Sprites().Load("cell"), {}};
    Element& caption = panel.AddChild("caption");
    caption.text = Text{"PLAY", 40, {}, {}};
    // Hides the ancestor, not the panel, so the panel's own flag stays set: IsShown is true below
    // while IsShownInTree is false.
    screen.Hide();

    rt.Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(view.IsCreated());
    EXPECT_EQ(rt.Painter().ImageCount(), 0);
    EXPECT_EQ(rt.Painter().TextCount(), 0);
    EXPECT_FALSE(rt.Press(panel));
    // The centre of the default 1920 x 1080 screen, where the unmoved panel lies.
    EXPECT_EQ(rt.PressAt(960, 540), nullptr);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(panel.IsShownInTree());
    EXPECT_EQ(clicks, 0);

    screen.Show();
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"create v", "tick v"}));
    EXPECT_EQ(rt.Painter().ImageCount(), 1);
    EXPECT_EQ(rt.Painter().TextCount(), 1);
    // The caption lies on top but has no button, so the press goes to the panel beneath it.
    EXPECT_EQ(rt.PressAt(960, 540), &panel);
    EXPECT_EQ(clicks, 1);

    // Hidden again: creation never repeats, ticks stop.
    screen.Hide();
    // The hidden frame adds nothing to the log, so the single tick expected below comes from the
    // frame after Show.
    log.clear();
    rt.Step();
    screen.Show();
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"tick v"}));
}

// Creation hooks run in tree order before any tick of the frame, and reach clones that a
// creation hook makes.
class Spawner : public ScreenObject {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    // Set on one object only. The sibling it clones has this false, so the clone doesn't spawn in
    // turn.
    bool spawn = false;
    // Needs a second sibling to exist before the first step, since it clones child 1 of its
    // parent. The clone is renamed before its own creation hook runs, which is why the log reads
    // "create clone" and not a second "create ball".
    void OnCreate() override {
        log->push_back("create " + tag);
        if (spawn) {
            Element& parent = *GetElement().Parent();
            Element& copy = parent.Child(1)->CloneInto(parent);
            copy.FindObject<Spawner>()->tag = "clone";
        }
    }
    void Tick(float) override { log->push_back("tick " + tag); }
};

TEST(ElementTree, CreationHooksRunBeforeTicksAndReachClonesMadeOnCreate) {
    std::vector<std::string> log;
    HeadlessRuntime rt;
    Element& holder = rt.Root().AddChild();
    Spawner& ctrl = holder.AddChild().AddObject<Spawner>();
    ctrl.log = &log;
    ctrl.tag = "ctrl";
    ctrl.spawn = true;
    Spawner& ball = holder.AddChild().AddObject<Spawner>();
    ball.log = &log;
    ball.tag = "ball";
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"create ctrl", "create ball", "create clone",
                                             "tick ctrl", "tick ball", "tick clone"}));
}

}  // namespace
}  // namespace bingo
