#include "store/PlacmentManager.h"

#include "frame/instance_rules.h"
#include "platform/log.h"

namespace rs {

void PlacmentManager::Awake() {
    RegisterOverwrite(instance, *this);
}

bool PlacmentManager::placementUnderWay() const {
    return false;
}

void PlacmentManager::StartPlacement(const Template&, const Product& product, Box*) {
    Log::Warning("furniture placement is not built yet; \"" + product.Name + "\" is not placed");
}

}  // namespace rs
