#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rokal {

// Where a value stands in a JSON document: keys and array indexes from the top.
using JsonPath = std::vector<std::variant<std::string, std::size_t>>;

// The path as messages name it: "$.schedule.rows[3].cells.d".
std::string JsonPathText(const JsonPath& path);

// A document that cannot be read; what() says where (UTF-8).
class JsonStreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a document may hold, so that hostile input costs no more than its size.
struct JsonLimits {
    // Objects and arrays nested deeper are refused as soon as they open.
    std::size_t maxDepth = 32;
    // Values held in memory at once, outside the elements handed on one by one.
    std::size_t maxHeldValues = 1000000;
};

// Reads a JSON document (UTF-8, a byte-order mark allowed) as a stream of events
// into nlohmann values. The elements of the arrays that `streamed` names are
// handed to `element` one at a time, as each is complete, and not kept: a
// document of many rows is read with memory flat per row. The rest is returned.
//
// Throws JsonStreamError for a syntax error or bytes that are not UTF-8, naming the
// line and column (characters, from 1); for a key given twice in one object, for
// nesting beyond the limit and for too many values, naming the path. An exception
// thrown by `element` passes through.
nlohmann::json ReadJsonStream(
    std::string_view bytes, const std::function<bool(const JsonPath& array)>& streamed,
    const std::function<void(nlohmann::json&& value, const JsonPath& path)>& element,
    const JsonLimits& limits = {});

}  // namespace rokal
