#include "cli/Summary.h"

#include <string>

#include "cli/TextTable.h"
#include "ground/TipTexts.h"
#include "report/DisplayWidth.h"
#include "schedule/ResultsCsv.h"

namespace rokal {
namespace {

constexpr int kMarkWidth = 12;
using Align = TextTable::Align;

std::u16string Number(std::size_t n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

std::u16string Trimmed(const std::u16string& text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// "满足 +12.5%", "不满足 -3.0%", or only the verdict for a load of 0.
std::u16string VerdictCell(const std::u16string& verdict, const std::u16string& margin) {
    if (verdict.empty() || margin.empty()) {
        return verdict;
    }
    const bool negative = margin.front() == u'-';
    return verdict + u" " + (negative ? u"" : u"+") + margin + u"%";
}

// Ra of a proposal written as the results write Ra.
std::u16string RaText(const RowResult&, double ra, const ScheduleRun& run) {
    return CapacityDigitsText(ra, run.mode, run.decimalSeparator);
}

template <typename AddComputed>
Lines Render(const ScheduleRun& run, std::vector<TextTable::Column> columns,
             AddComputed addComputed) {
    TextTable table(std::move(columns));
    for (std::size_t i = 0; i < run.results.size(); ++i) {
        const ScheduleRow& row = run.schedule.rows[i];
        const RowResult& result = run.results[i];
        std::u16string mark = CutToWidth(RowMark(row, i), kMarkWidth, kTerminalEllipsis);
        if (result.Computed()) {
            addComputed(table, std::move(mark), row, result, run.designs[i], i);
        } else {
            table.AddSpanRow(std::move(mark),
                             FormatRowResult(result, {}, run.mode, run.decimalSeparator).errors);
        }
    }
    Lines lines = table.Render(kSummaryWidth);
    RowTally tally;
    for (std::size_t i = 0; i < run.results.size(); ++i) {
        if (i < run.tips.size()) {
            AddedResults verdict;
            verdict.fails = run.tips[i].Fails();
            verdict.bad = run.tips[i].Bad();
            AddToTally(tally, run.results[i], &verdict);
        } else {
            tally.Add(run.results[i]);
        }
    }
    lines.push_back(CountLine(tally) + TipCountSuffix(run));
    return lines;
}

// The tip columns' texts of row i, when the run has tips.
std::optional<TipTexts> TipsOf(const ScheduleRun& run, std::size_t i) {
    if (i >= run.tips.size() || !run.boreholes || !run.tipSettings) {
        return std::nullopt;
    }
    const PileTip* proposed = run.proposedTips[i] ? &*run.proposedTips[i] : nullptr;
    return FormatTip(run.tips[i], proposed, *run.boreholes, *run.tipSettings, run.decimalSeparator);
}

void AddColumns(std::vector<TextTable::Column>& columns,
                std::initializer_list<TextTable::Column> added) {
    columns.insert(columns.end(), added.begin(), added.end());
}

}  // namespace

Lines CheckSummary(const ScheduleRun& run) {
    std::vector<TextTable::Column> columns = {
        {u"桩号", Align::Left},    {u"岩石类别", Align::Left}, {u"ζr", Align::Right},
        {u"Ra(kN)", Align::Right}, {u"Nk(kN)", Align::Right},  {u"Ra>=Nk", Align::Left},
        {u"Rc(kN)", Align::Right}, {u"N(kN)", Align::Right},   {u"Rc>=N", Align::Left}};
    if (!run.tips.empty()) {
        AddColumns(columns, {{u"孔号(依据)", Align::Left},
                             {u"岩面标高", Align::Right},
                             {u"桩底标高", Align::Right},
                             {u"桩长", Align::Right},
                             {u"实际嵌岩深度", Align::Right},
                             {u"核查区底标高", Align::Right},
                             {u"核查结果", Align::Left},
                             {u"穿越溶洞(个/m)", Align::Right},
                             {u"混凝土(m³)", Align::Right}});
    }
    return Render(run, std::move(columns),
                  [&](TextTable& table, std::u16string mark, const ScheduleRow& row,
                      const RowResult& result, const RowDesign& design, std::size_t i) {
                      const RowResultTexts t =
                          FormatRowResult(result, design, run.mode, run.decimalSeparator);
                      std::vector<std::u16string> cells = {std::move(mark),
                                                           t.rockClass,
                                                           t.zetaR,
                                                           t.ra,
                                                           Trimmed(row.Cell(ScheduleColumn::Nk)),
                                                           VerdictCell(t.raCheck, t.raMargin),
                                                           t.rc,
                                                           Trimmed(row.Cell(ScheduleColumn::N)),
                                                           VerdictCell(t.rcCheck, t.rcMargin)};
                      if (std::optional<TipTexts> tip = TipsOf(run, i)) {
                          cells.insert(cells.end(), {tip->holes, tip->rockTop, tip->tip,
                                                     tip->length, tip->socket, tip->zoneBottom,
                                                     tip->verdict, tip->caves, tip->concrete});
                      }
                      table.AddRow(std::move(cells));
                  });
}

Lines DesignSummary(const ScheduleRun& run) {
    std::vector<TextTable::Column> columns = {
        {u"桩号", Align::Left},    {u"hr", Align::Right},     {u"Ra(kN)", Align::Right},
        {u"Nk(kN)", Align::Right}, {u"建议hr", Align::Right}, {u"建议Ra(kN)", Align::Right},
        {u"Rc(kN)", Align::Right}, {u"N(kN)", Align::Right},  {u"建议混凝土", Align::Left}};
    if (!run.tips.empty()) {
        AddColumns(columns, {{u"桩底标高", Align::Right},
                             {u"桩长", Align::Right},
                             {u"建议桩底标高", Align::Right},
                             {u"建议桩长", Align::Right},
                             {u"核查结果", Align::Left}});
    }
    return Render(run, std::move(columns),
                  [&](TextTable& table, std::u16string mark, const ScheduleRow& row,
                      const RowResult& result, const RowDesign& design, std::size_t i) {
                      const RowResultTexts t =
                          FormatRowResult(result, design, run.mode, run.decimalSeparator);
                      std::u16string proposedRa;
                      if (design.depth) {
                          proposedRa = RaText(result, design.depth->ra, run);
                      }
                      std::vector<std::u16string> cells = {std::move(mark),
                                                           Trimmed(row.Cell(ScheduleColumn::Hr)),
                                                           t.ra,
                                                           Trimmed(row.Cell(ScheduleColumn::Nk)),
                                                           t.depthProposal,
                                                           std::move(proposedRa),
                                                           t.rc,
                                                           Trimmed(row.Cell(ScheduleColumn::N)),
                                                           t.gradeProposal};
                      if (std::optional<TipTexts> tip = TipsOf(run, i)) {
                          cells.insert(cells.end(), {tip->tip, tip->length, tip->proposedTip,
                                                     tip->proposedLength, tip->verdict});
                      }
                      table.AddRow(std::move(cells));
                  });
}

std::u16string TipCountSuffix(const ScheduleRun& run) {
    if (!run.boreholes) {
        return {};
    }
    const std::u16string text = run.tipTotals.CountText();
    return text.empty() ? text : u"；" + text;
}

std::u16string CountLine(const RowTally& tally) {
    std::u16string line = u"桩表共 " + Number(tally.passing + tally.failing + tally.bad) +
                          u" 根桩：" + Number(tally.passing) + u" 根计算完成且验算满足";
    if (tally.failing > 0) {
        line += u"，" + Number(tally.failing) + u" 根验算不满足";
    }
    if (tally.bad > 0) {
        line += u"，" + Number(tally.bad) + u" 根有错误";
    }
    if (tally.shortSockets > 0) {
        line += u"；" + Number(tally.shortSockets) + u" 根嵌岩深度小于最小嵌岩深度";
    }
    if (tally.implausible > 0) {
        line += u"；" + Number(tally.implausible) + u" 根取值超出常用范围";
    }
    return line;
}

}  // namespace rokal
