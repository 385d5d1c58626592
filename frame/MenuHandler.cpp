/*
 * Swaps the menu's panels and passes quitting and the web pages on to shared helpers. Each panel
 * change hides one panel and shows another, so the order of play, back and no leaves one of the
 * two showing.
 */
#include "frame/MenuHandler.h"

#include "ads/AdmobAdsManager.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/application_quit.h"
#include "frame/game_settings.h"
#include "frame/scene_objects.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace rs {
void PlayButtonClick() {
    // A scene without a sound player just stays silent.
    if (AudioHandler* sounds = AudioHandler::instance.get())
        sounds->PlaySound();
}

void MenuHandler::Play() {
    PlayButtonClick();
    // The ad is optional: with no manager the panels still change at once.
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance.get())
        ads->ShowInterstitial();
    SetShown(mainPanel, false);
    SetShown(modePanel, true);
}

void MenuHandler::BackButton() {
    PlayButtonClick();
    SetShown(modePanel, false);
    SetShown(mainPanel, true);
}

void MenuHandler::No() {
    PlayButtonClick();
    SetShown(exitPanel, false);
    SetShown(mainPanel, true);
}

void MenuHandler::Yes() {
    Log::Info("Quitong");
    RequestApplicationQuit();
}

void MenuHandler::Quit() {
    PlayButtonClick();
    RequestApplicationQuit();
}

void MenuHandler::RateUs() {
    OpenSettingAddress(Settings_Keys::StorePage, "game's store page");
}

void MenuHandler::MoreGames() {
    OpenSettingAddress(Settings_Keys::MakerPage, "maker's store page");
}

void MenuHandler::PrivacyPolicy() {
    OpenSettingAddress(Settings_Keys::PrivacyPolicy, "privacy policy");
}

}  // namespace rs
