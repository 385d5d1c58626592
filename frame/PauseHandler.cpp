/*
 * Pauses by setting the time scale to 0 and resumes by setting it to 1, with the panel's own
 * active flag as the record of which state holds.
 */
#include "frame/PauseHandler.h"
#include "ads/AdmobAdsManager.h"

#include "frame/AudioClipsSource_Gas.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace rs {
namespace {

void PlayClick() {
    if (AudioHandler* audio = AudioHandler::instance.get())
        audio->PlaySound();
}

void SetPanelShown(const Ref<GameObject>& panel, bool shown) {
    if (panel)
        panel->SetActive(shown);
}

}  // namespace

void PauseHandler::Pause() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance.get())
        ads->ShowInterstitial();
    PlayClick();
    Time::setTimeScale(0);
    SetPanelShown(pausePanel, true);
}

void PauseHandler::Update() {
    if (!Engine::Current().input().GetKeyDown(KeyCode::Pause))
        return;
    // Reading the panel rather than a separate flag keeps the key in step with a pause or resume
    // made by button.
    if (pausePanel && pausePanel->activeSelf())
        Resume();
    else
        Pause();
}

void PauseHandler::Resume() {
    PlayClick();
    Time::setTimeScale(1);
    SetPanelShown(pausePanel, false);
}

}  // namespace rs
