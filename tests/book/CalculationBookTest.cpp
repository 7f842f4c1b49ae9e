#include "book/CalculationBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <tuple>

#include "book/BasisSection.h"
#include "engine/RockClass.h"
#include "report/CodePage.h"
#include "schedule/ResultsCsv.h"
#include "tests/book/BookFixture.h"
#include "tests/book/HandCheck.h"

namespace rokal::book {
namespace {

const Unit& SummaryUnit(const Document& doc) {
    for (const Unit& unit : doc.units) {
        if (PlainText(unit.blocks.front().text) == u"2 计算结果汇总") {
            return unit;
        }
    }
    throw std::runtime_error("no summary");
}

const Table& SummaryTable(const Document& doc) {
    return SummaryUnit(doc).blocks.at(1).table;
}

std::u16string Cell(const TableRow& row, std::size_t column) {
    return PlainText(row.cells.at(column));
}

// The worked units, one per worked pile, by their heading.
std::vector<const Unit*> WorkedUnits(const Document& doc) {
    std::vector<const Unit*> units;
    for (const Unit& unit : doc.units) {
        if (unit.keepTogether) {
            units.push_back(&unit);
        }
    }
    return units;
}

std::vector<std::u16string> Lines(const Unit& unit) {
    std::vector<std::u16string> lines;
    for (const Block& block : unit.blocks) {
        lines.push_back(PlainText(block.text));
    }
    return lines;
}

// The summary gives each pile the texts the results CSV gives it: the same
// rock class, ζr, Ra, Rc, verdicts and margins.
TEST(CalculationBook, SummaryHoldsTheScheduleResults) {
    const Schedule schedule = test::BookSchedule();
    const std::vector<BookPile> piles = test::BookPiles(schedule);
    for (PrecisionMode mode :
         {PrecisionMode::Units, PrecisionMode::TwoDecimals, PrecisionMode::Hundreds}) {
        BookOptions options;
        options.mode = mode;
        const Document doc = MakeCalculationBook(piles, {}, options);
        const Table& table = SummaryTable(doc);
        ASSERT_EQ(table.rows.size(), piles.size());
        for (std::size_t i = 0; i < piles.size(); ++i) {
            const TableRow& row = table.rows[i];
            const RowResultTexts texts = FormatRowResult(piles[i].result, {}, mode, u'.');
            SCOPED_TRACE(testing::Message() << "row " << i);
            EXPECT_EQ(Cell(row, 0), RowMark(schedule.rows[i], i));
            if (!piles[i].result.Computed()) {
                EXPECT_TRUE(row.spanRest);
                EXPECT_EQ(Cell(row, 1), u"未能计算：" + texts.errors);
                continue;
            }
            EXPECT_EQ(Cell(row, 4), texts.rockClass);
            EXPECT_EQ(Cell(row, 7), texts.zetaR);
            EXPECT_EQ(Cell(row, 8), texts.ra);
            EXPECT_EQ(Cell(row, 11), texts.rc);
            const auto verdict = [](const std::u16string& check, const std::u16string& margin) {
                if (check.empty()) {
                    return std::u16string(u"—");
                }
                return check + u"\n" +
                       (margin[0] == u'-' ? u"−" + margin.substr(1) : u"+" + margin) + u"%";
            };
            EXPECT_EQ(Cell(row, 10), verdict(texts.raCheck, texts.raMargin));
            EXPECT_EQ(Cell(row, 13), verdict(texts.rcCheck, texts.rcMargin));
        }
    }
}

// Each pile in its category: passing, failing a check (with the shortfall),
// below the minimum socket (with the depth to take, never counted as passing),
// not checked, not computed; and a table of what to mend.
TEST(CalculationBook, ConclusionPutsEachPileInItsCategory) {
    const std::vector<BookPile> piles = test::BookPiles(test::BookSchedule());
    const Document doc = MakeCalculationBook(piles, {}, {});
    const Unit& summary = SummaryUnit(doc);
    EXPECT_EQ(
        PlainText(summary.blocks.at(3).text),
        u"结论：共 10 根桩，4 根满足承载力验算和最小嵌岩深度要求；3 根不满足承载力验算："
        u"ZH3（Ra < Nk，不足 4.4%）、ZH5（Ra < Nk，不足 44.8%）、ZH6（Rc < N，不足 17.5%）；"
        u"1 根嵌岩深度小于最小嵌岩深度：ZH_{a}（hr 加大到 0.6d）；1 根未给出荷载，只算承载力，"
        u"未作验算；1 根数据有误，未能计算：第 10 行 ZH9。");
    const Table& mend = summary.blocks.at(5).table;
    std::vector<std::u16string> rows;
    for (const TableRow& row : mend.rows) {
        rows.push_back(Cell(row, 0) + u" | " + Cell(row, 1) + u" | " + Cell(row, 2) + u" | " +
                       Cell(row, 3));
    }
    EXPECT_EQ(rows,
              (std::vector<std::u16string>{
                  u"ZH3 | Ra < Nk | 9081 < 9500 kN，不足 4.4% | hr 加大到 1.9d（Ra = 9618 kN）",
                  u"ZH5 | Ra < Nk | 5407 < 9800 kN，不足 44.8% | 加大桩径或另选持力层",
                  u"ZH6 | Rc < N | 13208 < 16000 kN，不足 17.5% | 混凝土改用 C40（Rc = 17641 kN）",
                  u"ZH9 | 数据有误，未能计算 | 桩径：桩身直径数据有错 | 改正数据后重算",
                  u"ZH_{a} | 嵌岩深度不足 | hr = 300 mm < hmin = 500 mm | hr 加大到 0.6d",
              }));

    std::vector<BookPile> passing = piles;
    passing.resize(2);
    const Document good = MakeCalculationBook(passing, {}, {});
    EXPECT_EQ(PlainText(SummaryUnit(good).blocks.at(3).text),
              u"结论：共 2 根桩，全部满足承载力验算和最小嵌岩深度要求。");
    EXPECT_EQ(SummaryUnit(good).blocks.size(), 4u);  // nothing to mend: no table
}

// A pile whose values lie outside what piles are built with is named in the
// conclusion with its cells, and its worked calculation says what to check; it is
// still counted by its checks.
TEST(CalculationBook, ImplausibleValuesAreNamedInTheConclusionAndTheWorkedPile) {
    Schedule schedule = test::BookSchedule();
    schedule.rows.resize(1);
    schedule.rows.push_back(schedule.rows[0]);
    schedule.rows[1].cells = {u"P2", u"50", u"1.5d", u"500", u"C30", u"泥浆护壁", u"", u""};
    const Document doc = MakeCalculationBook(test::BookPiles(schedule), {}, {});
    EXPECT_EQ(PlainText(SummaryUnit(doc).blocks.at(3).text),
              u"结论：共 2 根桩，1 根满足承载力验算和最小嵌岩深度要求；1 根嵌岩深度小于最小嵌岩"
              u"深度：P2（hr 加大到 10d）；1 根取值超出常用范围，请核对：P2（桩径、岩石强度）。");
    const std::vector<const Unit*> worked = WorkedUnits(doc);
    ASSERT_EQ(worked.size(), 2u);
    const std::vector<std::u16string> lines = Lines(*worked[1]);
    const std::vector<std::u16string> notes = {
        u"注意：桩径 50 mm 不在常用范围 400～5000 mm 内，请核对。",
        u"注意：岩石强度 500 MPa 大于常用上限 250 MPa，请核对。"};
    for (const std::u16string& note : notes) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), note), lines.end()) << Utf16ToUtf8(note);
    }
    for (const std::u16string& line : Lines(*worked[0])) {
        EXPECT_NE(line.rfind(u"注意：", 0), 0u) << Utf16ToUtf8(line);
    }
}

// A failing pile of medium rock, worked line by line; the mark a user typed is
// never read as markup.
TEST(CalculationBook, WorkedPileShowsEveryStep) {
    const Document doc = MakeCalculationBook(test::BookPiles(test::BookSchedule()), {}, {});
    const std::vector<const Unit*> units = WorkedUnits(doc);
    ASSERT_EQ(units.size(), 9u);  // every computed pile
    EXPECT_EQ(Lines(*units[2]),
              (std::vector<std::u16string>{
                  u"ZH3",
                  u"已知：d = 1000 mm，hr = 1.5d，frk = 25 MPa，混凝土 C30，泥浆护壁成桩；"
                  u"Nk = 9500 kN，N = 7500 kN。",
                  u"Ap = πd²/4 = π × 1² / 4 = 0.7854 m²",
                  u"15 MPa < frk = 25 MPa ≤ 30 MPa，岩石坚硬程度为较软岩。",
                  u"hr = 1.5d = 1.5 × 1000 = 1500 mm",
                  u"hmin = max(0.4d, 500 mm) = max(0.4 × 1000, 500) = 500 mm ≤ hr = 1500 mm，"
                  u"满足最小嵌岩深度要求",
                  u"hr/d = 1500 / 1000 = 1.50",
                  u"ζr 查表 1-2：15 MPa < frk ≤ 30 MPa，在两列之间按 frk 线性内插；hr/d 在 1 与 2 "
                  u"之间，线性内插。泥浆护壁成桩，取表列数值。",
                  u"ζ′ = 0.95 + (1.18 − 0.95) × (1.50 − 1) / (2 − 1) = 1.0650",
                  u"ζ″ = 0.81 + (0.90 − 0.81) × (1.50 − 1) / (2 − 1) = 0.8550",
                  u"ζr = 1.0650 + (0.8550 − 1.0650) × (25 − 15) / (30 − 15) = 0.9250",
                  u"Qrk = ζrfrkAp = 0.9250 × 25 × 0.7854 × 10³ = 18162 kN",
                  u"Quk = Qsk + Qrk = 0 + 18162 = 18162 kN（Qsk 不计）",
                  u"Ra = Quk/K = 18162 / 2 = 9081 kN",
                  u"Ra = 9081 kN < Nk = 9500 kN，不满足（不足 4.4%）",
                  u"混凝土 C30，fc = 14.3 MPa；泥浆护壁成桩，ψc = 0.7。",
                  u"Rc = ψcfcAp = 0.7 × 14.3 × 0.7854 × 10³ = 7862 kN",
                  u"Rc = 7862 kN ≥ N = 7500 kN，满足（富余 4.8%）",
                  u"建议：嵌岩深度加大到 hr = 1.9d，此时 Ra = 9618 kN。",
              }));
    EXPECT_EQ(units[8]->blocks.front().text, Plain(u"ZH_{a}"));
    // A capped socket reads the table's end; a dry-clean pile takes 1.2 times the table.
    EXPECT_EQ(Lines(*units[6]).at(7),
              u"ζr 查表 1-2：frk > 30 MPa，查较硬岩、坚硬岩一列；hr/d = 10.00 超过该列最大值 4，"
              u"按 4 取值。干作业成桩(清底干净)，取表列数值的 1.2 倍。");
    EXPECT_EQ(Lines(*units[6]).at(8), u"ζr = 1.2 × 1.04 = 1.2480");
    // Tens: worked to 1 kN, then the value taken.
    BookOptions tens;
    tens.mode = PrecisionMode::Tens;
    const Document tensDoc = MakeCalculationBook(test::BookPiles(test::BookSchedule()), {}, tens);
    const std::vector<std::u16string> lines = Lines(*WorkedUnits(tensDoc)[2]);
    EXPECT_EQ(lines.at(13), u"Ra = Quk/K = 18162 / 2 = 9081 kN");
    EXPECT_EQ(lines.at(14), u"取 Ra = 9080 kN（十位取整）");
}

// Typical detail: in each group of equal inputs the governing pile is worked (a
// failing one before any other, then the least margin on Ra, then on Rc) and the
// others' checks follow in a table right under it.
TEST(CalculationBook, TypicalDetailWorksTheGoverningPileOfEachGroup) {
    const struct {
        std::vector<std::pair<const char16_t*, const char16_t*>> loads;  // (Nk, N) per pile
        const char16_t* worked;
    } groups[] = {
        {{{u"2500", u"3500"}, {u"3000", u"3500"}, {u"1000", u""}}, u"P2"},  // least Ra margin
        {{{u"2500", u"3500"}, {u"2500", u"4900"}}, u"P2"},  // Ra ties: least Rc margin
        {{{u"1000", u"1000"}, {u"4000", u"100"}, {u"3000", u"3000"}}, u"P2"},  // the failing one
        {{{u"", u""}, {u"3200", u""}}, u"P2"},                                 // a check beats none
        {{{u"3200", u""}, {u"", u""}}, u"P1"},
    };
    for (const auto& group : groups) {
        Schedule schedule;
        int n = 0;
        for (const auto& [nk, load] : group.loads) {
            ScheduleRow row;
            row.cells = {u"P" + std::u16string(1, static_cast<char16_t>(u'1' + n++)),
                         u"800",
                         u"1.5d",
                         u"12",
                         u"C30",
                         u"泥浆护壁",
                         nk,
                         load};
            schedule.rows.push_back(row);
        }
        BookOptions options;
        options.detail = Detail::Typical;
        const Document doc = MakeCalculationBook(test::BookPiles(schedule), {}, options);
        const std::vector<const Unit*> units = WorkedUnits(doc);
        ASSERT_EQ(units.size(), 1u);
        const Unit& unit = *units[0];
        EXPECT_EQ(PlainText(unit.blocks.front().text), group.worked);
        const Table& others = unit.blocks.back().table;
        ASSERT_EQ(others.rows.size(), group.loads.size() - 1);
        for (const TableRow& row : others.rows) {
            EXPECT_NE(Cell(row, 0), group.worked);
        }
    }
    // ZH8 has ZH1's inputs: one worked pile for both, ZH8's checks under it.
    Schedule schedule = test::BookSchedule();
    schedule.rows.push_back(schedule.rows[0]);
    schedule.rows.back().Cell(ScheduleColumn::Mark) = u"ZH1A";
    schedule.rows.back().Cell(ScheduleColumn::Nk) = u"3200";
    BookOptions options;
    options.detail = Detail::Typical;
    const Document doc = MakeCalculationBook(test::BookPiles(schedule), {}, options);
    const Unit& first = *WorkedUnits(doc).at(0);
    EXPECT_EQ(PlainText(first.blocks.front().text), u"ZH1A");  // Ra 3212 ≥ 3200: the least margin
    EXPECT_EQ(PlainText(first.blocks.at(first.blocks.size() - 2).text),
              u"同组其余各桩（计算同上）的验算：");
    const TableRow& other = first.blocks.back().table.rows.at(0);
    EXPECT_EQ(Cell(other, 0) + u" " + Cell(other, 1) + u" " + Cell(other, 2),
              u"ZH1 2500 满足 +28.5%");
    options.pilePerPage = true;
    const Document perPage = MakeCalculationBook(test::BookPiles(schedule), {}, options);
    for (const Unit* unit : WorkedUnits(perPage)) {
        EXPECT_TRUE(unit->newPage);
    }
}

// The rock classes the basis prints are the engine's: a value at each bound
// belongs to the class below it, just above to the next.
TEST(CalculationBook, RockClassTableMatchesTheEngine) {
    for (const RockClassRange& range : RockClassRanges()) {
        if (range.upTo > 0) {
            EXPECT_EQ(ClassifyRock(range.upTo), range.rockClass);
        }
        EXPECT_EQ(ClassifyRock(range.above + 1e-9), range.rockClass);
    }
}

// Random piles in every rounding: each substituted line "… = expression =
// result", keyed into an exact calculator from its shown digits and rounded half
// up, gives the shown result digit for digit.
TEST(CalculationBook, EverySubstitutedLineChecksByHand) {
    std::mt19937 random(20240305);
    const auto pick = [&](double lo, double hi, int decimals) {
        const double scale = std::pow(10.0, decimals);
        return std::round(std::uniform_real_distribution<double>(lo, hi)(random) * scale) / scale;
    };
    const auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        return std::u16string(s.begin(), s.end());
    };
    Schedule schedule;
    for (int i = 0; i < 600; ++i) {
        ScheduleRow row;
        row.Cell(ScheduleColumn::D) = text(pick(300, 3500, i % 3 == 0 ? 1 : 0));
        row.Cell(ScheduleColumn::Hr) =
            i % 2 == 0 ? text(pick(0, 12, 2)) + u"d" : text(pick(0, 30000, i % 5 == 0 ? 1 : 0));
        row.Cell(ScheduleColumn::Frk) = text(pick(0.3, 150, i % 4));
        row.Cell(ScheduleColumn::Grade) = ConcreteGradeText(static_cast<ConcreteGrade>(i % 8));
        row.Cell(ScheduleColumn::Process) =
            ConstructionProcessText(static_cast<ConstructionProcess>(i % 4));
        row.Cell(ScheduleColumn::Nk) = text(pick(100, 50000, 0));
        schedule.rows.push_back(row);
    }
    const std::vector<BookPile> piles = test::BookPiles(schedule);
    for (int m = 0; m < kPrecisionModeCount; ++m) {
        BookOptions options;
        options.mode = static_cast<PrecisionMode>(m);
        const Document doc = MakeCalculationBook(piles, {}, options);
        for (const Unit* unit : WorkedUnits(doc)) {
            int checked = 0;
            for (const Block& block : unit->blocks) {
                const std::u16string line = PlainText(block.text);
                std::vector<std::u16string> parts;
                for (std::size_t at = 0;;) {
                    const std::size_t next = line.find(u" = ", at);
                    parts.push_back(line.substr(at, next - at));
                    if (next == std::u16string::npos) {
                        break;
                    }
                    at = next + 3;
                }
                if (block.kind != Block::Kind::Formula || parts.size() < 3) {
                    continue;
                }
                const auto value = test::HandExpression::Evaluate(parts[parts.size() - 2]);
                const auto shown = test::ReadLeadingNumber(parts.back());
                if (!value || !shown) {
                    continue;
                }
                ++checked;
                EXPECT_EQ(value->Rounded(shown->decimals), shown->value) << Utf16ToUtf8(line);
            }
            EXPECT_GE(checked, 6) << "lines checked in a pile";
        }
    }
}

// hr = 2.3d with d = 1500 is 3450 mm, never 3450.000000000: every multiple of
// 0.1d from 0.1d to 10d on every diameter from 100 to 5000 mm in steps of 100,
// the lines of hr, hmin and hr/d against integer arithmetic.
TEST(CalculationBook, NumbersFromInputsCarryNoFloatNoise) {
    const auto digits = [](long long n) {
        const std::string text = std::to_string(n);
        return std::u16string(text.begin(), text.end());
    };
    // n tenths as the book writes a decimal: "2.3", "3", "0.5".
    const auto tenths = [&](long long n) {
        return n % 10 == 0 ? digits(n / 10) : digits(n / 10) + u"." + digits(n % 10);
    };
    Schedule schedule;
    std::vector<std::pair<long long, long long>> cases;  // (d, tenths of d)
    for (long long d = 100; d <= 5000; d += 100) {
        for (long long f = 1; f <= 100; ++f) {
            ScheduleRow row;
            row.cells = {u"P", digits(d), tenths(f) + u"d", u"25", u"C30", u"泥浆护壁", u"", u""};
            schedule.rows.push_back(row);
            cases.emplace_back(d, f);
        }
    }
    const Document doc = MakeCalculationBook(test::BookPiles(schedule), {}, {});
    const std::vector<const Unit*> units = WorkedUnits(doc);
    ASSERT_EQ(units.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto [d, f] = cases[i];
        // A diameter or a socket outside the plausible range adds a note under the
        // inputs.
        std::vector<std::u16string> lines = Lines(*units[i]);
        const auto note = lines.begin() + 2;
        const auto notes = std::find_if(note, lines.end(), [](const std::u16string& line) {
            return line.rfind(u"注意：", 0) != 0;
        });
        ASSERT_EQ(notes - note, (d < 400 ? 1 : 0) + (d * f > 200000 ? 1 : 0));
        lines.erase(note, notes);
        const std::u16string hr = tenths(d * f);
        EXPECT_EQ(lines.at(4), u"hr = " + tenths(f) + u"d = " + tenths(f) + u" × " + digits(d) +
                                   u" = " + hr + u" mm");
        const long long hmin = std::max<long long>(4 * d, 5000);  // tenths of a mm
        EXPECT_EQ(
            lines.at(5).substr(0, lines.at(5).find(u" mm ")),
            u"hmin = max(0.4d, 500 mm) = max(0.4 × " + digits(d) + u", 500) = " + tenths(hmin));
        // hr/d = f / 10 exactly, with two decimals at the least.
        const std::u16string ratio = digits(f / 10) + u"." + digits(f % 10) + u"0";
        EXPECT_EQ(lines.at(6), u"hr/d = " + hr + u" / " + digits(d) + u" = " + ratio);
    }
}

// A verdict agrees with the digits its line shows, in every rounding: loads at
// and around each pile's capacity, the capacity's shown digits decide as the
// verdict does, the margin recomputed from them gives the margin shown, and a
// pass never shows "+0.0%".
TEST(CalculationBook, VerdictsAgreeWithTheDigitsTheyShow) {
    Schedule base;
    for (const auto& [d, hr, frk] :
         std::vector<std::tuple<const char16_t*, const char16_t*, const char16_t*>>{
             {u"1800", u"2.3d", u"23.9"}, {u"800", u"1.5d", u"12"}, {u"1234", u"1777", u"31.5"}}) {
        ScheduleRow row;
        row.cells = {u"P", d, hr, frk, u"C30", u"泥浆护壁", u"", u""};
        base.rows.push_back(row);
    }
    const std::vector<RowResult> computed = ComputeSchedule(base, u'.');
    for (int m = 0; m < kPrecisionModeCount; ++m) {
        const auto mode = static_cast<PrecisionMode>(m);
        Schedule schedule;
        for (std::size_t p = 0; p < base.rows.size(); ++p) {
            const double ra = computed[p].pile->ra;
            for (double load : {std::floor(ra), std::ceil(ra), std::floor(ra / 10) * 10,
                                std::floor(ra / 100) * 100 + 1, std::floor(ra * 100) / 100,
                                std::ceil(ra * 100) / 100, ra * 1.0004, ra / 1.0004}) {
                ScheduleRow row = base.rows[p];
                std::ostringstream text;
                text.precision(17);
                text << load;
                const std::string digits = text.str();
                row.Cell(ScheduleColumn::Nk) = std::u16string(digits.begin(), digits.end());
                schedule.rows.push_back(row);
            }
        }
        BookOptions options;
        options.mode = mode;
        const std::vector<BookPile> piles = test::BookPiles(schedule);
        const Document doc = MakeCalculationBook(piles, {}, options);
        const std::vector<const Unit*> units = WorkedUnits(doc);
        ASSERT_EQ(units.size(), piles.size());
        for (std::size_t i = 0; i < piles.size(); ++i) {
            const bool holds = piles[i].result.raCheck->holds;
            std::u16string check;
            for (const std::u16string& line : Lines(*units[i])) {
                if (line.find(u" Nk = ") != std::u16string::npos && line.rfind(u"Ra = ", 0) == 0) {
                    check = line;
                }
            }
            SCOPED_TRACE(Utf16ToUtf8(check));
            // "Ra = C kN ≥ Nk = L kN，满足（富余 M%）"
            const auto capacity = test::ReadLeadingNumber(check.substr(5));
            const std::size_t at = check.find(u"Nk = ");
            const auto load = test::ReadLeadingNumber(check.substr(at + 5));
            ASSERT_TRUE(capacity && load);
            EXPECT_EQ(capacity->value >= load->value, holds);
            EXPECT_NE(check.find(holds ? u" ≥ Nk" : u" < Nk"), std::u16string::npos);
            const std::size_t open = check.find(holds ? u"（富余 " : u"（不足 ");
            ASSERT_NE(open, std::u16string::npos);
            const auto margin = test::ReadLeadingNumber(check.substr(open + 4));
            ASSERT_TRUE(margin);
            EXPECT_NE(margin->value, Decimal()) << "a margin that shows only zeros";
            const Decimal difference = capacity->value - load->value;
            const Decimal size = difference.Sign() < 0 ? -difference : difference;
            EXPECT_EQ(Decimal::Divide(size * Decimal(100), load->value, margin->decimals),
                      margin->value);
        }
        for (const TableRow& row : SummaryTable(doc).rows) {
            EXPECT_EQ(Cell(row, 10).find(u"+0.0%"), std::u16string::npos);
        }
    }
}

// Tens: Ra = 39008.4 kN is taken as 39000 kN; against Nk = 39008 kN the check,
// made on the value itself, holds, and its line shows the digits that decide.
TEST(CalculationBook, ACheckAtTensShowsTheDigitsThatDecideIt) {
    Schedule schedule;
    ScheduleRow row;
    row.cells = {u"ZH1", u"1800", u"2.3d", u"23.9", u"C30", u"泥浆护壁", u"", u""};
    schedule.rows.push_back(row);
    const double ra = ComputeSchedule(schedule, u'.')[0].pile->ra;
    const long long load = static_cast<long long>(std::floor(ra));
    const std::string digits = std::to_string(load);
    schedule.rows[0].Cell(ScheduleColumn::Nk) = std::u16string(digits.begin(), digits.end());
    BookOptions tens;
    tens.mode = PrecisionMode::Tens;
    const Document doc = MakeCalculationBook(test::BookPiles(schedule), {}, tens);
    const std::vector<std::u16string> lines = Lines(*WorkedUnits(doc).at(0));
    const std::u16string cell = Cell(SummaryTable(doc).rows.at(0), 8);
    // The value taken alone would say otherwise: the summary shows the value under it.
    EXPECT_NE(cell.find(u"\n("), std::u16string::npos) << Utf16ToUtf8(cell);
    bool found = false;
    for (const std::u16string& line : lines) {
        if (line.rfind(u"Ra = ", 0) == 0 && line.find(u"≥ Nk = ") != std::u16string::npos) {
            found = true;
            EXPECT_NE(line.find(u"kN，满足（富余 0.00"), std::u16string::npos) << Utf16ToUtf8(line);
            EXPECT_EQ(line.find(u"Ra = " + std::u16string(digits.begin(), digits.end()) + u" kN"),
                      std::u16string::npos)
                << "the shown digits must not equal the load";
        }
    }
    EXPECT_TRUE(found);
}

// The basis names the minimum socket the run used, and the 工程概况 page the
// project, the program, the file and the time.
TEST(CalculationBook, BasisAndOverviewSayWhatTheRunUsed) {
    BookOptions options;
    options.minimumSocket = *ReadMinSocket(u"0.5d,300mm");
    options.program = u"Rokal 9.9";
    options.sourceFile = u"桩表.xlsx";
    options.calculatedAt = u"2024/03/05 09:05:03";
    ProjectInfo project;
    project.Set(ProjectField::Name, u"某住宅楼");
    project.Set(ProjectField::SurveyReport, u"岩土工程勘察报告");
    project.Set(ProjectField::SurveyNumber, u"KC-01");
    const Document doc =
        MakeCalculationBook(test::BookPiles(test::BookSchedule()), project, options);
    std::u16string basis;
    for (const Block& block : doc.units.at(2).blocks) {
        basis += PlainText(block.text) + u"\n";
    }
    EXPECT_NE(basis.find(u"本计算按设定取 hmin = max(0.5d, 300 mm)"), std::u16string::npos);
    std::vector<std::u16string> overview;
    for (const TableRow& row : doc.units.at(0).blocks.at(1).table.rows) {
        overview.push_back(Cell(row, 0) + u"：" + Cell(row, 1));
    }
    for (const char16_t* line :
         {u"工程名称：某住宅楼", u"工程地点：—", u"勘察报告：岩土工程勘察报告（编号 KC-01）",
          u"桩数：共 10 根，其中算出 9 根", u"计算程序：Rokal 9.9", u"输入文件：桩表.xlsx",
          u"计算时间：2024/03/05 09:05:03"}) {
        EXPECT_NE(std::find(overview.begin(), overview.end(), line), overview.end())
            << Utf16ToUtf8(line);
    }
}

}  // namespace
}  // namespace rokal::book
