#include "store/CashCollector.h"

#include "frame/instance_rules.h"

namespace rs {

void CashCollector::Awake() {
    RegisterOverwrite(instance, *this);
}

}  // namespace rs
