/*
 * Shows either the privacy notice or the splash picture, depending on a saved acceptance flag, and
 * accepting swaps one for the other. A separate timer waits, then loads the menu scene.
 */
#include "frame/Splash.h"

#include "frame/game_settings.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/engine.h"

namespace rs {
void Splash::Start() {
    const bool agreed = SavedInt(Keys::Agree) != 0;
    SetShown(Privacy, !agreed);
    SetShown(splashe, agreed);
}

void Splash::Agree() {
    // Start takes any nonzero value as accepted, so later starts go straight to the picture.
    Prefs::SetInt(Keys::Agree, 1);
    SetShown(Privacy, false);
    SetShown(splashe, true);
}

void Splash::Pivacy_policy() {
    OpenSettingAddress(Settings_Keys::PrivacyPolicy, "privacy policy");
}

void Splash::More_Apps() {
    OpenSettingAddress(Settings_Keys::MoreApps, "more-apps page");
}

Routine Splash::CR_LoadScene(int scene, float duration) {
    co_await Wait(duration);
    async = Engine::Current().scenes().LoadSceneAsync(scene);
}

void LoadingScript::Start() {
    StartRoutine(WaitThenLoad());
}

Routine LoadingScript::WaitThenLoad() {
    co_await Wait(kSeconds);
    Engine::Current().scenes().LoadScene(kMenuBuildIndex);
}

}  // namespace rs
