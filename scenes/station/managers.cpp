// The station's game-wide managers, each on an object of its own under
// "Managers" (the HUD's sits on the HUD canvas), with every field they have
// wired to the objects the areas built. The spawners and the scanner manager
// sit with their areas.

#include "forecourt/GasStationManager_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/MessageSystem.h"
#include "frame/ScreenResolutionHandler.h"
#include "frame/TimeManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/save_problem_notice.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/delivery_gauge.h"
#include "scenes/station/forecourt_hud.h"
#include "scenes/station/opening_tour.h"
#include "scenes/station/pump_panel.h"
#include "scenes/station/station_parts.h"
#include "scenes/templates/truck.h"

namespace rs::station {
namespace {

// How long a customer car waits at the pump before it drives off unserved.
constexpr float kCarPatienceSeconds = 30;

}  // namespace

void WireManagers(const StationParts& parts) {
    const HudParts& hud = parts.hud;
    Transform& root = Group("Managers", nullptr).transform();

    auto& game = Group("GamePlayHandler", &root).AddComponent<GamePlayHandler_Gas>();
    game.FirstTask = parts.firstTask;
    game.BasketButton = hud.basketButton;
    game.BarCodeScannerBtn = hud.barCodeScannerBtn;
    game.TaskText = hud.taskText;
    game.WarningText = hud.warningText;
    game.ComputerPannelButtons = hud.computer.taskButtons;
    game.StartingAnimation = parts.startingAnimation;
    game.PoleHandle = parts.poleHandle;
    game.Player = parts.player;
    game.TaskCompleteImg = hud.taskCompleteImg;
    game.Computer = parts.shop.computer;

    hud.hud->AddComponent<ScreenResolutionHandler_Gas>();
    auto& display = hud.hud->AddComponent<UIHANDLER_Gas>();
    display.OnScreenControls = hud.onScreenControls;
    display.NavigationCanvas = hud.navigationCanvas;
    display.Minimap = Named("MinimapCamera").GetComponent<Camera>();
    display.TaskCompleteImg = hud.taskCompleteImg;
    BuildForecourtHud(hud.hud->transform(), display);
    // The opening tour shows the station alone: the read-outs and gauges wait for play.
    if (auto* tour = parts.startingAnimation->GetComponent<OpeningTour>()) {
        tour->hiddenWhileTouring.push_back(&Named("ForecourtHud"));
    }

    // The pump's behaviour sits on the bay's trigger volume.
    GameObject& bay = Named("PumpBay");
    auto& pump = bay.AddComponent<GasStationManager_Gas>();
    pump.CarTimeToWait = kCarPatienceSeconds;
    pump.TapCollider = &Named("TapCollider");
    pump.Pipe = &Named("Pipe");
    BuildDeliveryGauge(hud.hud->transform(), pump);
    BuildPumpPanel(hud.hud->transform(), pump,
                   display.CoinText ? &display.CoinText->transform() : nullptr);

    GameObject& messageHolder = Group("MessageSystem", &root);
    auto& messages = messageHolder.AddComponent<MessageSystem>();
    messages.c_MessageLog = hud.messageLog;
    messages.t_MessageLog = hud.messageText;
    messages.canvas = hud.messageGroup;
    messageHolder.AddComponent<SaveProblemNotice>();

    Group("AudioClipsSource", &root).AddComponent<AudioClipsSource_Gas>().UseGameClips();
    auto& computer = Group("ComputerManager", &root).AddComponent<ComputerManager_Gas>();
    WireComputer(computer, hud.computer);
    computer.PetrolTank = &Named("PetrolTank");
    computer.TruckSpawnpos = &Named("TruckSpawnPos").transform();
    computer.Truck = FuelTruck(&Named("TruckRoute").transform());
    computer.DefaultColor = palette::ShopWall;
    computer.OrignalMaterial = parts.shop.insideWalls;
    // It moves itself out of the scene, to survive scene changes.
    Group("TimeManager", nullptr).AddComponent<TimeManager_Gas>();
}

}  // namespace rs::station
