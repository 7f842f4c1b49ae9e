#include "workbook/NumberFormats.h"

#include <algorithm>
#include <array>

namespace rokal {

namespace {

// Built-in formats with a currency symbol or a percent sign.
constexpr std::array<int, 8> kBuiltInOthers = {5, 6, 7, 8, 9, 10, 42, 44};

// The general format, as English and Chinese spreadsheets write it.
constexpr std::string_view kGeneralNames[] = {"general",
                                              "G/\xE9\x80\x9A\xE7\x94\xA8\xE6\xA0\xBC\xE5\xBC\x8F"};

bool IsDigitPlaceholder(char c) {
    return c == '0' || c == '#' || c == '?';
}

// Literal characters that leave the number's meaning as it is.
bool IsNeutralLiteral(char c) {
    return c == ' ' || c == '(' || c == ')' || c == '-' || c == '+';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

// The length of the general format's name at the start of text, 0 for none.
std::size_t GeneralNameAt(std::string_view text) {
    for (const std::string_view name : kGeneralNames) {
        if (StartsWithNoCase(text, name)) {
            return name.size();
        }
    }
    return 0;
}

// "[Red]", "[>=100]", "[$-804]" leave the number; "[$¥-804]" shows a symbol.
bool BracketShowsText(std::string_view inside) {
    if (inside.empty() || inside.front() != '$') {
        return false;
    }
    const std::size_t dash = inside.find('-');
    return (dash == std::string_view::npos ? inside.size() : dash) > 1;
}

// Whether one section (between ";") shows more than its number: literal text, a
// percent sign, or a comma after the last digit (scaling by a thousand).
bool SectionShowsOtherThanNumber(std::string_view section) {
    std::size_t lastPlaceholder = std::string_view::npos;
    bool commaAfterPlaceholder = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (const std::size_t general = GeneralNameAt(section.substr(i)); general > 0) {
            i += general - 1;
            lastPlaceholder = i;
            commaAfterPlaceholder = false;
            continue;
        }
        if (IsDigitPlaceholder(c)) {
            lastPlaceholder = i;
            commaAfterPlaceholder = false;
        } else if (c == ',') {
            commaAfterPlaceholder = lastPlaceholder != std::string_view::npos;
        } else if (c == '"') {
            const std::size_t close = section.find('"', i + 1);
            const std::string_view quoted =
                section.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            if (!std::all_of(quoted.begin(), quoted.end(), IsNeutralLiteral)) {
                return true;
            }
            i = close == std::string_view::npos ? section.size() : close;
        } else if (c == '\\') {
            if (i + 1 < section.size() && !IsNeutralLiteral(section[i + 1])) {
                return true;
            }
            ++i;
        } else if (c == '_' || c == '*') {
            ++i;  // padding the width of a character, or a fill
        } else if (c == '[') {
            const std::size_t close = section.find(']', i + 1);
            if (BracketShowsText(
                    section.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1))) {
                return true;
            }
            i = close == std::string_view::npos ? section.size() : close;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-')) {
            ++i;
        } else if (c != '.' && c != '/' && !IsNeutralLiteral(c)) {
            return true;  // a percent sign, a symbol, a letter, a text placeholder
        }
    }
    return commaAfterPlaceholder;
}

}  // namespace

bool ShowsOtherThanNumber(int formatId, std::string_view code) {
    if (code.empty()) {
        return std::find(kBuiltInOthers.begin(), kBuiltInOthers.end(), formatId) !=
               kBuiltInOthers.end();
    }
    int sections = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= code.size() && sections < 3; ++i) {
        if (i < code.size() && code[i] == '"') {
            const std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() - 1 : close;
            continue;
        }
        if (i < code.size() && code[i] == '\\') {
            ++i;
            continue;
        }
        if (i == code.size() || code[i] == ';') {
            if (SectionShowsOtherThanNumber(code.substr(start, i - start))) {
                return true;
            }
            ++sections;
            start = i + 1;
        }
    }
    return false;
}

std::string FormatName(int formatId, std::string_view code) {
    return code.empty() ? "内置格式 " + std::to_string(formatId) : std::string(code);
}

}  // namespace rokal
