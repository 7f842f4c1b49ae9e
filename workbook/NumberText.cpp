#include "workbook/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace rokal {

std::string ShortestDecimalText(double value) {
    if (value == 0) {
        return "0";
    }
    // The longest fixed text of a double: 5e-324 has 324 decimals.
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

double SpreadsheetPrecision(double value) {
    constexpr int kSignificantDigits = 15;
    constexpr double kWholeDigitsBound = 1e15;
    if (std::abs(value) < kWholeDigitsBound && value == std::trunc(value)) {
        return value;  // a whole number of at most 15 digits, as most cells hold
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    double rounded = value;
    std::from_chars(text.data(), written.ptr, rounded);
    return rounded;
}

}  // namespace rokal
