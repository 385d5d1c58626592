#pragma once
// Loads the station scene the way the game does, and finds its objects by
// name, hidden ones included.

#include <string_view>

#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "scenes/scenes.h"
#include "scenes/station/station_scene.h"
#include "support/engine_test.h"

namespace rs::testing {

class StationSceneTest : public EngineTest {
  protected:
    // A game past its opening sequence starts with the player on the forecourt.
    void LoadStation(bool openingSeen = true) {
        Prefs::SetInt(Keys::FirstAnimation, openingSeen ? 1 : 0);
        RegisterScenes(engine().scenes());
        engine().scenes().LoadScene(kStationSceneName);
        runFrames(1);
    }

    GameObject* Find(std::string_view name) const {
        for (GameObject* object : engine_->scenes().activeScene().allObjects()) {
            if (object->name() == name)
                return object;
        }
        return nullptr;
    }

    GameObject& Get(std::string_view name) const {
        GameObject* object = Find(name);
        if (!object)
            ADD_FAILURE() << "the station has no object named " << name;
        return object ? *object : *engine_->scenes().activeScene().allObjects().front();
    }
};

}  // namespace rs::testing
