#pragma once

#include <ostream>

#include "cli/CliRequest.h"
#include "cli/ScheduleRun.h"
#include "project/ProjectFile.h"

namespace rokal {

// Takes a project file's settings into the request, except those its command line
// gave. Returns false, with the reason on err, when the command line does not fit
// the project: --sheet (a project has no sheets), a decimal separator other than
// the one its cells are written with, and settings of the piles' tips for a project
// without holes when no --boreholes are given.
bool TakeProjectSettings(const Project& project, CliRequest& request, std::ostream& err);

// The project a run writes with --project: its schedule as read, its holes, the
// project information the options give (else the project file's) and the
// settings it was computed with.
Project ProjectOfRun(const ScheduleRun& run, const CliRequest& request);

}  // namespace rokal
