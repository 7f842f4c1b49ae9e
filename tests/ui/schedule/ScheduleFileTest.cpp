// Saving, exporting, and the question before unsaved changes would be lost: on
// closing, on opening another file, and on closing the main window.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "schedule/ResultsCsv.h"
#include "schedule/ScheduleCsv.h"
#include "tests/ui/schedule/ScheduleWindowFixture.h"
#include "ui/widgets/MessageBoxes.h"

namespace {

using rokal::ScheduleColumn;
using rokal::UnsavedAnswer;

class ScheduleFileTest : public ScheduleWindowTest {
  protected:
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        path = InFolder("桩表 一.csv");
        ASSERT_TRUE(QFile::copy(Fixture("schedule30.csv"), path));
        Open(path);
    }

    void Edit() { TypeInCell(0, rokal::TableColumnOf(ScheduleColumn::Nk), "6000"); }
    // The schedule as its file holds it: UTF-8 without a byte-order mark, CR LF.
    QByteArray Saved() {
        return QByteArray::fromStdString(rokal::ScheduleToCsv(
            model().GetSchedule(), rokal::CsvFormat{rokal::TextEncoding::Utf8, true}));
    }

    QString path;
};

TEST_F(ScheduleFileTest, SaveWritesTheScheduleInPlaceAndClearsTheMark) {
    Edit();
    EXPECT_TRUE(s().isWindowModified());
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s().isWindowModified());
    EXPECT_EQ(s().windowTitle(), "桩表 一.csv[*] - 桩表计算");
    const QByteArray bytes = ReadAll(path);
    EXPECT_EQ(bytes, Saved());
    EXPECT_TRUE(bytes.startsWith("桩号,桩径,嵌岩深度"));
    EXPECT_TRUE(bytes.contains("ZH1,1400,2000,40,C40,泥浆护壁,6000,,1轴/A\r\n"));
    EXPECT_TRUE(messages.empty());

    // Undo after saving is a change again.
    Trigger(s().act_undo);
    EXPECT_TRUE(s().isWindowModified());
}

// A schedule saved again keeps its file's encoding and line ends, such as the GBK
// and CR LF a spreadsheet on a Chinese desktop writes.
TEST_F(ScheduleFileTest, SaveKeepsTheFilesEncodingAndLineEnds) {
    using rokal::TextEncoding;
    const rokal::Schedule fixture =
        rokal::ParseSchedule(ReadAll(Fixture("schedule30.csv")).toStdString());
    const rokal::CsvFormat formats[] = {
        {TextEncoding::Gbk, true},          {TextEncoding::Gbk, false},
        {TextEncoding::Utf8WithBom, false}, {TextEncoding::Utf8, true},
        {TextEncoding::Utf16WithBom, true},
    };
    for (const rokal::CsvFormat& format : formats) {
        const QString file = InFolder(QStringLiteral("格式.csv"));
        WriteAll(file, QByteArray::fromStdString(rokal::ScheduleToCsv(fixture, format)));
        Open(file);
        Edit();
        QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(s().isWindowModified());
        EXPECT_EQ(ReadAll(file),
                  QByteArray::fromStdString(rokal::ScheduleToCsv(model().GetSchedule(), format)))
            << static_cast<int>(format.encoding) << format.crlf;
        EXPECT_TRUE(questions.isEmpty());
    }
}

// A cell that GBK cannot hold is never written as "?": the window names the cell
// and saves as UTF-8 only when told to.
TEST_F(ScheduleFileTest, ACellGbkCannotHoldIsNamedBeforeSavingAsUtf8) {
    const rokal::CsvFormat gbk{rokal::TextEncoding::Gbk, true};
    const rokal::Schedule fixture =
        rokal::ParseSchedule(ReadAll(Fixture("schedule30.csv")).toStdString());
    WriteAll(path, QByteArray::fromStdString(rokal::ScheduleToCsv(fixture, gbk)));
    Open(path);
    const QByteArray earlier = ReadAll(path);
    // Typed characters beyond ASCII come in as a paste does.
    QApplication::clipboard()->setText(QStringLiteral("Ω轴 ß"));
    Select(2, rokal::TableColumnOfKept(0));
    Trigger(s().act_paste);

    confirmations = {false};
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.front(),
              "第3行（ZH3）“备注”列中的“ß”（U+00DF）不能用这个文件原来的 GBK 编码写出。"
              "改存为 UTF-8 编码吗？（较旧的表格软件打开 UTF-8 文件时可能需要选择编码。）");
    EXPECT_EQ(ReadAll(path), earlier);
    EXPECT_TRUE(s().isWindowModified());
    EXPECT_EQ(s().statusBar()->currentMessage(), "桩表未保存");

    confirmations = {true};
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s().isWindowModified());
    EXPECT_EQ(ReadAll(path), QByteArray::fromStdString(rokal::ScheduleToCsv(
                                 model().GetSchedule(), {rokal::TextEncoding::Utf8WithBom, true})));
    Edit();
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);  // UTF-8 from now on
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(ReadAll(path).startsWith("\xEF\xBB\xBF"));
}

// Paths in the status bar as the system writes them ("\\" between folders on
// Windows), as the messages name them.
TEST_F(ScheduleFileTest, TheStatusBarNamesPathsAsTheSystemWritesThem) {
    Edit();
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(s().statusBar()->currentMessage(),
              "已保存 " + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    exportPath = InFolder("results.csv");
    Trigger(s().act_export);
    EXPECT_EQ(s().statusBar()->currentMessage(),
              "已导出计算结果到 " + QDir::toNativeSeparators(exportPath));
}

TEST_F(ScheduleFileTest, SaveAsWritesWhereTheUserChose) {
    savePath = InFolder("other.csv");
    Trigger(s().act_saveAs);
    EXPECT_EQ(suggestedSave, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(ReadAll(savePath), Saved());
    EXPECT_EQ(s().FilePath(), QFileInfo(savePath).absoluteFilePath());
    EXPECT_EQ(s().windowTitle(), "other.csv[*] - 桩表计算");

    savePath.clear();  // cancelled
    Edit();
    Trigger(s().act_saveAs);
    EXPECT_TRUE(s().isWindowModified());
}

// A save that cannot be written says why and leaves the earlier file, the file
// name and the unsaved mark as they were.
TEST_F(ScheduleFileTest, AFailedSaveLeavesTheEarlierFileAndSaysWhy) {
    const QByteArray earlier = ReadAll(path);
    Edit();
    const QString targets[] = {folder.path(), InFolder("no such folder/x.csv"), path + "/x.csv"};
    for (const QString& target : targets) {
        messages.clear();
        savePath = target;
        Trigger(s().act_saveAs);
        ASSERT_EQ(messages.size(), 1u) << target.toStdString();
        EXPECT_EQ(messages.front().kind, rokal::MessageKind::Error);
        EXPECT_TRUE(messages.front().text.startsWith("桩表未能保存：")) << target.toStdString();
        EXPECT_TRUE(s().isWindowModified());
        EXPECT_EQ(s().FilePath(), QFileInfo(path).absoluteFilePath());
    }
    EXPECT_EQ(ReadAll(path), earlier);
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"桩表 一.csv"});
}

TEST_F(ScheduleFileTest, ExportWritesTheResultsBesideTheSchedule) {
    exportPath = InFolder("results.csv");
    Trigger(s().act_export);
    EXPECT_EQ(suggestedExport, folder.filePath("桩表 一_结果.csv"));
    const std::string expected =
        rokal::ResultsToCsv(model().GetSchedule(), model().Results(), model().Designs(),
                            model().Precision(), model().DecimalSeparator());
    EXPECT_EQ(ReadAll(exportPath), QByteArray::fromStdString(expected));
    EXPECT_FALSE(s().isWindowModified());
}

// A formula-like mark reaches a spreadsheet as text through the results; the saved
// schedule, an input file, keeps it exactly as typed.
TEST_F(ScheduleFileTest, ExportShowsFormulaLikeTextsAsTextAndSaveKeepsThem) {
    TypeInCell(0, rokal::TableColumnOf(ScheduleColumn::Mark), "=1+1");
    exportPath = InFolder("results.csv");
    Trigger(s().act_export);
    EXPECT_TRUE(ReadAll(exportPath).contains("\r\n'=1+1,1400,"));
    Trigger(s().act_save);
    EXPECT_TRUE(ReadAll(path).contains("\r\n=1+1,1400,"));
}

// However the schedule's own file is named, the results never replace it.
TEST_F(ScheduleFileTest, ExportRefusesTheOpenSchedulesOwnFile) {
    const QByteArray schedule = ReadAll(path);
    QStringList targets = {path, folder.path() + "/./桩表 一.csv",
                           folder.path() + "/sub/../桩表 一.csv"};
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(path, InFolder("link.csv")));
    ASSERT_TRUE(QFile::link(folder.path(), InFolder("sub/here")));
    targets << InFolder("link.csv") << InFolder("sub/here/桩表 一.csv");
#endif
    const QStringList entries = QDir(folder.path()).entryList();
    for (const QString& target : targets) {
        messages.clear();
        exportPath = target;
        Trigger(s().act_export);
        ASSERT_EQ(messages.size(), 1u) << target.toStdString();
        EXPECT_EQ(messages.front().kind, rokal::MessageKind::Error);
        EXPECT_TRUE(messages.front().text.startsWith("计算结果不能导出到打开的桩表文件"))
            << messages.front().text.toStdString();
        EXPECT_EQ(ReadAll(path), schedule) << target.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(), entries) << target.toStdString();
    }
}

TEST_F(ScheduleFileTest, ClosingOverUnsavedChangesAsks) {
    Edit();
    answers = {UnsavedAnswer::Cancel};
    EXPECT_FALSE(s().close());
    EXPECT_EQ(asked, QStringList{"桩表 一.csv"});
    EXPECT_TRUE(s().isVisible());
    EXPECT_TRUE(s().isWindowModified());

    answers = {UnsavedAnswer::Discard};
    EXPECT_TRUE(s().close());
    EXPECT_FALSE(s().isVisible());
    // The next opening starts with an empty schedule; the file kept its bytes.
    w().OpenScheduleWindow();
    EXPECT_EQ(model().RowCount(), 0);
    EXPECT_EQ(s().windowTitle(), "桩表计算[*]");
    EXPECT_EQ(ReadAll(path), ReadAll(Fixture("schedule30.csv")));
}

TEST_F(ScheduleFileTest, ClosingWithSaveWritesTheFileFirst) {
    Edit();
    answers = {UnsavedAnswer::Save};
    EXPECT_TRUE(s().close());
    EXPECT_TRUE(ReadAll(path).contains(",6000,"));

    // No question without changes.
    w().OpenScheduleWindow();
    EXPECT_TRUE(s().close());
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(ScheduleFileTest, OpeningOverUnsavedChangesAsks) {
    Edit();
    answers = {UnsavedAnswer::Cancel, UnsavedAnswer::Discard};
    WriteAll(InFolder("two.csv"), "桩径,嵌岩深度,岩石强度,混凝土,工艺\n1000,1d,25,C30,水下\n");
    EXPECT_FALSE(s().OpenFile(InFolder("two.csv")));
    EXPECT_EQ(model().RowCount(), 30);
    openPath = InFolder("two.csv");
    Trigger(s().act_open);
    EXPECT_EQ(model().RowCount(), 1);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(s().isWindowModified());
}

TEST_F(ScheduleFileTest, ClosingTheMainWindowAsksForAnUnsavedSchedule) {
    Edit();
    answers = {UnsavedAnswer::Cancel};
    EXPECT_FALSE(w().close());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(asked.size(), 1);

    answers = {UnsavedAnswer::Discard};
    EXPECT_TRUE(w().close());
    EXPECT_EQ(asked.size(), 2);
}

}  // namespace

namespace {

// Names that look like the title's or the messages' own marks stay as they are.
// Windows file names hold no * and no control character.
TEST_F(ScheduleFileTest, FileNamesShowAsTheyAre) {
#ifdef _WIN32
    const QString names[] = {"a[]b.csv", "%2 %1.csv", "桩表 [二].csv"};
#else
    const QString names[] = {"a[*]b.csv", "%2 %1.csv", "桩表\t二.csv"};
#endif
    for (const QString& name : names) {
        ASSERT_TRUE(QFile::copy(path, InFolder(name)));
        Open(InFolder(name));
        s().setWindowModified(true);
        EXPECT_EQ(s().windowHandle()->title(), name + "* - 桩表计算");
        EXPECT_EQ(s().statusBar()->currentMessage(), "已打开 " + name + "，共 30 行");
        s().setWindowModified(false);
    }
}

}  // namespace

// Every question and message box of the program is titled "Rokal", as one
// program's, whichever window asks.
TEST_F(ScheduleFileTest, EveryQuestionAndMessageIsTitledRokal) {
    const rokal::ScheduleDialogs real = rokal::StandardScheduleDialogs();
    const rokal::MessageSink sink = rokal::SetMessageSink({});
    const std::function<void()> asks[] = {
        [&] { real.confirm(&s(), QStringLiteral("仍要加入吗？"), QStringLiteral("仍然加入")); },
        [&] { real.askUnsaved(&s(), QStringLiteral("桩表.csv")); },
        [&] { real.confirmDeleteRows(&s(), 2); },
        [&] { real.askDropSurplus(&s(), QStringLiteral("800")); },
        [&] {
            rokal::ShowMessage(rokal::MessageKind::Error, QStringLiteral("桩表未能保存"), &s());
        },
        [&] {
            rokal::ShowMessage(rokal::MessageKind::Information, QStringLiteral("已加入"), &s());
        },
    };
    for (const auto& ask : asks) {
        QString title;
        QTimer::singleShot(0, [&title] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            box->reject();
        });
        ask();
        EXPECT_EQ(title, QStringLiteral("Rokal"));
    }
    rokal::SetMessageSink(sink);
}
