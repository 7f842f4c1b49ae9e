// The results workbook with boreholes: the tip columns, and the summary sheet's
// totals and lengths by 1 m bands.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "tests/schedule/ScheduleTestSupport.h"
#include "tests/workbook/WorkbookFixture.h"
#include "workbook/XlsxWorkbook.h"

namespace rokal {
namespace {

// Each row of a sheet as its cells' texts (numbers as %g would not do: as the
// shortest text), joined by "|".
std::vector<std::string> SheetLines(XlsxWorkbook& workbook, const std::string& name) {
    std::vector<std::string> lines;
    workbook.ReadRows(*workbook.FindSheet(name), [&](SheetRow& row) {
        std::string line;
        for (const SheetCell& cell : row.cells) {
            std::ostringstream number;
            number << cell.number;
            line += (line.empty() ? "" : "|") +
                    (cell.kind == CellKind::Number ? number.str() : cell.text);
        }
        lines.push_back(line);
        return true;
    });
    return lines;
}

TEST(GroundWorkbook, AddsTheTipColumnsAndTheTotals) {
    test::TempFolder folder;
    const std::string examples = std::string(ROKAL_SOURCE_DIR) + "/examples/ground/";
    const std::filesystem::path results = folder / "结果.xlsx";
    std::vector<std::string> args = {"rokal-cli",
                                     "check",
                                     examples + "piles.csv",
                                     "--boreholes",
                                     examples + "boreholes.csv",
                                     "--xlsx",
                                     results.u8string(),
                                     "--time",
                                     "2024/05/27 10:00:00"};
    std::ostringstream out;
    std::ostringstream err;
    const auto parsed = ParseCommandLine(args, u'.', out, err);
    ASSERT_EQ(RunSchedule(std::get<CliRequest>(parsed), out, err), kExitRowFailed);
    XlsxWorkbook workbook = XlsxWorkbook::FromBytes(test::ReadBytes(results));
    const std::vector<std::string> rows = SheetLines(workbook, "计算结果");
    EXPECT_NE(rows.at(0).find(
                  "|错误|孔号(依据)|岩面标高|桩底标高|桩长|实际嵌岩深度|核查区底标高|核查结果|"
                  "穿越溶洞(个/m)|混凝土(m³)|建议桩底标高|建议桩长|桩底说明"),
              std::string::npos);
    EXPECT_NE(rows.at(2).find("|C2|1023.3|1021.8|8.8|1.5|1016.8|完整|1/1.80|6.91|1022.8|7.8"),
              std::string::npos);
    const std::vector<std::string> summary = SheetLines(workbook, "汇总");
    const std::vector<std::string> expected = {"钻孔数|10",
                                               "桩底完整|4",
                                               "需补钻|1",
                                               "未揭露持力层|0",
                                               "推估桩底|1",
                                               "其中暂定|1",
                                               "无桩底（无钻孔与桩位）|0",
                                               "桩位有错误|0",
                                               "桩长合计(m)|32.8",
                                               "混凝土合计(m³)|22.37",
                                               "穿越溶洞(个)|1",
                                               "穿越溶洞总高(m)|1.8",
                                               "核查区深度|3d,5m",
                                               "持力层|中风化、微风化、未风化",
                                               "桩长取整(m)|0.1",
                                               "推估方法|最近 3 孔中最低",
                                               "桩长(m)|根数",
                                               "3–4|1",
                                               "4–5|1",
                                               "5–6|3",
                                               "8–9|1"};
    ASSERT_GE(summary.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(summary.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                       summary.end()),
              expected);
}

std::string Text(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A schedule's site cells in a workbook are named by sheet and cell, also where a
// column without a name or a value before them is left out.
TEST(GroundWorkbook, NamesTheSheetAndCellOfASiteCell) {
    test::TempFolder folder;
    const std::string examples = std::string(ROKAL_SOURCE_DIR) + "/examples/ground/";
    const std::filesystem::path schedule = folder / "桩表.xlsx";
    test::WorkbookFixture fixture;
    fixture.sheets = {
        {"桩表", "<row r=\"1\">" + Text("A1", "桩号") + Text("B1", "桩径") +
                     Text("C1", "嵌岩深度") + Text("D1", "岩石强度") + Text("E1", "混凝土") +
                     Text("F1", "工艺") + Text("H1", "桩顶标高") + Text("J1", "孔号") + "</row>" +
                     "<row r=\"2\">" + Text("A2", "ZH1") + "<c r=\"B2\"><v>800</v></c>" +
                     Text("C2", "1.5d") + "<c r=\"D2\"><v>25</v></c>" + Text("E2", "C30") +
                     Text("F2", "泥浆护壁") + Text("H2", "高") + Text("J2", "C9") + "</row>"}};
    test::WriteBytes(schedule, test::MakeWorkbook(fixture));
    std::ostringstream out;
    std::ostringstream err;
    const auto parsed = ParseCommandLine(
        {"rokal-cli", "check", schedule.u8string(), "--boreholes", examples + "boreholes.csv"},
        u'.', out, err);
    EXPECT_EQ(RunSchedule(std::get<CliRequest>(parsed), out, err), kExitRowFailed);
    EXPECT_EQ(err.str(),
              "桩表!H2 ZH1：桩顶标高：桩顶标高“高”不是数（小数点应为“.”，不带单位与千位分隔符）\n");
}

}  // namespace
}  // namespace rokal
