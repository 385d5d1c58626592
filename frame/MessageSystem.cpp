/*
 * Runs one banner on a restartable timer: Message resets it, and Update advances it and derives
 * the opacity from it.
 */
#include "frame/MessageSystem.h"

#include <algorithm>

#include "frame/instance_rules.h"
#include "platform/time.h"

namespace rs {

void MessageSystem::Awake() {
    RegisterOverwrite(instance, *this);
}

void MessageSystem::Update() {
    if (!start)
        return;
    if (time < timeTillActive) {
        // The clamp ends exactly on the limit, so the next frame takes the hiding branch.
        time = std::clamp(time + Time::deltaTime(), 0.0f, timeTillActive);
    } else {
        if (c_MessageLog)
            c_MessageLog->SetActive(false);
        start = false;
        time = 0;
    }
    // After 1 s of 2 the opacity is 0.5; a duration of 0 avoids the division.
    if (canvas)
        canvas->setAlpha(timeTillActive > 0 ? 1 - time / timeTillActive : 0);
}

void MessageSystem::Message(MessageType, const std::string& msg) {
    if (c_MessageLog)
        c_MessageLog->SetActive(true);
    if (t_MessageLog)
        t_MessageLog->setText(msg);
    if (canvas)
        canvas->setAlpha(1);
    start = true;
    time = 0;
}

void ShowMessage(const std::string& msg) {
    if (MessageSystem* messages = MessageSystem::instance.get())
        messages->Message(MessageSystem::MessageType::Log, msg);
}

}  // namespace rs
