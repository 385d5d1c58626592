// The office computer's menu: a window over a dimmed screen with the four
// order buttons the task chain leads the player through, in this order:
// basket, barcode scanner, shop stock, fuel. Each button's first child is its
// highlight, shown and pulsed while its order is the current task.

#include "scenes/station/station_parts.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

constexpr Color kDim = Color(0, 0, 0, 0.55f);
constexpr Color kWindow = Color::FromBytes(30, 44, 66);
constexpr Color kHighlight = Color(1, 0.85f, 0.1f, 0.45f);

}  // namespace

std::vector<Ref<GameObject>> BuildComputerPanel(Transform& hud) {
    GameObject& panel = UiFill("ComputerPanel", &hud);
    auto& dim = panel.AddComponent<Image>();
    dim.color = kDim;
    Image& window = UiImage("ComputerWindow", &panel.transform(),
                            {{0.5f, 0.5f}, {0, 0}, {760, 440}}, kWindow, true);
    UiText("ComputerTitle", &window.transform(), {{0.5f, 1}, {0, -20}, {700, 50}, {0.5f, 1}},
           "Office Computer", 34, Color::White());

    const struct {
        const char* name;
        const char* label;
        Color face;
    } orders[] = {{"BasketOrderBtn", "Order Dust Bin", Color::FromBytes(60, 140, 80)},
                  {"BarcodeOrderBtn", "Order BarCode Scanner", Color::FromBytes(70, 110, 180)},
                  {"StockOrderBtn", "Order Shop Stock", Color::FromBytes(190, 120, 40)},
                  {"GasOrderBtn", "Order Gas", Color::FromBytes(190, 60, 50)}};
    std::vector<Ref<GameObject>> buttons;
    int index = 0;
    for (const auto& order : orders) {
        const Vec2 at{index % 2 == 0 ? -175.0f : 175.0f, index < 2 ? 40.0f : -120.0f};
        Button& button = UiButton(order.name, &window.transform(), {{0.5f, 0.5f}, at, {320, 120}},
                                  order.face, order.label, 26);
        GameObject& marker = UiImage(std::string(order.name) + "Highlight", &button.transform(),
                                     {{0.5f, 0.5f}, {0, 0}, {320, 120}}, kHighlight)
                                 .gameObject();
        marker.transform().SetSiblingIndex(0);
        marker.SetActive(false);
        buttons.emplace_back(&button.gameObject());
        ++index;
    }
    panel.SetActive(false);
    return buttons;
}

}  // namespace rs::station
