#include <gtest/gtest.h>

#include "ground/BoreholeFile.h"
#include "report/CodePage.h"
#include "tests/workbook/WorkbookFixture.h"

namespace rokal {
namespace {

using test::WorkbookFixture;

std::string Text(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
std::string Number(const std::string& ref, const std::string& value, int style = 0) {
    return "<c r=\"" + ref + "\" s=\"" + std::to_string(style) + "\"><v>" + value + "</v></c>";
}
std::string Row(int number, const std::string& cells) {
    return "<row r=\"" + std::to_string(number) + "\">" + cells + "</row>";
}

// A title above each table; the holes on 钻孔, the layers on 分层, numbers as
// numbers (1030.45 as the double it is), a date in a depth.
WorkbookFixture SiteWorkbook(const std::string& badDepth) {
    WorkbookFixture fixture;
    fixture.styles = "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";
    fixture.sheets = {
        {"说明", Row(1, Text("A1", "XX工程超前钻"))},
        {"分层",
         Row(1, Text("A1", "分层表")) +
             Row(3, Text("A3", "孔号") + Text("B3", "层底深度(m)") + Text("C3", "岩土名称")) +
             Row(4, Text("A4", "ZK1") + Number("B4", "3.5") + Text("C4", "黏土")) +
             Row(5,
                 Number("B5", badDepth, badDepth == "45047" ? 1 : 0) + Text("C5", "中风化灰岩"))},
        {"钻孔",
         Row(2, Text("A2", "孔号") + Text("B2", "X") + Text("C2", "Y") + Text("D2", "孔口标高")) +
             Row(3, Text("A3", "ZK1") + Number("B3", "3012345.678") + Number("C3", "512345.12") +
                        Number("D3", "1030.45"))},
    };
    return fixture;
}

BoreholeSet Read(const WorkbookFixture& fixture, BoreholeReading reading = {}) {
    return ParseBoreholes({test::MakeWorkbook(fixture), u"钻孔.xlsx"}, std::nullopt, reading);
}

TEST(BoreholeWorkbook, ReadsTheHolesAndLayersSheets) {
    const BoreholeSet set = Read(SiteWorkbook("12.3"));
    ASSERT_EQ(set.Size(), 1u);
    EXPECT_EQ(set[0].x.Text(), "3012345.678");
    EXPECT_EQ(set[0].collar.Text(), "1030.45");
    EXPECT_EQ(set[0].Depth().Text(), "12.3");
    EXPECT_EQ(set[0].layers[1].kind, LayerClass::ModeratelyWeathered);
    EXPECT_EQ(set.HolesSource(), u"钻孔.xlsx");
}

TEST(BoreholeWorkbook, NamesTheSheetAndCellOfAnError) {
    try {
        Read(SiteWorkbook("45047"));
        FAIL() << "a date read as a depth";
    } catch (const BoreholeFileError& error) {
        EXPECT_STREQ(error.what(), "钻孔.xlsx：分层!B5（层底深度）：单元格是日期 2023-05-01");
    }
}

TEST(BoreholeWorkbook, TakesTheSheetsTheCommandLineNames) {
    WorkbookFixture fixture = SiteWorkbook("12.3");
    fixture.sheets[1].first = "Layers";
    fixture.sheets[2].first = "Holes";
    BoreholeReading reading;
    reading.layersSheet = u"Layers";
    reading.holesSheet = u"Holes";
    EXPECT_EQ(Read(fixture, reading).Size(), 1u);
    reading.layersSheet = u"分层";
    try {
        Read(fixture, reading);
        FAIL();
    } catch (const BoreholeFileError& error) {
        EXPECT_STREQ(error.what(),
                     "钻孔.xlsx：工作簿中没有名为“分层”的工作表（有：说明、Layers、Holes）");
    }
}

}  // namespace
}  // namespace rokal
