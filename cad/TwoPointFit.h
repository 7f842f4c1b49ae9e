#pragma once

#include <string>

#include "cad/DrawingPiles.h"

namespace rokal {

// Two points as the drawing has them (in m, after its units) and as the survey grid
// has them (m).
struct PointPair {
    DxfPoint drawing;
    DxfPoint grid;
};

// The map from the drawing onto the grid: a rotation and a translation, and a scale
// only when allowed; it takes the first drawing point exactly onto its grid point.
struct GridFit {
    double rotationDegrees = 0;
    double scale = 1;
    double residual = 0;  // m: how far the second point lands from its grid point
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Throws DxfError when the two drawing points (or grid points) coincide.
GridFit FitTwoPoints(const PointPair& first, const PointPair& second, bool allowScale);

// Moves every pile and free text onto the grid; positions rounded to 0.1 mm.
void ApplyGridFit(const GridFit& fit, DrawingPiles& piles);

// A grid place (m) back in the drawing's coordinates (m), to 0.1 mm.
DxfPoint DrawingPlace(const GridFit& fit, const Decimal& x, const Decimal& y);

// "两点转换：旋转 12.345678°，比例 1，第二点残差 0.0003 m".
std::u16string GridFitText(const GridFit& fit);

}  // namespace rokal
