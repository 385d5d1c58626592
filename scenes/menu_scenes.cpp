/*
 * Builds the splash, main menu and loading scenes out of objects, widgets and behaviours. The
 * three builders start alike: AddAdManager, then TitleScreen for the camera, click sound and
 * titled canvas, whose transform becomes the parent of the rest. The behaviours that run a scene
 * sit on the canvas object, and the builder hands them references to the panels, bars and labels
 * they work with. Buttons lead back to those behaviours through listeners, mostly bound by
 * MenuButton. The builders only set up the starting state; what happens later comes from the
 * behaviours and the listeners.
 */
#include "scenes/menu_scenes.h"

#include <functional>

#include "ads/small_banner.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/Loading.h"
#include "frame/MenuHandler.h"
#include "frame/ScreenResolutionHandler.h"
#include "frame/Splash.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/game_clips.h"
#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "scenes/ad_manager_setup.h"
#include "scenes/station/station_scene.h"
#include "scenes/station/ui_kit.h"

namespace rs {
namespace {

using station::Place;

constexpr Color kBackdrop = Color::FromBytes(24, 34, 52);
constexpr Color kTitle = Color::FromBytes(250, 214, 90);
constexpr Color kPanel = Color::FromBytes(34, 48, 72);
constexpr Color kGo = Color::FromBytes(60, 150, 90);
constexpr Color kPlain = Color::FromBytes(70, 90, 120);
constexpr Color kStop = Color::FromBytes(170, 60, 50);
constexpr Color kBarTrack = Color::FromBytes(20, 24, 30);
constexpr Color kBarFill = Color::FromBytes(250, 190, 40);

// A camera that clears to the backdrop, the click player that survives the
// menus, and a canvas with the game's title; returns the canvas.
Transform& TitleScreen(const char* subtitle) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.setTag("MainCamera");
    eye.AddComponent<Camera>().clearColor = kBackdrop;

    GameObject& sounds = GameObject::Create("AudioHandler");
    auto& clicks = sounds.AddComponent<AudioHandler>();
    clicks.sfxAudioSource = &sounds.AddComponent<AudioSource>();
    clicks.buttonPressed = GameClip("ButtonClick");

    GameObject& canvas = station::UiCanvas("Canvas", nullptr, 0);
    canvas.AddComponent<ScreenResolutionHandler>();
    Text& heading =
        station::UiText("Title", &canvas.transform(), {{0.5f, 1}, {0, -90}, {900, 110}, {0.5f, 1}},
                        "ROADSTOP", 84, kTitle);
    heading.fontStyle = FontStyle::Bold;
    station::UiText("Subtitle", &canvas.transform(), {{0.5f, 1}, {0, -190}, {900, 50}, {0.5f, 1}},
                    subtitle, 30, Color::White());
    return canvas.transform();
}

// B is deduced from both `behaviour` and `operation`, so the method must be declared in the
// behaviour's own class: one inherited from a base would give two different answers and not
// compile. It must also take no arguments and return nothing.
template <class B>
Button& MenuButton(const std::string& name, Transform& parent, const Place& place, Color face,
                   const std::string& label, B& behaviour, void (B::*operation)()) {
    Button& button = station::UiButton(name, &parent, place, face, label, 28);
    // The listener outlives this call, so it keeps a Ref and looks it up at each click; when that
    // gives null, the click does nothing.
    Ref<B> target = &behaviour;
    button.onClick.AddListener([target, operation] {
        if (B* live = target.get())
            (live->*operation)();
    });
    return button;
}

// A filled bar with its percentage under it, in `parent`.
void ProgressBar(Transform& parent, Ref<Image>& bar, Ref<Text>& label) {
    // Track and fill get the same place and size, so a full bar covers the track exactly and a
    // partly filled one shows the track in the remainder. Change both together.
    station::UiImage("LoadingTrack", &parent, {{0.5f, 0}, {0, 150}, {620, 28}, {0.5f, 0}},
                     kBarTrack);
    Image& fill = station::UiImage("loadingslider", &parent,
                                   {{0.5f, 0}, {0, 150}, {620, 28}, {0.5f, 0}}, kBarFill);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    // Starts empty, to agree with the 0% in the label below. The label's size tag sets that text
    // at 35 in place of the widget's own 30.
    fill.setFillAmount(0);
    // The results go straight into the caller's fields, so the behaviour that owns them can move
    // the bar and change the text later.
    bar = &fill;
    label = &station::UiText("loadingtext", &parent, {{0.5f, 0}, {0, 90}, {400, 50}, {0.5f, 0}},
                             "<size=35>0%</size>", 30, Color::White());
}

}  // namespace

void BuildSplashScene(Scene&) {
    AddAdManager();
    Transform& canvas = TitleScreen("Your roadside gas station");
    auto& splash = canvas.gameObject().AddComponent<Splash>();

    // Both this panel and the privacy notice below are left active here, unlike the menu's hidden
    // panels; the splash behaviour receives a reference to each.
    GameObject& picture = station::UiFill("splashe", &canvas);
    station::UiText("SplashLine", &picture.transform(), {{0.5f, 0.5f}, {0, -40}, {900, 50}},
                    "Fuel, wash, stock and sell", 30, Color::White());
    // The splash moves on by itself once it shows, after the notice if there is one.
    picture.AddComponent<LoadingScript>();
    MenuButton("MoreAppsBtn", picture.transform(), {{1, 0}, {-30, 30}, {220, 64}, {1, 0}}, kPlain,
               "More Apps", splash, &Splash::More_Apps);
    splash.splashe = &picture;

    // Low enough to leave the title and its subtitle in sight, on a 20:9 screen too.
    GameObject& notice = station::UiFill("Privacy", &canvas);
    // Black at 0.6 opacity dims what lies behind the notice but lets 40% of it through.
    notice.AddComponent<Image>().color = Color(0, 0, 0, 0.6f);
    Image& window = station::UiImage("PrivacyWindow", &notice.transform(),
                                     {{0.5f, 0.5f}, {0, -100}, {820, 340}}, kPanel, true);
    station::UiText("PrivacyText", &window.transform(),
                    {{0.5f, 1}, {0, -30}, {760, 180}, {0.5f, 1}},
                    "We use your data to show advertisements and to improve the game. Read our "
                    "privacy policy to learn more.",
                    28, Color::White());
    // The two buttons are 320 wide and centred 190 to either side of the middle, so they span 30
    // to 350 each way. That leaves 60 between them and 60 to each edge of the 820-wide window.
    MenuButton("PrivacyPolicyBtn", window.transform(),
               {{0.5f, 0}, {-190, 40}, {320, 70}, {0.5f, 0}}, kPlain, "Privacy Policy", splash,
               &Splash::Pivacy_policy);
    MenuButton("AgreeBtn", window.transform(), {{0.5f, 0}, {190, 40}, {320, 70}, {0.5f, 0}}, kGo,
               "Accept", splash, &Splash::Agree);
    splash.Privacy = &notice;
}

void BuildMenuScene(Scene&) {
    AddAdManager();
    Transform& canvas = TitleScreen("Main menu");
    // Both behaviours go on the canvas object, not on a panel, so hiding a panel does not switch
    // off the code that has to bring it back.
    auto& menu = canvas.gameObject().AddComponent<MenuHandler>();
    auto& loader = canvas.gameObject().AddComponent<LOadingTOGame>();

    // Has the same place and size as modePanel below, so the two are meant to take turns: shown
    // together, their buttons would overlap.
    GameObject& main = station::UiPanel("mainPanel", &canvas, {{0.5f, 0.5f}, {0, -90}, {900, 360}});
    MenuButton("PlayBtn", main.transform(), {{0.5f, 1}, {0, 0}, {360, 90}, {0.5f, 1}}, kGo, "Play",
               menu, &MenuHandler::Play);
    // The three buttons of this row are 230 wide and 250 apart, which leaves gaps of 20. The row
    // spans 730 of the panel's 900.
    MenuButton("RateUsBtn", main.transform(), {{0.5f, 1}, {-250, -120}, {230, 70}, {0.5f, 1}},
               kPlain, "Rate Us", menu, &MenuHandler::RateUs);
    MenuButton("MoreGamesBtn", main.transform(), {{0.5f, 1}, {0, -120}, {230, 70}, {0.5f, 1}},
               kPlain, "More Games", menu, &MenuHandler::MoreGames);
    MenuButton("PrivacyPolicyBtn", main.transform(), {{0.5f, 1}, {250, -120}, {230, 70}, {0.5f, 1}},
               kPlain, "Privacy Policy", menu, &MenuHandler::PrivacyPolicy);
    menu.mainPanel = &main;

    GameObject& exit = station::UiFill("exitPanel", &canvas);
    Image& question = station::UiImage("ExitWindow", &exit.transform(),
                                       {{0.5f, 0.5f}, {0, -60}, {620, 260}}, kPanel, true);
    station::UiText("ExitText", &question.transform(), {{0.5f, 1}, {0, -30}, {560, 60}, {0.5f, 1}},
                    "Leave the game?", 34, Color::White());
    MenuButton("YesBtn", question.transform(), {{0.5f, 0}, {-140, 30}, {220, 70}, {0.5f, 0}}, kStop,
               "Yes", menu, &MenuHandler::Yes);
    MenuButton("NoBtn", question.transform(), {{0.5f, 0}, {140, 30}, {220, 70}, {0.5f, 0}}, kPlain,
               "No", menu, &MenuHandler::No);
    // Hidden only once its contents are built. The reference kept in `menu`, and the one the Exit
    // button captures, are the ways back to it.
    exit.SetActive(false);
    menu.exitPanel = &exit;
    // The menu's way out asks first.
    Ref<GameObject> mainRef = &main, exitRef = &exit;
    station::UiButton("ExitBtn", &main.transform(), {{0.5f, 1}, {0, -220}, {230, 64}, {0.5f, 1}},
                      kStop, "Exit", 28)
        .onClick.AddListener([mainRef, exitRef] {
            // This listener deals with the whole click without going through a MenuHandler method,
            // so it has to start the click sound itself.
            PlayButtonClick();
            // The panels are checked separately, so losing one does not stop the other from being
            // switched.
            if (mainRef)
                mainRef->SetActive(false);
            if (exitRef)
                exitRef->SetActive(true);
        });

    GameObject& modes =
        station::UiPanel("modePanel", &canvas, {{0.5f, 0.5f}, {0, -90}, {900, 360}});
    // MenuButton binds only methods without arguments, and Load needs the scene's name, so this
    // listener is written out, with the same check for a loader that is gone.
    station::UiButton("GasStationBtn", &modes.transform(),
                      {{0.5f, 1}, {0, 0}, {420, 100}, {0.5f, 1}}, kGo, "Gas Station", 32)
        .onClick.AddListener([target = Ref<LOadingTOGame>(&loader)] {
            if (LOadingTOGame* live = target.get())
                live->Load(kStationSceneName);
        });
    MenuButton("BackBtn", modes.transform(), {{0.5f, 1}, {0, -140}, {230, 64}, {0.5f, 1}}, kPlain,
               "Back", menu, &MenuHandler::BackButton);
    modes.SetActive(false);
    menu.modePanel = &modes;

    GameObject& loading = station::UiFill("loadingPanel", &canvas);
    // The same colour the camera clears to, so the panel looks like an empty screen and not like a
    // box laid over the menu.
    loading.AddComponent<Image>().color = kBackdrop;
    station::UiText("LoadingTitle", &loading.transform(), {{0.5f, 0.5f}, {0, 40}, {900, 80}},
                    "Opening your station...", 40, kTitle);
    // Fills the loader's own bar and label fields. The loader sits on the canvas, so it keeps
    // these references while the panel is hidden.
    ProgressBar(loading.transform(), loader.loadingslider, loader.loadingtext);
    loading.SetActive(false);
    // The loader and the menu share this one panel, so either can show it.
    loader.loadingPanel = &loading;
    menu.loadingPanel = &loading;

    // Along the top edge, above the title: the menu's buttons are all in the middle.
    GameObject::Create("small_banner").AddComponent<small_banner>().adPosition =
        ads::AdPosition::Top;
}

void BuildLoadingScene(Scene&) {
    AddAdManager();
    Transform& canvas = TitleScreen("Back to the main menu");
    auto& loading = canvas.gameObject().AddComponent<Loading>();
    // The scene to go to, given by name: it has to match the name the main menu is registered
    // under, and nothing here checks that.
    loading.sceneName = "Menu";
    // Placed directly on the canvas, not in a hidden panel as in the menu, so the bar is in view
    // from the start.
    ProgressBar(canvas, loading.loadingslider, loading.loadingtext);
}

}  // namespace rs
