#pragma once
// The water the player sees leaving the car wash's gun: a see-through stream
// from the gun's tip to where the water lands, drops running down it and a
// splash where it lands. It lives on the spray, which is shown only while the
// water is on, so the jet shows exactly while the player sprays.

#include <vector>

#include "platform/game_object.h"

namespace rs {

class WaterJet : public Behaviour {
  public:
    // A cylinder (two units tall along its y axis) stretched from the tip to the landing.
    Ref<Transform> Stream;
    // Small shapes carried along the stream, spread evenly over its length.
    std::vector<Ref<Transform>> Drops;
    // Shown where the water lands on something, hidden when it lands on nothing.
    Ref<GameObject> Splash;
    // The gun's tip in this object's frame; the water goes along its forward axis.
    Vec3 Nozzle{0, 0, 0};
    // How far the water carries, in metres.
    float Reach = 6;
    // How fast the drops run down the stream, in metres a second.
    float DropSpeed = 9;
    float StreamWidth = 0.06f;

    // After the frame's updates, so the jet follows where the gun ended up.
    void LateUpdate() override;

    // Where the water lands, in this object's frame (the end of its reach when it lands on
    // nothing).
    Vec3 landing() const { return landing_; }

  private:
    Vec3 landing_{0, 0, 0};
    float travelled_ = 0;
};

}  // namespace rs
