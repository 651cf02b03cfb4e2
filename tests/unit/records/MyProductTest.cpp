/*
 * Checks how a product record reads and writes JSON. A full product survives a round trip through
 * text, and info sheets come back ordered by the text of their ids. Parts whose keys are missing
 * keep their earlier contents, the package count keeps its JSON kind, and a sheet's text fields
 * follow the not-empty rule. Each test fills records through setFromJson or setFromDictionary and
 * inspects getJson or getDictionary output.
 */
#include <gtest/gtest.h>

#include "RecordsTest.h"
#include "records/MyProduct.h"

namespace curavia {
namespace {

class MyProductTest : public test::RecordsTest {};

// A complete product with every part filled; the two info sheets are keyed "1" and "10", so their
// order depends on how ids are compared.
constexpr const char* kProduct = R"({
  "details": {"productID": "PROD_01", "productName": "Artivis Gel", "productDetails": "Gel lenitivo.",
              "productType": "Dispositivo medico", "categoryIDs": "ARTROSI,CEFALEA_E_EMICRANIA",
              "buyLink": "https://example.org/artivis", "availability_status": "ENABLED"},
  "graphics": {"image": "prod_artivis"},
  "package": {"content": "Tubo da 100 ml", "numElement": 12, "typeElement": "tubo"},
  "infos": {"1": {"infoID": "1", "infoTitle": "Uso", "infoDesc": "Applicare.", "infoPreview": "Come"},
            "10": {"infoID": "10", "infoTitle": "Avvertenze", "infoDesc": "Solo esterno.", "infoPreview": ""}}
})";

TEST_F(MyProductTest, FullRoundTripThroughJsonText) {
    MyProduct product;
    product.setFromJson(std::string(kProduct));
    EXPECT_EQ(product.details.productName, "Artivis Gel");
    EXPECT_EQ(product.package.numElement, MyNumber(12));
    ASSERT_EQ(product.infos.elements.size(), 2u);

    const std::string json = product.getJson();
    EXPECT_EQ(unordered(json), unordered(kProduct));

    MyProduct again;
    again.setFromJson(json);
    // Reading the written text back and writing again must give exactly the same text, so getJson
    // is stable on its own output.
    EXPECT_EQ(again.getJson(), json);
}

// Sheets are ordered by comparing id strings, not numbers: "10" comes before "2" and "9", and
// uppercase letters come before lowercase, so {"B","A","a"} reads back as A, B, a.
TEST_F(MyProductTest, SheetsSortedByIdText) {
    struct Case {
        std::vector<std::string> ids;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {{"2", "10", "1"}, {"1", "10", "2"}},
        {{"9", "10"}, {"10", "9"}},
        {{"B", "A", "a"}, {"A", "B", "a"}},
    };
    for (const auto& c : cases) {
        MyJson infos = MyJson::object();
        for (const auto& id : c.ids) infos[id] = {{"infoID", id}, {"infoTitle", "T" + id}};
        MyProductInfos sheets;
        sheets.setFromDictionary(infos);
        std::vector<std::string> read;
        // A sheet without an id would show as "<absent>" and fail the comparison.
        for (const auto& info : sheets.elements) read.push_back(info.infoID.value_or("<absent>"));
        EXPECT_EQ(read, c.sorted);
        // Written back keyed by id, each under its own title.
        const MyJson written = sheets.getDictionary();
        for (const auto& id : c.ids) EXPECT_EQ(written.at(id).at("infoTitle"), "T" + id);
    }
}

// A second setFromJson on a filled product replaces only the parts whose keys appear and ignores
// the unknown key, so details and infos keep what kProduct gave them while graphics.image changes.
TEST_F(MyProductTest, PartsWhoseKeysAreMissingKeepWhatTheyHeld) {
    MyProduct product;
    product.setFromJson(std::string(kProduct));
    product.setFromJson(std::string(R"({"graphics":{"image":"other"},"unknown":{"productID":"X"}})"));
    EXPECT_EQ(product.graphics.image, "other");
    EXPECT_EQ(product.details.productID, "PROD_01");
    EXPECT_EQ(product.infos.elements.size(), 2u);

    // A product read from details alone ends with default parts: no sheets, a package count of 0,
    // and infos written back as an empty object rather than left out.
    MyProduct fresh;
    fresh.setFromJson(std::string(R"({"details":{"productID":"P"}})"));
    EXPECT_TRUE(fresh.infos.elements.empty());
    EXPECT_EQ(fresh.package.numElement, MyNumber(0));
    EXPECT_EQ(fresh.getDictionary().at("infos"), MyJson::object());
}

// numElement is written back as the same JSON kind it was read as (integer, real or boolean),
// while null and a missing key both give 0.
TEST_F(MyProductTest, PackageNumberKeepsItsKind) {
    struct Case {
        const char* package;
        const char* numElement;  // as written back
    };
    const Case cases[] = {
        {R"({"numElement":12})", "12"},  {R"({"numElement":2.5})", "2.5"}, {R"({"numElement":true})", "true"},
        {R"({"numElement":null})", "0"}, {R"({"content":"x"})", "0"},
    };
    for (const auto& c : cases) {
        MyProductPackage package;
        package.setFromJson(std::string(c.package));
        EXPECT_EQ(package.getDictionary().at("numElement").dump(), c.numElement) << c.package;
    }
}

// The literal text "null" survives in infoDesc, while JSON null in infoPreview and empty text in
// infoTitle both end as empty text.
TEST_F(MyProductTest, SheetTitleFollowsTheNotEmptyRule) {
    MyProductInfo info;
    info.setFromJson(std::string(R"({"infoID":"3","infoTitle":"","infoDesc":"null","infoPreview":null})"));
    EXPECT_EQ(info.infoTitle, "");
    EXPECT_EQ(info.infoDesc, "null");
    EXPECT_EQ(info.infoPreview, "");
    // Reading "{}" sets infoID to empty text rather than keeping "3", so fields whose keys are
    // missing are reset.
    info.setFromJson(std::string("{}"));
    EXPECT_EQ(info.infoID, "");
}

}  // namespace
}  // namespace curavia
