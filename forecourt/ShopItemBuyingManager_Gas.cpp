#include "forecourt/ShopItemBuyingManager_Gas.h"

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/scene_objects.h"

namespace rs {

void ShopItemBuyingManager_Gas::Awake() {
    RegisterOverwrite(insatnace, *this);
}

void ShopItemBuyingManager_Gas::Start() {
    ActiveItems();
}

void ShopItemBuyingManager_Gas::ActiveItems() {
    const int stock = Prefs::GetInt(Keys::ShopStock);
    for (int i = 0; i < stock; i += 2) {
        if (i / 2 < static_cast<int>(ShopItems.size()))
            SetShown(ShopItems[i / 2], true);
    }
}

}  // namespace rs
