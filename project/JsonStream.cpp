#include "project/JsonStream.h"

#include <algorithm>
#include <utility>

#include "report/CodePage.h"

namespace rokal {
namespace {

using nlohmann::json;

// "第3行第14列" for the byte at index (0-based), columns counted in characters.
std::string LineAndColumn(std::string_view bytes, std::size_t index) {
    index = std::min(index, bytes.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < index; ++i) {
        column += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return "第" + std::to_string(line) + "行第" + std::to_string(column) + "列";
}

// The parser's reason without its own prefix ("[json.exception.parse_error.101]
// parse error at line 1, column 2: "), and without what it last read when that
// is not UTF-8 text.
std::string Reason(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    if (!IsValidUtf8(reason)) {
        reason = reason.substr(0, reason.find("; last read"));
    }
    return reason;
}

// A key as messages show it: JSON text, cut to its first 64 bytes (at a
// character's start) with "…" after a longer one.
std::string ShownKey(const std::string& key) {
    constexpr std::size_t kMaxShown = 64;
    if (key.size() <= kMaxShown) {
        return json(key).dump();
    }
    std::size_t cut = kMaxShown;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return json(key.substr(0, cut) + "…").dump();
}

class StreamHandler {
  public:
    StreamHandler(std::string_view bytes, const std::function<bool(const JsonPath&)>& streamed,
                  const std::function<void(json&&, const JsonPath&)>& element,
                  const JsonLimits& limits)
        : bytes_(bytes), streamed_(streamed), element_(element), limits_(limits) {}

    json Result() { return std::move(root_); }

    bool null() { return Add(json(nullptr)); }
    bool boolean(bool value) { return Add(json(value)); }
    bool number_integer(json::number_integer_t value) { return Add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(json(value)); }
    bool number_float(json::number_float_t value, const std::string&) { return Add(json(value)); }
    bool string(std::string& value) { return Add(json(std::move(value))); }
    bool binary(json::binary_t& value) { return Add(json(std::move(value))); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        Frame& top = frames_.back();
        if (top.value.contains(name)) {
            PathOfNext();
            path_.back() = name;
            throw JsonStreamError("键 " + ShownKey(name) + " 在同一对象中出现了两次：" +
                                  JsonPathText(path_));
        }
        top.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        throw JsonStreamError("不是有效的JSON：" +
                              LineAndColumn(bytes_, position > 0 ? position - 1 : 0) + "：" +
                              Reason(error.what()));
    }

  private:
    struct Frame {
        json value;
        std::string key;         // the key of the value being read, in an object
        std::size_t index = 0;   // the index of the value being read, in an array
        bool streamed = false;   // its elements are handed on, not kept
        std::size_t heldBefore;  // values held when its current element began
    };

    // The path of the value now being read.
    void PathOfNext() {
        path_.clear();
        for (const Frame& frame : frames_) {
            if (frame.value.is_object()) {
                path_.push_back(frame.key);
            } else {
                path_.push_back(frame.index);
            }
        }
    }

    void Count() {
        if (++held_ > limits_.maxHeldValues) {
            PathOfNext();
            throw JsonStreamError("值过多（超过 " + std::to_string(limits_.maxHeldValues) +
                                  " 个）：" + JsonPathText(path_));
        }
    }

    bool Open(json value) {
        Count();
        if (frames_.size() >= limits_.maxDepth) {
            PathOfNext();
            throw JsonStreamError("嵌套超过 " + std::to_string(limits_.maxDepth) + " 层：" +
                                  JsonPathText(path_));
        }
        Frame frame{std::move(value), {}, 0, false, held_};
        if (frame.value.is_array()) {
            PathOfNext();
            frame.streamed = streamed_(path_);
        }
        frames_.push_back(std::move(frame));
        return true;
    }

    bool Close() {
        json value = std::move(frames_.back().value);
        frames_.pop_back();
        return Place(std::move(value));
    }

    bool Add(json value) {
        Count();
        return Place(std::move(value));
    }

    bool Place(json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& top = frames_.back();
        if (top.value.is_object()) {
            top.value.emplace(std::move(top.key), std::move(value));
            return true;
        }
        if (top.streamed) {
            PathOfNext();
            element_(std::move(value), path_);
            held_ = top.heldBefore;
        } else {
            top.value.push_back(std::move(value));
        }
        ++top.index;
        return true;
    }

    std::string_view bytes_;
    const std::function<bool(const JsonPath&)>& streamed_;
    const std::function<void(json&&, const JsonPath&)>& element_;
    JsonLimits limits_;
    std::vector<Frame> frames_;
    JsonPath path_;
    std::size_t held_ = 0;
    json root_;
};

}  // namespace

std::string JsonPathText(const JsonPath& path) {
    std::string text = "$";
    for (const auto& step : path) {
        if (const std::string* key = std::get_if<std::string>(&step)) {
            const bool plain = !key->empty() && key->size() <= 64 &&
                               std::all_of(key->begin(), key->end(), [](char c) {
                                   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                          (c >= '0' && c <= '9');
                               });
            text += plain ? "." + *key : "[" + ShownKey(*key) + "]";
        } else {
            text += "[" + std::to_string(std::get<std::size_t>(step)) + "]";
        }
    }
    return text;
}

json ReadJsonStream(std::string_view bytes, const std::function<bool(const JsonPath&)>& streamed,
                    const std::function<void(json&&, const JsonPath&)>& element,
                    const JsonLimits& limits) {
    StreamHandler handler(bytes, streamed, element, limits);
    json::sax_parse(bytes.begin(), bytes.end(), &handler);
    return handler.Result();
}

}  // namespace rokal
