#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "book/ProjectInfo.h"
#include "engine/Formatting.h"
#include "ground/Borehole.h"
#include "ground/TipSettings.h"
#include "report/ReportFile.h"
#include "schedule/Design.h"
#include "schedule/MinSocket.h"
#include "schedule/Schedule.h"

namespace rokal {

// The version of the project file's layout this program writes, and the newest it
// reads.
inline constexpr int kProjectFormatVersion = 1;

// Every setting a foundation is computed with.
struct ProjectSettings {
    PrecisionMode mode = PrecisionMode::Units;  // 结果精度
    // The decimal separator the schedule's cells are written with.
    char16_t decimalSeparator = u'.';
    DepthStep step = kDefaultDepthStep;  // design's depth step
    MinSocket minSocket = kDefaultMinSocket;
    // Where the piles end: zone, bearing classes, estimate, length step, nearest
    // count and the two limits.
    TipSettings tip;
};

// A foundation as one file (.rokal): the schedule as the window or rokal-cli holds
// it (every row and column, cells as texts, kept columns and a row's surplus
// fields too), the boreholes with their layers, the title page's project
// information, the settings and the names of the files it was imported from.
struct Project {
    Schedule schedule;
    // The schedule's file, as the books name it ("桩表.csv"); empty for a schedule
    // begun in the window.
    std::u16string scheduleSource;
    // Null when there are no boreholes. Their sources name the borehole files.
    std::shared_ptr<const BoreholeSet> boreholes;
    book::ProjectInfo info;
    ProjectSettings settings;
};

// A project file that cannot be read or written; what() says why and where (UTF-8).
class ProjectFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: JSON (UTF-8) with the format version and this program's
// version, one row and one hole a line. Throws ProjectFileError for a schedule
// whose rows and columns do not match (a row with more or fewer kept cells than
// the schedule has columns).
std::string ProjectBytes(const Project& project);

// A project from a file's bytes, every text exactly as it was written. Throws
// ProjectFileError: a file of a newer format version (naming both versions), bytes
// that are not JSON or not UTF-8 (naming the line and column), a key given twice,
// and a value that is missing, of the wrong type or out of range (naming its JSON
// path, such as "$.schedule.rows[3].cells.d"); also control characters in a text
// the schedule or the holes hold, holes whose layers do not go down, and two holes
// of one id.
Project ParseProject(std::string_view bytes);

// Largest project file read.
inline constexpr std::uintmax_t kMaxProjectFileBytes = 512u * 1024u * 1024u;

// Writes the project whole or not at all (WriteFileReplacing). Throws
// ReportSaveError, or ProjectFileError as ProjectBytes does.
void SaveProject(const std::filesystem::path& path, const Project& project,
                 const DiskSync& sync = {});

// Reads a regular file (a folder, a pipe, a device or a file beyond
// kMaxProjectFileBytes is refused before it is read). Throws ProjectFileError
// whose message begins with the path.
Project ReadProject(const std::filesystem::path& path);

// Whether the name ends in ".rokal" (in any case).
bool IsProjectFileName(const std::filesystem::path& path);

}  // namespace rokal
