#pragma once

#include <memory>
#include <optional>

#include "ground/Borehole.h"
#include "ground/Delaunay.h"
#include "ground/PileSite.h"
#include "ground/PileTip.h"
#include "ground/PlaneGeometry.h"
#include "ground/PointIndex.h"
#include "ground/TipSettings.h"

namespace rokal {

// Finds where each pile ends from the boreholes (the rule of HoleTip.h for each
// hole, then for the pile):
// - its holes are those its 孔号 cell names, else every hole whose centre lies
//   within its circle (distance <= d/2); found: hole mode, the lowest tip of them
//   governs, and the pile fails when a hole is too shallow or finds no bearing rock;
// - with none but X and Y given: an estimate from the holes around it (lowest,
//   nearest or tin, TipSettings::estimate);
// - else no tip.
// Then the length T − tip, the actual socket, the caves the shaft crosses in the
// governing hole, the concrete volume, the least frk along the socket and the
// flags. Every number is exact decimal arithmetic on the inputs' texts; places are
// compared on an exact integer frame (PlaneGeometry.h).
class TipSolver {
  public:
    // Where a pile's holes are: found once for a pile, whatever its socket depth.
    struct Located {
        TipMode mode = TipMode::None;
        // Hole mode: the pile's holes. Estimate: the k nearest, nearest first (each
        // with its squared distance in the frame's units); or a tin's triangle.
        std::vector<std::size_t> holes;
        std::vector<Int128> squaredDistances;
        std::optional<Triangulation::Corners> triangle;
        std::optional<PlanePoint> centre;
        bool outsideHull = false;
        std::vector<SiteError> errors;
    };

    // Throws BoreholeFileError for a hole whose coordinates are too far apart to be
    // compared exactly (more than 2^60 units of the finest decimal they are written
    // with; coordinates with up to 6 decimals are always compared exactly).
    TipSolver(std::shared_ptr<const BoreholeSet> holes, TipSettings settings);

    // The tip of a pile at site with diameter d (mm), socket h (m) and, for the frk
    // warning, the row's frk (MPa; null for none).
    PileTip Solve(const PileSite& site, const Decimal& diameterMm, const Decimal& socketMetres,
                  const Decimal* rowFrk = nullptr) const;
    // The same in two steps, so that a pile's tip for another socket depth (design's
    // proposal) looks its holes up once.
    Located Locate(const PileSite& site, const Decimal& diameterMm) const;
    PileTip Solve(const Located& located, const PileSite& site, const Decimal& diameterMm,
                  const Decimal& socketMetres, const Decimal* rowFrk = nullptr) const;

    const BoreholeSet& Holes() const { return *holes_; }
    const TipSettings& Settings() const { return settings_; }

  private:
    void HoleMode(PileTip& tip, const std::vector<std::size_t>& holes) const;
    void Estimate(PileTip& tip, const Located& located) const;
    void EstimateFromHoles(PileTip& tip, const std::vector<std::size_t>& used) const;
    void EstimateOnTriangle(PileTip& tip, const PlanePoint& centre,
                            const Triangulation::Corners& corners) const;
    void FinishTip(PileTip& tip, const Decimal* rowFrk) const;
    Decimal Distance(Int128 squared) const;

    std::shared_ptr<const BoreholeSet> holes_;
    TipSettings settings_;
    PlaneFrame frame_;
    PointIndex index_;
    std::optional<Triangulation> triangulation_;
};

}  // namespace rokal
