/*
 * Builds single rows of a settings column: a label at the left edge and a switch, slider or button
 * that ends at the right edge. The caller picks only a row number, and the column turns it into a
 * height on the board. The controls come back without listeners, so the caller attaches the
 * operations afterwards.
 */
#include "scenes/station/settings_rows.h"

#include "platform/ui/rect_transform.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

using namespace hud;

constexpr Color kSwitchOff{0.32f, 0.34f, 0.4f, 1};
constexpr Color kSwitchOn{0.3f, 0.8f, 0.4f, 1};
constexpr Color kKnobOff{0.16f, 0.17f, 0.21f, 1};
constexpr Color kTrack{0.2f, 0.22f, 0.28f, 1};
constexpr Color kChoiceFace{0.2f, 0.3f, 0.5f, 1};
constexpr float kLabelSize = 24;
constexpr float kControlHeight = 40;

void Label(const std::string& name, const SettingsColumn& column, int row,
           const std::string& label) {
    // The label takes 48% of the column and the widest controls take 50%, so 2% stays free between
    // them, which is 9 units in a column of 450.
    UiText(name + "Label", column.board,
           {{0, 1}, {column.left, column.RowY(row)}, {column.width * 0.48f, 44}, {0, 0.5f}}, label,
           kLabelSize, kWhite, TextAnchor::MiddleLeft);
}

// The control's place: the right half of the row.
Place ControlPlace(const SettingsColumn& column, int row, float width) {
    // The pivot on the right edge keeps controls of any width aligned there, growing to the left.
    // With left 32 and width 450, a switch of 96 spans 386 to 482.
    return {
        {0, 1}, {column.left + column.width, column.RowY(row)}, {width, kControlHeight}, {1, 0.5f}};
}

}  // namespace

Toggle& SwitchRow(const std::string& name, const SettingsColumn& column, int row,
                  const std::string& label) {
    Label(name, column, row, label);
    Image& track = UiImage(name, column.board, ControlPlace(column, row, 96), kSwitchOff, true);
    // The knob rests on the left while off; the green one covers the right while on.
    UiImage(name + "Off", &track.transform(), {{0, 0.5f}, {5, 0}, {44, 32}, {0, 0.5f}}, kKnobOff);
    Image& knob = UiImage(name + "On", &track.transform(),
                          {{1, 0.5f}, {-5, 0}, {44, 32}, {1, 0.5f}}, kSwitchOn);
    Toggle& toggle = track.gameObject().AddComponent<Toggle>();
    toggle.setTargetGraphic(&track);
    // The toggle shows and hides only this graphic; the grey knob is not tied to it and stays
    // drawn in both states.
    toggle.setGraphic(&knob);
    return toggle;
}

Slider& SliderRow(const std::string& name, const SettingsColumn& column, int row,
                  const std::string& label, float min, float max) {
    Label(name, column, row, label);
    const float width = column.width * 0.5f;
    Image& track = UiImage(name, column.board, ControlPlace(column, row, width), kTrack, true);
    // The fill starts with no width and the handle at the left end; the slider moves both once it
    // has been given their rects below.
    Image& fill = UiImage(name + "Fill", &track.transform(), {{0, 0.5f}, {0, 0}, {0, 40}}, kBlue);
    Image& handle =
        UiImage(name + "Handle", &track.transform(), {{0, 0.5f}, {0, 0}, {20, 48}}, kWhite);
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.setTargetGraphic(&track);
    slider.setFillRect(fill.rectTransform());
    slider.setHandleRect(handle.rectTransform());
    slider.SetRange(min, max);
    return slider;
}

Button& ChoiceRow(const std::string& name, const SettingsColumn& column, int row,
                  const std::string& label, Text*& choiceText) {
    Label(name, column, row, label);
    Button& button = UiButton(name, column.board, ControlPlace(column, row, column.width * 0.5f),
                              kChoiceFace, "", 22);
    // `choiceText` is set on every call and becomes null if the button has no Text below it, in
    // which case the rename is skipped.
    choiceText = button.gameObject().GetComponentInChildren<Text>(true);
    if (choiceText)
        choiceText->gameObject().setName(name + "Text");
    return button;
}

}  // namespace rs::station
