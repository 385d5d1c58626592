// The HUD on the real station: its warning icons at their thresholds, and the
// pause screen freezing game time while its buttons still animate.

#include <gtest/gtest.h>

#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

class HudStationTest : public StationTest {
  protected:
    void open() {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
    }
};

TEST_F(HudStationTest, warning_icons_follow_the_store_at_their_thresholds) {
    struct Case {
        int trash, petrol, stock;
        bool noCustomer, noFuel, noStock;
    };
    open();
    for (const Case& c : {Case{10, 10, 0, true, true, true}, Case{9, 11, 1, false, false, false},
                          Case{0, 100, 10, false, false, false}}) {
        Prefs::SetInt(Keys::Trash, c.trash);
        Prefs::SetInt(Keys::Petrol, c.petrol);
        Prefs::SetInt(Keys::ShopStock, c.stock);
        restart();
        EXPECT_EQ(shown("NoCustomer"), c.noCustomer) << c.trash;
        EXPECT_EQ(shown("NoFuel"), c.noFuel) << c.petrol;
        EXPECT_EQ(shown("NoStock"), c.noStock) << c.stock;
        EXPECT_EQ(text("PetrolText"), std::to_string(c.petrol) + "KG");
    }
}

TEST_F(HudStationTest, pause_freezes_game_time_while_its_buttons_still_grow) {
    open();
    start();
    UIHANDLER_Gas& hud = *UIHANDLER_Gas::instance;
    hud.onPausebtnClick();
    double frozenAt = Time::timeAsDouble();
    runFrames(90);  // a second and a half of real time
    EXPECT_EQ(Time::timeAsDouble(), frozenAt);
    EXPECT_NEAR(object("ResumeBtn").transform().localScale().x, 1, 1e-3);
    EXPECT_TRUE(shown("PausePannel"));

    hud.Resume();
    runFrames(6);
    EXPECT_GT(Time::timeAsDouble(), frozenAt);
}

}  // namespace
}  // namespace rs
