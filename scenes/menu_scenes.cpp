#include "scenes/menu_scenes.h"

#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "scenes/station/station_scene.h"
#include "scenes/station/ui_kit.h"

namespace rs {
namespace {

using station::Place;

constexpr Color kBackdrop = Color::FromBytes(24, 34, 52);
constexpr Color kTitle = Color::FromBytes(250, 214, 90);

// A camera that clears to the backdrop and a canvas with the scene's title; returns the canvas.
Transform& TitleScreen(const char* title, const char* subtitle) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.setTag("MainCamera");
    eye.AddComponent<Camera>().clearColor = kBackdrop;
    GameObject& canvas = station::UiCanvas("Canvas", nullptr, 0);
    Text& heading = station::UiText("Title", &canvas.transform(),
                                    {{0.5f, 0.5f}, {0, 70}, {900, 110}}, title, 84, kTitle);
    heading.fontStyle = FontStyle::Bold;
    station::UiText("Subtitle", &canvas.transform(), {{0.5f, 0.5f}, {0, -20}, {900, 50}}, subtitle,
                    30, Color::White());
    return canvas.transform();
}

}  // namespace

void BuildSplashScene(Scene&) {
    TitleScreen("ROADSTOP", "Your roadside gas station");
}

void BuildMenuScene(Scene&) {
    TitleScreen("ROADSTOP", "Main menu");
}

void BuildLoadingScene(Scene&) {
    Transform& canvas = TitleScreen("ROADSTOP", "Your station is opening");
    Text& progress =
        station::UiText("LoadingText", &canvas, {{0.5f, 0}, {0, 80}, {600, 50}, {0.5f, 0}},
                        "Loading...", 32, Color::White());
    canvas.gameObject().AddComponent<StationLoader>().progressText = &progress;
}

void StationLoader::Start() {
    loading_ = Engine::Current().scenes().LoadSceneAsync(kStationSceneName);
    loading_->allowSceneActivation = false;
}

void StationLoader::Update() {
    if (!loading_)
        return;
    shownFor_ += Time::unscaledDeltaTime();
    if (progressText) {
        progressText->setText("Loading... " +
                              std::to_string(static_cast<int>(loading_->progress() * 100)) + "%");
    }
    // The screen stays up long enough to be read.
    if (shownFor_ >= kShortestShow)
        loading_->allowSceneActivation = true;
}

}  // namespace rs
