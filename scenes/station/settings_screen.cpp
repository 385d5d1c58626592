#include "scenes/station/settings_screen.h"

#include <string>

#include "ads/PanelAd.h"
#include "frame/PauseHandler.h"
#include "frame/Settings.h"
#include "frame/SlowmoToggler.h"
#include "platform/ui/toggle.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

using namespace hud;

// Over the pause screen (100): the back key opens the panel while paused too.
constexpr int kSettingsSortingOrder = 110;

constexpr Color kBoard{0.07f, 0.09f, 0.14f, 0.95f};
constexpr Color kSwitchOff{0.32f, 0.34f, 0.4f, 1};
constexpr Color kSwitchOn{0.3f, 0.8f, 0.4f, 1};
constexpr Color kKnobOff{0.16f, 0.17f, 0.21f, 1};
constexpr Color kPauseFace{0.2f, 0.45f, 0.9f, 1};
constexpr Color kExitFace{0.8f, 0.22f, 0.18f, 1};

constexpr Vec2 kBoardSize{520, 470};
constexpr float kRowHeight = 76;
constexpr float kFirstRow = -132;

// One switch row: its label on the left, the switch on the right.
Toggle& SwitchRow(const std::string& name, Transform& board, int row, const std::string& label) {
    const float y = kFirstRow - row * kRowHeight;
    UiText(name + "Label", &board, {{0, 1}, {48, y}, {300, 56}, {0, 0.5f}}, label, 30, kWhite,
           TextAnchor::MiddleLeft);
    Image& track =
        UiImage(name, &board, {{1, 1}, {-48, y}, {110, 52}, {1, 0.5f}}, kSwitchOff, true);
    // The knob rests on the left while off; the green one covers the right while on.
    UiImage(name + "Off", &track.transform(), {{0, 0.5f}, {6, 0}, {52, 40}, {0, 0.5f}}, kKnobOff);
    Image& knob = UiImage(name + "On", &track.transform(),
                          {{1, 0.5f}, {-6, 0}, {52, 40}, {1, 0.5f}}, kSwitchOn);
    Toggle& toggle = track.gameObject().AddComponent<Toggle>();
    toggle.setTargetGraphic(&track);
    toggle.setGraphic(&knob);
    return toggle;
}

template <typename Owner, typename Operation>
void OnSwitch(Toggle& toggle, Owner& owner, Operation operation) {
    toggle.onValueChanged.AddListener([target = Ref<Owner>(&owner), operation](bool on) {
        if (target)
            (target.get()->*operation)(on);
    });
}

template <typename Owner, typename Operation>
void OnTap(Button& button, Owner& owner, Operation operation) {
    button.onClick.AddListener([target = Ref<Owner>(&owner), operation] {
        if (target)
            (target.get()->*operation)();
    });
}

// The plain pause: a dimmed screen with its resume button.
GameObject& BuildPausePanel(Transform& root, PauseHandler& pause) {
    GameObject& panel = UiFill("pausePanel", &root);
    panel.AddComponent<Image>().color = kDim;
    UiText("PausedTitle", &panel.transform(), {{0.5f, 0.5f}, {0, 70}, {500, 70}}, "PAUSED", 48,
           kWhite)
        .fontStyle = FontStyle::Bold;
    Button& resume = UiButton("ResumeGameBtn", &panel.transform(),
                              {{0.5f, 0.5f}, {0, -40}, {240, 80}}, kSwitchOn, "Resume", 32);
    OnTap(resume, pause, &PauseHandler::Resume);
    // The medium rectangle in the top left corner, clear of the title, the
    // resume button and the settings board that may open over the pause.
    auto& banner = panel.AddComponent<PanelAd>();
    banner.bannerType = Bannertype::BigBanner;
    banner.adPosition = ads::AdPosition::TopLeft;
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildSettingsScreen() {
    GameObject& root = UiCanvas("Settings", nullptr, kSettingsSortingOrder);
    auto& settings = root.AddComponent<Settings>();
    auto& pause = root.AddComponent<PauseHandler>();
    auto& slowmo = root.AddComponent<SlowmoToggler>();

    // A board in the middle, not the whole screen: the HUD's back button
    // beside it still closes the panel.
    Image& board =
        UiImage("pannel", &root.transform(), {{0.5f, 0.5f}, {0, 0}, kBoardSize}, kBoard, true);
    Transform& face = board.transform();
    UiText("SettingsTitle", &face, {{0.5f, 1}, {0, -20}, {460, 60}, {0.5f, 1}}, "SETTINGS", 40,
           kWhite)
        .fontStyle = FontStyle::Bold;

    Toggle& music = SwitchRow("music", face, 0, "Music");
    Toggle& sound = SwitchRow("sound", face, 1, "Sound");
    Toggle& slow = SwitchRow("slowmo", face, 2, "Slow Motion");
    OnSwitch(music, settings, &Settings::Music);
    OnSwitch(sound, settings, &Settings::Sound);
    OnSwitch(slow, slowmo, &SlowmoToggler::Slowmo);
    settings.music = &music;
    settings.sound = &sound;

    Button& pauseButton =
        UiButton("PauseGameBtn", &face, {{0.5f, 0}, {-120, 44}, {200, 76}, {0.5f, 0}}, kPauseFace,
                 "Pause", 30);
    OnTap(pauseButton, pause, &PauseHandler::Pause);
    Button& exit = UiButton("ExitBtn", &face, {{0.5f, 0}, {120, 44}, {200, 76}, {0.5f, 0}},
                            kExitFace, "Exit", 30);
    OnTap(exit, settings, &Settings::Exit);

    settings.pannel = &board.gameObject();
    pause.pausePanel = &BuildPausePanel(root.transform(), pause);
    board.gameObject().SetActive(false);
}

}  // namespace rs::station
