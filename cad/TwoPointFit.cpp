#include "cad/TwoPointFit.h"

#include <cmath>
#include <cstdio>

#include "cad/DxfError.h"
#include "report/CodePage.h"

namespace rokal {
namespace {

constexpr int kGridDecimals = 4;

Decimal Rounded(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", kGridDecimals, value);
    Decimal result = *Decimal::Read(std::string_view(text));
    return result.Sign() == 0 ? Decimal(0) : result.Trimmed();
}

void Move(const GridFit& fit, Decimal& x, Decimal& y) {
    const double px = x.ToDouble(), py = y.ToDouble();
    x = Rounded(fit.a * px + fit.b * py + fit.tx);
    y = Rounded(fit.c * px + fit.d * py + fit.ty);
}

}  // namespace

GridFit FitTwoPoints(const PointPair& first, const PointPair& second, bool allowScale) {
    const double dx = second.drawing.x.ToDouble() - first.drawing.x.ToDouble();
    const double dy = second.drawing.y.ToDouble() - first.drawing.y.ToDouble();
    const double gx = second.grid.x.ToDouble() - first.grid.x.ToDouble();
    const double gy = second.grid.y.ToDouble() - first.grid.y.ToDouble();
    const double drawn = std::hypot(dx, dy);
    const double surveyed = std::hypot(gx, gy);
    if (drawn == 0 || surveyed == 0) {
        throw DxfError(0, "两点转换的两个点重合，无法确定转换");
    }
    GridFit fit;
    const double angle = std::atan2(gy, gx) - std::atan2(dy, dx);
    fit.scale = allowScale ? surveyed / drawn : 1.0;
    fit.rotationDegrees = std::remainder(angle * 180.0 / std::acos(-1.0), 360.0);
    const double cos = std::cos(angle) * fit.scale;
    const double sin = std::sin(angle) * fit.scale;
    fit.a = cos;
    fit.b = -sin;
    fit.c = sin;
    fit.d = cos;
    const double x1 = first.drawing.x.ToDouble(), y1 = first.drawing.y.ToDouble();
    fit.tx = first.grid.x.ToDouble() - (fit.a * x1 + fit.b * y1);
    fit.ty = first.grid.y.ToDouble() - (fit.c * x1 + fit.d * y1);
    const double x2 = second.drawing.x.ToDouble(), y2 = second.drawing.y.ToDouble();
    fit.residual = std::hypot(fit.a * x2 + fit.b * y2 + fit.tx - second.grid.x.ToDouble(),
                              fit.c * x2 + fit.d * y2 + fit.ty - second.grid.y.ToDouble());
    return fit;
}

void ApplyGridFit(const GridFit& fit, DrawingPiles& piles) {
    for (DrawnPile& pile : piles.piles) {
        Move(fit, pile.x, pile.y);
        pile.rounded = true;
        if (pile.diameterMm && fit.scale != 1.0) {
            const double d = pile.diameterMm->ToDouble() * fit.scale;
            char text[64];
            std::snprintf(text, sizeof text, "%.3f", d);
            pile.diameterMm = Decimal::Read(std::string_view(text))->Trimmed();
        }
    }
    for (DrawnText& text : piles.freeTexts) {
        Move(fit, text.x, text.y);
    }
}

DxfPoint DrawingPlace(const GridFit& fit, const Decimal& x, const Decimal& y) {
    // The inverse of a rotation with a scale: the transpose over the scale squared.
    const double s2 = fit.a * fit.a + fit.c * fit.c;
    const double px = x.ToDouble() - fit.tx, py = y.ToDouble() - fit.ty;
    return {Rounded((fit.a * px + fit.c * py) / s2), Rounded((fit.b * px + fit.d * py) / s2)};
}

std::u16string GridFitText(const GridFit& fit) {
    char text[160];
    std::snprintf(text, sizeof text, "两点转换：旋转 %.6f°，比例 %.9g，第二点残差 %.4f m",
                  fit.rotationDegrees, fit.scale, fit.residual);
    return Utf8ToUtf16(text);
}

}  // namespace rokal
