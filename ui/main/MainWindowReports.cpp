// The result layer of the main window: the report views' state, the text size,
// the page toggle, delete-last and saving.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <filesystem>

#include "report/CodePage.h"
#include "report/DiskSync.h"
#include "report/ReportFile.h"
#include "ui/main/MPK_PAS_KELD1.h"
#include "ui/main/SaveDialogs.h"
#include "ui/platform/DocumentsFolder.h"
#include "ui/widgets/GuardedHandler.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/ReportView.h"
#include "ui/widgets/RoundedButton.h"

using rokal::RunGuarded;

void TMPK_FRM_KELD1::ApplyLogState() {
    cbt_Save->setEnabled(log_.SaveEnabled());
    cbt_sanchu->setEnabled(log_.DeleteEnabled());
    cbt_PageBook->setText(QString::fromStdU16String(log_.PageCaption()));
    const bool textShown = log_.Shown() == rokal::ReportDocument::Text;
    meo_jisuanjieguo_Doc->setVisible(textShown);
    meo_jisuanjieguo_Xls->setVisible(!textShown);
    UpdatePrintActions();
}

void TMPK_FRM_KELD1::tcb_meoFontSizeChange() {
    RunGuarded([this] {
        SetReportTextSize(static_cast<double>(tcb_meoFontSize->value()) / kFontSizeSteps);
    });
}

void TMPK_FRM_KELD1::SetReportTextSize(double pixels) {
    meo_jisuanjieguo_Xls->SetTextSize(pixels);
    meo_jisuanjieguo_Doc->SetTextSize(pixels);
}

void TMPK_FRM_KELD1::cbt_PageBookClick() {
    RunGuarded([this] { log_.ShowOtherReport(); });
}

void TMPK_FRM_KELD1::cbt_sanchuClick() {
    RunGuarded([this] {
        log_.DeleteLastPile();
        KeepBookPiles();
    });
}

void TMPK_FRM_KELD1::cbt_SaveClick() {
    RunGuarded([this] { SaveShownReport(); });
}

void TMPK_FRM_KELD1::SaveShownReport() {
    rokal::PermissionService::Instance().RequestPermissions(
        {FPermissionWriteExternalStorage},
        [this](const QStringList& permissions,
               const std::vector<rokal::PermissionStatus>& statuses) {
            SaveReportPermissionResult(permissions, statuses);
        },
        [this](const QStringList& permissions, const std::function<void()>& next) {
            DisplayRationale(permissions, next);
        });
}

void TMPK_FRM_KELD1::SaveReportPermissionResult(
    const QStringList& /*permissions*/, const std::vector<rokal::PermissionStatus>& statuses) {
    RunGuarded([&] {
        if (statuses.size() != 1 || statuses.front() != rokal::PermissionStatus::Granted) {
            rokal::ShowMessage(rokal::MessageKind::Information, QStringLiteral("无权存盘"), this);
            return;
        }
        SaveShownDocument();
    });
}

namespace {

// A free name beside path: "名称 (2).txt", "名称 (3).txt", ...
QString FreeNameBeside(const QString& path) {
    const QFileInfo info(path);
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(
            QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        if (!QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
}

}  // namespace

// The book keeps its fixed name in the Documents folder, but a file there that
// this run did not write (an earlier run's book, or one changed since) is
// replaced only after asking.
void TMPK_FRM_KELD1::SaveShownDocument() {
    const QString folder = rokal::DocumentsFolder();
    if (folder.isEmpty()) {
        // Never fall back to the root folder of the disk.
        throw rokal::ReportSaveError("找不到文档文件夹，计算书未能存盘");
    }
    QString path =
        QDir(folder).filePath(QString::fromStdU16String(rokal::ReportFileName(log_.Shown())));
    const QFileInfo existing(path);
    // Anything but a file (a folder in its place) is left for the write to refuse.
    if (existing.isFile() && !WroteThisRun(existing)) {
        const rokal::SaveDialogs dialogs = rokal::CurrentSaveDialogs();
        switch (dialogs.askReplace(this, path, existing.lastModified())) {
            case rokal::ReplaceAnswer::Replace:
                break;
            case rokal::ReplaceAnswer::SaveAs:
                path = dialogs.saveAsPath(this, FreeNameBeside(path));
                if (path.isEmpty()) {
                    return;
                }
                break;
            case rokal::ReplaceAnswer::Cancel:
                return;
        }
    }
    const rokal::ReportDocument shown = log_.Shown();
    rokal::WriteFileReplacing(
        std::filesystem::path(path.toStdU16String()),
        rokal::EncodeToSystemCodePage(rokal::JoinReportLines(log_.Document(shown))),
        &rokal::SyncToDisk);
    log_.MarkShownSaved();
    const QFileInfo written(path);
    written_[written.absoluteFilePath()] = {written.lastModified(), written.size()};
}

bool TMPK_FRM_KELD1::WroteThisRun(const QFileInfo& file) const {
    const auto found = written_.find(file.absoluteFilePath());
    return found != written_.end() && found->second.first == file.lastModified() &&
           found->second.second == file.size();
}

void TMPK_FRM_KELD1::DisplayRationale(const QStringList& permissions,
                                      const std::function<void()>& next) {
    RunGuarded([&] {
        QString message;
        for (const QString& permission : permissions) {
            if (permission == FPermissionWriteExternalStorage) {
                message += QStringLiteral("需要存贮权限，否则计算结果不能存盘");
            }
        }
        rokal::ShowMessage(rokal::MessageKind::Information, message, this);
        next();
    });
}
