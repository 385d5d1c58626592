/*
 * Keeps the player's comfort settings and puts them into effect on the sound channels, players,
 * cameras, HUD texts, crosshair, hold buttons and key bindings. Start first records the scene's
 * own values, then loads the stored choices, applies them and shows them on the panel. After that
 * each control limits its new value where it has a range, stores it and applies it at once. Scaled
 * settings are worked out from the recorded values, so applying them repeatedly does not add up.
 * Rebinding a key spans several frames: Rebind starts the capture and Update finishes it.
 */
#include "frame/ComfortSettings.h"

#include <algorithm>
#include <cmath>

#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "platform/log.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "platform/ui/rect_transform.h"

namespace rs {
namespace {

constexpr const char* kShapeNames[] = {"Ring", "Cross", "Dot"};

Input& input() {
    return Engine::Current().input();
}

// A setting the player never changed reads as its default; a stored one is
// kept within what the panel offers.
float StoredInRange(const char* key, float fallback, float low, float high) {
    return Prefs::HasKey(key) ? SavedFloat(key, {low, high}) : fallback;
}

// For settings stored as an index into a list. With the four colour schemes the allowed range is 0
// to 3.
int StoredChoice(const char* key, int count) {
    return SavedInt(key, {0, static_cast<double>(count - 1)});
}

float StoredMusicVolume() {
    return StoredInRange(Keys::MusicVolume, 1, 0, 1);
}
float StoredSoundVolume() {
    return StoredInRange(Keys::SoundVolume, 1, 0, 1);
}

// The name is built from the key the game asks for, and the value stored under it is the key the
// player presses instead.
std::string BindingKey(KeyCode gameKey) {
    return KeyWithIndex(Keys::KeyBindingPrefix, static_cast<int>(gameKey));
}

// The crosshair pictures: white, tinted by the image's colour.
TexturePtr ShapePicture(ComfortSettings::CrosshairShape shape) {
    // Each picture is drawn on first use and then shared by later calls.
    static TexturePtr made[ComfortSettings::kCrosshairShapes];
    const int index = static_cast<int>(shape);
    if (made[index])
        return made[index];
    constexpr int kSize = 32;
    TexturePtr picture = Texture::Solid(std::string("CrossHair") + kShapeNames[index], kSize, kSize,
                                        Color(1, 1, 1, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's centre to the middle of the picture: x = 0 gives -15.5 and
            // x = 31 gives 15.5, so the shapes come out symmetrical.
            const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            bool on = false;
            switch (shape) {
                case ComfortSettings::CrosshairShape::Dot:
                    on = r <= kSize / 2.0f;
                    break;
                case ComfortSettings::CrosshairShape::Cross:
                    // Centres at 0.5, 1.5 and 2.5 on either side pass, which makes each bar 6
                    // pixels wide.
                    on = std::abs(dx) <= 3 || std::abs(dy) <= 3;
                    break;
                case ComfortSettings::CrosshairShape::Ring:
                    // A band between 10 and 16 pixels from the middle.
                    on = r <= kSize / 2.0f && r >= kSize / 2.0f - 6;
                    break;
            }
            if (on)
                picture->SetPixel(x, y, Color::White());
        }
    }
    made[index] = picture;
    return picture;
}

}  // namespace

// The position in this list is what gets saved, so reordering the schemes would change what a
// stored choice means.
const std::vector<ComfortSettings::CrosshairColours>& ComfortSettings::ColourSchemes() {
    static const std::vector<CrosshairColours> schemes = {
        {"Red / Green", Color::Red(), Color::Green()},
        // Told apart by brightness and by the blue–yellow axis that most colour-blind eyes keep.
        {"Blue / Yellow", Color::FromBytes(40, 120, 255), Color::FromBytes(255, 220, 0)},
        {"White / Magenta", Color::White(), Color::FromBytes(255, 40, 220)},
        {"Orange / Cyan", Color::FromBytes(255, 140, 0), Color::FromBytes(0, 230, 255)},
    };
    return schemes;
}

// Rebind's index, rebinding_ and bindingLabels all go by position in this list, so its order must
// match the panel's labels.
const std::vector<ComfortSettings::Action>& ComfortSettings::BindableKeys() {
    static const std::vector<Action> keys = {
        {KeyCode::E, "Use"},   {KeyCode::C, "Shelve"},     {KeyCode::Z, "Throw"},
        {KeyCode::P, "Place"}, {KeyCode::R, "Turn Right"}, {KeyCode::L, "Turn Left"},
    };
    return keys;
}

// Red and green stand for "idle" and "on target" here and are swapped for the chosen scheme's
// pair. Under Blue / Yellow, red turns into blue. Another colour, or a call with no settings
// object, gives the colour back unchanged.
Color ComfortSettings::CrosshairTint(const Color& meaning) {
    const ComfortSettings* settings = instance.get();
    if (!settings)
        return meaning;
    const CrosshairColours& scheme = ColourSchemes()[static_cast<size_t>(settings->colours_)];
    if (meaning == Color::Red())
        return scheme.idle;
    if (meaning == Color::Green())
        return scheme.onTarget;
    return meaning;
}

std::string ComfortSettings::KeyLabel(const std::string& words, KeyCode key) {
    const Input& keys = input();
    PadButton button;
    // PadButtonFor fills in the button, so it is read only when that call succeeds. A key without
    // a pad button falls through to the keyboard name even when the gamepad was used last.
    if (keys.lastDevice() == InputDevice::Gamepad && PadButtonFor(key, button))
        return words + "  (" + PadButtonName(button) + ")";
    return words + "  (" + KeyName(keys.BoundKey(key)) + ")";
}

void ComfortSettings::Awake() {
    RegisterOverwrite(instance, *this);
}

void ComfortSettings::Start() {
    // These are the unscaled values that ApplyLook multiplies. They must be read before the first
    // ApplyLook, which overwrites them on the player.
    if (const auto* player = FindObjectOfType<FirstPersonController>()) {
        baseLook_ = player->lookSensitivity;
        baseTouchLook_ = player->touchLookSensitivity;
        baseStickLook_ = player->stickLookSpeed;
        if (player->cameraPivot)
            if (const Camera* eye =
                    player->cameraPivot->gameObject().GetComponentInChildren<Camera>())
                fov_ = eye->fieldOfView;
    }
    // Must be taken before ApplyCrosshair, which replaces DefualtSprirte with the chosen shape.
    if (const PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get())
        plainCrosshair_ = hands->DefualtSprirte;
    for (const Ref<GameObject>& root : HudRoots) {
        if (!root)
            continue;
        // The original sizes are kept for ApplyTextScale, so this has to come before the first
        // scaling.
        for (Text* text : root->GetComponentsInChildren<Text>(true))
            textSizes_.push_back(
                {text, text->fontSize, text->resizeTextMinSize, text->resizeTextMaxSize});
    }
    // Load comes before the Apply calls because they read the fields it fills. ShowValues follows
    // ApplyBindings because its labels show the keys bound by then.
    Load();
    ApplyVolumes();
    ApplyLook();
    ApplyFieldOfView();
    ApplyTextScale();
    ApplyCrosshair();
    ApplyTapToFill();
    ApplyBindings();
    ShowValues();
}

// Reads the volumes straight from the saved values instead of the fields, so it does not depend on
// Load having run.
void ComfortSettings::ApplyAtStart() {
    Engine::Current().System<AudioSystem>().SetChannelVolumes(StoredMusicVolume(),
                                                              StoredSoundVolume());
    ApplyBindings();
}

void ComfortSettings::Load() {
    music_ = StoredMusicVolume();
    sound_ = StoredSoundVolume();
    sensitivity_ = StoredInRange(Keys::LookSensitivity, 1, kMinSensitivity, kMaxSensitivity);
    invert_ = SavedInt(Keys::InvertLook) == 1;
    // The fallback is limited too: a scene camera outside the offered range starts at the nearest
    // end of it.
    fov_ = StoredInRange(Keys::FieldOfView, std::clamp(fov_, kMinFieldOfView, kMaxFieldOfView),
                         kMinFieldOfView, kMaxFieldOfView);
    textScale_ = StoredInRange(Keys::HudTextScale, 1, kMinTextScale, kMaxTextScale);
    shape_ = static_cast<CrosshairShape>(StoredChoice(Keys::CrosshairShape, kCrosshairShapes));
    colours_ = StoredChoice(Keys::CrosshairColours, static_cast<int>(ColourSchemes().size()));
    tapToFill_ = SavedInt(Keys::TapToFill) == 1;
}

// Sets the controls without notifying, so that showing a value does not count as the player
// changing it.
void ComfortSettings::ShowValues() {
    auto show = [](const Ref<Slider>& slider, float value) {
        if (slider)
            slider->SetValueWithoutNotify(value);
    };
    show(musicVolume, music_);
    show(soundVolume, sound_);
    show(lookSensitivity, sensitivity_);
    show(fieldOfView, fov_);
    show(hudTextScale, textScale_);
    if (invertLook)
        invertLook->SetIsOnWithoutNotify(invert_);
    if (tapToFill)
        tapToFill->SetIsOnWithoutNotify(tapToFill_);
    if (crosshairShapeText)
        crosshairShapeText->setText(kShapeNames[static_cast<int>(shape_)]);
    if (crosshairColoursText)
        crosshairColoursText->setText(ColourSchemes()[static_cast<size_t>(colours_)].name);
    RefreshBindingLabels();
}

void ComfortSettings::Update() {
    // rebinding_ is the position of the action waiting for a key, or -1 when none is. The wait is
    // over once the input has stopped capturing.
    if (rebinding_ >= 0 && !input().capturingKey()) {
        const KeyCode pressed = input().TakeCapturedKey();
        const KeyCode action = BindableKeys()[static_cast<size_t>(rebinding_)].key;
        // Cleared before the labels are refreshed, otherwise the row would go on asking for a key.
        rebinding_ = -1;
        // Escape, or no key at all, cancels and leaves the old binding in place.
        if (pressed != KeyCode::None && pressed != KeyCode::Escape) {
            input().BindKey(action, pressed);
            // A swap moves another key too: every binding is written in this frame.
            for (const Action& bindable : BindableKeys())
                Prefs::SetInt(BindingKey(bindable.key),
                              static_cast<int>(input().BoundKey(bindable.key)));
        }
        RefreshBindingLabels();
    }
    // Runs each frame, but returns early unless something the labels depend on has changed.
    RefreshKeyButtons();
}

// --- the controls -------------------------------------------------------------

void ComfortSettings::MusicVolume(float volume) {
    music_ = std::clamp(volume, 0.0f, 1.0f);
    Prefs::SetFloat(Keys::MusicVolume, music_);
    ApplyVolumes();
}

void ComfortSettings::SoundVolume(float volume) {
    sound_ = std::clamp(volume, 0.0f, 1.0f);
    Prefs::SetFloat(Keys::SoundVolume, sound_);
    ApplyVolumes();
}

void ComfortSettings::LookSensitivity(float factor) {
    // A factor on the scene's own look speeds, not a speed itself: 1 leaves them as they were.
    sensitivity_ = std::clamp(factor, kMinSensitivity, kMaxSensitivity);
    Prefs::SetFloat(Keys::LookSensitivity, sensitivity_);
    ApplyLook();
}

void ComfortSettings::InvertLook(bool inverted) {
    invert_ = inverted;
    Prefs::SetInt(Keys::InvertLook, inverted ? 1 : 0);
    ApplyLook();
}

void ComfortSettings::FieldOfView(float degrees) {
    fov_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
    Prefs::SetFloat(Keys::FieldOfView, fov_);
    ApplyFieldOfView();
}

void ComfortSettings::HudTextScale(float factor) {
    textScale_ = std::clamp(factor, kMinTextScale, kMaxTextScale);
    Prefs::SetFloat(Keys::HudTextScale, textScale_);
    ApplyTextScale();
}

void ComfortSettings::NextCrosshairShape() {
    shape_ = static_cast<CrosshairShape>((static_cast<int>(shape_) + 1) % kCrosshairShapes);
    Prefs::SetInt(Keys::CrosshairShape, static_cast<int>(shape_));
    ApplyCrosshair();
    ShowValues();
}

void ComfortSettings::NextCrosshairColours() {
    // Wraps round after the last scheme: from 3, (3 + 1) % 4 gives 0.
    colours_ = (colours_ + 1) % static_cast<int>(ColourSchemes().size());
    Prefs::SetInt(Keys::CrosshairColours, colours_);
    ApplyCrosshair();
    ShowValues();
}

void ComfortSettings::TapToFill(bool on) {
    tapToFill_ = on;
    Prefs::SetInt(Keys::TapToFill, on ? 1 : 0);
    ApplyTapToFill();
}

// Only starts the capture; Update binds and stores the key once it arrives. An index outside the
// list is ignored. Calling it again while waiting moves the wait to the new action.
void ComfortSettings::Rebind(int index) {
    if (index < 0 || index >= static_cast<int>(BindableKeys().size()))
        return;
    rebinding_ = index;
    input().CaptureNextKey();
    RefreshBindingLabels();
}

// --- applying -------------------------------------------------------------------

void ComfortSettings::ApplyVolumes() const {
    Engine::Current().System<AudioSystem>().SetChannelVolumes(music_, sound_);
}

void ComfortSettings::ApplyLook() const {
    for (FirstPersonController* player : FindObjectsOfType<FirstPersonController>(true)) {
        // Always base times factor: a base of 2 at factor 1.5 gives 3, however often this runs.
        player->lookSensitivity = baseLook_ * sensitivity_;
        player->touchLookSensitivity = baseTouchLook_ * sensitivity_;
        player->stickLookSpeed = baseStickLook_ * sensitivity_;
        player->invertLook = invert_;
    }
}

void ComfortSettings::ApplyFieldOfView() const {
    for (const FirstPersonController* player : FindObjectsOfType<FirstPersonController>(true)) {
        if (!player->cameraPivot)
            continue;
        if (Camera* eye = player->cameraPivot->gameObject().GetComponentInChildren<Camera>(true))
            eye->fieldOfView = fov_;
    }
}

void ComfortSettings::ApplyTextScale() {
    // Texts that no longer exist are dropped first, because the loop below uses each one without
    // checking.
    std::erase_if(textSizes_, [](const TextSize& size) { return !size.text; });
    for (const TextSize& size : textSizes_) {
        // Worked out from the recorded size: a text of 20 becomes 24 at 1.2 and is 20 again at 1.
        size.text->fontSize = size.fontSize * textScale_;
        size.text->resizeTextMinSize = size.minSize * textScale_;
        size.text->resizeTextMaxSize = size.maxSize * textScale_;
    }
}

void ComfortSettings::ApplyCrosshair() {
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (!hands)
        return;
    // Ring means the scene's own crosshair picture when it had one; the drawn ring only stands in
    // when it had none.
    const TexturePtr shape =
        shape_ == CrosshairShape::Ring && plainCrosshair_ ? plainCrosshair_ : ShapePicture(shape_);
    if (Image* crosshair = hands->CrossHair.get()) {
        // While the scanner's viewfinder shows, it stays; the new shape comes after it.
        if (crosshair->sprite == hands->DefualtSprirte)
            crosshair->sprite = shape;
        // What the crosshair means is read back from its colour. The scheme may have changed just
        // before, so the on-target colours of all schemes are tried. Going from Blue / Yellow to
        // White / Magenta, yellow is recognised as on target and becomes magenta; a colour that
        // matches none counts as idle.
        const bool onTarget = std::any_of(
            ColourSchemes().begin(), ColourSchemes().end(),
            [&](const CrosshairColours& scheme) { return crosshair->color == scheme.onTarget; });
        crosshair->color = CrosshairTint(onTarget ? Color::Green() : Color::Red());
    }
    hands->DefualtSprirte = shape;
}

void ComfortSettings::ApplyTapToFill() const {
    for (HoldButton* button : FindObjectsOfType<HoldButton>(true))
        button->latching = tapToFill_;
}

void ComfortSettings::ApplyBindings() {
    Input& keys = input();
    // Starts again from the default keys, so actions without a stored binding keep theirs.
    keys.ClearBindings();
    for (const Action& bindable : BindableKeys()) {
        const std::string key = BindingKey(bindable.key);
        if (!Prefs::HasKey(key))
            continue;
        const int code = SavedInt(key);
        // A stored number outside the key codes is skipped with a warning, and so is Escape, which
        // Update does not accept as a binding either.
        if (code <= 0 || code >= kKeyCodeCount || code == static_cast<int>(KeyCode::Escape)) {
            Log::Warning("The saved key binding \"" + key + "\" is " + std::to_string(code) +
                         ", which is no key; " + bindable.words + " stays on " +
                         KeyName(bindable.key));
            continue;
        }
        keys.BindKey(bindable.key, static_cast<KeyCode>(code));
    }
}

void ComfortSettings::RefreshBindingLabels() {
    const std::vector<Action>& keys = BindableKeys();
    // Stops at the shorter of the two lists, so a panel with fewer labels than actions is fine.
    for (size_t i = 0; i < keys.size() && i < bindingLabels.size(); ++i) {
        if (Text* label = bindingLabels[i].get())
            label->setText(static_cast<int>(i) == rebinding_
                               ? std::string(keys[i].words) + ": press a key"
                               : std::string(keys[i].words) + ": " +
                                     KeyName(input().BoundKey(keys[i].key)));
    }
}

void ComfortSettings::RefreshKeyButtons() {
    const std::vector<KeyButton*> buttons = FindObjectsOfType<KeyButton>(true);
    const Input& keys = input();
    // Relabels only when the number of buttons, the bindings or the last used device differs from
    // the previous pass.
    if (buttons.size() == keyButtonCount_ && keys.bindingsVersion() == labelsVersion_ &&
        keys.lastDevice() == labelsDevice_)
        return;
    keyButtonCount_ = buttons.size();
    labelsVersion_ = keys.bindingsVersion();
    labelsDevice_ = keys.lastDevice();
    for (KeyButton* button : buttons) {
        Text* label = button->gameObject().GetComponentInChildren<Text>(true);
        if (!label)
            continue;
        // A button's words are taken from its label once and remembered, since the text is
        // rewritten below with whichever key or pad button applies.
        auto known = std::find_if(
            keyButtons_.begin(), keyButtons_.end(),
            [button](const KeyButtonWords& entry) { return entry.button.get() == button; });
        if (known == keyButtons_.end()) {
            // "Use  (E)": the words are what stands before the key in brackets.
            std::string words = label->text();
            // In "Use  (E)" the last " (" starts at 4, which leaves "Use " with one space for the
            // loop below to remove.
            if (const size_t open = words.rfind(" ("); open != std::string::npos)
                words = words.substr(0, open);
            while (!words.empty() && words.back() == ' ')
                words.pop_back();
            keyButtons_.push_back({button, words});
            // Adding an entry can move the vector's storage, so the iterator is taken afresh.
            known = keyButtons_.end() - 1;
        }
        label->setText(KeyLabel(known->words, button->key));
    }
    // Forgets the words of buttons that no longer exist.
    std::erase_if(keyButtons_, [](const KeyButtonWords& entry) { return !entry.button; });
}

}  // namespace rs
