// A tap on the real station's screens finds the widget drawn on top where it
// lands: the hit test's own walk agrees with the drawn list read from the back.

#include <gtest/gtest.h>

#include "frame/Settings.h"
#include "platform/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_draw_list.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// What the drawn list shows on top at a pixel: its first raycastable item from the back.
const Graphic* TopOfDrawnList(Vec2 pixel) {
    const std::vector<UiCanvasView> views = CollectCanvases(Engine::Current());
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (view->worldSpace)
            continue;
        for (auto item = view->items.rbegin(); item != view->items.rend(); ++item) {
            if (item->raycastable &&
                item->layout.rect.Contains(item->layout.toRoot.Inverse().Apply(pixel)))
                return item->graphic;
        }
    }
    return nullptr;
}

class HudHitTest : public StationTest {
  protected:
    // Every 24th pixel of the screen; returns how many landed on a widget.
    int expectHitsAgree(const char* screen) {
        int onWidgets = 0;
        for (int y = 0; y < engine().screenHeight(); y += 24) {
            for (int x = 0; x < engine().screenWidth(); x += 24) {
                const Vec2 pixel{x + 0.5f, y + 0.5f};
                const Graphic* hit = EventSystem::Current().Raycast(pixel).graphic;
                EXPECT_EQ(hit, TopOfDrawnList(pixel)) << screen << " at " << x << ", " << y;
                onWidgets += hit != nullptr;
            }
        }
        return onWidgets;
    }
};

TEST_F(HudHitTest, a_tap_finds_the_widget_drawn_on_top_on_every_screen_of_the_station) {
    FinishTasks();
    start();
    runFrames(2);
    const int onHud = expectHitsAgree("forecourt HUD");
    EXPECT_GT(onHud, 0);

    // The settings panel over the HUD, its group's buttons over the HUD's.
    Settings::instance->pannel->SetActive(true);
    runFrames(1);
    EXPECT_GT(expectHitsAgree("settings panel"), onHud);
    Settings::instance->pannel->SetActive(false);

    enterStore();
    EXPECT_GT(expectHitsAgree("store HUD"), 0);
}

}  // namespace
}  // namespace rs
