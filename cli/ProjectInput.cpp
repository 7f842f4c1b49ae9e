#include "cli/ProjectInput.h"

#include <string>

#include "report/CodePage.h"

namespace rokal {
namespace {

// A setting the command line may override, and how the project's is taken.
struct ProjectSetting {
    const char* option;
    void (*take)(const ProjectSettings& settings, CliRequest& request);
};

const ProjectSetting kProjectSettings[] = {
    {"--round", [](const ProjectSettings& s, CliRequest& r) { r.mode = s.mode; }},
    {"--step", [](const ProjectSettings& s, CliRequest& r) { r.step = s.step; }},
    {"--min-socket", [](const ProjectSettings& s, CliRequest& r) { r.minSocket = s.minSocket; }},
    {"--zone",
     [](const ProjectSettings& s, CliRequest& r) { r.ground.settings.zone = s.tip.zone; }},
    {"--bearing",
     [](const ProjectSettings& s, CliRequest& r) { r.ground.settings.bearing = s.tip.bearing; }},
    {"--estimate",
     [](const ProjectSettings& s, CliRequest& r) { r.ground.settings.estimate = s.tip.estimate; }},
    {"--length-step", [](const ProjectSettings& s,
                         CliRequest& r) { r.ground.settings.lengthStep = s.tip.lengthStep; }},
    {"--nearest-count", [](const ProjectSettings& s,
                           CliRequest& r) { r.ground.settings.nearestCount = s.tip.nearestCount; }},
    {"--nearest-limit", [](const ProjectSettings& s,
                           CliRequest& r) { r.ground.settings.nearestLimit = s.tip.nearestLimit; }},
    {"--spread-limit", [](const ProjectSettings& s,
                          CliRequest& r) { r.ground.settings.spreadLimit = s.tip.spreadLimit; }},
};

std::string SeparatorText(char16_t separator) {
    return std::string(1, static_cast<char>(separator));
}

}  // namespace

bool TakeProjectSettings(const Project& project, CliRequest& request, std::ostream& err) {
    if (!request.sheet.empty()) {
        err << request.file << "：工程文件没有工作表，不能用 --sheet\n";
        return false;
    }
    const char16_t separator = project.settings.decimalSeparator;
    if (request.Gave("--decimal-separator") && request.decimalSeparator != separator) {
        err << request.file << "：工程文件的数值以 " << SeparatorText(separator)
            << " 为小数点写成，不能用 --decimal-separator "
            << SeparatorText(request.decimalSeparator) << " 读\n";
        return false;
    }
    request.decimalSeparator = separator;
    if (!request.ground.Requested() && !project.boreholes) {
        for (const char* option : GroundSettingOptions()) {
            if (request.Gave(option)) {
                err << option << " 要与 --boreholes 同用（工程文件 " << request.file
                    << " 中没有钻孔）\n";
                return false;
            }
        }
    }
    for (const ProjectSetting& setting : kProjectSettings) {
        if (!request.Gave(setting.option)) {
            setting.take(project.settings, request);
        }
    }
    return true;
}

Project ProjectOfRun(const ScheduleRun& run, const CliRequest& request) {
    Project project;
    project.schedule = run.schedule;
    project.scheduleSource = run.importedFrom;
    project.boreholes = run.boreholes;
    project.info = run.projectInfo.value_or(book::ProjectInfo());
    for (const auto& output : request.optionalOutputs) {
        if (std::optional<book::ProjectInfo> info = output->ProjectInfoFor(run)) {
            project.info = std::move(*info);
            break;
        }
    }
    ProjectSettings& settings = project.settings;
    settings.mode = request.mode;
    settings.decimalSeparator = request.decimalSeparator;
    settings.step = request.step;
    settings.minSocket = request.minSocket;
    settings.tip = request.ground.settings;
    return project;
}

}  // namespace rokal
