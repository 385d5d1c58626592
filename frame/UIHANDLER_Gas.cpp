#include "frame/UIHANDLER_Gas.h"

#include "frame/instance_rules.h"
#include "platform/tween.h"

namespace rs {

void UIHANDLER_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void UIHANDLER_Gas::Start() {
    if (TaskCompleteImg)
        Tweens::Scale(TaskCompleteImg->transform(), 0.0f, 0.0001f);
}

}  // namespace rs
