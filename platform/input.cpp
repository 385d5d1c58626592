/*
 * Turns injected input into per-frame state. Keys, pointer positions, touches and axis deltas wait
 * in pending members until BeginFrame moves them into the members the getters read, so those
 * answers hold still for a whole frame. An axis's held value is the exception and changes at once.
 * BeginFrame has to run each frame even without input, because it also clears the last frame's
 * presses and releases, ends taps and drops finished touches.
 */
#include "platform/input.h"

#include <algorithm>

namespace rs {

void Input::InjectKeyDown(KeyCode key) {
    pendingKeys_.push_back({key, true});
}
void Input::InjectKeyUp(KeyCode key) {
    pendingKeys_.push_back({key, false});
}
// Queues only the press; the release waits in releaseNextFrame_, since a release queued beside it
// would leave GetKey false for the whole frame.
void Input::InjectKeyTap(KeyCode key) {
    pendingKeys_.push_back({key, true});
    releaseNextFrame_.push_back(key);
}

// Adds the axis on first use. The reference lasts only until another axis is added, as axes_ may
// then move its elements.
Input::AxisValue& Input::axis(std::string_view name) {
    for (AxisValue& value : axes_) {
        if (value.name == name)
            return value;
    }
    axes_.push_back({std::string(name)});
    return axes_.back();
}

const Input::AxisValue* Input::findAxis(std::string_view name) const {
    for (const AxisValue& value : axes_) {
        if (value.name == name)
            return &value;
    }
    return nullptr;
}

void Input::InjectAxis(std::string_view name, float value) {
    axis(name).held = value;
}
void Input::InjectAxisDelta(std::string_view name, float delta) {
    axis(name).pendingDelta += delta;
}
void Input::InjectPointer(const Vec2& position) {
    pendingPointer_ = position;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, const Vec2& position) {
    if (phase == TouchPhase::Began)
        lastDevice_ = InputDevice::KeyboardAndPointer;
    pendingPointer_ = position;
    pendingTouches_.push_back({fingerId, position, {0, 0}, phase});
}

void Input::BeginFrame() {
    downThisFrame_.fill(false);
    upThisFrame_.fill(false);
    anyDown_ = false;

    // A tap released now was down for the whole previous frame.
    std::vector<KeyCode> releasing;
    releasing.swap(releaseNextFrame_);
    // Ignores codes outside 1 to 511, the same range flag() reads, so KeyCode::None never counts
    // as held.
    auto setFlag = [](std::array<bool, kKeyCodeCount>& set, KeyCode key, bool value) {
        int code = static_cast<int>(key);
        if (code > 0 && code < kKeyCodeCount)
            set[code] = value;
    };
    std::vector<KeyEvent> keyEvents;
    keyEvents.swap(pendingKeys_);
    for (const KeyEvent& event : keyEvents) {
        // A repeated down for a held key gives no second press, and an up for a key not held gives
        // no release.
        bool wasHeld = flag(held_, event.key);
        if (event.down && !wasHeld) {
            setFlag(downThisFrame_, event.key, true);
            anyDown_ = true;
        } else if (!event.down && wasHeld) {
            setFlag(upThisFrame_, event.key, true);
        }
        setFlag(held_, event.key, event.down);
    }
    // Taps injected this frame are released at the start of the next one.
    for (KeyCode key : releasing) {
        // Runs after the key events because it needs their downThisFrame_. A key pressed in this
        // very frame goes back on the list and is released one frame later.
        if (flag(downThisFrame_, key)) {
            releaseNextFrame_.push_back(key);
            continue;
        }
        if (flag(held_, key))
            setFlag(upThisFrame_, key, true);
        setFlag(held_, key, false);
    }

    for (AxisValue& value : axes_) {
        value.frameDelta = value.pendingDelta;
        value.pendingDelta = 0;
    }
    pointer_ = pendingPointer_;

    // Touches that ended last frame are gone; the others are stationary until moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    std::vector<Touch> events;
    events.swap(pendingTouches_);
    std::vector<int> begunNow;
    for (const Touch& event : events) {
        auto existing = std::find_if(touches_.begin(), touches_.end(),
                                     [&](const Touch& t) { return t.fingerId == event.fingerId; });
        if (existing == touches_.end()) {
            Touch began = event;
            began.phase = TouchPhase::Began;
            touches_.push_back(began);
            begunNow.push_back(event.fingerId);
            continue;
        }
        bool ending = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
        if (ending &&
            std::find(begunNow.begin(), begunNow.end(), event.fingerId) != begunNow.end()) {
            // A tap shorter than a frame still reads as begun for one frame.
            pendingTouches_.push_back(event);
            continue;
        }
        // Several moves in one frame add up: from x 10 to 12 to 15 gives 2 + 3 = 5.
        existing->deltaPosition += event.position - existing->position;
        existing->position = event.position;
        // A touch begun in this frame stays Began even if it also moved, so readers don't miss its
        // start.
        if (existing->phase != TouchPhase::Began || ending)
            existing->phase = event.phase;
    }
}

// An axis nobody has injected reads as 0 and is not added. Keys count only for the two walking
// axes: a stick at 0.5 with D held makes 1.5, clamped to 1, while with A held it gives -0.5. Other
// axes, such as mouse deltas, are returned unclamped.
float Input::GetAxis(std::string_view name) const {
    float value = 0;
    if (const AxisValue* found = findAxis(name))
        value = found->held + found->frameDelta;
    auto key = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (name == "Horizontal") {
        value += (key(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
                 (key(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
        return std::clamp(value, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        value += (key(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
                 (key(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
        return std::clamp(value, -1.0f, 1.0f);
    }
    return value;
}

}  // namespace rs
