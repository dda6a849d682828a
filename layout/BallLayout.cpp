#include "layout/BallLayout.h"

#include "assets/AssetNames.h"
#include "play/PlayTracks.h"

namespace bingo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

constexpr float kHalfBall = kBallSize / 2.0f;
constexpr float kRailThickness = 12.0f;
// A rail runs just under (or beside) the balls on it.
constexpr float kRailOffset = kHalfBall + kRailThickness / 2.0f - 1.0f;
// How far the chute's straight tube reaches above its bend.
constexpr float kChuteAboveBend = 360.0f;

void AddRail(Element& rails, const Sprite& sprite, float x, float y, float length, bool upright) {
    Element& rail = rails.AddChild("rail");
    rail.image = Image{sprite, kWhite};
    rail.SetPosition(x, y);
    rail.SetSize(length, kRailThickness);
    if (upright) {
        rail.SetRotation(90.0f);
    }
}

void BuildRails(Element& parent, SpriteCatalog& sprites) {
    Element& rails = parent.AddChild("ballRails");
    rails.SetPosition(kBallHolderX, kBallHolderY);
    const Sprite rail = sprites.Load("track_rail");
    const float rowsLeft = kPlayTrackLeftX - kHalfBall;
    const float rowsRight = kPlayTrackRightX + kHalfBall;

    const float topLeft = kPlayTrackLeftX - kHalfBall;
    const float topRight = kPlayTrackEntryX + kHalfBall;
    AddRail(rails, rail, (topLeft + topRight) / 2.0f, kPlayTrackTopY - kRailOffset,
            topRight - topLeft, false);
    const float dropBottom = kPlayTrackRowY.front() - kHalfBall;
    const float dropTop = kPlayTrackTopY + kHalfBall;
    AddRail(rails, rail, kPlayTrackLeftX - kRailOffset, (dropBottom + dropTop) / 2.0f,
            dropTop - dropBottom, true);
    for (const float y : kPlayTrackRowY) {
        AddRail(rails, rail, (rowsLeft + rowsRight) / 2.0f, y - kRailOffset, rowsRight - rowsLeft,
                false);
    }
}

// The chute the balls come down: it reaches far above the canvas, past the top edge of any
// window up to 5:4, and bends into the top run, where its mouth lets each ball out. Drawn
// over the balls, so that a ball starting at the track's entry is inside it.
void BuildChute(Element& parent, SpriteCatalog& sprites) {
    Element& chute = parent.AddChild("ballChute");
    chute.SetPosition(kBallHolderX, kBallHolderY);
    // The picture's pixels are layout units; its top-left corner is at (left, top).
    const float mouthX = kPlayTrackEntryX - kHalfBall - 7.0f;
    const float left = mouthX - static_cast<float>(assets::kChuteMouthX);
    const float top =
        kPlayTrackTopY + static_cast<float>(assets::kChuteBendY + assets::kChuteBendRadius);
    const float width = static_cast<float>(assets::kChuteBendWidth);
    const float height = static_cast<float>(assets::kChuteBendHeight);
    Element& bend = chute.AddChild("bend");
    bend.image = Image{sprites.Load("chute_bend"), kWhite};
    bend.SetPosition(left + width / 2.0f, top - height / 2.0f);
    bend.SetSize(width, height);
    Element& tube = chute.AddChild("tube");
    tube.image = Image{sprites.Load("chute_tube"), kWhite};
    const float tubeX = left + static_cast<float>(assets::kChuteBendX + assets::kChuteBendRadius);
    tube.SetPosition(tubeX, top + kChuteAboveBend / 2.0f);
    tube.SetSize(static_cast<float>(2 * assets::kChuteHalfWidth), kChuteAboveBend);
}

}  // namespace

BingoBall& BuildTemplateBall(Element& holder, SpriteCatalog& sprites) {
    Element& root = holder.AddChild("ball");
    root.SetSize(kBallSize, kBallSize);
    root.SetPosition(kBallRestX, kBallRestY);

    Element& image = root.AddChild("image");
    image.image = Image{sprites.Load("ball_template"), kWhite};
    image.SetSize(kBallSize, kBallSize);

    Element& spin = root.AddChild("spin");
    spin.SetSize(kBallSize, kBallSize);
    Element& number = spin.AddChild("number");
    number.text = Text{"0", kBallNumberFont, kBlack, TextAlign{}};
    number.SetSize(kBallSize, kBallSize);
    // The controller gives the shadow the number's own colour, which thickens the digits.
    number.shadow = Effect{kBlack, Vec2{1.0f, -1.0f}};

    BingoBall& ball = root.AddObject<BingoBall>();
    ball.image = &image;
    ball.text = &number;
    ball.textShadow = &number;
    ball.spinObject = &spin;
    return ball;
}

Element& BuildBallHolder(Element& parent, SpriteCatalog& sprites) {
    BuildRails(parent, sprites);
    Element& holder = parent.AddChild("ballHolder");
    holder.SetPosition(kBallHolderX, kBallHolderY);
    BuildTemplateBall(holder, sprites);
    BuildChute(parent, sprites);
    return holder;
}

}  // namespace bingo
