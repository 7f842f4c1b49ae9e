#pragma once

#include <QDialog>
#include <array>

#include "book/ProjectInfo.h"

class QLineEdit;

namespace rokal {

// "工程信息": the title page's fields of the calculation book, and a line on
// where they are kept. Each edit holds one line; Info() gives the fields with
// spaces at the ends removed.
class ProjectInfoDialog : public QDialog {
    Q_OBJECT
  public:
    ProjectInfoDialog(const book::ProjectInfo& info, const QString& note,
                      QWidget* parent = nullptr);

    // The field's edit; each also carries "edt_" and the field's key as objectName.
    QLineEdit* Edit(book::ProjectField field) const {
        return edits_[static_cast<std::size_t>(field)];
    }
    // The fields as the edits hold them.
    book::ProjectInfo Info() const;

  private:
    std::array<QLineEdit*, book::kProjectFieldCount> edits_{};
};

}  // namespace rokal
