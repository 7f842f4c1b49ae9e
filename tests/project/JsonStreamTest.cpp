#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/JsonStream.h"

namespace rokal {
namespace {

using nlohmann::json;

struct Collected {
    std::vector<std::string> paths;
    std::vector<json> values;
};

json Read(const std::string& text, Collected& collected, JsonLimits limits = {}) {
    const JsonPath streamedPath{std::string("rows")};
    return ReadJsonStream(
        text, [&](const JsonPath& path) { return path == streamedPath; },
        [&](json&& value, const JsonPath& path) {
            collected.paths.push_back(JsonPathText(path));
            collected.values.push_back(std::move(value));
        },
        limits);
}

std::string Failure(const std::string& text, JsonLimits limits = {}) {
    Collected collected;
    try {
        Read(text, collected, limits);
    } catch (const JsonStreamError& error) {
        return error.what();
    }
    return "read";
}

TEST(JsonStream, HandsOnStreamedElementsAndKeepsTheRest) {
    Collected collected;
    const json rest =
        Read(R"({"a": [1, 2], "rows": [{"x": 1}, 7, [true]], "b": {"rows": [3]}})", collected);
    EXPECT_EQ(collected.paths, (std::vector<std::string>{"$.rows[0]", "$.rows[1]", "$.rows[2]"}));
    EXPECT_EQ(collected.values[0], json({{"x", 1}}));
    EXPECT_EQ(collected.values[2], json::array({true}));
    EXPECT_EQ(rest, json::parse(R"({"a": [1, 2], "rows": [], "b": {"rows": [3]}})"));
}

TEST(JsonStream, StreamedElementsDoNotCountTowardsTheValuesHeld) {
    JsonLimits limits;
    limits.maxHeldValues = 10;
    std::string rows;
    for (int i = 0; i < 1000; ++i) {
        rows += (i > 0 ? "," : "") + std::string(R"({"a": [1, 2, 3]})");
    }
    Collected collected;
    Read(R"({"rows": [)" + rows + "]}", collected, limits);
    EXPECT_EQ(collected.values.size(), 1000u);
    EXPECT_EQ(Failure(R"({"b": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})", limits),
              "值过多（超过 10 个）：$.b[8]");
}

TEST(JsonStream, RefusesWithThePlace) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", "键 \"a\" 在同一对象中出现了两次：$.a"},
        {R"({"rows": [{"k": 1, "k": 1}]})", "键 \"k\" 在同一对象中出现了两次：$.rows[0].k"},
        {"{\"x\\u0001\": 1, \"x\\u0001\": 2}",
         "键 \"x\\u0001\" 在同一对象中出现了两次：$[\"x\\u0001\"]"},
        {"{\n  \"桩\": tru\n}",
         "不是有效的JSON：第2行第11列：syntax error while parsing value - invalid literal; last "
         "read: '\"桩\": tru<U+000A>'"},
        {"{\"a\": \"\xff\"}",
         "不是有效的JSON：第1行第8列：syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte"},
        {"{\"a\": [1, 2",
         "不是有效的JSON：第1行第12列：syntax error while parsing array - "
         "unexpected end of input; expected ']'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Failure(c.text), c.message) << c.text;
    }
    // A long key is shown cut, at a character's start.
    std::string key;
    std::string shown;
    for (int i = 0; i < 100; ++i) {
        key += "键";
        shown += i < 21 ? "键" : "";
    }
    EXPECT_EQ(Failure("{\"" + key + "\": 1, \"" + key + "\": 2}"),
              "键 \"" + shown + "…\" 在同一对象中出现了两次：$[\"" + shown + "…\"]");
}

TEST(JsonStream, RefusesDeepNestingAsItOpens) {
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    const std::string message = Failure(deep);
    EXPECT_EQ(message.rfind("嵌套超过 32 层：$[0][0]", 0), 0u) << message;
}

}  // namespace
}  // namespace rokal
