#include <gtest/gtest.h>

#include "play/AudioCtrl.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessAudio.h"
#include "runtime/headless/HeadlessSpriteCatalog.h"

namespace bingo {
namespace {

// The number in a name is first + k, padded with zeros to the given digits: first 1, k 8 and
// digits 2 give "09", while digits 1 leaves a bare "2".
struct NameCase {
    std::string prefix;
    int first;
    int digits;
    int k;
    std::string expected;
};

TEST(ResourcesCtrl, EntryNamesFollowTheirNumbering) {
    const NameCase cases[] = {
        {"g", 1, 2, 0, "g01"},
        {"ball", 1, 2, 8, "ball09"},
        {"big", 1, 2, 0, "big01"},
        {"good", 1, 1, 1, "good2"},
        {"anim_", 1, 2, 7, "anim_08"},
        {"line_", 0, 2, 0, "line_00"},
        {"li_", 0, 2, 18, "li_18"},
        {"bola_esp", 1, 2, 6, "bola_esp07"},
        {"bola_extra", 1, 1, 0, "bola_extra1"},
    };
    for (const NameCase& c : cases) {
        // The call takes k before first, unlike the order of the fields.
        EXPECT_EQ(ResourcesCtrl::EntryName(c.prefix, c.k, c.first, c.digits), c.expected);
    }
}

TEST(ResourcesCtrl, LoadAllFillsEveryEntryOnceAndLeavesMissingOnesEmpty) {
    HeadlessSpriteCatalog catalog(true);
    ResourcesCtrl resources;
    EXPECT_FALSE(resources.loaded);
    resources.LoadAll(catalog);
    EXPECT_TRUE(resources.loaded);
    // Counts the whole set, so an entry added to LoadAll or dropped from it changes this number
    // and the one after the second call.
    EXPECT_EQ(catalog.LoadCount(), 78);
    EXPECT_EQ(catalog.NameOf(resources.ballBig[0]), "big01");
    // This list is numbered from 0, so index and name agree at 18; the big balls start at 1, so
    // index 0 is "big01".
    EXPECT_EQ(catalog.NameOf(resources.linesP[18]), "line_18");
    EXPECT_EQ(catalog.NameOf(resources.extraPrice[1]), "bola_extra2");

    // A copy taken before the second call shows that the handles stay the same, not just the
    // count.
    const ResourcesCtrl before = resources;
    resources.LoadAll(catalog);
    EXPECT_EQ(catalog.LoadCount(), 78);  // a second call loads nothing
    EXPECT_EQ(resources.scretch, before.scretch);

    HeadlessSpriteCatalog partial;
    // "g02" belongs to index 1, since the cells are numbered from 1. Index 0 asks for "g01", which
    // this catalog lacks, and stays empty without stopping the load.
    partial.AddSprite("g02");
    ResourcesCtrl sparse;
    sparse.LoadAll(partial);
    EXPECT_TRUE(sparse.cardCell[0].Empty());
    EXPECT_FALSE(sparse.cardCell[1].Empty());
    EXPECT_TRUE(sparse.loaded);
}

TEST(AudioCtrl, ButtonFallsBackToTheClickAndAbsentClipsAreSilent) {
    HeadlessAudio output;
    AudioCtrl audio;
    // The controller holds only a pointer, so the output is declared first and outlives it.
    audio.audioSource = &output;
    // No other clip but the pay sound is set, so PlayButton has to end up with this one.
    audio.sndMenuButton = output.LoadClip("menu_button");
    audio.sndPay = output.LoadClip("pay");

    audio.PlayButton();
    audio.PlayClip({});
    audio.PlayClip(audio.sndPay);
    audio.PlayClip(audio.sndPay);  // one-shots overlap
    // One button sound and two pays; the empty clip between them adds no play.
    ASSERT_EQ(output.Plays().size(), 3u);
    EXPECT_EQ(output.Plays()[0].clip, "menu_button");
    EXPECT_EQ(output.CountOf("pay"), 2);
    EXPECT_EQ(output.Sounding(), 3);

    audio.PlayLoop(output.LoadClip("heart"));
    EXPECT_EQ(output.CurrentClip(), "heart");
    EXPECT_TRUE(output.Looping());
    EXPECT_TRUE(output.IsPlaying());
    audio.Stop();
    EXPECT_FALSE(output.IsPlaying());
}

}  // namespace
}  // namespace bingo
