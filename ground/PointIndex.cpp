#include "ground/PointIndex.h"

#include <algorithm>

namespace rokal {
namespace {

std::int64_t Coordinate(const PlanePoint& p, int axis) {
    return axis == 0 ? p.x : p.y;
}

}  // namespace

PointIndex::PointIndex(std::vector<PlanePoint> points) : points_(std::move(points)) {
    order_.resize(points_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        order_[i] = i;
    }
    Build(0, order_.size(), 0);
}

void PointIndex::Build(std::size_t begin, std::size_t end, int axis) {
    if (end - begin <= 1) {
        return;
    }
    const std::size_t mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(begin),
                     order_.begin() + static_cast<std::ptrdiff_t>(mid),
                     order_.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](std::size_t a, std::size_t b) {
                         return Coordinate(points_[a], axis) < Coordinate(points_[b], axis);
                     });
    Build(begin, mid, 1 - axis);
    Build(mid + 1, end, 1 - axis);
}

std::vector<std::size_t> PointIndex::Within(const PlanePoint& centre, Int128 maxSquared) const {
    std::vector<std::size_t> found;
    WithinIn(0, order_.size(), 0, centre, maxSquared, found);
    std::sort(found.begin(), found.end());
    return found;
}

void PointIndex::WithinIn(std::size_t begin, std::size_t end, int axis, const PlanePoint& centre,
                          Int128 maxSquared, std::vector<std::size_t>& found) const {
    if (begin >= end) {
        return;
    }
    const std::size_t mid = begin + (end - begin) / 2;
    const PlanePoint& median = points_[order_[mid]];
    if (SquaredDistance(median, centre) <= maxSquared) {
        found.push_back(order_[mid]);
    }
    const Int128 gap = Int128(Coordinate(centre, axis)) - Coordinate(median, axis);
    // The left side holds coordinates <= the median's, the right side >= it.
    if (gap <= 0 || gap * gap <= maxSquared) {
        WithinIn(begin, mid, 1 - axis, centre, maxSquared, found);
    }
    if (gap >= 0 || gap * gap <= maxSquared) {
        WithinIn(mid + 1, end, 1 - axis, centre, maxSquared, found);
    }
}

std::vector<std::pair<Int128, std::size_t>> PointIndex::Nearest(const PlanePoint& centre,
                                                                std::size_t k) const {
    std::vector<std::pair<Int128, std::size_t>> best;
    if (k == 0) {
        return best;
    }
    best.reserve(k + 1);
    NearestIn(0, order_.size(), 0, centre, k, best);
    std::sort_heap(best.begin(), best.end());
    return best;
}

// best is a max-heap of (squared distance, index): its front is the worst kept.
void PointIndex::NearestIn(std::size_t begin, std::size_t end, int axis, const PlanePoint& centre,
                           std::size_t k, std::vector<std::pair<Int128, std::size_t>>& best) const {
    if (begin >= end) {
        return;
    }
    const std::size_t mid = begin + (end - begin) / 2;
    const std::size_t index = order_[mid];
    const std::pair<Int128, std::size_t> candidate(SquaredDistance(points_[index], centre), index);
    if (best.size() < k) {
        best.push_back(candidate);
        std::push_heap(best.begin(), best.end());
    } else if (candidate < best.front()) {
        std::pop_heap(best.begin(), best.end());
        best.back() = candidate;
        std::push_heap(best.begin(), best.end());
    }
    const Int128 gap = Int128(Coordinate(centre, axis)) - Coordinate(points_[index], axis);
    const bool leftFirst = gap <= 0;
    for (int side = 0; side < 2; ++side) {
        const bool left = (side == 0) == leftFirst;
        // The far side is searched only while it may hold a point as near as the worst
        // kept: a tie may still win on its lower index.
        if (side == 1 && best.size() == k && gap * gap > best.front().first) {
            break;
        }
        if (left) {
            NearestIn(begin, mid, 1 - axis, centre, k, best);
        } else {
            NearestIn(mid + 1, end, 1 - axis, centre, k, best);
        }
    }
}

}  // namespace rokal
