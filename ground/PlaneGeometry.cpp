#include "ground/PlaneGeometry.h"

#include <cstdlib>

namespace rokal {
namespace {

using Integer = Decimal::Integer;
__extension__ typedef unsigned __int128 UInt128;

// The value in whole units of 10^-scale, when it has no more decimals.
std::optional<Integer> Units(const Decimal& value, int scale) {
    if (value.Scale() <= scale) {
        return Integer(value.Units() * PowerOfTen(scale - value.Scale()));
    }
    const Decimal trimmed = value.Trimmed();
    if (trimmed.Scale() > scale) {
        return std::nullopt;
    }
    return Integer(trimmed.Units() * PowerOfTen(scale - trimmed.Scale()));
}

std::optional<std::int64_t> Small(const Integer& value) {
    if (value >= kMaxPlaneUnits || value <= -kMaxPlaneUnits) {
        return std::nullopt;
    }
    return value.convert_to<std::int64_t>();
}

int SignOf(Int128 value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Differences below this bound keep the in-circle determinant within 128 bits.
constexpr std::int64_t kSmallDifference = std::int64_t{1} << 28;

bool AllSmall(std::initializer_list<std::int64_t> values) {
    for (std::int64_t v : values) {
        if (v >= kSmallDifference || v <= -kSmallDifference) {
            return false;
        }
    }
    return true;
}

template <typename Wide>
int InCircleSign(Wide adx, Wide ady, Wide bdx, Wide bdy, Wide cdx, Wide cdy) {
    const Wide alift = adx * adx + ady * ady;
    const Wide blift = bdx * bdx + bdy * bdy;
    const Wide clift = cdx * cdx + cdy * cdy;
    const Wide det = alift * (bdx * cdy - cdx * bdy) + blift * (cdx * ady - adx * cdy) +
                     clift * (adx * bdy - bdx * ady);
    return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

}  // namespace

std::optional<PlanePoint> PlaneFrame::Point(const Decimal& x, const Decimal& y) const {
    const std::optional<Integer> ux = Units(x - originX_, scale_);
    const std::optional<Integer> uy = Units(y - originY_, scale_);
    if (!ux || !uy) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> sx = Small(*ux);
    const std::optional<std::int64_t> sy = Small(*uy);
    if (!sx || !sy) {
        return std::nullopt;
    }
    return PlanePoint{*sx, *sy};
}

Decimal PlaneFrame::SquaredMetres(Int128 units) const {
    return Decimal(ToInteger(units), 2 * scale_);
}

Int128 SquaredDistance(const PlanePoint& a, const PlanePoint& b) {
    const Int128 dx = Int128(a.x) - b.x;
    const Int128 dy = Int128(a.y) - b.y;
    return dx * dx + dy * dy;
}

Int128 Orientation(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (Int128(b.x) - a.x) * (Int128(c.y) - a.y) - (Int128(b.y) - a.y) * (Int128(c.x) - a.x);
}

int OrientationSign(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return SignOf(Orientation(a, b, c));
}

int InCircle(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, const PlanePoint& d) {
    const std::int64_t adx = a.x - d.x;
    const std::int64_t ady = a.y - d.y;
    const std::int64_t bdx = b.x - d.x;
    const std::int64_t bdy = b.y - d.y;
    const std::int64_t cdx = c.x - d.x;
    const std::int64_t cdy = c.y - d.y;
    if (AllSmall({adx, ady, bdx, bdy, cdx, cdy})) {
        return InCircleSign<Int128>(adx, ady, bdx, bdy, cdx, cdy);
    }
    return InCircleSign<Integer>(adx, ady, bdx, bdy, cdx, cdy);
}

Integer ToInteger(Int128 value) {
    const bool negative = value < 0;
    const UInt128 magnitude =
        negative ? static_cast<UInt128>(-(value + 1)) + 1 : static_cast<UInt128>(value);
    Integer result = static_cast<std::uint64_t>(magnitude >> 64);
    result <<= 64;
    result += static_cast<std::uint64_t>(magnitude);
    return negative ? Integer(-result) : result;
}

Decimal ToDecimal(Int128 value) {
    return Decimal(ToInteger(value), 0);
}

Integer IntegerSquareRoot(const Integer& n) {
    return boost::multiprecision::sqrt(n);
}

}  // namespace rokal
