#include "cad/PlaneTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rokal {
namespace {

Decimal FromDouble(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", PlaneTransform::kInexactDecimals, value);
    return *Decimal::Read(std::string_view(text));
}

Decimal Held(const Decimal& value, bool exact) {
    return exact ? value : value.Rounded(PlaneTransform::kInexactDecimals);
}

struct CosSin {
    Decimal cos;
    Decimal sin;
    bool exact;
};

CosSin CosSinOf(const Decimal& degrees) {
    const Decimal turn(360);
    // The angle as a remainder of whole right angles, when it is one.
    const Decimal quarters = Decimal::Divide(degrees, Decimal(90), 0, Rounding::Down);
    if (quarters * Decimal(90) == degrees) {
        const int q = static_cast<int>(((quarters.Units() % 4) + 4) % 4);
        static const int kCos[] = {1, 0, -1, 0};
        static const int kSin[] = {0, 1, 0, -1};
        return {Decimal(kCos[q]), Decimal(kSin[q]), true};
    }
    const double radians = degrees.ToDouble() * std::acos(-1.0) / 180.0;
    return {FromDouble(std::cos(radians)), FromDouble(std::sin(radians)), false};
}

}  // namespace

DxfPoint PlaneTransform::Apply(const DxfPoint& p) const {
    return {Held(a * p.x + b * p.y + tx, exact), Held(c * p.x + d * p.y + ty, exact)};
}

PlaneTransform PlaneTransform::Then(const PlaneTransform& in) const {
    PlaneTransform out;
    out.exact = exact && in.exact;
    out.a = Held(a * in.a + b * in.c, out.exact);
    out.b = Held(a * in.b + b * in.d, out.exact);
    out.c = Held(c * in.a + d * in.c, out.exact);
    out.d = Held(c * in.b + d * in.d, out.exact);
    out.tx = Held(a * in.tx + b * in.ty + tx, out.exact);
    out.ty = Held(c * in.tx + d * in.ty + ty, out.exact);
    const Decimal* entries[] = {&out.a, &out.b, &out.c, &out.d, &out.tx, &out.ty};
    if (out.exact && std::any_of(std::begin(entries), std::end(entries), [](const Decimal* v) {
            return v->Scale() > kMostExactDecimals;
        })) {
        out.exact = false;
        for (Decimal* v : {&out.a, &out.b, &out.c, &out.d, &out.tx, &out.ty}) {
            *v = v->Rounded(kInexactDecimals);
        }
    }
    return out;
}

bool PlaneTransform::TooLarge() const {
    static const Decimal kLargest(1000000000000LL);
    for (const Decimal* v : {&a, &b, &c, &d, &tx, &ty}) {
        if (*v > kLargest || *v < -kLargest) {
            return true;
        }
    }
    return false;
}

std::optional<Decimal> PlaneTransform::Scale() const {
    if (b.Sign() == 0 && c.Sign() == 0 && (a == d || a == -d)) {
        return a.Sign() < 0 ? -a : a;
    }
    if (a.Sign() == 0 && d.Sign() == 0 && (b == c || b == -c)) {
        return b.Sign() < 0 ? -b : b;
    }
    if (exact) {
        return std::nullopt;
    }
    // A rotation by another angle: a similarity when (a, c) and (b, d) are the same
    // length and at right angles.
    const double ad = a.ToDouble(), bd = b.ToDouble(), cd = c.ToDouble(), dd = d.ToDouble();
    const double first = std::hypot(ad, cd);
    const double second = std::hypot(bd, dd);
    const double tolerance = 1e-9 * std::max(first, second);
    if (std::fabs(first - second) > tolerance || std::fabs(ad * bd + cd * dd) > tolerance * first) {
        return std::nullopt;
    }
    return FromDouble(first);
}

PlaneTransform InsertTransform(const DxfEntity& insert, const DxfPoint& base) {
    const CosSin r = CosSinOf(insert.rotation);
    const Decimal e(insert.mirrored ? -1 : 1);
    PlaneTransform t;
    t.exact = r.exact;
    t.a = e * r.cos * insert.xScale;
    t.b = -(e * r.sin * insert.yScale);
    t.c = r.sin * insert.xScale;
    t.d = r.cos * insert.yScale;
    const DxfPoint origin = PlanePoint(insert);
    t.tx = Held(origin.x - (t.a * base.x + t.b * base.y), t.exact);
    t.ty = Held(origin.y - (t.c * base.x + t.d * base.y), t.exact);
    return t;
}

DxfPoint PlanePoint(const DxfEntity& entity) {
    // The arbitrary axis algorithm for the extrusion (0, 0, -1): x to -x, y kept.
    if (entity.mirrored) {
        return {-entity.point.x, entity.point.y};
    }
    return entity.point;
}

}  // namespace rokal
