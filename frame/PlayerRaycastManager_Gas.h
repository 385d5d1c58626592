#pragma once
// The player's hands on the forecourt. It sits on the player: every frame a
// look ray from the camera's centre decides which action button is offered
// (from the tag of what it rests on) and colours the crosshair; each button
// runs one operation here. It also watches the volumes the player stands in:
// the shop counter area, the car-wash offer spot and the "Stop" zone.
//
// Only objects on the "Interactable" layer count. Fields are wired by the
// scene; every one may be left empty, which skips what it is for.

#include <string>
#include <vector>

#include "frame/MediationHandler.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/texture.h"
#include "platform/ui/image.h"

namespace rs {

class CustomerHandler_Gas;
class HoldButton;

class PlayerRaycastManager_Gas : public Behaviour {
  public:
    static inline Ref<PlayerRaycastManager_Gas> instance;

    // How far the pump's pipe holder may be from the player before the pipe
    // goes back on the pump by itself.
    static constexpr float kPipeLeash = 3;
    static constexpr float kLitterFlightSeconds = 0.2f;
    static constexpr float kBagMoveSeconds = 0.2f;
    static constexpr float kPipeTurnSeconds = 0.1f;
    static constexpr float kPipeMoveSeconds = 0.5f;
    static constexpr float kScanSeconds = 0.5f;
    static constexpr float kTapTurnSeconds = 2;
    static constexpr float kOfferGrowSeconds = 0.5f;
    static constexpr int kPiecesPerBag = 5;
    // The litter count at which walk-in customers stop coming.
    static constexpr int kTrashCustomersStop = 10;
    static constexpr Vec2 kCrossHairSize{15, 15};
    static constexpr Vec2 kScanCrossHairSize{100, 100};

    int Intractable = 0;  // layer mask of what the look ray can hit
    bool counter = false;
    float raycastlength = 0;
    Ref<Camera> cam;
    std::vector<Ref<Transform>> trashPos;  // the litter's flight to the basket
    Ref<Image> CrossHair;
    Ref<GameObject> ComputerBtn;
    Ref<GameObject> TrashPickBtn;
    Ref<GameObject> CustomerIntercationBtn;
    Ref<GameObject> BarcodeScanBtn;
    Ref<GameObject> PertolPipeBtn;
    Ref<GameObject> PetrolFillBtn;
    Ref<GameObject> GasTankTap;
    Ref<GameObject> PoleBtn;
    Ref<GameObject> WaterGunBtn;
    Ref<GameObject> VendingBtn;
    bool petrolpipepick = false;
    int startingTrashPick = 0;  // kept for the layout; no logic reads it
    // The fuel pipe the player carries to a car; its meshes hide while the
    // nozzle sits in a car's filler.
    Ref<GameObject> PetrolPipe;
    Ref<GameObject> HandPetrolPipe;  // kept for the layout; no logic reads it
    // The offer of two shop items for an advertisement when the shop is empty.
    Ref<GameObject> RewardVideoPannel;
    Ref<GameObject> VendingMachine;
    Ref<GameObject> trash;
    Ref<GameObject> Customer;
    Ref<GameObject> ShopItem;
    Ref<GameObject> Tap;
    Material simple;
    Material Shader;
    Ref<GameObject> computer;
    Material computerShader;
    Ref<GameObject> PumpPlayerParent;
    Ref<Transform> PumpPlayerPos;
    Ref<GameObject> PumpParent;
    Ref<Transform> PumpPos;
    bool resetPos = false;
    bool PickUpDone = false;  // a piece of litter is flying to the basket
    TexturePtr ScanSpirie;
    TexturePtr DefualtSprirte;
    bool Scaing = false;
    // Makes the trash bag of five pieces: tagged "TrashBag" on the
    // Interactable layer, with a collider, a rigid body and, as its first
    // child, its marker on the minimap.
    Template TrashBagTemplate;
    Ref<GameObject> TrashBag;
    Ref<GameObject> TrashBagBtn;
    bool TrashBagPick = false;
    bool TrashBox = false;
    int trashpick = 0;
    Ref<Transform> TrashBagSpawnPos;
    Ref<Transform> TrashThrowSpawnPos;
    Ref<GameObject> handcam;
    Ref<GameObject> TrashBoxContanair;
    Ref<Transform> WashPos;  // kept for the layout; no logic reads it
    Ref<GameObject> WashCanvas;
    Ref<GameObject> waterGun;
    bool WaterGunPick = false;
    Ref<GameObject> WaterGunTanki;
    Ref<GameObject> CarWashBoundry;
    Ref<MediationHandler> mediationHandler;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Button operations.
    void TrashPick();
    void TrashBagPickcLICK();
    void CustomerInterction();
    void WatchAd();
    void Reward();
    void NoThanks();
    void PetrolPipepickup();
    void RotateTap();
    void ScanItem();
    void waterGunBtnClick();
    void WaterGunBackClick();
    void VendingMachineCollect();

    // The action button the look ray offers for what it rests on now (or the
    // carried bag's button), if it is shown: the button the E key presses.
    GameObject* ShownActionButton() const;
    // Presses the shown action button, as a tap on it would.
    void PressShownAction();
    // The pump's "Hold to fill" while its filling panel is up: the button the
    // use key holds there, as a finger resting on it does.
    HoldButton* ShownFillButton() const;

  private:
    void LookAtNothing();
    // The look ray's own line for what it rests on, written only when that
    // changes, so a message another part writes there stays readable.
    void OfferTaskLine(const std::string& text);
    void WithdrawTaskLine();
    void LookAt(GameObject& hit);
    void LookAtCustomer(GameObject& hit);
    void LookAtShopItem(GameObject& hit);
    void SetCrossHair(const Color& color);
    void SetCrossHairSize(const Vec2& size);
    void LitterLanded(Ref<GameObject> piece);
    void CountPickedLitter();
    void MakeTrashBag();
    void ThrowBagIntoBin(GameObject& bag);
    void DropBag(GameObject& bag);
    void TakeBag(GameObject& bag);
    void ReleaseBag(GameObject& bag);
    void GuideTo(const Ref<GameObject>& target);
    void HidePath();
    void RestartCustomerArrivals();
    void PutBasketAway();
    void ShowGauges(bool shown);
    CustomerHandler_Gas* ServedCustomer() const;

    // What the look ray rested on last frame; buttons shown for another object
    // go when the look moves on.
    Ref<GameObject> looked_;
    // The task line the look ray last wrote, and whether it still stands.
    std::string offeredLine_;
    bool lineOffered_ = false;
};

}  // namespace rs
