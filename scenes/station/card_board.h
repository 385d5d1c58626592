#pragma once
// The store's full-screen boards of cards, the licence screen and the
// expansion screen: each on a canvas of its own, above the HUD and its
// computer screens and under the pause screen, a dimmed backdrop that stops
// taps reaching the world, and a board with its heading, the store cash (so
// the player sees what a purchase leaves), a Close button and a row of cards
// side by side. Every card has the same face: its title at the top, its
// price and purchase button at the bottom.

#include <string>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/station/ui_kit.h"

namespace rs {
class GameStateHandler;
}

namespace rs::station {

namespace board {
inline constexpr Color kCard{0.12f, 0.15f, 0.22f, 0.97f};
inline constexpr Color kCashGreen{0.45f, 0.9f, 0.55f, 1};
inline constexpr Color kButtonBlue{0.2f, 0.45f, 0.9f, 1};
inline constexpr Color kBuyGreen{0.2f, 0.62f, 0.3f, 1};
inline constexpr Color kCloseRed{0.75f, 0.2f, 0.18f, 1};
inline constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
// Between neighbouring cards in a board's row.
inline constexpr float kCardGap = 24;
}  // namespace board

// Placed from the parent's top left corner, `position` measured downwards.
Place TopLeft(Vec2 position, Vec2 size);
// Centred across the parent's top, `y` below it.
Place TopCentre(float y, Vec2 size);
Text& Bold(Text& text);

// What sets one board apart from another. Its objects are named `prefix` +
// "Canvas", "Pannel" (the part that shows and hides), "Dim", "Board",
// "Title" and "Cash", its button "Close" + `prefix` + "Btn", and the row of
// cards `rowName`.
struct CardBoard {
    std::string prefix;
    std::string heading;
    std::string rowName;
    Vec2 cardSize{340, 430};
    int columns = 3;
};

// Builds the board hidden: `opener` shows it and its Close button hides it.
// Returns the row the cards go in.
Transform& BuildCardBoard(const CardBoard& shape, Transform& hudCanvas, GameStateHandler& store,
                          Button& opener);

// A card's face, as the object a card template makes.
struct CardFace {
    GameObject& card;
    Text& title;
    Text& price;
    Button& purchase;
};
CardFace BuildCardFace(const std::string& name, Vec2 size);

}  // namespace rs::station
