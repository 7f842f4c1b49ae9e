#include "ground/Delaunay.h"

#include <algorithm>
#include <utility>

namespace rokal {
namespace {

int Next(int k) {
    return k == 2 ? 0 : k + 1;
}

int After(int k) {
    return k == 0 ? 2 : k - 1;
}

}  // namespace

Triangulation::Triangulation(std::vector<PlanePoint> points) : points_(std::move(points)) {
    const int count = static_cast<int>(points_.size());
    next_.assign(points_.size(), -1);
    prev_.assign(points_.size(), -1);
    hullTriangle_.assign(points_.size(), -1);
    pointTriangle_.assign(points_.size(), -1);
    alias_.resize(points_.size());
    std::vector<int> order(points_.size());
    for (int i = 0; i < count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        alias_[static_cast<std::size_t>(i)] = i;
    }
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const PlanePoint& p = points_[static_cast<std::size_t>(a)];
        const PlanePoint& q = points_[static_cast<std::size_t>(b)];
        return p.x != q.x ? p.x < q.x : (p.y != q.y ? p.y < q.y : a < b);
    });
    // Of points at one place, the first given stands for the others.
    std::vector<int> distinct;
    distinct.reserve(order.size());
    for (int i : order) {
        if (!distinct.empty() && points_[static_cast<std::size_t>(distinct.back())] ==
                                     points_[static_cast<std::size_t>(i)]) {
            alias_[static_cast<std::size_t>(i)] = distinct.back();
            continue;
        }
        distinct.push_back(i);
    }
    Build(std::move(distinct));
}

Triangulation::Corners Triangulation::TriangleCorners(std::size_t triangle) const {
    const Triangle& t = triangles_[triangle];
    return {static_cast<std::size_t>(t.v[0]), static_cast<std::size_t>(t.v[1]),
            static_cast<std::size_t>(t.v[2])};
}

const PlanePoint& Triangulation::At(int point) const {
    return points_[static_cast<std::size_t>(point)];
}

void Triangulation::Build(std::vector<int> order) {
    std::size_t next = 0;
    if (order.size() < 3 || !StartWithLine(order, next)) {
        return;
    }
    triangles_.reserve(2 * order.size());
    for (; next < order.size(); ++next) {
        Insert(order[next]);
    }
}

// The first points up to the first one off their line: a fan of triangles from it
// to the points on the line. False when every point lies on one line.
bool Triangulation::StartWithLine(const std::vector<int>& order, std::size_t& next) {
    std::size_t k = 2;
    while (k < order.size() && OrientationSign(At(order[0]), At(order[1]), At(order[k])) == 0) {
        ++k;
    }
    if (k == order.size()) {
        return false;
    }
    const int apex = order[k];
    const bool left = OrientationSign(At(order[0]), At(order[1]), At(apex)) > 0;
    int previous = -1;
    for (std::size_t i = 0; i + 1 < k; ++i) {
        const int a = left ? order[i] : order[i + 1];
        const int b = left ? order[i + 1] : order[i];
        const int t = AddTriangle(a, b, apex);
        if (previous >= 0) {
            SetNeighbour(t, order[i], apex, previous);
            SetNeighbour(previous, order[i], apex, t);
        }
        previous = t;
    }
    // The hull runs along the line and back through the apex.
    std::vector<int> hull;
    if (left) {
        hull.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
        hull.assign(order.rbegin() + static_cast<std::ptrdiff_t>(order.size() - k), order.rend());
    }
    hull.push_back(apex);
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const int a = hull[i];
        const int b = hull[(i + 1) % hull.size()];
        next_[static_cast<std::size_t>(a)] = b;
        prev_[static_cast<std::size_t>(b)] = a;
    }
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        Note(static_cast<int>(t));
    }
    last_ = apex;
    next = k + 1;
    return true;
}

// A point beyond every point inserted so far (the sweep's order): triangles to every
// hull edge it sees, then flips until the triangulation is Delaunay again. The point
// inserted last is on the hull and seen from p, so the edges p sees run through it.
void Triangulation::Insert(int p) {
    const PlanePoint& at = At(p);
    const auto sees = [&](int a, int b) { return OrientationSign(At(a), At(b), at) < 0; };
    int first = last_;
    while (sees(prev_[static_cast<std::size_t>(first)], first)) {
        first = prev_[static_cast<std::size_t>(first)];
    }
    int end = last_;
    while (sees(end, next_[static_cast<std::size_t>(end)])) {
        end = next_[static_cast<std::size_t>(end)];
    }
    std::vector<int> added;
    for (int a = first; a != end; a = next_[static_cast<std::size_t>(a)]) {
        const int b = next_[static_cast<std::size_t>(a)];
        const int inner = hullTriangle_[static_cast<std::size_t>(a)];
        const int t = AddTriangle(b, a, p);
        SetNeighbour(t, a, b, inner);
        SetNeighbour(inner, a, b, t);
        if (!added.empty()) {
            SetNeighbour(t, a, p, added.back());
            SetNeighbour(added.back(), a, p, t);
        }
        added.push_back(t);
    }
    next_[static_cast<std::size_t>(first)] = p;
    prev_[static_cast<std::size_t>(p)] = first;
    next_[static_cast<std::size_t>(p)] = end;
    prev_[static_cast<std::size_t>(end)] = p;
    for (int t : added) {
        Note(t);
    }
    for (int t : added) {
        Legalize(t, p);
    }
    last_ = p;
}

int Triangulation::AddTriangle(int a, int b, int c) {
    triangles_.push_back({{a, b, c}, {-1, -1, -1}});
    return static_cast<int>(triangles_.size() - 1);
}

void Triangulation::SetNeighbour(int t, int a, int b, int other) {
    Triangle& tri = triangles_[static_cast<std::size_t>(t)];
    for (int k = 0; k < 3; ++k) {
        const int u = tri.v[static_cast<std::size_t>(Next(k))];
        const int w = tri.v[static_cast<std::size_t>(After(k))];
        if ((u == a && w == b) || (u == b && w == a)) {
            tri.n[static_cast<std::size_t>(k)] = other;
            return;
        }
    }
}

// Keeps the hull's and the points' triangles up to date after t changed.
void Triangulation::Note(int t) {
    const Triangle& tri = triangles_[static_cast<std::size_t>(t)];
    for (int k = 0; k < 3; ++k) {
        pointTriangle_[static_cast<std::size_t>(tri.v[static_cast<std::size_t>(k)])] = t;
        if (tri.n[static_cast<std::size_t>(k)] < 0) {
            hullTriangle_[static_cast<std::size_t>(tri.v[static_cast<std::size_t>(Next(k))])] = t;
        }
    }
}

// The corner of t that is neither a nor b.
int Triangulation::Opposite(int t, int a, int b) const {
    for (int v : triangles_[static_cast<std::size_t>(t)].v) {
        if (v != a && v != b) {
            return v;
        }
    }
    return -1;
}

// Flips the edges opposite p while the triangle beyond holds its far corner inside
// the circle through p's triangle.
void Triangulation::Legalize(int start, int p) {
    std::vector<int> pending = {start};
    while (!pending.empty()) {
        const int t = pending.back();
        pending.pop_back();
        Triangle& tri = triangles_[static_cast<std::size_t>(t)];
        int i = 0;
        while (tri.v[static_cast<std::size_t>(i)] != p) {
            ++i;
        }
        const int a = tri.v[static_cast<std::size_t>(Next(i))];
        const int b = tri.v[static_cast<std::size_t>(After(i))];
        const int u = tri.n[static_cast<std::size_t>(i)];
        if (u < 0) {
            continue;
        }
        const int d = Opposite(u, a, b);
        if (InCircle(At(p), At(a), At(b), At(d)) <= 0) {
            continue;
        }
        // t = (p, a, b) and u = (d, b, a) become t = (p, a, d) and u = (p, d, b).
        const Triangle oldT = tri;
        const Triangle oldU = triangles_[static_cast<std::size_t>(u)];
        const auto across = [](const Triangle& from, int corner) {
            for (int k = 0; k < 3; ++k) {
                if (from.v[static_cast<std::size_t>(k)] == corner) {
                    return from.n[static_cast<std::size_t>(k)];
                }
            }
            return -1;
        };
        const int tA = across(oldT, a);  // across (b, p)
        const int tB = across(oldT, b);  // across (p, a)
        const int uA = across(oldU, a);  // across (d, b)
        const int uB = across(oldU, b);  // across (a, d)
        triangles_[static_cast<std::size_t>(t)] = {{p, a, d}, {uB, u, tB}};
        triangles_[static_cast<std::size_t>(u)] = {{p, d, b}, {uA, tA, t}};
        if (uB >= 0) {
            SetNeighbour(uB, a, d, t);
        }
        if (tA >= 0) {
            SetNeighbour(tA, b, p, u);
        }
        Note(t);
        Note(u);
        pending.push_back(t);
        pending.push_back(u);
    }
}

std::optional<Triangulation::Corners> Triangulation::Locate(const PlanePoint& p,
                                                            std::size_t start) const {
    if (triangles_.empty()) {
        return std::nullopt;
    }
    int t = start < alias_.size() ? pointTriangle_[static_cast<std::size_t>(alias_[start])] : -1;
    if (t < 0) {
        t = 0;
    }
    // A walk toward p: across any edge p lies beyond. On a Delaunay triangulation it
    // never comes back to a triangle; the bound is a guard.
    for (std::size_t steps = 0; steps <= triangles_.size(); ++steps) {
        const Triangle& tri = triangles_[static_cast<std::size_t>(t)];
        int across = -2;
        for (int k = 0; k < 3 && across == -2; ++k) {
            const int a = tri.v[static_cast<std::size_t>(Next(k))];
            const int b = tri.v[static_cast<std::size_t>(After(k))];
            if (OrientationSign(At(a), At(b), p) < 0) {
                across = tri.n[static_cast<std::size_t>(k)];
            }
        }
        if (across == -2) {
            return TriangleCorners(static_cast<std::size_t>(t));
        }
        if (across == -1) {
            return std::nullopt;
        }
        t = across;
    }
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        const Triangle& tri = triangles_[i];
        bool inside = true;
        for (int k = 0; k < 3 && inside; ++k) {
            inside = OrientationSign(At(tri.v[static_cast<std::size_t>(Next(k))]),
                                     At(tri.v[static_cast<std::size_t>(After(k))]), p) >= 0;
        }
        if (inside) {
            return TriangleCorners(i);
        }
    }
    return std::nullopt;
}

}  // namespace rokal
