#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "cli/CliRequest.h"
#include "cli/OptionalOutputs.h"
#include "schedule/Schedule.h"

namespace rokal {

// Reads the drawing of --positions, writes the preview's findings to err and puts
// each matched pile's X and Y into its row (adding the columns X and Y when the
// schedule has none), and the circle's diameter where the row's d is empty.
// Returns false, with the reason on err, when the drawing or the schedule's site
// columns cannot be used.
// metresPerUnit gets the drawing's unit.
bool TakePositions(const CliRequest& request, Schedule& schedule,
                   std::optional<Decimal>& metresPerUnit, std::ostream& err);

// Refuses, before anything is read, an output onto the drawing.
bool OutputsAvoidDrawing(const CliRequest& request, const std::vector<OutputFile>& outputs,
                         std::ostream& err);

}  // namespace rokal
