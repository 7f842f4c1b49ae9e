#pragma once

#include <cstdint>
#include <optional>

#include "decimal/Decimal.h"

namespace rokal {

// A signed 128-bit integer, wide enough for the exact products of plane coordinates.
__extension__ typedef __int128 Int128;
__extension__ constexpr Int128 kMaxInt128 =
    static_cast<Int128>((static_cast<unsigned __int128>(1) << 127) - 1);

// A point of the plane in whole units of 10^-scale m from a frame's origin, so that
// every predicate on it is exact integer arithmetic.
struct PlanePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const PlanePoint& other) const { return x == other.x && y == other.y; }
};

// The exact integer frame of a site: a scale (decimals) and an origin. Points must
// lie within 2^60 units of the origin, so that squared distances and the
// orientation determinant fit in 128 bits.
class PlaneFrame {
  public:
    PlaneFrame() = default;
    PlaneFrame(int scale, Decimal originX, Decimal originY)
        : scale_(scale), originX_(std::move(originX)), originY_(std::move(originY)) {}

    // The point, or nullopt when a coordinate has more decimals than the scale or
    // lies too far from the origin.
    std::optional<PlanePoint> Point(const Decimal& x, const Decimal& y) const;
    int Scale() const { return scale_; }

    // A squared distance in units², as m² exactly.
    Decimal SquaredMetres(Int128 units) const;

  private:
    int scale_ = 0;
    Decimal originX_;
    Decimal originY_;
};

// The largest distance of a point from its frame's origin, in units.
inline constexpr std::int64_t kMaxPlaneUnits = std::int64_t{1} << 60;

// Squared distance of two points.
Int128 SquaredDistance(const PlanePoint& a, const PlanePoint& b);

// Twice the signed area of a, b, c: positive when they turn counter-clockwise.
Int128 Orientation(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c);
int OrientationSign(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c);

// Positive when d lies inside the circle through a, b, c (counter-clockwise), zero
// on it, negative outside; exact.
int InCircle(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, const PlanePoint& d);

// The integer as a Decimal.
Decimal ToDecimal(Int128 value);
Decimal::Integer ToInteger(Int128 value);

// floor(sqrt(n)) of a non-negative integer.
Decimal::Integer IntegerSquareRoot(const Decimal::Integer& n);

}  // namespace rokal
