#include <gtest/gtest.h>

#include "layout/ScreenPages.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// Three pages, the first two sharing a panel; the page turners take presses only where there is
// a page to turn to, and a screen shown again opens on its first page.
TEST(ScreenPagesTest, PagedOnlyWhileTheTurnersShowAndEachVisitOpensOnTheFirstPage) {
    HeadlessRuntime rt;
    Element& screen = rt.Root().AddChild("screen");
    Element& panel = screen.AddChild("panel");
    Element& a = screen.AddChild("a");
    Element& b = screen.AddChild("b");
    Element& c = screen.AddChild("c");
    Element& previous = screen.AddChild("previous");
    Element& next = screen.AddChild("next");
    Element& number = screen.AddChild("number");
    previous.button = Button{};
    next.button = Button{};
    next.Hide();  // as the builders leave it
    number.text = Text{};
    ScreenPages& pages = screen.AddObject<ScreenPages>();
    pages.pages = {{&panel, &a}, {&panel, &b}, {&c}};
    pages.previous = &previous;
    pages.next = &next;
    pages.number = &number;

    rt.Step();
    EXPECT_FALSE(pages.Paged());
    for (const Element* e : {&panel, &a, &b, &c}) {
        EXPECT_TRUE(e->IsShown()) << e->name;
    }

    next.Show();  // the layout family shows its turners
    rt.Step();
    EXPECT_TRUE(panel.IsShown() && a.IsShown());
    EXPECT_FALSE(b.IsShown() || c.IsShown());
    EXPECT_FALSE(previous.button->pressable);
    EXPECT_EQ(number.text->text, "1 / 3");
    pages.Turn(1);
    EXPECT_TRUE(panel.IsShown() && b.IsShown());
    EXPECT_FALSE(a.IsShown());
    pages.Turn(5);
    EXPECT_EQ(pages.Page(), 2);
    EXPECT_TRUE(c.IsShown());
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(next.button->pressable);
    EXPECT_TRUE(previous.button->pressable);
    EXPECT_EQ(number.text->text, "3 / 3");

    screen.Hide();
    rt.Step(3);
    screen.Show();
    rt.Step();
    EXPECT_EQ(pages.Page(), 0);
    EXPECT_TRUE(a.IsShown());

    next.Hide();  // a family with room for everything
    rt.Step();
    for (const Element* e : {&panel, &a, &b, &c}) {
        EXPECT_TRUE(e->IsShown()) << e->name;
    }
}

}  // namespace
}  // namespace bingo
