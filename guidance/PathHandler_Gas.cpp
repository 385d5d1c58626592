#include "guidance/PathHandler_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void PathHandler_Gas::Awake() {
    RegisterOverwrite(Instnace, *this);
}

// The line itself is drawn with the guidance paths; until then the target is kept.
void PathHandler_Gas::ShowPath(GameObject& to) {
    target = &to;
}
void PathHandler_Gas::HidePath() {
    target.reset();
}

}  // namespace rs
