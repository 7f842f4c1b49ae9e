#pragma once

#include "cad/DxfDrawing.h"
#include "decimal/Decimal.h"

namespace rokal {

// An affine map of the plane, x' = a·x + b·y + tx, y' = c·x + d·y + ty, on exact
// decimals. It stays exact through translations, scales, mirrors and rotations by
// whole right angles; any other rotation makes it inexact, its entries then held to
// kInexactDecimals places.
struct PlaneTransform {
    static constexpr int kInexactDecimals = 15;
    // An exact map whose entries need more decimals is held inexact from then on.
    static constexpr int kMostExactDecimals = 40;

    Decimal a{1}, b{0}, c{0}, d{1}, tx{0}, ty{0};
    bool exact = true;

    DxfPoint Apply(const DxfPoint& p) const;
    // This map after `inner`: (this ∘ inner)(p) = this(inner(p)).
    PlaneTransform Then(const PlaneTransform& inner) const;
    // True when an entry is beyond ±10¹², a scale no plan has.
    bool TooLarge() const;
    // How a length grows, when the map keeps circles circles; nullopt otherwise.
    std::optional<Decimal> Scale() const;
};

// The map of a block reference: block coordinates to the coordinates the INSERT
// lies in (base point to the insertion point, scaled, rotated, mirrored by an
// extrusion of (0, 0, -1)).
PlaneTransform InsertTransform(const DxfEntity& insert, const DxfPoint& base);

// An entity's point from its OCS into the coordinates it lies in.
DxfPoint PlanePoint(const DxfEntity& entity);

}  // namespace rokal
