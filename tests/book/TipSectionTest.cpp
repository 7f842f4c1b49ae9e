#include "book/TipSection.h"

#include <gtest/gtest.h>

#include "book/CalculationBook.h"
#include "ground/TipSolver.h"
#include "tests/book/BookFixture.h"
#include "tests/ground/GroundTestSupport.h"

namespace rokal::book {
namespace {

using test::Dec;
using test::Hole;

// ZH1 stands on ZK1, a thin band of rock over a cave, so its tip goes through the
// cave to the rock below; ZH2's hole ZK2 ends in rock above its check zone's bottom.
struct TipBook {
    std::shared_ptr<const BoreholeSet> holes =
        test::Set({Hole(u"ZK1", "0", "0", "1030.00", "土 4; 中风化 8; 溶洞 9.5; 中风化 25"),
                   Hole(u"ZK2", "10", "0", "1030.00", "土 4; 中风化 9")});
    TipSettings settings;
    std::vector<BookPile> piles;

    TipBook() {
        Schedule schedule;
        for (const char16_t* mark : {u"ZH1", u"ZH2"}) {
            ScheduleRow row;
            row.cells = {mark, u"800", u"1.5d", u"25", u"C30", u"泥浆护壁", u"2500", u"3500"};
            schedule.rows.push_back(row);
        }
        piles = test::BookPiles(schedule);
        const TipSolver solver(holes, settings);
        const std::pair<const char16_t*, const char*> sites[] = {{u"ZK1", "1029.05"},
                                                                 {u"ZK2", "1029"}};
        for (std::size_t i = 0; i < 2; ++i) {
            PileSite site;
            site.holeIds = {sites[i].first};
            site.top = Dec(sites[i].second);
            piles[i].tip = solver.Solve(site, Dec("800"), Dec("1.2"));
        }
    }

    Document Make(Detail detail = Detail::All) const {
        BookOptions options;
        options.detail = detail;
        options.holes = holes;
        options.tipSettings = settings;
        return MakeCalculationBook(piles, {}, options);
    }
};

const Unit& UnitHeaded(const Document& doc, const std::u16string& heading) {
    for (const Unit& unit : doc.units) {
        if (!unit.blocks.empty() && PlainText(unit.blocks.front().text) == heading) {
            return unit;
        }
    }
    throw std::runtime_error("no such unit");
}

std::u16string RowText(const TableRow& row) {
    std::u16string text;
    for (const Inline& cell : row.cells) {
        text += (text.empty() ? u"" : u" | ") + PlainText(cell);
    }
    return text;
}

// The section lists every pile with the numbers worked by hand, counts them and
// names the pile whose hole must go deeper; the worked section moves to 4.
TEST(TipSection, TabulatesEveryPileAndNamesTheHolesToDeepen) {
    const Document doc = TipBook().Make();
    const Unit& section = UnitHeaded(doc, u"3 桩长确定");
    std::vector<std::u16string> rows;
    std::vector<std::u16string> bodies;
    for (const Block& block : section.blocks) {
        if (block.kind == Block::Kind::Table && block.table.columns.size() == 11) {
            for (const TableRow& row : block.table.rows) {
                rows.push_back(RowText(row));
            }
        }
        if (block.kind == Block::Kind::Body) {
            bodies.push_back(PlainText(block.text));
        }
    }
    EXPECT_EQ(rows, (std::vector<std::u16string>{
                        u"ZH1 | ZK1 | 1029.05 | 1020.50 | 1019.25 | 9.80 | 1.25 | 1014.25 | "
                        u"1/1.50 | 4.93 | 完整",
                        u"ZH2 | ZK2 | 1029.00 | 1026.00 | 1024.80 | 4.20 | 1.20 | 1019.80 | 0 | "
                        u"2.11 | 需补钻至 10.20 m",
                    }));
    EXPECT_EQ(bodies.at(bodies.size() - 3),
              u"共 2 根桩：1 根桩底完整，1 根需补钻。桩长合计 14.00 m，混凝土合计 7.04 m³；"
              u"桩身穿越溶洞 1 个，共 1.50 m。");
    EXPECT_EQ(bodies.back(),
              u"结论：以下各桩的钻孔不能确定桩底，须补钻后复核：ZH2（ZK2 孔深 9.00 m 不足，需钻"
              u"至 10.20 m）。");
    const std::u16string summary = PlainText(UnitHeaded(doc, u"2 计算结果汇总").blocks.at(3).text);
    EXPECT_NE(summary.find(u"1 根的钻孔不能确定桩底，须补钻后复核：ZH2（ZK2 孔深 9.00 m 不足，需钻"
                           u"至 10.20 m）"),
              std::u16string::npos)
        << Utf16ToUtf8(summary);
    EXPECT_NO_THROW(UnitHeaded(doc, u"4 单桩计算"));
}

// The worked pile's trace: each number of its tip from the log, to be redone by
// hand, through the cave under the thin band of rock.
TEST(TipSection, WorkedPileShowsItsTipStepByStep) {
    const Document doc = TipBook().Make();
    const Unit* worked = nullptr;
    for (const Unit& unit : doc.units) {
        if (unit.keepTogether && PlainText(unit.blocks.front().text) == u"ZH1") {
            worked = &unit;
        }
    }
    ASSERT_NE(worked, nullptr);
    std::vector<std::u16string> trace;
    bool in = false;
    for (const Block& block : worked->blocks) {
        in = in || PlainText(block.text) == u"桩底标高与桩长：";
        if (in) {
            trace.push_back(PlainText(block.text));
        }
    }
    EXPECT_EQ(trace,
              (std::vector<std::u16string>{
                  u"桩底标高与桩长：",
                  u"hr = 1.20 m，Z = max(3d, 5 m) = max(3 × 0.80, 5.00) = 5.00 m",
                  u"钻孔 ZK1：孔口标高 z0 = 1030.00 m，孔深 25.00 m。",
                  u"孔深 4.00–8.00 m 的持力层，桩底 1024.75 m 时核查区底孔深为 10.25 m，其中有"
                  u"孔深 8.00–9.50 m 的溶洞，不能作持力层。",
                  u"E = z0 − t − hr = 1030.00 − 9.50 − 1.20 = 1019.30 m",
                  u"L = ⌈(T − E) / s⌉ × s = ⌈(1029.05 − 1019.30) / 0.10⌉ × 0.10 = 98 × 0.10 "
                  u"= 9.80 m，桩底 = T − L = 1029.05 − 9.80 = 1019.25 m",
                  u"核查区底孔深 = (z0 − 桩底) + Z = (1030.00 − 1019.25) + 5.00 = 15.75 m ≤ "
                  u"持力层底孔深 b = 25.00 m：持力层顶 ZK1 孔深 9.50 m，标高 1020.50 m；桩底 "
                  u"1019.25 m；其下 5.00 m（至 1014.25 m）内无溶洞、破碎带、软弱夹层。",
                  u"L = T − 桩底 = 1029.05 − 1019.25 = 9.80 m，实际嵌岩深度 = 1020.50 − 1019.25 "
                  u"= 1.25 m",
                  u"桩身在 ZK1 中穿越溶洞 1 个：孔深 8.00–9.50 m，共 1.50 m。",
                  u"V = πd²/4 × L = π × 0.80² / 4 × 9.80 = 4.93 m³",
                  u"桩底核查：完整。",
              }));
}

// A book made without boreholes keeps its sections as they were.
TEST(TipSection, ABookWithoutBoreholesHasNone) {
    TipBook book;
    for (BookPile& pile : book.piles) {
        pile.tip.reset();
    }
    const Document doc = MakeCalculationBook(book.piles, {}, {});
    EXPECT_NO_THROW(UnitHeaded(doc, u"3 单桩计算"));
    EXPECT_THROW(UnitHeaded(doc, u"3 桩长确定"), std::runtime_error);
}

}  // namespace
}  // namespace rokal::book
