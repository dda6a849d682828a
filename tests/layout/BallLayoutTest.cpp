/*
 * Builds the ball holder in a headless runtime and checks its template ball, then clones that ball
 * and rolls the clone along a track. The clone must refer to its own picture, spin element and
 * text, and reach its resting place while the template stays where it was.
 */
#include <gtest/gtest.h>

#include "layout/BallLayout.h"
#include "play/BingoBall.h"
#include "play/PlayTracks.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

TEST(BallLayoutTest, TemplateBallHasItsPartsInOrderAndCopiesRollOnTheirOwn) {
    HeadlessRuntime runtime;
    runtime.Sprites().SetEveryNameExists(true);
    Element& holder = BuildBallHolder(runtime.Root(), runtime.Catalog());
    ASSERT_EQ(holder.ChildCount(), 1);
    Element& ball = *holder.Child(0);
    EXPECT_EQ(ball.position, (Vec3{kBallRestX, kBallRestY, 0.0f}));
    // The picture is child 0 and the spin element child 1; the text hangs below the latter, so it
    // turns along with it.
    ASSERT_EQ(ball.ChildCount(), 2);
    BingoBall* view = ball.FindObject<BingoBall>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->image, ball.Child(0));
    EXPECT_TRUE(view->image->image.has_value());
    EXPECT_EQ(view->spinObject, ball.Child(1));
    EXPECT_EQ(view->text, ball.Child(1)->Child(0));
    EXPECT_TRUE(view->text->text.has_value());
    EXPECT_TRUE(view->textShadow->shadow.has_value());

    // The play controller's copies: each points at its own parts.
    Element& copy = ball.CloneInto(holder);
    BingoBall* other = copy.FindObject<BingoBall>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->image, copy.Child(0));
    EXPECT_EQ(other->spinObject, copy.Child(1));
    EXPECT_EQ(other->text, copy.Child(1)->Child(0));
    EXPECT_EQ(other->textShadow, copy.Child(1)->Child(0));

    const auto tracks = BuildPlayTracks();
    other->Init(tracks[0], 1560.0f, 1700.0f, 0.0f, 0.0f);
    // The limit of 300 makes a ball that keeps rolling fail the test instead of hanging it.
    ASSERT_TRUE(runtime.StepUntil(300, [&] { return !other->moving; }));
    EXPECT_EQ(copy.position, (Vec3{281.0f, 134.0f, 0.0f}));
    EXPECT_EQ(copy.Child(1)->rotation, 0.0f);
    EXPECT_EQ(ball.position, (Vec3{kBallRestX, kBallRestY, 0.0f}));
}

}  // namespace
}  // namespace bingo
