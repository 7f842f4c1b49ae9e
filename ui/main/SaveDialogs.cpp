#include "ui/main/SaveDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "ui/widgets/MessageBoxes.h"

namespace rokal {

namespace {

SaveDialogs& Installed() {
    static SaveDialogs dialogs;
    return dialogs;
}

ReplaceAnswer AskReplace(QWidget* parent, const QString& path, const QDateTime& changed) {
    QMessageBox box(QMessageBox::Question, MessageTitle(),
                    QStringLiteral("“%1”已经存在（修改于 %2），不是这次运行保存的。"
                                   "替换它，还是另存为一个文件？")
                        .arg(QDir::toNativeSeparators(path),
                             changed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("替换(&R)"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("另存为(&A)…"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace) {
        return ReplaceAnswer::Replace;
    }
    return box.clickedButton() == saveAs ? ReplaceAnswer::SaveAs : ReplaceAnswer::Cancel;
}

QString AskSaveAsPath(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QStringLiteral("计算书另存为"), proposed,
                       QStringLiteral("文本文件 (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

}  // namespace

SaveDialogs CurrentSaveDialogs() {
    SaveDialogs dialogs = Installed();
    if (!dialogs.askReplace) {
        dialogs.askReplace = &AskReplace;
    }
    if (!dialogs.saveAsPath) {
        dialogs.saveAsPath = &AskSaveAsPath;
    }
    return dialogs;
}

SaveDialogs SetSaveDialogs(SaveDialogs dialogs) {
    return std::exchange(Installed(), std::move(dialogs));
}

}  // namespace rokal
