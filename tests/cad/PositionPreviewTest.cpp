#include <gtest/gtest.h>

#include "cad/PositionPreview.h"
#include "report/CodePage.h"
#include "tests/cad/CadTestSupport.h"

namespace rokal {
namespace {

using test::Dec;

DrawnPile Pile(const char16_t* mark, const char* x, const char* y, long long line,
               const char* d = nullptr) {
    DrawnPile pile;
    pile.mark = mark;
    pile.x = Dec(x);
    pile.y = Dec(y);
    pile.line = line;
    if (d != nullptr) {
        pile.diameterMm = Dec(d);
    }
    return pile;
}

TEST(PositionPreview, FindingsOfADrawingAgainstASchedule) {
    DrawingPiles drawing;
    drawing.units = u"mm（$INSUNITS=4）";
    drawing.piles = {Pile(u"ZH1", "10", "20", 30, "800"), Pile(u"ZH2", "15", "20", 40, "1000"),
                     Pile(u"ZH2", "18", "20", 50, "800"), Pile(u"ZH9", "30", "20", 60, "800"),
                     Pile(u"", "40", "20", 70, "800"),    Pile(u"ZH4", "10.5", "20.6", 80, "800")};
    drawing.freeTexts = {{u"ZH3", Dec("50"), Dec("50"), 90}, {u"轴线A", Dec("0"), Dec("0"), 95}};
    const std::vector<ScheduledPile> rows = {{u"ZH1", Dec("1000")},
                                             {u"ZH2", std::nullopt},
                                             {u"ZH3", Dec("800")},
                                             {u"ZH4", std::nullopt}};
    const PositionPreview preview = PreviewPositions(drawing, rows);
    ASSERT_EQ(preview.matched.size(), 2u);
    EXPECT_EQ(preview.matched[0].row, 0u);
    EXPECT_EQ(preview.matched[1].row, 3u);
    std::string findings;
    for (const auto& line : PreviewFindings(preview, drawing, rows)) {
        findings += Utf16ToUtf8(line) + "\n";
    }
    EXPECT_EQ(findings,
              "桩位图：图中 6 根桩，单位 mm（$INSUNITS=4）；桩表 4 行中 2 行取得桩位\n"
              "桩位图：桩号 ZH9（30, 20，第60行） 不在桩表中\n"
              "桩位图：桩号 ZH2 在图中出现 2 次，未取用：（15, 20，第40行）、（18, 20，第50行）\n"
              "桩位图：无桩号的桩（40, 20，第70行） 没有桩号\n"
              "桩位图：第90行的文字“ZH3”附近没有桩\n"
              "桩位图：ZH1（10, 20，第30行） 与 ZH4（10.5, 20.6，第80行） 的间距小于两桩半径之和\n"
              "桩位图：ZH1（10, 20，第30行） 的圆直径 800 mm 与桩表的桩径 1000 mm 不同\n"
              "桩位图：桩表中的 ZH2 在图中没有桩位\n"
              "桩位图：桩表中的 ZH3 在图中没有桩位\n");
}

// With the marks on a layer of their own, every text left over is a mark without a
// pile, also one the schedule lacks.
TEST(PositionPreview, EveryTextOfTheMarksLayerWithoutAPileIsNamed) {
    DrawingPiles drawing;
    drawing.piles = {Pile(u"ZH1", "10", "20", 30)};
    drawing.freeTexts = {{u"ZH1", Dec("50"), Dec("50"), 90}, {u"ZH7", Dec("0"), Dec("0"), 95}};
    const std::vector<ScheduledPile> rows = {{u"ZH1", std::nullopt}};
    EXPECT_EQ(PreviewPositions(drawing, rows).textsWithoutPile.size(), 0u);
    drawing.textsAreMarks = true;
    const PositionPreview preview = PreviewPositions(drawing, rows);
    ASSERT_EQ(preview.textsWithoutPile.size(), 1u);
    EXPECT_EQ(preview.textsWithoutPile[0].text, u"ZH7");
}

// Exactly touching circles are not too close; a hair nearer they are.
TEST(PositionPreview, TooCloseIsNearerThanTheRadii) {
    DrawingPiles drawing;
    drawing.piles = {Pile(u"A", "0", "0", 1, "800"), Pile(u"B", "0.8", "0", 2, "800"),
                     Pile(u"C", "1.6", "0.0", 3, "800"), Pile(u"D", "2.399", "0", 4, "800")};
    const PositionPreview preview = PreviewPositions(drawing, {});
    ASSERT_EQ(preview.tooClose.size(), 1u);
    EXPECT_EQ(preview.tooClose[0].first.mark, u"C");
    EXPECT_EQ(preview.tooClose[0].second.mark, u"D");
}

}  // namespace
}  // namespace rokal
