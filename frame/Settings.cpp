/*
 * Each press of the back key flips b and passes it to Enable, which does nothing when no panel is
 * wired.
 */
#include "frame/Settings.h"

#include "frame/application_quit.h"
#include "frame/instance_rules.h"
#include "platform/engine.h"

namespace rs {

void Settings::Start() {
    RegisterKeepFirst(instance, *this);
}

void Settings::Update() {
    if (!Engine::Current().input().GetKeyDown(KeyCode::Escape))
        return;
    b = !b;
    Enable(b);
}

void Settings::Enable(bool shown) {
    if (pannel)
        pannel->SetActive(shown);
}

void Settings::Exit() {
    RequestApplicationQuit();
}

}  // namespace rs
