#pragma once

#include <string>
#include <vector>

#include "cad/PlanDrawing.h"
#include "cli/OptionalOutputs.h"

namespace rokal {

// "--dxf FILE": the plan of the piles that have X and Y, coloured by how each came
// out, with the holes and the 桩长表 beside it, as a DXF file for the construction
// drawings (cad/PlanDrawing.h), in the unit of the drawing --positions read, else mm.
class DxfPlanOutput : public OptionalOutput {
  public:
    void AddOptions(CLI::App& command) override;
    bool Requested() const override { return !file_.empty(); }
    bool ReadsReportLog() const override { return false; }
    std::vector<OutputFile> Files() const override;
    void Write(const ScheduleRun& run, std::ostream& standardOutput) override;

  private:
    std::string file_;
};

// The plan of a run: its rows with X, Y and d, their status, tip and length.
PlanDrawing PlanOfRun(const ScheduleRun& run);

}  // namespace rokal
