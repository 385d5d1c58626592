#pragma once
// One stage of the store: what it costs, what it needs before it can be
// bought, and whether it has been. The object's first child holds the
// stage's scenery (its floor, walls and roof); the section handler shows the
// current stage's alone.

#include <string>

#include "platform/game_object.h"

namespace rs {

struct SectionEntry;

class Section : public Behaviour {
  public:
    // The stage's name on its card; also the key of its purchase flag.
    std::string title;
    int price = 0;
    // The shop level needed; 0 means none.
    int requriedShopLevel = 0;
    // The current stage needed; 0 means none.
    int requriedSectionLevel = 0;
    // 1 once bought.
    int Purchased = 0;

    void UseEntry(const SectionEntry& entry);

    // Loaded before any card is drawn, so the first drawing is right.
    void Awake() override { Load(); }

    // Writes the purchase flag and redraws every card.
    void Save();
    // Reads the purchase flag (0 when missing) and redraws every card.
    void Load();

    // The stage's scenery, or null when the object has no children.
    GameObject* Scenery() const;
};

}  // namespace rs
