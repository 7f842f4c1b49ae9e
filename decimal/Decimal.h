#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rokal {

// How a value is brought to fewer decimals.
enum class Rounding {
    HalfUp,      // to the nearest, halves away from zero (5105/2 → 2553)
    Down,        // toward minus infinity
    Up,          // toward plus infinity
    TowardZero,  // dropping the digits
};

// An exact decimal number: an integer number of units of 10^-scale. Sums,
// differences and products are exact; a quotient is rounded to the decimals asked
// for. Numbers read from text keep the digits written, so that "2.0" stays 2.0
// and 2.3 × 1500 is 3450.0, never 3449.9999999999995.
class Decimal {
  public:
    using Integer = boost::multiprecision::cpp_int;

    // The most digits and the largest exponent a text may have: a number beyond
    // them is not read (no value a pile or a borehole can have comes near).
    static constexpr int kMaxDigits = 400;
    static constexpr int kMaxExponent = 400;

    Decimal() = default;
    explicit Decimal(long long value) : units_(value) {}
    // units × 10^-scale, scale >= 0.
    Decimal(Integer units, int scale);

    // An optional sign, digits with at most one decimal separator and at least one
    // digit, an optional exponent ("e" or "E", an optional sign, digits); spaces at
    // either end are allowed. nullopt for anything else, and beyond the limits.
    static std::optional<Decimal> Read(std::u16string_view text, char16_t separator = u'.');
    static std::optional<Decimal> Read(std::string_view text, char separator = '.');

    // π to 40 decimals, far beyond any digit a book shows.
    static const Decimal& Pi();

    int Sign() const { return units_.sign(); }
    int Scale() const { return scale_; }
    const Integer& Units() const { return units_; }

    Decimal operator-() const { return Decimal(-units_, scale_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }

    // -1, 0 or 1 as a is below, equal to or above b; 2.0 equals 2.
    static int Compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend bool operator!=(const Decimal& a, const Decimal& b) { return Compare(a, b) != 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return Compare(a, b) < 0; }
    friend bool operator<=(const Decimal& a, const Decimal& b) { return Compare(a, b) <= 0; }
    friend bool operator>(const Decimal& a, const Decimal& b) { return Compare(a, b) > 0; }
    friend bool operator>=(const Decimal& a, const Decimal& b) { return Compare(a, b) >= 0; }

    // The value with exactly `decimals` places (negative: to tens, hundreds, ...),
    // rounded as asked. Its scale is max(decimals, 0).
    Decimal Rounded(int decimals, Rounding rounding = Rounding::HalfUp) const;
    // a / b with exactly `decimals` places, rounded as asked; b must not be 0.
    static Decimal Divide(const Decimal& a, const Decimal& b, int decimals,
                          Rounding rounding = Rounding::HalfUp);
    // The same value without trailing zeros after the point.
    Decimal Trimmed() const;

    // The exact digits with at least minDecimals places: the trailing zeros the
    // number holds beyond them are dropped. "-12.5", "3450", "0.80" for 0.8 with 2.
    std::string Text(int minDecimals = 0) const;
    // The same with a decimal separator of choice.
    std::u16string Text16(char16_t separator = u'.', int minDecimals = 0) const;
    // The digits as held, trailing zeros included: "2.0" read stays "2.0".
    std::string HeldText() const;

    // The nearest double.
    double ToDouble() const;

  private:
    Integer units_ = 0;
    int scale_ = 0;
};

// 10^n for n >= 0.
const Decimal::Integer& PowerOfTen(int n);

}  // namespace rokal
