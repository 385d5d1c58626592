// The office computer on the real station: its menu, the shop-stock and fuel
// orders with their warnings, the delivery's bookkeeping and the inside wall
// colour it keeps.

#include <gtest/gtest.h>

#include "frame/ComputerManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/button.h"
#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// Where in the task chain a test begins: OrderStock leaves the third task open, OrderFuel has it
// done with the chain still unfinished, and Open has the whole chain done.
enum class Task { OrderStock, OrderFuel, Open };

// The tests set the prefs, start the station through startAt, work the computer by its buttons or
// methods, and then read the result from the prefs, the shown texts and the objects.
class ComputerTest : public StationTest {
  protected:
    // Starts the station past its opening tour, at the task chain's `task`.
    void startAt(Task task, int coins) {
        for (const char* key : {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask,
                                Keys::BarCodeOrder, Keys::SecondTask})
            Prefs::SetInt(key, 1);
        // OrderStock gives ThirdTask 0 and AllTask 0, OrderFuel gives 1 and 0, Open gives 1 and 1.
        Prefs::SetInt(Keys::ThirdTask, task == Task::OrderStock ? 0 : 1);
        Prefs::SetInt(Keys::AllTask, task == Task::Open ? 1 : 0);
        Prefs::SetInt(Keys::Coins, coins);
        // The prefs are written first, so the station finds them as it starts. A test that needs
        // more of them sets those before calling startAt.
        start();
    }
    // Looks the instance up on each call, so it also serves after a restart. It may be called only
    // once the station has started.
    ComputerManager_Gas& computer() { return *ComputerManager_Gas::insatnce; }
    // Calls the click on the button itself, so a test can order without opening the menu first.
    void press(const std::string& button) { object(button).GetComponent<Button>()->OnClick(); }
    std::string warning() { return text("WarningText"); }
};

// One order: the state before it, the warning it must leave and the state one frame later.
struct StockCase {
    Task task;
    int stock, coins;
    const char* warning;
    int stockAfter, coinsAfter;
};

class StockOrderTest : public ComputerTest, public ::testing::WithParamInterface<StockCase> {};

// Two units cost 50 coins and the shop holds 10: 8 units and 100 coins become 10 and 50. With 9
// units there is no room for two more, and 49 coins are one short, so both of those orders leave
// stock and coins as they were.
TEST_P(StockOrderTest, should_sell_two_units_for_50_coins_up_to_a_full_shop) {
    const StockCase& c = GetParam();
    Prefs::SetInt(Keys::ShopStock, c.stock);
    startAt(c.task, c.coins);
    press("StockBtn");
    press("StockOrderBtn");
    EXPECT_EQ(warning(), c.warning);
    runFrames(1);  // the HUD puts a negative balance back to 0
    EXPECT_EQ(Prefs::GetInt(Keys::ShopStock), c.stockAfter);
    // In the tutorial row 20 - 50 leaves -30, which the HUD has raised to 0 by now. Read before
    // the frame, the balance could still be negative.
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.coinsAfter);
}

INSTANTIATE_TEST_SUITE_P(Orders, StockOrderTest,
                         ::testing::Values(
                             // The tutorial's first order goes through whatever the balance.
                             StockCase{Task::OrderStock, 0, 20, "", 2, 0},
                             StockCase{Task::Open, 8, 100, "Stock Is Purchase Succesfully", 10, 50},
                             StockCase{Task::Open, 9, 100, "Your Stock Is Already Full", 9, 100},
                             StockCase{Task::Open, 4, 49, "Not Enough Coins", 4, 49}));

// The order moves the task chain on by itself: the third task is marked done, the reward is added
// and the task line turns to the fuel order.
TEST_F(ComputerTest, the_first_stock_order_completes_the_third_task) {
    startAt(Task::OrderStock, 500);
    press("StockOrderBtn");
    EXPECT_EQ(Prefs::GetInt(Keys::ThirdTask), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 20);
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentStock), 1);
    EXPECT_TRUE(shown("ShopItems0")) << "the shelf shows the new stock";
    EXPECT_EQ(text("TaskText"), "<color=yellow>TASK : </color>Go To Computer and Order Gas");
}

// One fuel order: the coins and fuel held, the units asked for and the warning expected.
struct FuelCase {
    int coins, petrol, quantity;
    const char* warning;
};

class FuelOrderTest : public ComputerTest, public ::testing::WithParamInterface<FuelCase> {};

// The rows stand on either side of two limits. With 100 coins 50 units pass and 51 do not, which
// fits 2 coins a unit. With 60 units in the tank 40 more pass and 41 do not, so the tank holds
// 100.
TEST_P(FuelOrderTest, should_send_a_truck_only_for_an_order_that_can_be_paid_and_held) {
    const FuelCase& c = GetParam();
    Prefs::SetInt(Keys::Petrol, c.petrol);
    startAt(Task::Open, c.coins);
    computer().orderPetrol(c.quantity);
    EXPECT_EQ(warning(), c.warning);
    // Whether a truck goes out is read from the expected warning, so a row needs no field for it.
    // The truck, the button and the distance display must all agree with it.
    const bool sent = std::string(c.warning) == "Gas Truck Is Arrive in 30 to 50 sec";
    EXPECT_EQ(static_cast<bool>(computer().GasTruck), sent);
    // The order button stays locked while a truck is out, so a second order cannot be pressed on
    // top of the first.
    EXPECT_EQ(object("GasBtn").GetComponent<Button>()->interactable(), !sent);
    EXPECT_EQ(computer().showDistance, sent);
    // Nothing is paid or delivered at the order.
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.coins);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), c.petrol);
    runFor(3.1);
    EXPECT_EQ(warning(), "") << "every fuel order warning clears itself";
}

// Both refusals hold for one reason each: 51 units would fit the empty tank, and 500 coins would
// pay for 41.
INSTANTIATE_TEST_SUITE_P(
    Orders, FuelOrderTest,
    ::testing::Values(FuelCase{100, 0, 50, "Gas Truck Is Arrive in 30 to 50 sec"},
                      FuelCase{100, 0, 51, "Not Enough Coins"},
                      FuelCase{500, 60, 40, "Gas Truck Is Arrive in 30 to 50 sec"},
                      FuelCase{500, 60, 41, "Not Enough Capicty"}));

// The truck is ordered through the real buttons, then put at a known distance so that the
// displayed number can be foretold.
TEST_F(ComputerTest, the_distance_display_counts_whole_metres_to_the_tank) {
    startAt(Task::Open, 500);
    press("GasBtn");
    press("Petrol20Btn");
    ASSERT_TRUE(computer().GasTruck);
    EXPECT_FALSE(shown("PetrolPannel"));
    EXPECT_GT(computer().TotalDistance, 100);
    runFrames(1);
    EXPECT_TRUE(shown("TruckDistance"));
    // Stand the truck 12.9 m short of the tank.
    Transform& truck = computer().GasTruck->transform();
    truck.setPosition(object("PetrolTank").transform().position() + Vec3(12.9f, 0, 0));
    // Only the truck is switched off. The computer goes on measuring the distance, so the next
    // frame shows the place set above.
    computer().GasTruck->SetActive(false);  // parked: it drives no further
    runFrames(1);
    // 12.9 is cut down to 12, not rounded to 13.
    EXPECT_EQ(text("DistanceText"), "12m");
    // Taken one frame after the jump. The bar has not caught up yet, so it must still grow over
    // the next three seconds.
    const float fill = object("DistanceImg").GetComponent<Image>()->fillAmount();
    runFor(3);
    EXPECT_GT(object("DistanceImg").GetComponent<Image>()->fillAmount(), fill)
        << "the bar eases towards the share of the way driven";
}

// Calls the delivery directly instead of waiting for the truck to drive in. Fuel, reward and the
// end of the task chain all come at the delivery, not at the order.
TEST_F(ComputerTest, the_first_delivery_is_paid_then_and_opens_the_station) {
    startAt(Task::OrderFuel, 100);
    computer().orderPetrol(50);
    // At 2 coins a unit the 50 units cost 100, so paying from 30 leaves -70. The delivery still
    // goes through, and the HUD lifts the balance to 0 on the next frame.
    Prefs::SetInt(Keys::Coins, 30);  // spent while the truck was on its way
    computer().PetrolOrderComplete();
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 50);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 30);
    EXPECT_EQ(Prefs::GetInt(Keys::AllTask), 1);
    EXPECT_EQ(text("TaskText"), "<color=yellow>TASK : </color>Turn On GasStation Pole");
    EXPECT_TRUE(object("GasBtn").GetComponent<Button>()->interactable());
    runFrames(1);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 0) << "the HUD puts the overdrawn balance back to 0";
}

TEST_F(ComputerTest, the_menu_flies_in_and_closing_it_hides_every_screen) {
    startAt(Task::Open, 500);
    computer().computerPannelFun();
    EXPECT_TRUE(shown("ComputerPannel"));
    runFor(0.75);
    for (const char* button :
         {"BasketBtn", "GasBtn", "PaintChangeBtn", "BacodeBtn", "paintBtn", "StockBtn"}) {
        EXPECT_EQ(object(button).transform().localScale(), Vec3(1)) << button;
    }
    EXPECT_TRUE(shown("ComputerPannel")) << "not closed by the close the station started with";
    press("StockBtn");
    // 500 units are beyond both the purse and the tank. The expected warning shows that the coins
    // are checked before the room.
    computer().orderPetrol(500);
    ASSERT_EQ(warning(), "Not Enough Coins");
    press("ComputerBackBtn");
    EXPECT_FALSE(shown("StockPannel"));
    EXPECT_EQ(warning(), "Not Enough Coins") << "closing leaves the warning readable for its time";
    EXPECT_TRUE(shown("ComputerPannel")) << "the menu waits for its slowest button";
    // The order screen went at once, but the menu panel is hidden only after its buttons have
    // shrunk to nothing.
    runFor(0.75);
    EXPECT_FALSE(shown("ComputerPannel"));
    EXPECT_EQ(object("StockBtn").transform().localScale(), Vec3(0));
    runFor(UIHANDLER_Gas::kWarningSeconds);
    EXPECT_EQ(warning(), "");
}

// A confirmation that clears nothing by itself goes once it has been read,
// not the moment the window closes, and not before a newer warning's time.
TEST_F(ComputerTest, a_confirmation_outlives_the_menu_for_its_time_and_then_goes) {
    startAt(Task::Open, 500);
    computer().computerPannelFun();
    runFor(0.75);
    press("StockBtn");
    press("StockOrderBtn");
    ASSERT_EQ(warning(), "Stock Is Purchase Succesfully");
    // Counted from the purchase, the window closes at 1 second, the text is still up at 2 seconds
    // and is gone by 3.1.
    runFor(1);
    press("ComputerBackBtn");
    runFor(1);
    EXPECT_EQ(warning(), "Stock Is Purchase Succesfully");
    runFor(1.1);
    EXPECT_EQ(warning(), "");
}

// The paint screen swaps the player's controls for its own camera. Its back button must undo both,
// or the player would be left without controls.
TEST_F(ComputerTest, the_paint_screens_take_the_view_and_give_it_back) {
    startAt(Task::Open, 500);
    computer().computerPannelFun();
    press("paintBtn");
    press("InsidePaintBtn");
    EXPECT_TRUE(shown("InsidePaintPannel"));
    EXPECT_TRUE(shown("PaintInsideCamera"));
    EXPECT_FALSE(shown("OnScreenControls"));
    EXPECT_EQ(text("CoinsTextInsidePaint"), "$500");
    press("InsidePaintPannelBackBtn");
    EXPECT_FALSE(shown("InsidePaintPannel"));
    EXPECT_FALSE(shown("PaintInsideCamera"));
    EXPECT_TRUE(shown("OnScreenControls"));
}

TEST_F(ComputerTest, the_inside_paint_screen_shows_the_coins_held_when_it_opens) {
    startAt(Task::Open, 500);
    // Earned at the pump since the station opened.
    Prefs::SetInt(Keys::Coins, 740);
    // The amount must be read as the screen opens: one kept from the start would still say $500.
    computer().computerPannelFun();
    press("paintBtn");
    press("InsidePaintBtn");
    EXPECT_EQ(text("CoinsTextInsidePaint"), "$740");
}

TEST(WallColourText, should_round_halves_to_even_and_read_either_case) {
    // 0.5 * 255 is 127.5, halfway between 127 and 128. The even one is 128, which is 80 in hex.
    EXPECT_EQ(ColorToHex(Color(0.5f, 0.5f, 0.5f)), "808080");
    // Channels are held to 0..1 first, so 1.2 gives FF and -0.1 gives 00, while 0.2 * 255 = 51
    // gives 33. The alpha of 0.3 is not written.
    EXPECT_EQ(ColorToHex(Color(1.2f, -0.1f, 0.2f, 0.3f)), "FF0033");
    const std::optional<Color> grey = HexToColor("808080");
    ASSERT_TRUE(grey);
    EXPECT_FLOAT_EQ(grey->r, 128 / 255.0f);
    // The text carries no alpha, so a colour read from it is opaque.
    EXPECT_FLOAT_EQ(grey->a, 1);
    EXPECT_EQ(HexToColor("ff00aa"), HexToColor("FF00AA"));
    // Wrong lengths are refused, and so are six characters that are not all hex digits: the G in
    // one text and the leading # in the last.
    for (const char* broken : {"", "80808", "8080800", "80G080", "#80808"})
        EXPECT_FALSE(HexToColor(broken)) << broken;
}

TEST_F(ComputerTest, the_walls_wear_the_saved_colour_and_a_broken_one_is_ignored) {
    Prefs::SetString(Keys::SavedColor, "80ff00");
    startAt(Task::Open, 500);
    const Material& walls = *computer().OrignalMaterial;
    EXPECT_FLOAT_EQ(walls.color.r, 128 / 255.0f);
    EXPECT_FLOAT_EQ(walls.color.g, 1);
    // The emission follows the colour, so the walls must get both from one saved text.
    EXPECT_EQ(walls.emission, walls.color);
    computer().Color = Color(0.5f, 0.5f, 0.5f);
    computer().SaveColor();
    EXPECT_EQ(Prefs::GetString(Keys::SavedColor), "808080");

    // Listening begins before the restart, because the warnings are written while the station
    // starts up.
    testing::LogCapture log;
    Prefs::SetString(Keys::SavedColor, "not a colour");
    restart();
    // The walls are fetched anew here, as the reference above was taken from the station before
    // the restart.
    EXPECT_EQ(computer().OrignalMaterial->color, computer().DefaultColor);
    // Read by the computer and by the colour picker, each of which says so.
    ASSERT_GE(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Warning)[0].find("not a colour"), std::string::npos);
}

}  // namespace
}  // namespace rs
