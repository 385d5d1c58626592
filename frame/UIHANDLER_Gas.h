#pragma once
// The forecourt's heads-up display: the coin, RP, level and fuel read-outs,
// the three gauges and their warning icons, the waiting badges, the
// task-complete badge and the pause screen. It also applies the forecourt's
// progress rule once per frame and clears the task and warning lines a few
// seconds after a warning.

#include <string>

#include "frame/pref_keys.h"
#include "frame/saved_value.h"

#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

class UIHANDLER_Gas : public Behaviour {
  public:
    static inline Ref<UIHANDLER_Gas> instance;

    // How long a warning stays on the task and warning lines, in game seconds.
    static constexpr float kWarningSeconds = 3;
    // Each pause-screen widget scales in (and out) in this long, one after the other.
    static constexpr float kPauseStepSeconds = 0.3f;

    // The pause screen: its canvas is enabled only while paused.
    Ref<Canvas> PauseCanvas;
    Ref<GameObject> PausePannel;
    Ref<GameObject> CrossPlatForm;        // kept for the layout; no logic reads it
    Ref<GameObject> CrossPlatFormEnable;  // kept for the layout; no logic reads it
    // Scaled in and out with the pause screen; they rest at scale 0.
    Ref<GameObject> PauseBG;
    Ref<GameObject> HomeBtn;
    Ref<GameObject> ResumeBtn;
    // The cleanliness gauge; its parent holds all three gauges.
    Ref<Image> trashImg;
    Ref<Image> PetrolImage;
    Ref<Text> PetrolText;
    Ref<Image> ShopStockImage;
    // The coins, shown top left and on the pause screen; CoinText is also
    // where flying coins land.
    Ref<Text> CoinText;
    Ref<Text> CoinText2;
    Ref<Text> RP;
    Ref<Text> lEVEL;
    // What the gauges ease towards this frame, as fill fractions.
    float trashvalue = 0;
    float PetrolValue = 0;
    float ShopStockValue = 0;
    // The on-screen touch controls, hidden while a full-screen view is open.
    Ref<GameObject> OnScreenControls;
    // The navigation markers and minimap, disabled while a full-screen view is open.
    Ref<Canvas> NavigationCanvas;
    // The minimap's camera: its picture shows exactly while the navigation overlay does.
    Ref<Camera> Minimap;
    // Warning icons: too much litter keeps customers away, the shop is out
    // of stock, the tank is nearly dry.
    Ref<GameObject> NoCustomer;
    Ref<GameObject> NoStock;
    Ref<GameObject> NoFuel;
    // The task-complete badge; it rests at scale 0.
    Ref<GameObject> TaskCompleteImg;
    // Waiting badges, switched by the forecourt: a car at the pump, a walk-in
    // customer at the shop, a car at the wash. Each one's first child is its
    // patience gauge (a filled image).
    Ref<GameObject> CarWaitingImg;
    Ref<GameObject> CustomerWaitingImg;
    Ref<GameObject> WashCarWaitingImg;
    // The pause screen is open.
    bool Pause = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Clears the warning line once it has been up for kWarningSeconds (at
    // once if it has): a window closing right after its confirmation leaves
    // the confirmation readable for its time.
    void ClearWarningOnceRead();

    // Clears the task and warning lines in kWarningSeconds of game time. Every
    // warning schedules its own clearing, so an earlier one also wipes a later
    // warning.
    void WarningTextHide();
    void HideText();

    // The pause button: opens the pause screen and stops game time.
    void onPausebtnClick();
    // The resume button: game time runs again at once while the screen closes.
    void Resume();
    // The home button: back to the loading scene, with time running.
    void Home();

  private:
    void EaseGauges();
    void WriteTexts();
    void ShowWarningIcons();
    void NoteWarning();

    // The warning line as last seen, and the game time it was written.
    std::string warningSeen_;
    float warningSince_ = 0;

    // What the HUD shows every frame.
    SavedIntWatch coins_{Keys::Coins};
    SavedIntWatch rp_{Keys::Rp};
    SavedIntWatch level_{Keys::Level};
    SavedIntWatch trash_{Keys::Trash};
    SavedIntWatch petrol_{Keys::Petrol};
    SavedIntWatch shopStock_{Keys::ShopStock};
};

}  // namespace rs
