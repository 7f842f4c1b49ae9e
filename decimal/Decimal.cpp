#include "decimal/Decimal.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace rokal {

namespace {

using Integer = Decimal::Integer;

constexpr int kCachedPowers = 64;

bool IsEdgeSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The parts of a number text: its digits without the separator, how many of them
// follow it, the sign and the exponent.
struct NumberParts {
    bool negative = false;
    std::string digits;
    int fraction = 0;
    long exponent = 0;
};

template <typename Char>
std::optional<NumberParts> Split(std::basic_string_view<Char> text, Char separator) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsEdgeSpace(static_cast<char32_t>(text[begin]))) {
        ++begin;
    }
    while (end > begin && IsEdgeSpace(static_cast<char32_t>(text[end - 1]))) {
        --end;
    }
    NumberParts parts;
    std::size_t at = begin;
    if (at < end && (text[at] == Char('+') || text[at] == Char('-'))) {
        parts.negative = text[at] == Char('-');
        ++at;
    }
    bool point = false;
    for (; at < end; ++at) {
        const auto c = static_cast<char32_t>(text[at]);
        if (IsDigit(c)) {
            parts.digits += static_cast<char>(c);
            parts.fraction += point ? 1 : 0;
        } else if (text[at] == separator && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (parts.digits.empty()) {
        return std::nullopt;
    }
    if (at < end && (text[at] == Char('e') || text[at] == Char('E'))) {
        ++at;
        bool negative = false;
        if (at < end && (text[at] == Char('+') || text[at] == Char('-'))) {
            negative = text[at] == Char('-');
            ++at;
        }
        const std::size_t first = at;
        for (; at < end && IsDigit(static_cast<char32_t>(text[at])); ++at) {
            if (parts.exponent <= Decimal::kMaxExponent) {
                parts.exponent = parts.exponent * 10 + static_cast<long>(text[at] - Char('0'));
            }
        }
        if (at == first) {
            return std::nullopt;
        }
        parts.exponent = negative ? -parts.exponent : parts.exponent;
    }
    if (at != end) {
        return std::nullopt;
    }
    return parts;
}

std::optional<Decimal> FromParts(const NumberParts& parts) {
    const std::size_t significant = parts.digits.find_first_not_of('0');
    const std::size_t count =
        significant == std::string::npos ? 0 : parts.digits.size() - significant;
    if (count > static_cast<std::size_t>(Decimal::kMaxDigits) ||
        parts.exponent > Decimal::kMaxExponent || parts.exponent < -Decimal::kMaxExponent) {
        return std::nullopt;
    }
    // Without its leading zeros: a leading 0 would be read as octal.
    Integer units(significant == std::string::npos ? std::string("0")
                                                   : parts.digits.substr(significant));
    long scale = parts.fraction - parts.exponent;
    if (scale < 0) {
        units *= PowerOfTen(static_cast<int>(-scale));
        scale = 0;
    }
    return Decimal(parts.negative ? Integer(-units) : units, static_cast<int>(scale));
}

// q rounded from the truncated quotient q and remainder r of n / d, |r| < |d|.
Integer RoundQuotient(Integer q, const Integer& r, const Integer& d, int quotientSign,
                      Rounding rounding) {
    if (r == 0) {
        return q;
    }
    switch (rounding) {
        case Rounding::HalfUp:
            if (2 * abs(r) >= abs(d)) {
                q += quotientSign;
            }
            break;
        case Rounding::Down:
            if (quotientSign < 0) {
                q -= 1;
            }
            break;
        case Rounding::Up:
            if (quotientSign > 0) {
                q += 1;
            }
            break;
        case Rounding::TowardZero:
            break;
    }
    return q;
}

// units × 10^-scale written with exactly `scale` places.
std::string Digits(const Integer& units, int scale) {
    std::string digits = Integer(abs(units)).str();
    if (scale > 0) {
        if (digits.size() <= static_cast<std::size_t>(scale)) {
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    return (units.sign() < 0 ? "-" : "") + digits;
}

// A result with `decimals` places from its units at that many places.
Decimal AtPlaces(Integer units, int decimals) {
    if (decimals >= 0) {
        return Decimal(std::move(units), decimals);
    }
    return Decimal(units * PowerOfTen(-decimals), 0);
}

}  // namespace

const Integer& PowerOfTen(int n) {
    static const std::array<Integer, kCachedPowers> powers = [] {
        std::array<Integer, kCachedPowers> table;
        table[0] = 1;
        for (std::size_t i = 1; i < table.size(); ++i) {
            table[i] = table[i - 1] * 10;
        }
        return table;
    }();
    if (n < kCachedPowers) {
        return powers.at(static_cast<std::size_t>(n));
    }
    thread_local Integer larger;
    larger = boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n));
    return larger;
}

Decimal::Decimal(Integer units, int scale) : units_(std::move(units)), scale_(scale) {
    if (scale_ < 0) {
        units_ *= PowerOfTen(-scale_);
        scale_ = 0;
    }
}

std::optional<Decimal> Decimal::Read(std::u16string_view text, char16_t separator) {
    const auto parts = Split<char16_t>(text, separator);
    return parts ? FromParts(*parts) : std::nullopt;
}

std::optional<Decimal> Decimal::Read(std::string_view text, char separator) {
    const auto parts = Split<char>(text, separator);
    return parts ? FromParts(*parts) : std::nullopt;
}

const Decimal& Decimal::Pi() {
    static const Decimal pi = *Read(std::string_view("3.1415926535897932384626433832795028841972"));
    return pi;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) {
        return Decimal(a.units_ + b.units_, a.scale_);
    }
    if (a.scale_ < b.scale_) {
        return Decimal(a.units_ * PowerOfTen(b.scale_ - a.scale_) + b.units_, b.scale_);
    }
    return Decimal(a.units_ + b.units_ * PowerOfTen(a.scale_ - b.scale_), a.scale_);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Decimal(a.units_ * b.units_, a.scale_ + b.scale_);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const Decimal difference = a - b;
    return difference.Sign();
}

Decimal Decimal::Rounded(int decimals, Rounding rounding) const {
    if (decimals >= scale_) {
        return Decimal(units_ * PowerOfTen(decimals - scale_), decimals);
    }
    const Integer& divisor = PowerOfTen(scale_ - decimals);
    Integer q;
    Integer r;
    boost::multiprecision::divide_qr(units_, divisor, q, r);
    return AtPlaces(RoundQuotient(std::move(q), r, divisor, units_.sign(), rounding), decimals);
}

Decimal Decimal::Divide(const Decimal& a, const Decimal& b, int decimals, Rounding rounding) {
    const int shift = b.scale_ - a.scale_ + decimals;
    Integer n = a.units_;
    Integer d = b.units_;
    if (shift >= 0) {
        n *= PowerOfTen(shift);
    } else {
        d *= PowerOfTen(-shift);
    }
    Integer q;
    Integer r;
    boost::multiprecision::divide_qr(n, d, q, r);
    return AtPlaces(RoundQuotient(std::move(q), r, d, n.sign() * d.sign(), rounding), decimals);
}

Decimal Decimal::Trimmed() const {
    Integer units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(std::move(units), scale);
}

std::string Decimal::Text(int minDecimals) const {
    Decimal shown = Trimmed();
    if (shown.scale_ < minDecimals) {
        shown = Rounded(minDecimals);
    }
    return Digits(shown.units_, shown.scale_);
}

std::u16string Decimal::Text16(char16_t separator, int minDecimals) const {
    const std::string text = Text(minDecimals);
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c == '.' ? separator : static_cast<char16_t>(c);
    }
    return out;
}

std::string Decimal::HeldText() const {
    return Digits(units_, scale_);
}

double Decimal::ToDouble() const {
    const std::string text = Text();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace rokal
