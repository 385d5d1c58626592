#pragma once
// The pictures on the shop's walls, each hung once the player has watched one
// rewarded video for it on the computer's picture screen.

#include <vector>

#include "frame/MediationHandler.h"
#include "platform/game_object.h"

namespace rs {

class WallPictureHandler_Gas : public Behaviour {
  public:
    static inline Ref<WallPictureHandler_Gas> instance;
    std::vector<Ref<GameObject>> Pictures;
    // The unlock button of each picture, in the same order.
    std::vector<Ref<GameObject>> Buttons;
    int index = 0;
    Ref<MediationHandler> mediationHandler;

    void Awake() override;
    void Start() override;

    void SelectPic(int picture);
    void rewaredvideoPicture();

  private:
    void ShowUnlocked(int picture, bool unlocked);
};

}  // namespace rs
