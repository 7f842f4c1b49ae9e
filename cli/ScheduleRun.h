#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book/ProjectInfo.h"
#include "cad/TwoPointFit.h"
#include "engine/Formatting.h"
#include "ground/Borehole.h"
#include "ground/PileTip.h"
#include "ground/TipSettings.h"
#include "ground/TipTotals.h"
#include "report/ReportLog.h"
#include "schedule/Design.h"
#include "schedule/RowCompute.h"
#include "schedule/Schedule.h"

namespace rokal {

// Everything one run over a schedule computed, for the outputs to write.
struct ScheduleRun {
    Schedule schedule;
    std::vector<RowResult> results;
    std::vector<RowDesign> designs;
    // Where the piles end, when boreholes were given: the holes and the settings,
    // each row's tip and its tip with design's proposed socket (kept beside the
    // results), and the totals of every row.
    std::shared_ptr<const BoreholeSet> boreholes;
    std::optional<TipSettings> tipSettings;
    std::vector<PileTip> tips;
    std::vector<std::optional<PileTip>> proposedTips;
    TipTotals tipTotals;
    // The two calculation-book forms: the computed rows appended in order, all at
    // once from bookPiles after the last row.
    ReportLog log;
    std::vector<BookPile> bookPiles;
    PrecisionMode mode = PrecisionMode::Units;
    char16_t decimalSeparator = u'.';
    std::u16string timeText;
    MinSocket minSocket = kDefaultMinSocket;
    // The schedule file's name, without its folder, as the books name it.
    std::u16string sourceName;
    // The file the schedule was imported from, as a project file records it: the
    // schedule file's name, or what a project file read records (empty for a
    // schedule begun in the window, whose books name the project file).
    std::u16string importedFrom;
    // The project information of a project file read, which the options override.
    std::optional<book::ProjectInfo> projectInfo;
    // m per unit of the drawing the piles' places were read from, if any.
    std::optional<Decimal> drawingMetresPerUnit;
    // The fit that brought that drawing onto the grid, if one did.
    std::optional<GridFit> drawingFit;
};

}  // namespace rokal
