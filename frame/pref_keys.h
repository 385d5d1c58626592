#pragma once
// Every key of the key-value store, named once. Behaviours read and write
// through these constants so no key string is typed twice.

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace rs {

// The fifteen most used keys, under the names the game has always used.
struct PrefConstaint_Gas {
    static constexpr const char* First_Animation_Done = "FirstAnimation";
    static constexpr const char* First_Task_Done = "FirstTask";
    static constexpr const char* Second_Task_Done = "SecondTask";
    static constexpr const char* Basket_Order = "BasketOrder";
    static constexpr const char* BarCodeScanner_Order = "BarCodeOrder";
    static constexpr const char* Total_Coins = "Coins";
    static constexpr const char* Shop_stock = "shopstock";
    static constexpr const char* third_Task_Done = "thirdTask";
    static constexpr const char* All_task_done = "AllTask";
    static constexpr const char* Petrol_Quantity = "petrol";
    static constexpr const char* Paint_Unlock = "PAINT";
    static constexpr const char* Paint_video_watch = "paintwatc";
    static constexpr const char* Paint_Selected = "Paintselected";
    static constexpr const char* Trash = "Trash";
    static constexpr const char* PoleHandle = "Handle";
};

// The other keys. Absent values are the type's default unless noted.
namespace Keys {
using P = PrefConstaint_Gas;

// Currencies and progress.
inline constexpr const char* Coins = P::Total_Coins;           // int
inline constexpr const char* Rp = "rp";                        // int, 0..99
inline constexpr const char* Level = "level";                  // int, shown + 1
inline constexpr const char* Petrol = P::Petrol_Quantity;      // int, capacity 100
inline constexpr const char* ShopStock = P::Shop_stock;        // int, capacity 10
inline constexpr const char* CurrentStock = "currentstock";    // int
inline constexpr const char* Trash = P::Trash;                 // int, 0..10
inline constexpr const char* FirstTimeCoin = "FirstTimeCoin";  // int
inline constexpr const char* Cash = "cash";                    // float
inline constexpr const char* StartCash = "StartCash";          // int, read with default 0
inline constexpr const char* ShopXP = "shopXP";                // float
inline constexpr const char* ShopLevel = "shoplevel";          // int

// The task chain and the station switch.
inline constexpr const char* FirstAnimation = P::First_Animation_Done;
inline constexpr const char* BasketOrder = P::Basket_Order;
inline constexpr const char* FirstTask = P::First_Task_Done;
inline constexpr const char* BarCodeOrder = P::BarCodeScanner_Order;
inline constexpr const char* SecondTask = P::Second_Task_Done;
inline constexpr const char* ThirdTask = P::third_Task_Done;
inline constexpr const char* AllTask = P::All_task_done;
inline constexpr const char* Handle = P::PoleHandle;
inline constexpr const char* FirstTimePole = "firsttimepole";

// First-time guidance, unlocks and decoration.
inline constexpr const char* FirstTimeCar = "FirstTimeCar";
inline constexpr const char* FirstTimeVendingMachine = "FirstTimeVendingMachine";
inline constexpr const char* WaterModeUnlock = "WaterModeUnlock";
inline constexpr const char* VendingMachineUnlockPrefix = "VendingMachineUnlock";  // + index
inline constexpr const char* VendingMachineCoinsPrefix = "VendingMachine";         // + number
inline constexpr const char* PictureUnlockPrefix = "pictureunlock";                // + index
inline constexpr const char* PaintWatchedPrefix = P::Paint_video_watch;            // + pack
inline constexpr const char* PaintPackPrefix = P::Paint_Unlock;                    // + pack
inline constexpr const char* PaintSelected = P::Paint_Selected;
inline constexpr const char* SavedColor = "SavedColor";  // text "RRGGBB"
// What the brush painted on a wall, in decoration/painted_surface_code.h's form.
inline constexpr const char* PaintedWallPrefix = "PaintedWall";  // + wall number, text
inline constexpr const char* TutorialShown = "TutorialShown";
inline constexpr const char* FirstTimeBuy = "First Time Buy";  // three states, see below

// Settings and consent.
inline constexpr const char* Agree = "agree";
inline constexpr const char* SoundsSetting = "sounds_settings_key";  // text "True"/"False"
// The comfort settings (frame/ComfortSettings.h); absent reads as the default.
inline constexpr const char* MusicVolume = "MusicVolume";            // float 0..1, default 1
inline constexpr const char* SoundVolume = "SoundVolume";            // float 0..1, default 1
inline constexpr const char* LookSensitivity = "LookSensitivity";    // float, × the default
inline constexpr const char* InvertLook = "InvertLook";              // int 0/1
inline constexpr const char* FieldOfView = "FieldOfView";            // float, degrees
inline constexpr const char* HudTextScale = "HudTextScale";          // float, × the default
inline constexpr const char* CrosshairShape = "CrosshairShape";      // int, see ComfortSettings
inline constexpr const char* CrosshairColours = "CrosshairColours";  // int, see ComfortSettings
inline constexpr const char* TapToFill = "TapToFill";                // int 0/1
inline constexpr const char* KeyBindingPrefix =
    "KeyBinding";  // + the game key's code: the physical key

// The store save.
inline constexpr const char* TotalContainers = "TotalContainers";
inline constexpr const char* TotalBoxes = "TotalBoxes";
inline constexpr const char* LicensesNumber = "Licenses Number";
inline constexpr const char* SectionHandler = "SectionHandler";
// A paid stock order not yet delivered (see store/pending_order.h), and the
// seconds its countdown had left.
inline constexpr const char* PendingOrder = "PendingOrder";          // text
inline constexpr const char* PendingOrderTime = "PendingOrderTime";  // float
}  // namespace Keys

// A key made of a prefix and a number: the number in plain decimal, no padding.
std::string KeyWithIndex(std::string_view prefix, int index);

// The type a key has in the game, when the key is one of the game's.
std::optional<PrefType> GameKeyType(std::string_view key);

// What the game can hold under a key. A read of the store gives a value in
// this range whatever the file holds (frame/saved_value.h).
struct SavedRange {
    double least;
    double most;
};
// A flag: 0 or 1.
inline constexpr SavedRange kSavedFlag{0, 1};
inline constexpr int kMostPetrol = 100;  // "petrol" an order may fill up to
inline constexpr int kMostTrash = 10;    // "Trash"
// The range of one of the game's int and float keys; empty for a text key's
// (its range means nothing), the store save's per-object keys and others.
std::optional<SavedRange> GameKeyRange(std::string_view key);

// "First Time Buy" tells three states apart by existence and value.
enum class FirstTimeBuyState {
    NotDelivered,  // absent: the first store order has not arrived
    Delivered,     // 0: the tutorial path leads to the box drop point
    Shelved,       // 1: the first product is on a shelf; the path is off
};
FirstTimeBuyState ReadFirstTimeBuy();

}  // namespace rs
