#pragma once
// The areas the station scene is built from, one file each, and what they
// hand back for the wiring of the scene's managers. Every builder makes its
// own root object named after its area.

#include <memory>
#include <vector>

#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {
class ComputerManager_Gas;
}

namespace rs::station {

struct ShopParts {
    Ref<GameObject> computer;
    // Worn by every wall of the shop; the office computer recolours it.
    std::shared_ptr<Material> insideWalls;
    Ref<GameObject> shopBarCode;  // the scanner on the counter, hidden until it is bought
};

// The office computer's screens on the HUD, and its two cameras.
struct ComputerScreens {
    Ref<GameObject> computerPannel;
    Ref<GameObject> basketBtn, bacodeBtn, stockBtn, gasBtn, paintBtn, paintChangeBtn;
    // The task chain's order buttons: basket, barcode scanner, shop stock, fuel.
    std::vector<Ref<GameObject>> taskButtons;
    Ref<GameObject> stockPannel;
    Ref<GameObject> petrolPannel;
    Ref<GameObject> paintOptionPannel;
    Ref<GameObject> paintPannel;
    Ref<GameObject> insidePaintPannel;
    Ref<Text> coinsTextInsidePaint;
    Ref<GameObject> noCashPannel;
    Ref<GameObject> noCashBg;
    Ref<GameObject> wallPicturePannel;
    Ref<GameObject> paintCamera;
    Ref<GameObject> paintInsideCamera;
    Ref<Image> distanceImg;
    Ref<Text> distanceText;
};

struct HudParts {
    Ref<GameObject> hud;  // the canvas object; the HUD's behaviour goes on it
    Ref<Text> taskText;
    Ref<Text> warningText;
    Ref<GameObject> taskBand;  // the dark band behind the task line
    Ref<GameObject> crossHair;
    Ref<GameObject> taskCompleteImg;
    Ref<GameObject> onScreenControls;
    Ref<Canvas> navigationCanvas;
    Ref<GameObject> basketButton;
    Ref<GameObject> barCodeScannerBtn;
    Ref<GameObject> messageLog;
    Ref<Text> messageText;
    Ref<CanvasGroup> messageGroup;
    ComputerScreens computer;
    // The caption of the opening sequence, hidden until the sequence runs.
    Ref<GameObject> captionPanel;
    Ref<Text> caption;
    Ref<CanvasGroup> captionGroup;
};

struct StationParts {
    ShopParts shop;
    HudParts hud;
    Ref<GameObject> poleHandle;
    Ref<GameObject> firstTask;
    Ref<GameObject> player;
    Ref<GameObject> startingAnimation;
};

// The land: the lower ground, the terrace, the ramp down to the store's plaza, trees.
void BuildTerrain();
// The forecourt's surface, the road, the customer cars' route and spawner.
void BuildForecourt();
// The pump under its canopy, the pump bay, the tank with its tap, the fuel truck's route.
void BuildPump();
// The station switch; returns its lever.
Ref<GameObject> BuildStationSwitch();
// The forecourt shop with its counter, office computer, shelves and queue.
ShopParts BuildShop();
void BuildCarWash();
void BuildVendingRow();
// The trash bin and the first task's litter; returns the litter group (hidden).
Ref<GameObject> BuildLitterAndBin();
// The store on the lower ground: entrance, checkout, delivery point, first shelf.
void BuildStore();
// The sun and the minimap's camera.
Ref<Camera> BuildSunAndMinimap();
Ref<GameObject> BuildPlayer();
HudParts BuildHud();
// The office computer's menu under the HUD; returns its four order buttons in order.
ComputerScreens BuildComputerScreens(Transform& hud);
void WireComputer(ComputerManager_Gas& computer, const ComputerScreens& screens);
// The guiding line on the ground and its twin on the minimap, both from the player.
void BuildGuidance(const StationParts& parts);
// The opening sequence (hidden): its camera and its tour.
Ref<GameObject> BuildOpeningSequence(const HudParts& hud, const Ref<Camera>& minimap);
// The scene's managers, with every field they have wired.
void WireManagers(const StationParts& parts);
void WireHands(const StationParts& parts);

}  // namespace rs::station
