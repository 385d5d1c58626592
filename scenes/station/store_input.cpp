// The store's button groups, laid out for a 1280 × 720 landscape screen in
// the right-hand block the forecourt's action buttons use, bottom row first
// and the key used most nearest the thumb. Only one group is up at a time,
// and none of them while the player looks at the forecourt, so sharing the
// block is safe. Every button stands for a key: the store's behaviours read
// the keys, never the buttons.
//
// The canvas sorts under the HUD, so the HUD's full-screen panels (pause, the
// office computer) cover the groups and take the taps meant for them.
//
// Look-ray layers: placed furniture stands on the default layer (its shelf
// slots and the delivery boxes on "Interactable"), the floors on "Ground".

#include "scenes/station/store_input.h"

#include "platform/physics/layers.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/ui_kit.h"
#include "store/InputManager.h"

namespace rs::station {
namespace {

Place Slot(int column) {
    return hud::ButtonSlot(column);
}

struct KeySlot {
    const char* name;
    KeyCode key;
    const char* label;
};

Ref<GameObject> ButtonGroup(const char* name, Transform& canvas,
                            std::initializer_list<KeySlot> buttons) {
    GameObject& group = UiFill(name, &canvas);
    int column = 0;
    for (const KeySlot& button : buttons)
        UiKeyButton(button.name, &group.transform(), Slot(column++), button.key, button.label);
    group.SetActive(false);
    return &group;
}

}  // namespace

void BuildStoreInput(const StationParts& parts) {
    GameObject& canvas = UiCanvas("StoreInputCanvas", nullptr, -1);
    Transform& root = canvas.transform();

    auto& input = Group("InputManager", nullptr).AddComponent<InputManager>();
    input.sceneCamera = parts.player->GetComponentInChildren<Camera>(true);
    if (input.sceneCamera)
        input.cullingmask = static_cast<int>(input.sceneCamera->cullingMask);
    input.placementLayermask = LayerMask::GetMask({"Default"});
    input.interactable = LayerMask::GetMask({"Interactable"});
    input.ground = LayerMask::GetMask({"Ground"});

    input.productsButtons = ButtonGroup(
        "productsButtons", root,
        {{"ShelveBtn", KeyCode::C, "Shelve  (C)"}, {"ThrowBtn", KeyCode::Z, "Throw  (Z)"}});
    input.PlacementButtons = ButtonGroup("PlacementButtons", root,
                                         {{"PlaceBtn", KeyCode::P, "Place  (P)"},
                                          {"RotateRightBtn", KeyCode::R, "Turn Right  (R)"},
                                          {"RotateLeftBtn", KeyCode::L, "Turn Left  (L)"}});
    input.interactButtons =
        ButtonGroup("interactButtons", root, {{"InteractBtn", KeyCode::E, "Use  (E)"}});
}

}  // namespace rs::station
