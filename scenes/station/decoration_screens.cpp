#include "scenes/station/decoration_screens.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/RewardedOffer.h"
#include "decoration/ColorPickerTester.h"
#include "decoration/WallBrush.h"
#include "decoration/WallPictureHandler_Gas.h"
#include "decoration/WallsPaintHandler_Gas.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/painting/paint_sphere.h"
#include "platform/painting/paintable_texture.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/slider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

constexpr Color kDim = Color(0, 0, 0, 0.55f);
constexpr Color kWindow = Color::FromBytes(30, 44, 66);
constexpr Color kBack = Color::FromBytes(90, 96, 110);
constexpr Color kWatch = Color::FromBytes(60, 150, 90);
// Alpha 225 of 255, so what lies under a locked cover still shows through faintly.
constexpr Color kLocked = Color::FromBytes(40, 40, 48, 225);
constexpr Color kTrack = Color::FromBytes(60, 64, 74);
constexpr Color kBarFill = Color::FromBytes(210, 210, 220);

// The videos each pack asks for, and the coins an inside colour costs.
constexpr std::array<int, WallsPaintHandler_Gas::kPacks> kPackVideos = {1, 2, 3};
constexpr int kInsideColourPrice = 100;

// Four paints to a pack, in pack order.
constexpr int kPaintsPerPack = 4;
// The colour of a paint is at pack * 4 + slot: pack 1, slot 2 is entry 6, the (130, 80, 170) one.
// Another pack needs four more colours here, a video count above and its own list in
// BuildPaintScreen.
constexpr Color kPaints[WallsPaintHandler_Gas::kPacks * kPaintsPerPack] = {
    Color::FromBytes(236, 236, 230), Color::FromBytes(206, 42, 38),  Color::FromBytes(40, 110, 170),
    Color::FromBytes(238, 196, 40),  Color::FromBytes(60, 150, 90),  Color::FromBytes(240, 140, 40),
    Color::FromBytes(130, 80, 170),  Color::FromBytes(90, 190, 210), Color::FromBytes(30, 30, 34),
    Color::FromBytes(240, 150, 180), Color::FromBytes(150, 104, 62), Color::FromBytes(170, 200, 60),
};

// What hangs on the shop's west wall, looked at from the shop floor.
struct Picture {
    // Position along the wall. The pictures stand 5 apart and their frames are 1.2 wide, which
    // leaves 3.8 of bare wall between them.
    float z;
    Color sky, land;
};
constexpr Picture kPictures[] = {
    {94, Color::FromBytes(120, 180, 230), Color::FromBytes(92, 148, 70)},
    {99, Color::FromBytes(240, 160, 90), Color::FromBytes(200, 170, 110)},
    {104, Color::FromBytes(40, 50, 100), Color::FromBytes(60, 90, 120)},
};
constexpr float kPictureWallX = 40.17f;
constexpr float kPictureHeight = 1.9f;

// The shop's outside walls the brush paints, as the paint camera sees them:
// the south wall, square on from across the forecourt's corner. Each is a
// sheet just off its wall, facing out, with a texel every 5 cm.
struct PaintableWall {
    const char* name;
    Vec3 centre;
    float yaw;  // the sheet faces away from the wall
    float length;
};
constexpr PaintableWall kPaintableWalls[] = {
    {"ShopWallSouthPaint", {45, 1.7f, 88.86f}, 0, 10},
};
constexpr float kPaintableHeight = 3.4f;
constexpr float kTexelsPerMetre = 20;
constexpr float kBrushRadius = 0.3f;

// An image that shows a material's colour: the swatches of the paint screens.
class MaterialSwatch final : public Behaviour {
  public:
    // Shared with the behaviour that recolours it, so neither side has to tell the other about a
    // change.
    std::shared_ptr<Material> material;
    Ref<Image> image;
    // Polls every frame, so whoever changes the material needs to know nothing about swatches.
    void Update() override {
        if (material && image)
            image->color = material->color;
    }
};

// Wraps a handler's method as a click action. Only the method pointer is captured; the handler is
// looked up at each click, so a button can be wired before the instance is set, and a click while
// there is none does nothing.
template <class Handler>
std::function<void()> On(void (Handler::*operation)()) {
    return [operation] {
        if (Handler* handler = Handler::instance.get())
            (handler->*operation)();
    };
}

// The same for a method that takes an index. The index is copied when the button is built, so a
// later step of the caller's loop can't change it: the button made for paint 6 goes on calling
// PaintSelected(6).
template <class Handler>
std::function<void()> On(void (Handler::*operation)(int), int argument) {
    return [operation, argument] {
        if (Handler* handler = Handler::instance.get())
            (handler->*operation)(argument);
    };
}

Button& ScreenButton(const std::string& name, Transform& parent, const Place& place, Color face,
                     const std::string& label, std::function<void()> onClick, float fontSize = 24) {
    Button& button = UiButton(name, &parent, place, face, label, fontSize);
    // An empty function is not added, as calling one would throw. The Selected button passes
    // nullptr and so gets no action.
    if (onClick)
        button.onClick.AddListener(std::move(onClick));
    return button;
}

void Swatch(const std::string& name, Transform& parent, const Place& place,
            std::shared_ptr<Material> material) {
    // The material must not be null, and its colour has to be read here, before the pointer is
    // moved into the swatch below.
    Image& image = UiImage(name, &parent, place, material->color);
    auto& swatch = image.gameObject().AddComponent<MaterialSwatch>();
    swatch.material = std::move(material);
    swatch.image = &image;
}

// A bar from 0 to 1, filled up to its value.
Slider& Bar(const std::string& name, Transform& parent, const Place& place) {
    // The track is the part that takes taps, because the Slider sits on it; the fill is its child
    // and only shows the value.
    Image& track = UiImage(name, &parent, place, kTrack, true);
    Slider& bar = track.gameObject().AddComponent<Slider>();
    Image& fill = UiImage(name + "Fill", &track.transform(), {}, kBarFill);
    auto* fillRect = fill.GetComponent<RectTransform>();
    fillRect->SetRect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    bar.setFillRect(fillRect);
    return bar;
}

void BuildPaintScreen(WallsPaintHandler_Gas& paints) {
    GameObject& band = Named("PaintPannel");
    Transform& screen = band.transform();
    paints.Defaultmt = std::make_shared<Material>();
    Swatch("PaintSwatch", screen, {{0.5f, 0.5f}, {-400, 0}, {70, 70}}, paints.Defaultmt);

    std::vector<Ref<Button>>* packs[] = {&paints.PaintPack1, &paints.PaintPack2,
                                         &paints.PaintPack3};
    for (int pack = 0; pack < WallsPaintHandler_Gas::kPacks; ++pack) {
        const float centre = -200.0f + 320.0f * pack;
        for (int slot = 0; slot < kPaintsPerPack; ++slot) {
            const int paint = pack * kPaintsPerPack + slot;
            auto material = std::make_shared<Material>();
            material->color = kPaints[paint];
            paints.paintmt.push_back(material);
            Button& button =
                ScreenButton("Paint" + std::to_string(paint) + "Btn", screen,
                             {{0.5f, 0.5f}, {centre - 105.0f + 70.0f * slot, 0}, {60, 60}},
                             kPaints[paint], "", On(&WallsPaintHandler_Gas::PaintSelected, paint));
            button.setInteractable(false);
            packs[pack]->emplace_back(&button);
        }
        // Over the pack's paints until the pack is unlocked; its label is the videos watched.
        Button& unlock = ScreenButton("PaintPack" + std::to_string(pack) + "Btn", screen,
                                      {{0.5f, 0.5f}, {centre, 0}, {300, 80}}, kLocked, "0/0",
                                      On(&WallsPaintHandler_Gas::PaintUnlockPack, pack), 30);
        paints.PaintpackBtn[pack] = &unlock.gameObject();
    }
    paints.packvideos = kPackVideos;

    Transform& canvas = *screen.parent();
    GameObject& prompt = UiFill("PaintRewardPannel", &canvas);
    prompt.AddComponent<Image>().color = kDim;
    Image& window = UiImage("PaintRewardWindow", &prompt.transform(),
                            {{0.5f, 0.5f}, {0, 0}, {620, 260}}, kWindow, true);
    UiText("PaintRewardText", &window.transform(), {{0.5f, 1}, {0, -30}, {580, 90}, {0.5f, 1}},
           "Watch a video to unlock\nthis paint pack", 30, Color::White());
    Button& watch = ScreenButton("PaintRewardWatchBtn", window.transform(),
                                 {{0.5f, 0}, {-130, 30}, {220, 70}, {0.5f, 0}}, kWatch,
                                 "Watch Video", On(&WallsPaintHandler_Gas::paintreward));
    AnswerWhenNoVideo(*watch.gameObject().GetComponentInChildren<Text>(true));
    ScreenButton("PaintRewardCloseBtn", window.transform(),
                 {{0.5f, 0}, {130, 30}, {220, 70}, {0.5f, 0}}, kBack, "No Thanks",
                 On(&WallsPaintHandler_Gas::paintrewardno));
    prompt.SetActive(false);
    paints.PaintRewardPannel = &prompt;
}

// Connects the tester with its picker, its preview material and the three buttons that share one
// spot on the right of the screen.
void BuildInsidePaintScreen(ColorPickerTester& tester) {
    Transform& screen = Named("InsidePaintPannel").transform();
    ScreenButton("ColorPickerToggleBtn", screen, {{0.5f, 0.5f}, {-370, 0}, {120, 90}}, kBack,
                 "Picker", On(&ColorPickerTester::OpenColorPicker));

    GameObject& pickerObject =
        UiPanel("ColorPicker", &screen, {{0.5f, 0.5f}, {-120, 0}, {360, 120}});
    auto& picker = pickerObject.AddComponent<ColorPicker>();
    // The bars are handed to SetBars in this order, so a change here must be matched there.
    const char* bars[] = {"Hue", "Saturation", "Brightness"};
    Slider* made[3] = {};
    for (int row = 0; row < 3; ++row) {
        // Rows at 38, 0 and -38; bars 24 high leave 14 between them.
        const float y = 38.0f - 38.0f * row;
        UiText(std::string(bars[row]) + "Label", &pickerObject.transform(),
               {{0, 0.5f}, {0, y}, {100, 30}, {0, 0.5f}}, bars[row], 18, Color::White(),
               TextAnchor::MiddleLeft);
        made[row] = &Bar(std::string(bars[row]) + "Bar", pickerObject.transform(),
                         {{0, 0.5f}, {105, y}, {250, 24}, {0, 0.5f}});
    }
    picker.SetBars(*made[0], *made[1], *made[2]);
    tester.picker = &picker;

    tester.material = std::make_shared<Material>();
    Swatch("ColorSwatch", screen, {{0.5f, 0.5f}, {130, 0}, {90, 90}}, tester.material);

    tester.BuyButton = &ScreenButton("BuyButton", screen, {{0.5f, 0.5f}, {260, 28}, {120, 50}},
                                     kWatch, "0", On(&ColorPickerTester::BuyColor))
                            .gameObject();
    tester.DefaultButton =
        &ScreenButton("DefaultButton", screen, {{0.5f, 0.5f}, {260, -28}, {120, 50}}, kBack,
                      "Default", On(&ColorPickerTester::SetDefaultColor))
             .gameObject();
    // Covers exactly the area of the other two: they span 3 to 53 and -53 to -3, this one -53 to
    // 53. It stays active below while they are hidden.
    tester.SelectedButton =
        &ScreenButton("SelectedButton", screen, {{0.5f, 0.5f}, {260, 0}, {120, 106}}, kLocked,
                      "Selected", nullptr)
             .gameObject();
    tester.ColorBuyPrice = kInsideColourPrice;
    // The screen opens on the colour the walls wear: nothing to buy yet.
    tester.BuyButton->SetActive(false);
    tester.DefaultButton->SetActive(false);

    // This button goes on a panel built elsewhere, NoCashBg, which must already exist.
    ScreenButton("NoCashOkBtn", Named("NoCashBg").transform(),
                 {{0.5f, 0}, {0, 20}, {160, 60}, {0.5f, 0}}, kBack, "OK",
                 On(&ColorPickerTester::NoCash_Ok));
}

// Hangs one picture and returns its group, so that switching the one object shows or hides all
// three parts. The frame's back lies on the wall plane and its front 0.03 out; sky and land reach
// 0.045, so they stand clear of the wood. They meet with an overlap of 0.01 in height, which
// leaves no gap between them.
GameObject& HangPicture(int number, const Picture& picture, Transform& wall) {
    const std::string name = "WallPicture" + std::to_string(number);
    GameObject& group = Group(name, &wall, {kPictureWallX, kPictureHeight, picture.z});
    Box(name + "Frame", &group.transform(), {0.015f, 0, 0}, {0.03f, 0.9f, 1.2f}, palette::Wood);
    Box(name + "Sky", &group.transform(), {0.035f, 0.12f, 0}, {0.02f, 0.5f, 1.06f}, picture.sky);
    Box(name + "Land", &group.transform(), {0.035f, -0.25f, 0}, {0.02f, 0.26f, 1.06f},
        picture.land);
    return group;
}

void BuildPictures(WallPictureHandler_Gas& pictures) {
    Transform& window = *Named("WallPicturePannel").transform().GetChild(0);
    Transform& wall = Group("WallPictures", nullptr).transform();
    int number = 0;
    for (const Picture& picture : kPictures) {
        const float x = -240.0f + 240.0f * number;
        const std::string slot = "PictureSlot" + std::to_string(number);
        Image& preview = UiImage(slot, &window, {{0.5f, 0.5f}, {x, 40}, {200, 150}}, picture.sky);
        UiImage(slot + "Land", &preview.transform(), {{0.5f, 0}, {0, 0}, {200, 55}, {0.5f, 0}},
                picture.land);
        Button& unlock = ScreenButton("PictureBtn" + std::to_string(number), window,
                                      {{0.5f, 0.5f}, {x, -85}, {200, 60}}, kWatch, "Watch Video",
                                      On(&WallPictureHandler_Gas::SelectPic, number));
        AnswerWhenNoVideo(*unlock.gameObject().GetComponentInChildren<Text>(true));
        pictures.Buttons.emplace_back(&unlock.gameObject());
        pictures.Pictures.emplace_back(&HangPicture(number, picture, wall));
        ++number;
    }
}

void BuildWallBrush(WallsPaintHandler_Gas& paints, GameObject& root) {
    auto& brush = root.AddComponent<WallBrush>();
    brush.paint = paints.Defaultmt;
    brush.paintScreen = &Named("PaintPannel");
    brush.paintCamera = Named("PaintCamera").GetComponent<Camera>();

    Transform& walls = Group("PaintableWalls", nullptr).transform();
    for (const PaintableWall& wall : kPaintableWalls) {
        Transform& at =
            Group(std::string(wall.name) + "At", &walls, wall.centre, wall.yaw).transform();
        GameObject& sheet = Shape(PrimitiveType::Quad, wall.name, &at, {0, 0, 0},
                                  {wall.length, kPaintableHeight, 1}, Color::White());
        // The clean picture is the wall's colour, under a white material, so a
        // paint shows as itself and not tinted by the wall.
        const int width = static_cast<int>(wall.length * kTexelsPerMetre);
        const int height = static_cast<int>(kPaintableHeight * kTexelsPerMetre);
        sheet.GetComponent<MeshRenderer>()->material.texture =
            Texture::Solid(std::string(wall.name) + "Clean", width, height, palette::ShopWall);
        auto& surface = sheet.AddComponent<PaintableTexture>();
        surface.width = width;
        surface.height = height;
        brush.walls.emplace_back(&surface);
    }

    auto& sphere = Group("WallBrushSphere", &root.transform()).AddComponent<PaintSphere>();
    sphere.radius = kBrushRadius;
    sphere.target = &walls.gameObject();
    brush.brush = &sphere;
}

}  // namespace

void WireDecoration(const StationParts&) {
    GameObject& root = Group("Decoration", nullptr);
    auto& paints =
        Group("WallsPaintHandler", &root.transform()).AddComponent<WallsPaintHandler_Gas>();
    BuildPaintScreen(paints);
    BuildWallBrush(paints, Group("WallBrush", &root.transform()));
    BuildInsidePaintScreen(
        Group("ColorPickerTester", &root.transform()).AddComponent<ColorPickerTester>());
    BuildPictures(
        Group("WallPictureHandler", &root.transform()).AddComponent<WallPictureHandler_Gas>());
}

}  // namespace rs::station
