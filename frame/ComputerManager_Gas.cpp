#include "frame/ComputerManager_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void ComputerManager_Gas::Awake() {
    RegisterOverwrite(insatnce, *this);
}

// The menu and its closing animation come with the office computer.
void ComputerManager_Gas::computerpannelback() {}

}  // namespace rs
