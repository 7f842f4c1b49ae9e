#include "cad/DxfText.h"

#include <algorithm>
#include <array>

#include "cad/DxfError.h"
#include "report/CodePage.h"

namespace rokal {
namespace {

// Windows-1252 at 0x80..0x9F; 0 where the code page defines no character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u16string DecodeCp1252(std::string_view bytes, long long line) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char16_t unit = byte;
        if (byte >= 0x80 && byte < 0xA0) {
            unit = kCp1252High[byte - 0x80];
            if (unit == 0) {
                throw DxfError(line, "文字含有代码页 ANSI_1252 中没有的字节");
            }
        }
        text.push_back(unit);
    }
    return text;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Four hex digits at text[at..at+3], or -1.
int Hex4(std::u16string_view text, std::size_t at) {
    if (at + 4 > text.size()) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

class PlainText {
  public:
    PlainText(std::u16string_view text, bool mtext) : text_(text), mtext_(mtext) {}

    std::u16string Run() {
        while (at_ < text_.size()) {
            const char16_t c = text_[at_];
            if (c == u'\\' && Escape()) {
                continue;
            }
            if (c == u'%' && Percent()) {
                continue;
            }
            if (mtext_ && (c == u'{' || c == u'}')) {
                ++at_;
                continue;
            }
            out_.push_back(c);
            ++at_;
        }
        return out_;
    }

  private:
    // \U+XXXX, \M+nXXXX, and MTEXT's codes; false to keep the backslash as it is.
    bool Escape() {
        if (at_ + 1 >= text_.size()) {
            return false;
        }
        const char16_t code = text_[at_ + 1];
        if ((code == u'U' || code == u'u') && at_ + 2 < text_.size() && text_[at_ + 2] == u'+') {
            const int value = Hex4(text_, at_ + 3);
            if (value >= 0) {
                out_.push_back(static_cast<char16_t>(value));
                at_ += 7;
                return true;
            }
            return false;
        }
        if ((code == u'M' || code == u'm') && at_ + 3 < text_.size() && text_[at_ + 2] == u'+' &&
            text_[at_ + 3] == u'5') {
            const int value = Hex4(text_, at_ + 4);
            if (value < 0) {
                return false;
            }
            const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
            const std::u16string character = DecodeFromSystemCodePage(std::string_view(bytes, 2));
            // A code GBK does not define stays as written, never a replacement character.
            if (character.size() != 1 || character[0] == u'\uFFFD') {
                return false;
            }
            out_ += character;
            at_ += 8;
            return true;
        }
        return mtext_ && MTextCode(code);
    }

    bool MTextCode(char16_t code) {
        static constexpr std::u16string_view kToggles = u"LlOoKkN";
        static constexpr std::u16string_view kToSemicolon = u"fFHWQTACcp";
        switch (code) {
            case u'P':
                out_.push_back(u'\n');
                at_ += 2;
                return true;
            case u'~':
                out_.push_back(u' ');  // a no-break space shows as a space
                at_ += 2;
                return true;
            case u'\\':
            case u'{':
            case u'}':
                out_.push_back(code);
                at_ += 2;
                return true;
            case u'S':
                Stacked();
                return true;
            default:
                break;
        }
        if (kToggles.find(code) != std::u16string_view::npos) {
            at_ += 2;
            return true;
        }
        if (kToSemicolon.find(code) != std::u16string_view::npos) {
            const std::size_t end = text_.find(u';', at_ + 2);
            at_ = end == std::u16string_view::npos ? text_.size() : end + 1;
            return true;
        }
        return false;
    }

    // \Snumerator^denominator; (also # and /) as "numerator/denominator".
    void Stacked() {
        const std::size_t end = text_.find(u';', at_ + 2);
        const std::size_t stop = end == std::u16string_view::npos ? text_.size() : end;
        for (std::size_t i = at_ + 2; i < stop; ++i) {
            const char16_t c = text_[i];
            out_.push_back(c == u'^' || c == u'#' ? u'/' : c);
        }
        at_ = end == std::u16string_view::npos ? text_.size() : end + 1;
    }

    // %%c, %%d, %%p, %%%, %%nnn, and the dropped toggles; false to keep the "%".
    bool Percent() {
        if (at_ + 2 >= text_.size() || text_[at_ + 1] != u'%') {
            return false;
        }
        const char16_t code = text_[at_ + 2];
        struct Special {
            char16_t code;
            char16_t character;  // 0: dropped
        };
        static constexpr Special kSpecials[] = {
            {u'c', u'\u00D8'}, {u'd', u'\u00B0'}, {u'p', u'\u00B1'}, {u'%', u'%'},
            {u'u', 0},         {u'o', 0},         {u'k', 0}};
        const char16_t lower = code >= u'A' && code <= u'Z' ? code - u'A' + u'a' : code;
        for (const Special& special : kSpecials) {
            if (special.code == lower) {
                if (special.character != 0) {
                    out_.push_back(special.character);
                }
                at_ += 3;
                return true;
            }
        }
        if (at_ + 5 <= text_.size()) {
            int value = 0;
            for (std::size_t i = at_ + 2; i < at_ + 5; ++i) {
                if (text_[i] < u'0' || text_[i] > u'9') {
                    return false;
                }
                value = value * 10 + (text_[i] - u'0');
            }
            out_.push_back(static_cast<char16_t>(value));
            at_ += 5;
            return true;
        }
        return false;
    }

    std::u16string_view text_;
    bool mtext_;
    std::size_t at_ = 0;
    std::u16string out_;
};

std::u16string Trimmed(std::u16string text) {
    const auto space = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\n' || c == u'\u00A0';
    };
    while (!text.empty() && space(text.back())) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && space(text[start])) {
        ++start;
    }
    return text.substr(start);
}

}  // namespace

DxfEncoding EncodingOf(const std::string& version, const std::string& codePage) {
    if (version >= "AC1021") {
        return DxfEncoding::Utf8;
    }
    std::string upper;
    for (char c : codePage) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (upper == "ANSI_936" || upper == "GBK" || upper == "GB2312") {
        return DxfEncoding::Gbk;
    }
    if (upper.empty() || upper == "ANSI_1252") {
        return DxfEncoding::Cp1252;
    }
    return DxfEncoding::AsciiOnly;
}

std::u16string DecodeDxfText(std::string_view bytes, DxfEncoding encoding,
                             const std::string& codePage, long long line) {
    if (IsAscii(bytes)) {
        return std::u16string(bytes.begin(), bytes.end());
    }
    switch (encoding) {
        case DxfEncoding::Utf8:
            if (!IsValidUtf8(bytes)) {
                throw DxfError(line,
                               "文字不是有效的 UTF-8（AutoCAD 2007 及以后的 DXF 文件应为 UTF-8）");
            }
            return Utf8ToUtf16(bytes);
        case DxfEncoding::Gbk: {
            std::u16string text = DecodeFromSystemCodePage(bytes);
            if (text.find(u'\uFFFD') != std::u16string::npos) {
                throw DxfError(line, "文字含有 GBK（ANSI_936）中没有的字节");
            }
            return text;
        }
        case DxfEncoding::Cp1252:
            return DecodeCp1252(bytes, line);
        case DxfEncoding::AsciiOnly:
            break;
    }
    throw DxfError(line, "文字使用代码页 " + codePage +
                             "，无法读取：请在 CAD 中另存为 AutoCAD 2007 或以后版本的 DXF 文件");
}

std::u16string DxfPlainText(std::u16string_view text, bool mtext) {
    return Trimmed(PlainText(text, mtext).Run());
}

}  // namespace rokal
