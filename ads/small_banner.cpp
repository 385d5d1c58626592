#include "ads/small_banner.h"

#include "ads/AdmobAdsManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace rs {
namespace {

const std::string& ActiveSceneName() {
    return Engine::Current().scenes().activeScene().name();
}

}  // namespace

void small_banner::Start() {
    homeScene_ = ActiveSceneName();
    DontDestroyOnLoad(transform().root()->gameObject());
    Update();
}

void small_banner::Update() {
    if (ActiveSceneName() != homeScene_) {
        if (shown_)
            HideBanner(bannerType);
        // Its screen makes a new one when it comes back.
        Destroy(gameObject());
        return;
    }
    // A run that starts on this screen starts the SDK in the same frame; the
    // banner goes up as soon as the SDK can take the request.
    const AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
    if (shown_ || !manager || !manager->isAdmobInitialized)
        return;
    ShowBanner(bannerType, adPosition);
    shown_ = true;
}

}  // namespace rs
