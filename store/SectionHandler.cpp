/*
 * Keeps the current stage, its saved index, the visible scenery and the purchase cards in step.
 * Awake restores the index and scenery, and Start makes the cards. LateUpdate then compares
 * currentSections with the saved index, so code that only assigns the field still gets the save,
 * the scenery swap and the new navigation mesh in that pass. A purchase calls the same step
 * directly.
 */
#include "store/SectionHandler.h"

#include <algorithm>
#include <string>

#include "frame/MessageSystem.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/queries.h"
#include "platform/prefs.h"
#include "store/GameStateHandler.h"
#include "store/SectionDisplayCard.h"

namespace rs {
namespace {

int ShopLevel() {
    GameStateHandler* store = GameStateHandler::instance.get();
    return store ? store->shoplevel : 0;
}

// Cards are numbered after the stage they show, every part of them too, so a
// script can press one card's button ("purchase2") among the others.
void NumberNames(GameObject& object, const std::string& number) {
    object.setName(object.name() + number);
    for (Transform* child : object.transform().children())
        NumberNames(child->gameObject(), number);
}

}  // namespace

void SectionHandler::Awake() {
    RegisterOverwrite(instance, *this);
    Load();
}

int SectionHandler::StoredStage() const {
    // An empty list gives the range 0 to 0 instead of one ending at -1; four stages give 0 to 3.
    const double last = std::max(0, static_cast<int>(Sections.size()) - 1);
    return SavedInt(Keys::SectionHandler, {0, last});
}

void SectionHandler::Start() {
    mediationHandler = FindObjectOfType<MediationHandler>();
    SpawnCards();
}

void SectionHandler::Load() {
    // The allowed range comes from the size of Sections, so the list must be filled before this
    // runs.
    currentSections = StoredStage();
    ShowCurrentScenery();
}

void SectionHandler::SpawnCards() {
    if (!sectionCardTemplate)
        return;
    // Entry 0 gets no card, so UiSpawned[0] shows Sections[1].
    for (size_t i = 1; i < Sections.size(); ++i) {
        GameObject& made = Instantiate(sectionCardTemplate, UiParent.get());
        auto* card = made.GetComponent<SectionDisplayCard>();
        if (!card) {
            Log::Error("the section card template makes \"" + made.name() +
                       "\" without a SectionDisplayCard; the stages get no cards");
            // Every card comes from the same template, so one failure ends the loop, and the
            // useless object is removed from the screen.
            Destroy(made);
            return;
        }
        NumberNames(made, std::to_string(i));
        // The stage must be set before the card is drawn, because a card without one returns
        // without writing anything.
        card->data = Sections[i];
        UiSpawned.emplace_back(card);
        card->UpdateDisplay();
    }
}

void SectionHandler::LateUpdate() {
    StoreCurrentSection();
    if (ShopLevel() != drawnShopLevel_)
        UpdateDisplay();
}

void SectionHandler::StoreCurrentSection() {
    // currentSections must be a valid index: with four stages, a 7 would never equal the stored
    // value, and the save and bake would repeat every frame.
    if (currentSections == StoredStage())
        return;
    Prefs::SetInt(Keys::SectionHandler, currentSections);
    ShowCurrentScenery();
    // The walls that went away must not stay in the walkers' mesh, and the
    // new floor must be in it, before anyone looks for a way this frame.
    Physics::SyncTransforms();
    if (Engine::Current().System<NavigationSystem>().hasMesh())
        NavMesh::Bake();
    UpdateDisplay();
}

void SectionHandler::ShowCurrentScenery() {
    // Hiding every stage first means the previous one need not be remembered; an index outside the
    // list then leaves them all hidden.
    for (const Ref<Section>& section : Sections) {
        if (GameObject* scenery = section ? section->Scenery() : nullptr)
            scenery->SetActive(false);
    }
    if (currentSections < 0 || currentSections >= static_cast<int>(Sections.size()))
        return;
    if (const Ref<Section>& current = Sections[currentSections]) {
        if (GameObject* scenery = current->Scenery())
            scenery->SetActive(true);
    }
}

void SectionHandler::UpdateDisplay() {
    drawnShopLevel_ = ShopLevel();
    for (const Ref<SectionDisplayCard>& card : UiSpawned) {
        if (card)
            card->UpdateDisplay();
    }
}

void SectionHandler::MarketButtonCLick() {
    ++clickCount;
    if (clickCount % 2 != 0)
        return;
    if (mediationHandler)
        mediationHandler->ShowInterstitial();
    ShowMessage("Showing Ad...");
}

int SectionHandler::IndexOf(const Section* section) const {
    for (size_t i = 0; i < Sections.size(); ++i) {
        if (Sections[i].get() == section)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace rs
