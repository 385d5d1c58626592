/*
 * Turns what the player looks at into an action on offer, and carries that action out. Each frame
 * a ray from the camera finds an object; LookAt shows the button that fits its tag and stores the
 * object in a field such as trash, TrashBag or ShopItem, and the button's method later acts on
 * that field. Flags such as PickUpDone, TrashBagPick, petrolpipepick and WaterGunPick record what
 * is in hand or in flight and decide what a tap means. The trigger volumes set counter, which
 * gates the computer and the customers, while saved flags and the litter count decide what follows
 * a finished step.
 */
#include "frame/PlayerRaycastManager_Gas.h"

#include <string>

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "forecourt/BasketManager_Gas.h"
#include "forecourt/CustomerHandler_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "forecourt/GasTruckManager_Gas.h"
#include "forecourt/MachineTokenDoor_Gas.h"
#include "forecourt/ShopItemBuyingManager_Gas.h"
#include "forecourt/WaterModeUnlockHandler_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/ComfortSettings.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/instance_rules.h"
#include "frame/lost_customers.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace rs {
namespace {

// Every shape of a model takes the look; litter and bags are groups of shapes.
// The looks are highlights laid over an object's own colours: they set how
// its shapes glow, so a piece of litter keeps its colours once looked at.
void SetLook(const Ref<GameObject>& object, const Material& look) {
    if (!object)
        return;
    for (MeshRenderer* mesh : object->GetComponentsInChildren<MeshRenderer>(true))
        mesh->material.emission = look.emission;
}

// Switches the colliders on the object itself, not those on its children.
void SetCollision(GameObject& object, bool on) {
    for (Collider* collider : object.GetComponents<Collider>())
        collider->setEnabled(on);
}

// A kinematic body ignores gravity, so a frozen bag stays in the hand and a released one can fall.
void SetBodyFrozen(GameObject& object, bool frozen) {
    if (Rigidbody* body = object.GetComponent<Rigidbody>())
        body->isKinematic = frozen;
}

// A bag's minimap marker is its first child.
void SetBagMarker(GameObject& bag, bool shown) {
    // A bag without children simply has no marker to switch.
    if (bag.transform().childCount() > 0)
        bag.transform().GetChild(0)->gameObject().SetActive(shown);
}

bool Flag(const char* key) {
    return SavedInt(key) == 1;
}

BasketManager_Gas* Basket() {
    return BasketManager_Gas::instance.get();
}

}  // namespace

void PlayerRaycastManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void PlayerRaycastManager_Gas::Start() {
    cam = Camera::main();
    // Kept so that LookAtNothing can put it back after the scan sprite was shown.
    if (CrossHair)
        DefualtSprirte = CrossHair->sprite;
    mediationHandler = FindObjectOfType<MediationHandler>();
}

// ---- The look ray -------------------------------------------------------

void PlayerRaycastManager_Gas::Update() {
    // Without a camera the look is skipped, but the leash check below still runs.
    if (cam) {
        const Transform& eye = cam->transform();
        RaycastHit hit;
        const bool hitSomething =
            Physics::LookRaycast(eye.position(), eye.forward(), 0, raycastlength, hit, Intractable);
        const int interactable = LayerMask::NameToLayer("Interactable");
        GameObject* object = hitSomething && hit.collider ? &hit.collider->gameObject() : nullptr;
        // The layer is tested again on the hit itself: an object on another layer that the ray's
        // mask lets through blocks the view and counts as looking at nothing.
        if (object && object->layer() == interactable)
            LookAt(*object);
        else
            LookAtNothing();
    }

    // PetrolPipepickup toggles, so calling it with the pipe in hand puts the pipe back. The
    // distance is measured to the pump's holder, not to the pipe, which moves with the player.
    if (petrolpipepick && PumpParent &&
        glm::distance(PumpParent->transform().position(), transform().position()) > kPipeLeash)
        PetrolPipepickup();
}

// Runs on each frame without a target and once whenever the target changes. The glow is taken off
// trash, computer and TrashBag, but those references stay, because a piece in flight or a carried
// bag is still needed after the player looks away.
void PlayerRaycastManager_Gas::LookAtNothing() {
    looked_.reset();
    WithdrawTaskLine();
    SetCrossHair(Color::Red());
    for (const Ref<GameObject>* button : {&ComputerBtn, &TrashPickBtn, &CustomerIntercationBtn,
                                          &BarcodeScanBtn, &PertolPipeBtn, &PetrolFillBtn})
        SetShown(*button, false);
    if (CrossHair)
        CrossHair->sprite = DefualtSprirte;
    SetLook(trash, simple);
    SetLook(computer, simple);
    SetLook(TrashBag, simple);
    SetCrossHairSize(kCrossHairSize);
    for (const Ref<GameObject>* button : {&GasTankTap, &PoleBtn, &WaterGunBtn, &VendingBtn})
        SetShown(*button, false);
    // With a bag in hand its button must stay up wherever the player looks, since it is the way to
    // drop the bag.
    if (!TrashBagPick)
        SetShown(TrashBagBtn, false);
    // True only while the bin is looked at, so a tap made elsewhere drops the bag instead of
    // throwing it.
    TrashBox = false;
    VendingMachine.reset();
}

void PlayerRaycastManager_Gas::LookAt(GameObject& hit) {
    // A button left up for the last object would stand beside (or over) the
    // one that fits, and E would press the wrong one.
    if (looked_.get() != &hit) {
        // LookAtNothing clears looked_, so the new object has to be stored after the call. In the
        // other order every frame would count as a change of target and reset the buttons again.
        LookAtNothing();
        looked_ = &hit;
    }
    // Green is the starting point; the branches below turn it red where the object can't be used
    // now.
    SetCrossHair(Color::Green());
    const std::string& tag = hit.tag();
    if (tag == "Computer") {
        computer = &hit;
        // Checked each frame, so stepping up to the counter brings the button up without looking
        // away first.
        if (counter) {
            SetLook(computer, computerShader);
            SetShown(ComputerBtn, true);
        } else {
            SetCrossHair(Color::Red());
            SetLook(computer, simple);
            SetShown(ComputerBtn, false);
        }
    } else if (tag == "Trash") {
        SetShown(TrashPickBtn, true);
        // During a flight trash must go on naming the flying piece. Another piece looked at
        // meanwhile becomes the target only after the landing.
        if (!PickUpDone)
            trash = &hit;
        SetLook(trash, Shader);
    } else if (tag == "Customer") {
        LookAtCustomer(hit);
    } else if (tag == "ShopItem") {
        LookAtShopItem(hit);
    } else if (tag == "PetrolPipe") {
        SetShown(PertolPipeBtn, true);
    } else if (tag == "CarTanki") {
        OfferTaskLine(petrolpipepick ? "Fill The Gas" : "Pick Up Gas Pipe");
        // Once the pump's panel is up the order runs there; a second Fill would do nothing.
        GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
        const bool panelUp =
            pump && pump->PetrolFillerPannel && pump->PetrolFillerPannel->activeSelf();
        SetShown(PetrolFillBtn, petrolpipepick && !panelUp);
    } else if (tag == "Tap") {
        SetShown(GasTankTap, true);
    } else if (tag == "Pole") {
        SetShown(PoleBtn, true);
    } else if (tag == "TrashBag") {
        // With a bag in hand TrashBag names the carried one, and a second bag in view must not
        // replace it.
        if (!TrashBagPick) {
            SetShown(TrashBagBtn, true);
            TrashBag = &hit;
            SetLook(TrashBag, Shader);
        }
    } else if (tag == "TrashBox") {
        TrashBox = true;
    } else if (tag == "WaterTank") {
        // Until the wash is unlocked the tank shows no button.
        if (Flag(Keys::WaterModeUnlock))
            SetShown(WaterGunBtn, true);
    } else if (tag == "VendingMachine") {
        SetShown(VendingBtn, true);
        VendingMachine = &hit;
    }
}

// Offers service only from the counter, to a customer with no deal begun or done, with waiting
// time left and with FirstPosOccur set. Customer changes only when all of this holds, so it keeps
// naming the last one offered after the player looks away.
void PlayerRaycastManager_Gas::LookAtCustomer(GameObject& hit) {
    // Searched upwards, as the collider hit may belong to a part of the customer.
    CustomerHandler_Gas* customer = hit.GetComponentInParent<CustomerHandler_Gas>();
    if (!counter || !customer || customer->DealStart || customer->DealDone) {
        SetCrossHair(Color::Red());
        SetShown(CustomerIntercationBtn, false);
        return;
    }
    // A customer whose patience has run out is leaving; the offer stays as it was.
    if (customer->TimeToWait <= 0)
        return;
    if (customer->FirstPosOccur) {
        Customer = &customer->gameObject();
        SetShown(CustomerIntercationBtn, true);
    } else {
        SetShown(CustomerIntercationBtn, false);
    }
}

void PlayerRaycastManager_Gas::LookAtShopItem(GameObject& hit) {
    BarCodeScannerManager_Gas* scanner = BarCodeScannerManager_Gas::instance.get();
    if (scanner && scanner->barcodepick) {
        // ScanItem hides whatever ShopItem names when the scan ends, so the item must not change
        // while one runs. Returning here also leaves the crosshair green, as LookAt set it.
        if (Scaing)
            return;
        OfferTaskLine("Scan The Items");
        SetShown(BarcodeScanBtn, true);
        ShopItem = &hit;
        if (CrossHair)
            CrossHair->sprite = ScanSpirie;
        // Replaces LookAt's green: red means ready to scan, and green that a scan is running.
        SetCrossHair(Color::Red());
        SetCrossHairSize(kScanCrossHairSize);
    } else {
        OfferTaskLine("Trun On BarCode Scanner");
        SetShown(BarcodeScanBtn, false);
    }
}

void PlayerRaycastManager_Gas::OfferTaskLine(const std::string& text) {
    // LookAt repeats the offer every frame. Writing it just once lets a line that another part
    // puts up in the meantime stay.
    if (lineOffered_ && offeredLine_ == text)
        return;
    SetTaskLine(text);
    offeredLine_ = text;
    lineOffered_ = true;
}

// A prompt for an object no longer looked at ("Fill The Gas" after the car has
// gone) is taken down; whatever another part wrote since stays.
void PlayerRaycastManager_Gas::WithdrawTaskLine() {
    if (!lineOffered_)
        return;
    // Cleared even if the text has been replaced since, so the next look at the object offers its
    // line afresh.
    lineOffered_ = false;
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    if (game && game->TaskText && game->TaskText->text() == offeredLine_)
        SetTaskLine("");
}

GameObject* PlayerRaycastManager_Gas::ShownActionButton() const {
    // The object looked at comes first; the carried bag's button is the fallback.
    for (const Ref<GameObject>* button :
         {&ComputerBtn, &TrashPickBtn, &CustomerIntercationBtn, &BarcodeScanBtn, &PertolPipeBtn,
          &PetrolFillBtn, &GasTankTap, &PoleBtn, &WaterGunBtn, &VendingBtn, &TrashBagBtn}) {
        // A button that is switched on inside a hidden panel doesn't count, because the player
        // can't see it.
        if (*button && (*button)->activeInHierarchy())
            return button->get();
    }
    return nullptr;
}

void PlayerRaycastManager_Gas::PressShownAction() {
    GameObject* shown = ShownActionButton();
    Button* button = shown ? shown->GetComponent<Button>() : nullptr;
    // Going through the button's own click gives a key the same result as a tap, and a button that
    // isn't interactable stays without effect.
    if (button && button->IsInteractable())
        button->OnClick();
}

HoldButton* PlayerRaycastManager_Gas::ShownFillButton() const {
    GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    GameObject* panel = pump ? pump->PetrolFillerPannel.get() : nullptr;
    // Returns null unless the pump's panel is visible and its button can be pressed, so callers
    // must expect null.
    if (!panel || !panel->activeInHierarchy())
        return nullptr;
    HoldButton* fill = panel->GetComponentInChildren<HoldButton>();
    return fill && fill->IsInteractable() ? fill : nullptr;
}

void PlayerRaycastManager_Gas::SetCrossHair(const Color& color) {
    // The colours passed in this class are meanings, go or stop; the tint drawn is whatever
    // ComfortSettings returns for them.
    if (CrossHair)
        CrossHair->color = ComfortSettings::CrosshairTint(color);
}

void PlayerRaycastManager_Gas::SetCrossHairSize(const Vec2& size) {
    if (CrossHair)
        if (RectTransform* rect = CrossHair->rectTransform())
            rect->setSizeDelta(size);
}

// ---- Litter and trash bags ----------------------------------------------

void PlayerRaycastManager_Gas::TrashPick() {
    // The piece already flying to the basket stays the looked-at one until it
    // lands, so a second tap in flight would count it twice.
    if (PickUpDone || !trash)
        return;
    // Stays set until LitterLanded clears it, so pieces fly one at a time.
    PickUpDone = true;
    // pickBasket both takes the basket and puts it away, so basketPick is checked first; otherwise
    // a basket already in hand would be put away.
    if (BasketManager_Gas* basket = Basket(); basket && !basket->basketPick)
        basket->pickBasket();
    GameObject& piece = *trash;
    SetCollision(piece, false);

    Ref<GameObject> flying = &piece;
    auto land = [this, flying] { LitterLanded(flying); };
    Transform* first = trashPos.size() > 0 ? trashPos[0].get() : nullptr;
    Transform* second = trashPos.size() > 1 ? trashPos[1].get() : nullptr;
    if (first && second) {
        const Vec3 end = second->position();
        Tweens::Move(piece.transform(), first->position(), kLitterFlightSeconds)
            .OnComplete([flying, end, land] {
                // The second leg starts from the first one's completion, and the piece is tested
                // again in case it was destroyed on the way.
                if (flying)
                    Tweens::Move(flying->transform(), end, kLitterFlightSeconds).OnComplete(land);
            });
    } else {
        // Without both flight points the piece stays where it is but lands after the same two
        // legs' time, so counting and the reset of PickUpDone work alike.
        Tweens::DelayedCall(piece, 2 * kLitterFlightSeconds, land);
    }
    CountPickedLitter();
}

void PlayerRaycastManager_Gas::LitterLanded(Ref<GameObject> piece) {
    if (piece)
        Destroy(piece.get());
    PickUpDone = false;
    PlayEffect(&AudioClipsSource_Gas::TrashPick);
    // The piece just landed is counted first, so the one that brings trashpick to kPiecesPerBag
    // goes on to make the bag.
    if (++trashpick < kPiecesPerBag)
        return;
    if (BasketManager_Gas* basket = Basket())
        basket->pickBasket();
    MakeTrashBag();
    trashpick = 0;
    // A full bag adds 2 to the litter count, and ThrowBagIntoBin takes the same 2 off again.
    AddToSavedInt(Keys::Trash, 2);
    SetTaskLine("PickUp This Trash Bag & Thown Into The Trash Bin");
}

void PlayerRaycastManager_Gas::MakeTrashBag() {
    if (!TrashBagTemplate || !TrashBagSpawnPos)
        return;
    GameObject& bag =
        Instantiate(TrashBagTemplate, TrashBagSpawnPos->position(), TrashBagSpawnPos->rotation());
    // Only during the first task does the path lead to the new bag.
    if (!Flag(Keys::FirstTask))
        GuideTo(&bag);
}

// Counted at the tap, not on landing, so the gauge moves at once.
void PlayerRaycastManager_Gas::CountPickedLitter() {
    if (!Flag(Keys::FirstTask)) {
        HidePath();
        // In the first task a piece takes 2 off the litter count; afterwards it takes 1.
        AddToSavedInt(Keys::Trash, -2);
    } else if (SavedInt(Keys::Trash) == kTrashCustomersStop) {
        // Arrivals restart only on the step down from the limit itself. The lower count is saved
        // before the restart, so a routine that reads it finds it below the limit.
        Prefs::SetInt(Keys::Trash, kTrashCustomersStop - 1);
        RestartCustomerArrivals();
    } else {
        AddToSavedInt(Keys::Trash, -1);
    }
}

void PlayerRaycastManager_Gas::TrashBagPickcLICK() {
    if (!TrashBag)
        return;
    GameObject& bag = *TrashBag;
    // A bag still on its way into the hand or the bin ignores further taps.
    if (Tweens::IsTweening(bag))
        return;
    // One button does three things: with a bag in hand and the bin in view it throws, with a bag
    // in hand otherwise it drops, and with none in hand it takes the bag.
    if (TrashBagPick && TrashBox)
        ThrowBagIntoBin(bag);
    else if (TrashBagPick)
        DropBag(bag);
    else
        TakeBag(bag);
}

void PlayerRaycastManager_Gas::ThrowBagIntoBin(GameObject& bag) {
    SetCollision(bag, true);
    SetShown(handcam, false);
    SetTaskLine("");
    // Without its tag LookAt no longer takes it for a bag, so it can't be picked up again.
    bag.setTag("Untagged");
    ReleaseBag(bag);
    // The bin is still the object looked at, so LookAtNothing won't run to hide the button.
    SetShown(TrashBagBtn, false);
    Ref<GameObject> thrown = &bag;
    // Without a bin position the move ends where it began, and its completion still runs.
    const Vec3 bin =
        TrashThrowSpawnPos ? TrashThrowSpawnPos->position() : bag.transform().position();
    Tweens::Move(bag.transform(), bin, kBagMoveSeconds).OnComplete([this, thrown] {
        PlayEffect(&AudioClipsSource_Gas::BarCodePickclip);
        // The player may have looked at another bag during the throw; TrashBag then names that one
        // and must be kept.
        if (TrashBag == thrown.get())
            TrashBag.reset();
    });

    HidePath();
    if (!Flag(Keys::FirstTask)) {
        GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        if (game)
            game->TaskCompleteImgshow();
        // Saved before UpdateTask is called, so that the task chain can see the first task as
        // done.
        Prefs::SetInt(Keys::FirstTask, 1);
        if (game)
            game->UpdateTask();
        AddToSavedInt(Keys::Trash, -2);
    } else {
        // Read before the subtraction: once 2 is taken off, the count no longer equals the limit
        // and the restart would be missed.
        const bool customersStopped = SavedInt(Keys::Trash) == kTrashCustomersStop;
        AddToSavedInt(Keys::Trash, -2);
        if (customersStopped)
            RestartCustomerArrivals();
    }
}

void PlayerRaycastManager_Gas::DropBag(GameObject& bag) {
    SetCollision(bag, true);
    SetShown(handcam, false);
    SetBagMarker(bag, true);
    ReleaseBag(bag);
    HidePath();
}

void PlayerRaycastManager_Gas::TakeBag(GameObject& bag) {
    // A bag carried in front of the camera would otherwise stop the look ray.
    SetCollision(bag, false);
    SetLook(TrashBag, simple);
    // Set at the tap rather than on arrival; until the bag arrives, the tween check in
    // TrashBagPickcLICK holds back further taps.
    TrashBagPick = true;
    Ref<GameObject> taken = &bag;
    if (TrashBagSpawnPos) {
        Ref<Transform> holder = TrashBagSpawnPos;
        Tweens::Move(bag.transform(), holder->position(), kBagMoveSeconds)
            .OnComplete([this, taken, holder] {
                SetShown(handcam, true);
                SetBagMarker(*taken, false);
                if (holder) {
                    // The bag is turned to match the holder and then attached, so from here on it
                    // follows the player's hand.
                    taken->transform().setRotation(holder->rotation());
                    taken->transform().SetParent(holder.get());
                }
                SetBodyFrozen(*taken, true);
                PlayEffect(&AudioClipsSource_Gas::BarCodePickclip);
            });
    }
    GuideTo(TrashBoxContanair);
}

void PlayerRaycastManager_Gas::ReleaseBag(GameObject& bag) {
    TrashBagPick = false;
    // Detached before the body is freed, so the bag no longer follows the hand when physics takes
    // over.
    bag.transform().SetParent(nullptr);
    SetBodyFrozen(bag, false);
}

// ---- Walk-in customers and the shop --------------------------------------

CustomerHandler_Gas* PlayerRaycastManager_Gas::ServedCustomer() const {
    // Null when no customer was ever offered or the object has no handler; both callers test for
    // it.
    return Customer ? Customer->GetComponent<CustomerHandler_Gas>() : nullptr;
}

void PlayerRaycastManager_Gas::CustomerInterction() {
    CustomerHandler_Gas* customer = ServedCustomer();
    if (!customer || customer->DealStart)
        return;
    // The deal isn't started here, so the same customer can be served once there is stock.
    if (SavedInt(Keys::ShopStock) <= 0) {
        SetTaskLine("Shop Items Are Out Of Stock.Order Them From Computer");
        SetShown(RewardVideoPannel, true);
        return;
    }
    SetShown(customer->TimerImage, false);
    SetShown(customer->FillImage, false);
    // From now on LookAtCustomer stops offering this customer and a second tap returns early.
    customer->DealStart = true;
    if (GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        game && game->BarCodeScannerBtn) {
        Transform& button = game->BarCodeScannerBtn->transform();
        Tweens::Kill(button, true);
        // Six legs of 0.3 s make three pulses in 1.8 s, and the even number ends at the starting
        // size.
        Tweens::Scale(button, 1.2f, 0.3f).SetLoops(6, LoopType::Yoyo);
    }
    SetTaskLine("Open BarCode Scanner And Scan Items");
    if (ShopItemBuyingManager_Gas* shop = ShopItemBuyingManager_Gas::insatnace.get())
        shop->ShowItems();
    // Ends the customer's running routines, so that none of them goes on during the deal.
    customer->StopAllRoutines();
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        SetShown(hud->CustomerWaitingImg, false);
}

void PlayerRaycastManager_Gas::WatchAd() {
    if (!mediationHandler)
        return;
    // The video may outlast this object, so the reward tests a reference instead of using this
    // directly.
    Ref<PlayerRaycastManager_Gas> self = this;
    mediationHandler->ShowRewardedVideo([self] {
        if (self)
            self->Reward();
    });
}

void PlayerRaycastManager_Gas::Reward() {
    // From a stock of 0 this gives 2, which passes the check in CustomerInterction when the player
    // presses the customer again.
    AddToSavedInt(Keys::ShopStock, 2);
    if (ShopItemBuyingManager_Gas* shop = ShopItemBuyingManager_Gas::insatnace.get())
        shop->ActiveItems();
    SetTaskLine("Interacte With Customer");
    SetShown(RewardVideoPannel, false);
}

void PlayerRaycastManager_Gas::NoThanks() {
    CustomerHandler_Gas* customer = ServedCustomer();
    if (customer)
        SetShown(customer->TimerImage, false);
    SetShown(RewardVideoPannel, false);
    // Tested before DealDone is set below, so a customer is reported lost once, even if this runs
    // again.
    if (customer && !customer->DealDone)
        CustomerLost(LostCustomer::WalkIn, LossCause::OutOfStock,
                     std::string("Walk-in sent away: ") + LossCause::OutOfStock);
    if (customer)
        customer->DealDone = true;
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        SetShown(hud->CustomerWaitingImg, false);
}

void PlayerRaycastManager_Gas::ScanItem() {
    // A second tap while the scan runs, or on an item already scanned, would count it twice.
    if (Scaing || !ShopItem || !ShopItem->activeSelf())
        return;
    Scaing = true;
    SetCrossHair(Color::Green());
    PlayEffect(&AudioClipsSource_Gas::ScanClip);
    auto done = [this] {
        // Hiding the item is also what marks it as scanned: the activeSelf test above turns a
        // later tap away.
        SetShown(ShopItem, false);
        if (ShopItemBuyingManager_Gas* shop = ShopItemBuyingManager_Gas::insatnace.get())
            shop->itemsscan += 1;
        SetCrossHair(Color::Red());
        Scaing = false;
    };
    // The tween doubles as the timer, so done runs after kScanSeconds with or without a crosshair.
    if (CrossHair)
        Tweens::Rotate(CrossHair->transform(), {0, 0, 0}, kScanSeconds).OnComplete(done);
    else
        Tweens::DelayedCall(*this, kScanSeconds, done);
}

// ---- The fuel pipe and the truck's tap ------------------------------------

void PlayerRaycastManager_Gas::PetrolPipepickup() {
    if (!PetrolPipe)
        return;
    // The same method takes the pipe and puts it back, depending on the flag as it stands.
    const bool taking = !petrolpipepick;
    if (taking) {
        // The hands are emptied first. The bag goes by the same path as a tap, so it is thrown if
        // the bin is in view and dropped otherwise.
        PutBasketAway();
        if (TrashBagPick)
            TrashBagPickcLICK();
    }
    const Ref<GameObject>& holder = taking ? PumpPlayerParent : PumpParent;
    const Ref<Transform>& point = taking ? PumpPlayerPos : PumpPos;
    Transform& pipe = PetrolPipe->transform();
    if (holder)
        pipe.SetParent(&holder->transform());
    // Taken or put back at once, so the leash and the car's tank see it now.
    petrolpipepick = taking;
    PlayEffect(&AudioClipsSource_Gas::BarCodePickclip);
    if (!point)
        return;
    Ref<Transform> target = point;
    Ref<Transform> moving = &pipe;
    // A quick second press would otherwise leave two movements pulling the pipe to different ends.
    Tweens::Kill(pipe);
    Tweens::Rotate(pipe, EulerFromQuat(target->rotation()), kPipeTurnSeconds)
        .OnComplete([target, moving] {
            // The position is read only after the turn, so the pipe goes to where the player's
            // hand is by then; the rotation is the one read at the press.
            if (target && moving)
                Tweens::Move(*moving, target->position(), kPipeMoveSeconds);
        });
}

void PlayerRaycastManager_Gas::RotateTap() {
    if (!Tap)
        return;
    Transform& tap = Tap->transform();
    // Back to no rotation first, so each full turn starts and ends at the same angle.
    tap.setLocalRotation(Quat(1, 0, 0, 0));
    // Hidden before the turn starts, so the tap can't be used again while it moves.
    if (GasStationManager_Gas* pump = GasStationManager_Gas::instance.get())
        SetShown(pump->TapCollider, false);
    PlayEffect(&AudioClipsSource_Gas::TapOpen);
    HidePath();
    // Counted through every degree: by the shortest way a full turn is none,
    // and the player would see the tap stand still.
    Tweens::RotateLocal(tap, {0, -360, 0}, kTapTurnSeconds, RotateMode::FastBeyond360)
        .OnComplete([] {
            // Looked up when the turn ends, so a truck that has left by then is simply not filled.
            ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get();
            if (!computer || !computer->GasTruck)
                return;
            if (auto* truck = computer->GasTruck->GetComponent<GasTruckManager_Gas>())
                truck->StartFilling();
        });
}

// ---- The car wash's water gun and the vending machines -------------------

void PlayerRaycastManager_Gas::waterGunBtnClick() {
    // The same button returns a gun already in hand.
    if (WaterGunPick) {
        WaterGunBackClick();
        return;
    }
    // The basket goes away first: putting it away also returns a gun in hand.
    PutBasketAway();
    // Each change from here on is undone in WaterGunBackClick, so a new one needs its counterpart
    // there.
    SetShown(CarWashBoundry, true);
    WaterGunPick = true;
    SetShown(WaterGunTanki, false);
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (hud && hud->NavigationCanvas)
        hud->NavigationCanvas->setEnabled(false);
    SetShown(WashCanvas, true);
    ShowGauges(false);
    SetShown(waterGun, true);
}

// Sets fixed states instead of toggling, so running it with no gun in hand ends in the same normal
// view.
void PlayerRaycastManager_Gas::WaterGunBackClick() {
    SetShown(CarWashBoundry, false);
    WaterGunPick = false;
    SetShown(WaterGunTanki, true);
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (hud)
        SetShown(hud->OnScreenControls, true);
    SetShown(WashCanvas, false);
    SetShown(waterGun, false);
    ShowGauges(true);
    if (hud && hud->NavigationCanvas)
        hud->NavigationCanvas->setEnabled(true);
}

void PlayerRaycastManager_Gas::ShowGauges(bool shown) {
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (!hud || !hud->trashImg)
        return;
    // Hiding the parent of the trash image takes down everything grouped with it at once.
    if (Transform* gauges = hud->trashImg->transform().parent())
        gauges->gameObject().SetActive(shown);
}

void PlayerRaycastManager_Gas::VendingMachineCollect() {
    if (!VendingMachine)
        return;
    // The collider may sit on any level of the machine's model, so the door is sought on the
    // object, then below it, then above it.
    MachineTokenDoor_Gas* door = VendingMachine->GetComponent<MachineTokenDoor_Gas>();
    if (!door)
        door = VendingMachine->GetComponentInChildren<MachineTokenDoor_Gas>(true);
    if (!door)
        door = VendingMachine->GetComponentInParent<MachineTokenDoor_Gas>();
    if (door)
        door->MachineDoorOpen();
}

// ---- Volumes the player stands in -----------------------------------------

void PlayerRaycastManager_Gas::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Counter"))
        return;
    // Repeated while the player stands in the volume, so an order saved meanwhile takes effect
    // without leaving and coming back.
    counter = true;
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    if (Flag(Keys::BasketOrder)) {
        if (game)
            SetShown(game->BasketButton, false);
        PutBasketAway();
    }
    if (Flag(Keys::BarCodeOrder) && game)
        SetShown(game->BarCodeScannerBtn, true);
}

void PlayerRaycastManager_Gas::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Unlock"))
        return;
    WaterModeUnlockHandler_Gas* wash = WaterModeUnlockHandler_Gas::instance.get();
    if (!wash || !wash->UnLockPanne)
        return;
    Transform& panel = wash->UnLockPanne->transform();
    // A shrink still running from leaving the volume would otherwise hide the panel just after it
    // is shown.
    Tweens::Kill(panel);
    // Set to nothing before the panel is shown, so it doesn't appear at full size for a moment.
    panel.setLocalScale({0, 0, 0});
    wash->UnLockPanne->SetActive(true);
    Tweens::Scale(panel, 1.0f, kOfferGrowSeconds);
}

void PlayerRaycastManager_Gas::OnTriggerExit(Collider& other) {
    const GameObject& volume = other.gameObject();
    if (volume.CompareTag("Counter")) {
        counter = false;
        GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        if (Flag(Keys::BasketOrder) && game)
            SetShown(game->BasketButton, true);
        if (Flag(Keys::BarCodeOrder)) {
            if (game)
                SetShown(game->BarCodeScannerBtn, false);
            BarCodeScannerManager_Gas* scanner = BarCodeScannerManager_Gas::instance.get();
            // Called only while barcodepick is set, so a player who leaves with no scanner in hand
            // changes nothing.
            if (scanner && scanner->barcodepick)
                scanner->BarcodescannerFun();
        }
    } else if (volume.CompareTag("Unlock")) {
        WaterModeUnlockHandler_Gas* wash = WaterModeUnlockHandler_Gas::instance.get();
        if (!wash || !wash->UnLockPanne)
            return;
        Ref<GameObject> offer = wash->UnLockPanne;
        Tweens::Kill(offer->transform());
        // The panel is switched off only after it has shrunk, or the shrinking would not be seen.
        Tweens::Scale(offer->transform(), 0.0f, kOfferGrowSeconds).OnComplete([offer] {
            SetShown(offer, false);
        });
    } else if (volume.CompareTag("Stop")) {
        resetPos = false;
    }
}

// ---- Small helpers ---------------------------------------------------------

void PlayerRaycastManager_Gas::GuideTo(const Ref<GameObject>& target) {
    PathHandler_Gas* path = PathHandler_Gas::Instnace.get();
    if (path && target)
        path->ShowPath(*target);
}

void PlayerRaycastManager_Gas::HidePath() {
    if (PathHandler_Gas* path = PathHandler_Gas::Instnace.get())
        path->HidePath();
}

void PlayerRaycastManager_Gas::RestartCustomerArrivals() {
    if (CustomerSpawnHandler_Gas* customers = CustomerSpawnHandler_Gas::instance.get()) {
        // Stopping first keeps a second spawning routine from running beside the old one and
        // doubling the arrivals.
        customers->StopAllRoutines();
        customers->StartRoutine(customers->SpawnCustomers());
    }
}

void PlayerRaycastManager_Gas::PutBasketAway() {
    // The check keeps this one-way: with no basket in hand pickBasket would take one out.
    if (BasketManager_Gas* basket = Basket(); basket && basket->basketPick)
        basket->pickBasket();
}

}  // namespace rs
