/*
 * Keeps a toggle's value, its checkmark and its group in step. Clicks and both public setters end
 * in Set, which updates the value and checkmark before any handler runs. The group then turns its
 * other toggles off by writing to them directly, without going through Set.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace rs {

void Toggle::setIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* inGroup = group_.get();
    // Refuses to switch off the last toggle that is on in an enabled group, unless allowSwitchOff
    // is set.
    if (inGroup && inGroup->enabled() && !on && !inGroup->allowSwitchOff && isOn_) {
        bool othersOn = std::ranges::any_of(
            inGroup->toggles(), [this](const Toggle* t) { return t != this && t->isOn(); });
        if (!othersOn)
            return;
    }
    if (isOn_ == on)
        return;
    isOn_ = on;
    ShowCheckmark();
    // The others go off first, so their handlers hear false before this toggle's hear true. They
    // hear it even when notify is false.
    if (on && inGroup && inGroup->enabled())
        inGroup->TurnOthersOff(*this);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::setGraphic(Graphic* checkmark) {
    graphic_ = checkmark;
    ShowCheckmark();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get())
        old->Remove(*this);
    group_ = group;
    if (group) {
        group->Add(*this);
        if (isOn_)
            group->TurnOthersOff(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = graphic_.get()) {
        // Hiding by tint alpha leaves the graphic enabled and its own colour untouched.
        checkmark->setStateTint(Color::White().WithAlpha(isOn_ ? 1.0f : 0.0f));
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::ranges::any_of(toggles(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& ref : toggles_) {
        if (Toggle* toggle = ref.get())
            live.push_back(toggle);
    }
    return live;
}

void ToggleGroup::Add(Toggle& toggle) {
    // Sweeps out references to destroyed toggles, so the list does not grow with dead entries.
    std::erase_if(toggles_, [](const Ref<Toggle>& ref) { return !ref; });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& ref) { return !ref || ref.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on) {
    for (Toggle* other : toggles()) {
        if (other != &on && other->isOn()) {
            other->isOn_ = false;
            other->ShowCheckmark();
            other->onValueChanged.Invoke(false);
        }
    }
}

}  // namespace rs
