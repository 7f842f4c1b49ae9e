#include "cli/GroundRun.h"

#include "cli/Platform.h"
#include "cli/TextTable.h"
#include "ground/BoreholeFile.h"
#include "ground/GroundError.h"
#include "ground/TipTexts.h"
#include "report/CodePage.h"
#include "report/SameFile.h"
#include "schedule/ScheduleFileError.h"

namespace rokal {
namespace {

std::string Safe(const std::u16string& text) {
    return Utf16ToUtf8(TerminalSafe(text));
}

}  // namespace

GroundRun::GroundRun(std::shared_ptr<const BoreholeSet> holes, const TipSettings& settings,
                     SiteColumns columns, char16_t separator)
    : holes_(holes),
      solver_(std::move(holes), settings),
      columns_(columns),
      separator_(separator) {}

std::unique_ptr<GroundRun> GroundRun::Open(const CliRequest& request, const Schedule& schedule,
                                           std::ostream& err) {
    const GroundRequest& ground = request.ground;
    try {
        const SiteColumns columns = FindSiteColumns(schedule);
        BoreholeReading reading;
        reading.decimalSeparator = request.decimalSeparator;
        reading.layersSheet = Utf8ToUtf16(ground.layersSheet);
        reading.holesSheet = Utf8ToUtf16(ground.holesSheet);
        std::optional<std::filesystem::path> holes;
        if (!ground.holes.empty()) {
            holes = PathFromUtf8(ground.holes);
        }
        auto set = std::make_shared<const BoreholeSet>(
            ReadBoreholeFiles(PathFromUtf8(ground.boreholes), holes, reading));
        return std::unique_ptr<GroundRun>(
            new GroundRun(std::move(set), ground.settings, columns, request.decimalSeparator));
    } catch (const ScheduleFileError& error) {
        err << request.file << "：" << error.what() << '\n';
    } catch (const BoreholeFileError& error) {
        for (const std::string& message : error.Messages()) {
            err << message << '\n';
        }
    }
    return nullptr;
}

std::unique_ptr<GroundRun> GroundRun::WithHoles(const CliRequest& request, const Schedule& schedule,
                                                std::shared_ptr<const BoreholeSet> holes,
                                                std::ostream& err) {
    try {
        const SiteColumns columns = FindSiteColumns(schedule);
        return std::unique_ptr<GroundRun>(new GroundRun(std::move(holes), request.ground.settings,
                                                        columns, request.decimalSeparator));
    } catch (const ScheduleFileError& error) {
        err << request.file << "：" << error.what() << '\n';
    }
    return nullptr;
}

PileTips GroundRun::Solve(const ScheduleRow& row, const RowResult& result,
                          const RowDesign& design) const {
    const PileSite site = ReadPileSite(row, columns_, separator_);
    PileTips tips;
    if (!result.Computed()) {
        tips.tip.errors = site.errors;
        return tips;
    }
    const std::optional<PileSize> size =
        ReadPileSize(result.input.dText, result.input.hrText, result.input.frkText, separator_);
    if (!size) {
        return tips;
    }
    const TipSolver::Located located = solver_.Locate(site, size->diameterMm);
    tips.tip = solver_.Solve(located, site, size->diameterMm, size->socketMetres, &size->frk);
    if (design.depth && design.depth->kind == DepthProposal::Kind::Depth) {
        if (const std::optional<Decimal> socket =
                ReadSocketMetres(design.depth->hrText, size->diameterMm, separator_)) {
            tips.proposed = solver_.Solve(located, site, size->diameterMm, *socket, &size->frk);
        }
    }
    return tips;
}

std::vector<std::string> GroundRun::Messages(const Schedule& schedule, std::size_t index,
                                             const PileTip& tip) const {
    std::vector<std::string> lines;
    const std::vector<std::u16string> failures = TipFailures(tip, *holes_, separator_);
    const std::vector<std::u16string> warnings =
        tip.Bad() ? std::vector<std::u16string>()
                  : TipWarnings(tip, *holes_, Settings(), separator_);
    if (tip.errors.empty() && failures.empty() && warnings.empty()) {
        return lines;
    }
    const ScheduleRow& row = schedule.rows[index];
    const std::string mark = " " + Safe(RowMark(row, index)) + "：";
    const std::string rowName = Safe(RowPlace(schedule, row)) + mark;
    for (const SiteError& error : tip.errors) {
        const std::string place =
            error.column ? Safe(SiteCellPlace(schedule, row, columns_, *error.column)) + mark
                         : rowName;
        lines.push_back(place + (error.column ? Safe(SiteColumnName(*error.column)) + "：" : "") +
                        Safe(error.message));
    }
    for (const std::u16string& failure : failures) {
        lines.push_back(rowName + Safe(failure));
    }
    for (const std::u16string& warning : warnings) {
        lines.push_back(rowName + "警告：" + Safe(warning));
    }
    return lines;
}

bool OutputsAvoidBoreholeFiles(const CliRequest& request, const std::vector<OutputFile>& outputs,
                               std::ostream& err) {
    for (const std::string* file : {&request.ground.boreholes, &request.ground.holes}) {
        if (file->empty()) {
            continue;
        }
        for (const OutputFile& output : outputs) {
            if (output.name != kStandardOutputName &&
                IsSameFile(PathFromUtf8(output.name), PathFromUtf8(*file))) {
                err << output.option << " " << output.name << " 就是钻孔文件 " << *file
                    << " 本身，未做任何写入\n";
                return false;
            }
        }
    }
    return true;
}

}  // namespace rokal
