#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "book/ProjectInfo.h"

namespace rokal {

// Where the project's fields of a calculation book are kept: for the user, for the
// calculator's piles, or beside a schedule file, for the schedule window's.
struct ProjectInfoPlace {
    std::function<book::ProjectInfo()> load;
    // Keeps the fields; throws ReportSaveError when they could not be written.
    std::function<void(const book::ProjectInfo&)> save;
    // Where they are kept, as the dialog says it.
    QString note;
};

// The fields as the user last gave them, remembered per user.
ProjectInfoPlace UserProjectInfo();
book::ProjectInfo LoadUserProjectInfo();
void SaveUserProjectInfo(const book::ProjectInfo& info);

// The file that keeps a schedule's project fields beside it: "桩表.rokal-info.json"
// beside "桩表.csv" (or "桩表.xlsx").
std::filesystem::path ProjectInfoFileOf(const std::filesystem::path& schedule);

// The fields of such a file; nullopt when there is none. Throws
// book::ProjectInfoError, its what() naming the file and why, for a file that
// cannot be read or used.
std::optional<book::ProjectInfo> ReadProjectInfoFile(const std::filesystem::path& path);

// Writes the fields whole or not at all (report/ReportFile.h); throws
// ReportSaveError naming the file.
void WriteProjectInfoFile(const std::filesystem::path& path, const book::ProjectInfo& info);

}  // namespace rokal
