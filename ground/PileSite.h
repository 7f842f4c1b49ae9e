#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "decimal/Decimal.h"
#include "schedule/Schedule.h"

namespace rokal {

// The schedule's columns that tie a pile to the ground. All are optional, and kept
// among the schedule's extra columns, so that a schedule without them reads and
// computes as it always did.
enum class SiteColumn {
    X,      // X (m), on the grid of the boreholes
    Y,      // Y (m)
    Top,    // 桩顶标高 (m)
    Holes,  // 孔号: the pile's probe holes, "ZK1、ZK2"
};
inline constexpr int kSiteColumnCount = 4;

// "X", "Y", "桩顶标高", "孔号".
const std::u16string& SiteColumnName(SiteColumn column);

// Where the site columns are among a schedule's extra columns, and the power of ten
// their cells are multiplied by to be in m (-3 for a header "X(mm)").
struct SiteColumns {
    std::array<std::optional<std::size_t>, kSiteColumnCount> extraOf;
    std::array<int, kSiteColumnCount> powerOfTen{};

    bool Has(SiteColumn column) const {
        return extraOf[static_cast<std::size_t>(column)].has_value();
    }
};

// Finds the site columns by their headers: X (also X坐标, x), Y, 桩顶标高 (top, pile
// top), 孔号 (hole, holes), a unit in brackets after the lengths (m, cm, mm).
// Throws ScheduleFileError for a column named twice or a unit it does not take.
SiteColumns FindSiteColumns(const Schedule& schedule);

// A cell of the site columns the pile cannot be placed with, and why.
struct SiteError {
    std::optional<SiteColumn> column;  // none for an error of the pile as a whole
    std::u16string message;
};

// One pile's place: its centre, top and the holes it names, all exact.
struct PileSite {
    std::optional<Decimal> x;
    std::optional<Decimal> y;
    std::optional<Decimal> top;
    std::vector<std::u16string> holeIds;  // in the cell's order, each once
    std::vector<SiteError> errors;        // cells that are no number, X without Y, ...
};

// Reads a row's site cells with the schedule's decimal separator. Hole ids are
// separated by 、 , ， ; ； or spaces.
PileSite ReadPileSite(const ScheduleRow& row, const SiteColumns& columns, char16_t separator);

// Where a site cell of the row is: "Sheet1!K7" for a workbook, "第7行" for a CSV file.
std::u16string SiteCellPlace(const Schedule& schedule, const ScheduleRow& row,
                             const SiteColumns& columns, SiteColumn column);

// The pile's diameter (mm), socket h (m) and frk (MPa) as exact decimals from the
// texts a computed row's input holds (RowResult::input): d and frk written with
// ".", hr with the schedule's separator, in mm or as a multiple of d ("1.5d").
struct PileSize {
    Decimal diameterMm;
    Decimal socketMetres;
    Decimal frk;
};
std::optional<PileSize> ReadPileSize(const std::u16string& dText, const std::u16string& hrText,
                                     const std::u16string& frkText, char16_t separator);

// A socket depth as a proposal's hr text gives it ("2.3d", or "2300" mm), in m.
std::optional<Decimal> ReadSocketMetres(const std::u16string& hrText, const Decimal& diameterMm,
                                        char16_t separator);

}  // namespace rokal
