// The typeset calculation book in the windows: the book dialog's choices, export
// to PDF and Word, the preview, the piles of the calculator's book, and
// "工程信息" kept beside the schedule (for the calculator: for the user), with the
// modal dialogs replaced.
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "report/CodePage.h"
#include "tests/print/PdfTools.h"
#include "tests/ui/schedule/ScheduleWindowFixture.h"
#include "ui/book/BookActions.h"
#include "ui/book/ProjectInfoDialog.h"
#include "ui/main/PrintDialogs.h"

namespace {

class TypesetBookWindowTest : public ScheduleWindowTest {
  protected:
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        rokal::BookDialogs dialogs;
        dialogs.choose = [this](QWidget*, rokal::BookUse use, bool canSelect,
                                const rokal::ProjectInfoPlace& project) {
            uses.push_back(use);
            selectable.push_back(canSelect);
            confirmedProjects.push_back(project.load());
            return choice;
        };
        dialogs.editProject = [this](QWidget*, const rokal::book::ProjectInfo&,
                                     const QString& note) {
            notes << note;
            return edited;
        };
        dialogs.path = [this](QWidget*, const QString& proposed) {
            proposals << proposed;
            return target;
        };
        previous = rokal::SetBookDialogs(dialogs);
        rokal::PrintDialogs print;
        print.preview = [this](QWidget*, QPrinter& printer,
                               const std::function<void(QPrinter&)>& paint) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(InFolder(QStringLiteral("preview.pdf")));
            paint(printer);
        };
        previousPrint = rokal::SetPrintDialogs(print);
    }
    void TearDown() override {
        rokal::SetBookDialogs(previous);
        rokal::SetPrintDialogs(previousPrint);
        ScheduleWindowTest::TearDown();
    }

    // The text of a PDF, its pages joined.
    static std::u16string PdfText(const QString& path) {
        std::u16string text;
        for (const rokal::Lines& page : rokal::test::PdfPageLines(path.toStdString())) {
            for (const std::u16string& line : page) {
                text += line + u"\n";
            }
        }
        return text;
    }
    static bool Has(const std::u16string& text, const std::u16string& part) {
        return text.find(part) != std::u16string::npos;
    }

    QTemporaryDir settings;
    std::optional<rokal::BookChoice> choice = rokal::BookChoice{};
    QString target;
    QStringList proposals;
    std::vector<rokal::BookUse> uses;
    std::vector<bool> selectable;
    // The project's fields each book dialog showed, and what "工程信息" answers.
    std::vector<rokal::book::ProjectInfo> confirmedProjects;
    std::optional<rokal::book::ProjectInfo> edited;
    QStringList notes;
    rokal::BookDialogs previous;
    rokal::PrintDialogs previousPrint;
};

TEST_F(TypesetBookWindowTest, ScheduleExportsTheSelectedRowsAsPdfOrWord) {
    Open(Fixture(QStringLiteral("schedule30.csv")));
    table()->selectRow(1);
    choice->selectedOnly = true;
    target = InFolder(QStringLiteral("选中.pdf"));
    s().act_exportBook->trigger();
    ASSERT_EQ(uses, std::vector<rokal::BookUse>{rokal::BookUse::Export});
    EXPECT_EQ(selectable, std::vector<bool>{true});
    const std::u16string text = PdfText(target);
    EXPECT_TRUE(Has(text, u"\nZH2\n")) << rokal::Utf16ToUtf8(text);
    EXPECT_FALSE(Has(text, u"\nZH1\n"));
    EXPECT_TRUE(messages.empty());

    choice->selectedOnly = false;
    target = InFolder(QStringLiteral("全部.docx"));
    s().act_exportBook->trigger();
    QFile word(target);
    ASSERT_TRUE(word.open(QIODevice::ReadOnly));
    EXPECT_EQ(word.read(2), QByteArray("PK"));

    choice.reset();  // cancelled: nothing written
    target = InFolder(QStringLiteral("取消.pdf"));
    s().act_exportBook->trigger();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(TypesetBookWindowTest, PreviewShowsTheTypesetBook) {
    Open(Fixture(QStringLiteral("schedule30.csv")));
    s().act_previewBook->trigger();
    const std::u16string text = PdfText(InFolder(QStringLiteral("preview.pdf")));
    EXPECT_TRUE(Has(text, u"1 设计依据"));
    EXPECT_TRUE(Has(text, u"2 计算结果汇总"));
}

// The calculator's book holds the piles the log holds: after "x" the newest is gone.
TEST_F(TypesetBookWindowTest, CalculatorBookFollowsTheLog) {
    Compute();
    Type(w().cbe_dd, QStringLiteral("1200"));
    Compute();
    Click(w().cbt_View);
    Click(w().cbt_sanchu);
    target = InFolder(QStringLiteral("calculator.pdf"));
    w().findChild<QAction*>(QStringLiteral("act_ExportBook"))->trigger();
    EXPECT_EQ(selectable, std::vector<bool>{false});
    const std::u16string text = PdfText(target);
    EXPECT_TRUE(Has(text, u"\nZH1\n"));
    EXPECT_FALSE(Has(text, u"ZH2"));
}

static rokal::book::ProjectInfo Project(const char16_t* name, const char16_t* checkedBy) {
    rokal::book::ProjectInfo info;
    info.Set(rokal::book::ProjectField::Name, name);
    info.Set(rokal::book::ProjectField::CheckedBy, checkedBy);
    return info;
}

TEST_F(TypesetBookWindowTest, ExportSaysWhereTheBookWent) {
    Open(Fixture(QStringLiteral("schedule30.csv")));
    target = InFolder(QStringLiteral("计算书.pdf"));
    s().act_exportBook->trigger();
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_EQ(s().statusBar()->currentMessage(),
              QStringLiteral("已导出计算书到 ") + QDir::toNativeSeparators(target));
}

// A schedule's project goes with it: the next schedule's book starts blank, and
// the first one's fields come back with it, from the file beside it.
TEST_F(TypesetBookWindowTest, ProjectInfoStaysWithItsSchedule) {
    const QString first = InFolder(QStringLiteral("一期.csv"));
    const QString second = InFolder(QStringLiteral("二期.csv"));
    for (const QString& path : {first, second}) {
        ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("schedule30.csv")), path));
    }
    Open(first);
    edited = Project(u"一期住宅楼", u"李四");
    s().act_projectInfo->trigger();
    EXPECT_EQ(notes,
              QStringList{QStringLiteral("它们随桩表保存在桩表旁的“一期.rokal-info.json”中。")});
    const QByteArray json = ReadAll(InFolder(QStringLiteral("一期.rokal-info.json")));
    EXPECT_TRUE(json.contains(QStringLiteral("\"project-name\": \"一期住宅楼\"").toUtf8()))
        << json.data();

    Open(second);
    target = InFolder(QStringLiteral("二期.pdf"));
    s().act_exportBook->trigger();
    ASSERT_EQ(confirmedProjects.size(), 1u);
    EXPECT_EQ(confirmedProjects.back(), rokal::book::ProjectInfo{});
    EXPECT_FALSE(Has(PdfText(target), u"一期住宅楼"));

    Open(first);
    target = InFolder(QStringLiteral("一期.pdf"));
    s().act_exportBook->trigger();
    ASSERT_EQ(confirmedProjects.size(), 2u);
    EXPECT_EQ(confirmedProjects.back(), Project(u"一期住宅楼", u"李四"));
    const std::u16string text = PdfText(target);
    EXPECT_TRUE(Has(text, u"一期住宅楼"));
    EXPECT_TRUE(Has(text, u"李四"));
    EXPECT_TRUE(messages.empty());
}

// A new schedule keeps its fields until its first save, and 另存为 takes them along.
TEST_F(TypesetBookWindowTest, ProjectInfoOfANewScheduleGoesBesideItsFirstSave) {
    Trigger(s().act_addRow);
    TypeInCell(0, 1, QStringLiteral("800"));
    edited = Project(u"新工程", u"王五");
    s().act_projectInfo->trigger();
    EXPECT_EQ(notes, QStringList{QStringLiteral("它们在桩表保存时随之保存在桩表旁。")});
    savePath = InFolder(QStringLiteral("新桩表.csv"));
    Trigger(s().act_save);
    rokal::book::ProjectInfo info;
    rokal::book::ReadProjectInfoJson(
        ReadAll(InFolder(QStringLiteral("新桩表.rokal-info.json"))).toStdString(), info);
    EXPECT_EQ(info, Project(u"新工程", u"王五"));

    savePath = InFolder(QStringLiteral("另一份.xlsx"));
    Trigger(s().act_saveAs);
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("另一份.rokal-info.json"))));
}

// A file beside the schedule that cannot be used is named, and the book starts blank.
TEST_F(TypesetBookWindowTest, ABrokenProjectFileIsNamed) {
    const QString path = InFolder(QStringLiteral("桩表.csv"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("schedule30.csv")), path));
    WriteAll(InFolder(QStringLiteral("桩表.rokal-info.json")), "{\"engineer\": \"x\"}");
    Open(path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().text.contains(QStringLiteral("桩表.rokal-info.json：未知的字段")))
        << messages.front().text.toStdString();
    target = InFolder(QStringLiteral("blank.pdf"));
    s().act_exportBook->trigger();
    EXPECT_EQ(confirmedProjects.back(), rokal::book::ProjectInfo{});
}

// The book dialog shows the project's fields to confirm before the book is made,
// and every choice in it has its own Alt letter.
TEST_F(TypesetBookWindowTest, TheBookDialogShowsTheProjectAndHasAltLetters) {
    const QString path = InFolder(QStringLiteral("桩表.csv"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("schedule30.csv")), path));
    WriteAll(InFolder(QStringLiteral("桩表.rokal-info.json")),
             "{\"project-name\": \"贵阳某住宅楼\", \"checked-by\": \"李四\"}");
    Open(path);
    rokal::BookDialogs real = rokal::CurrentBookDialogs();
    real.choose = nullptr;
    rokal::SetBookDialogs(real);
    QString summary;
    QStringList letters;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        summary = dialog->findChild<QLabel*>(QStringLiteral("lb_projectSummary"))->text();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            const QString text = button->text();
            if (text != QStringLiteral("取消")) {
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                letters << (amp >= 0 ? text.mid(amp + 1, 1).toUpper() : text);
            }
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    s().act_exportBook->trigger();
    EXPECT_TRUE(summary.contains(QStringLiteral("工程名称：贵阳某住宅楼")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("校对：李四"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("审定：（未填写）"))) << summary.toStdString();
    ASSERT_EQ(letters.size(), 7);
    for (const QString& letter : letters) {
        EXPECT_EQ(letter.size(), 1) << letter.toStdString();
        EXPECT_EQ(letters.count(letter), 1) << letter.toStdString();
    }
}

// The calculator's piles have no schedule: their project is the user's, kept for
// the next run, and cleaned of spaces at the ends.
TEST_F(TypesetBookWindowTest, TheCalculatorsProjectIsTheUsers) {
    {
        rokal::ProjectInfoDialog dialog(rokal::book::ProjectInfo{}, QString());
        dialog.Edit(rokal::book::ProjectField::Name)->setText(QStringLiteral("  贵阳某住宅楼 "));
        dialog.Edit(rokal::book::ProjectField::CheckedBy)->setText(QStringLiteral("李四"));
        edited = dialog.Info();
    }
    Compute();
    Click(w().cbt_View);
    w().findChild<QAction*>(QStringLiteral("act_ProjectInfo"))->trigger();
    EXPECT_EQ(rokal::LoadUserProjectInfo(), Project(u"贵阳某住宅楼", u"李四"));
    target = InFolder(QStringLiteral("calculator.pdf"));
    w().findChild<QAction*>(QStringLiteral("act_ExportBook"))->trigger();
    const std::u16string text = PdfText(target);
    EXPECT_TRUE(Has(text, u"贵阳某住宅楼"));
    EXPECT_TRUE(Has(text, u"李四"));
}

}  // namespace
