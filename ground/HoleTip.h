#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "decimal/Decimal.h"
#include "ground/Borehole.h"
#include "ground/LayerClass.h"

namespace rokal {

// What a pile asks of the ground, all in m: its socket h, the check zone Z below
// its tip, its top T (when the schedule gives it) and the step its length is
// rounded up to (0 for none).
struct PileDemand {
    Decimal socket;
    Decimal zone;
    std::optional<Decimal> top;
    Decimal lengthStep;
};

// How one hole came out for a pile.
enum class HoleStatus {
    Intact,         // a run of bearing rock holds the socket and the whole check zone
    TooShallow,     // the hole ends in bearing rock before the check zone does
    NoBearingRock,  // no run holds them, and the hole ends in something else
};

// A run of consecutive bearing layers of a hole: layers first..last, from the top
// of the first (depth top) to the bottom of the last (depth bottom), in m below the
// collar.
struct BearingRun {
    std::size_t first = 0;
    std::size_t last = 0;
    Decimal top;
    Decimal bottom;
};

// Where a tip in a run lies: every number of the rule, so that a book can print it
// and a reviewer redo it by hand. Depths are below the hole's collar z0; elevations
// are the collar's less the depth.
struct TipInRun {
    BearingRun run;
    Decimal rockTop;          // z0 − t: the run's top as an elevation
    Decimal rawTip;           // E = z0 − t − h
    Decimal tip;              // E, or with a top T: T − L, L = ceil((T − E)/s)·s
    Decimal tipDepth;         // z0 − tip
    Decimal zoneBottom;       // tip − Z
    Decimal zoneBottomDepth;  // (z0 − tip) + Z: the depth the run must reach
};

// A run the rule passed over, and what lies within its check zone: the first layer
// below the run (a cave, a soil seam, ...), or none when the hole ends first.
struct PassedRun {
    TipInRun at;
    std::optional<std::size_t> feature;
};

// One hole evaluated for one pile by the rule: the first (shallowest) run of
// bearing layers deep enough to hold the tip and the whole check zone below it.
struct HoleTip {
    std::size_t hole = 0;  // the index in the BoreholeSet
    HoleStatus status = HoleStatus::NoBearingRock;
    // Intact: the run that holds the tip. TooShallow: the last run, with the tip
    // computed the same way. NoBearingRock: none.
    std::optional<TipInRun> at;
    // The runs above it that could not hold the check zone, shallowest first.
    std::vector<PassedRun> passed;
    // TooShallow: the depth the hole must reach, (z0 − tip) + Z.
    std::optional<Decimal> requiredDepth;
};

// The rule for one hole, exactly on the decimals of the inputs.
HoleTip EvaluateHole(const BoreholeSet& holes, std::size_t hole, const PileDemand& demand,
                     BearingClasses bearing);

// The runs of bearing layers of a hole, shallowest first.
std::vector<BearingRun> BearingRuns(const Borehole& hole, BearingClasses bearing);

// The tip for a raw tip E: E itself without a top or a step; with both,
// T − ceil((T − E)/s)·s.
Decimal SteppedTip(const Decimal& rawTip, const PileDemand& demand);

}  // namespace rokal
