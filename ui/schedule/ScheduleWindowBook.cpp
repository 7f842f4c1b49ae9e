// The schedule window's typeset calculation book: "导出计算书…", its preview and
// printing, for the whole schedule or the selected rows, and "工程信息…".
#include <QDir>
#include <QStatusBar>

#include "book/BookPile.h"
#include "report/ReportFile.h"
#include "ui/book/BookActions.h"
#include "ui/platform/LocalPaths.h"
#include "ui/platform/Locale.h"
#include "ui/schedule/ScheduleModel.h"
#include "ui/schedule/ScheduleWindow.h"
#include "ui/widgets/GuardedHandler.h"
#include "ui/widgets/MessageBoxes.h"

namespace rokal {

void ScheduleWindow::RunBook(int use) {
    const std::vector<int> selected = SelectedSourceRows();
    const BookPileSource piles = [this, selected](bool selectedOnly) {
        std::vector<RowDesign> designs;
        designs.reserve(static_cast<std::size_t>(model_->RowCount()));
        for (int row = 0; row < model_->RowCount(); ++row) {
            designs.push_back(model_->Design(row));
        }
        std::vector<std::size_t> rows;
        if (selectedOnly) {
            rows.assign(selected.begin(), selected.end());
        }
        return book::SchedulePiles(model_->GetSchedule(), model_->Results(), designs, rows);
    };
    BookSettings settings;
    settings.mode = model_->Precision();
    settings.decimalSeparator = DecimalSeparator();
    settings.minimumSocket = model_->MinimumSocket();
    settings.sourceFile = FilePath();
    settings.project = ProjectPlace();
    const QString written =
        RunBookUse(this, static_cast<BookUse>(use), piles, !selected.empty(), settings);
    if (!written.isEmpty()) {
        Report(QStringLiteral("已导出计算书到 %1").arg(QDir::toNativeSeparators(written)));
    }
}

// The project's fields of the schedule, kept in a file beside it; a schedule not
// yet saved keeps them until its first save.
ProjectInfoPlace ScheduleWindow::ProjectPlace() {
    ProjectInfoPlace place;
    place.load = [this] { return projectInfo_; };
    if (project_ && IsProjectFileName(file_)) {
        // A project file holds its fields: they are saved with the table as it is.
        place.save = [this](const book::ProjectInfo& info) {
            projectInfo_ = info;
            if (!WriteProjectFile(file_)) {
                throw ReportSaveError("工程文件未能保存，工程信息未保存");
            }
        };
        place.note = QStringLiteral("它们保存在工程文件“%1”中，连同桩表当前的内容。")
                         .arg(PathText(file_.filename()));
        return place;
    }
    place.save = [this](const book::ProjectInfo& info) {
        projectInfo_ = info;
        projectInfoPending_ = file_.empty();
        if (!file_.empty()) {
            WriteProjectInfoFile(ProjectInfoFileOf(file_), info);
        }
    };
    place.note = file_.empty() ? QStringLiteral("它们在桩表保存时随之保存在桩表旁。")
                               : QStringLiteral("它们随桩表保存在桩表旁的“%1”中。")
                                     .arg(PathText(ProjectInfoFileOf(file_).filename()));
    return place;
}

// Reads the project's fields kept beside the schedule just opened; none: blank.
void ScheduleWindow::LoadProjectInfo() {
    projectInfo_ = {};
    projectInfoPending_ = false;
    try {
        if (auto info = ReadProjectInfoFile(ProjectInfoFileOf(file_))) {
            projectInfo_ = std::move(*info);
        }
    } catch (const book::ProjectInfoError& error) {
        ShowMessage(MessageKind::Error,
                    QStringLiteral("工程信息无法读取，计算书的工程信息从空白开始：%1")
                        .arg(QString::fromUtf8(error.what())),
                    this);
    }
}

// After the schedule was saved to path: its project's fields go beside it when
// they are not there yet (a first save, or one under another name).
void ScheduleWindow::SaveProjectInfoBeside(const std::filesystem::path& previous) {
    const bool moved = previous.empty() || previous != file_;
    if (!projectInfoPending_ && !moved) {
        return;
    }
    if (projectInfo_ == book::ProjectInfo{}) {
        projectInfoPending_ = false;
        return;
    }
    try {
        WriteProjectInfoFile(ProjectInfoFileOf(file_), projectInfo_);
        projectInfoPending_ = false;
    } catch (const ReportSaveError& error) {
        ShowMessage(MessageKind::Error,
                    QStringLiteral("桩表已保存，但工程信息未能保存：%1")
                        .arg(QString::fromUtf8(error.what())),
                    this);
    }
}

void ScheduleWindow::ExportBookClick() {
    RunGuarded([this] { RunBook(static_cast<int>(BookUse::Export)); });
}

void ScheduleWindow::PreviewBookClick() {
    RunGuarded([this] { RunBook(static_cast<int>(BookUse::Preview)); });
}

void ScheduleWindow::PrintBookClick() {
    RunGuarded([this] { RunBook(static_cast<int>(BookUse::Print)); });
}

void ScheduleWindow::ProjectInfoClick() {
    RunGuarded([this] { EditProjectInfo(this, ProjectPlace()); });
}

}  // namespace rokal
