// The expansion screen's cards are shorter than the licence cards (a stage
// lists no goods): the title and the line that says what a stage does at the
// top; the requirements, shown only for a stage that has them, above the
// price and the purchase button.

#include "scenes/station/expansion_screen.h"

#include <algorithm>

#include "platform/log.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/card_board.h"
#include "scenes/station/hud_layout.h"
#include "store/SectionDisplayCard.h"
#include "store/SectionHandler.h"
#include "store/section_loader.h"

namespace rs::station {
namespace {

using namespace hud;
using namespace board;

constexpr float kCardHeight = 340;
// The cards of the licence screen's width, narrower when more stages must share the row.
constexpr float kWidestCard = 340;
constexpr int kCardsAtFullWidth = 3;
constexpr float kRowWidth = kCardsAtFullWidth * kWidestCard + (kCardsAtFullWidth - 1) * kCardGap;

int StageCards() {
    return std::max(1, static_cast<int>(GameSections().size()) - 1);
}

Vec2 CardSize() {
    const int cards = StageCards();
    if (cards <= kCardsAtFullWidth)
        return {kWidestCard, kCardHeight};
    return {(kRowWidth - (cards - 1) * kCardGap) / cards, kCardHeight};
}

}  // namespace

Template SectionCardTemplate() {
    return []() -> GameObject& {
        const Vec2 size = CardSize();
        CardFace face = BuildCardFace("SectionDisplayCard", size);
        auto& display = face.card.AddComponent<SectionDisplayCard>();
        Transform* card = &face.card.transform();
        display.title = &face.title;
        display.description =
            &UiText("description", card, TopCentre(58, {size.x - 24, 26}), "", 20, kMuted);
        display.Price_Text = &face.price;
        display.requriedShopLevel_Text = &UiText("requriedShopLevel_Text", card,
                                                 {{0.5f, 0}, {0, 210}, {300, 30}}, "", 22, kWhite);
        display.requriedSectionLevel_Text = &UiText(
            "requriedSectionLevel_Text", card, {{0.5f, 0}, {0, 176}, {300, 30}}, "", 22, kWhite);
        face.purchase.onClick.AddListener([target = Ref<SectionDisplayCard>(&display)] {
            if (target)
                target->Buy();
        });
        display.purchase = &face.purchase;
        return face.card;
    };
}

void BuildExpansionScreen(Transform& hudCanvas, GameStateHandler& store, Button& opener) {
    auto* sections = Named("SectionHandler").GetComponent<SectionHandler>();
    if (!sections) {
        Log::Error("\"SectionHandler\" has no SectionHandler; the expansion screen is not built");
        return;
    }
    const CardBoard board{"Sections", "EXPAND YOUR SHOP", "UiParent", CardSize(),
                          std::max(StageCards(), kCardsAtFullWidth)};
    sections->UiParent = &BuildCardBoard(board, hudCanvas, store, opener);
    sections->sectionCardTemplate = SectionCardTemplate();
    opener.onClick.AddListener([handler = Ref<SectionHandler>(sections)] {
        if (handler)
            handler->MarketButtonCLick();
    });
}

}  // namespace rs::station
