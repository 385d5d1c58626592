#include "scenes/station/card_board.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/ui_list_layout.h"
#include "store/GameStateHandler.h"

namespace rs::station {
namespace {

using namespace hud;
using namespace board;

// Above the HUD (0) and its computer screens, under the pause screen (100).
constexpr int kBoardSortingOrder = 50;
// Room on the board above the cards for its heading and below them for a margin.
constexpr float kBoardHeadroom = 140, kBoardFoot = 30;

}  // namespace

Place TopLeft(Vec2 position, Vec2 size) {
    return {kTopLeft, {position.x, -position.y}, size, kTopLeft};
}

Place TopCentre(float y, Vec2 size) {
    return {{0.5f, 1}, {0, -y}, size, {0.5f, 1}};
}

Text& Bold(Text& text) {
    text.fontStyle = FontStyle::Bold;
    return text;
}

Transform& BuildCardBoard(const CardBoard& shape, Transform& hudCanvas, GameStateHandler& store,
                          Button& opener) {
    const std::string& prefix = shape.prefix;
    GameObject& canvas = UiCanvas(prefix + "Canvas", hudCanvas.parent(), kBoardSortingOrder);
    GameObject& pannel = UiFill(prefix + "Pannel", &canvas.transform());
    UiFill(prefix + "Dim", &pannel.transform()).AddComponent<Image>().color = kBackdrop;
    const float rowWidth = shape.columns * shape.cardSize.x + (shape.columns - 1) * kCardGap;
    const Vec2 boardSize{rowWidth + 60, shape.cardSize.y + kBoardHeadroom + kBoardFoot};
    Image& face = UiImage(prefix + "Board", &pannel.transform(), {{0.5f, 0.5f}, {0, 0}, boardSize},
                          kBoardFace, true);
    Transform* boardFace = &face.transform();
    Bold(UiText(prefix + "Title", boardFace, TopCentre(18, {600, 56}), shape.heading, 44, kWhite));
    Text& cash = Bold(UiText(prefix + "Cash", boardFace, {{0, 1}, {30, -24}, {300, 44}, {0, 1}}, "",
                             30, kCashGreen, TextAnchor::MiddleLeft));
    store.test_cash_text.emplace_back(&cash);
    Button& close = UiButton("Close" + prefix + "Btn", boardFace,
                             {{1, 1}, {-24, -20}, {150, 56}, {1, 1}}, kCloseRed, "Close", 26);

    GameObject& cards =
        UiPanel(shape.rowName, boardFace,
                {{0.5f, 0}, {0, kBoardFoot}, {rowWidth, shape.cardSize.y}, {0.5f, 0}});
    cards.AddComponent<UiListLayout>().step = {shape.cardSize.x + kCardGap, 0};

    ClosedByBackKey(pannel, close);
    pannel.SetActive(false);
    Ref<GameObject> screen = &pannel;
    opener.onClick.AddListener([screen] {
        if (screen)
            screen->SetActive(true);
    });
    close.onClick.AddListener([screen] {
        if (screen)
            screen->SetActive(false);
    });
    return cards.transform();
}

CardFace BuildCardFace(const std::string& name, Vec2 size) {
    GameObject& card = CreateUiObject(name);
    card.GetComponent<RectTransform>()->PlaceAt(kTopLeft, {0, 0}, size, kTopLeft);
    card.AddComponent<Image>().color = kCard;
    Transform* face = &card.transform();
    Text& title = Bold(UiText("title", face, TopCentre(14, {size.x - 24, 44}), "", 30, kWhite));
    Text& price =
        Bold(UiText("Price_Text", face, {{0.5f, 0}, {0, 132}, {300, 40}}, "", 30, kCashGreen));
    Button& purchase = UiButton("purchase", face, {{0.5f, 0}, {0, 16}, {240, 64}, {0.5f, 0}},
                                kBuyGreen, "Purchase", 28);
    return {card, title, price, purchase};
}

}  // namespace rs::station
