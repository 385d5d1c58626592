// The forecourt's heads-up display, laid out for a 1280 × 720 landscape
// screen: the task line on a dark band at the top centre with the warning
// line under it, the crosshair in the middle, the task-complete badge under it
// (resting at scale 0), the use, basket and scanner buttons bottom right, the
// back key bottom left, the store's message banner near the bottom, and the
// navigation overlay (its own canvas) with the frame of the minimap. The
// read-outs, gauges and waiting badges of the forecourt HUD take the top left
// and the right edge under the minimap, so nothing here reaches into them.

#include "platform/ui/canvas_group.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

constexpr int kMessageSortingOrder = 60;

constexpr Color kBand = Color(0.04f, 0.05f, 0.08f, 0.6f);
constexpr Color kWarning = Color::FromBytes(255, 110, 40);
constexpr Color kBadge = Color::FromBytes(40, 160, 80);
constexpr Color kSideButton = Color(0.1f, 0.3f, 0.55f, 0.85f);

void BuildTaskLines(Transform& hud, HudParts& parts) {
    // The band fills the gap between the read-outs (to x 352) and the minimap (from
    // x 1120): a task fits one line of 28 px, the longest two.
    Image& band = UiImage("TaskBand", &hud, {{0.5f, 1}, {97, -12}, {740, 76}, {0.5f, 1}}, kBand);
    parts.taskBand = &band.gameObject();
    Text& task = UiText("TaskText", &band.transform(), {{0.5f, 0.5f}, {0, 0}, {718, 72}}, "", 28,
                        Color::White());
    task.lineSpacing = 0.9f;
    task.resizeTextForBestFit = true;
    task.resizeTextMinSize = 20;
    task.resizeTextMaxSize = 28;
    parts.taskText = &task;

    Text& warning =
        UiText("WarningText", &hud, {{0.5f, 1}, {97, -92}, {740, 36}, {0.5f, 1}}, "", 24, kWarning);
    warning.fontStyle = FontStyle::Bold;
    warning.resizeTextForBestFit = true;
    warning.resizeTextMinSize = 16;
    warning.resizeTextMaxSize = 24;
    parts.warningText = &warning;
}

void BuildCentre(Transform& hud, HudParts& parts) {
    parts.crossHair =
        &UiImage("CrossHair", &hud, {{0.5f, 0.5f}, {0, 0}, {15, 15}}, Color::Red()).gameObject();
    Image& badge = UiImage("TaskCompleteImg", &hud, {{0.5f, 0.5f}, {0, -110}, {380, 92}}, kBadge);
    Text& cheer = UiLabel("TaskCompleteText", &badge.transform(), "Task Complete!", 40);
    cheer.fontStyle = FontStyle::Bold;
    badge.transform().setLocalScale(Vec3(0));
    parts.taskCompleteImg = &badge.gameObject();
}

void BuildButtons(Transform& hud, HudParts& parts) {
    GameObject& controls = UiFill("OnScreenControls", &hud);
    UiKeyButton("UseButton", &controls.transform(), {{1, 0}, {-40, 40}, {160, 84}, {1, 0}},
                KeyCode::E, "Use  (E)");
    UiKeyButton("BackButton", &controls.transform(), {{0, 0}, {24, 24}, {170, 54}, {0, 0}},
                KeyCode::Escape, "Back  (Esc)");
    parts.onScreenControls = &controls;

    Button& basket = UiButton("BasketButton", &hud, {{1, 0}, {-40, 140}, {120, 100}, {1, 0}},
                              kSideButton, "Basket", 24);
    basket.gameObject().SetActive(false);
    parts.basketButton = &basket.gameObject();
    Button& scanner = UiButton("BarCodeScannerBtn", &hud, {{1, 0}, {-180, 140}, {120, 100}, {1, 0}},
                               kSideButton, "Scanner", 24);
    scanner.gameObject().SetActive(false);
    parts.barCodeScannerBtn = &scanner.gameObject();
}

// The store's messages answer taps on its screens (a licence too dear), so
// the banner has a canvas of its own over them, under the pause screen.
void BuildMessageBanner(HudParts& parts) {
    Transform& top = UiCanvas("MessageCanvas", nullptr, kMessageSortingOrder).transform();
    Image& banner =
        UiImage("c_MessageLog", &top, {{0.5f, 0}, {0, 150}, {640, 52}, {0.5f, 0}}, kBand);
    parts.messageGroup = &banner.gameObject().AddComponent<CanvasGroup>();
    parts.messageText = &UiLabel("t_MessageLog", &banner.transform(), "", 26);
    banner.gameObject().SetActive(false);
    parts.messageLog = &banner.gameObject();
}

void BuildCaption(Transform& hud, HudParts& parts) {
    Image& band =
        UiImage("OpeningCaptionBand", &hud, {{0.5f, 0}, {0, 60}, {960, 70}, {0.5f, 0}}, kBand);
    parts.captionGroup = &band.gameObject().AddComponent<CanvasGroup>();
    Text& caption = UiLabel("OpeningCaption", &band.transform(), "", 32);
    caption.resizeTextForBestFit = true;
    caption.resizeTextMinSize = 20;
    caption.resizeTextMaxSize = 32;
    parts.caption = &caption;
    band.gameObject().SetActive(false);
    parts.captionPanel = &band.gameObject();
}

// Four thin bars around the minimap's corner view.
void BuildNavigationOverlay(HudParts& parts) {
    GameObject& overlay = UiCanvas("NavigationCanvas", nullptr, -1);
    parts.navigationCanvas = overlay.GetComponent<Canvas>();
    GameObject& frame = UiFill("MinimapFrame", &overlay.transform());
    const ViewportRect& view = layout::kMinimapRect;
    frame.GetComponent<RectTransform>()->SetRect({view.x, view.y},
                                                 {view.x + view.width, view.y + view.height});
    constexpr float kBar = 4;
    constexpr Color kFrame = Color(0.95f, 0.95f, 0.9f, 0.9f);
    const struct {
        const char* name;
        Vec2 low, high, offsetLow, offsetHigh;
    } bars[] = {{"MinimapFrameTop", {0, 1}, {1, 1}, {-kBar, 0}, {kBar, kBar}},
                {"MinimapFrameBottom", {0, 0}, {1, 0}, {-kBar, -kBar}, {kBar, 0}},
                {"MinimapFrameLeft", {0, 0}, {0, 1}, {-kBar, 0}, {0, 0}},
                {"MinimapFrameRight", {1, 0}, {1, 1}, {0, 0}, {kBar, 0}}};
    for (const auto& bar : bars) {
        Image& edge = UiImage(bar.name, &frame.transform(), {}, kFrame);
        edge.GetComponent<RectTransform>()->SetRect(bar.low, bar.high, bar.offsetLow,
                                                    bar.offsetHigh);
    }
}

}  // namespace

HudParts BuildHud() {
    HudParts parts;
    GameObject& hud = UiCanvas("HUD", nullptr, 0);
    parts.hud = &hud;
    Transform& root = hud.transform();
    BuildTaskLines(root, parts);
    BuildCentre(root, parts);
    BuildButtons(root, parts);
    BuildMessageBanner(parts);
    BuildCaption(root, parts);
    parts.computer = BuildComputerScreens(root);
    BuildNavigationOverlay(parts);
    return parts;
}

}  // namespace rs::station
