#include <gtest/gtest.h>

#include <sstream>

#include "cad/DxfError.h"
#include "cad/PlanDrawing.h"
#include "tests/cad/CadTestSupport.h"

namespace rokal {
namespace {

using test::Dec;

PlanDrawing SmallPlan() {
    PlanDrawing plan;
    plan.metresPerUnit = Dec("0.001");
    plan.piles = {{u"ZH1-甲", Dec("2503.456789"), Dec("410.2345"), Dec("800"), PlanStatus::Passes,
                   u"桩底 1027.40 桩长 3.40"},
                  {u"ZH2", Dec("2510"), Dec("410"), Dec("1000"), PlanStatus::NeedsDrilling, u""}};
    plan.holes = {{u"C1", Dec("2504"), Dec("411.5")}};
    plan.table = {u"桩长表", {u"桩号", u"桩长(m)"}, {{u"ZH1-甲", u"3.40"}, {u"ZH2", u""}}};
    return plan;
}

std::vector<std::u16string> Texts(const DxfDrawing& drawing) {
    std::vector<std::u16string> texts;
    for (const DxfEntity& entity : drawing.modelSpace) {
        if (entity.kind == DxfEntityKind::Text) {
            texts.push_back(entity.text);
        }
    }
    return texts;
}

// Read back by the program's own reader: the circles where the piles are, in mm
// exactly, on their status's layer, and every text as given.
TEST(PlanWriter, ReadsBackAsWritten) {
    const DxfDrawing drawing = test::Drawing(WritePlanDxf(SmallPlan()));
    EXPECT_EQ(drawing.version, "AC1009");
    EXPECT_EQ(drawing.codePage, "ANSI_936");
    const DxfEntity& first = drawing.modelSpace.at(0);
    EXPECT_EQ(first.kind, DxfEntityKind::Circle);
    EXPECT_EQ(first.layer, u"桩位-满足");
    EXPECT_EQ(first.point.x.Text(), "2503456.789");
    EXPECT_EQ(first.point.y.Text(), "410234.5");
    EXPECT_EQ(first.radius.Text(), "400");
    const std::vector<std::u16string> texts = Texts(drawing);
    const std::vector<std::u16string> expected = {u"ZH1-甲",  u"桩底 1027.40 桩长 3.40",
                                                  u"ZH2",     u"C1",
                                                  u"桩长表",  u"桩号",
                                                  u"桩长(m)", u"ZH1-甲",
                                                  u"3.40",    u"ZH2"};
    EXPECT_EQ(texts, expected);
}

// Texts that CAD would show otherwise, or that would break the file's lines, and a
// character GBK lacks, come back exactly.
TEST(PlanWriter, HostileTextsComeBackExactly) {
    PlanDrawing plan = SmallPlan();
    const std::u16string marks[] = {u"%%c800", u"a\\U+4E00", u"ZH\n1\r", u"ZH\u20A9", u"50%"};
    plan.piles.clear();
    for (const std::u16string& mark : marks) {
        plan.piles.push_back({mark, Dec("1"), Dec("2"), Dec("800"), PlanStatus::Fails, u""});
    }
    const std::vector<std::u16string> texts = Texts(test::Drawing(WritePlanDxf(plan)));
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        EXPECT_EQ(texts.at(i), marks[i]);
    }
    plan.piles[0].mark = u"ZH\U00020000";
    EXPECT_THROW(WritePlanDxf(plan), DxfError);
}

}  // namespace
}  // namespace rokal
