#include "cli/DxfPlanOutput.h"

#include <CLI/CLI.hpp>

#include "cad/DxfError.h"
#include "cli/Platform.h"
#include "ground/PileSite.h"
#include "report/CodePage.h"
#include "report/DiskSync.h"
#include "report/ReportFile.h"
#include "schedule/ScheduleFileError.h"

namespace rokal {
namespace {

const char kGroup[] = "输出（不给时在终端打印汇总表）";

// Indexed by PlanStatus.
const char16_t* const kStatusTexts[] = {u"满足", u"不满足", u"需补钻", u"推估"};

PlanStatus StatusOf(const ScheduleRun& run, std::size_t i) {
    const bool passes = i < run.results.size() && run.results[i].Passes();
    if (i >= run.tips.size() || run.tips[i].mode == TipMode::None) {
        return passes ? PlanStatus::Passes : PlanStatus::Fails;
    }
    switch (run.tips[i].status) {
        case TipStatus::HoleTooShallow:
            return PlanStatus::NeedsDrilling;
        case TipStatus::NoBearingRock:
            return PlanStatus::Fails;
        case TipStatus::Estimated:
            return PlanStatus::Estimated;
        case TipStatus::Intact:
            break;
    }
    return passes ? PlanStatus::Passes : PlanStatus::Fails;
}

std::u16string Metres(const std::optional<Decimal>& value) {
    return value ? value->Rounded(2).Text16(u'.', 2) : std::u16string();
}

std::u16string Trim(const std::u16string& text) {
    const std::size_t start = text.find_first_not_of(u' ');
    return start == std::u16string::npos
               ? std::u16string()
               : text.substr(start, text.find_last_not_of(u' ') + 1 - start);
}

}  // namespace

PlanDrawing PlanOfRun(const ScheduleRun& run) {
    PlanDrawing plan;
    plan.gridFit = run.drawingFit;
    plan.metresPerUnit =
        run.drawingMetresPerUnit.value_or(*Decimal::Read(std::string_view("0.001")));
    plan.table = {u"桩长表",
                  {u"桩号", u"桩径(mm)", u"X(m)", u"Y(m)", u"桩底标高(m)", u"桩长(m)", u"核查结果"},
                  {}};
    const SiteColumns columns = FindSiteColumns(run.schedule);
    for (std::size_t i = 0; i < run.schedule.rows.size(); ++i) {
        const ScheduleRow& row = run.schedule.rows[i];
        const PileSite site = ReadPileSite(row, columns, run.decimalSeparator);
        const std::optional<Decimal> d =
            Decimal::Read(Trim(row.Cell(ScheduleColumn::D)), run.decimalSeparator);
        const PlanStatus status = StatusOf(run, i);
        const PileTip* tip = i < run.tips.size() ? &run.tips[i] : nullptr;
        const std::u16string tipText = tip != nullptr ? Metres(tip->tip) : u"";
        const std::u16string lengthText = tip != nullptr ? Metres(tip->length) : u"";
        const std::u16string mark = RowMark(row, i);
        plan.table.rows.push_back({mark, d ? d->Text16() : u"", site.x ? site.x->Text16() : u"",
                                   site.y ? site.y->Text16() : u"", tipText, lengthText,
                                   kStatusTexts[static_cast<int>(status)]});
        if (!site.x || !site.y || !d || d->Sign() <= 0) {
            continue;
        }
        std::u16string second;
        if (!tipText.empty()) {
            second = u"桩底 " + tipText + (lengthText.empty() ? u"" : u" 桩长 " + lengthText);
        }
        plan.piles.push_back({mark, *site.x, *site.y, *d, status, second});
    }
    if (run.boreholes) {
        for (const Borehole& hole : run.boreholes->Holes()) {
            plan.holes.push_back({hole.id, hole.x, hole.y});
        }
    }
    return plan;
}

void DxfPlanOutput::AddOptions(CLI::App& command) {
    command
        .add_option("--dxf", file_,
                    "桩位图与桩长表写成 DXF 文件（R12，GBK），可插入施工图；- 为标准输出")
        ->type_name("FILE")
        ->group(kGroup);
}

std::vector<OutputFile> DxfPlanOutput::Files() const {
    return Requested() ? std::vector<OutputFile>{{"--dxf", file_}} : std::vector<OutputFile>{};
}

void DxfPlanOutput::Write(const ScheduleRun& run, std::ostream& standardOutput) {
    std::string bytes;
    try {
        bytes = WritePlanDxf(PlanOfRun(run));
    } catch (const DxfError& error) {
        throw ReportSaveError("桩位图 " + file_ + " 未写入：" + error.what());
    } catch (const ScheduleFileError& error) {
        throw ReportSaveError("桩位图 " + file_ + " 未写入：" + error.what());
    }
    if (file_ == kStandardOutputName) {
        standardOutput << bytes;
        return;
    }
    WriteFileReplacing(PathFromUtf8(file_), bytes, &SyncToDisk);
}

}  // namespace rokal
