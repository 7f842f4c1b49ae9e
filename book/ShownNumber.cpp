#include "book/ShownNumber.h"

#include <array>
#include <charconv>

namespace rokal::book {

Shown NumberWriter::Fixed(const Decimal& v, int decimals) const {
    const Decimal rounded = v.Rounded(decimals);
    return {rounded.Text16(separator_, decimals), rounded, decimals};
}

Shown NumberWriter::Exact(const Decimal& v, int minDecimals) const {
    const Decimal trimmed = v.Trimmed();
    const int decimals = std::max(trimmed.Scale(), minDecimals);
    return {v.Text16(separator_, minDecimals), trimmed, decimals};
}

Shown NumberWriter::Held(const Decimal& v) const {
    std::u16string text;
    for (char c : v.HeldText()) {
        text += c == '.' ? separator_ : static_cast<char16_t>(c);
    }
    return {text, v, v.Scale()};
}

Decimal DecimalOf(double v) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    if (error != std::errc()) {
        return Decimal();
    }
    return Decimal::Read(
               std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())))
        .value_or(Decimal());
}

}  // namespace rokal::book
