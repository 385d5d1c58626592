#pragma once
// The expansion screen: a board like the licence screen's with one card per
// stage the store can grow to, opened by the store HUD's market button.

#include "platform/engine.h"
#include "platform/ui/button.h"

namespace rs {
class GameStateHandler;
}

namespace rs::station {

// Builds the screen (hidden) and hands the section handler (made by
// BuildStore) its card template and the row the cards go in. `opener` is the
// market button: it opens the screen and counts the press for the ads.
void BuildExpansionScreen(Transform& hudCanvas, GameStateHandler& store, Button& opener);

// One card of the expansion screen, with its SectionDisplayCard wired.
Template SectionCardTemplate();

}  // namespace rs::station
