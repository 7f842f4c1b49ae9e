#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "cad/TwoPointFit.h"
#include "cli/CliRequest.h"
#include "cli/OptionalOutputs.h"
#include "schedule/Schedule.h"

namespace rokal {

// How the drawing's coordinates relate to the schedule's.
struct DrawingFrame {
    std::optional<Decimal> metresPerUnit;
    std::optional<GridFit> fit;
};

// Reads the drawing of --positions, writes the preview's findings to err and puts
// each matched pile's X and Y into its row (adding the columns X and Y when the
// schedule has none), and the circle's diameter where the row's d is empty.
// Returns false, with the reason on err, when the drawing or the schedule's site
// columns cannot be used.
// frame gets the drawing's unit and, with --grid-points, the fit onto the grid.
bool TakePositions(const CliRequest& request, Schedule& schedule, DrawingFrame& frame,
                   std::ostream& err);

// Refuses, before anything is read, an output onto the drawing.
bool OutputsAvoidDrawing(const CliRequest& request, const std::vector<OutputFile>& outputs,
                         std::ostream& err);

}  // namespace rokal
