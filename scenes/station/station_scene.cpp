/*
 * Registers the station scene with its builder, which assembles the station in one fixed sequence.
 * Steps pass objects on through a StationParts that fills up as they run, or find them by name in
 * what is already built, so the call order is itself a dependency list.
 */
#include "scenes/station/station_scene.h"

#include "scenes/ad_manager_setup.h"
#include "scenes/station/car_wash.h"
#include "scenes/station/decoration_screens.h"
#include "scenes/station/layers.h"
#include "scenes/station/settings_screen.h"
#include "scenes/station/shop_hud.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/stock_screen.h"
#include "scenes/station/store_bin.h"
#include "scenes/station/store_checkout.h"
#include "scenes/station/store_hud.h"
#include "scenes/station/store_input.h"
#include "scenes/station/store_placement.h"
#include "scenes/station/store_shoppers.h"
#include "scenes/station/store_tutorial.h"
#include "scenes/station/why_they_left_feed.h"

namespace rs {

void BuildStationScene(Scene&) {
    using namespace station;
    DefineStationLayers();
    AddAdManager();
    BuildTerrain();
    BuildForecourt();
    BuildPump();
    BuildCarWash();
    BuildVendingRow();
    BuildStore();
    WireStoreBin();
    BuildStoreShoppers();

    StationParts parts;
    parts.poleHandle = BuildStationSwitch();
    parts.shop = BuildShop();
    parts.firstTask = BuildLitterAndBin();
    Ref<Camera> minimap = BuildSunAndMinimap();
    parts.player = BuildPlayer();
    parts.hud = BuildHud();
    BuildWhyTheyLeftFeed(parts.hud.hud->transform());
    // Takes the HUD parts and the minimap camera, so both must exist by now; the stock screen
    // later looks for the tour on the object returned here.
    parts.startingAnimation = BuildOpeningSequence(parts.hud, minimap);
    BuildGuidance(parts);
    WireManagers(parts);
    WireDecoration(parts);
    WireHands(parts);
    // Hangs the hand scanner under "PlayerCamera" and gives it to the manager BuildShop made.
    WireShopCounter(parts);
    WireCarWash(parts);
    BuildStoreInput(parts);
    BuildStorePlacement();
    BuildStoreTutorial(parts);
    WireStoreHud(parts);
    BuildStoreCheckout(parts);
    // Without the store's managers this logs an error and leaves the stock screen out.
    WireStockScreen(parts);
    BuildSettingsScreen();
}

void RegisterStationScene(SceneManager& scenes, int buildIndex) {
    scenes.Register(buildIndex, kStationSceneName, BuildStationScene);
}

}  // namespace rs
