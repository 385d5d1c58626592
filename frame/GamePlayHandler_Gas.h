#pragma once
// Runs every start of play at the station: the starting coins, the opening
// sequence, the chain of four tasks that leads a new player to opening the
// station, and the station switch (a lever on a pole).

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

class GamePlayHandler_Gas : public Behaviour {
  public:
    static inline Ref<GamePlayHandler_Gas> instance;

    static constexpr float kLeverOnAngle = 45;
    static constexpr float kLeverOffAngle = 115;
    static constexpr float kOpeningSeconds = 50;

    Ref<GameObject> FirstTask;  // the litter of the first task; its first child is the guide target
    Ref<GameObject> BasketButton;
    Ref<GameObject> BarCodeScannerBtn;
    Ref<Text> TaskText;
    Ref<Text> WarningText;
    // The computer's order buttons: basket, barcode scanner, shop stock, fuel;
    // each has its highlight marker as first child.
    std::vector<Ref<GameObject>> ComputerPannelButtons;
    Ref<GameObject> StartingAnimation;
    Ref<GameObject> PoleHandle;  // the lever; its first child is a highlight marker
    Ref<GameObject> Player;
    Ref<GameObject> TaskCompleteImg;
    Ref<Image> TaskImg;
    int TASKINDEX = 0;
    TexturePtr Basketorder, TrashPick, BarcodeOrder, StockOrder, PipeOn, GasOrder, PoleOn, TrashBox;
    Ref<GameObject> Computer;

    void Awake() override;
    void Start() override;
    // While the opening tour plays, a key or a tap skips it.
    void Update() override;

    void UpdateTask();
    // The line of the task step still open, or the empty text once the
    // station has been switched on for the first time.
    std::string OpenTaskText() const;
    void TaskCompleteImgshow();
    void pole();
    void StopAnimation();
    // Ends the opening tour now, as its 50 s would: the same end state.
    void SkipOpening();
    void ImageDis();

    // Steps the orders of the computer and the truck take on the task chain's objects.
    void SetButtonUsable(int index, bool usable);
    // Shows or hides an object's highlight marker, its first child.
    void ShowMarker(const Ref<GameObject>& owner, bool shown);
    void GuideTo(const Ref<GameObject>& target);

  private:
    void StartArrivals();
    void Pulse(int index);
    void SetLeverAngle(float angle);
};

}  // namespace rs
