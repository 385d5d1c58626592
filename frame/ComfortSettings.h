#pragma once
// The settings that make the game comfortable to play, on the settings
// panel: music and sound volume, look sensitivity and invert look, the field
// of view, the HUD's text size, the crosshair's shape and colours, tap-to-fill
// instead of hold-to-fill, and the keys. Each change is written to the store
// in the frame it is made and applied at once; the station's start reads them
// back and applies them all.
//
// It also keeps the on-screen key buttons' labels honest: "Use  (E)" names the
// key bound to use now, or the gamepad's button while the pad was used last.

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace rs {

class ComfortSettings : public Behaviour {
  public:
    static inline Ref<ComfortSettings> instance;

    // Ranges of the sliders; values read from the store are kept inside them.
    static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 3;
    static constexpr float kMinFieldOfView = 50, kMaxFieldOfView = 100;
    static constexpr float kMinTextScale = 0.75f, kMaxTextScale = 1.5f;

    // Ring is the station's own crosshair picture, a ring round a dot.
    enum class CrosshairShape { Ring, Cross, Dot };
    static constexpr int kCrosshairShapes = 3;
    // Pairs of colours, nothing in view / something to use, told apart by
    // players who cannot tell red from green (or blue from yellow).
    struct CrosshairColours {
        const char* name;
        Color idle;
        Color onTarget;
    };
    static const std::vector<CrosshairColours>& ColourSchemes();

    // The keys a player may bind, with the words their buttons show.
    struct Action {
        KeyCode key;
        const char* words;
    };
    static const std::vector<Action>& BindableKeys();

    // --- scene references (wired by the settings screen) ---
    // Canvases whose texts the HUD text size scales.
    std::vector<Ref<GameObject>> HudRoots;
    Ref<Slider> musicVolume, soundVolume, lookSensitivity, fieldOfView, hudTextScale;
    Ref<Toggle> invertLook, tapToFill;
    Ref<Text> crosshairShapeText, crosshairColoursText;
    // One label per bindable key, in BindableKeys' order.
    std::vector<Ref<Text>> bindingLabels;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- the panel's controls ---
    void MusicVolume(float volume);
    void SoundVolume(float volume);
    void LookSensitivity(float factor);
    void InvertLook(bool inverted);
    void FieldOfView(float degrees);
    void HudTextScale(float factor);
    void NextCrosshairShape();
    void NextCrosshairColours();
    void TapToFill(bool on);
    // Waits for the next key pressed and binds it to BindableKeys()[index];
    // Escape (or the pad's back button) cancels.
    void Rebind(int index);

    // Applies what holds off the station too, the volumes and the keys, from
    // the store: the game's start does, so the splash and the menu already
    // play at the chosen volumes and take the chosen keys.
    static void ApplyAtStart();

    // The crosshair's colour for what the look ray says: red (nothing to
    // use) and green (something to use) become the chosen pair.
    static Color CrosshairTint(const Color& meaning);
    // The label of a key button: its words and the key or pad button that presses it.
    static std::string KeyLabel(const std::string& words, KeyCode key);

    float musicVolumeValue() const { return music_; }
    float soundVolumeValue() const { return sound_; }
    float lookSensitivityValue() const { return sensitivity_; }
    float fieldOfViewValue() const { return fov_; }
    float hudTextScaleValue() const { return textScale_; }
    CrosshairShape crosshairShape() const { return shape_; }
    int crosshairColours() const { return colours_; }
    bool tapToFillValue() const { return tapToFill_; }
    bool invertLookValue() const { return invert_; }
    // Which key waits for a new key, or −1.
    int rebinding() const { return rebinding_; }

  private:
    void Load();
    void ShowValues();
    void ApplyVolumes() const;
    void ApplyLook() const;
    void ApplyFieldOfView() const;
    void ApplyTextScale();
    void ApplyCrosshair();
    void ApplyTapToFill() const;
    static void ApplyBindings();
    void RefreshBindingLabels();
    void RefreshKeyButtons();

    float music_ = 1, sound_ = 1, sensitivity_ = 1, fov_ = 60, textScale_ = 1;
    bool invert_ = false, tapToFill_ = false;
    CrosshairShape shape_ = CrosshairShape::Dot;
    int colours_ = 0;
    int rebinding_ = -1;

    // What the scene had before any setting, so a factor applies to the original.
    struct TextSize {
        Ref<Text> text;
        float fontSize, minSize, maxSize;
    };
    std::vector<TextSize> textSizes_;
    float baseLook_ = 0, baseTouchLook_ = 0, baseStickLook_ = 0;
    TexturePtr plainCrosshair_;
    // The key buttons' own words ("Use" of "Use  (E)"), by button.
    struct KeyButtonWords {
        Ref<KeyButton> button;
        std::string words;
    };
    std::vector<KeyButtonWords> keyButtons_;
    int labelsVersion_ = -1;
    InputDevice labelsDevice_ = InputDevice::KeyboardAndPointer;
    size_t keyButtonCount_ = 0;
};

}  // namespace rs
