#include "scenes/ad_manager_setup.h"

#include <exception>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/ad_settings.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace rs {

void AddAdManager() {
    // A manager already lives: a copy would only destroy itself again.
    if (AdmobAdsManager::Instance)
        return;
    AdSettings settings;
    try {
        settings = LoadAdSettings();
    } catch (const std::exception& broken) {
        Log::Error(std::string(broken.what()) + "; the game runs without advertisements");
        return;
    }
    // The manager takes its id set when it wakes, so the fields go in first.
    Engine::BuildScope build;
    GameObject& object = GameObject::Create("AdmobAdsManager");
    auto& manager = object.AddComponent<AdmobAdsManager>();
    manager.enableTestAds = settings.enableTestAds;
    manager.AndroidAdmob_ID = settings.AndroidAdmob_ID;
    manager.IosAndroid_ID = settings.IosAndroid_ID;
    manager.TestAdmob_ID = settings.TestAdmob_ID;
    manager.admob_AppOpen = settings.admob_AppOpen;
    manager.testAppOpenUnit = settings.testAppOpenUnit;
    manager.consentNetwork = settings.consentNetwork;
}

}  // namespace rs
