#pragma once
// The real station scene, headless: set store values first, then start().

#include <string>

#include "frame/pref_keys.h"
#include "platform/physics/queries.h"
#include "platform/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "support/engine_test.h"

namespace rs::testing {

class StationTest : public EngineTest {
  protected:
    StationTest() { RegisterScenes(engine().scenes()); }

    // Loads the station and runs its first frame.
    void start() {
        engine().scenes().LoadScene("GasStation");
        runFrames(1);
    }
    // Marks the opening tour and every task done, as an open station's store has them.
    static void FinishTasks() {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
    }
    // Stands the player on the store's floor, by its counter, where the store's HUD shows.
    void enterStore() {
        GameObject* player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        const Vec3 counter = object("CheckoutCounter").transform().position();
        player->transform().setPosition(counter + Vec3(-2, 1, 0));
        Physics::SyncTransforms();
        runFrames(2);
    }
    // Loads the station again, as a restart of the game does.
    void restart() { start(); }

    GameObject& object(const std::string& name) {
        GameObject* found = GameObject::Find(name);
        if (!found) {
            // Hidden objects are found through the scene.
            for (GameObject* candidate : engine().scenes().activeScene().allObjects()) {
                if (candidate->name() == name)
                    return *candidate;
            }
            ADD_FAILURE() << "no object named " << name;
            std::abort();
        }
        return *found;
    }
    std::string text(const std::string& name) {
        Text* widget = object(name).GetComponent<Text>();
        return widget ? widget->text() : "<no text widget on " + name + ">";
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // A finger on the middle of the on-screen button, as a player taps it.
    void tap(const std::string& button) {
        ASSERT_TRUE(shown(button)) << button << " is hidden";
        const Vec2 middle = object(button).GetComponent<RectTransform>()->screenRect().center();
        TapAt(engine().input(), middle);
        runFrames(3);
    }
};

}  // namespace rs::testing
