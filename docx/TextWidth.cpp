#include "docx/TextWidth.h"

#include <algorithm>
#include <array>
#include <string>

namespace rokal::docx {

namespace {

// Times New Roman's advance widths of the printable ASCII characters, in
// thousandths of an em, from the space (0x20) to the tilde (0x7E).
constexpr std::array<int, 95> kLatin = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,  // sp-/
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500,                                // 0-9
    278, 278, 564, 564, 564, 444, 921,                                               // :-@
    722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889,                 // A-M
    722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611,                 // N-Z
    333, 278, 333, 469, 500, 333,                                                    // [-`
    444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778,                 // a-m
    500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444,                 // n-z
    480, 200, 480, 541,                                                              // {-~
};
constexpr int kOther = 600;
constexpr int kWide = 1000;
constexpr double kSubscript = 0.67;
constexpr double kSafety = 1.12;

bool IsWide(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xD800 && c <= 0xDBFF);
}

bool IsClosing(char16_t c) {
    static const std::u16string closing = u"，。、；：！？）》」』”’】〕%,.;:!?)]°²³";
    return closing.find(c) != std::u16string::npos;
}

bool IsOpening(char16_t c) {
    static const std::u16string opening = u"（《「『“‘【〔([";
    return opening.find(c) != std::u16string::npos;
}

int Thousandths(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) {
        return kLatin[static_cast<std::size_t>(c - 0x20)];
    }
    if (c == book::kNoBreakSpace) {
        return kLatin[0];
    }
    if (c == book::kWordJoiner || c == book::kBreakHere || (c >= 0xDC00 && c <= 0xDFFF)) {
        return 0;  // nothing drawn, or the second half of a wide character
    }
    return IsWide(c) ? kWide : kOther;
}

// Calls add(width in twips, breakBefore) for each character.
template <typename Add>
void Walk(const book::Inline& text, int halfPoints, Add add) {
    char16_t before = 0;
    bool joined = false;
    for (const book::Run& run : text) {
        const double em = halfPoints * 10.0 * (run.subscript ? kSubscript : 1.0);
        for (char16_t c : run.text) {
            if (c == book::kWordJoiner) {
                joined = true;
                continue;
            }
            const bool breakBefore =
                before != 0 && !joined && !run.subscript && c != book::kNoBreakSpace &&
                before != book::kNoBreakSpace && !IsClosing(c) && !IsOpening(before) &&
                (before == u' ' || before == book::kBreakHere || IsWide(c) || IsWide(before));
            add(em * Thousandths(c) / 1000.0 * kSafety, breakBefore,
                c == u' ' || c == book::kBreakHere);
            before = c;
            joined = false;
        }
    }
}

}  // namespace

int EstimatedWidth(const book::Inline& text, int halfPoints) {
    double width = 0;
    Walk(text, halfPoints, [&](double w, bool, bool) { width += w; });
    return static_cast<int>(width + 0.5);
}

int EstimatedWidestUnbreakable(const book::Inline& text, int halfPoints) {
    double widest = 0;
    double width = 0;
    Walk(text, halfPoints, [&](double w, bool breakBefore, bool space) {
        if (breakBefore) {
            width = 0;
        }
        if (!space) {
            width += w;
        }
        widest = std::max(widest, width);
    });
    return static_cast<int>(widest + 0.5);
}

}  // namespace rokal::docx
