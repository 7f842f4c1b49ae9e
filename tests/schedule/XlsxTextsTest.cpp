// Whatever text a schedule can hold, the workbooks written from it are valid XML
// (as xmllint, an independent parser, reads them) and read back as written: the
// characters XML forbids, carriage returns and texts that look like the
// workbook's own "_xHHHH_" escapes among them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "report/CodePage.h"
#include "schedule/Design.h"
#include "schedule/ResultsXlsx.h"
#include "schedule/RowCompute.h"
#include "schedule/ScheduleWorkbook.h"
#include "schedule/ScheduleXlsx.h"
#include "tests/schedule/ScheduleTestSupport.h"
#include "workbook/XlsxWorkbook.h"
#include "workbook/ZipParts.h"

namespace rokal {
namespace {

// Pieces a text is made of: characters XML forbids or would change, escapes and
// what looks like them, markup, wide and astral characters.
const std::u32string kPieces[] = {
    U"a",       U"x",          U"_",       U"0",       U"1",    U"F",
    U"中",      U"\U00020000", U" ",       U"\t",      U"\n",   U"\r",
    U"\r\n",    U"\x01",       U"\x1F",    U"\x7F",    U"\x85", U"\uFFFE",
    U"\uFFFF",  U"\uFFFD",     U"\u2028",  U"&",       U"<",    U">",
    U"\"",      U"'",          U"]]>",     U"=",       U"-",    U"1.5",
    U"_x0041_", U"_x005F_",    U"_xFFFE_", U"_x000D_", U"_x00", std::u32string(1, U'\0')};

std::u16string ToUtf16(const std::u32string& text) {
    std::u16string out;
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::u16string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(0, 8);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::u32string text;
    for (std::size_t n = length(random); n > 0; --n) {
        text += kPieces[piece(random)];
    }
    return ToUtf16(text);
}

Schedule RandomSchedule(std::mt19937& random) {
    Schedule schedule;
    schedule.extraColumns = {u"备注" + RandomText(random), u"说明" + RandomText(random)};
    for (int i = 0; i < 40; ++i) {
        ScheduleRow row;
        for (std::u16string& cell : row.cells) {
            cell = RandomText(random);
        }
        row.Cell(ScheduleColumn::Mark) = u"P" + row.Cell(ScheduleColumn::Mark);
        row.extra = {RandomText(random), RandomText(random)};
        schedule.rows.push_back(std::move(row));
    }
    return schedule;
}

// The parts xmllint finds no fault in; a failure names the part and what it said.
void ExpectWellFormed(const std::string& workbook) {
#ifdef ROKAL_XMLLINT
    const ZipParts parts(workbook);
    test::TempFolder folder;
    const char* const names[] = {
        "[Content_Types].xml",     "_rels/.rels",         "docProps/app.xml",
        "docProps/core.xml",       "xl/workbook.xml",     "xl/_rels/workbook.xml.rels",
        "xl/styles.xml",           "xl/theme/theme1.xml", "xl/worksheets/sheet1.xml",
        "xl/worksheets/sheet2.xml"};
    int linted = 0;
    for (const char* name : names) {
        if (!parts.Has(name)) {
            continue;
        }
        std::string xml;
        parts.Read(name, std::uint64_t{1} << 30, [&](std::string_view piece) {
            xml += piece;
            return true;
        });
        const auto file = folder / "part.xml";
        const auto messages = folder / "xmllint.txt";
        test::WriteBytes(file, xml);
        const std::string command = std::string(ROKAL_XMLLINT) + " --noout '" + file.string() +
                                    "' 2>'" + messages.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << name << "\n" << test::ReadBytes(messages);
        ++linted;
    }
    EXPECT_GE(linted, 3);
#else
    static_cast<void>(workbook);
#endif
}

TEST(XlsxTexts, AnyTextASavedScheduleHoldsIsValidXmlAndReadsBackAsWritten) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const Schedule schedule = RandomSchedule(random);
        const std::string workbook = ScheduleToXlsx(schedule, u'.');
        ExpectWellFormed(workbook);
        const Schedule back = ParseScheduleWorkbook(workbook, {});
        ASSERT_EQ(back.extraColumns, schedule.extraColumns);
        ASSERT_EQ(back.rows.size(), schedule.rows.size());
        for (std::size_t i = 0; i < back.rows.size(); ++i) {
            ASSERT_EQ(back.rows[i].cells, schedule.rows[i].cells) << i;
            ASSERT_EQ(back.rows[i].extra, schedule.rows[i].extra) << i;
        }
    }
}

// The results workbook of such a schedule, its calculation time holding them too.
TEST(XlsxTexts, TheResultsWorkbookOfSuchTextsIsValidXml) {
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const Schedule schedule = RandomSchedule(random);
        const std::u16string time = u"2024\uFFFE" + RandomText(random) + u"_x0041_\r";
        std::vector<RowResult> results;
        std::vector<RowDesign> designs;
        for (const ScheduleRow& row : schedule.rows) {
            results.push_back(ComputeRow(row, u'.'));
            designs.push_back(DesignRow(results.back(), kDefaultDepthStep, u'.'));
        }
        const std::string workbook = ResultsToXlsx(schedule, results, designs, PrecisionMode::Units,
                                                   u'.', kDefaultDepthStep, time);
        ExpectWellFormed(workbook);
        XlsxWorkbook read = XlsxWorkbook::FromBytes(workbook);
        std::string shownTime;
        read.ReadRows(1, [&](SheetRow& row) {
            if (row.cells.size() == 2 && row.cells[0].text == "计算时间") {
                shownTime = row.cells[1].text;
            }
            return true;
        });
        EXPECT_EQ(Utf8ToUtf16(shownTime), time);
    }
}

}  // namespace
}  // namespace rokal
