#include "decimal/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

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
    // Up to 18 digits in a machine word; more through the digits' text, without its
    // leading zeros (a leading 0 would be read as octal).
    constexpr std::size_t kWordDigits = 18;
    Integer units;
    if (count <= kWordDigits) {
        std::uint64_t word = 0;
        for (std::size_t i = significant == std::string::npos ? parts.digits.size() : significant;
             i < parts.digits.size(); ++i) {
            word = word * 10 + static_cast<std::uint64_t>(parts.digits[i] - '0');
        }
        units = word;
    } else {
        units = Integer(parts.digits.substr(significant));
    }
    long scale = parts.fraction - parts.exponent;
    if (scale < 0) {
        units *= PowerOfTen(static_cast<int>(-scale));
        scale = 0;
    }
    return Decimal(parts.negative ? Integer(-units) : units, static_cast<int>(scale));
}

// A number of at most 18 digits without an exponent or spaces, such as "1021.45" or
// "-3", read straight into a machine word; nullopt for anything else, which the
// general reading takes.
template <typename Char>
std::optional<Decimal> ReadPlain(std::basic_string_view<Char> text, Char separator) {
    constexpr int kMaxWordDigits = 18;
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == Char('-');
    if (negative || (!text.empty() && text[0] == Char('+'))) {
        ++at;
    }
    std::int64_t units = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const auto c = static_cast<char32_t>(text[at]);
        if (IsDigit(c)) {
            if (++digits > kMaxWordDigits) {
                return std::nullopt;
            }
            units = units * 10 + static_cast<std::int64_t>(c - U'0');
            fraction += point ? 1 : 0;
        } else if (text[at] == separator && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return Decimal(Integer(negative ? -units : units), fraction);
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

// The value when its magnitude is below 2^63, read off its one limb.
std::optional<std::int64_t> Word(const Integer& value) {
    const auto& backend = value.backend();
    if (backend.size() != 1) {
        return std::nullopt;
    }
    const auto limb = static_cast<std::uint64_t>(*backend.limbs());
    if (limb > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    const auto word = static_cast<std::int64_t>(limb);
    return backend.sign() ? -word : word;
}

constexpr int kWordPowerCount = 19;
constexpr std::array<std::int64_t, kWordPowerCount> kWordPowers = [] {
    std::array<std::int64_t, kWordPowerCount> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

// Two values in machine words at one scale, when they fit: the fast path of the
// arithmetic on the short numbers of piles and boreholes.
struct WordPair {
    std::int64_t a = 0;
    std::int64_t b = 0;
    int scale = 0;
};

std::optional<WordPair> Words(const Integer& a, int aScale, const Integer& b, int bScale) {
    const std::optional<std::int64_t> x = Word(a);
    const std::optional<std::int64_t> y = Word(b);
    if (!x || !y) {
        return std::nullopt;
    }
    WordPair pair;
    pair.scale = std::max(aScale, bScale);
    const int aShift = pair.scale - aScale;
    const int bShift = pair.scale - bScale;
    if (aShift >= kWordPowerCount || bShift >= kWordPowerCount ||
        __builtin_mul_overflow(*x, kWordPowers[static_cast<std::size_t>(aShift)], &pair.a) ||
        __builtin_mul_overflow(*y, kWordPowers[static_cast<std::size_t>(bShift)], &pair.b)) {
        return std::nullopt;
    }
    return pair;
}

// The digits of |units|.
std::string MagnitudeDigits(const Integer& units) {
    if (const std::optional<std::int64_t> word = Word(units)) {
        return std::to_string(*word < 0 ? -*word : *word);
    }
    return Integer(abs(units)).str();
}

// units × 10^-scale written with exactly `scale` places.
std::string Digits(const Integer& units, int scale) {
    std::string digits = MagnitudeDigits(units);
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
    if (std::optional<Decimal> plain = ReadPlain(text, separator)) {
        return plain;
    }
    const auto parts = Split<char16_t>(text, separator);
    return parts ? FromParts(*parts) : std::nullopt;
}

std::optional<Decimal> Decimal::Read(std::string_view text, char separator) {
    if (std::optional<Decimal> plain = ReadPlain(text, separator)) {
        return plain;
    }
    const auto parts = Split<char>(text, separator);
    return parts ? FromParts(*parts) : std::nullopt;
}

const Decimal& Decimal::Pi() {
    static const Decimal pi = *Read(std::string_view("3.1415926535897932384626433832795028841972"));
    return pi;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (const std::optional<WordPair> words = Words(a.units_, a.scale_, b.units_, b.scale_)) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(words->a, words->b, &sum)) {
            return Decimal(Integer(sum), words->scale);
        }
    }
    if (a.scale_ == b.scale_) {
        return Decimal(a.units_ + b.units_, a.scale_);
    }
    if (a.scale_ < b.scale_) {
        return Decimal(a.units_ * PowerOfTen(b.scale_ - a.scale_) + b.units_, b.scale_);
    }
    return Decimal(a.units_ + b.units_ * PowerOfTen(a.scale_ - b.scale_), a.scale_);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    if (const std::optional<WordPair> words = Words(a.units_, a.scale_, b.units_, b.scale_)) {
        std::int64_t difference = 0;
        if (!__builtin_sub_overflow(words->a, words->b, &difference)) {
            return Decimal(Integer(difference), words->scale);
        }
    }
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const std::optional<std::int64_t> x = Word(a.units_);
    const std::optional<std::int64_t> y = Word(b.units_);
    std::int64_t product = 0;
    if (x && y && !__builtin_mul_overflow(*x, *y, &product)) {
        return Decimal(Integer(product), a.scale_ + b.scale_);
    }
    return Decimal(a.units_ * b.units_, a.scale_ + b.scale_);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    if (const std::optional<WordPair> words = Words(a.units_, a.scale_, b.units_, b.scale_)) {
        return words->a < words->b ? -1 : (words->a > words->b ? 1 : 0);
    }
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

namespace {

// n / d rounded, in machine words, when both fit and d is not 0.
std::optional<std::int64_t> WordQuotient(const Integer& nUnits, const Integer& dUnits, int shift,
                                         Rounding rounding) {
    const std::optional<std::int64_t> x = Word(nUnits);
    const std::optional<std::int64_t> y = Word(dUnits);
    if (!x || !y || *y == 0 || shift >= kWordPowerCount || -shift >= kWordPowerCount) {
        return std::nullopt;
    }
    std::int64_t n = *x;
    std::int64_t d = *y;
    if ((shift >= 0 &&
         __builtin_mul_overflow(n, kWordPowers[static_cast<std::size_t>(shift)], &n)) ||
        (shift < 0 &&
         __builtin_mul_overflow(d, kWordPowers[static_cast<std::size_t>(-shift)], &d))) {
        return std::nullopt;
    }
    if (n == std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    if (r == 0) {
        return q;
    }
    const int sign = (n < 0) != (d < 0) ? -1 : 1;
    const auto magnitude = [](std::int64_t v) {
        return v < 0 ? -static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    };
    switch (rounding) {
        case Rounding::HalfUp:
            if (magnitude(r) >= magnitude(d) - magnitude(r)) {
                q += sign;
            }
            break;
        case Rounding::Down:
            q -= sign < 0 ? 1 : 0;
            break;
        case Rounding::Up:
            q += sign > 0 ? 1 : 0;
            break;
        case Rounding::TowardZero:
            break;
    }
    return q;
}

}  // namespace

Decimal Decimal::Divide(const Decimal& a, const Decimal& b, int decimals, Rounding rounding) {
    const int shift = b.scale_ - a.scale_ + decimals;
    if (const auto q = WordQuotient(a.units_, b.units_, shift, rounding)) {
        return AtPlaces(Integer(*q), decimals);
    }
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
    if (const std::optional<std::int64_t> word = Word(units_)) {
        std::int64_t units = *word;
        int scale = scale_;
        while (scale > 0 && units % 10 == 0) {
            units /= 10;
            --scale;
        }
        return Decimal(Integer(units), scale);
    }
    Integer units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(std::move(units), scale);
}

std::string Decimal::Text(int minDecimals) const {
    if (const std::optional<std::int64_t> word = Word(units_)) {
        // The short numbers of piles and boreholes, without building a second number.
        std::int64_t units = *word;
        int scale = scale_;
        while (scale > minDecimals && scale > 0 && units % 10 == 0) {
            units /= 10;
            --scale;
        }
        std::string digits = std::to_string(units < 0 ? -units : units);
        if (scale < minDecimals) {
            digits.append(static_cast<std::size_t>(minDecimals - scale), '0');
            scale = minDecimals;
        }
        if (scale > 0) {
            if (digits.size() <= static_cast<std::size_t>(scale)) {
                digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
            }
            digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
        }
        return units < 0 ? "-" + digits : digits;
    }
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
