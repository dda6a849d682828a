/*
 * Checks the headless audio and sprite catalog. Audio keeps a record of plays and a clock for what
 * is still sounding, moved on by Step or directly by Advance; sprites and clips are handles looked
 * up by name.
 */
#include <gtest/gtest.h>

#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

using Play = HeadlessAudio::PlayRecord;

TEST(HeadlessAudio, OneShotsOverlapAndLeaveTheCurrentClipAlone) {
    HeadlessRuntime rt;
    HeadlessAudio& audio = rt.Audio();
    audio.SetLength("coin", 0.5f);
    audio.SetLength("heart", 2.0f);
    AudioClip coin = audio.LoadClip("coin");
    AudioClip heart = audio.LoadClip("heart");
    EXPECT_EQ(audio.LoadClip("coin"), coin);  // same name, same handle
    EXPECT_FLOAT_EQ(audio.Length(coin), 0.5f);
    EXPECT_FLOAT_EQ(audio.Length(audio.LoadClip("ball")), 1.0f);  // default length

    audio.SetClip(heart);
    audio.SetLoop(true);
    audio.Play();
    audio.PlayOneShot(coin);
    audio.PlayOneShot(coin);
    // Sounding counts the one-shots; the looping current clip isn't among them.
    EXPECT_EQ(audio.Sounding(), 2);
    EXPECT_EQ(audio.CurrentClip(), "heart");
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_EQ(
        audio.Plays(),
        (std::vector<Play>{{"heart", false, true}, {"coin", true, false}, {"coin", true, false}}));
    EXPECT_EQ(audio.CountOf("coin"), 2);

    rt.SetFrameTime(0.3f);
    rt.Step();
    audio.PlayOneShot(coin);  // overlaps the two still sounding
    EXPECT_EQ(audio.Sounding(), 3);
    // The first two coins are now 0.6 s old, past their 0.5 s length, while the third is at 0.3 s.
    rt.Step();
    EXPECT_EQ(audio.Sounding(), 1);
    EXPECT_TRUE(audio.IsPlaying());  // a loop never runs out

    audio.Stop();
    // Stop cuts off the remaining one-shot as well as the loop.
    EXPECT_EQ(audio.Sounding(), 0);
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_EQ(audio.StopCount(), 1);
}

TEST(HeadlessAudio, UnloopedCurrentClipEndsAfterItsLength) {
    HeadlessAudio audio;
    audio.SetLength("fanfare", 1.5f);
    audio.SetClip(audio.LoadClip("fanfare"));
    audio.SetLoop(false);
    audio.Play();
    audio.Advance(1.0f);
    EXPECT_TRUE(audio.IsPlaying());
    // 1.6 s in total, past the 1.5 s length.
    audio.Advance(0.6f);
    EXPECT_FALSE(audio.IsPlaying());
}

TEST(HeadlessAudio, MissingClipIsEmptyAndPlaysNothing) {
    HeadlessAudio audio;
    // Needed because a name with no set length still loads, with the default length.
    audio.MarkMissing("jackpot");
    AudioClip clip = audio.LoadClip("jackpot");
    EXPECT_TRUE(clip.Empty());
    EXPECT_FLOAT_EQ(audio.Length(clip), 0.0f);
    audio.PlayOneShot(clip);
    audio.SetClip(clip);
    audio.Play();
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_FALSE(audio.IsPlaying());
}

TEST(HeadlessSprites, MissingSpriteGivesAnEmptyHandleAndKnownOnesKeepTheirs) {
    HeadlessSpriteCatalog sprites;
    sprites.AddSprite("ball01", 90, 91);
    Sprite ball = sprites.Load("ball01");
    EXPECT_FALSE(ball.Empty());
    EXPECT_EQ(ball.width, 90);
    EXPECT_EQ(ball.height, 91);
    EXPECT_EQ(sprites.Load("ball01"), ball);
    EXPECT_EQ(sprites.NameOf(ball), "ball01");

    Sprite missing = sprites.Load("ball02");
    EXPECT_TRUE(missing.Empty());
    EXPECT_FALSE(static_cast<bool>(missing));
    EXPECT_EQ(sprites.NameOf(missing), "");
    // Repeated and failed loads count too: "ball01" twice and "ball02" once.
    EXPECT_EQ(sprites.LoadCount(), 3);

    sprites.SetEveryNameExists(true);
    EXPECT_FALSE(sprites.Load("anything").Empty());
}

}  // namespace
}  // namespace bingo
