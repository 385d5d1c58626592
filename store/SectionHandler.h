#pragma once
// The store's stages: which one is current (key "SectionHandler"), the cards
// of the expansion screen (one for every stage after the first), and the
// market button that opens the screen, which shows an interstitial on every
// second press of a run.
//
// Exactly one stage's scenery is shown, the current one's. Changing it
// changes the floor and walls the player and the shoppers walk among, so the
// navigation mesh is baked again and the physics world brought up to date in
// the same frame.

#include <vector>

#include "frame/MediationHandler.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "store/Section.h"

namespace rs {

class SectionDisplayCard;

class SectionHandler : public Behaviour {
  public:
    static inline Ref<SectionHandler> instance;

    // A card; the object it makes carries a SectionDisplayCard. Without one
    // (no expansion screen in the scene) no cards are made.
    Template sectionCardTemplate;
    Ref<Transform> UiParent;
    std::vector<Ref<SectionDisplayCard>> UiSpawned;
    // Every stage in order; entry 0 is the shop a new game starts with.
    std::vector<Ref<Section>> Sections;
    // The index of the current stage (key "SectionHandler").
    int currentSections = 0;
    // Presses of the market button in this run.
    int clickCount = 0;

    // The stage is shown before the scene's first navigation bake, so the
    // walkers' first mesh is already the current stage's.
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Redraws every card.
    void UpdateDisplay();
    void MarketButtonCLick();
    // Stores the current stage and shows its scenery when it differs from
    // the stored one; a purchase calls it so all of it lands in its frame.
    void StoreCurrentSection();
    // The index of the stage in Sections, or -1.
    int IndexOf(const Section* section) const;

  private:
    void Load();
    // The saved stage, within the stages the store has.
    int StoredStage() const;
    void ShowCurrentScenery();
    void SpawnCards();

    Ref<MediationHandler> mediationHandler;
    // The shop level the cards were last drawn for: a level-up redraws them.
    int drawnShopLevel_ = -1;
};

}  // namespace rs
