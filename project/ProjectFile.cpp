#include "project/ProjectFile.h"

#include "schedule/RegularFile.h"

namespace rokal {
namespace {

std::string ReadProblem(FileReadProblem problem) {
    switch (problem) {
        case FileReadProblem::Missing:
            return "文件不存在";
        case FileReadProblem::Folder:
            return "这是文件夹，不是工程文件";
        case FileReadProblem::NotRegularFile:
            return "不是普通文件（管道、设备等不读取）";
        case FileReadProblem::TooLarge:
            return "文件超过 " + std::to_string(kMaxProjectFileBytes / (1024 * 1024)) +
                   " MB，不读取";
        case FileReadProblem::Unreadable:
        case FileReadProblem::None:
            break;
    }
    return "无法读取文件";
}

}  // namespace

void SaveProject(const std::filesystem::path& path, const Project& project, const DiskSync& sync) {
    WriteFileReplacing(path, ProjectBytes(project), sync);
}

Project ReadProject(const std::filesystem::path& path) {
    FileBytes file = ReadRegularFile(path, kMaxProjectFileBytes);
    if (file.problem != FileReadProblem::None) {
        throw ProjectFileError(ShownPath(path) + "：" + ReadProblem(file.problem));
    }
    try {
        return ParseProject(file.bytes);
    } catch (const ProjectFileError& error) {
        throw ProjectFileError(ShownPath(path) + "：" + error.what());
    }
}

bool IsProjectFileName(const std::filesystem::path& path) {
    std::u16string extension = path.extension().u16string();
    for (char16_t& c : extension) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return extension == u".rokal";
}

}  // namespace rokal
