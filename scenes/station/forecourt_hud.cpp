#include "scenes/station/forecourt_hud.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/texture.h"
#include "platform/ui/canvas.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

using namespace hud;

// The forecourt's own colours beside the HUD's shared palette.
constexpr Color kGold{1.0f, 0.8f, 0.18f, 1};
constexpr Color kGreen{0.4f, 0.88f, 0.42f, 1};
constexpr Color kWarningRed{0.86f, 0.16f, 0.14f, 0.95f};
constexpr Color kWaitingFill{1.0f, 0.62f, 0.1f, 0.85f};

// A canvas that should stay under the pause screen needs a lower order than this.
constexpr int kPauseSortingOrder = 100;

// A white rounded rectangle the size of the widget (at half resolution),
// tinted by the image's colour; one picture per size, shared.
TexturePtr RoundedSprite(Vec2 size, float radius) {
    // Lives as long as the program. The key is the size in texels and the whole part of the
    // radius, so widgets that agree in these share one picture, and changing its pixels would
    // change them all.
    static std::map<std::tuple<int, int, int>, TexturePtr> made;
    const int width = std::max(4, static_cast<int>(size.x / 2));
    const int height = std::max(4, static_cast<int>(size.y / 2));
    // Held to half the shorter side, which also keeps the clamp ranges below valid. A 160 by 22
    // bar with radius 11 becomes 80 by 11 texels with r 5.5, giving fully round ends.
    const float r = std::min({radius / 2, width / 2.0f, height / 2.0f});
    // A reference into the map: a new key yields an empty entry, and the assignment below fills
    // the cache itself.
    TexturePtr& sprite = made[{width, height, static_cast<int>(r)}];
    if (sprite)
        return sprite;
    // White even where transparent, so that blending at the edge brings in no dark fringe.
    sprite = Texture::Solid("RoundedPanel", width, height, Color(1, 1, 1, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance outside the rounded corner, smoothed over one texel.
            const float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the rectangle inset by r. Along a straight edge only one
            // coordinate is moved, so the distance runs straight out; in a corner both are, which
            // makes the curve.
            const float cx = std::clamp(px, r, width - r);
            const float cy = std::clamp(py, r, height - r);
            const float outside = std::hypot(px - cx, py - cy) - r;
            // For 38 by 38 texels with r 11: texel (0, 19) is 10.5 from its point, so outside is
            // -0.5 and alpha 1. Texel (2, 3) is 11.34 away and gets about 0.16, and the corner
            // texel (0, 0) is 14.85 away and gets 0.
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            sprite->SetPixel(x, y, Color(1, 1, 1, alpha));
        }
    }
    return sprite;
}

Image& RoundedPanel(std::string name, Transform* parent, const Place& place, Color color,
                    float radius = 16, bool stopsTaps = false) {
    Image& image = UiImage(std::move(name), parent, place, color, stopsTaps);
    // The picture is made for place.size, so that must be the widget's real size or the corners
    // come out stretched.
    image.sprite = RoundedSprite(place.size, radius);
    return image;
}

// Takes a position measured down from the top left corner; y is negated because the canvas counts
// upwards.
Place TopLeft(Vec2 position, Vec2 size) {
    return {kTopLeft, {position.x, -position.y}, size, kTopLeft};
}

Place LeftMiddle(float x, Vec2 size) {
    return {{0, 0.5f}, {x, 0}, size, {0, 0.5f}};
}

void Hide(GameObject& object) {
    object.SetActive(false);
}

// A read-out panel top left: coins, RP or level.
Text& ReadOut(const std::string& name, Transform* hudRoot, const Place& place, float fontSize,
              Color color) {
    Transform* panel = &RoundedPanel(name + "Panel", hudRoot, place, kPanel, 12).transform();
    Text& text = UiText(name, panel, LeftMiddle(12, {place.size.x - 18, place.size.y}), "",
                        fontSize, color, TextAnchor::MiddleLeft);
    text.fontStyle = FontStyle::Bold;
    // A read-out never breaks onto a second line: "LEVEL 10" fits its panel.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    return text;
}

struct GaugeRow {
    Transform* row;
    Image* fill;
};

// One gauge row of the compact column: a label, a dark bar and the filled bar on it.
GaugeRow Gauge(const std::string& fillName, const std::string& rowName, const std::string& label,
               Color color, Transform* gauges, int index) {
    Transform* row =
        &RoundedPanel(rowName, gauges, TopLeft({0, index * kGaugeStep}, kGaugeRow), kPanel, 10)
             .transform();
    Text& name = UiText(rowName + "Label", row, LeftMiddle(8, {62, kGaugeRow.y}), label, 15, color,
                        TextAnchor::MiddleLeft);
    name.fontStyle = FontStyle::Bold;
    name.horizontalOverflow = HorizontalWrapMode::Overflow;
    const Place bar = LeftMiddle(72, {74, 14});
    RoundedPanel(rowName + "Back", row, bar, kGaugeBack, 7);
    Image& fill = RoundedPanel(fillName, row, bar, color, 7);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = FillOrigin::Left;
    fill.setFillAmount(0);
    return {row, &fill};
}

// A small red alarm badge at the end of its gauge row, hidden until the HUD shows it.
GameObject& WarningTag(const std::string& name, Transform* gauges, int index,
                       const std::string& label) {
    Image& tag =
        RoundedPanel(name, gauges, TopLeft({kGaugeRow.x + 6, index * kGaugeStep + 4}, kAlarmBadge),
                     kWarningRed, 13);
    UiLabel(name + "Label", &tag.transform(), label, 14, kWhite).fontStyle = FontStyle::Bold;
    Hide(tag.gameObject());
    return tag.gameObject();
}

// A waiting badge on the right under the minimap; its first child is the
// patience gauge filling the badge from the left, under the label.
GameObject& WaitingBadge(const std::string& name, Transform* hudRoot, int index,
                         const std::string& label) {
    Image& badge = RoundedPanel(name, hudRoot, WaitingBadgePlace(index), kPanel, 14);
    Image& gauge =
        RoundedPanel(name + "Gauge", &badge.transform(),
                     {{0.5f, 0.5f}, {0, 0}, kWaitingBadge - Vec2(6, 6)}, kWaitingFill, 11);
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.fillOrigin = FillOrigin::Left;
    UiLabel(name + "Label", &badge.transform(), label, 18, kWhite).fontStyle = FontStyle::Bold;
    Hide(badge.gameObject());
    return badge.gameObject();
}

// The method is fixed at compile time, and the handler is held as a Ref that is tested at each
// click, so an empty one makes the click do nothing.
template <void (UIHANDLER_Gas::*Action)()>
void CallOnClick(Button& button, UIHANDLER_Gas& hud) {
    button.onClick.AddListener([target = Ref<UIHANDLER_Gas>(&hud)] {
        if (target)
            (target.get()->*Action)();
    });
}

Button& RoundedButton(const std::string& name, Transform* parent, const Place& place, Color face,
                      const std::string& label, float fontSize) {
    Button& button = UiButton(name, parent, place, face, label, fontSize);
    if (Image* image = button.gameObject().GetComponent<Image>())
        image->sprite = RoundedSprite(place.size, 22);
    // Relies on UiButton making the label its first child.
    if (Text* text = button.transform().GetChild(0)->gameObject().GetComponent<Text>())
        text->fontStyle = FontStyle::Bold;
    return button;
}

void BuildPauseScreen(Transform& hudCanvas, UIHANDLER_Gas& hud) {
    // A root canvas of its own beside the HUD's, so it draws over every HUD
    // widget, whoever adds them later.
    GameObject& canvasObject = UiCanvas("PauseCanvas", hudCanvas.parent(), kPauseSortingOrder);
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    // The screen is held back twice, by this canvas and by the hidden PausePannel; both must be
    // switched on before it can be seen.
    canvas.setEnabled(false);
    hud.PauseCanvas = &canvas;

    GameObject& pannel = UiFill("PausePannel", &canvasObject.transform());
    hud.PausePannel = &pannel;
    // Stops taps reaching the HUD and the world behind the pause screen.
    Image& dim = UiFill("PauseDim", &pannel.transform()).AddComponent<Image>();
    dim.color = kDim;

    constexpr Vec2 kBoard{560, 420};
    Image& board =
        RoundedPanel("PauseBG", &pannel.transform(), {{0.5f, 0.5f}, {0, 0}, kBoard}, kPanel, 32);
    Transform* boardTransform = &board.transform();
    UiText("PauseTitle", boardTransform, {{0.5f, 1}, {0, -28}, {500, 64}, {0.5f, 1}}, "PAUSED", 44,
           kWhite)
        .fontStyle = FontStyle::Bold;
    Image& coins = RoundedPanel("PauseCoins", boardTransform,
                                {{0.5f, 1}, {0, -112}, {300, 64}, {0.5f, 1}}, kGaugeBack, 20);
    Text& coinText2 = UiLabel("CoinText2", &coins.transform(), "", 32, kGold);
    coinText2.fontStyle = FontStyle::Bold;
    hud.CoinText2 = &coinText2;

    // The two buttons are 220 wide at -130 and 130, which leaves 40 between them and 40 to each
    // edge of the board.
    Button& home =
        RoundedButton("HomeBtn", boardTransform, {{0.5f, 0}, {-130, 48}, {220, 80}, {0.5f, 0}},
                      Color(0.2f, 0.45f, 0.9f, 1), "HOME", 32);
    CallOnClick<&UIHANDLER_Gas::Home>(home, hud);
    Button& resume =
        RoundedButton("ResumeBtn", boardTransform, {{0.5f, 0}, {130, 48}, {220, 80}, {0.5f, 0}},
                      Color(0.2f, 0.72f, 0.3f, 1), "RESUME", 32);
    CallOnClick<&UIHANDLER_Gas::Resume>(resume, hud);

    // The board and its buttons pop in one after the other when the game pauses.
    for (GameObject* widget : {&board.gameObject(), &home.gameObject(), &resume.gameObject()})
        widget->transform().setLocalScale(Vec3(0));
    // All three now have scale zero and stay invisible until they are scaled up. The buttons are
    // children of the board, so their size on screen is also multiplied by the board's.
    hud.PauseBG = &board.gameObject();
    hud.HomeBtn = &home.gameObject();
    hud.ResumeBtn = &resume.gameObject();
    Hide(pannel);
}

}  // namespace

void BuildForecourtHud(Transform& hudCanvas, UIHANDLER_Gas& hud) {
    Transform* root = &UiFill("ForecourtHud", &hudCanvas).transform();

    // The compact column top left: pause and coins, RP and level, then the gauges.
    Button& pause = RoundedButton("PauseBtn", root, TopLeft({kHudMargin, kHudMargin}, {52, 52}),
                                  kPanel, "II", 24);
    CallOnClick<&UIHANDLER_Gas::onPausebtnClick>(pause, hud);
    hud.CoinText =
        &ReadOut("CoinText", root, TopLeft({kHudMargin + 58, kHudMargin}, {152, 52}), 28, kGold);
    hud.RP = &ReadOut("RP", root, TopLeft({kHudMargin, kHudMargin + 58}, {102, 38}), 20, kBlue);
    hud.lEVEL = &ReadOut("lEVEL", root, TopLeft({kHudMargin + 108, kHudMargin + 58}, {102, 38}), 20,
                         kGreen);

    Transform* gauges = &UiPanel("Gauges", root,
                                 TopLeft({kHudMargin, kGaugesTop},
                                         {kGaugeRow.x + 6 + kAlarmBadge.x, 3 * kGaugeStep}))
                             .transform();
    hud.trashImg = Gauge("trashImg", "CleanGauge", "CLEAN", kGreen, gauges, 0).fill;
    GaugeRow fuel = Gauge("PetrolImage", "FuelGauge", "FUEL", kGold, gauges, 1);
    hud.PetrolImage = fuel.fill;
    Text& petrol = UiText("PetrolText", fuel.row, {{1, 0.5f}, {-8, 0}, {52, 34}, {1, 0.5f}}, "", 16,
                          kWhite, TextAnchor::MiddleRight);
    petrol.fontStyle = FontStyle::Bold;
    // "100KG" is the widest it gets; it must never break onto a second line.
    petrol.horizontalOverflow = HorizontalWrapMode::Overflow;
    hud.PetrolText = &petrol;
    hud.ShopStockImage = Gauge("ShopStockImage", "StockGauge", "STOCK", kBlue, gauges, 2).fill;

    hud.NoCustomer = &WarningTag("NoCustomer", gauges, 0, "DIRTY");
    hud.NoFuel = &WarningTag("NoFuel", gauges, 1, "LOW");
    hud.NoStock = &WarningTag("NoStock", gauges, 2, "EMPTY");

    hud.CarWaitingImg = &WaitingBadge("CarWaitingImg", root, 0, "CAR WAITING");
    hud.CustomerWaitingImg = &WaitingBadge("CustomerWaitingImg", root, 1, "CUSTOMER WAITING");
    hud.WashCarWaitingImg = &WaitingBadge("WashCarWaitingImg", root, 2, "WASH WAITING");

    BuildPauseScreen(hudCanvas, hud);
}

}  // namespace rs::station
