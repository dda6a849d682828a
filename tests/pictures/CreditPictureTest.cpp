#include <gtest/gtest.h>

#include <string>

#include "tests/pictures/ShellPictureFixture.h"

namespace bingo {
namespace {

// The credit screen in its main states: above the threshold (both offers closed), below it
// with both offers open, and below it while the free credits wait and no video is loaded.
TEST(CreditPictureTest, CreditScreenStates) {
    struct Case {
        const char* language;
        int32_t credit;
        int64_t wait;
        bool video;
        int32_t width;
        const char* name;
    };
    const Case cases[] = {
        {"en", 10000, 0, true, 1920, "credit_en_rich"},
        {"en", 1200, 0, true, 1920, "credit_en_offers"},
        {"pt", 300, 3725, false, 1920, "credit_pt_wait"},
        {"es", 4999, 43200, true, 1920, "credit_es_wait_video"},
        {"es", 0, 0, false, 1440, "credit_es_4x3"},
        {"pt", 20, 0, true, 2520, "credit_pt_21x9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellPictures pictures(c.language, c.width, 1080);
        ASSERT_TRUE(pictures.Ok());
        pictures.ads->Settings().failLoads = !c.video;
        pictures.runtime.Step(6);
        Slot& slot = pictures.GameSlot();
        slot.data.credit = c.credit;
        slot.data.lastFreeCreditCan = static_cast<uint32_t>(pictures.clock.Now() + c.wait);
        ASSERT_TRUE(pictures.runtime.Press(*pictures.menu.btMoreCredit));
        ASSERT_TRUE(pictures.credit.root->IsShown());
        const CreditScreen& s = pictures.credit;
        pictures.ExpectDrawn({s.btFree, s.btVideo, s.btBack, s.btBuy[0], s.btBuy[4]});
        pictures.Save(c.name);
    }
}

}  // namespace
}  // namespace bingo
