#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliRequest.h"
#include "cli/OptionalOutputs.h"
#include "ground/Borehole.h"
#include "ground/PileSite.h"
#include "ground/PileTip.h"
#include "ground/TipSolver.h"
#include "schedule/Design.h"
#include "schedule/RowCompute.h"
#include "schedule/Schedule.h"

namespace rokal {

// A pile's tip, and its tip with design's proposed socket depth where there is one.
struct PileTips {
    PileTip tip;
    std::optional<PileTip> proposed;
};

// The boreholes of a schedule run and where each pile ends from them.
class GroundRun {
  public:
    // Reads the borehole files of the request and finds the schedule's X, Y,
    // 桩顶标高 and 孔号 columns. Returns null, with every reason on err, when they
    // cannot be used.
    static std::unique_ptr<GroundRun> Open(const CliRequest& request, const Schedule& schedule,
                                           std::ostream& err);

    // The same with holes already read, as a project file holds them.
    static std::unique_ptr<GroundRun> WithHoles(const CliRequest& request, const Schedule& schedule,
                                                std::shared_ptr<const BoreholeSet> holes,
                                                std::ostream& err);

    // The tips of a row: its site's errors alone for a row that did not compute.
    PileTips Solve(const ScheduleRow& row, const RowResult& result, const RowDesign& design) const;

    // The lines standard error gets for the pile: its site's errors (naming their
    // cells), why it fails ("第4行 ZH3：ZK12 孔深 18.40 m 不足，需钻至 23.60 m") and
    // its warnings ("第4行 ZH3：警告：…").
    std::vector<std::string> Messages(const Schedule& schedule, std::size_t index,
                                      const PileTip& tip) const;

    const std::shared_ptr<const BoreholeSet>& Holes() const { return holes_; }
    const TipSettings& Settings() const { return solver_.Settings(); }

  private:
    GroundRun(std::shared_ptr<const BoreholeSet> holes, const TipSettings& settings,
              SiteColumns columns, char16_t separator);

    std::shared_ptr<const BoreholeSet> holes_;
    TipSolver solver_;
    SiteColumns columns_;
    char16_t separator_;
};

// Refuses, before anything is read, an output onto a borehole file.
bool OutputsAvoidBoreholeFiles(const CliRequest& request, const std::vector<OutputFile>& outputs,
                               std::ostream& err);

}  // namespace rokal
