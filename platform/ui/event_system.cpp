/*
 * Each frame Animate turns touches, or the mouse when there are none, into Begin, Move and End
 * calls keyed by pointer id. Begin records the selectable that was hit, Move passes on drags and
 * refreshes the pressed state, and End drops the record and clicks if the release lands on the
 * same selectable. Widget callbacks can destroy the target, so it is held in a Ref and checked
 * again after them.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"

namespace rs {

namespace {

// The first enabled selectable at or above the graphic, as the tap bubbles up.
Selectable* SelectableAbove(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        for (Selectable* selectable : t->gameObject().GetComponents<Selectable>()) {
            if (selectable->isActiveAndEnabled())
                return selectable;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::Current() {
    return Engine::Current().System<EventSystem>();
}

UiRaycastHit EventSystem::Raycast(Vec2 pixel) const {
    Graphic* graphic = TopRaycastTarget(Engine::Current(), pixel);
    if (!graphic)
        return {};
    Selectable* selectable = SelectableAbove(*graphic);
    // The graphic is reported even when its selectable cannot respond, so the tap stops here
    // instead of reaching a selectable further up or behind.
    return {graphic, selectable && selectable->IsInteractable() ? selectable : nullptr};
}

bool EventSystem::IsPointerOverUI() const {
    return static_cast<bool>(Raycast(Engine::Current().input().mousePosition()));
}

EventSystem::Press* EventSystem::find(int pointer) {
    auto found = std::find_if(presses_.begin(), presses_.end(),
                              [pointer](const Press& p) { return p.pointer == pointer; });
    // The pointer leads into presses_, so it is good only until a press is added or erased.
    return found == presses_.end() ? nullptr : &*found;
}

void EventSystem::Animate() {
    const Input& input = Engine::Current().input();
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Begin(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                End(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
                break;
        }
    }
    if (touches.empty()) {
        Vec2 pointer = input.mousePosition();
        if (input.GetMouseButtonDown(0)) {
            Begin(kMousePointer, pointer);
        } else if (input.GetMouseButton(0)) {
            Move(kMousePointer, pointer);
        }
        // Not an else branch: a press and release within one frame must run both Begin and End to
        // count as a click.
        if (input.GetMouseButtonUp(0))
            End(kMousePointer, pointer, false);
    }
    // A pointer that vanished without ending (the window lost focus) clicks nothing.
    std::vector<int> gone;
    for (const Press& press : presses_) {
        // A mouse press also counts as gone once a touch appears, since the mouse is read only
        // while there are none.
        bool present = press.pointer == kMousePointer
                           ? touches.empty() && input.GetMouseButton(0)
                           : std::ranges::any_of(touches, [&](const Touch& t) {
                                 return t.fingerId == press.pointer;
                             });
        if (!present)
            gone.push_back(press.pointer);
    }
    // The ids were gathered first because End erases from presses_, which would break a loop over
    // it.
    for (int pointer : gone) {
        if (Press* press = find(pointer))
            End(pointer, press->lastPosition, true);
    }
}

void EventSystem::Begin(int pointer, Vec2 pixel) {
    // A second Begin for the same id cancels the earlier press, which keeps one record per
    // pointer.
    if (Press* stale = find(pointer))
        End(pointer, stale->lastPosition, true);
    Selectable* target = Raycast(pixel).selectable;
    presses_.push_back({pointer, target, pixel});
    if (!target)
        return;
    target->setPressed(true);
    target->OnPointerDown(pixel);
}

void EventSystem::Move(int pointer, Vec2 pixel) {
    Press* press = find(pointer);
    if (!press)
        return;
    bool moved = pixel != press->lastPosition;
    press->lastPosition = pixel;
    // Copied out of the record, because OnDrag may run code that changes presses_ and leaves
    // `press` dangling.
    Ref<Selectable> target = press->target;
    if (!target)
        return;
    if (!moved)
        return;
    target->OnDrag(pixel);
    // A finger held still keeps what it pressed; the release asks again what lies under it.
    if (Selectable* still = target.get())
        still->setPressed(Raycast(pixel).selectable == still);
}

void EventSystem::End(int pointer, Vec2 pixel, bool canceled) {
    Press* press = find(pointer);
    if (!press)
        return;
    Ref<Selectable> target = press->target;
    // Erased before the callbacks run, so one that leads back here finds this press already
    // finished.
    std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
    if (!target)
        return;
    target->setPressed(false);
    target->OnPointerUp(pixel);
    Selectable* released = target.get();
    // The raycast is made after OnPointerUp, so a widget that was destroyed, covered or made
    // non-interactable by it gets no click.
    if (!canceled && released && Raycast(pixel).selectable == released)
        released->OnClick();
}

bool IsPointerOverUI() {
    return EventSystem::Current().IsPointerOverUI();
}

void TapAt(Input& input, Vec2 pixel, int fingerId) {
    input.InjectTouch(fingerId, TouchPhase::Began, pixel);
    input.InjectTouch(fingerId, TouchPhase::Ended, pixel);
}

}  // namespace rs
