#pragma once
// The store's money and progress: the cash, the shop level and the shop
// experience, held in memory while the game runs and written back to the
// key-value store when they change. A purchase or a sale changes the cash
// through ChangeCash, which writes it in the same frame as the rest of what
// that click changes; a sale's experience goes through AddExperience, which
// writes it at once too. Level-ups are written at the end of the handler's
// update. It shows the cash, the level and the
// progress towards the next level, and levels the shop up.
//
// It also holds the scene references the store's hands-on behaviours share:
// the hand node a carried box hangs from, the player, and the on-screen
// controls the checkout hides.

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/saved_value.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

class GameStateHandler : public Behaviour {
  public:
    static inline Ref<GameStateHandler> instance;

    // What a new game's store starts with.
    static constexpr float kStartCash = 100;
    // How fast the progress bar eases towards the experience, per second.
    static constexpr float kFillEaseRate = 5;

    int shoplevel = 0;
    float shopXP = 0;
    // Experience the next level needs; recomputed every frame.
    float XPTolevelUP = 0;
    // The level progress bar (fill 0 to 1).
    Ref<Image> fillbar;
    Ref<GameObject> OpenMesh;   // kept for the layout; no logic reads it
    Ref<GameObject> CloseMesh;  // kept for the layout; no logic reads it
    // The store's money; replaced by the saved value when the scene starts.
    float cash = 1000;
    // Every place the cash is shown.
    std::vector<Ref<Text>> test_cash_text;
    Ref<Text> shop_lv_text;
    // Where a carried box hangs.
    Ref<Transform> Hand;
    Ref<Transform> player;
    // The normal on-screen controls, hidden at the checkout.
    Ref<GameObject> buttons;
    // The control that leaves the checkout.
    Ref<GameObject> outOfCounter;

    // (1 + 0.2 x level) x 10: 10 for level 0, 12 for level 1, 14 for level 2…
    static float XPForLevel(int level);

    // Adds `amount` (negative to pay) to the cash and writes it at once, so a
    // purchase's price reaches the store file with the rest of the purchase.
    void ChangeCash(float amount);
    // Adds `amount` to the shop experience, takes the shop to its next level
    // when that is reached, and writes both at once, in the frame of the sale
    // that earned them.
    void AddExperience(float amount);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void LevelUp();
    void SaveChanges();

    // The numbers the texts show (the cash by its bits, so a -0 is told from a 0), so the many
    // frames in which neither changed format nothing.
    std::optional<uint32_t> shownCash_;
    std::optional<int> shownLevel_;
    SavedIntWatch savedLevel_{Keys::ShopLevel};
    SavedFloatWatch savedXP_{Keys::ShopXP};
    SavedFloatWatch savedCash_{Keys::Cash};
};

}  // namespace rs
