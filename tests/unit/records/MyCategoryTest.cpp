/*
 * Checks how MyCategory reads and writes its JSON: a full round trip through text, the order given
 * to infos and tools, how tools are written back, and which source the tool id is read from. Tools
 * are keyed by id and carry their id under "tooID".
 */
#include <gtest/gtest.h>

#include "RecordsTest.h"
#include "records/MyCategory.h"

namespace curavia {
namespace {

class MyCategoryTest : public test::RecordsTest {};

// The tools are listed T2 before T1, and one image field is empty, so the round trip must keep
// both as they are.
constexpr const char* kCategory = R"({
  "details": {"categoryID": "ARTROSI", "categoryName": "Artrosi", "categoryDesc": "Usura delle articolazioni.",
              "availability_status": "ENABLED"},
  "graphics": {"image_left_white": "artrosi_w", "image_left_colored": "artrosi_c", "image_right_white": "",
               "image_right_colored": "artrosi_rc", "color": "#009fe3"},
  "infos": {"A": {"infoID": "A", "infoTitle": "Cos'è", "infoDesc": "Testo", "infoPreview": "Anteprima"},
            "B": {"infoID": "B", "infoTitle": "Sintomi", "infoDesc": "Dolore", "infoPreview": ""}},
  "tools": {"T2": {"tooID": "T2", "toolType": "TERAPIA", "status": "ENABLED"},
            "T1": {"tooID": "T1", "toolType": "DIARIO_EPISODI", "status": "DISABLED"}}
})";

TEST_F(MyCategoryTest, FullRoundTripThroughJsonText) {
    MyCategory category;
    category.setFromJson(std::string(kCategory));
    EXPECT_EQ(category.details.categoryID, "ARTROSI");
    EXPECT_EQ(category.graphics.color, "#009fe3");

    const std::string json = category.getJson();
    // Compared through the fixture's `unordered` helper.
    EXPECT_EQ(unordered(json), unordered(kCategory));
    MyCategory again;
    again.setFromJson(json);
    // A second parse-and-write yields the same text, so the written form is stable after one pass.
    EXPECT_EQ(again.getJson(), json);
}

TEST_F(MyCategoryTest, SheetsSortedToolsInMapOrderDisabledToolsKept) {
    MyCategory category;
    category.setFromDictionary(MyJson::parse(R"({
      "infos": {"B": {"infoID": "B"}, "A": {"infoID": "A"}},
      "tools": {"z": {"tooID": "z", "status": "DISABLED"}, "a": {"tooID": "a"}, "m": {"tooID": "m"}}
    })"));
    ASSERT_EQ(category.infos.elements.size(), 2u);
    // Infos come out sorted by key, A before B, even though B comes first in the input.
    EXPECT_EQ(category.infos.elements[0].infoID, "A");
    EXPECT_EQ(category.infos.elements[1].infoID, "B");

    std::vector<std::string> tools;
    for (const auto& tool : category.tools.elements) tools.push_back(*tool.toolID);
    // Tools keep the order of the input map, and the disabled tool is kept.
    EXPECT_EQ(tools, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(category.tools.elements[0].status, "DISABLED");

    // Written keyed by id, each tool's id under "tooID".
    const MyJson written = category.tools.getDictionary();
    EXPECT_EQ(written.at("a").at("tooID"), "a");
    // Writing uses "tooID" only; no "toolID" key is added.
    EXPECT_FALSE(written.at("a").contains("toolID"));
}

TEST_F(MyCategoryTest, ToolIdIsReadOnlyFromTooID) {
    struct Case {
        const char* tool;
        std::string toolID;
    };
    // Only a string under "tooID" sets the id. The "toolID" key is ignored, and the string "NULL"
    // and a number both give the empty id.
    const Case cases[] = {
        {R"({"tooID":"T1","toolType":"TERAPIA"})", "T1"},
        {R"({"toolID":"T1","toolType":"TERAPIA"})", ""},
        {R"({"tooID":"NULL"})", ""},
        {R"({"tooID":7})", ""},
    };
    for (const auto& c : cases) {
        MyCategoryTool tool;
        tool.setFromJson(std::string(c.tool));
        EXPECT_EQ(tool.toolID, c.toolID) << c.tool;
    }
}

}  // namespace
}  // namespace curavia
