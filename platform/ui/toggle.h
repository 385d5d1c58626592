#pragma once
// An on/off switch: a click flips it, its checkmark shows while it is on, and
// its handlers hear the new value. Toggles in one group act as radio buttons.

#include <vector>

#include "platform/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rs {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs the handlers when the value changes. In a group that does not
    // allow switching off, the last toggle that is on stays on.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Shown while on, hidden while off.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* checkmark);

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void OnClick() override { setIsOn(!isOn_); }
    void OnEnable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;

  private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    // Turns the others off, telling their handlers.
    void TurnOthersOff(Toggle& on);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace rs
