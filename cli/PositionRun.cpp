#include "cli/PositionRun.h"

#include <istream>
#include <streambuf>

#include "cad/DxfError.h"
#include "cad/PositionPreview.h"
#include "cli/Platform.h"
#include "cli/TextTable.h"
#include "ground/PileSite.h"
#include "report/CodePage.h"
#include "report/SameFile.h"
#include "schedule/RegularFile.h"
#include "schedule/ScheduleFileError.h"

namespace rokal {
namespace {

constexpr std::uintmax_t kMaxDrawingBytes = std::uintmax_t{1} << 30;

// The bytes of a file read once, as a stream that can go back to its start.
class BytesBuffer : public std::streambuf {
  public:
    explicit BytesBuffer(std::string& bytes) {
        setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
    }

  protected:
    pos_type seekpos(pos_type at, std::ios_base::openmode) override {
        if (at < 0 || at > egptr() - eback()) {
            return pos_type(off_type(-1));
        }
        setg(eback(), eback() + at, egptr());
        return at;
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir way,
                     std::ios_base::openmode mode) override {
        const off_type base = way == std::ios_base::beg   ? 0
                              : way == std::ios_base::cur ? gptr() - eback()
                                                          : egptr() - eback();
        return seekpos(pos_type(base + offset), mode);
    }
};

const char* ProblemText(FileReadProblem problem) {
    switch (problem) {
        case FileReadProblem::Missing:
            return "文件不存在";
        case FileReadProblem::Folder:
            return "是文件夹，不是文件";
        case FileReadProblem::NotRegularFile:
            return "不是普通文件";
        case FileReadProblem::TooLarge:
            return "文件超过 1 GB";
        default:
            return "无法读取";
    }
}

std::u16string Trim(std::u16string text) {
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    while (!text.empty() && space(text.back())) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && space(text[start])) {
        ++start;
    }
    return text.substr(start);
}

std::vector<ScheduledPile> ScheduledPiles(const Schedule& schedule, char16_t separator) {
    std::vector<ScheduledPile> piles;
    piles.reserve(schedule.rows.size());
    for (const ScheduleRow& row : schedule.rows) {
        piles.push_back({Trim(row.Cell(ScheduleColumn::Mark)),
                         Decimal::Read(Trim(row.Cell(ScheduleColumn::D)), separator)});
    }
    return piles;
}

// The extra column of X or Y, added (empty in every row) when the schedule has none.
std::size_t SiteColumn(Schedule& schedule, SiteColumns& columns, SiteColumn column) {
    const auto at = static_cast<std::size_t>(column);
    if (!columns.extraOf[at]) {
        columns.extraOf[at] = schedule.extraColumns.size();
        schedule.extraColumns.push_back(SiteColumnName(column));
        for (ScheduleRow& row : schedule.rows) {
            row.extra.resize(schedule.extraColumns.size());
        }
    }
    return *columns.extraOf[at];
}

// Metres in the column's unit (mm for "X(mm)"), written with the separator.
std::u16string InColumnUnit(const Decimal& metres, int powerOfTen, char16_t separator) {
    Decimal value = metres;
    for (int i = 0; i < -powerOfTen; ++i) {
        value *= Decimal(10);
    }
    return value.Trimmed().Text16(separator);
}

void Apply(const PositionPreview& preview, Schedule& schedule, char16_t separator) {
    SiteColumns columns = FindSiteColumns(schedule);
    const std::size_t x = SiteColumn(schedule, columns, SiteColumn::X);
    const std::size_t y = SiteColumn(schedule, columns, SiteColumn::Y);
    for (const PositionPreview::Match& match : preview.matched) {
        ScheduleRow& row = schedule.rows[match.row];
        row.extra.resize(std::max(row.extra.size(), schedule.extraColumns.size()));
        row.extra[x] = InColumnUnit(match.pile.x, columns.powerOfTen[0], separator);
        row.extra[y] = InColumnUnit(match.pile.y, columns.powerOfTen[1], separator);
        std::u16string& d = row.Cell(ScheduleColumn::D);
        if (Trim(d).empty() && match.pile.diameterMm) {
            d = match.pile.diameterMm->Text16(separator);
        }
    }
}

// The fit of the two points of --grid-points, the drawing's in its units.
GridFit FitToGrid(const std::array<Decimal, 8>& v, const Decimal& metresPerUnit, bool scale) {
    const PointPair first{{v[0] * metresPerUnit, v[1] * metresPerUnit}, {v[2], v[3]}};
    const PointPair second{{v[4] * metresPerUnit, v[5] * metresPerUnit}, {v[6], v[7]}};
    return FitTwoPoints(first, second, scale);
}

}  // namespace

bool TakePositions(const CliRequest& request, Schedule& schedule, DrawingFrame& frame,
                   std::ostream& err) {
    const PositionRequest& positions = request.positions;
    FileBytes file = ReadRegularFile(PathFromUtf8(positions.drawing), kMaxDrawingBytes);
    if (file.problem != FileReadProblem::None) {
        err << positions.drawing << "：" << ProblemText(file.problem) << '\n';
        return false;
    }
    try {
        BytesBuffer buffer(file.bytes);
        std::istream in(&buffer);
        DrawingPiles drawing = FindDrawnPiles(ReadDxfDrawing(in), positions.options);
        std::string findings;
        if (positions.gridPoints) {
            frame.fit =
                FitToGrid(*positions.gridPoints, drawing.metresPerUnit, positions.gridScale);
            ApplyGridFit(*frame.fit, drawing);
            findings += "桩位图：" + Utf16ToUtf8(GridFitText(*frame.fit)) + '\n';
        }
        const std::vector<ScheduledPile> rows = ScheduledPiles(schedule, request.decimalSeparator);
        const PositionPreview preview = PreviewPositions(drawing, rows);
        for (const std::u16string& line : PreviewFindings(preview, drawing, rows)) {
            findings += Utf16ToUtf8(TerminalSafe(line)) + '\n';
        }
        err << findings;
        Apply(preview, schedule, request.decimalSeparator);
        frame.metresPerUnit = drawing.metresPerUnit;
    } catch (const DxfError& error) {
        err << positions.drawing << "：" << error.what() << '\n';
        return false;
    } catch (const ScheduleFileError& error) {
        err << error.what() << '\n';
        return false;
    }
    return true;
}

bool OutputsAvoidDrawing(const CliRequest& request, const std::vector<OutputFile>& outputs,
                         std::ostream& err) {
    if (!request.positions.Requested()) {
        return true;
    }
    for (const OutputFile& output : outputs) {
        if (output.name != kStandardOutputName &&
            IsSameFile(PathFromUtf8(output.name), PathFromUtf8(request.positions.drawing))) {
            err << output.option << " " << output.name << " 就是桩位图 "
                << request.positions.drawing << " 本身，未做任何写入\n";
            return false;
        }
    }
    return true;
}

}  // namespace rokal
