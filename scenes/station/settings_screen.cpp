/*
 * Builds the settings canvas: a board with two columns of rows, and a separate pause panel. The
 * behaviours are added to the canvas root first, because the rows' listeners need them as targets.
 * Each row is then built and its control tied to an operation, and most controls are also stored
 * in the behaviour's fields so that it can reach them. The board and the pause panel both start
 * hidden, while the root that carries the behaviours is left active.
 */
#include "scenes/station/settings_screen.h"

#include <string>

#include "ads/PanelAd.h"
#include "frame/ComfortSettings.h"
#include "frame/PauseHandler.h"
#include "frame/Settings.h"
#include "frame/SlowmoToggler.h"
#include "platform/ui/toggle.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/settings_rows.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

using namespace hud;

// Over the pause screen (100): the back key opens the panel while paused too.
constexpr int kSettingsSortingOrder = 110;

constexpr Color kBoard{0.07f, 0.09f, 0.14f, 0.95f};
constexpr Color kSwitchOn{0.3f, 0.8f, 0.4f, 1};
constexpr Color kPauseFace{0.2f, 0.45f, 0.9f, 1};
constexpr Color kExitFace{0.8f, 0.22f, 0.18f, 1};
constexpr Color kKeyFace{0.16f, 0.2f, 0.3f, 1};

// Two columns of rows: sound and looking on the left, the HUD, filling and
// the keys on the right.
constexpr Vec2 kBoardSize{1000, 650};
// Right of the middle, clear of the HUD's back button at the bottom left.
constexpr Vec2 kBoardOffset{80, 0};
constexpr float kRowHeight = 56;
// Heights count down from the board's top, so they are negative. Row 7, the last on the left, has
// its middle at -96 - 7 * 56 = -488, which is 162 above the bottom edge of the 650 board and clear
// of the Pause and Exit buttons, whose tops are at 22 + 64 = 86.
constexpr float kFirstRow = -96;
constexpr float kColumnWidth = 450;
constexpr float kLeftColumn = 32;
// The left column ends at 32 + 450 = 482, so the gap to this one is 36. This column ends at 968,
// which leaves the same margin of 32 on the right as on the left. A change to the column width has
// to keep these sums in step.
constexpr float kRightColumn = 518;

// The keys: a button per bindable key, two to a row under the right column's rows.
void BuildKeyButtons(const SettingsColumn& column, int firstRow, ComfortSettings& comfort) {
    const auto& keys = ComfortSettings::BindableKeys();
    // Two buttons share the column with 12 between them: (450 - 12) / 2 = 219 each.
    const float width = (column.width - 12) / 2;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Keys fill the grid from left to right, then down. With firstRow 5, key 3 lands in row 5
        // + 1 = 6 and in the second place, at x = 518 + 231 = 749.
        const int row = firstRow + static_cast<int>(i / 2);
        const float x = column.left + (i % 2) * (width + 12);
        Button& button =
            UiButton(std::string("Bind") + keys[i].words, column.board,
                     {{0, 1}, {x, column.RowY(row)}, {width, 44}, {0, 0.5f}}, kKeyFace, "", 22);
        // The listener keeps its own copy of the index, so each button rebinds the key at its own
        // position in BindableKeys().
        const int index = static_cast<int>(i);
        button.onClick.AddListener([target = Ref<ComfortSettings>(&comfort), index] {
            if (target)
                target->Rebind(index);
        });
        // Labels are appended in key order, so entry i belongs to key i provided the list was
        // empty before. The buttons are made with empty text, and the key's name has to be filled
        // in through these entries.
        comfort.bindingLabels.emplace_back(button.gameObject().GetComponentInChildren<Text>(true));
    }
}

// Works in the same steps for each column: build the rows, then attach the operations. The comfort
// fields are filled at the end, once the controls of both columns exist.
void BuildComfortRows(Transform& face, Settings& settings, SlowmoToggler& slowmo,
                      ComfortSettings& comfort) {
    const SettingsColumn left{&face, kLeftColumn, kColumnWidth, kFirstRow, kRowHeight};
    const SettingsColumn right{&face, kRightColumn, kColumnWidth, kFirstRow, kRowHeight};

    Toggle& music = SwitchRow("music", left, 0, "Music");
    Slider& musicVolume = SliderRow("musicVolume", left, 1, "Music Volume", 0, 1);
    Toggle& sound = SwitchRow("sound", left, 2, "Sound");
    Slider& soundVolume = SliderRow("soundVolume", left, 3, "Sound Volume", 0, 1);
    Toggle& slow = SwitchRow("slowmo", left, 4, "Slow Motion");
    Slider& look = SliderRow("lookSensitivity", left, 5, "Look Speed",
                             ComfortSettings::kMinSensitivity, ComfortSettings::kMaxSensitivity);
    Toggle& invert = SwitchRow("invertLook", left, 6, "Invert Look");
    Slider& fov = SliderRow("fieldOfView", left, 7, "Field Of View",
                            ComfortSettings::kMinFieldOfView, ComfortSettings::kMaxFieldOfView);
    OnSwitch(music, settings, &Settings::Music);
    OnSwitch(sound, settings, &Settings::Sound);
    OnSwitch(slow, slowmo, &SlowmoToggler::Slowmo);
    settings.music = &music;
    settings.sound = &sound;
    // The sliders got their ranges inside SliderRow, before these listeners were attached, so a
    // value adjusted by setting the range does not reach the comfort operations.
    OnSlide(musicVolume, comfort, &ComfortSettings::MusicVolume);
    OnSlide(soundVolume, comfort, &ComfortSettings::SoundVolume);
    OnSlide(look, comfort, &ComfortSettings::LookSensitivity);
    OnSwitch(invert, comfort, &ComfortSettings::InvertLook);
    OnSlide(fov, comfort, &ComfortSettings::FieldOfView);

    Slider& textScale = SliderRow("hudTextScale", right, 0, "HUD Text Size",
                                  ComfortSettings::kMinTextScale, ComfortSettings::kMaxTextScale);
    // ChoiceRow fills these in through its reference parameter, so they are ready to be stored
    // only after both calls below.
    Text* shapeText = nullptr;
    Text* coloursText = nullptr;
    Button& shape = ChoiceRow("crosshairShape", right, 1, "Crosshair", shapeText);
    Button& colours = ChoiceRow("crosshairColours", right, 2, "Crosshair Colours", coloursText);
    Toggle& tapToFill = SwitchRow("tapToFill", right, 3, "Tap To Fill");
    UiText("KeysTitle", &face,
           {{0, 1}, {kRightColumn, right.RowY(4)}, {kColumnWidth, 44}, {0, 0.5f}},
           "Keys: press one, then the new key", 22, kWhite, TextAnchor::MiddleLeft);
    // Row 4 holds the title, so the keys begin in row 5. Six keys would end in row 7, level with
    // the last row on the left; more would run on towards the buttons at the bottom.
    BuildKeyButtons(right, 5, comfort);
    OnSlide(textScale, comfort, &ComfortSettings::HudTextScale);
    OnTap(shape, comfort, &ComfortSettings::NextCrosshairShape);
    OnTap(colours, comfort, &ComfortSettings::NextCrosshairColours);
    OnSwitch(tapToFill, comfort, &ComfortSettings::TapToFill);

    comfort.musicVolume = &musicVolume;
    comfort.soundVolume = &soundVolume;
    comfort.lookSensitivity = &look;
    comfort.invertLook = &invert;
    comfort.fieldOfView = &fov;
    comfort.hudTextScale = &textScale;
    comfort.crosshairShapeText = shapeText;
    comfort.crosshairColoursText = coloursText;
    comfort.tapToFill = &tapToFill;
    // The search runs once, while this screen is being built, so these canvases must exist by then
    // to be collected here. A name that is not found is skipped without a message.
    for (const char* hud : {"HUD", "StoreInputCanvas", "MessageCanvas"})
        if (GameObject* root = GameObject::Find(hud))
            comfort.HudRoots.emplace_back(root);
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
    // Hidden only after its contents are in place; the caller stores the returned object in the
    // PauseHandler, whose Resume the button above calls.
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
    Image& board = UiImage("pannel", &root.transform(), {{0.5f, 0.5f}, kBoardOffset, kBoardSize},
                           kBoard, true);
    Transform& face = board.transform();
    UiText("SettingsTitle", &face, {{0.5f, 1}, {0, -14}, {460, 56}, {0.5f, 1}}, "SETTINGS", 38,
           kWhite)
        .fontStyle = FontStyle::Bold;

    // Added before the rows, since their listeners hold a Ref to it and the rows store their
    // controls in its fields.
    auto& comfort = root.AddComponent<ComfortSettings>();
    BuildComfortRows(face, settings, slowmo, comfort);

    // With the pivot on the bottom edge, both buttons stand 22 above the board's lower edge. Their
    // centres lie 120 to either side of the middle and each is 200 wide, which leaves 40 between
    // them.
    Button& pauseButton =
        UiButton("PauseGameBtn", &face, {{0.5f, 0}, {-120, 22}, {200, 64}, {0.5f, 0}}, kPauseFace,
                 "Pause", 30);
    OnTap(pauseButton, pause, &PauseHandler::Pause);
    Button& exit = UiButton("ExitBtn", &face, {{0.5f, 0}, {120, 22}, {200, 64}, {0.5f, 0}},
                            kExitFace, "Exit", 30);
    OnTap(exit, settings, &Settings::Exit);

    settings.pannel = &board.gameObject();
    // The pause panel hangs from the root and not from the board, so it can be shown while the
    // board is hidden.
    pause.pausePanel = &BuildPausePanel(root.transform(), pause);
    // Only the board is switched off. Deactivating the root instead would also take the behaviours
    // and the pause panel with it.
    board.gameObject().SetActive(false);
}

}  // namespace rs::station
