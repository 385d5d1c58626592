#pragma once
// The rows of the settings panel: a label on the left of a column and its
// control on the right (a switch, a slider or a button that steps through
// choices), and the operation each control calls on its behaviour.

#include <string>

#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace rs::station {

// A column of rows on the panel: its left edge and width, from the top down.
struct SettingsColumn {
    Transform* board;
    float left;
    float width;
    float firstRow;  // the first row's middle, from the board's top
    float rowHeight;

    float RowY(int row) const { return firstRow - row * rowHeight; }
};

Toggle& SwitchRow(const std::string& name, const SettingsColumn& column, int row,
                  const std::string& label);
Slider& SliderRow(const std::string& name, const SettingsColumn& column, int row,
                  const std::string& label, float min, float max);
// A button showing the current choice; its text is `name` + "Text".
Button& ChoiceRow(const std::string& name, const SettingsColumn& column, int row,
                  const std::string& label, Text*& choiceText);

template <typename Owner, typename Operation>
void OnSwitch(Toggle& toggle, Owner& owner, Operation operation) {
    toggle.onValueChanged.AddListener([target = Ref<Owner>(&owner), operation](bool on) {
        if (target)
            (target.get()->*operation)(on);
    });
}

template <typename Owner, typename Operation>
void OnSlide(Slider& slider, Owner& owner, Operation operation) {
    slider.onValueChanged.AddListener([target = Ref<Owner>(&owner), operation](float value) {
        if (target)
            (target.get()->*operation)(value);
    });
}

template <typename Owner, typename Operation>
void OnTap(Button& button, Owner& owner, Operation operation) {
    button.onClick.AddListener([target = Ref<Owner>(&owner), operation] {
        if (target)
            (target.get()->*operation)();
    });
}

}  // namespace rs::station
