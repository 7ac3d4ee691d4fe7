// Backend text read into a document: the same document, key order and
// number kinds included, as the JSON library's own reading of it, and
// nothing for text that is not JSON.

#include "platform/json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace dinevo::test {
namespace {

TEST(JsonDocument, ReadsAsTheLibraryDoesKeyOrderNumbersAndRepeatedKeys)
{
    const char *const texts[] = {
        R"({"z": 1, "a": 2, "m": {"y": [1, 2.0, -3, 18446744073709551615, 1e300], "b": null}})",
        // A repeated key keeps its first place and its last value.
        R"({"id": 1, "name": "first", "id": 2, "items": [{"k": 1, "k": {"deep": [true, false]}}]})",
        R"([{"order": {"items": [{"note": "Less spicy", "lines": [[], {}, [[]]]}], "total": "472.50"}}, "x", 7])",
        R"("just a string")",
        R"(  42  )",
        R"({"unicode": "Caf\u00e9 \ud83d\ude00 \u0935\u0921\u093e", "escaped": "a\"b\\c\nd", "empty": ""})",
        R"({})",
        R"([])",
    };
    for (const char *text : texts) {
        const Json read = parseJson(text);
        const Json expected = Json::parse(text, nullptr, false);
        ASSERT_FALSE(read.is_discarded()) << text;
        EXPECT_EQ(read, expected) << text;
        EXPECT_EQ(read.dump(), expected.dump()) << text; // the same order and number kinds
    }
}

TEST(JsonDocument, TextThatIsNotJsonReadsAsNothing)
{
    for (const char *text : {"", "   ", "{", R"({"a": 1,})", R"({"a" 1})", "[1, 2", R"({"a": 1} trailing)", "nul",
                             R"({"a": [1, {"b": 2]})", "<html>Bad Gateway</html>",
                             "[1e400]"}) // a number past a double's range
        EXPECT_TRUE(parseJson(text).is_discarded()) << text;
}

// A list of records as large as a busy day's reply reads whole.
TEST(JsonDocument, LargeListReadsWhole)
{
    Json orders = Json::array();
    for (int i = 0; i < 2000; ++i)
        orders.push_back(Json{{"id", i},
                              {"items", Json::array({Json{{"item_name", "Dish " + std::to_string(i)}, {"quantity", 2}}})},
                              {"customer", Json{{"name", "Guest"}, {"phone", nullptr}}},
                              {"total", 100.5 + i}});
    const Json reply{{"status", true}, {"orders", orders}};
    EXPECT_EQ(parseJson(reply.dump()), reply);
}

} // namespace
} // namespace dinevo::test
