#include "ground/TipSolver.h"

#include <algorithm>

#include "ground/GroundError.h"
#include "report/CodePage.h"

namespace rokal {
namespace {

using Integer = Decimal::Integer;

// Coordinates are compared in units of at least a millionth of a metre.
constexpr int kMinFrameScale = 6;
constexpr int kShownDecimals = 2;

std::u16string Text16(const std::string& text) {
    return Utf8ToUtf16(text);
}

PlaneFrame FrameOf(const BoreholeSet& holes) {
    if (holes.Size() == 0) {
        return PlaneFrame(kMinFrameScale, Decimal(), Decimal());
    }
    int scale = kMinFrameScale;
    Decimal minX = holes[0].x;
    Decimal minY = holes[0].y;
    for (const Borehole& hole : holes.Holes()) {
        scale = std::max({scale, hole.x.Trimmed().Scale(), hole.y.Trimmed().Scale()});
        minX = std::min(minX, hole.x);
        minY = std::min(minY, hole.y);
    }
    return PlaneFrame(scale, minX, minY);
}

std::vector<PlanePoint> PointsOf(const BoreholeSet& holes, const PlaneFrame& frame) {
    std::vector<PlanePoint> points;
    points.reserve(holes.Size());
    for (const Borehole& hole : holes.Holes()) {
        const std::optional<PlanePoint> point = frame.Point(hole.x, hole.y);
        if (!point) {
            throw BoreholeFileError(Utf16ToUtf8(hole.id) + " 的坐标（" + hole.x.Text() + "，" +
                                    hole.y.Text() + "）与其他钻孔相距过远，无法精确比较（按 " +
                                    std::to_string(frame.Scale()) + " 位小数计不超过 2^60）");
        }
        points.push_back(*point);
    }
    return points;
}

// A non-negative integer as an Int128, the largest one for anything larger.
Int128 ClampedInt128(const Integer& value) {
    static const Integer kMax = ToInteger(kMaxInt128);
    if (value >= kMax) {
        return kMaxInt128;
    }
    const Integer high = value >> 64;
    const Integer low = value - (high << 64);
    return (Int128(high.convert_to<std::uint64_t>()) << 64) |
           Int128(low.convert_to<std::uint64_t>());
}

// The largest squared distance, in the frame's units, of a hole within a pile's
// circle: floor((d/2 · 10^scale)²).
Int128 CircleSquared(const Decimal& diameterMetres, int scale) {
    const Decimal scaled = diameterMetres * Decimal(PowerOfTen(scale), 0);
    const Decimal squared = Decimal::Divide(scaled * scaled, Decimal(4), 0, Rounding::Down);
    return squared.Sign() < 0 ? 0 : ClampedInt128(squared.Units());
}

const Decimal& MinOf(const Decimal& a, const Decimal& b) {
    return b < a ? b : a;
}
const Decimal& MaxOf(const Decimal& a, const Decimal& b) {
    return a < b ? b : a;
}

// The index in tip.holes of the lowest tip among the holes that have one, the
// first on a tie.
std::optional<std::size_t> LowestTip(const std::vector<HoleTip>& holes) {
    std::optional<std::size_t> lowest;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (holes[i].at && (!lowest || holes[i].at->tip < holes[*lowest].at->tip)) {
            lowest = i;
        }
    }
    return lowest;
}

std::optional<std::size_t> FirstWith(const std::vector<HoleTip>& holes, HoleStatus status) {
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (holes[i].status == status) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<Decimal> Spread(const std::vector<HoleTip>& holes) {
    std::optional<Decimal> low;
    std::optional<Decimal> high;
    for (const HoleTip& hole : holes) {
        if (hole.at) {
            low = low ? MinOf(*low, hole.at->rockTop) : hole.at->rockTop;
            high = high ? MaxOf(*high, hole.at->rockTop) : hole.at->rockTop;
        }
    }
    if (!low) {
        return std::nullopt;
    }
    return *high - *low;
}

}  // namespace

TipSolver::TipSolver(std::shared_ptr<const BoreholeSet> holes, TipSettings settings)
    : holes_(std::move(holes)), settings_(std::move(settings)), frame_(FrameOf(*holes_)) {
    std::vector<PlanePoint> points = PointsOf(*holes_, frame_);
    if (settings_.estimate == EstimateMethod::Tin) {
        triangulation_.emplace(points);
    }
    index_ = PointIndex(std::move(points));
}

Decimal TipSolver::Distance(Int128 squared) const {
    const int shift = 2 * frame_.Scale() - 2 * kShownDecimals;
    const Integer units = ToInteger(squared) / PowerOfTen(shift);
    return Decimal(IntegerSquareRoot(units), kShownDecimals);
}

PileTip TipSolver::Solve(const PileSite& site, const Decimal& diameterMm,
                         const Decimal& socketMetres, const Decimal* rowFrk) const {
    return Solve(Locate(site, diameterMm), site, diameterMm, socketMetres, rowFrk);
}

TipSolver::Located TipSolver::Locate(const PileSite& site, const Decimal& diameterMm) const {
    Located located;
    located.errors = site.errors;
    if (!located.errors.empty()) {
        return located;
    }
    if (site.x && site.y) {
        located.centre = frame_.Point(*site.x, *site.y);
        if (!located.centre) {
            located.errors.push_back({SiteColumn::X, u"桩位（" + Text16(site.x->Text()) + u"，" +
                                                         Text16(site.y->Text()) +
                                                         u"）的小数位数多于 " +
                                                         Text16(std::to_string(frame_.Scale())) +
                                                         u" 位，或离钻孔过远，无法精确比较"});
            return located;
        }
    }
    if (!site.holeIds.empty()) {
        for (const std::u16string& id : site.holeIds) {
            if (const std::optional<std::size_t> hole = holes_->Find(id)) {
                located.holes.push_back(*hole);
            } else {
                located.errors.push_back({SiteColumn::Holes, u"钻孔 " + id + u" 不在钻孔资料中"});
            }
        }
        located.mode = located.errors.empty() ? TipMode::Hole : TipMode::None;
        return located;
    }
    if (!located.centre) {
        return located;
    }
    const Decimal diameter(diameterMm.Units(), diameterMm.Scale() + 3);
    located.holes = index_.Within(*located.centre, CircleSquared(diameter, frame_.Scale()));
    if (!located.holes.empty()) {
        located.mode = TipMode::Hole;
        return located;
    }
    if (holes_->Size() == 0) {
        return located;
    }
    located.mode = TipMode::Estimate;
    const std::size_t count = settings_.estimate == EstimateMethod::Lowest
                                  ? static_cast<std::size_t>(std::max(settings_.nearestCount, 1))
                                  : 1;
    for (const auto& [squared, hole] : index_.Nearest(*located.centre, count)) {
        located.holes.push_back(hole);
        located.squaredDistances.push_back(squared);
    }
    if (settings_.estimate == EstimateMethod::Tin) {
        located.triangle = triangulation_->Locate(*located.centre, located.holes.front());
        located.outsideHull = !located.triangle;
    }
    return located;
}

PileTip TipSolver::Solve(const Located& located, const PileSite& site, const Decimal& diameterMm,
                         const Decimal& socketMetres, const Decimal* rowFrk) const {
    PileTip tip;
    tip.method = settings_.estimate;
    tip.diameter = Decimal(diameterMm.Units(), diameterMm.Scale() + 3);
    tip.demand = {socketMetres, ZoneDepth(settings_.zone, tip.diameter), site.top,
                  settings_.lengthStep};
    tip.errors = located.errors;
    if (located.mode == TipMode::Hole) {
        HoleMode(tip, located.holes);
        if (located.centre && !site.holeIds.empty()) {
            for (std::size_t i = 0; i < tip.holes.size(); ++i) {
                const Int128 squared = SquaredDistance(*located.centre, index_[tip.holes[i].hole]);
                if (frame_.SquaredMetres(squared) >
                    settings_.nearestLimit * settings_.nearestLimit) {
                    tip.farHoles.emplace_back(i, Distance(squared));
                }
            }
        }
    } else if (located.mode == TipMode::Estimate) {
        Estimate(tip, located);
    }
    if (tip.mode != TipMode::None) {
        FinishTip(tip, rowFrk);
    }
    return tip;
}

void TipSolver::HoleMode(PileTip& tip, const std::vector<std::size_t>& holes) const {
    tip.mode = TipMode::Hole;
    for (std::size_t hole : holes) {
        tip.holes.push_back(EvaluateHole(*holes_, hole, tip.demand, settings_.bearing));
    }
    if (const auto none = FirstWith(tip.holes, HoleStatus::NoBearingRock)) {
        tip.status = TipStatus::NoBearingRock;
        tip.governing = none;
        return;
    }
    tip.governing = LowestTip(tip.holes);
    const auto shallow = FirstWith(tip.holes, HoleStatus::TooShallow);
    tip.status = shallow ? TipStatus::HoleTooShallow : TipStatus::Intact;
    if (shallow) {
        const std::size_t hole =
            tip.holes[*tip.governing].status == HoleStatus::TooShallow ? *tip.governing : *shallow;
        tip.requiredHoleDepth = tip.holes[hole].requiredDepth;
    }
    const TipInRun& at = *tip.holes[*tip.governing].at;
    tip.rockTop = at.rockTop;
    tip.tip = at.tip;
}

void TipSolver::Estimate(PileTip& tip, const Located& located) const {
    tip.mode = TipMode::Estimate;
    tip.nearestHole = located.holes.front();
    tip.nearestDistance = Distance(located.squaredDistances.front());
    tip.nearestTooFar = frame_.SquaredMetres(located.squaredDistances.front()) >
                        settings_.nearestLimit * settings_.nearestLimit;
    tip.outsideHull = located.outsideHull;
    if (located.triangle) {
        EstimateOnTriangle(tip, *located.centre, *located.triangle);
        return;
    }
    EstimateFromHoles(tip, located.holes);
}

// The lowest tip among the used holes, nearest first (the nearer wins a tie).
void TipSolver::EstimateFromHoles(PileTip& tip, const std::vector<std::size_t>& used) const {
    for (std::size_t hole : used) {
        tip.holes.push_back(EvaluateHole(*holes_, hole, tip.demand, settings_.bearing));
    }
    if (const auto none = FirstWith(tip.holes, HoleStatus::NoBearingRock)) {
        tip.status = TipStatus::NoBearingRock;
        tip.governing = none;
        return;
    }
    tip.status = TipStatus::Estimated;
    tip.provisional = FirstWith(tip.holes, HoleStatus::TooShallow).has_value();
    tip.governing = LowestTip(tip.holes);
    tip.rockTop = tip.holes[*tip.governing].at->rockTop;
    tip.tip = tip.holes[*tip.governing].at->tip;
}

void TipSolver::EstimateOnTriangle(PileTip& tip, const PlanePoint& centre,
                                   const Triangulation::Corners& corners) const {
    // The triangle's holes in the files' order.
    std::array<std::size_t, 3> sorted = corners;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t hole : sorted) {
        tip.holes.push_back(EvaluateHole(*holes_, hole, tip.demand, settings_.bearing));
    }
    // The governing corner: the nearest to the pile, the first on a tie.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < 3; ++i) {
        if (SquaredDistance(centre, index_[sorted[i]]) <
            SquaredDistance(centre, index_[sorted[nearest]])) {
            nearest = i;
        }
    }
    if (const auto none = FirstWith(tip.holes, HoleStatus::NoBearingRock)) {
        tip.status = TipStatus::NoBearingRock;
        tip.governing = none;
        return;
    }
    tip.status = TipStatus::Estimated;
    tip.provisional = FirstWith(tip.holes, HoleStatus::TooShallow).has_value();
    tip.governing = nearest;
    TinInterpolation tin;
    const PlanePoint& a = index_[sorted[0]];
    const PlanePoint& b = index_[sorted[1]];
    const PlanePoint& c = index_[sorted[2]];
    Int128 whole = Orientation(a, b, c);
    std::array<Int128, 3> parts = {Orientation(centre, b, c), Orientation(a, centre, c),
                                   Orientation(a, b, centre)};
    if (whole < 0) {
        whole = -whole;
        for (Int128& part : parts) {
            part = -part;
        }
    }
    tin.denominator = ToDecimal(whole);
    Decimal tips;
    Decimal rockTops;
    for (std::size_t i = 0; i < 3; ++i) {
        tin.corners[i] = i;
        tin.numerators[i] = ToDecimal(parts[i]);
        tips += tin.numerators[i] * tip.holes[i].at->tip;
        rockTops += tin.numerators[i] * tip.holes[i].at->rockTop;
    }
    tin.tip = Decimal::Divide(tips, tin.denominator, kShownDecimals, Rounding::Down);
    tin.rockTop = Decimal::Divide(rockTops, tin.denominator, kShownDecimals, Rounding::Down);
    const Decimal highest = tin.rockTop - tip.demand.socket;
    tip.tip = SteppedTip(MinOf(tin.tip, highest), tip.demand);
    tip.rockTop = tin.rockTop;
    tip.tin = std::move(tin);
}

void TipSolver::FinishTip(PileTip& tip, const Decimal* rowFrk) const {
    tip.spread = Spread(tip.holes);
    tip.spreadTooLarge = tip.spread && *tip.spread > settings_.spreadLimit;
    if (!tip.tip) {
        return;
    }
    const Decimal& pileTip = *tip.tip;
    tip.zoneBottom = pileTip - tip.demand.zone;
    tip.socket = *tip.rockTop - pileTip;
    if (tip.demand.top) {
        tip.length = *tip.demand.top - pileTip;
        if (tip.length->Sign() <= 0) {
            tip.errors.push_back({SiteColumn::Top, u"桩顶标高 " + Text16(tip.demand.top->Text(2)) +
                                                       u" m 不高于桩底标高 " +
                                                       Text16(pileTip.Text(2)) + u" m"});
        } else {
            // π·d²/4·L, with π to 40 decimals: far beyond the 0.01 m³ shown.
            static const Decimal kQuarter(Decimal::Integer(25), 2);
            const Decimal volume =
                Decimal::Pi() * (tip.diameter * tip.diameter * *tip.length * kQuarter);
            tip.concreteVolume = volume.Rounded(kShownDecimals, Rounding::HalfUp);
        }
    }
    const Borehole& hole = (*holes_)[tip.holes[*tip.governing].hole];
    const Decimal rockTopDepth = hole.collar - *tip.rockTop;
    const Decimal tipDepth = hole.collar - pileTip;
    const Decimal shaftTop =
        tip.demand.top ? MaxOf(hole.collar - *tip.demand.top, Decimal()) : Decimal();
    static const Decimal kCollar;
    for (std::size_t i = 0; i < hole.layers.size(); ++i) {
        const Layer& layer = hole.layers[i];
        const Decimal& top = i == 0 ? kCollar : hole.layers[i - 1].bottom;
        if (layer.kind == LayerClass::Cave) {
            const Decimal from = MaxOf(top, shaftTop);
            const Decimal to = MinOf(layer.bottom, rockTopDepth);
            if (from < to) {
                tip.caves.push_back({i, from, to});
                tip.caveHeight += to - from;
            }
        }
        if (layer.frk && top < tipDepth && layer.bottom > rockTopDepth &&
            (!tip.minFrk || *layer.frk < *tip.minFrk)) {
            tip.minFrk = *layer.frk;
            tip.minFrkLayer = i;
        }
    }
    if (rowFrk != nullptr) {
        tip.rowFrk = *rowFrk;
    }
    tip.frkBelowRow = tip.minFrk && tip.rowFrk && *tip.minFrk < *tip.rowFrk;
}

}  // namespace rokal
