#include "ui/book/ProjectInfoPlace.h"

#include <QSettings>

#include "report/CodePage.h"
#include "report/DiskSync.h"
#include "report/ReportFile.h"
#include "schedule/RegularFile.h"
#include "ui/platform/LocalPaths.h"

namespace rokal {

namespace {

constexpr std::uintmax_t kMaxInfoFileBytes = 1024 * 1024;

QSettings UserSettingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Rokal"),
                     QStringLiteral("Rokal"));
}

QString KeyOf(const book::ProjectFieldEntry& entry) {
    return QStringLiteral("project/") + QString::fromLatin1(entry.key);
}

const char* WhyUnread(FileReadProblem problem) {
    switch (problem) {
        case FileReadProblem::Folder:
        case FileReadProblem::NotRegularFile:
            return "不是普通文件";
        case FileReadProblem::TooLarge:
            return "超过 1 MB";
        default:
            return "无法读取";
    }
}

}  // namespace

book::ProjectInfo LoadUserProjectInfo() {
    QSettings settings = UserSettingsFile();
    book::ProjectInfo info;
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        info.Set(entry.field,
                 book::CleanProjectField(settings.value(KeyOf(entry)).toString().toStdU16String()));
    }
    return info;
}

void SaveUserProjectInfo(const book::ProjectInfo& info) {
    QSettings settings = UserSettingsFile();
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        settings.setValue(KeyOf(entry), QString::fromStdU16String(info.Get(entry.field)));
    }
}

ProjectInfoPlace UserProjectInfo() {
    return {&LoadUserProjectInfo, &SaveUserProjectInfo,
            QStringLiteral("它们为本机用户保存，下次打开时保留。")};
}

std::filesystem::path ProjectInfoFileOf(const std::filesystem::path& schedule) {
    std::filesystem::path info = schedule;
    info.replace_extension(".rokal-info.json");
    return info;
}

std::optional<book::ProjectInfo> ReadProjectInfoFile(const std::filesystem::path& path) {
    const FileBytes file = ReadRegularFile(path, kMaxInfoFileBytes);
    if (file.problem == FileReadProblem::Missing) {
        return std::nullopt;
    }
    const std::string name = ShownPath(path);
    if (file.problem != FileReadProblem::None) {
        throw book::ProjectInfoError(name + " " + WhyUnread(file.problem));
    }
    if (!IsValidUtf8(file.bytes)) {
        throw book::ProjectInfoError(name + " 不是 UTF-8 文本");
    }
    book::ProjectInfo info;
    try {
        book::ReadProjectInfoJson(file.bytes, info);
    } catch (const book::ProjectInfoError& error) {
        throw book::ProjectInfoError(name + "：" + error.what());
    }
    return info;
}

void WriteProjectInfoFile(const std::filesystem::path& path, const book::ProjectInfo& info) {
    WriteFileReplacing(path, book::WriteProjectInfoJson(info), &SyncToDisk);
}

}  // namespace rokal
