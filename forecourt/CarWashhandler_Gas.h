#pragma once
// The car wash's water gun and the progress of a wash. While the water is on,
// two rays go out from the gun's muzzle every frame: the first finds the wash
// car the water is on (its patience stops at the first contact, and the wash
// is done once the gauge is full enough), the second washes the loose dirt
// off the car's doors. The painting of the body itself is the spray brush's
// work (the painting kit on `WaterParicel`); its counter drives `FillImg`.

#include <optional>

#include "platform/game_object.h"
#include "platform/physics/queries.h"
#include "platform/texture.h"
#include "platform/ui/image.h"

namespace rs {

class CarManager_Gas;

// What water sprayed from `origin` lands on first among `layers`: a solid
// surface, a car's body or loose dirt.
std::optional<RaycastHit> WaterLandsOn(const Vec3& origin, const Vec3& direction, float length,
                                       int layers);

class CarWashhandler_Gas : public Behaviour {
  public:
    static inline Ref<CarWashhandler_Gas> instance;

    // The gauge share at which a wash is done.
    static constexpr float kWashDone = 0.92f;
    static constexpr float kRayLength = 100;
    static constexpr int kWashCoins = 30;
    static constexpr int kWashRp = 20;
    // What washing one door's dirt adds to the gauge.
    static constexpr float kDoorDirtShare = 0.3f;

    // The muzzle: the rays go along its forward axis.
    Ref<Transform> RayCastPos;
    // The spray, with the painting kit's brush; shown while the water is on.
    Ref<GameObject> WaterParicel;
    // The wash progress gauge (0 to 1), driven by the painting kit's counter;
    // reset when a wash car arrives.
    Ref<Image> FillImg;
    // The body picture every wash car arrives with.
    TexturePtr FullDirty;
    // The wash car the water last reached, and what the dirt ray last hit.
    Ref<GameObject> WashCar;
    Ref<GameObject> HitObject;
    // The on/off button of the wash controls: its picture and its label change.
    Ref<GameObject> WaterButton;
    TexturePtr On;
    TexturePtr Off;
    // Layers the dirt ray searches: the dirt's, and those of what may stand in its way.
    int layer = 0;

    void Awake() override;
    void Update() override;

    // The on/off button's press (and the end of a wash): the water on or off.
    void WashBtnDown();
    // The button's release; the water stays as it is.
    void WashButtonUp() {}

    bool isWashing() const { return Wash; }

  private:
    void SprayCar(CarManager_Gas& car);
    void FinishWash(CarManager_Gas& car);
    void WashDirtOff(GameObject& dirt);
    void AddToGauge(float amount);
    void ShowButton(const TexturePtr& look, const char* label);

    bool Wash = false;
};

}  // namespace rs
