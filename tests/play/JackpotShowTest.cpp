/*
 * Steps a celebration of eight coins and a caption frame by frame, collecting extremes and counts,
 * and then hides it to see that its motion stops. Ranges are checked rather than exact positions,
 * so speeds may change within them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/JackpotShow.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The celebration's coins fall through it, turning as they go, and stay inside it; the
// caption swells and settles; nothing moves while the celebration is hidden.
TEST(JackpotShowTest, CoinsFallAndTurnInsideTheCelebrationWhileItShows) {
    HeadlessRuntime rt(1920, 1080, 0.05f);
    Element& win = rt.Root().AddChild("jackpotWin");
    win.SetSize(960.0f, 540.0f);
    JackpotShow& show = win.AddObject<JackpotShow>();
    for (int k = 0; k < 8; ++k) {
        Element& coin = win.AddChild("coin");
        coin.SetSize(58.0f, 58.0f);
        show.coins.push_back(&coin);
    }
    show.caption = &win.AddChild("caption");

    std::vector<float> lastY(show.coins.size(), 0.0f);
    int moved = 0;
    int turned = 0;
    float smallest = 1.0f;
    float largest = 1.0f;
    for (int frame = 0; frame < 40; ++frame) {
        rt.Step();
        for (size_t k = 0; k < show.coins.size(); ++k) {
            const Element& coin = *show.coins[k];
            // The 29 is half a coin and cancels out: the centre may reach the edge at 480, so half
            // a coin may stick out.
            EXPECT_LE(std::fabs(coin.position.x) + 29.0f, 480.0f + 29.0f) << k;
            EXPECT_LE(std::fabs(coin.position.y), 270.0f) << k;
            moved += coin.position.y != lastY[k] ? 1 : 0;
            turned += coin.scale.x < 0.9f ? 1 : 0;
            lastY[k] = coin.position.y;
        }
        smallest = std::fmin(smallest, show.caption->scale.x);
        largest = std::fmax(largest, show.caption->scale.x);
    }
    // Eight coins over 40 frames give 320 samples; more than 280 must show movement, which leaves
    // room for up to 39 still ones.
    EXPECT_GT(moved, 8 * 35);
    EXPECT_GT(turned, 0);
    EXPECT_LT(smallest, 0.97f);
    EXPECT_GT(largest, 1.03f);

    win.Hide();
    const Vec3 still = show.coins[0]->position;
    rt.Step(5);
    EXPECT_EQ(show.coins[0]->position, still);
}

}  // namespace
}  // namespace bingo
