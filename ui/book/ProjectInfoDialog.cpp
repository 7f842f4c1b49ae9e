#include "ui/book/ProjectInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace rokal {

namespace {

// At most kMaxProjectFieldLength characters, a character beyond the BMP (two
// UTF-16 units) counting once, as ProjectInfo counts them.
class CharacterLimit : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return static_cast<std::size_t>(input.toUcs4().size()) <= book::kMaxProjectFieldLength
                   ? Acceptable
                   : Invalid;
    }
};

}  // namespace

ProjectInfoDialog::ProjectInfoDialog(const book::ProjectInfo& info, const QString& note,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ProjectInfoDialog"));
    setWindowTitle(QStringLiteral("工程信息"));
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        auto* edit = new QLineEdit(QString::fromStdU16String(info.Get(entry.field)), this);
        edit->setObjectName(QStringLiteral("edt_") + QString::fromLatin1(entry.key));
        edit->setMaxLength(static_cast<int>(2 * book::kMaxProjectFieldLength));
        edit->setValidator(new CharacterLimit(edit));
        edits_[static_cast<std::size_t>(entry.field)] = edit;
    }
    auto* project = new QFormLayout;
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        if (entry.field > book::ProjectField::Organisation) {
            break;
        }
        Edit(entry.field)->setMinimumWidth(320);
        project->addRow(QString::fromStdU16String(entry.label), Edit(entry.field));
    }

    auto* overview = new QGroupBox(QStringLiteral("工程概况"), this);
    auto* overviewForm = new QFormLayout(overview);
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        if (entry.field >= book::ProjectField::Location &&
            entry.field <= book::ProjectField::LoadSource) {
            overviewForm->addRow(QString::fromStdU16String(entry.label), Edit(entry.field));
        }
    }
    Edit(book::ProjectField::BearingStratum)
        ->setPlaceholderText(QStringLiteral("如：中风化白云岩，岩体较完整"));
    Edit(book::ProjectField::LoadSource)->setPlaceholderText(QStringLiteral("如：上部结构计算书"));

    auto* signatures = new QGroupBox(QStringLiteral("签名"), this);
    auto* grid = new QGridLayout(signatures);
    grid->addWidget(new QLabel(QStringLiteral("姓名"), signatures), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("日期"), signatures), 0, 2);
    int row = 1;
    for (const book::SignatureRole& role : book::SignatureRoles()) {
        grid->addWidget(new QLabel(QString::fromStdU16String(role.role), signatures), row, 0);
        grid->addWidget(Edit(role.name), row, 1);
        grid->addWidget(Edit(role.date), row, 2);
        ++row;
    }

    auto* date = new QFormLayout;
    Edit(book::ProjectField::Date)->setPlaceholderText(QStringLiteral("留空：导出当天的日期"));
    date->addRow(QStringLiteral("计算书日期"), Edit(book::ProjectField::Date));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(project);
    layout->addWidget(overview);
    layout->addWidget(signatures);
    layout->addLayout(date);
    auto* where =
        new QLabel(QStringLiteral("这些信息印在计算书的封面、工程概况和页眉上。") + note, this);
    where->setObjectName(QStringLiteral("lb_where"));
    where->setWordWrap(true);
    layout->addWidget(where);
    layout->addWidget(buttons);
}

book::ProjectInfo ProjectInfoDialog::Info() const {
    book::ProjectInfo info;
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        info.Set(entry.field, book::CleanProjectField(Edit(entry.field)->text().toStdU16String()));
    }
    return info;
}

}  // namespace rokal
