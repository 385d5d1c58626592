// The forecourt's heads-up display, placed as hud_layout.h lays it out: the
// task line on a dark band at the top centre, the crosshair in the middle with
// the task-complete badge above it (resting at scale 0), the basket and
// scanner buttons bottom right, the settings key bottom left, and the
// navigation overlay (its own canvas) with the frame of the minimap. The
// warning line and the store's message banner sit on a canvas over every
// screen, so what they say is read whatever is open.

#include "platform/ui/canvas_group.h"
#include "scenes/station/crosshair_ring.h"
#include "scenes/station/hud_layout.h"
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

// The messages answer taps on the screens (an order confirmed, a licence too
// dear), so the warning line and the banner have a canvas of their own over
// them, under the pause screen.
Transform& MessageCanvas() {
    return UiCanvas("MessageCanvas", nullptr, kMessageSortingOrder).transform();
}

void BuildTaskLines(Transform& hud, Transform& messages, HudParts& parts) {
    // A task fits one line of 28 px, the longest two.
    Image& band = UiImage("TaskBand", &hud, hud::kTaskLine, kBand);
    parts.taskBand = &band.gameObject();
    Text& task =
        UiText("TaskText", &band.transform(),
               {{0.5f, 0.5f}, {0, 0}, hud::kTaskLine.size - Vec2(22, 4)}, "", 28, Color::White());
    task.lineSpacing = 0.9f;
    task.resizeTextForBestFit = true;
    task.resizeTextMinSize = 20;
    task.resizeTextMaxSize = 28;
    parts.taskText = &task;

    Text& warning = UiText("WarningText", &messages, hud::kWarningLine, "", 24, kWarning);
    warning.fontStyle = FontStyle::Bold;
    warning.resizeTextForBestFit = true;
    warning.resizeTextMinSize = 16;
    warning.resizeTextMaxSize = 24;
    parts.warningText = &warning;
}

void BuildCentre(Transform& hud, HudParts& parts) {
    Image& cross = UiImage("CrossHair", &hud, {{0.5f, 0.5f}, {0, 0}, {15, 15}}, Color::Red());
    cross.sprite = CrossHairRing();
    parts.crossHair = &cross.gameObject();
    // Above the crosshair, clear of the action buttons below it.
    Image& badge = UiImage("TaskCompleteImg", &hud, {{0.5f, 0.5f}, {0, 130}, {380, 92}}, kBadge);
    Text& cheer = UiLabel("TaskCompleteText", &badge.transform(), "Task Complete!", 40);
    cheer.fontStyle = FontStyle::Bold;
    badge.transform().setLocalScale(Vec3(0));
    parts.taskCompleteImg = &badge.gameObject();
}

// The forecourt's use key is the action button itself (and E on a keyboard);
// the back key opens the settings panel everywhere, so it stays.
void BuildButtons(Transform& hud, HudParts& parts) {
    GameObject& controls = UiFill("OnScreenControls", &hud);
    UiKeyButton("BackButton", &controls.transform(), {{0, 0}, {16, 16}, {220, 48}, {0, 0}},
                KeyCode::Escape, "Settings (Esc)");
    parts.onScreenControls = &controls;

    Button& basket =
        UiButton("BasketButton", &hud, hud::BottomRightKey(0), kSideButton, "Basket", 24);
    basket.gameObject().SetActive(false);
    parts.basketButton = &basket.gameObject();
    Button& scanner =
        UiButton("BarCodeScannerBtn", &hud, hud::BottomRightKey(1), kSideButton, "Scanner", 24);
    scanner.gameObject().SetActive(false);
    parts.barCodeScannerBtn = &scanner.gameObject();
}

// Low in the middle, over the action buttons' height and under the crosshair.
void BuildMessageBanner(Transform& messages, HudParts& parts) {
    Image& banner =
        UiImage("c_MessageLog", &messages, {{0.5f, 0}, {0, 262}, {640, 48}, {0.5f, 0}}, kBand);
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
    // The tour plays in full unless the player asks to get on.
    UiText("OpeningSkipHint", &band.transform(), {{0.5f, 0}, {0, -30}, {600, 26}, {0.5f, 0}},
           "Tap or press any key to skip", 18, Color(1, 1, 1, 0.8f));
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
    Transform& messages = MessageCanvas();
    BuildTaskLines(root, messages, parts);
    BuildCentre(root, parts);
    BuildButtons(root, parts);
    BuildMessageBanner(messages, parts);
    BuildCaption(root, parts);
    parts.computer = BuildComputerScreens(root);
    BuildNavigationOverlay(parts);
    return parts;
}

}  // namespace rs::station
