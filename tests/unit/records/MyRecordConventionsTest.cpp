/*
 * Pins down the conventions shared by the record classes, tested across product, category, user,
 * therapy, diary and episode records. Leaf records read in one of two ways: a key scan resets each
 * field to a default before reading, while a direct lookup leaves a field absent when its key is
 * missing or holds the wrong kind. setFromJson skips absent, empty or null text, reads malformed
 * text as an absent map, and in these cases is expected not to throw. getJson writes compact text
 * or empty text on failure, and each operation logs a Class:operation tag that the last test reads
 * from the fixture's captured log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RecordsTest.h"
#include "records/MyCategory.h"
#include "records/MyEpisodeDetails.h"
#include "records/MyProduct.h"
#include "records/MyUser.h"
#include "records/MyUserEpisode.h"
#include "records/MyUserTherapy.h"

namespace curavia {
namespace {

class MyRecordConventionsTest : public test::RecordsTest {
  protected:
    // True when a log line carries exactly this tag (so "X:op" does not match "X:op:").
    bool loggedTag(const std::string& tag) const {
        // Anchoring the match on "method:" at the end of the line means the whole tag must end the
        // line, so "MyProduct:getJson:" does not match a line ending in
        // "MyProductDetails:getJson:".
        const std::string suffix = "method:" + tag;
        for (const auto& line : logLines())
            if (line.size() >= suffix.size() &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }
};

// Reads a map into a fresh record of the given type and returns what it writes back, so records of
// different types can share one case table.
template <typename Record>
MyJson readWrite(const MyJson& map) {
    Record record;
    record.setFromDictionary(map);
    return record.getDictionary();
}

// Given a map with none of a record's keys, a key-scan record writes each field back with its
// default ("" or 0), while a direct-lookup record leaves the unset field out.
TEST_F(MyRecordConventionsTest, KeyScanKeepsDefaultsWhileDirectLookupLeavesAbsent) {
    struct Case {
        const char* record;
        std::function<MyJson(const MyJson&)> readWrite;
        const char* key;
        std::optional<MyJson> written;  // absent: the key is left out
    };
    const Case cases[] = {
        {"MyProductDetails", readWrite<MyProductDetails>, "productName", MyJson("")},
        {"MyProductPackage", readWrite<MyProductPackage>, "numElement", MyJson(0)},
        {"MyCategoryGraphics", readWrite<MyCategoryGraphics>, "color", MyJson("")},
        {"MyCategoryTool", readWrite<MyCategoryTool>, "status", MyJson("")},
        {"MyUserProfile", readWrite<MyUserProfile>, "phone", MyJson("")},
        {"MyUserTherapy", readWrite<MyUserTherapy>, "endDate", std::nullopt},
        {"MyUserTherapy", readWrite<MyUserTherapy>, "durationDays", std::nullopt},
        {"MyUserFavorite", readWrite<MyUserFavorite>, "status", std::nullopt},
        {"MyUserEpisode", readWrite<MyUserEpisode>, "episodeDate", std::nullopt},
        {"MyTherapyDiaryElement", readWrite<MyTherapyDiaryElement>, "timing", std::nullopt},
        {"MyEpisodeDetails_Artrosi", readWrite<MyEpisodeDetails_Artrosi>, "rigiditaMattino", std::nullopt},
    };
    // The only key is one no record knows, and every record is expected to drop it on the way back
    // out.
    const MyJson map = {{"unrelated", "x"}};
    for (const auto& c : cases) {
        const MyJson written = c.readWrite(map);
        EXPECT_FALSE(written.contains("unrelated")) << c.record;
        if (c.written) {
            ASSERT_TRUE(written.contains(c.key)) << c.record << " " << c.key;
            EXPECT_EQ(written[c.key], *c.written) << c.record << " " << c.key;
        } else {
            EXPECT_FALSE(written.contains(c.key)) << c.record << " " << c.key;
        }
    }
}

// Each JSON value is read under three rules. The not-empty rule turns null, the text "null" or
// "NULL", empty text and each non-text kind into "". The present rule keeps any text, including
// "NULL", and maps only non-text to "". Direct lookup keeps any text but leaves null and non-text
// absent. A single space survives all three.
TEST_F(MyRecordConventionsTest, TextRulesForNullEmptyAndWrongKinds) {
    struct Case {
        const char* value;     // JSON
        std::string notEmpty;  // key scan, not-empty rule
        std::string present;   // key scan, present rule
        std::optional<std::string> direct;
    };
    const Case cases[] = {
        {"null", "", "", std::nullopt},    {"\"NULL\"", "", "NULL", "NULL"},
        {"\"null\"", "", "null", "null"},  {"\"\"", "", "", ""},
        {"\" \"", " ", " ", " "},          {"\"Nullo\"", "Nullo", "Nullo", "Nullo"},
        {"7", "", "", std::nullopt},       {"true", "", "", std::nullopt},
        {"[\"a\"]", "", "", std::nullopt}, {"{\"a\":\"b\"}", "", "", std::nullopt},
    };
    // The same value goes into a key-scan record's not-empty field and present field, and into two
    // direct-lookup records, so all the rules are compared on one input.
    for (const auto& c : cases) {
        const MyJson value = MyJson::parse(c.value);
        MyProductDetails details;
        details.setFromDictionary({{"productID", value}, {"productName", value}});
        EXPECT_EQ(details.productID, c.notEmpty) << c.value;
        EXPECT_EQ(details.productName, c.present) << c.value;

        MyUserProfile profile;
        profile.setFromDictionary({{"userID", value}, {"phone", value}});
        EXPECT_EQ(profile.userID, c.notEmpty) << c.value;
        EXPECT_EQ(profile.phone, c.present) << c.value;

        MyCategoryTool tool;
        tool.setFromDictionary({{"tooID", value}, {"toolType", value}});
        EXPECT_EQ(tool.toolID, c.notEmpty) << c.value;
        EXPECT_EQ(tool.toolType, c.present) << c.value;

        MyUserFavorite favorite;
        favorite.setFromDictionary({{"elementID", value}});
        EXPECT_EQ(favorite.elementID, c.direct) << c.value;

        MyUserTherapy therapy;
        therapy.setFromDictionary({{"productID", value}});
        EXPECT_EQ(therapy.productID, c.direct) << c.value;
    }
}

// An absent optional, empty text and "null" in any letter case (for example "nUlL") make
// setFromJson return without touching the record, for key-scan, direct-lookup and collection
// records alike.
TEST_F(MyRecordConventionsTest, SetFromJsonIgnoresEmptyAndNullText) {
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("null"),
          std::optional<std::string>("NULL"), std::optional<std::string>("nUlL")}) {
        clearLog();
        MyProductDetails details;
        details.productName = "kept";
        details.setFromJson(text);
        EXPECT_EQ(details.productName, "kept");

        MyUserTherapy therapy;
        therapy.therapyID = "th_1";
        therapy.setFromJson(text);
        EXPECT_EQ(therapy.therapyID, "th_1");

        MyTherapyDiary diary;
        diary.elements.resize(1);
        diary.setFromJson(text);
        EXPECT_EQ(diary.elements.size(), 1u);

        // Such text is not even logged, so the early return happens before any tag is written.
        EXPECT_TRUE(logLines().empty()) << text.value_or("<absent>");
    }
}

// "{}" is an empty map; malformed text is read as the absent map. Either way: a key-scan leaf ends
// reset, a direct-lookup record with every field absent, a composite as it was, a collection empty.
TEST_F(MyRecordConventionsTest, SetFromJsonWithEmptyMapOrMalformedText) {
    // The inputs are an empty object, truncated JSON, non-JSON text, an array, a JSON string and a
    // number; only "{}" is a map.
    for (const char* text : {"{}", "{\"productName\":", "not json", "[1,2]", "\"text\"", "12"}) {
        MyProductDetails details;
        details.productID = "p1";
        details.productName = "name";
        // Key-scan record: each field is reset, so the earlier values are lost.
        details.setFromJson(text);
        EXPECT_EQ(details.productID, "") << text;
        EXPECT_EQ(details.productName, "") << text;

        MyUserTherapy therapy;
        therapy.therapyID = "th_1";
        therapy.setFromJson(text);
        // Direct-lookup record: every field ends absent, so nothing is written back.
        EXPECT_EQ(therapy.getDictionary(), MyJson::object()) << text;

        MyProduct product;
        product.details.productID = "p1";
        product.infos.elements.resize(2);
        // Composite record: no part's key is present, so each part keeps what it held.
        product.setFromJson(text);
        EXPECT_EQ(product.details.productID, "p1") << text;
        EXPECT_EQ(product.infos.elements.size(), 2u) << text;

        MyUserTherapies therapies;
        therapies.elements.resize(2);
        // Collection record: emptied.
        therapies.setFromJson(text);
        EXPECT_TRUE(therapies.elements.empty()) << text;

        MyEpisodeDetails_Cistite cistite;
        cistite.intensitaBruciore = MyNumber(3);
        // Episode details loaded through loadFromDetails end the same way, with every field
        // absent.
        cistite.loadFromDetails(std::string(text));
        EXPECT_EQ(cistite.getDictionary(), MyJson::object()) << text;
    }
    // None of these inputs is logged as an error.
    EXPECT_FALSE(logged("Error"));
}

// Values of the wrong kind anywhere in a user, a product, a category or a diary are taken as
// absent; nothing throws.
TEST_F(MyRecordConventionsTest, WrongKindsAreAbsent) {
    struct UserCase {
        const char* json;
        std::string name;
        std::size_t therapies;
    };
    // Each case starts from a user with a name and one therapy. A wrong-kind top level leaves
    // everything as it was, while a wrong-kind profile resets the name. A wrong-kind therapies
    // value empties the collection; inside a therapies map, entries that are not objects are
    // dropped, and an object whose fields all have the wrong kind still counts as one entry.
    const UserCase userCases[] = {
        {"[1,2]", "Anna", 1},
        {"{\"profile\":[1,2]}", "", 1},
        {"{\"profile\":\"Anna\"}", "", 1},
        {"{\"profile\":{\"name\":5,\"surname\":[\"x\"],\"email\":{\"a\":1},\"phone\":true}}", "", 1},
        {"{\"therapies\":\"x\"}", "Anna", 0},
        {"{\"therapies\":{\"a\":5,\"b\":null,\"c\":[1],\"d\":{\"therapyID\":\"d\"}}}", "Anna", 1},
        {"{\"therapies\":{\"a\":{\"therapyID\":7,\"startDate\":12,\"durationDays\":\"3\"}}}", "Anna", 1},
        {"{\"episodes\":[{\"episodeID\":\"e\"}],\"favorites\":7}", "Anna", 1},
    };
    for (const auto& c : userCases) {
        MyUser user;
        user.profile.name = "Anna";
        user.therapies.elements.resize(1);
        user.setFromJson(std::string(c.json));
        EXPECT_EQ(user.profile.name, c.name) << c.json;
        EXPECT_EQ(user.therapies.elements.size(), c.therapies) << c.json;
        EXPECT_TRUE(user.episodes.elements.empty()) << c.json;
        EXPECT_TRUE(user.favorites.elements.empty()) << c.json;
        // Whatever was read, the user must still write valid JSON.
        EXPECT_TRUE(MyJson::accept(user.getJson())) << c.json;
    }

    // Every field has the wrong kind, including durationDays given as the text "3", so the
    // direct-lookup therapy writes nothing back.
    MyUserTherapy therapy;
    therapy.setFromJson(
        R"({"therapyID":7,"startDate":12,"durationDays":"3","timesDaily":[2],"status":{"a":1}})");
    EXPECT_EQ(therapy.getDictionary(), MyJson::object());

    // details as a number resets the details part, an array image gives "", a text numElement
    // gives 0, and infos given as an array empties the sheets.
    MyProduct product;
    product.setFromJson(
        R"({"details":3,"graphics":{"image":["a"]},"package":{"numElement":"12"},"infos":[]})");
    EXPECT_EQ(product.details.productID, "");
    EXPECT_EQ(product.graphics.image, "");
    EXPECT_EQ(product.package.numElement, MyNumber(0));
    EXPECT_TRUE(product.infos.elements.empty());

    // A numeric categoryID gives "", info entries that are not objects are dropped, and tools
    // given as text empties the list.
    MyCategory category;
    category.setFromJson(R"({"details":{"categoryID":1},"infos":{"1":"x","2":null},"tools":"t"})");
    EXPECT_EQ(category.details.categoryID, "");
    EXPECT_TRUE(category.infos.elements.empty());
    EXPECT_TRUE(category.tools.elements.empty());

    // The entry still yields one element, but that element has no fields to write, so the diary's
    // map is written as "{}".
    MyTherapyDiary diary;
    diary.setFromJson(R"({"a":{"elementID":5,"index":"3","timingDate":7,"timing":null,"status":false}})");
    ASSERT_EQ(diary.elements.size(), 1u);
    EXPECT_EQ(diary.elements[0].getDictionary(), MyJson::object());
    EXPECT_EQ(diary.getJson(), "{}");
    // A diary given as an array rather than a map is emptied.
    diary.setFromJson(R"([{"elementID":"x"}])");
    EXPECT_TRUE(diary.elements.empty());
}

// getJson writes compact JSON with keys in the record's own order, not sorted, so the expected
// text can be matched exactly.
TEST_F(MyRecordConventionsTest, GetJsonIsCompactAndFailsSoftlyOnBadText) {
    MyProductDetails details;
    details.productID = "p 1";
    EXPECT_EQ(details.getJson(),
              R"({"productID":"p 1","productName":"","productDetails":"","productType":"","categoryIDs":"",)"
              R"("buyLink":"","availability_status":""})");

    // Text that is not valid UTF-8 cannot be written out, so getJson returns empty text and logs a
    // line starting "Error: " instead of throwing.
    details.productName = std::string("\xff\xfe");  // not UTF-8
    EXPECT_EQ(details.getJson(), "");
    EXPECT_TRUE(logged("Error: "));
}

// Each operation must log the tag of the method called and of the nested calls it makes; for
// example, MyProduct's getJson goes through the getDictionary of the graphics, package and infos
// parts. Some tags end with ":" and some do not, and the exact form is part of what is checked.
TEST_F(MyRecordConventionsTest, LogTagsPerClassAndOperation) {
    struct Case {
        std::function<void()> operation;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {[] { MyProduct().setFromJson(std::string(R"({"details":{},"infos":{}})")); },
         {"MyProduct:setFromJson:", "MyProduct:setFromDictionary:", "MyProductDetails:setFromDictionary:",
          "MyProductInfos:setFromDictionary"}},
        {[] { (void)MyProduct().getJson(); },
         {"MyProduct:getJson:", "MyProductGraphics:getDictionary:", "MyProductPackage:getDictionary:",
          "MyProductInfos:getDictionary"}},
        {[] { (void)MyCategoryDetails().getJson(); }, {"MyCategoryDetails:getJson:"}},
        {[] { MyCategoryTools().setFromJson(std::string("{}")); },
         {"MyCategoryTools:setFromJson", "MyCategoryTools:setFromDictionary"}},
        {[] { (void)MyUserTherapies().getJson(); },
         {"MyUserTherapies:getJson", "MyUserTherapies:getDictionary"}},
        {[] { MyUserTherapy().setFromJson(std::string("{}")); },
         {"MyUserTherapy:setFromJson:", "MyUserTherapy:setFromDictionary:"}},
        {[] { MyTherapyDiary().setFromJson(std::string(R"({"a":{"elementID":"a"}})")); },
         {"MyTherapyDiary:setFromJson", "MyTherapyDiary:setFromDictionary",
          "MyTherapyDiaryElement:setFromDictionary:"}},
        {[] { (void)MyTherapyDiaryElement().getDictionary(); }, {"MyTherapyDiaryElement:getDictionary:"}},
        {[] { (void)MyUserEpisodes().getJson(); },
         {"MyUserEpisodes:getJson", "MyUserEpisodes:getDictionary"}},
        {[] { (void)MyEpisodeDetails_Artrosi().getJson(); },
         {"MyEpisodeDetails_Artrosi:getJson:", "MyEpisodeDetails_Artrosi:getDictionary:"}},
        {[] { MyUserFavorites().setFromJson(std::string("{}")); },
         {"MyUserFavorites:setFromJson", "MyUserFavorites:setFromDictionary"}},
        {[] { (void)MyUser().getJson(); },
         {"MyUser:getJson:", "MyUser:getDictionary:", "MyUserProfile:getDictionary:",
          "MyUserFavorites:getDictionary"}},
    };
    for (const auto& c : cases) {
        // Clearing the log first keeps one case's lines from satisfying the next case's tags.
        clearLog();
        c.operation();
        for (const auto& tag : c.tags) EXPECT_TRUE(loggedTag(tag)) << tag;
    }
}

}  // namespace
}  // namespace curavia
