#pragma once
// The store's catalogue manager: the product licences in order, the
// furniture catalogue (Placeables), and the catalogue cards of the stock
// screen. The stock screen offers the goods of every licence up to the
// licence count and all furniture; buying a licence (its card on the licence
// screen) raises the count and rebuilds the goods' cards.
//
// Saved games name goods by licence index and index within the licence, and
// furniture by its index in Placeables, so both orders are part of the save.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "store/CatalogueCard.h"
#include "store/Products_SO.h"

namespace rs {

class LicensesDisplay;
struct StoreCatalogue;

class OrderHandler : public Behaviour {
  public:
    // One product licence. Its title is also the key of its purchase flag.
    struct Licenses {
        std::string title;
        // The goods it unlocks, in catalogue order.
        Products_SO products;
        // The licence count needed before it can be bought.
        int requiredLicensesNum = 0;
        int price = 0;
        // 1 once bought.
        int Purchased = 0;

        void Save();
        void Load();
    };

    static inline Ref<OrderHandler> instance;

    // The stock screen's card; the object it makes carries a CatalogueCard.
    // Without one (no stock screen in the scene) no cards are made.
    Template displayCardTemplate;
    Ref<Transform> orderUiParent;
    // The goods' cards, in creation order.
    std::vector<Ref<CatalogueCard>> orderUiSpawned;
    // The furniture catalogue; every record is a Displayer.
    Products_SO Placeables;
    Ref<Transform> orderUi_Placables_Parent;
    std::vector<Ref<CatalogueCard>> orderUi_Placables_Spawned;
    // Every licence in order; entry 0 is the base licence every store holds.
    std::vector<std::shared_ptr<Licenses>> licenses;
    // The goods of every licence whose index is at most this are orderable
    // (key "Licenses Number").
    int licensesNum = 0;
    // A licence card; the object it makes carries a LicensesDisplay.
    Template licensesDisplayTemplate;
    Ref<Transform> licensesUiParent;
    std::vector<Ref<LicensesDisplay>> licensesUiSpawned;
    Ref<Text> test_LicensesNum;  // kept for the layout; no logic reads it

    // Takes the licences and the furniture from the game's catalogue.
    void UseCatalogue(const StoreCatalogue& catalogue);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Writes every card's name and furniture kind, then lets the card draw itself.
    void UpdateDisplay();
    // Refreshes every licence card.
    void UpdateDisplay_Licenses();
    // Makes the goods' cards again for the licences now held.
    void ReCalulate();

    // The index of the first licence whose goods include this very record, or -1.
    int LicenceIndexOf(const Product* good) const;

  private:
    // The saved "Licenses Number", at most the licences the catalogue has.
    int StoredLicenceCount() const;
    void SpawnGoodsCards();
    CatalogueCard* SpawnCard(const Product& product, const Ref<Transform>& parent);
};

}  // namespace rs
