#include "schedule/Plausibility.h"

#include <array>
#include <optional>

#include "engine/Formatting.h"

namespace rokal {
namespace {

// One plausible range. A bound left out is no bound.
struct Range {
    ScheduleColumn column;
    double PileResult::*value;
    std::optional<double> lowest;
    std::optional<double> highest;
    const char16_t* name;   // "桩径"
    const char16_t* unit;   // " mm"
    const char16_t* range;  // the message's end after the value
};

const std::array<Range, 3> kRanges = {{
    {ScheduleColumn::D, &PileResult::d, 400, 5000, u"桩径", u" mm",
     u"不在常用范围 400～5000 mm 内，请核对"},
    {ScheduleColumn::Hr, &PileResult::hr, std::nullopt, 20000, u"嵌岩深度", u" mm",
     u"大于常用上限 20 m，请核对"},
    {ScheduleColumn::Frk, &PileResult::frk, std::nullopt, 250, u"岩石强度", u" MPa",
     u"大于常用上限 250 MPa，请核对"},
}};

// The value with up to 15 significant digits, so that a value just past a bound
// never reads as the bound itself.
std::u16string ValueText(double value, char16_t separator) {
    constexpr int kDigits = 15;
    constexpr int kDecimals = 6;
    std::u16string text = FormatFixed(value, kDigits, kDecimals, separator);
    if (text.find(separator) == std::u16string::npos ||
        text.find_first_of(u"eE") != std::u16string::npos) {
        return text;
    }
    while (text.back() == u'0') {
        text.pop_back();
    }
    if (text.back() == separator) {
        text.pop_back();
    }
    return text;
}

bool Outside(const Range& range, double value) {
    return (range.lowest && value < *range.lowest) || (range.highest && value > *range.highest);
}

}  // namespace

std::vector<ValueWarning> CheckPlausible(const PileResult& pile, char16_t decimalSeparator) {
    std::vector<ValueWarning> warnings;
    for (const Range& range : kRanges) {
        const double value = pile.*range.value;
        if (Outside(range, value)) {
            warnings.push_back({range.column, std::u16string(range.name) + u" " +
                                                  ValueText(value, decimalSeparator) + range.unit +
                                                  u" " + range.range});
        }
    }
    return warnings;
}

std::u16string ValueWarningsText(const std::vector<ValueWarning>& warnings) {
    std::u16string text;
    for (const ValueWarning& warning : warnings) {
        text += (text.empty() ? u"" : u"；") + warning.message;
    }
    return text;
}

}  // namespace rokal
