// Piles with several holes, holes found by place, and estimates from the holes
// around a pile.
#include <gtest/gtest.h>

#include <random>

#include "ground/TipSolver.h"
#include "tests/ground/GroundTestSupport.h"

namespace rokal {
namespace {

using test::Dec;
using test::Hole;
using test::Shown;

PileSite At(const char* x, const char* y, const char* top = "1029") {
    PileSite site;
    site.x = Dec(x);
    site.y = Dec(y);
    if (*top != '\0') {
        site.top = Dec(top);
    }
    return site;
}

std::string Ids(const PileTip& tip, const BoreholeSet& holes) {
    std::string ids;
    for (const HoleTip& hole : tip.holes) {
        ids += (ids.empty() ? "" : ",") + Utf16ToUtf8(holes[hole.hole].id);
    }
    return ids;
}

std::string Governing(const PileTip& tip, const BoreholeSet& holes) {
    return tip.governing ? Utf16ToUtf8(holes[tip.holes[*tip.governing].hole].id) : "-";
}

// Sloping rock under a pile of d 1200 (h 1.8 m, Z 5 m): ZK1 finds it at 5 m, ZK2 at
// 7 m; a third hole stands 50 m away.
std::shared_ptr<const BoreholeSet> SlopingRock() {
    return test::Set({Hole(u"ZK1", "-0.3", "0", "1030", "土 5; 中风化 30"),
                      Hole(u"ZK2", "0.3", "0", "1030", "土 7; 中风化 30"),
                      Hole(u"ZK3", "50", "0", "1030", "土 3; 中风化 30")});
}

TEST(TipSolver, TakesTheLowestTipOfThePilesHolesOnSlopingRock) {
    const auto holes = SlopingRock();
    const TipSolver solver(holes, {});
    const PileTip tip = solver.Solve(At("0", "0"), Dec("1200"), Dec("1.8"));
    EXPECT_EQ(tip.mode, TipMode::Hole);
    EXPECT_EQ(Ids(tip, *holes), "ZK1,ZK2");
    EXPECT_EQ(Governing(tip, *holes), "ZK2");
    // ZK1: 1030 − 5 − 1.8 = 1023.2; ZK2: 1030 − 7 − 1.8 = 1021.2.
    EXPECT_EQ(Shown(tip.holes[0].at->tip), "1023.20");
    EXPECT_EQ(Shown(tip.tip), "1021.20");
    EXPECT_EQ(Shown(tip.rockTop), "1023.00");
    EXPECT_EQ(Shown(tip.length), "7.80");
    EXPECT_EQ(Shown(tip.spread), "2.00");
    EXPECT_FALSE(tip.spreadTooLarge);  // 2 m is the limit, not beyond it
    // π·1.2²/4·7.8 = 8.8215… m³
    EXPECT_EQ(Shown(tip.concreteVolume), "8.82");
}

TEST(TipSolver, CountsAHoleOnTheCircleAndNotOneJustBeyond) {
    const auto holes = SlopingRock();
    const TipSolver solver(holes, {});
    // d/2 = 0.2 m: ZK2 at 0.2 m from (0.1, 0) is on the circle, ZK1 at 0.4 m is not.
    const PileTip tip = solver.Solve(At("0.1", "0"), Dec("400"), Dec("1"));
    EXPECT_EQ(Ids(tip, *holes), "ZK2");
    const PileTip beyond = solver.Solve(At("0.099999", "0"), Dec("400"), Dec("1"));
    EXPECT_EQ(beyond.mode, TipMode::Estimate);
}

TEST(TipSolver, TakesTheNamedHolesWhereverThePileStands) {
    const auto holes = SlopingRock();
    const TipSolver solver(holes, {});
    PileSite site = At("0", "0");
    site.holeIds = {u"ZK3"};
    const PileTip tip = solver.Solve(site, Dec("1200"), Dec("1.8"));
    EXPECT_EQ(Ids(tip, *holes), "ZK3");
    EXPECT_EQ(Shown(tip.tip), "1025.20");
    ASSERT_EQ(tip.farHoles.size(), 1u);  // 50 m from the pile's centre
    EXPECT_EQ(tip.farHoles[0].second.Text(2), "50.00");
}

TEST(TipSolver, GovernsATieByTheNamedOrder) {
    const auto holes = test::Set({Hole(u"ZK1", "0", "0", "1030", "土 5; 中风化 30"),
                                  Hole(u"ZK2", "1", "0", "1030", "土 5; 中风化 30")});
    const TipSolver solver(holes, {});
    PileSite site;
    site.holeIds = {u"ZK2", u"ZK1"};
    EXPECT_EQ(Governing(solver.Solve(site, Dec("800"), Dec("1")), *holes), "ZK2");
    site.holeIds = {u"ZK1", u"ZK2"};
    EXPECT_EQ(Governing(solver.Solve(site, Dec("800"), Dec("1")), *holes), "ZK1");
}

TEST(TipSolver, FailsAPileOnAnyHoleWithoutBearingRockOrTooShallow) {
    const auto holes = test::Set({Hole(u"ZK1", "0", "0", "1030", "土 5; 中风化 30"),
                                  Hole(u"ZK2", "0.1", "0", "1030", "土 5; 中风化 7"),
                                  Hole(u"ZK3", "0.2", "0", "1030", "土 5; 溶洞 9")});
    const TipSolver solver(holes, {});
    PileSite site;
    site.holeIds = {u"ZK1", u"ZK2"};
    const PileTip shallow = solver.Solve(site, Dec("800"), Dec("1"));
    EXPECT_EQ(shallow.status, TipStatus::HoleTooShallow);
    EXPECT_EQ(Shown(shallow.requiredHoleDepth), "11.00");
    EXPECT_TRUE(shallow.Fails());
    site.holeIds = {u"ZK1", u"ZK2", u"ZK3"};
    const PileTip none = solver.Solve(site, Dec("800"), Dec("1"));
    EXPECT_EQ(none.status, TipStatus::NoBearingRock);
    EXPECT_EQ(Governing(none, *holes), "ZK3");
    EXPECT_FALSE(none.HasTip());
}

TEST(TipSolver, RefusesAnUnknownHoleAndAPlaceWithoutBothCoordinates) {
    const TipSolver solver(SlopingRock(), {});
    PileSite named;
    named.holeIds = {u"ZK1", u"ZK9"};
    const PileTip unknown = solver.Solve(named, Dec("800"), Dec("1"));
    ASSERT_EQ(unknown.errors.size(), 1u);
    EXPECT_EQ(unknown.errors[0].column, SiteColumn::Holes);
    EXPECT_EQ(unknown.errors[0].message, u"钻孔 ZK9 不在钻孔资料中");
    EXPECT_EQ(unknown.mode, TipMode::None);
    // A top below the tip it gets.
    PileSite low;
    low.holeIds = {u"ZK1"};
    low.top = Dec("1020");
    const PileTip below = solver.Solve(low, Dec("800"), Dec("1"));
    ASSERT_EQ(below.errors.size(), 1u);
    EXPECT_EQ(below.errors[0].message, u"桩顶标高 1020.00 m 不高于桩底标高 1024.00 m");
    // No place and no holes: no tip, as before boreholes were given.
    const PileTip nothing = solver.Solve(PileSite{}, Dec("800"), Dec("1"));
    EXPECT_EQ(nothing.mode, TipMode::None);
    EXPECT_TRUE(nothing.errors.empty());
}

// Three holes of a triangle: A at (0, 0) with rock at 5 m, B at (10, 0) at 7 m, C at
// (0, 10) at 9 m, collars 1030; piles of d 800, h 1.2 m, top 1029: tips A 1023.8,
// B 1021.8, C 1019.8.
std::shared_ptr<const BoreholeSet> Triangle() {
    return test::Set({Hole(u"A", "0", "0", "1030", "土 5; 中风化 30"),
                      Hole(u"B", "10", "0", "1030", "土 7; 中风化 30"),
                      Hole(u"C", "0", "10", "1030", "土 9; 中风化 30")});
}

struct EstimateCase {
    const char* name;
    EstimateMethod method;
    int nearestCount;
    const char* x;
    const char* y;
    const char* top;
    const char* ids;  // the used holes
    const char* governing;
    const char* tip;
    const char* rockTop;
    bool outsideHull;
    const char* nearestDistance;
};

const EstimateCase kEstimates[] = {
    {"nearest", EstimateMethod::Nearest, 3, "6", "1", "1029", "B", "B", "1021.80", "1023.00", false,
     "4.12"},
    {"lowest of the 3 nearest", EstimateMethod::Lowest, 3, "6", "1", "1029", "B,A,C", "C",
     "1019.80", "1021.00", false, "4.12"},
    {"lowest of the 2 nearest", EstimateMethod::Lowest, 2, "6", "1", "1029", "B,A", "B", "1021.80",
     "1023.00", false, "4.12"},
    // Weights 0.5, 0.2, 0.3: tips 1022.2 exactly, rock tops 1023.4.
    {"tin inside", EstimateMethod::Tin, 3, "2", "3", "1029", "A,B,C", "A", "1022.20", "1023.40",
     false, "3.60"},
    // On the edge AB: half of A and half of B; A and B are as near, A comes first.
    {"tin on an edge", EstimateMethod::Tin, 3, "5", "0", "1029", "A,B,C", "A", "1022.80", "1024.00",
     false, "5.00"},
    // Weights 0.33334, 0.33333, 0.33333: tips 1021.80002, rock tops 1023.00002, both
    // down to 0.01; without a top, no step.
    {"tin near the centroid", EstimateMethod::Tin, 3, "3.3333", "3.3333", "", "A,B,C", "A",
     "1021.80", "1023.00", false, "4.71"},
    // Outside the hull: B and C are as near (22.36 m), B comes first in the files.
    {"tin outside the hull", EstimateMethod::Tin, 3, "20", "20", "1029", "B", "B", "1021.80",
     "1023.00", true, "22.36"},
};

TEST(TipSolver, EstimatesEachWayOnATriangle) {
    const auto holes = Triangle();
    for (const EstimateCase& c : kEstimates) {
        SCOPED_TRACE(c.name);
        TipSettings settings;
        settings.estimate = c.method;
        settings.nearestCount = c.nearestCount;
        const TipSolver solver(holes, settings);
        const PileTip tip = solver.Solve(At(c.x, c.y, c.top), Dec("800"), Dec("1.2"));
        EXPECT_EQ(tip.mode, TipMode::Estimate);
        EXPECT_EQ(tip.status, TipStatus::Estimated);
        EXPECT_EQ(Ids(tip, *holes), c.ids);
        EXPECT_EQ(Governing(tip, *holes), c.governing);
        EXPECT_EQ(Shown(tip.tip), c.tip);
        EXPECT_EQ(Shown(tip.rockTop), c.rockTop);
        EXPECT_EQ(tip.outsideHull, c.outsideHull);
        EXPECT_EQ(Shown(tip.nearestDistance), c.nearestDistance);
        EXPECT_FALSE(tip.Fails());
    }
}

// A pile on a hole is inside its circle: that hole's own tip, whatever the method.
TEST(TipSolver, GivesAPileOnAHoleThatHolesTip) {
    for (EstimateMethod method :
         {EstimateMethod::Lowest, EstimateMethod::Nearest, EstimateMethod::Tin}) {
        TipSettings settings;
        settings.estimate = method;
        const TipSolver solver(Triangle(), settings);
        const PileTip tip = solver.Solve(At("10", "0"), Dec("800"), Dec("1.2"));
        EXPECT_EQ(tip.mode, TipMode::Hole);
        EXPECT_EQ(Shown(tip.tip), "1021.80");
    }
}

TEST(TipSolver, RoundsAnInterpolatedTipDownTo0Point01ThenToTheStep) {
    // A (0, 0) 1023.8, B (3, 0) 1021.8, C (0, 3) at 9.1 m: 1019.7; the pile at (1, 1)
    // takes a third of each: 3065.3/3 = 1021.7666…, down to 1021.76.
    const auto holes = test::Set({Hole(u"A", "0", "0", "1030", "土 5; 中风化 30"),
                                  Hole(u"B", "3", "0", "1030", "土 7; 中风化 30"),
                                  Hole(u"C", "0", "3", "1030", "土 9.1; 中风化 30")});
    TipSettings settings;
    settings.estimate = EstimateMethod::Tin;
    const TipSolver solver(holes, settings);
    const PileTip free = solver.Solve(At("1", "1", ""), Dec("800"), Dec("1.2"));
    EXPECT_EQ(Shown(free.tip), "1021.76");
    EXPECT_EQ(free.tin->denominator.Text(), "9000000000000");  // (3 m)² in µm², twice the area
    // With a top of 1029: L = ceil(7.24/0.1)·0.1 = 7.3.
    const PileTip stepped = solver.Solve(At("1", "1"), Dec("800"), Dec("1.2"));
    EXPECT_EQ(Shown(stepped.tip), "1021.70");
    EXPECT_EQ(Shown(stepped.length), "7.30");
}

TEST(TipSolver, FlagsAFarNearestHoleAndMarksAProvisionalOrFailedEstimate) {
    TipSettings settings;
    settings.estimate = EstimateMethod::Nearest;
    const TipSolver solver(Triangle(), settings);
    const PileTip far = solver.Solve(At("40", "0"), Dec("800"), Dec("1.2"));
    EXPECT_TRUE(far.nearestTooFar);  // B, 30 m away
    EXPECT_EQ(Shown(far.nearestDistance), "30.00");

    const auto mixed = test::Set({Hole(u"A", "0", "0", "1030", "土 5; 中风化 7"),
                                  Hole(u"B", "10", "0", "1030", "土 5; 溶洞 9")});
    settings.estimate = EstimateMethod::Lowest;
    settings.nearestCount = 1;
    const TipSolver shallow(mixed, settings);
    const PileTip provisional = shallow.Solve(At("1", "0"), Dec("800"), Dec("1.2"));
    EXPECT_EQ(provisional.status, TipStatus::Estimated);
    EXPECT_TRUE(provisional.provisional);
    const PileTip none = shallow.Solve(At("9", "0"), Dec("800"), Dec("1.2"));
    EXPECT_EQ(none.status, TipStatus::NoBearingRock);
    EXPECT_TRUE(none.Fails());
}

// For every intact pile, no layer of the governing hole other than bearing rock
// lies between the rock top and the bottom of the check zone, whatever the logs,
// piles and settings.
TEST(TipSolver, LeavesNothingButBearingRockBetweenRockTopAndZoneBottom) {
    std::mt19937 random(20240527);
    const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    const auto decimal = [&](int hundredths) { return Decimal(hundredths, 2); };
    int intact = 0;
    for (int round = 0; round < 1000; ++round) {
        std::vector<Borehole> holes;
        for (int h = 0; h < 3; ++h) {
            Borehole hole;
            hole.id = u"ZK" + Utf8ToUtf16(std::to_string(h));
            hole.x = Decimal(h);
            hole.y = Decimal(0);
            hole.collar = decimal(100000 + pick(500));
            int depth = 0;
            for (int l = 0, count = 1 + pick(9); l < count; ++l) {
                Layer layer;
                depth += 10 + pick(600);
                layer.bottom = decimal(depth);
                // Half of them rock a socket may bear on.
                layer.kind =
                    static_cast<LayerClass>(pick(2) == 0 ? 3 + pick(3) : pick(kLayerClassCount));
                hole.layers.push_back(layer);
            }
            holes.push_back(std::move(hole));
        }
        TipSettings settings;
        settings.lengthStep = decimal(pick(3) * 10);
        settings.bearing.shallowest = static_cast<LayerClass>(3 + pick(3));
        const TipSolver solver(test::Set(holes), settings);
        PileSite site;
        site.holeIds = {u"ZK0", u"ZK1", u"ZK2"};
        site.holeIds.resize(1 + static_cast<std::size_t>(pick(3)));
        if (pick(2) == 0) {
            site.top = decimal(100000 + pick(600));
        }
        const PileTip tip =
            solver.Solve(site, Decimal(400 + 100 * pick(20)), decimal(20 + pick(400)));
        if (tip.status != TipStatus::Intact || !tip.errors.empty()) {
            continue;
        }
        ++intact;
        const Borehole& hole = holes[tip.holes[*tip.governing].hole];
        const Decimal top = hole.collar - *tip.rockTop;        // depth of the rock top
        const Decimal bottom = hole.collar - *tip.zoneBottom;  // depth of the zone's bottom
        for (std::size_t i = 0; i < hole.layers.size(); ++i) {
            const Decimal layerTop = hole.LayerTop(i);
            const bool overlaps = layerTop < bottom && hole.layers[i].bottom > top;
            EXPECT_FALSE(overlaps && !settings.bearing.Holds(hole.layers[i].kind))
                << "round " << round << ", layer " << i;
        }
        EXPECT_GE(*tip.socket, tip.demand.socket);
        EXPECT_LE(bottom, hole.Depth());
    }
    EXPECT_GT(intact, 100);  // the property was put to the test
}

}  // namespace
}  // namespace rokal
