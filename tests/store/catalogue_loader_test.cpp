/*
 * Checks that catalogue JSON is read in full when it is sound and refused with a precise message
 * when it is not. One valid text serves both purposes: it is parsed as it stands, and each broken
 * case is cut from it by a single text replacement, so the change is the only difference between
 * accepted and refused input. A refusal is a std::runtime_error whose message starts with the
 * source name and then tells the entry and the problem. The closing tests turn to files on disk
 * and to the game's own catalogue, whose first licence and first piece of furniture have to fit
 * together.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/catalogue_loader.h"
#include "store/store_catalogue.h"

namespace rs::testing {
namespace {

// A small catalogue that loads; each broken case changes one piece of it.
constexpr const char* kValid = R"({
  "licences": [
    { "title": "Starter", "price": 0, "requiredLicensesNum": 0, "goods": [
      { "Name": "Water", "price": 0.5, "profit": 1, "Description": "Bottled.",
        "requriedContainerType": "Shelf",
        "unit": { "shape": "Cylinder", "size": [0.07, 0.24, 0.07], "colour": "#4FA9E8" },
        "slots": { "rows": 2, "columns": 3, "levels": 1, "spacing": [0.1, 0, 0.1] },
        "totalUnitsInShelf": 6 } ] },
    { "title": "Frozen", "price": 250, "requiredLicensesNum": 0, "goods": [
      { "Name": "Ice Pop", "price": 0.5, "profit": 1, "Description": "On a stick.",
        "requriedContainerType": "Frezzer",
        "unit": { "shape": "Box", "size": [0.04, 0.15, 0.02], "colour": "#E94F9A" },
        "slots": { "rows": 2, "columns": 2, "levels": 1, "spacing": [0.08, 0, 0.1] },
        "totalUnitsInShelf": 4 },
      { "Name": "Frozen Peas", "price": 1.5, "profit": 3, "Description": "Green.",
        "requriedContainerType": "Frezzer",
        "unit": { "shape": "Box", "size": [0.15, 0.2, 0.05], "colour": "#4CAF50" },
        "slots": { "rows": 2, "columns": 2, "levels": 1, "spacing": [0.16, 0, 0.1] },
        "totalUnitsInShelf": 4 } ] } ],
  "Placeables": [
    { "Name": "Shelf", "price": 60, "Description": "Wood.", "requriedContainerType": "Shelf",
      "totalUnitsInShelf": 1, "colour": "#8B6B4A",
      "slots": { "columns": 2, "levels": 2, "size": [0.8, 0.36, 0.45] } },
    { "Name": "Freezer", "price": 150, "Description": "Cold.", "requriedContainerType": "Frezzer",
      "totalUnitsInShelf": 1, "colour": "#E8EEF2", "glass": "#BFE6FF55",
      "slots": { "columns": 2, "levels": 2, "size": [0.7, 0.3, 0.5] } } ]
})";

// Changes the first match only, so a search text must be long enough to begin at the intended
// entry. A bare "Frezzer" would hit Ice Pop; the unknown_container_type case reaches Frozen Peas
// by running on to its "size": [0.15. The text is taken by value, which leaves kValid untouched
// for the other cases.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Without this a case whose search text has gone from kValid would parse an unchanged
    // catalogue. The logic_error is no runtime_error and is thrown outside the test's try block,
    // so it cannot pass for the expected refusal.
    if (at == std::string::npos)
        throw std::logic_error("the valid catalogue has no \"" + from + "\" to replace");
    return text.replace(at, from.size(), to);
}

// Reads the last good of the last licence, so the values can only match if the parser kept the
// order of both arrays.
TEST(CatalogueLoaderTest, should_read_every_field_of_a_valid_catalogue) {
    const CatalogueData data = ParseCatalogue(kValid, "catalogue.json");
    ASSERT_EQ(data.licences.size(), 2u);
    EXPECT_EQ(data.licences[1].title, "Frozen");
    EXPECT_EQ(data.licences[1].price, 250);
    const GoodEntry& peas = data.licences[1].goods.at(1);
    EXPECT_EQ(peas.Name, "Frozen Peas");
    EXPECT_FLOAT_EQ(peas.price, 1.5f);
    EXPECT_FLOAT_EQ(peas.profit, 3);
    EXPECT_EQ(peas.requriedContainerType, ContainerType::Frezzer);
    EXPECT_EQ(peas.unit.shape, PrimitiveType::Box);
    // Each pair of hex digits is one byte: "#4CAF50" gives 0x4C, 0xAF, 0x50.
    EXPECT_EQ(peas.unit.colour, Color::FromBytes(0x4C, 0xAF, 0x50));
    // The count is derived from the layout: 2 rows x 2 columns x 1 level = 4, the same number the
    // entry states as totalUnitsInShelf.
    EXPECT_EQ(peas.slots.count(), 4);
    ASSERT_EQ(data.Placeables.size(), 2u);
    // This has to be an ASSERT, for the next check dereferences the optional. Eight digits carry a
    // fourth byte, here 0x55. The Shelf entry has no "glass" at all, which is accepted and leaves
    // its optional empty.
    ASSERT_TRUE(data.Placeables[1].glass.has_value());
    EXPECT_EQ(*data.Placeables[1].glass, Color::FromBytes(0xBF, 0xE6, 0xFF, 0x55));
    EXPECT_FALSE(data.Placeables[0].glass.has_value());
}

// One edit of kValid and the parts of the message it must cause. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct BrokenCase {
    const char* name;
    std::string from;
    std::string to;
    // Every part must appear in the message.
    std::vector<std::string> message;
};

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCase> {};

// The parts are looked for separately and in no fixed order, so the wording between them may
// change. An exception of another type passes the catch and fails the test.
TEST_P(BrokenCatalogueTest, should_refuse_the_file_naming_the_entry_and_the_problem) {
    const BrokenCase& broken = GetParam();
    const std::string text = Replaced(kValid, broken.from, broken.to);
    try {
        ParseCatalogue(text, "broken.json");
        // Reached only when nothing was thrown; without it an accepted catalogue would pass the
        // test silently.
        FAIL() << "the broken catalogue was accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("broken.json: ")) << message;
        for (const std::string& part : broken.message)
            EXPECT_NE(message.find(part), std::string::npos)
                << "\"" << part << "\" not in: " << message;
    }
}

// How a message names the second good of the second licence: both indexes count from 0, and the
// title and name follow in quotes.
const char* const kPeas = R"(licence 1 "Frozen", good 1 "Frozen Peas")";

// Search texts that span lines hold kValid's own line breaks and indentation, so re-indenting
// kValid breaks them. Some cases turn on numbers: Water is 0.07 wide, so columns 0.05 apart
// overlap; peas 0.4 high do not fit the Freezer's 0.3 slot; a need of 3 licences exceeds the 2 in
// the file. 65536 x 65536 is 2^32, too large for 32 bits, so the limit of 32 must be reported for
// the field itself. The "empty" case swaps the whole text for white space.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCase{"missing_field", R"("price": 1.5, )", "", {kPeas, R"(missing field "price")"}},
        BrokenCase{"wrong_type",
                   R"("profit": 3,)",
                   R"("profit": "3",)",
                   {kPeas, R"(field "profit" must be a number, not a text)"}},
        BrokenCase{"unit_count_mismatch",
                   R"("spacing": [0.16, 0, 0.1] },
        "totalUnitsInShelf": 4)",
                   R"("spacing": [0.16, 0, 0.1] },
        "totalUnitsInShelf": 5)",
                   {kPeas, "totalUnitsInShelf is 5 but the slot layout holds 4 units",
                    "2 rows x 2 columns x 1 levels"}},
        BrokenCase{"unknown_container_type",
                   R"("Frezzer",
        "unit": { "shape": "Box", "size": [0.15)",
                   R"("Fridge",
        "unit": { "shape": "Box", "size": [0.15)",
                   {kPeas, R"(unknown container type "Fridge")", "Frezzer, Shelf, VendingMechine"}},
        BrokenCase{"misspelt_field",
                   R"("Description": "Green.")",
                   R"("Descripton": "Green.")",
                   {kPeas, R"(unknown field "Descripton")"}},
        BrokenCase{"fractional_unit_count",
                   R"("rows": 2, "columns": 3)",
                   R"("rows": 2.5, "columns": 3)",
                   {R"(licence 0 "Starter", good 0 "Water", slots)",
                    R"(field "rows" must be a whole number, not the number 2.5)"}},
        BrokenCase{
            "bad_colour", R"("#4FA9E8")", R"("blue")", {R"(good 0 "Water", unit)", "#RRGGBB"}},
        BrokenCase{"overlapping_units",
                   R"("spacing": [0.1, 0, 0.1])",
                   R"("spacing": [0.05, 0, 0.1])",
                   {R"(good 0 "Water")", "units overlap", "columns are 0.05 apart"}},
        BrokenCase{"good_too_big_for_its_furniture",
                   R"("size": [0.15, 0.2, 0.05])",
                   R"("size": [0.15, 0.4, 0.05])",
                   {kPeas, R"(Placeables entry 1 "Freezer")"}},
        BrokenCase{"no_furniture_of_its_kind",
                   R"("requriedContainerType": "Frezzer",
      "totalUnitsInShelf": 1)",
                   R"("requriedContainerType": "VendingMechine",
      "totalUnitsInShelf": 1)",
                   {R"(good 0 "Ice Pop")", R"(container type "Frezzer")"}},
        BrokenCase{
            "two_goods_with_one_name",
            R"("Name": "Ice Pop")",
            R"("Name": "Water")",
            {R"(licence 1 "Frozen", good 0 "Water")", R"(licence 0 "Starter", good 0 "Water")"}},
        BrokenCase{"title_is_a_stored_key",
                   R"("title": "Frozen")",
                   R"("title": "Coins")",
                   {R"(licence 1 "Coins")", "already a key of the saved game"}},
        BrokenCase{"furniture_more_than_one_to_a_box",
                   R"("totalUnitsInShelf": 1, "colour": "#8B6B4A")",
                   R"("totalUnitsInShelf": 2, "colour": "#8B6B4A")",
                   {R"(Placeables entry 0 "Shelf")", "totalUnitsInShelf must be 1, not 2"}},
        BrokenCase{"good_not_an_object",
                   R"("goods": [
      {)",
                   R"("goods": [ 7,
      {)",
                   {R"(licence 0 "Starter", good 0: must be an object, not the number 7)"}},
        BrokenCase{"more_units_along_a_row_than_a_slot_can_be",
                   R"("rows": 2, "columns": 3)",
                   R"("rows": 65536, "columns": 65536)",
                   {R"(licence 0 "Starter", good 0 "Water", slots)",
                    R"(field "rows" must be at most 32, not 65536)"}},
        BrokenCase{"furniture_with_more_slots_than_a_piece_can_be",
                   R"("slots": { "columns": 2, "levels": 2, "size": [0.8)",
                   R"("slots": { "columns": 2, "levels": 2000000000, "size": [0.8)",
                   {R"(Placeables entry 0 "Shelf", slots)",
                    R"(field "levels" must be at most 32, not 2000000000)"}},
        BrokenCase{
            "a_need_of_more_licences_than_there_are",
            R"("price": 250, "requiredLicensesNum": 0)",
            R"("price": 250, "requiredLicensesNum": 3)",
            {R"(licence 1 "Frozen")", R"(field "requiredLicensesNum" must be at most 2, not 3)"}},
        BrokenCase{"empty", kValid, " \n", {"broken.json: is empty"}},
        BrokenCase{"not_json", R"("Placeables": [)", R"("Placeables": [[)", {"not valid JSON"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The name must stay one that no file has in the directory the tests run from. Only the name is
// looked for, as the rest of the message is left open.
TEST(CatalogueLoaderTest, should_name_a_data_file_that_cannot_be_read) {
    try {
        LoadCatalogueFile("no_such_catalogue.json");
        FAIL() << "a missing file was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no_such_catalogue.json"), std::string::npos)
            << error.what();
    }
}

// Works on the data the game ships with, so an edit to that catalogue can fail here though no code
// changed.
TEST(GameCatalogueTest, should_load_the_real_catalogue_with_the_starting_licence_first) {
    const StoreCatalogue& catalogue = GameCatalogue();
    ASSERT_GE(catalogue.licenses.size(), 2u);
    const Products_SO& starter = catalogue.licenses[0].products;
    // Guards the back() call further down, which is undefined on an empty list.
    ASSERT_FALSE(starter.products.empty());
    for (const auto& good : starter.products) {
        EXPECT_EQ(good->productType, ProductType::Product);
        EXPECT_EQ(good->requriedContainerType, ContainerType::Shelf) << good->Name;
    }
    ASSERT_FALSE(catalogue.Placeables.products.empty());
    // A new store stands entry 0 on its floor, so it must take the starting goods.
    EXPECT_EQ(catalogue.Placeables.products[0]->requriedContainerType, ContainerType::Shelf);
    for (const auto& furniture : catalogue.Placeables.products)
        EXPECT_EQ(furniture->productType, ProductType::Displayer);
    // Records keep their identity: the same catalogue, the same records.
    EXPECT_EQ(&GameCatalogue(), &catalogue);
    // IndexOf is asked for a record by its address: the last good gives size - 1, and a record
    // from another list, here a piece of furniture, gives -1.
    EXPECT_EQ(starter.IndexOf(starter.products.back().get()),
              static_cast<int>(starter.products.size()) - 1);
    EXPECT_EQ(starter.IndexOf(catalogue.Placeables.products[0].get()), -1);
}

}  // namespace
}  // namespace rs::testing
