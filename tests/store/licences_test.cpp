/*
 * Covers buying licences from two sides. The first group runs the real station and works its
 * licence screen by taps, through to what is saved and read back after a restart. The second
 * builds just the store and order objects, gives them the game's catalogue and calls Buy directly,
 * to follow which goods each purchase adds to the stock screen. Both compare against lists derived
 * from GameCatalogue(), so most expectations follow the data. Cards and lines about to be
 * destroyed are skipped when lists are read, because they stay children of their parent for a
 * while.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/MessageSystem.h"
#include "platform/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/store_hud.h"
#include "store/CatalogueCard.h"
#include "store/GameStateHandler.h"
#include "store/LicensesDisplay.h"
#include "store/OrderHandler.h"
#include "store/store_catalogue.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

// A reference into the one shared catalogue, so the addresses of its records can be compared with
// those the cards hold.
const std::vector<LicenceCatalogue>& Licences() {
    return GameCatalogue().licenses;
}

// What a licence card should list: each good's name and the furniture it needs.
std::vector<std::string> GoodsOf(const Products_SO& goods) {
    // Written in the same "name | furniture" form as LinesOf, so that the two lists can be
    // compared directly.
    std::vector<std::string> lines;
    for (const auto& good : goods.products)
        lines.push_back(good->Name + " | " +
                        std::string(ContainerTypeName(good->requriedContainerType)));
    return lines;
}

// What it does list, leaving out lines on their way out.
std::vector<std::string> LinesOf(const LicensesDisplay& card) {
    std::vector<std::string> lines;
    for (Transform* child : card.containner->children()) {
        // Null for a child that is no goods line; such children are passed over.
        auto* line = child->gameObject().GetComponent<SmallDisplayer>();
        if (line && !child->gameObject().destroyPending())
            lines.push_back(line->title->text() + " | " + line->desplay->text());
    }
    return lines;
}

// Prices are whole numbers here, so the cents are fixed text: 250 gives "$250.00".
std::string PriceText(int price) {
    return "$" + std::to_string(price) + ".00";
}

// --- The licence screen on the real station ----------------------------------

class LicenceScreen : public StationTest {
  protected:
    // The store's HUD comes with the station only once WireStoreHud is part of its build.
    ::testing::AssertionResult startPlaying() {
        Prefs::SetInt("FirstAnimation", 1);
        start();
        // The store's buttons show in the store.
        enterStore();
        // Looks the panel up by hand so that a station without it yields one clear failure. The
        // tests wrap this call in ASSERT_TRUE and so stop before they reach for cards that do not
        // exist.
        for (GameObject* candidate : engine().scenes().activeScene().allObjects()) {
            if (candidate->name() == "LicensesPannel")
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the station has no licence screen: its build "
                                                "does not call WireStoreHud";
    }
    // Fetched through the instance on each call and never stored, so that after a restart the
    // tests read the current objects.
    OrderHandler& order() { return *OrderHandler::instance; }
    GameStateHandler& store() { return *GameStateHandler::instance; }
    // The card of licence `licence` (licence 0 has none).
    LicensesDisplay& card(size_t licence) { return *order().licensesUiSpawned.at(licence - 1); }
    // Hides the inherited tap that takes a name, which is why the tests of this class pass
    // object("LicensesBtn") and not the bare name.
    void tap(GameObject& widget) {
        TapAt(engine().input(), widget.GetComponent<RectTransform>()->screenRect().center());
        runFrames(2);
    }
    // Goes through the button on the screen, so a button that is not interactable refuses the
    // purchase before Buy is reached.
    void buy(size_t licence) { tap(card(licence).purchase->gameObject()); }
    std::string label(size_t licence) {
        return card(licence).purchase->gameObject().GetComponentInChildren<Text>(true)->text();
    }
    // Colour and button must agree: green and tappable, or red and not. The trace names the
    // licence, since the same check runs for several cards.
    void expectOnOffer(size_t licence, bool offered) {
        SCOPED_TRACE("licence " + std::to_string(licence));
        LicensesDisplay& face = card(licence);
        EXPECT_EQ(face.requriedLicenses_Text->color,
                  offered ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
        EXPECT_EQ(face.purchase->interactable(), offered);
    }
};

// The base licence is stored as owned under its title, yet licensesNum stays 0: it counts bought
// licences only. That is also why there is one card fewer than there are licences.
TEST_F(LicenceScreen, a_new_game_holds_the_base_licence_and_offers_the_next_by_requirement) {
    ASSERT_TRUE(startPlaying());
    EXPECT_EQ(Prefs::GetInt(Licences()[0].title), 1);
    EXPECT_EQ(order().licensesNum, 0);
    ASSERT_EQ(order().licensesUiSpawned.size(), Licences().size() - 1);
    for (size_t i = 1; i < Licences().size(); ++i) {
        SCOPED_TRACE(Licences()[i].title);
        const LicenceCatalogue& licence = Licences()[i];
        LicensesDisplay& face = card(i);
        EXPECT_EQ(face.title->text(), licence.title);
        EXPECT_EQ(face.Price_Text->text(), PriceText(licence.price));
        EXPECT_EQ(face.requriedLicenses_Text->text(),
                  "Requried Licenses : " + std::to_string(licence.requiredLicensesNum));
        EXPECT_EQ(label(i), "Purchase");
        EXPECT_EQ(LinesOf(face), GoodsOf(licence.products));
        // With nothing bought, only a requirement of 0 is met.
        expectOnOffer(i, licence.requiredLicensesNum == 0);
    }

    EXPECT_FALSE(shown("LicensesPannel"));
    tap(object("LicensesBtn"));
    EXPECT_TRUE(shown("LicensesPannel"));
    EXPECT_EQ(text("LicensesCash"), "$100.00");
    tap(object("CloseLicensesBtn"));
    EXPECT_FALSE(shown("LicensesPannel"));
}

TEST_F(LicenceScreen, too_little_cash_refuses_the_licence_and_changes_nothing) {
    ASSERT_TRUE(startPlaying());
    // States what the test relies on. Should the catalogue's price drop to the starting cash or
    // below, the test stops here instead of failing further on for no clear reason.
    ASSERT_LT(store().cash, Licences()[1].price);
    tap(object("LicensesBtn"));
    buy(1);
    EXPECT_EQ(text("t_MessageLog"), "u don't have enough money");
    EXPECT_EQ(store().cash, 100);
    EXPECT_EQ(order().licensesNum, 0);
    // The key must be absent, not merely 0: a refused purchase writes nothing under the title.
    EXPECT_FALSE(Prefs::HasKey(Licences()[1].title));
    EXPECT_EQ(label(1), "Purchase");
}

TEST_F(LicenceScreen, licences_are_bought_in_order_of_requirement_and_kept_across_restarts) {
    // The test goes up to index 3, so it needs the base licence and three more.
    ASSERT_GE(Licences().size(), 4u);
    ASSERT_TRUE(startPlaying());
    // Has to cover the first two licences but leave less than the third costs, as the last part of
    // the test needs a refusal for lack of cash.
    store().cash = 1000;
    tap(object("LicensesBtn"));

    buy(2);  // its requirement is not met yet: the button does not take the tap
    EXPECT_EQ(store().cash, 1000);
    EXPECT_EQ(order().licensesNum, 0);

    buy(1);
    const float afterFirst = 1000.0f - Licences()[1].price;
    EXPECT_EQ(store().cash, afterFirst);
    EXPECT_EQ(order().licensesNum, 1);
    EXPECT_EQ(Prefs::GetInt(Licences()[1].title), 1);
    EXPECT_EQ(label(1), "Purchased");
    EXPECT_EQ(card(1).purchase->interactable(), false);
    EXPECT_EQ(text("t_MessageLog"), "New Products Avaiable for purchase");
    // The cash label is read a frame after the purchase, while the cash itself is compared at
    // once.
    runFrames(1);
    EXPECT_EQ(text("LicensesCash"), "$" + std::to_string(static_cast<int>(afterFirst)) + ".00");
    // One licence bought meets the need of the second but not of the third, so a purchase must
    // refresh the other cards too.
    expectOnOffer(2, true);
    expectOnOffer(3, false);

    buy(2);
    const float afterSecond = afterFirst - Licences()[2].price;
    EXPECT_EQ(store().cash, afterSecond);
    EXPECT_EQ(order().licensesNum, 2);
    // The saved count and cash are read after a frame has run, and before the restart that depends
    // on them.
    runFrames(1);
    EXPECT_EQ(Prefs::GetInt("Licenses Number"), 2);
    EXPECT_EQ(Prefs::GetFloat("cash"), afterSecond);

    restart();
    enterStore();
    EXPECT_EQ(order().licensesNum, 2);
    EXPECT_EQ(store().cash, afterSecond);
    for (size_t bought : {1u, 2u}) {
        EXPECT_EQ(label(bought), "Purchased") << "licence " << bought;
        EXPECT_FALSE(card(bought).purchase->interactable()) << "licence " << bought;
    }
    // Two licences read back from the save are enough to put the third on offer, so the refusal
    // that follows is due to cash alone.
    expectOnOffer(3, true);
    ASSERT_LT(store().cash, Licences()[3].price);
    tap(object("LicensesBtn"));
    buy(3);
    EXPECT_EQ(text("t_MessageLog"), "u don't have enough money");
    EXPECT_EQ(order().licensesNum, 2);
}

// --- The stock screen's cards ------------------------------------------------

// A stock-screen card that only remembers what it was told.
class RecordingCard : public CatalogueCard {
  public:
    // Counts the calls to UpdateDisplay, so a test can tell that a card was drawn without building
    // the real card's widgets.
    int drawn = 0;
    void UpdateDisplay() override { ++drawn; }
};

// Each call of the returned function makes a new card with its own two labels. They are set here
// because the tests read both through the card.
Template RecordingCardTemplate() {
    return []() -> GameObject& {
        GameObject& made = GameObject::Create("DisplayCard");
        auto& card = made.AddComponent<RecordingCard>();
        card.Title = &GameObject::Create("Title", &made.transform()).AddComponent<Text>();
        card.Display = &GameObject::Create("Display", &made.transform()).AddComponent<Text>();
        return made;
    };
}

class StockScreenLicences : public EngineTest {
  protected:
    // Everything the order handler is given, from catalogue to templates and parents, is in place
    // before the first frame runs. The stock cards are recording ones, while the licence cards
    // come from the station's own template, so their lists of goods are the real ones.
    StockScreenLicences() {
        store = &make("GameStateHandler").AddComponent<GameStateHandler>();
        order = &make("OrderHandler").AddComponent<OrderHandler>();
        order->UseCatalogue(GameCatalogue());
        order->displayCardTemplate = RecordingCardTemplate();
        order->orderUiParent = &make("orderUiParent").transform();
        order->orderUi_Placables_Parent = &make("orderUi_Placables_Parent").transform();
        order->licensesDisplayTemplate = station::LicenceCardTemplate();
        order->licensesUiParent = &make("licensesUiParent").transform();
        runFrames(1);
    }

    LicensesDisplay& card(size_t licence) { return *order->licensesUiSpawned.at(licence - 1); }

    // The goods offered, in card order; cards on their way out are left out.
    static std::vector<const Product*> Offered(const std::vector<Ref<CatalogueCard>>& cards) {
        std::vector<const Product*> offered;
        for (const Ref<CatalogueCard>& card : cards) {
            // An entry may be empty or point to a card that is being destroyed; neither counts as
            // offered.
            if (card && !card->gameObject().destroyPending())
                offered.push_back(card->product);
        }
        return offered;
    }
    // The last licence is included: 0 gives the base licence's goods alone, 1 adds those of the
    // next. The order is licence by licence, as the stock screen is expected to show it.
    static std::vector<const Product*> GoodsUpTo(size_t lastLicence) {
        std::vector<const Product*> goods;
        for (size_t i = 0; i <= lastLicence; ++i) {
            for (const auto& good : Licences().at(i).products.products)
                goods.push_back(good.get());
        }
        return goods;
    }
    static std::vector<const Product*> AllFurniture() {
        std::vector<const Product*> furniture;
        for (const auto& piece : GameCatalogue().Placeables.products)
            furniture.push_back(piece.get());
        return furniture;
    }

    // Plain pointers to components that belong to the scene's objects; nothing here frees them.
    GameStateHandler* store = nullptr;
    OrderHandler* order = nullptr;
};

TEST_F(StockScreenLicences, a_new_store_offers_the_goods_of_the_base_licence_and_all_furniture) {
    EXPECT_EQ(Offered(order->orderUiSpawned), GoodsUpTo(0));
    EXPECT_EQ(Offered(order->orderUi_Placables_Spawned), AllFurniture());
    for (const auto* cards : {&order->orderUiSpawned, &order->orderUi_Placables_Spawned}) {
        for (const Ref<CatalogueCard>& entry : *cards) {
            // The cast holds because the template set in the constructor makes RecordingCard
            // components for both lists.
            auto& card = static_cast<RecordingCard&>(*entry);
            SCOPED_TRACE(card.product->Name);
            EXPECT_EQ(card.Title->text(), card.product->Name);
            EXPECT_EQ(card.Display->text(), ContainerTypeName(card.product->requriedContainerType));
            // At least once, as how often a card is redrawn is left open.
            EXPECT_GE(card.drawn, 1);
        }
    }
}

TEST_F(StockScreenLicences,
       cash_equal_to_the_price_buys_a_licence_whose_goods_join_the_stock_screen) {
    ASSERT_EQ(Licences()[1].requiredLicensesNum, 0);
    // The edge of the price check: cash equal to the price is enough and leaves exactly 0.
    store->cash = static_cast<float>(Licences()[1].price);
    card(1).Buy();
    EXPECT_EQ(store->cash, 0);
    EXPECT_EQ(order->licensesNum, 1);
    EXPECT_EQ(Prefs::GetInt(Licences()[1].title), 1);
    EXPECT_EQ(Offered(order->orderUiSpawned), GoodsUpTo(1));
    // The list of cards is right at once, but childCount includes objects still waiting to be
    // destroyed, so it is read a frame later. A card left over or drawn twice would make it too
    // high.
    runFrames(1);
    EXPECT_EQ(order->orderUiParent->childCount(), static_cast<int>(GoodsUpTo(1).size()));
    EXPECT_EQ(Offered(order->orderUi_Placables_Spawned), AllFurniture());
}

TEST_F(StockScreenLicences,
       each_licence_card_lists_each_of_its_goods_once_after_several_purchases) {
    store->cash = 100000;
    // Buying in catalogue order lets each purchase raise the count that the next licence may
    // require. The count then ends at the number of licences less the base one.
    for (size_t i = 1; i < Licences().size(); ++i)
        card(i).Buy();
    EXPECT_EQ(order->licensesNum, static_cast<int>(Licences().size()) - 1);
    runFrames(1);
    for (size_t i = 1; i < Licences().size(); ++i) {
        SCOPED_TRACE(Licences()[i].title);
        EXPECT_EQ(LinesOf(card(i)), GoodsOf(Licences()[i].products));
        // LinesOf leaves out lines on their way out, so this second check on all children shows
        // that old lines were really removed and did not pile up with each purchase.
        EXPECT_EQ(card(i).containner->childCount(),
                  static_cast<int>(Licences()[i].products.products.size()));
    }
    EXPECT_EQ(Offered(order->orderUiSpawned), GoodsUpTo(Licences().size() - 1));
}

// Buy is called directly, past the button that a bought licence disables, so the second call has
// to be turned away by Buy itself.
TEST_F(StockScreenLicences, a_licence_already_bought_is_not_charged_again) {
    store->cash = 1000;
    card(1).Buy();
    card(1).Buy();
    EXPECT_EQ(store->cash, 1000.0f - Licences()[1].price);
}

}  // namespace
}  // namespace rs::testing
