/*
 * Runs the colour picker around two colours held by the computer: picker changes go through
 * Preview into Color, and BuyColor copies Color into DefaultColor, paints the walls and saves.
 * SetButtons compares the two to choose which buttons show. Start restores or resets the colours,
 * and a delayed changeValue then hooks up the picker and seeds it. Until a purchase goes through,
 * the wall material keeps its old colour.
 */
#include "decoration/ColorPickerTester.h"

#include <string>

#include "frame/AudioClipsSource_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

// Compared with a squared distance, so it allows about 0.00001 on a single channel. One step of an
// 8-bit channel is 1/255, about 0.0039, whose square is about 0.000015, so colours one step apart
// still count as different.
constexpr float kSameColorBelow = 9.99999944e-11f;

ComputerManager_Gas* Computer() {
    return ComputerManager_Gas::insatnce.get();
}

// Sets emission along with the base colour, so the walls do not keep glowing in the previous one.
void PaintWalls(ComputerManager_Gas& computer, Color color) {
    if (!computer.OrignalMaterial)
        return;
    computer.OrignalMaterial->color = color;
    computer.OrignalMaterial->emission = color;
}

void PlayClick() {
    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
}

}  // namespace

bool SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kSameColorBelow;
}

// With no saved colour, Color is set equal to DefaultColor, so the screen starts with nothing left
// to buy.
void ColorPickerTester::Start() {
    RegisterKeepFirst(instance, *this);
    if (ComputerManager_Gas* computer = Computer()) {
        if (Prefs::HasKey(Keys::SavedColor)) {
            Log::Info("SavedColor");
            computer->GetSavedColor();
        } else {
            computer->Color = computer->DefaultColor;
            PaintWalls(*computer, computer->DefaultColor);
            Log::Info("DefaultColor");
        }
    }
    Invoke([this] { changeValue(); }, kFirstShowSeconds);
    SetBtnText();
}

void ColorPickerTester::SetBtnText() {
    if (!BuyButton)
        return;
    if (Text* text = BuyButton->GetComponentInChildren<Text>(true))
        text->setText(std::to_string(ColorBuyPrice));
}

// Touches the swatch and the computer's Color but not the wall material, which is why a preview
// can be dropped without repainting anything.
void ColorPickerTester::Preview(Color color) {
    if (material) {
        material->color = color;
        material->emission = color;
    }
    if (ComputerManager_Gas* computer = Computer())
        computer->Color = color;
    SetButtons();
}

void ColorPickerTester::changeValue() {
    ComputerManager_Gas* computer = Computer();
    if (!picker || !computer)
        return;
    // One listener does it all; listening again on every reset would only pile up copies.
    if (!listening_) {
        // The listener holds a Ref and tests it, so a colour change that arrives after this object
        // is gone does nothing.
        Ref<ColorPickerTester> self = this;
        picker->onValueChanged.AddListener([self](Color color) {
            if (self)
                self->Preview(color);
        });
        listening_ = true;
    }
    // Color must already hold the wanted value here: the picker and the swatch are both reset from
    // it.
    picker->setColor(computer->Color);
    if (material) {
        material->color = picker->color();
        material->emission = computer->Color;
    }
}

// Decides by colour, not by what was pressed: steering the picker back to the bought colour by
// hand also hides Buy and Default and shows Selected.
void ColorPickerTester::SetButtons() {
    if (ComputerManager_Gas* computer = Computer()) {
        const bool bought = SameColor(computer->Color, computer->DefaultColor);
        SetShown(BuyButton, !bought);
        SetShown(DefaultButton, !bought);
        SetShown(SelectedButton, bought);
    }
    SetBtnText();
}

// IsOpen starts true, so the first call closes the picker. Closing also drops the preview, so an
// unbought colour does not linger in Color.
void ColorPickerTester::OpenColorPicker() {
    const bool wasOpen = IsOpen;
    IsOpen = !IsOpen;
    if (wasOpen)
        SetDefaultColor();
    if (picker)
        picker->gameObject().SetActive(IsOpen);
}

void ColorPickerTester::SetDefaultColor() {
    ComputerManager_Gas* computer = Computer();
    if (!computer)
        return;
    if (picker) {
        picker->setColor(computer->DefaultColor);
        if (material)
            material->color = picker->color();
    }
    // Put back before the two calls below, because changeValue seeds the picker from Color and
    // SetButtons compares it with DefaultColor.
    computer->Color = computer->DefaultColor;
    changeValue();
    SetButtons();
}

void ColorPickerTester::BuyColor() {
    ComputerManager_Gas* computer = Computer();
    if (!computer)
        return;
    // Holding exactly the price is enough: 500 coins buy a colour that costs 500, while 499 bring
    // up the no-cash panel.
    if (SavedInt(Keys::Coins) < ColorBuyPrice) {
        // Grows from nothing each time: the OK button shrinks it away.
        if (computer->NoCashBg && computer->NoCashPannel && !computer->NoCashPannel->activeSelf())
            computer->NoCashBg->transform().setLocalScale({0, 0, 0});
        // A panel that is already up keeps its present scale, so a second tap does not snap it
        // back to nothing.
        SetShown(computer->NoCashPannel, true);
        if (computer->NoCashBg)
            Tweens::Scale(computer->NoCashBg->transform(), 1, kNoCashSeconds)
                .SetEase(Ease::InOutBack);
    } else {
        ChangeCoins(-ColorBuyPrice);
        computer->ShowInsidePaintCoins();
        // Has to come before SetButtons, which would otherwise still see two different colours and
        // keep the Buy button up.
        computer->DefaultColor = computer->Color;
        PaintWalls(*computer, computer->Color);
        SetButtons();
        computer->SaveColor();
    }
    PlayClick();
}

void ColorPickerTester::NoCash_Ok() {
    PlayClick();
    ComputerManager_Gas* computer = Computer();
    // Without a background there is nothing to shrink, so the panel is hidden at once.
    if (!computer || !computer->NoCashBg) {
        if (computer)
            SetShown(computer->NoCashPannel, false);
        return;
    }
    // The callback keeps its own Ref to the panel and hides it only when the shrink has finished;
    // hiding it now would cut the animation off.
    Ref<GameObject> panel = computer->NoCashPannel;
    Tweens::Scale(computer->NoCashBg->transform(), 0, kNoCashSeconds)
        .SetEase(Ease::InOutBack)
        .OnComplete([panel] { SetShown(panel, false); });
}

}  // namespace rs
