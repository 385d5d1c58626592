/*
 * Runs a sale at the shop counter and keeps the shelf displays in step with the saved stock.
 * ShowItems puts random items out and arms the scan; Update waits until itemsscan reaches their
 * number and then calls CompleteSale. That credits the sale at once, while DealDone lets the
 * customer go only after the thanks have been shown for a while.
 */
#include "forecourt/ShopItemBuyingManager_Gas.h"

#include <algorithm>

#include "forecourt/CustomerHandler_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace rs {
namespace {

CustomerHandler_Gas* ServedCustomer() {
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (!hands || !hands->Customer)
        return nullptr;
    return hands->Customer->GetComponent<CustomerHandler_Gas>();
}

}  // namespace

// The bubble is found by its place, as the second child of the timer image's parent. The result is
// empty if the image, its parent or that child is missing.
Ref<GameObject> SpeechBubble(const CustomerHandler_Gas& customer) {
    if (!customer.TimerImage)
        return {};
    Transform* badges = customer.TimerImage->transform().parent();
    if (!badges || badges->childCount() < 2)
        return {};
    return &badges->GetChild(1)->gameObject();
}

void ShopItemBuyingManager_Gas::Awake() {
    RegisterOverwrite(insatnace, *this);
}

void ShopItemBuyingManager_Gas::Start() {
    ActiveItems();
}

void ShopItemBuyingManager_Gas::ShowItems() {
    const int slots = ItemsParent ? ItemsParent->transform().childCount() : 0;
    if (slots == 0) {
        Log::Warning(
            "ShopItemBuyingManager_Gas: the counter 'ItemsParent' has no item slots; no sale");
        return;
    }
    // A counter with fewer slots than the sale's items could never be scanned empty.
    items = std::min(Random::Range(1, kMaxItems + 1), slots);
    for (int slot = 0; slot < items; ++slot) {
        Transform& place = *ItemsParent->transform().GetChild(slot);
        if (place.childCount() == 0)
            continue;
        place.GetChild(Random::Range(0, place.childCount()))->gameObject().SetActive(true);
    }
    scaning = true;
}

void ShopItemBuyingManager_Gas::Update() {
    if (scaning && itemsscan >= items)
        CompleteSale();
}

void ShopItemBuyingManager_Gas::CompleteSale() {
    // Cleared first, so the next frame's Update does not complete the same sale again.
    scaning = false;
    itemsscan = 0;
    CustomerHandler_Gas* customer = ServedCustomer();
    // Remembered because the player may have turned to someone else by the time DealDone runs;
    // without it, DealDone falls back on whoever is being served then.
    paid_ = customer;
    Invoke([this] { DealDone(); }, kThankYouSeconds);
    if (customer) {
        const Ref<GameObject> bubble = SpeechBubble(*customer);
        SetShown(bubble, true);
        if (bubble && bubble->transform().childCount() > 0) {
            if (Text* words = bubble->transform().GetChild(0)->gameObject().GetComponent<Text>())
                words->setText("THANK YOU");
        }
        PlayEffect(customer->Female ? &AudioClipsSource_Gas::FemaleThankyou
                                    : &AudioClipsSource_Gas::MaleThankyou);
    }
    // Has to come before DisActiveItem, which reads the stock again to decide what to hide.
    AddToSavedInt(Keys::ShopStock, -1);
    ChangeCoins(kSaleCoins);
    ChangeRp(kSaleRp);
    SetTaskLine("");
    DisActiveItem();
}

void ShopItemBuyingManager_Gas::DealDone() {
    CustomerHandler_Gas* customer = paid_ ? paid_.get() : ServedCustomer();
    paid_.reset();
    if (!customer)
        return;
    SetShown(SpeechBubble(*customer), false);
    customer->DealDone = true;
}

void ShopItemBuyingManager_Gas::ActiveItems() {
    const int stock = SavedInt(Keys::ShopStock);
    // A display is shown even for a single unit: with two units to a display, a stock of 5 shows
    // displays 0, 1 and 2.
    for (int i = 0; i < stock; i += kUnitsPerDisplay) {
        if (i / kUnitsPerDisplay < static_cast<int>(ShopItems.size()))
            SetShown(ShopItems[i / kUnitsPerDisplay], true);
    }
}

// Sales empty the displays from the first one on, so after them the last
// stock / 2 displays are the ones still shown.
void ShopItemBuyingManager_Gas::DisActiveItem() {
    const int stock = SavedInt(Keys::ShopStock);
    // A display with a unit left stays up. Going from 6 to 5 changes nothing; going from 5 to 4
    // clears one.
    if (stock % kUnitsPerDisplay != 0)
        return;
    const int sold = kShelfCapacity - stock;
    if (sold > 1) {
        const int empty = std::min(sold / kUnitsPerDisplay, static_cast<int>(ShopItems.size()));
        for (int i = 0; i < empty; ++i)
            SetShown(ShopItems[i], false);
    }
    // Reached only when the stock is a whole number of displays, so CurrentStock drops once per
    // emptied display and not once per sale.
    AddToSavedInt(Keys::CurrentStock, -1);
}

}  // namespace rs
