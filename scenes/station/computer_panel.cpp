// The office computer's screens: the menu window with its six buttons (the
// four orders of the task chain, whose first child is the highlight shown and
// pulsed while that order is the current task, and the two decoration
// buttons), the shop-stock and fuel order screens, the decoration screens
// with their cameras, and the fuel truck's distance bar on the HUD.

#include <functional>

#include "ads/PanelAd.h"
#include "ads/ShowIntersetial.h"
#include "forecourt/BarCodeScannerManager_Gas.h"
#include "forecourt/BasketManager_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "platform/graphics/camera.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/layers.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

// Opaque: nothing of the HUD or the world reads through a screen.
constexpr Color kDim = Color::FromBytes(12, 16, 24);
constexpr Color kWindow = Color::FromBytes(30, 44, 66);
constexpr Color kScreen = Color::FromBytes(22, 32, 50);
constexpr Color kHighlight = Color::FromBytes(255, 215, 40);
constexpr Color kBack = Color::FromBytes(90, 96, 110);
constexpr Color kOrder = Color::FromBytes(60, 150, 90);
constexpr Color kBarTrack = Color::FromBytes(40, 40, 40, 200);
constexpr Color kBarFill = Color::FromBytes(240, 190, 40);

constexpr int kComputerSortingOrder = 5;

// The fuel screen's choices, in units; the tank holds 100.
constexpr int kFuelQuantities[] = {10, 20, 30, 50};

// Calls an operation of the computer, if there is one.
std::function<void()> OnComputer(void (ComputerManager_Gas::*operation)()) {
    // The member pointer is captured by value and the instance is looked up at each click, so the
    // screens can be built before WireComputer is given a computer. With no instance the click
    // does nothing.
    return [operation] {
        if (ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get())
            (computer->*operation)();
    };
}

Button& ScreenButton(const std::string& name, Transform& parent, const Place& place, Color face,
                     const std::string& label, std::function<void()> onClick) {
    Button& button = UiButton(name, &parent, place, face, label, 26);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// A window over the whole screen with a title and a back button, hidden.
GameObject& Screen(const std::string& name, Transform& hud, const std::string& title,
                   void (ComputerManager_Gas::*back)()) {
    GameObject& screen = UiFill(name, &hud);
    screen.AddComponent<Image>().color = kDim;
    Image& window = UiImage(name + "Window", &screen.transform(),
                            {{0.5f, 0.5f}, {0, 0}, {760, 440}}, kScreen, true);
    UiText(name + "Title", &window.transform(), {{0.5f, 1}, {0, -20}, {700, 50}, {0.5f, 1}}, title,
           32, Color::White());
    Button& close =
        ScreenButton(name + "BackBtn", window.transform(), {{0, 0}, {20, 20}, {160, 60}, {0, 0}},
                     kBack, "Back", OnComputer(back));
    ClosedByBackKey(screen, close);
    screen.SetActive(false);
    return screen;
}

// A bright frame round a task button, its first child: shown and pulsed while
// that order is the player's task.
void HighlightFrame(const std::string& name, Transform& button) {
    GameObject& marker = UiFill(name, &button);
    constexpr float kEdge = 6;
    // Each row gives the lower and upper anchors on the button, then the offsets from them. The
    // top and bottom rows reach kEdge past both sides, so they also fill the corners. On a 230 by
    // 120 button those bars are 242 by 6 and the side bars 6 by 120, all outside the button's
    // face.
    const struct {
        Vec2 low, high, offsetLow, offsetHigh;
    } edges[] = {{{0, 1}, {1, 1}, {-kEdge, 0}, {kEdge, kEdge}},
                 {{0, 0}, {1, 0}, {-kEdge, -kEdge}, {kEdge, 0}},
                 {{0, 0}, {0, 1}, {-kEdge, 0}, {0, 0}},
                 {{1, 0}, {1, 1}, {0, 0}, {kEdge, 0}}};
    int index = 0;
    for (const auto& edge : edges) {
        Image& bar =
            UiImage(name + "Edge" + std::to_string(index++), &marker.transform(), {}, kHighlight);
        bar.GetComponent<RectTransform>()->SetRect(edge.low, edge.high, edge.offsetLow,
                                                   edge.offsetHigh);
    }
    // A new child goes to the end of the list, behind whatever UiButton made, but the highlight is
    // expected as child 0.
    marker.transform().SetSiblingIndex(0);
    marker.SetActive(false);
}

// Fits only what Screen made. The two paint panels have no window: their child 0 is the band
// behind the controls.
Transform& WindowOf(GameObject& screen) {
    return *screen.transform().GetChild(0);
}

void BuildMenu(Transform& hud, ComputerScreens& screens) {
    GameObject& panel = UiFill("ComputerPannel", &hud);
    panel.AddComponent<Image>().color = kDim;
    Image& window = UiImage("ComputerWindow", &panel.transform(),
                            {{0.5f, 0.5f}, {0, 0}, {820, 500}}, kWindow, true);
    UiText("ComputerTitle", &window.transform(), {{0.5f, 1}, {0, -20}, {760, 50}, {0.5f, 1}},
           "Office Computer", 34, Color::White());

    const struct {
        Ref<GameObject> ComputerScreens::*field;
        const char* name;
        const char* label;
        Color face;
        std::function<void()> onClick;
        bool taskOrder;
    } buttons[] = {
        {&ComputerScreens::basketBtn, "BasketBtn", "Order Dust Bin", Color::FromBytes(60, 140, 80),
         [] {
             if (BasketManager_Gas* basket = BasketManager_Gas::instance.get())
                 basket->BasketOrder();
         },
         true},
        {&ComputerScreens::bacodeBtn, "BacodeBtn", "Order BarCode Scanner",
         Color::FromBytes(70, 110, 180),
         [] {
             if (BarCodeScannerManager_Gas* scanner = BarCodeScannerManager_Gas::instance.get())
                 scanner->BarCode();
         },
         true},
        {&ComputerScreens::stockBtn, "StockBtn", "Order Shop Stock", Color::FromBytes(190, 120, 40),
         OnComputer(&ComputerManager_Gas::StockPannelFun), true},
        {&ComputerScreens::gasBtn, "GasBtn", "Order Gas", Color::FromBytes(190, 60, 50),
         OnComputer(&ComputerManager_Gas::PetrolPannelFun), true},
        {&ComputerScreens::paintBtn, "paintBtn", "Paint", Color::FromBytes(130, 80, 170),
         OnComputer(&ComputerManager_Gas::PaintBtnClick), false},
        {&ComputerScreens::paintChangeBtn, "PaintChangeBtn", "Wall Pictures",
         Color::FromBytes(60, 140, 150), OnComputer(&ComputerManager_Gas::WallPicturePannelFun),
         false},
    };
    int index = 0;
    for (const auto& entry : buttons) {
        const Vec2 at{-250.0f + 250.0f * (index % 3), index < 3 ? 60.0f : -90.0f};
        Button& button =
            ScreenButton(entry.name, window.transform(), {{0.5f, 0.5f}, at, {230, 120}}, entry.face,
                         entry.label, entry.onClick);
        if (entry.taskOrder) {
            HighlightFrame(std::string(entry.name) + "Highlight", button.transform());
            screens.taskButtons.emplace_back(&button.gameObject());
        }
        screens.*entry.field = &button.gameObject();
        ++index;
    }
    Button& close =
        ScreenButton("ComputerBackBtn", window.transform(), {{0, 0}, {20, 20}, {160, 60}, {0, 0}},
                     kBack, "Close", OnComputer(&ComputerManager_Gas::computerpannelback));
    ClosedByBackKey(panel, close);
    // The order screens open over the menu, so its banner stays with them; the
    // strip above the windows holds nothing, and the dim keeps the HUD's
    // controls out of reach meanwhile.
    panel.AddComponent<PanelAd>().adPosition = ads::AdPosition::Top;
    panel.SetActive(false);
    screens.computerPannel = &panel;
}

void BuildOrderScreens(Transform& hud, ComputerScreens& screens) {
    GameObject& stock =
        Screen("StockPannel", hud, "Shop Stock", &ComputerManager_Gas::Stockpannelback);
    // Fixed text, not read from the computer: a change to the terms behind stockOrder has to be
    // repeated here.
    UiText("StockOffer", &WindowOf(stock), {{0.5f, 0.5f}, {0, 60}, {700, 60}},
           "2 units of shop stock for $50", 28, Color::White());
    ScreenButton("StockOrderBtn", WindowOf(stock), {{0.5f, 0.5f}, {0, -50}, {300, 90}}, kOrder,
                 "Buy Stock", OnComputer(&ComputerManager_Gas::stockOrder));
    screens.stockPannel = &stock;

    GameObject& fuel =
        Screen("PetrolPannel", hud, "Order Gas", &ComputerManager_Gas::PetrolPannelBackFun);
    UiText("PetrolOffer", &WindowOf(fuel), {{0.5f, 0.5f}, {0, 90}, {700, 60}},
           "$2 a unit, paid when the truck delivers", 26, Color::White());
    int index = 0;
    for (int quantity : kFuelQuantities) {
        const std::string units = std::to_string(quantity);
        // Steps of 170 from -255 give -255, -85, 85 and 255, which is centred for exactly four
        // buttons; another quantity needs a new start and step.
        ScreenButton("Petrol" + units + "Btn", WindowOf(fuel),
                     {{0.5f, 0.5f}, {-255.0f + 170.0f * index++, -30}, {150, 100}},
                     Color::FromBytes(190, 60, 50), units + " Units", [quantity] {
                         // The quantity is captured by value, since the loop variable is gone by
                         // the time of a click. OnComputer does not fit here because orderPetrol
                         // takes an argument.
                         if (ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get())
                             computer->orderPetrol(quantity);
                     });
    }
    screens.petrolPannel = &fuel;
}

// What to do on a paint screen, on a band at the top of the view (the HUD is
// hidden while painting).
void PaintHint(const std::string& name, Transform& screen, const std::string& hint) {
    // One thin line just above the controls' band, anchored to it so it follows on any screen,
    // and below the wall the camera frames.
    constexpr Vec2 kHintSize{1100, 40};
    Image& band = UiImage(name, &screen, {{0.5f, 1}, {0, 0}, kHintSize, {0.5f, 0}}, kScreen);
    band.rectTransform()->PlaceAt({0.5f, 1}, {0, 6}, kHintSize, {0.5f, 0});
    Text& text = UiLabel(name + "Text", &band.transform(), hint, 22);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    text.resizeTextMaxSize = 22;
}

// A camera that takes over the whole screen while its paint screen is open.
GameObject& PaintCamera(const std::string& name, Vec3 at, float yaw) {
    GameObject& object = Group(name, nullptr, at, yaw);
    auto& camera = object.AddComponent<Camera>();
    camera.depth = 10;
    camera.nearClipPlane = 0.1f;
    // The minimap's guiding line is for the minimap's camera alone.
    camera.cullingMask = ~(1u << kMinimapLayer);
    object.SetActive(false);
    return object;
}

void BuildDecorationScreens(Transform& hud, ComputerScreens& screens) {
    GameObject& options =
        Screen("PaintOptionPannel", hud, "Paint", &ComputerManager_Gas::PaintBtnBackClick);
    ScreenButton("OutsidePaintBtn", WindowOf(options), {{0.5f, 0.5f}, {-170, 0}, {300, 110}},
                 Color::FromBytes(130, 80, 170), "Paint Surfaces",
                 OnComputer(&ComputerManager_Gas::PaintPannelFun));
    ScreenButton("InsidePaintBtn", WindowOf(options), {{0.5f, 0.5f}, {170, 0}, {300, 110}},
                 Color::FromBytes(170, 110, 60), "Inside Wall Colour",
                 OnComputer(&ComputerManager_Gas::InsidePaintPannelFun));
    screens.paintOptionPannel = &options;

    // The paint screens leave the view to their camera: a band at the bottom holds their controls.
    GameObject& paint = UiPanel("PaintPannel", &hud, {{0.5f, 0}, {0, 20}, {1240, 120}, {0.5f, 0}});
    UiImage("PaintPannelBand", &paint.transform(), {{0.5f, 0.5f}, {0, 0}, {1240, 120}}, kScreen,
            true);
    ClosedByBackKey(paint, ScreenButton("PaintPannelBackBtn", paint.transform(),
                                        {{0, 0.5f}, {20, 0}, {160, 60}, {0, 0.5f}}, kBack, "Back",
                                        OnComputer(&ComputerManager_Gas::PaintPannelBackFun)));
    PaintHint("PaintPannelHint", paint.transform(),
              "Drag over the wall to paint it; tap a paint below to choose one, a locked pack "
              "opens after its videos");
    paint.SetActive(false);
    screens.paintPannel = &paint;

    GameObject& inside =
        UiPanel("InsidePaintPannel", &hud, {{0.5f, 0}, {0, 20}, {1240, 120}, {0.5f, 0}});
    UiImage("InsidePaintPannelBand", &inside.transform(), {{0.5f, 0.5f}, {0, 0}, {1240, 120}},
            kScreen, true);
    ClosedByBackKey(inside,
                    ScreenButton("InsidePaintPannelBackBtn", inside.transform(),
                                 {{0, 0.5f}, {20, 0}, {160, 60}, {0, 0.5f}}, kBack, "Back",
                                 OnComputer(&ComputerManager_Gas::InsidePaintPannelBackFun)));
    PaintHint("InsidePaintPannelHint", inside.transform(),
              "Tap Picker, set the colour with the three bars, then tap the price to paint the "
              "shop's inside walls");
    screens.coinsTextInsidePaint = &UiText("CoinsTextInsidePaint", &inside.transform(),
                                           {{1, 0.5f}, {-30, 0}, {240, 60}, {1, 0.5f}}, "$0", 32,
                                           Color::FromBytes(250, 210, 60), TextAnchor::MiddleRight);
    inside.SetActive(false);
    screens.insidePaintPannel = &inside;

    GameObject& noCash = UiFill("NoCashPannel", &hud);
    Image& noCashBg =
        UiImage("NoCashBg", &noCash.transform(), {{0.5f, 0.5f}, {0, 0}, {520, 200}}, kWindow, true);
    UiLabel("NoCashText", &noCashBg.transform(), "Not Enough Coins", 32);
    noCash.SetActive(false);
    screens.noCashPannel = &noCash;
    screens.noCashBg = &noCashBg.gameObject();

    GameObject& pictures = Screen("WallPicturePannel", hud, "Wall Pictures",
                                  &ComputerManager_Gas::WallPicturelBackFun);
    pictures.AddComponent<ShowIntersetial>();
    screens.wallPicturePannel = &pictures;

    // The surfaces to paint are the shop's south and west walls outside: the
    // paint camera looks at the corner between them from across the forecourt.
    // The inside colour's camera looks across the shelves to the far wall.
    screens.paintCamera = &PaintCamera("PaintCamera", {45, 1.9f, 82.5f}, 0);
    screens.paintInsideCamera = &PaintCamera("PaintInsideCamera", {49, 1.7f, 95}, -70);
}

// Top centre, under the task line: how far the fuel truck still has to come.
void BuildDistanceDisplay(Transform& hud, ComputerScreens& screens) {
    // Placed on the HUD passed in and not on the computer's canvas, so it does not depend on that
    // canvas and lies below its screens.
    GameObject& display =
        UiPanel("TruckDistance", &hud, {{0.5f, 1}, {0, -120}, {420, 56}, {0.5f, 1}});
    // A dark band keeps the white figures readable against a bright sky.
    UiImage("TruckDistanceBand", &display.transform(), {{0.5f, 0.5f}, {0, 0}, {440, 56}}, kDim);
    // The track is centred 40 left of the middle and runs from -190 to 110, in a display that
    // reaches to 210. The text is 100 wide against the right edge, so it starts at 110, just where
    // the bar ends.
    UiImage("TruckDistanceTrack", &display.transform(), {{0.5f, 0.5f}, {-40, 0}, {300, 22}},
            kBarTrack);
    Image& bar =
        UiImage("DistanceImg", &display.transform(), {{0.5f, 0.5f}, {-40, 0}, {300, 22}}, kBarFill);
    // The fill amount only has an effect on a Filled image. The bar has the track's exact place
    // and size, so 0.5 would cover 150 of the 300 units and leave the track visible for the rest.
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0);
    screens.distanceImg = &bar;
    screens.distanceText =
        &UiText("DistanceText", &display.transform(), {{1, 0.5f}, {0, 0}, {100, 40}, {1, 0.5f}},
                "0m", 26, Color::White(), TextAnchor::MiddleRight);
    display.SetActive(false);
}

}  // namespace

// The hud argument receives only the distance display; the other screens go on a canvas made here,
// and the paint cameras stand in the world. Everything starts hidden. The result holds references
// for WireComputer, not the objects themselves.
ComputerScreens BuildComputerScreens(Transform& hud) {
    ComputerScreens screens;
    // Over the HUD's read-outs and buttons, under the pause screen.
    Transform& top = UiCanvas("ComputerCanvas", nullptr, kComputerSortingOrder).transform();
    // Among siblings, later ones are drawn over earlier ones: the menu comes first so that the
    // order and decoration screens can open above it.
    BuildMenu(top, screens);
    BuildOrderScreens(top, screens);
    BuildDecorationScreens(top, screens);
    BuildDistanceDisplay(hud, screens);
    return screens;
}

// Needs the struct that BuildComputerScreens filled: gasBtn is dereferenced below, so an empty one
// would fail. Only references are copied, and taskButtons is not among them; it stays in the
// struct.
void WireComputer(ComputerManager_Gas& computer, const ComputerScreens& screens) {
    computer.ComputerPannel = screens.computerPannel;
    computer.PetrolPannel = screens.petrolPannel;
    computer.StockPannel = screens.stockPannel;
    computer.NoCashPannel = screens.noCashPannel;
    computer.NoCashBg = screens.noCashBg;
    computer.petrolPannelButton = screens.gasBtn->GetComponent<Button>();
    computer.PaintPannel = screens.paintPannel;
    computer.PaintOptionPannel = screens.paintOptionPannel;
    computer.PaintCamera = screens.paintCamera;
    computer.PaintInsideCamera = screens.paintInsideCamera;
    computer.InsidePaintPannel = screens.insidePaintPannel;
    computer.CoinsTextInsidePaint = screens.coinsTextInsidePaint;
    computer.WallPicturePannel = screens.wallPicturePannel;
    computer.DistanceImg = screens.distanceImg;
    computer.DistanceText = screens.distanceText;
    computer.BasketBtn = screens.basketBtn;
    computer.BacodeBtn = screens.bacodeBtn;
    computer.StockBtn = screens.stockBtn;
    computer.paintBtn = screens.paintBtn;
    computer.GasBtn = screens.gasBtn;
    computer.PaintChangeBtn = screens.paintChangeBtn;
}

}  // namespace rs::station
