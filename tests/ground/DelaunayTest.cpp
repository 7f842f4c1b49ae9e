#include "ground/Delaunay.h"

#include <gtest/gtest.h>

#include <random>

namespace rokal {
namespace {

PlanePoint P(std::int64_t x, std::int64_t y) {
    return {x, y};
}

// Every triangle counter-clockwise and no point inside its circle.
void ExpectDelaunay(const std::vector<PlanePoint>& points, const Triangulation& tin) {
    for (std::size_t t = 0; t < tin.TriangleCount(); ++t) {
        const auto c = tin.TriangleCorners(t);
        ASSERT_GT(OrientationSign(points[c[0]], points[c[1]], points[c[2]]), 0) << t;
        for (const PlanePoint& p : points) {
            ASSERT_LE(InCircle(points[c[0]], points[c[1]], points[c[2]], p), 0) << t;
        }
    }
}

TEST(Triangulation, IsDelaunayOnRandomPointsGridsAndCircles) {
    std::mt19937 random(7);
    std::vector<std::vector<PlanePoint>> sets;
    std::vector<PlanePoint> scattered;
    for (int i = 0; i < 400; ++i) {
        scattered.push_back(P(random() % 100000, random() % 100000));
    }
    sets.push_back(scattered);
    // A survey grid: every cell's four corners lie on one circle.
    std::vector<PlanePoint> grid;
    for (int i = 0; i < 15; ++i) {
        for (int j = 0; j < 12; ++j) {
            grid.push_back(P(i * 40000, j * 30000));
        }
    }
    sets.push_back(grid);
    // Points on a line first, then one off it, and duplicates.
    sets.push_back({P(0, 0), P(1, 1), P(2, 2), P(3, 3), P(5, 0), P(2, 2), P(6, 7), P(0, 0)});
    // Coordinates of survey grids in µm, far from the origin: beyond the fast path.
    std::vector<PlanePoint> large;
    for (int i = 0; i < 60; ++i) {
        large.push_back(P(3012000000000 + static_cast<std::int64_t>(random() % 900000000000),
                          512000000000 + static_cast<std::int64_t>(random() % 900000000000)));
    }
    sets.push_back(large);
    for (const auto& points : sets) {
        const Triangulation tin(points);
        ExpectDelaunay(points, tin);
        EXPECT_GT(tin.TriangleCount(), 0u);
    }
    // 15 × 12 grid points, 50 on the hull: 2·180 − 2 − 50 triangles.
    EXPECT_EQ(Triangulation(grid).TriangleCount(), 308u);
}

TEST(Triangulation, HasNoTrianglesForPointsOnALine) {
    const Triangulation line({P(0, 0), P(2, 2), P(1, 1), P(5, 5)});
    EXPECT_EQ(line.TriangleCount(), 0u);
    EXPECT_FALSE(line.Locate(P(1, 1), 0));
}

TEST(Triangulation, LocatesPointsInsideOnEdgesAndOutside) {
    const std::vector<PlanePoint> points = {P(0, 0), P(10, 0), P(0, 10), P(10, 10), P(5, 12)};
    const Triangulation tin(points);
    std::mt19937 random(11);
    for (int i = 0; i < 500; ++i) {
        const PlanePoint p = P(static_cast<std::int64_t>(random() % 14) - 2,
                               static_cast<std::int64_t>(random() % 16) - 2);
        const auto found = tin.Locate(p, static_cast<std::size_t>(random() % points.size()));
        // Inside the hull of the five points exactly when found, and then inside the
        // triangle found, its edges included.
        bool inside = p.x >= 0 && p.x <= 10 && p.y >= 0 &&
                      (p.y <= 10 || OrientationSign(P(10, 10), P(5, 12), p) >= 0) &&
                      (p.y <= 10 || OrientationSign(P(5, 12), P(0, 10), p) >= 0);
        ASSERT_EQ(found.has_value(), inside) << p.x << "," << p.y;
        if (found) {
            const auto& c = *found;
            EXPECT_GE(OrientationSign(points[c[0]], points[c[1]], p), 0);
            EXPECT_GE(OrientationSign(points[c[1]], points[c[2]], p), 0);
            EXPECT_GE(OrientationSign(points[c[2]], points[c[0]], p), 0);
        }
    }
}

TEST(PlaneGeometry, DecidesCirclesExactlyWhereDoublesCannot) {
    // The corners of a rectangle lie on one circle: a fourth corner exactly on it,
    // and one unit off either way; small sides (in 128 bits) and large ones.
    const std::int64_t base = std::int64_t{1} << 40;
    for (const std::int64_t unit : {std::int64_t{1000000}, std::int64_t{1000000000000}}) {
        const PlanePoint a = P(base, base);
        const PlanePoint b = P(base + 3 * unit, base);
        const PlanePoint c = P(base + 3 * unit, base + 4 * unit);
        EXPECT_EQ(InCircle(a, b, c, P(base, base + 4 * unit)), 0) << unit;
        EXPECT_EQ(InCircle(a, b, c, P(base + 1, base + 4 * unit)), 1) << unit;
        EXPECT_EQ(InCircle(a, b, c, P(base - 1, base + 4 * unit)), -1) << unit;
    }
    EXPECT_EQ(OrientationSign(P(base, base), P(base + 1000000000000, base + 1),
                              P(base - 1000000000000, base - 1)),
              0);
}

}  // namespace
}  // namespace rokal
