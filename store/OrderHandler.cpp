/*
 * Holds the licences and furniture on offer, tracks how many licences are unlocked, and makes the
 * cards that show them. UseCatalogue must fill the lists before Start, which reads the saved count
 * and flags and then spawns the licence, goods and furniture cards. After a purchase changes
 * licensesNum, ReCalulate replaces the goods cards, while Update writes a changed count back to
 * the preferences.
 */
#include "store/OrderHandler.h"

#include <algorithm>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "store/LicensesDisplay.h"
#include "store/SectionHandler.h"
#include "store/store_catalogue.h"

namespace rs {
namespace {

// The expansion screen's cards are drawn again whenever a licence is.
void RedrawSectionCards() {
    if (SectionHandler* sections = SectionHandler::instance.get())
        sections->UpdateDisplay();
}

}  // namespace

// The licence's title is its preference key, so a renamed licence no longer finds its saved flag,
// and two licences with one title would share it.
void OrderHandler::Licenses::Save() {
    Prefs::SetInt(title, Purchased);
    RedrawSectionCards();
}

void OrderHandler::Licenses::Load() {
    Purchased = SavedInt(title, kSavedFlag);
    RedrawSectionCards();
}

// Builds fresh licence records with no saved state; Start loads their Purchased flags. Cards made
// earlier are not touched here.
void OrderHandler::UseCatalogue(const StoreCatalogue& catalogue) {
    licenses.clear();
    for (const LicenceCatalogue& entry : catalogue.licenses) {
        auto licence = std::make_shared<Licenses>();
        licence->title = entry.title;
        licence->products = entry.products;
        licence->requiredLicensesNum = entry.requiredLicensesNum;
        licence->price = entry.price;
        licenses.push_back(std::move(licence));
    }
    Placeables = catalogue.Placeables;
}

// The upper limit is the size of the list, so licenses must be filled before the count is read.
int OrderHandler::StoredLicenceCount() const {
    return SavedInt(Keys::LicensesNumber, {0, static_cast<double>(licenses.size())});
}

void OrderHandler::Awake() {
    RegisterOverwrite(instance, *this);
}

void OrderHandler::Start() {
    // Read before any card is made: licence cards compare it with their requirement, and it limits
    // the goods cards.
    licensesNum = StoredLicenceCount();
    for (size_t i = 0; i < licenses.size(); ++i) {
        Licenses& licence = *licenses[i];
        licence.Load();
        if (i == 0) {
            // The base licence is always held and has no card.
            licence.Purchased = 1;
            licence.Save();
        } else if (licensesDisplayTemplate) {
            GameObject& made = Instantiate(licensesDisplayTemplate, licensesUiParent.get());
            if (auto* card = made.GetComponent<LicensesDisplay>()) {
                // Set before UpdateDisplay, which returns at once for a card without a licence.
                card->licenses = licenses[i];
                licensesUiSpawned.emplace_back(card);
                card->UpdateDisplay();
            } else {
                Log::Error("the licence card template makes \"" + made.name() +
                           "\" without a LicensesDisplay; licence \"" + licence.title +
                           "\" gets no card");
                Destroy(made);
            }
        }
    }
    SpawnGoodsCards();
    // Furniture gets its cards whatever the licence count is.
    for (const auto& furniture : Placeables.products) {
        if (CatalogueCard* card = SpawnCard(*furniture, orderUi_Placables_Parent))
            orderUi_Placables_Spawned.emplace_back(card);
    }
    UpdateDisplay();
}

void OrderHandler::Update() {
    // Compares with the stored value first, so the preference is written only when the two differ.
    if (licensesNum != StoredLicenceCount())
        Prefs::SetInt(Keys::LicensesNumber, licensesNum);
}

void OrderHandler::SpawnGoodsCards() {
    // Goods unlock by the licence's place in the list, not by its Purchased flag. A count of 0
    // shows licence 0's goods and a count of 2 shows those of 0, 1 and 2; the size check stops a
    // count equal to the list's size from reading past its end.
    for (size_t i = 0; i < licenses.size() && static_cast<int>(i) <= licensesNum; ++i) {
        for (const auto& good : licenses[i]->products.products) {
            if (CatalogueCard* card = SpawnCard(*good, orderUiParent))
                orderUiSpawned.emplace_back(card);
        }
    }
}

CatalogueCard* OrderHandler::SpawnCard(const Product& product, const Ref<Transform>& parent) {
    if (!displayCardTemplate)
        return nullptr;
    GameObject& made = Instantiate(displayCardTemplate, parent.get());
    // Named after what it sells, so each card can be told from the others ("DisplayCard Water").
    made.setName(made.name() + " " + product.Name);
    auto* card = made.GetComponent<CatalogueCard>();
    if (!card) {
        Log::Error("the catalogue card template makes \"" + made.name() +
                   "\" without a catalogue card; \"" + product.Name +
                   "\" is missing from the stock screen");
        Destroy(made);
        return nullptr;
    }
    // The card points at the catalogue's record, so the record must outlive the card.
    card->product = &product;
    return card;
}

void OrderHandler::UpdateDisplay() {
    for (const auto* cards : {&orderUiSpawned, &orderUi_Placables_Spawned}) {
        for (const Ref<CatalogueCard>& entry : *cards) {
            CatalogueCard* card = entry.get();
            if (!card || !card->product)
                continue;
            if (card->Title)
                card->Title->setText(card->product->Name);
            if (card->Display)
                card->Display->setText(
                    std::string(ContainerTypeName(card->product->requriedContainerType)));
            card->UpdateDisplay();
        }
    }
}

void OrderHandler::UpdateDisplay_Licenses() {
    for (const Ref<LicensesDisplay>& card : licensesUiSpawned) {
        if (card)
            card->UpdateDisplay();
    }
}

void OrderHandler::ReCalulate() {
    Log::Info("the stock screen had " + std::to_string(orderUiSpawned.size()) +
              " goods cards; making them again for " + std::to_string(licensesNum + 1) +
              " licences");
    // Only goods cards are replaced, as furniture does not depend on licences.
    for (const Ref<CatalogueCard>& card : orderUiSpawned) {
        if (card)
            Destroy(card->gameObject());
    }
    orderUiSpawned.clear();
    SpawnGoodsCards();
    // SpawnCard only attaches the product; this call fills in the new cards' texts.
    UpdateDisplay();
}

// Gives the index of the first licence listing the good, or -1 for null or a product no licence
// lists.
int OrderHandler::LicenceIndexOf(const Product* good) const {
    if (!good)
        return -1;
    for (size_t i = 0; i < licenses.size(); ++i) {
        if (licenses[i]->products.Contains(good))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace rs
