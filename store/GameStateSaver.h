#pragma once
// Saves and rebuilds the store's physical contents object by object: every
// placed piece of furniture, the stock on every shelf slot and every
// delivery box lying in the store, each under its own keys (see
// store_save_keys.h). A piece's place in `Containers` and a box's place in
// `Boxes` are their save indices.
//
// When the scene starts it rebuilds the furniture (or, in a new game, stands
// the first piece of the furniture catalogue at the default spot), then the
// boxes, and one second later the shelf stock. Afterwards whoever changes
// something saves it at once: placing furniture (SetContainer), a shelf slot
// gaining a unit or a sale (SetProduct, through the slot's Save), a box
// touching something or giving up a unit (SetBox), a box leaving the store
// (RemoveBox or UpdateBoxes).
//
// A saved object whose keys are missing, of the wrong kind or name a record
// the catalogue no longer has is skipped with a warning naming the key; its
// keys are left alone and it keeps its index (a broken box's keys move with
// it when the boxes before it leave), so nothing else in the save moves. The
// totals are read as far as the save bears them out (saved_total.h). The goods and furniture are
// named by index into the order handler's catalogues, which it must hold before the scene starts.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "store/Box.h"
#include "store/ProductContainer.h"
#include "store/ShelfSlotSaver.h"

namespace rs {

class OrderHandler;
class SavedEntry;

class GameStateSaver : public ShelfSlotSaver {
  public:
    static inline Ref<GameStateSaver> instance;

    // Shelf stock is rebuilt this long after the scene starts.
    static constexpr double kLoadProductsDelay = 1;

    // Every placed piece of furniture in order of placement. An entry that
    // could not be rebuilt stays as an empty reference, holding its index.
    std::vector<Ref<ProductContainer>> Containers;
    // Every saved delivery box, the rebuilt ones in their saved order. A saved
    // box that could not be rebuilt stays as an empty reference, holding its index.
    std::vector<Ref<Box>> Boxes;

    // Where a new game's store stands its first piece of furniture, and its
    // turn about the vertical axis in degrees.
    Vec3 defaultContainerPosition{-1.02f, -11.4f, 33};
    float defaultContainerYAngle = 90;
    // The delivery box the stock delivery drops; its object carries a Box.
    // Saved boxes are rebuilt from it. Until the scene has one, saved boxes
    // stay in the save untouched and are not rebuilt.
    Template deliveryBox;

    void Awake() override;
    void Start() override;

    // Saves a placed piece: a new one joins Containers, one already there keeps its index.
    void SetContainer(ProductContainer& container);
    // Saves one shelf slot's good and unit count.
    void SetProduct(ProductDisplay& slot) override;
    // Saves one box; a new one joins Boxes.
    void SetBox(Box& box);
    // Rewrites every box of Boxes under its current index (destroyed ones
    // are dropped first); "TotalBoxes" = 0 when none is left.
    void UpdateBoxes();
    // Takes a box off Boxes (the bin's, which may be gone by now) and rewrites the rest.
    void RemoveBox(const Ref<Box>& box);

    void LoadContainers();
    void LoadBox();
    void LoadProducts();

  private:
    // The order handler holding the catalogues; logs once when there is none.
    OrderHandler* Catalogues();
    // Stands a piece of furniture in the store; nullptr (and why) when its record cannot.
    static ProductContainer* PlaceFurniture(const Product& piece, Vec3 position, float yAngle,
                                            std::string& problem);
    ProductContainer* RestoreContainer(SavedEntry& entry, const OrderHandler& catalogues);
    void PlaceDefaultContainer(const OrderHandler& catalogues);
    Box* RestoreBox(SavedEntry& entry, const OrderHandler& catalogues);
    // Holds the index of a saved box that is not rebuilt.
    void HoldUnreadBox();
    void RestoreSlot(int container, int slot, const OrderHandler& catalogues);

    bool missingCataloguesLogged_ = false;
    // A saved box that was not rebuilt: its place in Boxes, and the index its
    // keys are saved under until the next rewrite moves them there.
    struct UnreadBox {
        size_t listed;
        int savedAt;
    };
    // In the order of Boxes.
    std::vector<UnreadBox> unreadBoxes_;
};

}  // namespace rs
