#pragma once
// The paint screen: a palette in three packs, each unlocked by watching its
// number of rewarded videos, and the paint material that takes the colour of
// the paint the player picks.

#include <array>
#include <memory>
#include <vector>

#include "frame/MediationHandler.h"
#include "platform/game_object.h"
#include "platform/graphics/material.h"
#include "platform/ui/button.h"

namespace rs {

class WallsPaintHandler_Gas : public Behaviour {
  public:
    static constexpr int kPacks = 3;

    Ref<MediationHandler> mediationHandler;
    static inline Ref<WallsPaintHandler_Gas> instance;
    // The prompt offering a video towards the pack the player tapped.
    Ref<GameObject> PaintRewardPannel;
    std::vector<Ref<Button>> PaintPack1, PaintPack2, PaintPack3;
    std::array<int, kPacks> packvideos{};
    // The unlock button of each pack; its text shows the videos watched.
    std::array<Ref<GameObject>, kPacks> PaintpackBtn;
    int paintpack = 0;
    // One material per paint; a paint's colour is its material's.
    std::vector<std::shared_ptr<Material>> paintmt;
    // Takes the colour of the paint chosen.
    std::shared_ptr<Material> Defaultmt;

    void Awake() override;
    void Start() override;

    void PaintUnlockPack(int pack);
    void paintreward();
    void paintrewardno();
    void RewaredVideoComplete();
    void Ui();
    void PaintSelected(int paint);

  private:
    std::vector<Ref<Button>>& PackButtons(int pack);
    void ShowPackUnlocked(int pack);
    void TakeColourOf(int paint);
};

}  // namespace rs
