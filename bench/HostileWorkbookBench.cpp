// Workbooks at the size limits the reader accepts, made to cost time: long runs of
// markup (comments, attributes, whitespace), shared texts by the million, a
// header cell in the last column, and a plain sheet of cells as large as the
// limits let it be. Each is read or refused whole, as a schedule file is; the
// times are what BENCHMARKS.md lists against the bound of 2 s.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>

#include "schedule/ScheduleFileError.h"
#include "schedule/ScheduleWorkbook.h"
#include "tests/workbook/WorkbookFixture.h"
#include "workbook/SharedStrings.h"
#include "workbook/XlsxPackage.h"
#include "workbook/XmlParts.h"
#include "workbook/ZipParts.h"

namespace rokal {
namespace {

// Just within the sheet part's limit, room left for the rest of the sheet.
constexpr std::size_t kFill = kMaxSheetPartBytes - (std::size_t{2} << 20);

const std::string kHeader =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>桩径</t></is></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>嵌岩深度</t></is></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><t>岩石强度</t></is></c>"
    "<c r=\"D1\" t=\"inlineStr\"><is><t>混凝土</t></is></c>"
    "<c r=\"E1\" t=\"inlineStr\"><is><t>工艺</t></is></c>";

std::string Pile(int row) {
    const std::string n = std::to_string(row);
    return "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>800</v></c><c r=\"B" + n +
           "\" t=\"inlineStr\"><is><t>1.5d</t></is></c><c r=\"C" + n +
           "\"><v>12.5</v></c><c r=\"D" + n + "\" t=\"inlineStr\"><is><t>C30</t></is></c><c r=\"E" +
           n + "\" t=\"inlineStr\"><is><t>水下</t></is></c></row>";
}

// A sheet part: before the root, the root's sheet data, and the rest.
std::string SheetPart(const std::string& before, const std::string& sheetData) {
    return "<?xml version=\"1.0\"?>" + before + "<worksheet " + test::kMainNamespace +
           "><sheetData>" + sheetData + "</sheetData></worksheet>";
}

// pieces repeated until they fill about bytes.
std::string Filled(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() + piece.size() <= bytes) {
        text += piece;
    }
    return text;
}

std::string Workbook(const std::string& sheet, const std::string& sharedStrings = "",
                     int copies = 1) {
    test::WorkbookFixture fixture;
    for (int i = 0; i < copies; ++i) {
        fixture.sheets.push_back({"桩表" + std::to_string(i + 1), sheet});
    }
    fixture.sharedStrings = sharedStrings;
    return test::MakeWorkbook(fixture);
}

const std::map<std::string, std::function<std::string()>>& Cases() {
    static const std::map<std::string, std::function<std::string()>> cases = {
        {"comments_each_within_the_limit",
         [] {
             const std::string comment = "<!--" + std::string(kMaxXmlRunBytes - 64, 'c') + "-->";
             return Workbook(SheetPart(Filled(comment, kFill), kHeader + "</row>" + Pile(2)));
         }},
        {"one_comment_beyond_the_limit",
         [] {
             return Workbook(
                 SheetPart("<!--" + std::string(kFill, 'c') + "-->", kHeader + "</row>" + Pile(2)));
         }},
        {"attributes_each_within_the_limit",
         [] {
             const std::string row =
                 "<row x=\"" + std::string(kMaxXmlRunBytes - 64, 'a') + "\"></row>";
             return Workbook(SheetPart("", kHeader + "</row>" + Filled(row, kFill) + Pile(300)));
         }},
        {"sheets_without_a_header_to_the_total_limit",
         [] {
             const std::string row =
                 "<row x=\"" + std::string(kMaxXmlRunBytes - 64, 'a') + "\"></row>";
             return Workbook(SheetPart("", Filled(row, kFill)), "", 4);
         }},
        {"whitespace_between_rows",
         [] {
             return Workbook(SheetPart("", kHeader + "</row>" + std::string(kFill, ' ') + Pile(2)));
         }},
        {"empty_shared_texts",
         [] {
             return Workbook(SheetPart("", kHeader + "</row>" + Pile(2)), Filled("<si/>", kFill));
         }},
        {"shared_texts_at_their_bounds",
         [] {
             const std::string text =
                 "<si><t>" + std::string(kMaxSharedStringBytes / kMaxSharedStrings - 2, 't') +
                 "</t></si>";
             return Workbook(SheetPart("", kHeader + "</row>" + Pile(2)),
                             Filled(text, text.size() * kMaxSharedStrings));
         }},
        {"header_cell_in_the_last_column",
         [] {
             std::string rows;
             for (int i = 2; i <= 100001; ++i) {
                 rows += Pile(i);
             }
             return Workbook(SheetPart(
                 "",
                 kHeader + "<c r=\"XFD1\" t=\"inlineStr\"><is><t>备注</t></is></c></row>" + rows));
         }},
        {"piles_filling_the_sheet",
         [] {
             std::string rows;
             for (int i = 2; rows.size() < kFill; ++i) {
                 rows += Pile(i);
             }
             return Workbook(SheetPart("", kHeader + "</row>" + rows));
         }},
    };
    return cases;
}

void BM_ReadOrRefuse(benchmark::State& state, const std::string& name) {
    const std::string bytes = Cases().at(name)();
    std::string outcome;
    for (auto _ : state) {
        try {
            const Schedule schedule = ParseScheduleWorkbook(bytes, {});
            outcome = std::to_string(schedule.rows.size()) + " rows read";
        } catch (const ScheduleFileError& error) {
            outcome = std::string("refused: ") + error.what();
        }
    }
    state.SetLabel(outcome.substr(0, 80));
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}

const bool kRegistered = [] {
    for (const auto& [name, make] : Cases()) {
        benchmark::RegisterBenchmark(("BM_ReadOrRefuse/" + name).c_str(), BM_ReadOrRefuse, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return true;
}();

}  // namespace
}  // namespace rokal

BENCHMARK_MAIN();
