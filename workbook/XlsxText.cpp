#include "workbook/XlsxText.h"

namespace rokal {

namespace {

constexpr std::size_t kEscapeLength = 7;  // "_x" four hex digits "_"

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
        return (c | 0x20) - 'a' + 10;
    }
    return -1;
}

// The code unit of an escape at text[i], or -1 when none starts there.
long EscapeAt(std::string_view text, std::size_t i) {
    if (text.size() - i < kEscapeLength || text[i + 1] != 'x' || text[i + 6] != '_') {
        return -1;
    }
    long value = 0;
    for (std::size_t k = 2; k < 6; ++k) {
        const int digit = HexValue(text[i + k]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

void AppendUtf8(std::string& out, long point) {
    if (point >= 0xD800 && point <= 0xDFFF) {
        point = 0xFFFD;
    }
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

void AppendEscape(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
    out += '_';
}

// The code point of a character at text[i] that XML forbids or would change: a
// C0 control other than tab and line feed, U+FFFE or U+FFFF (EF BF BE, EF BF BF).
// -1 for any other.
long ForbiddenAt(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 && byte != '\t' && byte != '\n') {
        return byte;
    }
    if (byte == 0xEF && text.size() - i >= 3 && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
        return 0xFFFE + (static_cast<unsigned char>(text[i + 2]) - 0xBE);
    }
    return -1;
}

// Whether an underscore at text[i] would read as the start of an escape once
// written: "_x" and four hex digits, then an underscore or a character that is
// written as an escape (which starts with one).
bool StartsEscape(std::string_view text, std::size_t i) {
    constexpr std::size_t kDigitsEnd = kEscapeLength - 1;
    if (text.size() - i <= kDigitsEnd || text[i + 1] != 'x') {
        return false;
    }
    for (std::size_t k = 2; k < kDigitsEnd; ++k) {
        if (HexValue(text[i + k]) < 0) {
            return false;
        }
    }
    return text[i + kDigitsEnd] == '_' || ForbiddenAt(text, i + kDigitsEnd) >= 0;
}

// The code point that an escape stands for when the character at text[i] needs
// one, or -1.
long EscapedAt(std::string_view text, std::size_t i) {
    if (text[i] == '_' && StartsEscape(text, i)) {
        return '_';
    }
    return ForbiddenAt(text, i);
}

}  // namespace

std::string EscapeCellText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const long escaped = EscapedAt(text, i);
        if (escaped < 0) {
            out += text[i++];
            continue;
        }
        AppendEscape(out, static_cast<unsigned>(escaped));
        i += escaped >= 0xFFFE ? 3 : 1;
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;  // a four-byte sequence is a surrogate pair
        }
    }
    return units;
}

std::string UnescapeCellText(std::string_view text) {
    std::size_t at = text.find("_x");
    if (at == std::string_view::npos) {
        return std::string(text);
    }
    std::string out(text.substr(0, at));
    for (std::size_t i = at; i < text.size();) {
        const long escaped = text[i] == '_' ? EscapeAt(text, i) : -1;
        if (escaped < 0) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, escaped);
        i += kEscapeLength;
    }
    return out;
}

}  // namespace rokal
