// The comfort settings on the real station, changed on the settings panel as
// a player changes them: each changes what it names at once, is written to
// the store in the frame of the change, and comes back after a restart.

#include <gtest/gtest.h>

#include <functional>

#include "frame/ComfortSettings.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/graphics/camera.h"
#include "platform/player/first_person_controller.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// Settings are changed through taps and slider positions on the panel, and their effect is read
// from the player, camera, crosshair, audio system, input and labels they act on. Sliders share
// one parameterised test, while toggles, crosshair and key bindings have their own. To prove a
// value was kept, restartFromTheStore wipes what the engine still holds and restarts, after which
// the effect is read again. Player() and Eye() look their objects up on every call, so they can be
// used on both sides of a restart.
FirstPersonController& Player() {
    return *FindObjectOfType<FirstPersonController>();
}

// Searches below the player's pivot instead of the whole scene, so another camera cannot be picked
// up by mistake.
Camera& Eye() {
    return *Player().cameraPivot->gameObject().GetComponentInChildren<Camera>(true);
}

class ComfortStation : public StationTest {
  protected:
    // The tasks are finished before the station starts, so it comes up with them already done.
    // Tests in this fixture begin with the scene running.
    void SetUp() override {
        FinishTasks();
        start();
    }

    void openPanel() {
        pressKey(KeyCode::Escape);
        runFrames(2);
    }
    // A finger on a slider's track at `fraction` of its length, as a player sets it.
    void slideTo(const std::string& name, float fraction) {
        // A failed ASSERT leaves this helper but not the test that called it; the test runs on
        // with the failure recorded.
        ASSERT_TRUE(shown(name)) << name << " is hidden";
        const Rect track = object(name).GetComponent<RectTransform>()->screenRect();
        TapAt(engine().input(), track.At({fraction, 0.5f}));
        runFrames(3);
    }
    float sliderValue(const std::string& name) {
        return object(name).GetComponent<Slider>()->value();
    }
    // Forgets what is applied outside the scene, so only the store can bring it back.
    void restartFromTheStore() {
        // Key bindings sit in the engine's input and volumes in its audio system. Both are reset
        // before the restart; the other way round, the reset would wipe out what the restart had
        // just brought back.
        engine().input().ClearBindings();
        engine().System<AudioSystem>().SetChannelVolumes(1, 1);
        restart();
        runFrames(1);
    }
};

// Both readings are functions, not stored values, because the test needs them evaluated again
// after the change and after the restart.
struct SliderSetting {
    const char* slider;
    const char* key;
    // What the setting changes, read from the game.
    std::function<float()> applied;
    // What `applied` reads for a slider value.
    std::function<float(float)> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace. A
// failure then names the slider instead of dumping the struct's bytes.
void PrintTo(const SliderSetting& setting, std::ostream* out) {
    *out << setting.slider;
}

class ComfortSliders : public ComfortStation,
                       public ::testing::WithParamInterface<SliderSetting> {};

TEST_P(ComfortSliders, changes_what_it_names_is_stored_at_once_and_kept_across_a_restart) {
    const SliderSetting& setting = GetParam();
    // Kept to prove that the slider really moves the setting. If 0.8 of the track happened to be
    // the starting value, the other checks could pass with nothing applied.
    const float before = setting.applied();
    openPanel();
    slideTo(setting.slider, 0.8f);
    // The value is read back from the slider, since 0.8 of the track means a different number for
    // each slider's range.
    const float value = sliderValue(setting.slider);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(setting.key), value) << "written in the frame of the change";
    EXPECT_NEAR(setting.applied(), setting.expected(value), 1e-3f);
    EXPECT_NE(setting.applied(), before);

    restartFromTheStore();
    // Checked before the panel is opened again, so the stored value has to take effect without any
    // help from the panel.
    EXPECT_NEAR(setting.applied(), setting.expected(value), 1e-3f);
    openPanel();
    EXPECT_FLOAT_EQ(sliderValue(setting.slider), value) << "the panel shows the kept value";
}

// Read from a fresh controller, so the expectation follows the class's default if that changes.
const float kDefaultLook = FirstPersonController{}.lookSensitivity;

// Volumes and field of view are applied as the slider gives them. Look sensitivity and text scale
// are factors: a text scale of 1.25 expects a font size of 28 * 1.25 = 35. The slider names double
// as test names and as the object names slideTo looks for.
INSTANTIATE_TEST_SUITE_P(
    Settings, ComfortSliders,
    ::testing::Values(
        SliderSetting{"musicVolume", Keys::MusicVolume,
                      [] { return Engine::Current().System<AudioSystem>().musicVolume(); },
                      [](float v) { return v; }},
        SliderSetting{"soundVolume", Keys::SoundVolume,
                      [] { return Engine::Current().System<AudioSystem>().effectsVolume(); },
                      [](float v) { return v; }},
        SliderSetting{"lookSensitivity", Keys::LookSensitivity,
                      [] { return Player().lookSensitivity; },
                      [](float v) { return kDefaultLook * v; }},
        SliderSetting{"fieldOfView", Keys::FieldOfView, [] { return Eye().fieldOfView; },
                      [](float v) { return v; }},
        SliderSetting{"hudTextScale", Keys::HudTextScale,
                      [] { return GameObject::Find("TaskText")->GetComponent<Text>()->fontSize; },
                      [](float v) { return 28 * v; }}),
    [](const auto& info) { return std::string(info.param.slider); });

TEST_F(ComfortStation, the_sound_volume_scales_what_sounds_and_the_music_keeps_its_own) {
    AudioSystem& audio = engine().System<AudioSystem>();
    audio.SetChannelVolumes(0.5f, 0.25f);
    GameObject& speaker = make("Speaker");
    auto& effects = speaker.AddComponent<AudioSource>();
    auto& music = speaker.AddComponent<AudioSource>();
    music.setMusic(true);
    // 80000 samples at 8000 a second make a 10 s clip, long enough that neither voice ends during
    // the test.
    const AudioClipPtr clip =
        std::make_shared<const AudioClip>("Tone", 8000, 1, std::vector<float>(80000, 0.0f));
    effects.setClip(clip);
    music.setClip(clip);
    effects.setVolume(0.8f);
    effects.Play();
    music.Play();
    // Finds the voice by its source's id and gives the volume it is mixed at. The -1 for a source
    // without a voice can match no expected volume, so silence from a missing voice is told apart
    // from a volume of 0.
    auto heard = [&](const AudioSource& source) {
        for (const Voice& voice : audio.Voices())
            if (voice.source == source.id())
                return voice.volume;
        return -1.0f;
    };
    // The source's own volume is multiplied by its channel's: 0.8 * 0.25 = 0.2 for the effect. The
    // music source was left at its own volume and takes the music channel's 0.5.
    EXPECT_FLOAT_EQ(heard(effects), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(heard(music), 0.5f);
    audio.SetChannelVolumes(1, 0);
    EXPECT_FLOAT_EQ(heard(effects), 0) << "a change reaches the voices already sounding";
    EXPECT_FLOAT_EQ(heard(music), 1);
}

TEST_F(ComfortStation, invert_look_turns_the_mouse_the_other_way_and_is_kept) {
    // Aims at a point 10 m ahead before each push, so every measurement starts from the same pitch
    // and the result is the change alone. A negative change means the view went up.
    auto pitchAfterMouseUp = [&] {
        Player().LookAt(Player().transform().position() + Vec3(0, 1.6f, 10));
        const float before = Player().pitch();
        engine().input().InjectAxisDelta("Mouse Y", 5);
        runFrames(2);
        return Player().pitch() - before;
    };
    EXPECT_LT(pitchAfterMouseUp(), 0) << "pushing the mouse up looks up";
    openPanel();
    tap("invertLook");
    EXPECT_EQ(Prefs::GetInt(Keys::InvertLook), 1);
    EXPECT_GT(pitchAfterMouseUp(), 0);
    restartFromTheStore();
    EXPECT_TRUE(Player().invertLook);
    EXPECT_GT(pitchAfterMouseUp(), 0);
}

TEST_F(ComfortStation, the_crosshair_takes_the_chosen_shape_and_colours_and_keeps_them) {
    Image& crosshair = *PlayerRaycastManager_Gas::instance->CrossHair;
    openPanel();
    tap("crosshairShape");
    EXPECT_EQ(text("crosshairShapeText"), "Cross");
    ASSERT_NE(crosshair.sprite, nullptr);
    EXPECT_EQ(crosshair.sprite->name, "CrossHairCross");
    // Each tap moves on by one scheme, so two taps from the first reach index 2, which is the
    // number stored below.
    tap("crosshairColours");
    tap("crosshairColours");
    EXPECT_EQ(text("crosshairColoursText"), "White / Magenta");
    EXPECT_EQ(Prefs::GetInt(Keys::CrosshairShape), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::CrosshairColours), 2);
    // Nothing in view: the idle colour of the pair, not red.
    runFrames(2);
    // The pair is idle colour first and target colour second. With nothing in view the image shows
    // the first, white; passing green to CrosshairTint gives the second, the magenta.
    EXPECT_EQ(crosshair.color, Color::White());
    EXPECT_EQ(ComfortSettings::CrosshairTint(Color::Green()), Color::FromBytes(255, 40, 220));

    restartFromTheStore();
    // Fetched again instead of reusing the earlier reference, as the restart may have replaced the
    // image.
    Image& again = *PlayerRaycastManager_Gas::instance->CrossHair;
    ASSERT_NE(again.sprite, nullptr);
    EXPECT_EQ(again.sprite->name, "CrossHairCross");
    EXPECT_EQ(again.color, Color::White());
}

TEST_F(ComfortStation, tap_to_fill_starts_the_fill_with_one_tap_and_stops_it_with_the_next) {
    openPanel();
    tap("tapToFill");
    EXPECT_EQ(Prefs::GetInt(Keys::TapToFill), 1);
    restartFromTheStore();
    // The button is looked up and the listeners added after the restart, so they sit on the button
    // that took its mode from the store.
    HoldButton& fill = *object("PetrolHoldBtn").GetComponent<HoldButton>();
    int pressed = 0, released = 0;
    fill.onPress.AddListener([&] { ++pressed; });
    fill.onRelease.AddListener([&] { ++released; });
    // The pump's panel shows it while an order is filled; shown here by hand.
    for (Transform* at = &fill.transform(); at; at = at->parent())
        at->gameObject().SetActive(true);
    runFrames(1);
    tap("PetrolHoldBtn");
    EXPECT_TRUE(fill.held()) << "still held after the finger lifted";
    EXPECT_EQ(pressed, 1);
    tap("PetrolHoldBtn");
    EXPECT_FALSE(fill.held());
    // One release over both taps also shows that lifting the finger after the first tap did not
    // fire it.
    EXPECT_EQ(released, 1);
}

TEST_F(ComfortStation, a_rebound_key_presses_the_game_key_shows_on_the_labels_and_is_kept) {
    Input& input = engine().input();
    EXPECT_EQ(text("InteractBtnLabel"), "Use  (E)");
    openPanel();
    // This tap leaves the row waiting, and the next physical key pressed becomes the binding. The
    // keys are injected as physical ones because the binding is what turns them into game keys.
    tap("BindUse");
    EXPECT_EQ(text("BindUseLabel"), "Use: press a key");
    input.InjectPhysicalKeyDown(KeyCode::F);
    input.InjectPhysicalKeyUp(KeyCode::F);
    runFrames(2);
    EXPECT_EQ(text("BindUseLabel"), "Use: F");
    // The store key is built from the game key, E, and the value is the physical key that now
    // presses it, F.
    EXPECT_EQ(Prefs::GetInt(KeyWithIndex(Keys::KeyBindingPrefix, static_cast<int>(KeyCode::E))),
              static_cast<int>(KeyCode::F));
    EXPECT_EQ(text("InteractBtnLabel"), "Use  (F)");

    // Binding C's key to throw swaps them: nothing is left on no key.
    tap("BindThrow");
    input.InjectPhysicalKeyDown(KeyCode::C);
    runFrames(2);
    EXPECT_EQ(text("BindThrowLabel"), "Throw: C");
    // Throw was on Z and shelve on C. Giving C to throw hands Z to shelve, so each action still
    // has a key of its own.
    EXPECT_EQ(text("BindShelveLabel"), "Shelve: Z");
    EXPECT_EQ(text("ThrowBtnLabel"), "Throw  (C)");
    input.InjectPhysicalKeyUp(KeyCode::C);
    runFrames(1);

    restartFromTheStore();
    bool useDown = false, eIgnored = true;
    input.InjectPhysicalKeyDown(KeyCode::F);
    runFrames(1);
    // Code asks for the game key E whatever the binding, so pressing F has to read as E here.
    // Pressing the physical E further down must not.
    useDown = input.GetKeyDown(KeyCode::E);
    input.InjectPhysicalKeyUp(KeyCode::F);
    input.InjectPhysicalKeyDown(KeyCode::E);
    runFrames(1);
    eIgnored = !input.GetKey(KeyCode::E);
    input.InjectPhysicalKeyUp(KeyCode::E);
    EXPECT_TRUE(useDown) << "F presses use";
    EXPECT_TRUE(eIgnored) << "E was bound away";
    EXPECT_EQ(text("InteractBtnLabel"), "Use  (F)");
    EXPECT_EQ(text("ShelveBtnLabel"), "Shelve  (Z)");
}

TEST_F(ComfortStation, settings_out_of_their_range_in_the_store_are_kept_inside_it) {
    Prefs::SetFloat(Keys::FieldOfView, 500);
    Prefs::SetInt(Keys::CrosshairColours, 99);
    Prefs::SetInt(KeyWithIndex(Keys::KeyBindingPrefix, static_cast<int>(KeyCode::E)), -4);
    // Each value is out of range in its own way: 500 comes down to the maximum field of view, 99
    // becomes the last colour scheme, and -4, which names no key, leaves E on its own key.
    restartFromTheStore();
    EXPECT_FLOAT_EQ(Eye().fieldOfView, ComfortSettings::kMaxFieldOfView);
    EXPECT_EQ(ComfortSettings::instance->crosshairColours(),
              static_cast<int>(ComfortSettings::ColourSchemes().size()) - 1)
        << "the nearer end";
    EXPECT_EQ(engine().input().BoundKey(KeyCode::E), KeyCode::E);
    EXPECT_EQ(Prefs::GetFloat(Keys::FieldOfView), 500) << "nothing saved is overwritten unasked";
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

TEST_F(ComfortStation, a_gamepad_walks_looks_presses_and_names_its_buttons_while_in_use) {
    Input& input = engine().input();
    FirstPersonController& player = Player();
    const Vec3 from = player.transform().position();
    const float yaw = player.transform().eulerAngles().y;

    input.InjectPadStick(PadStick::Left, {0, 1});
    input.InjectPadStick(PadStick::Right, {1, 0});
    runFor(0.5);
    // Both sticks are centred again so the player stands still for the rest of the test, while the
    // pad stays the device used last, which the labels go by.
    input.InjectPadStick(PadStick::Left, {0, 0});
    input.InjectPadStick(PadStick::Right, {0, 0});
    runFrames(1);
    EXPECT_GT(glm::distance(player.transform().position(), from), 1) << "walked";
    EXPECT_GT(std::abs(player.transform().eulerAngles().y - yaw), 20) << "looked round";
    EXPECT_EQ(text("InteractBtnLabel"), "Use  (A)");
    EXPECT_EQ(text("BackButtonLabel"), "Settings  (B)");

    input.InjectPadButton(PadButton::South, true);
    runFrames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::E)) << "A is use";
    input.InjectPadButton(PadButton::South, false);
    input.InjectPadButton(PadButton::East, true);
    runFrames(2);
    EXPECT_TRUE(shown("pannel")) << "B is back: the settings panel opens";
    input.InjectPadButton(PadButton::East, false);
    input.InjectPadButton(PadButton::Start, true);
    runFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "start pauses";
    EXPECT_TRUE(shown("pausePanel"));
    // Start is let go for a frame before it is pressed again, so that the second press counts as a
    // new one and not as the first still held.
    input.InjectPadButton(PadButton::Start, false);
    runFrames(1);
    input.InjectPadButton(PadButton::Start, true);
    runFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "and again resumes";

    input.InjectPhysicalKeyDown(KeyCode::W);
    runFrames(2);
    input.InjectPhysicalKeyUp(KeyCode::W);
    EXPECT_EQ(text("InteractBtnLabel"), "Use  (E)") << "the keyboard was used last";
}

}  // namespace
}  // namespace rs
