/*
 * Starts a scene load that may not activate yet, fills a bar at a steady rate, and lets the scene
 * in when the bar is full and the load reports 0.9. Both loading behaviours wait one frame, then
 * give the same routine their own bar and label.
 */
#include "frame/Loading.h"

#include <algorithm>

#include "frame/MenuHandler.h"
#include "frame/scene_objects.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/time.h"

namespace rs {
namespace {

// A load held back waits here until it is let through.
constexpr float kReadyProgress = 0.9f;
// The bar fills at this share per second of game time.
constexpr float kFillPerSecond = 0.1f;

std::shared_ptr<AsyncOperation> StartHeldLoad(const std::string& scene) {
    std::shared_ptr<AsyncOperation> load = Engine::Current().scenes().LoadSceneAsync(scene);
    // Held until ShowLoadProgress sets it back, or a quick load would switch scenes with the bar
    // half full.
    load->allowSceneActivation = false;
    Log::Info("Pro :" + ShortestFloat(load->progress()));
    return load;
}

}  // namespace

Routine ShowLoadProgress(std::shared_ptr<AsyncOperation> load, Ref<Image> bar, Ref<Text> label) {
    while (!load->isDone()) {
        if (bar) {
            // The cap at 1 lets the comparison below be exact; a frame of 0.02 s adds 0.002.
            bar->setFillAmount(
                std::min(1.0f, bar->fillAmount() + kFillPerSecond * Time::deltaTime()));
            SetText(label, Format("<size=35>{0:0}%</size>", bar->fillAmount() * 100));
            if (load->progress() >= kReadyProgress && bar->fillAmount() == 1)
                load->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

void Loading::Start() {
    StartRoutine(LoadWithProgress());
}

Routine Loading::LoadWithProgress() {
    co_await NextFrame();
    co_await ShowLoadProgress(StartHeldLoad(sceneName), loadingslider, loadingtext);
}

void LOadingTOGame::Load(const std::string& scene) {
    PlayButtonClick();
    // The bar runs on game time, so a scale of 0 would keep it still.
    Time::setTimeScale(1);
    StartRoutine(LoadWithProgress(scene));
}

Routine LOadingTOGame::LoadWithProgress(std::string scene) {
    co_await NextFrame();
    SetShown(loadingPanel, true);
    co_await ShowLoadProgress(StartHeldLoad(scene), loadingslider, loadingtext);
}

}  // namespace rs
