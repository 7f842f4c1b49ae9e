// The rule by hand: each case is one pile on one probe hole (named in its 孔号
// cell), with the numbers worked out on paper.
#include <gtest/gtest.h>

#include "ground/TipSolver.h"
#include "tests/ground/GroundTestSupport.h"

namespace rokal {
namespace {

using test::Dec;
using test::Hole;
using test::Shown;

// rock top, tip, zone bottom, length, actual socket, required hole depth, caves
// crossed as "count/height".
std::string Numbers(const PileTip& tip) {
    return Shown(tip.rockTop) + " " + Shown(tip.tip) + " " + Shown(tip.zoneBottom) + " " +
           Shown(tip.length) + " " + Shown(tip.socket) + " " + Shown(tip.requiredHoleDepth) + " " +
           std::to_string(tip.caves.size()) + "/" + tip.caveHeight.Text(2);
}

struct Case {
    const char* name;
    const char* log;  // collar 1030.00
    const char* d;    // mm
    const char* h;    // m
    const char* top;  // T, "" for none
    const char* step;
    TipStatus status;
    const char* numbers;
    std::size_t passedRuns;
};

// d 800 mm: 3d = 2.4 m < 5 m, so Z = 5 m; h = 1.5d = 1.2 m.
const Case kCases[] = {
    // E = 1030 − 4 − 1.2 = 1024.8; L = ceil(4.2/0.1)·0.1; the zone reaches 10.2 m <= 20.
    {"clean rock", "土 4; 中风化 20", "800", "1.2", "1029", "0.1", TipStatus::Intact,
     "1026.00 1024.80 1019.80 4.20 1.20 - 0/0.00", 0},
    // In [4, 8] the zone would reach 10.2 m, through the cave at 8–9.5 m: the tip
    // goes into the rock below it, 1030 − 9.5 − 1.2 = 1019.3.
    {"a cave inside the zone", "土 4; 中风化 8; 溶洞 9.5; 中风化 25", "800", "1.2", "1029", "0.1",
     TipStatus::Intact, "1020.50 1019.30 1014.30 9.70 1.20 - 1/1.50", 1},
    // A 0.8 m band over a cave cannot even hold the socket: through the cave.
    {"a floater over a cave", "土 6; 中风化 6.8; 溶洞 12; 微风化 30", "800", "1.2", "1029.5", "0.1",
     TipStatus::Intact, "1018.00 1016.80 1011.80 12.70 1.20 - 1/5.20", 1},
    // d 2000: 3d = 6 m governs; h = 3 m; the zone reaches 6 + 6 = 12 m, beyond 11.5.
    {"3d against 5 m: 3d", "土 3; 中风化 11.5", "2000", "3", "1029", "0.1",
     TipStatus::HoleTooShallow, "1027.00 1024.00 1018.00 5.00 3.00 12.00 0/0.00", 0},
    // d 1500: 3d = 4.5 m, so 5 m; L = ceil(4.25/0.1)·0.1 = 4.3, tip 1024.7, zone to
    // 5.3 + 5 = 10.3 m.
    {"3d against 5 m: 5 m", "土 3; 中风化 11.5", "1500", "2.25", "1029", "0.1", TipStatus::Intact,
     "1027.00 1024.70 1019.70 4.30 2.30 - 0/0.00", 0},
    // Without a step the zone ends at 10.2 m, inside the band down to 10.22 m.
    {"no length step", "土 4; 中风化 10.22; 溶洞 11; 中风化 25", "800", "1.2", "1029.05", "0",
     TipStatus::Intact, "1026.00 1024.80 1019.80 4.25 1.20 - 0/0.00", 0},
    // L = ceil(4.25/0.1)·0.1 = 4.3 puts the tip at 1024.75 and the zone to 10.25 m,
    // into the cave: the tip goes below it, L = ceil(11.25/0.1)·0.1 = 11.3.
    {"the length step pushes the zone into a cave", "土 4; 中风化 10.22; 溶洞 11; 中风化 25", "800",
     "1.2", "1029.05", "0.1", TipStatus::Intact, "1019.00 1017.75 1012.75 11.30 1.25 - 1/0.78", 1},
    // The shaft from 1.0 m to the rock at 6.5 m goes through 2–3 m and 5–6.5 m.
    {"a shaft crossing two caves", "土 2; 溶洞 3; 土 5; 溶洞 6.5; 中风化 20", "800", "1.2", "1029",
     "0.1", TipStatus::Intact, "1023.50 1022.30 1017.30 6.70 1.20 - 2/2.50", 0},
    // A top at 2.5 m depth cuts the first cave to 0.5 m.
    {"a top inside a cave", "土 2; 溶洞 3; 土 5; 溶洞 6.5; 中风化 20", "800", "1.2", "1027.5",
     "0.1", TipStatus::Intact, "1023.50 1022.30 1017.30 5.20 1.20 - 2/2.00", 0},
    // The zone needs the hole down to 5.2 + 5 = 10.2 m; it stops at 9 m in rock.
    {"a hole too shallow", "土 4; 中风化 9", "800", "1.2", "1029", "0.1", TipStatus::HoleTooShallow,
     "1026.00 1024.80 1019.80 4.20 1.20 10.20 0/0.00", 0},
    // Without a top there is no length, and the tip is E itself.
    {"no top", "土 4; 中风化 20", "800", "1.2", "", "0.1", TipStatus::Intact,
     "1026.00 1024.80 1019.80 - 1.20 - 0/0.00", 0},
    {"a hole ending in a cave", "土 4; 中风化 6; 溶洞 9", "800", "1.2", "1029", "0.1",
     TipStatus::NoBearingRock, "- - - - - - 0/0.00", 1},
    {"a hole ending in soil", "土 4; 强风化 9", "800", "1.2", "1029", "0.1",
     TipStatus::NoBearingRock, "- - - - - - 0/0.00", 0},
    // 强风化, a broken zone and a weak seam interrupt the bearing rock as a cave does.
    {"a broken zone and a weak seam", "土 2; 中风化 5; 破碎带 6; 中风化 9; 软弱夹层 9.5; 微风化 30",
     "800", "1.2", "1029", "0.1", TipStatus::Intact, "1020.50 1019.30 1014.30 9.70 1.20 - 0/0.00",
     2},
};

TEST(PileTipCases, GiveTheNumbersWorkedByHand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TipSettings settings;
        settings.lengthStep = Dec(c.step);
        const TipSolver solver(test::Set({Hole(u"ZK1", "0", "0", "1030.00", c.log)}), settings);
        PileSite site;
        site.holeIds = {u"ZK1"};
        if (*c.top != '\0') {
            site.top = Dec(c.top);
        }
        const PileTip tip = solver.Solve(site, Dec(c.d), Dec(c.h));
        EXPECT_EQ(tip.mode, TipMode::Hole);
        EXPECT_EQ(tip.status, c.status);
        EXPECT_EQ(Numbers(tip), c.numbers);
        ASSERT_EQ(tip.holes.size(), 1u);
        EXPECT_EQ(tip.holes[0].passed.size(), c.passedRuns);
    }
}

// A run passed over names the feature inside its zone, so that a book can say why.
TEST(PileTipCases, NameWhatLiesInsideAPassedZone) {
    const TipSolver solver(
        test::Set({Hole(u"ZK1", "0", "0", "1030", "土 4; 中风化 8; 溶洞 9.5; 中风化 25")}), {});
    PileSite site;
    site.holeIds = {u"ZK1"};
    const PileTip tip = solver.Solve(site, Dec("800"), Dec("1.2"));
    const PassedRun& passed = tip.holes.at(0).passed.at(0);
    EXPECT_EQ(passed.feature, std::optional<std::size_t>(2));
    EXPECT_EQ(passed.at.tip.Text(2), "1024.80");
    EXPECT_EQ(passed.at.zoneBottomDepth.Text(2), "10.20");
    EXPECT_EQ(passed.at.run.bottom.Text(2), "8.00");
}

// The least frk along the socket, against the row's.
TEST(PileTipCases, TakeTheLeastFrkAlongTheSocket) {
    Borehole hole = Hole(u"ZK1", "0", "0", "1030", "土 4; 中风化 4.5; 中风化 6; 中风化 20");
    const Decimal frks[] = {Dec("30"), Dec("8.5"), Dec("5")};
    for (std::size_t i = 1; i < 4; ++i) {
        hole.layers[i].frk = &frks[i - 1];
    }
    const TipSolver solver(test::Set({hole}), {});
    PileSite site;
    site.holeIds = {u"ZK1"};
    const Decimal rowFrk = Dec("12");
    // The socket spans 4–5.2 m: the layers to 4.5 m (30) and to 6 m (8.5); the layer
    // below (5) is not in it.
    const PileTip tip = solver.Solve(site, Dec("800"), Dec("1.2"), &rowFrk);
    EXPECT_EQ(Shown(tip.minFrk), "8.50");
    EXPECT_EQ(tip.minFrkLayer, std::optional<std::size_t>(2));
    EXPECT_TRUE(tip.frkBelowRow);
}

}  // namespace
}  // namespace rokal
