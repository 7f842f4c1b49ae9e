#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace rokal {

enum class ReplaceAnswer { Replace, SaveAs, Cancel };

// The questions of 保存 when the book's file is already there and this run did
// not write it. They are modal, so a test puts stand-ins in their place; a member
// left empty is the real dialog.
struct SaveDialogs {
    // "替换", "另存为…" or "取消", naming the file (as the system writes paths) and
    // the time it was last changed.
    std::function<ReplaceAnswer(QWidget* parent, const QString& path, const QDateTime& changed)>
        askReplace;
    // Where to save instead, proposing a path; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& proposed)> saveAsPath;
};

SaveDialogs CurrentSaveDialogs();
// Installs stand-ins and hands back the previous ones.
SaveDialogs SetSaveDialogs(SaveDialogs dialogs);

}  // namespace rokal
