#pragma once

#include <string>

#include "decimal/Decimal.h"

namespace rokal::book {

// A number as the book shows it, and the value a reader takes from its digits.
struct Shown {
    std::u16string text;
    Decimal value;
    int decimals = 0;
};

// Writes exact decimal numbers with a decimal separator, rounded half up (halves
// away from zero): the one rounding the book uses and states.
class NumberWriter {
  public:
    explicit NumberWriter(char16_t decimalSeparator) : separator_(decimalSeparator) {}

    // v rounded to exactly this many decimals.
    Shown Fixed(const Decimal& v, int decimals) const;
    // v's exact digits, without trailing zeros beyond minDecimals: "3450", "12.5",
    // "0.80" with a minimum of 2.
    Shown Exact(const Decimal& v, int minDecimals = 0) const;
    // v's digits as held, trailing zeros included: an input "2.0" stays "2.0".
    Shown Held(const Decimal& v) const;

    char16_t Separator() const { return separator_; }

  private:
    char16_t separator_;
};

// The decimal a double stands for: its shortest digits that read back as it
// ("0.7", "14.3", "1.065"). For the program's own constants and for loads.
Decimal DecimalOf(double v);

}  // namespace rokal::book
