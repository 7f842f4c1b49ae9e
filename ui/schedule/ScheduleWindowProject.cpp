// The schedule window's project files (.rokal): a whole foundation opened into the
// table and the settings, and saved back with what the table cannot show (the
// boreholes and the settings of the tips), so that a save never loses them.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QUndoStack>

#include "report/DiskSync.h"
#include "report/ReportFile.h"
#include "schedule/Design.h"
#include "schedule/MinSocket.h"
#include "ui/platform/LocalPaths.h"
#include "ui/schedule/ScheduleModel.h"
#include "ui/schedule/ScheduleTableView.h"
#include "ui/schedule/ScheduleWindow.h"
#include "ui/widgets/Look.h"
#include "ui/widgets/MessageBoxes.h"

namespace rokal {

bool ScheduleWindow::ReadProjectFile(const std::filesystem::path& path) {
    const QString name = PathText(path.filename());
    Project project;
    try {
        project = ReadProject(path);
    } catch (const ProjectFileError& error) {
        ShowMessage(MessageKind::Error, QString::fromUtf8(error.what()), this);
        return false;
    }
    const char16_t separator = project.settings.decimalSeparator;
    if (separator != model_->DecimalSeparator()) {
        // The cells would be read with another decimal point than they were written with.
        ShowMessage(
            MessageKind::Error,
            QStringLiteral("“%1”中的数以“%2”为小数点，本机以“%3”为小数点，桩表计算窗口"
                           "不能打开它。请用 rokal-cli 计算。")
                .arg(name, QString(QChar(separator)), QString(QChar(model_->DecimalSeparator()))),
            this);
        return false;
    }
    if (project.schedule.rows.size() > static_cast<std::size_t>(kMaxRows)) {
        ShowMessage(MessageKind::Error,
                    QStringLiteral("“%1”有 %2 行，桩表计算窗口最多 %3 行。更大的桩表请用 "
                                   "rokal-cli 计算。")
                        .arg(name, QString::number(project.schedule.rows.size()),
                             QString::number(kMaxRows)),
                    this);
        return false;
    }
    model_->SetSchedule(std::move(project.schedule));
    project.schedule = Schedule();
    undo_->clear();
    undo_->setClean();
    SetFile(path);
    pathIsForeignWorkbook_ = false;
    csvFormat_ = {};
    projectInfo_ = project.info;
    projectInfoPending_ = false;
    TakeProjectSettings(project.settings);
    const std::size_t holes = project.boreholes ? project.boreholes->Size() : 0;
    project_ = std::move(project);
    RememberFolderOf(path_);
    setWindowModified(false);
    UpdateTitle();
    if (model_->RowCount() > 0) {
        table->MoveTo(table->model()->index(0, 0));
    }
    QString opened = QStringLiteral("已打开工程 %1，共 %2 行")
                         .arg(DisplayName(), QString::number(model_->RowCount()));
    if (holes > 0) {
        opened += QStringLiteral("；其中的 %1 个钻孔随工程保存").arg(holes);
    }
    Report(opened);
    return true;
}

// The tool bar's settings as the project has them; the tips' settings stay with
// the project.
void ScheduleWindow::TakeProjectSettings(const ProjectSettings& settings) {
    cbb_precision->setCurrentIndex(static_cast<int>(settings.mode));
    model_->SetPrecision(settings.mode);
    cbe_step->setEditText(QString::fromStdU16String(DepthStepText(settings.step)));
    model_->SetStep(settings.step);
    cbe_minSocket->setEditText(QString::fromStdU16String(MinSocketText(settings.minSocket)));
    SetTextColour(cbe_minSocket, Qt::black);
    model_->SetMinSocket(settings.minSocket);
}

// The table, the project's fields and the settings as a project file, with the
// boreholes and the tips' settings of the project last opened or saved.
bool ScheduleWindow::WriteProjectFile(const std::filesystem::path& path) {
    Project project = project_ ? *project_ : Project();
    if (!project_ && !file_.empty()) {
        project.scheduleSource = file_.filename().u16string();
    }
    project.schedule = model_->GetSchedule();
    project.info = projectInfo_;
    project.settings.mode = model_->Precision();
    project.settings.decimalSeparator = model_->DecimalSeparator();
    project.settings.step = model_->Step();
    project.settings.minSocket = model_->MinimumSocket();
    try {
        SaveProject(path, project, &SyncToDisk);
    } catch (const ReportSaveError& error) {
        ShowMessage(MessageKind::Error,
                    QStringLiteral("工程未能保存：%1").arg(QString::fromUtf8(error.what())), this);
        return false;
    } catch (const ProjectFileError& error) {
        ShowMessage(MessageKind::Error,
                    QStringLiteral("工程未能保存：%1").arg(QString::fromUtf8(error.what())), this);
        return false;
    }
    project.schedule = Schedule();
    project_ = std::move(project);
    SetFile(path);
    pathIsForeignWorkbook_ = false;
    csvFormat_ = {};
    projectInfoPending_ = false;
    RememberFolderOf(path_);
    undo_->setClean();
    UpdateTitle();
    Report(QStringLiteral("已保存 %1").arg(QDir::toNativeSeparators(path_)));
    return true;
}

}  // namespace rokal
