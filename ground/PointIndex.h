#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ground/PlaneGeometry.h"

namespace rokal {

// A static k-d tree of points for the look-ups a schedule makes of its holes: every
// point within a distance of a pile's centre, and the k nearest points. Distances
// are compared exactly, on squared integer distances; points at the same distance
// come in the order they were given.
class PointIndex {
  public:
    PointIndex() = default;
    // The points, indexed in the order given.
    explicit PointIndex(std::vector<PlanePoint> points);

    // The indices of the points whose squared distance from centre is at most
    // maxSquared, in increasing index order.
    std::vector<std::size_t> Within(const PlanePoint& centre, Int128 maxSquared) const;

    // The k nearest points (fewer when there are fewer), nearest first, each with its
    // squared distance; ties go to the lower index.
    std::vector<std::pair<Int128, std::size_t>> Nearest(const PlanePoint& centre,
                                                        std::size_t k) const;

    std::size_t Size() const { return points_.size(); }
    const PlanePoint& operator[](std::size_t i) const { return points_[i]; }

  private:
    void Build(std::size_t begin, std::size_t end, int axis);
    void WithinIn(std::size_t begin, std::size_t end, int axis, const PlanePoint& centre,
                  Int128 maxSquared, std::vector<std::size_t>& found) const;
    void NearestIn(std::size_t begin, std::size_t end, int axis, const PlanePoint& centre,
                   std::size_t k, std::vector<std::pair<Int128, std::size_t>>& best) const;

    std::vector<PlanePoint> points_;
    std::vector<std::size_t> order_;  // the tree: medians of alternating axes
};

}  // namespace rokal
