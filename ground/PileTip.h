#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "decimal/Decimal.h"
#include "ground/HoleTip.h"
#include "ground/PileSite.h"
#include "ground/TipSettings.h"

namespace rokal {

// How a pile's tip was found.
enum class TipMode {
    None,      // no holes and no place: the pile has no tip
    Hole,      // from its own holes: named in its 孔号 cell, or within its circle
    Estimate,  // from the holes around it
};

// What the holes say about a pile's tip.
enum class TipStatus {
    Intact,          // every hole holds the socket and the check zone
    HoleTooShallow,  // a hole ends in bearing rock above the check zone's bottom
    NoBearingRock,   // a hole found no run of bearing rock to hold them
    Estimated,       // estimated from the holes around the pile
};

// A cave the shaft goes through in the governing hole: the layer and the part of it
// between the pile top's depth and the rock top's (the collar when there is no
// top), depths in m.
struct CaveCrossing {
    std::size_t layer = 0;
    Decimal top;
    Decimal bottom;
};

// A tip interpolated on a triangle of holes: each corner's weight is exactly its
// numerator over the denominator (twice the areas of the sub-triangles, in the
// exact frame's units). The interpolated tip and rock top are rounded down to
// 0.01 m; the tip is then never above the rock top less the socket, and goes to
// the length step.
struct TinInterpolation {
    std::array<std::size_t, 3> corners{};  // indices into PileTip::holes
    std::array<Decimal, 3> numerators;
    Decimal denominator;
    Decimal tip;      // the weighted tips, rounded down to 0.01 m
    Decimal rockTop;  // the weighted rock tops, rounded down to 0.01 m
};

// Everything the rule found for one pile, every number of its trace: enough for a
// book to print "持力层顶 ZK12 孔深 12.30 m，标高 1021.45 m；桩底 1019.35 m；其下
// 5.00 m（至 1014.35 m）内无溶洞、破碎带、软弱夹层" and for a reviewer to redo the
// tip by hand. Elevations and lengths are in m, exact decimals.
struct PileTip {
    TipMode mode = TipMode::None;
    TipStatus status = TipStatus::Intact;
    EstimateMethod method = EstimateMethod::Lowest;  // for an estimate
    PileDemand demand;                               // h, Z, T and the length step the rule used
    Decimal diameter;                                // d, m

    // Hole mode: each of the pile's holes, in its 孔号 cell's order or else the
    // files'. Estimate: the holes used (the k nearest, nearest first; the nearest;
    // or the triangle's three in the files' order).
    std::vector<HoleTip> holes;
    // The hole that decided (an index into holes): the lowest tip (the first on a
    // tie; for an estimate the nearer); for a tin estimate the nearest corner; with
    // NoBearingRock the first hole without bearing rock.
    std::optional<std::size_t> governing;

    // The pile's numbers; none with NoBearingRock.
    std::optional<Decimal> rockTop;         // the top of the bearing rock the socket starts in
    std::optional<Decimal> tip;             // 桩底标高
    std::optional<Decimal> zoneBottom;      // tip − Z
    std::optional<Decimal> length;          // T − tip, with a top
    std::optional<Decimal> socket;          // rock top − tip, the actual socket (>= h)
    std::optional<Decimal> concreteVolume;  // π·d²/4·L, m³, to 0.01 m³
    // HoleTooShallow: the depth the governing hole (else the first one too
    // shallow) must reach.
    std::optional<Decimal> requiredHoleDepth;
    // The rock tops' spread among the holes that have one (max − min).
    std::optional<Decimal> spread;

    // The caves the shaft crosses in the governing hole, and their total height.
    std::vector<CaveCrossing> caves;
    Decimal caveHeight;
    // The least frk of the governing hole's layers along the socket that carry one.
    std::optional<Decimal> minFrk;
    std::optional<std::size_t> minFrkLayer;  // that layer, in the governing hole
    std::optional<Decimal> rowFrk;           // the schedule row's frk, MPa
    bool frkBelowRow = false;                // the least frk below the row's: a warning

    // Estimates.
    bool provisional = false;                // a used hole is too shallow
    bool outsideHull = false;                // tin: outside the holes' hull, the nearest hole's tip
    std::optional<std::size_t> nearestHole;  // its index in the BoreholeSet
    std::optional<Decimal> nearestDistance;  // m, rounded down to 0.01
    bool nearestTooFar = false;              // beyond TipSettings::nearestLimit
    std::optional<TinInterpolation> tin;

    bool spreadTooLarge = false;  // spread beyond TipSettings::spreadLimit
    // Hole mode: named holes farther from the pile's centre than the limit (indices
    // into holes) with their distances (m, rounded down to 0.01).
    std::vector<std::pair<std::size_t, Decimal>> farHoles;

    // Cells the pile cannot be placed with (no tip then), and a top that is not
    // above the tip.
    std::vector<SiteError> errors;

    bool HasTip() const { return tip.has_value(); }
    // A hole too shallow or without bearing rock, and an error, fail the pile.
    bool Fails() const {
        return mode != TipMode::None &&
               (status == TipStatus::HoleTooShallow || status == TipStatus::NoBearingRock);
    }
    bool Bad() const { return !errors.empty(); }
};

}  // namespace rokal
