#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "ground/PlaneGeometry.h"

namespace rokal {

// The Delaunay triangulation of a set of points, built by a sweep in x with edge
// flips on exact predicates (PlaneGeometry.h): no circle through a triangle holds
// another point inside. Of points at one place only the first given takes part. A
// set whose points all lie on one line has no triangles. Where four or more points
// lie on one circle, the triangles the sweep made stand (any of them is Delaunay).
class Triangulation {
  public:
    Triangulation() = default;
    explicit Triangulation(std::vector<PlanePoint> points);

    // A triangle's corners as indices of the points given, counter-clockwise.
    using Corners = std::array<std::size_t, 3>;

    std::size_t TriangleCount() const { return triangles_.size(); }
    Corners TriangleCorners(std::size_t triangle) const;

    // The triangle that holds p, on its edges and corners included, or nullopt when
    // p lies outside the points' hull. The search starts at a triangle of the point
    // `start` (a point near p, such as the nearest one, makes it short).
    std::optional<Corners> Locate(const PlanePoint& p, std::size_t start) const;

  private:
    struct Triangle {
        std::array<int, 3> v;  // corners, counter-clockwise
        std::array<int, 3> n;  // the triangle across the edge opposite v[i]; -1 on the hull
    };

    void Build(std::vector<int> order);
    bool StartWithLine(const std::vector<int>& order, std::size_t& next);
    void Insert(int p);
    int AddTriangle(int a, int b, int c);
    void SetNeighbour(int t, int a, int b, int other);
    void Legalize(int t, int p);
    void Note(int t);
    int Opposite(int t, int a, int b) const;
    const PlanePoint& At(int point) const;

    std::vector<PlanePoint> points_;
    std::vector<Triangle> triangles_;
    // The hull, counter-clockwise: next and previous point, and the triangle whose
    // edge runs from a hull point to the next.
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<int> hullTriangle_;
    std::vector<int> pointTriangle_;  // a triangle of each point, -1 for none
    std::vector<int> alias_;  // the point standing for each (itself, or the first at its place)
    int last_ = -1;           // the last point inserted
};

}  // namespace rokal
