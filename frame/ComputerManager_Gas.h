#pragma once
// The office computer in the forecourt shop: a menu of six buttons that fly
// in one after another, the shop-stock and fuel orders, the fuel truck's
// distance bar while a delivery is on its way, and the decoration screens
// with the inside wall colour they keep.
//
// A fuel order is paid when it is delivered, not when it is made; the fuel
// button stays unusable in between, so only one truck is ever on its way.

#include <memory>
#include <optional>
#include <string>

#include "frame/pref_keys.h"
#include "platform/color.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics/material.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

class ComputerManager_Gas : public Behaviour {
  public:
    static inline Ref<ComputerManager_Gas> insatnce;

    static constexpr int kStockPrice = 50;
    static constexpr int kStockUnitsPerOrder = 2;
    // Above this many units the shop's shelves take no more.
    static constexpr int kStockFullAbove = 8;
    static constexpr int kFuelPricePerUnit = 2;
    static constexpr int kTankCapacity = kMostPetrol;

    Ref<GameObject> ComputerPannel;
    Ref<GameObject> PetrolPannel;
    Ref<GameObject> StockPannel;
    // The not-enough-coins dialog of the wall colour purchase.
    Ref<GameObject> NoCashPannel;
    Ref<GameObject> NoCashBg;
    // Units of the fuel order under way.
    int PetrolQuanitity = 0;
    Ref<Button> petrolPannelButton;
    Template Truck;
    Ref<Transform> TruckSpawnpos;
    Ref<GameObject> PaintPannel;
    Ref<GameObject> PaintOptionPannel;
    Ref<GameObject> PaintCamera;
    Ref<GameObject> PaintInsideCamera;
    Ref<GameObject> InsidePaintPannel;
    Ref<Text> CoinsTextInsidePaint;
    Ref<GameObject> WallPicturePannel;
    // The truck's progress bar; its parent is the whole distance display.
    Ref<Image> DistanceImg;
    // The tank filler the truck drives to.
    Ref<GameObject> PetrolTank;
    bool showDistance = false;
    Ref<GameObject> GasTruck;
    float TotalDistance = 0;
    Ref<Text> DistanceText;
    bool wallpaintpannelactive = false;
    Ref<GameObject> BasketBtn;
    Ref<GameObject> BacodeBtn;
    Ref<GameObject> StockBtn;
    Ref<GameObject> paintBtn;
    Ref<GameObject> GasBtn;
    Ref<GameObject> PaintChangeBtn;
    // The inside wall colour being chosen, and the one in force.
    rs::Color Color = rs::Color::White();
    rs::Color DefaultColor = rs::Color::White();
    // Shared by every inside wall, so one change recolours them all.
    std::shared_ptr<Material> OrignalMaterial;

    void Awake() override;
    void Start() override;
    void Update() override;

    void computerPannelFun();
    void computerpannelback();
    void StockPannelFun();
    void Stockpannelback();
    void stockOrder();
    void PetrolPannelFun();
    void PetrolPannelBackFun();
    void orderPetrol(int quantity);
    void PaintBtnClick();
    void PaintBtnBackClick();
    void PaintPannelFun();
    void PaintPannelBackFun();
    // Writes the coins held on the inside-paint screen.
    void ShowInsidePaintCoins();
    void InsidePaintPannelFun();
    void InsidePaintPannelBackFun();
    void WallPicturePannelFun();
    void WallPicturelBackFun();

    // The truck has filled the tank: the order is paid and credited.
    void PetrolOrderComplete();

    void GetSavedColor();
    void SaveColor();

  private:
    struct MenuButton {
        Ref<GameObject> ComputerManager_Gas::*button;
        float seconds;
    };
    // In the order they are animated, each with its flight time.
    static const MenuButton kMenuButtons[6];

    void ScaleMenuButtons(float to);
    void OpenPaintScreen(const Ref<GameObject>& screen, const Ref<GameObject>& camera);
    void ClosePaintScreen(const Ref<GameObject>& screen, const Ref<GameObject>& camera);
    void ShowWarning(const std::string& text, bool clearsItself);
    void ApplyWallColor(rs::Color color);
    void UpdateDistance();
};

// "RRGGBB" of the colour's channels, each clamped to 0..1 and rounded to
// 0..255 with halves going to the even neighbour; alpha is dropped.
std::string ColorToHex(Color color);
// The colour of an "RRGGBB" text in either case, alpha 1; nothing for any
// other text.
std::optional<Color> HexToColor(const std::string& hex);

}  // namespace rs
