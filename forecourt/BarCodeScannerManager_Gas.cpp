#include "forecourt/BarCodeScannerManager_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void BarCodeScannerManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

}  // namespace rs
