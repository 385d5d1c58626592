// The paint screen's brush on the real station: a finger dragged over the
// paint camera's view paints the shop's wall in the chosen paint, the store
// keeps it across a restart, and a broken entry leaves the wall clean and
// the entry where it was.

#include <gtest/gtest.h>

#include <string>

#include "decoration/WallBrush.h"
#include "decoration/WallsPaintHandler_Gas.h"
#include "decoration/painted_surface_code.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/pref_keys.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// The scene object whose texture is measured. The store knows the same wall under another name,
// the key PaintedWall0.
constexpr const char* kWall = "ShopWallSouthPaint";
// Indexes into the handler's paintmt and also the number in the button's name, so kRed is chosen
// by tapping Paint1Btn. The two uses must stay in step.
constexpr int kRed = 1, kBlue = 2;

class WallBrushTest : public StationTest {
  protected:
    void SetUp() override {
        // These keys are set before any test calls start(), so the station finds them already at 1
        // when it comes up.
        for (const char* key : {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask,
                                Keys::BarCodeOrder, Keys::SecondTask, Keys::ThirdTask}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt("paintwatc0", 1);  // the first pack's paints to hand
    }

    void openPaintScreen(int paint) {
        ComputerManager_Gas::insatnce->PaintPannelFun();
        runFor(1);  // the computer's menu flies out
        tap("Paint" + std::to_string(paint) + "Btn");
    }
    // A finger drawn over the screen, in fractions of it from the bottom left.
    void drag(Vec2 from, Vec2 to, int frames = 20) {
        // Turns fractions into pixels of the 1280x720 test screen: {0.3, 0.6} becomes (384, 432).
        const Vec2 screen(1280, 720);
        engine().input().InjectTouch(3, TouchPhase::Began, from * screen);
        // Each pass first runs a frame, so the touch injected before it is seen, and then moves
        // the finger on. With 20 frames, step 10 of a stroke from {0.3, 0.6} to {0.7, 0.5} puts it
        // at (640, 396).
        for (int frame = 1; frame <= frames; ++frame) {
            runFrames(1);
            engine().input().InjectTouch(
                3, TouchPhase::Moved,
                glm::mix(from, to, static_cast<float>(frame) / frames) * screen);
        }
        // The last Moved touch still waits for a frame here. Without this one the lift would
        // follow in the same frame as the end of the stroke.
        runFrames(1);
        // No frame runs after the lift, so a caller can look at the state just before the game
        // hears of it and must run a frame to see the result.
        engine().input().InjectTouch(3, TouchPhase::Ended, to * screen);
    }
    float share(int paint) {
        // Compares with the colour of the paint itself, so the station must have been started and
        // the handler's instance must exist.
        return PaintedShare(object(kWall), WallsPaintHandler_Gas::instance->paintmt[paint]->color);
    }
};

TEST_F(WallBrushTest, a_stroke_paints_the_wall_in_the_chosen_paint_and_is_there_after_a_restart) {
    start();
    openPaintScreen(kRed);
    EXPECT_EQ(share(kRed), 0);

    // The stroke is over but its lift is not yet handled, which is why the key is still missing on
    // the next line and there after one more frame.
    drag({0.3f, 0.6f}, {0.7f, 0.5f}, 20);
    EXPECT_FALSE(Prefs::HasKey("PaintedWall0")) << "written once the finger lifts";
    runFrames(1);
    const float painted = share(kRed);
    EXPECT_GT(painted, 0.05f);
    EXPECT_EQ(share(kBlue), 0);
    ASSERT_TRUE(Prefs::HasKey("PaintedWall0"));

    // A drag that begins on the screen's band works its controls and paints nothing.
    tap("Paint2Btn");
    // Starts at a height of 0.1, on the band, and ends at 0.6 on the wall. Where the finger went
    // down decides, not where it goes later, so blue stays at 0.
    drag({0.5f, 0.1f}, {0.5f, 0.6f});
    runFrames(1);
    EXPECT_EQ(share(kBlue), 0);

    restart();
    // The share read back from the store must equal the one measured before the restart, so the
    // stored form loses no painted texel.
    EXPECT_FLOAT_EQ(share(kRed), painted);
    EXPECT_EQ(share(kBlue), 0);
}

TEST_F(WallBrushTest, a_stroke_is_not_painted_while_the_paint_screen_is_closed) {
    start();
    drag({0.3f, 0.6f}, {0.7f, 0.5f});
    runFrames(1);
    // No paint button is tapped in this test, so the check takes the paint at index 0.
    EXPECT_EQ(share(0), 0);
    EXPECT_FALSE(Prefs::HasKey("PaintedWall0"));
}

TEST_F(WallBrushTest, a_broken_entry_leaves_the_wall_clean_and_stays_in_the_store) {
    // Stored before start(), so the station meets the entry while it comes up. Its colour "zz" is
    // not eight hex digits.
    Prefs::SetString("PaintedWall0", "200x68;zz;12a");
    start();
    EXPECT_EQ(share(kRed), 0);
    EXPECT_EQ(Prefs::GetString("PaintedWall0"), "200x68;zz;12a");
}

// ---- The stored form --------------------------------------------------------------

TexturePtr Wall() {
    return Texture::Solid("wall", 8, 3, Color::FromBytes(232, 222, 196));
}

TEST(PaintedSurfaceCode, keeps_each_texel_and_only_what_differs_from_the_clean_picture) {
    const TexturePtr clean = Wall();
    Texture painted = *clean;
    // Texels 1 and 2 lie side by side in one colour and should join into one run. The third, at 2
    // * 8 + 7 = 23, is the very last of the 24.
    painted.SetPixel(1, 0, Color::FromBytes(206, 42, 38));
    painted.SetPixel(2, 0, Color::FromBytes(206, 42, 38));
    painted.SetPixel(7, 2, Color::FromBytes(40, 110, 170));
    const std::string code = EncodePaintedSurface(painted, *clean);
    // Size, then the palette, then runs in row order: "." is one clean texel, "2a" two of the
    // first colour, "20." twenty clean, "b" one of the second. 1 + 2 + 20 + 1 makes 24. A count of
    // one is left out.
    EXPECT_EQ(code, "8x3;ce2a26ff,286eaaff;.2a20.b");
    EXPECT_EQ(EncodePaintedSurface(*clean, *clean), "8x3;;24.");

    Texture restored = *clean;
    std::string problem;
    ASSERT_TRUE(DecodePaintedSurface(code, restored, problem)) << problem;
    EXPECT_EQ(restored.rgba, painted.rgba);
}

struct BrokenCode {
    const char* code;
    const char* says;
};

class BrokenPaintedSurfaceCode : public ::testing::TestWithParam<BrokenCode> {};

// Compares the whole picture afterwards, so a decoder that painted the good runs before it met the
// bad one would fail here.
TEST_P(BrokenPaintedSurfaceCode, is_refused_with_its_fault_and_paints_nothing) {
    const TexturePtr clean = Wall();
    Texture onto = *clean;
    std::string problem;
    EXPECT_FALSE(DecodePaintedSurface(GetParam().code, onto, problem));
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    EXPECT_EQ(onto.rgba, clean->rgba);
}

// Each code breaks one rule of the form. The runs must fill 24 texels: "2a20." gives 22 and
// "2a30." gives 32. "2a0.22." adds up to 24 but holds an empty run, and "2a22.5" also reaches 24
// but ends in a count with no letter, which is reported as too few texels.
INSTANTIATE_TEST_SUITE_P(Codes, BrokenPaintedSurfaceCode,
                         ::testing::Values(BrokenCode{"", "form SIZE;COLOURS;RUNS"},
                                           BrokenCode{"8by3;;24.", "is not WIDTHxHEIGHT"},
                                           BrokenCode{"16x3;;48.",
                                                      "a 16x3 picture and the surface is 8x3"},
                                           BrokenCode{"8x3;ce2a2;24.", "RRGGBBAA"},
                                           BrokenCode{"8x3;ce2a26ff;2a21b", "names no colour"},
                                           BrokenCode{"8x3;ce2a26ff;2a20.", "fewer texels"},
                                           BrokenCode{"8x3;ce2a26ff;2a30.", "more texels"},
                                           BrokenCode{"8x3;ce2a26ff;2a0.22.", "no texels"},
                                           BrokenCode{"8x3;ce2a26ff;2a22.5", "fewer texels"}));

}  // namespace
}  // namespace rs
