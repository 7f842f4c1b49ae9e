// Saving the shown report into the Documents folder, and a save that is refused
// or fails.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <deque>

#include "report/CodePage.h"
#include "report/ReportFile.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/main/SaveDialogs.h"
#include "ui/platform/PermissionService.h"
#include "ui/widgets/RoundedButton.h"

namespace {

using rokal::PermissionService;
using rokal::PermissionStatus;
using rokal::ReportDocument;

QString Documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString PathOf(ReportDocument doc) {
    return Documents() + u'/' + QString::fromStdU16String(rokal::ReportFileName(doc));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every request with fixed statuses, after an optional explanation.
class ScriptedPermissions : public PermissionService {
  public:
    ScriptedPermissions(std::vector<PermissionStatus> answer, bool explainFirst)
        : answer_(std::move(answer)), explainFirst_(explainFirst) {}

    void RequestPermissions(const QStringList& permissions, const ResultHandler& onResult,
                            const RationaleHandler& onRationale) override {
        asked = permissions;
        if (explainFirst_) {
            onRationale(permissions, [&] { onResult(permissions, answer_); });
        } else {
            onResult(permissions, answer_);
        }
    }

    QStringList asked;

  private:
    std::vector<PermissionStatus> answer_;
    bool explainFirst_;
};

class SaveTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QFile::remove(Documents());
        QDir(Documents()).removeRecursively();
        Compute();
        Click(w().cbt_View);
        rokal::SaveDialogs dialogs;
        dialogs.askReplace = [this](QWidget*, const QString& path, const QDateTime& changed) {
            asked << path;
            askedTimes.push_back(changed);
            EXPECT_FALSE(replaceAnswers.empty()) << "an unexpected question";
            if (replaceAnswers.empty()) {
                return rokal::ReplaceAnswer::Cancel;
            }
            const rokal::ReplaceAnswer answer = replaceAnswers.front();
            replaceAnswers.pop_front();
            return answer;
        };
        dialogs.saveAsPath = [this](QWidget*, const QString& proposed) {
            proposals << proposed;
            return saveAsPath;
        };
        previousDialogs_ = rokal::SetSaveDialogs(dialogs);
    }
    void TearDown() override {
        rokal::SetSaveDialogs(previousDialogs_);
        PermissionService::ReplaceInstance(nullptr);
        MainWindowTest::TearDown();
    }
    // A book file as an earlier run left it.
    static void WriteEarlierBook(ReportDocument doc, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(Documents()));
        QFile file(PathOf(doc));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        // Written a while ago, so that a save of this run changes its time.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 3)),
                                     QFileDevice::FileModificationTime));
    }

    std::deque<rokal::ReplaceAnswer> replaceAnswers;
    QStringList asked, proposals;
    std::vector<QDateTime> askedTimes;
    QString saveAsPath;
    ScriptedPermissions* Answer(std::vector<PermissionStatus> answer, bool explainFirst = false) {
        auto service = std::make_unique<ScriptedPermissions>(std::move(answer), explainFirst);
        ScriptedPermissions* raw = service.get();
        PermissionService::ReplaceInstance(std::move(service));
        return raw;
    }

  private:
    rokal::SaveDialogs previousDialogs_;

  protected:
    QByteArray Expected(ReportDocument doc) const {
        const std::string bytes =
            rokal::EncodeToSystemCodePage(rokal::JoinReportLines(window->Log().Document(doc)));
        return QByteArray::fromStdString(bytes);
    }
};

TEST_F(SaveTest, SavesEachShownReportIntoANewDocumentsFolder) {
    Click(w().cbt_Save);
    EXPECT_TRUE(messages.empty());
    const QByteArray text = ReadAll(PathOf(ReportDocument::Text));
    EXPECT_EQ(text, Expected(ReportDocument::Text));
    EXPECT_FALSE(text.endsWith("\r\n"));
    EXPECT_TRUE(text.contains("\r\n"));
    EXPECT_EQ(w().Log().UnsavedFlags(), 2);
    EXPECT_FALSE(w().cbt_Save->isEnabled());
    EXPECT_FALSE(QFile::exists(PathOf(ReportDocument::Table)));

    Click(w().cbt_PageBook);
    ASSERT_TRUE(w().cbt_Save->isEnabled());
    Click(w().cbt_Save);
    EXPECT_EQ(ReadAll(PathOf(ReportDocument::Table)), Expected(ReportDocument::Table));
    EXPECT_EQ(w().Log().UnsavedFlags(), 0);
    EXPECT_FALSE(w().cbt_Save->isEnabled());
    Click(w().cbt_PageBook);
    EXPECT_FALSE(w().cbt_Save->isEnabled());
}

TEST_F(SaveTest, ALaterSaveReplacesTheFile) {
    Click(w().cbt_Save);
    Click(w().cbt_Exit);
    Type(w().cbe_dd, "1500");
    Compute();
    Click(w().cbt_View);
    Click(w().cbt_Save);
    EXPECT_EQ(ReadAll(PathOf(ReportDocument::Text)), Expected(ReportDocument::Text));
    EXPECT_TRUE(ReadAll(PathOf(ReportDocument::Text)).contains("ZH2"));
}

// This run's own file is replaced without a word, as often as the user saves.
TEST_F(SaveTest, ThisRunsOwnFileIsReplacedWithoutAQuestion) {
    Click(w().cbt_Save);
    Click(w().cbt_Exit);
    Type(w().cbe_dd, "1500");
    Compute();
    Click(w().cbt_View);
    Click(w().cbt_Save);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(ReadAll(PathOf(ReportDocument::Text)).contains("ZH2"));
}

// A book an earlier run saved is replaced only after asking, naming the file and
// its time: 取消 leaves it, 另存为… writes another file, 替换 replaces it.
TEST_F(SaveTest, ABookOfAnEarlierRunIsReplacedOnlyAfterAsking) {
    const QByteArray earlier = "earlier run's book";
    WriteEarlierBook(ReportDocument::Text, earlier);

    replaceAnswers = {rokal::ReplaceAnswer::Cancel};
    Click(w().cbt_Save);
    EXPECT_EQ(asked, QStringList{QDir(Documents())
                                     .filePath(QString::fromStdU16String(
                                         rokal::ReportFileName(ReportDocument::Text)))});
    ASSERT_EQ(askedTimes.size(), 1u);
    EXPECT_EQ(askedTimes[0], QDateTime(QDate(2024, 3, 5), QTime(14, 3)));
    EXPECT_EQ(ReadAll(PathOf(ReportDocument::Text)), earlier);
    EXPECT_EQ(w().Log().UnsavedFlags(), 3);
    EXPECT_TRUE(w().cbt_Save->isEnabled());

    replaceAnswers = {rokal::ReplaceAnswer::SaveAs};
    saveAsPath = Documents() + QStringLiteral("/另一份.txt");
    Click(w().cbt_Save);
    const QString textName = QString::fromStdU16String(rokal::ReportFileName(ReportDocument::Text));
    EXPECT_EQ(proposals, QStringList{QDir(Documents())
                                         .filePath(QFileInfo(textName).completeBaseName() +
                                                   QStringLiteral(" (2).txt"))});
    EXPECT_EQ(ReadAll(saveAsPath), Expected(ReportDocument::Text));
    EXPECT_EQ(ReadAll(PathOf(ReportDocument::Text)), earlier);
    EXPECT_EQ(w().Log().UnsavedFlags(), 2);

    // The table form, with the earlier file changed since: replaced when asked to.
    WriteEarlierBook(ReportDocument::Table, earlier);
    Click(w().cbt_PageBook);
    replaceAnswers = {rokal::ReplaceAnswer::Replace};
    Click(w().cbt_Save);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(ReadAll(PathOf(ReportDocument::Table)), Expected(ReportDocument::Table));
    EXPECT_EQ(w().Log().UnsavedFlags(), 0);
}

// A file this run saved but another program changed since is asked about too.
TEST_F(SaveTest, AFileChangedSinceThisRunSavedItIsAskedAbout) {
    Click(w().cbt_Save);
    WriteEarlierBook(ReportDocument::Text, "changed by another program");
    Click(w().cbt_Exit);
    Type(w().cbe_dd, "1500");
    Compute();
    Click(w().cbt_View);
    replaceAnswers = {rokal::ReplaceAnswer::Cancel};
    Click(w().cbt_Save);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(ReadAll(PathOf(ReportDocument::Text)), "changed by another program");
}

// The real question: titled as every message of the program, with its three
// answers, the file named as the system writes paths, and its time.
TEST_F(SaveTest, TheReplaceQuestionNamesTheFileAndItsTime) {
    rokal::SaveDialogs real;
    const rokal::SaveDialogs stand_ins = rokal::SetSaveDialogs(real);
    const QString path = Documents() + QStringLiteral("/计算书.txt");
    QString title, text;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        box->escapeButton()->click();
    });
    const rokal::ReplaceAnswer answer = rokal::CurrentSaveDialogs().askReplace(
        &w(), path, QDateTime(QDate(2024, 3, 5), QTime(14, 3, 9)));
    rokal::SetSaveDialogs(stand_ins);
    EXPECT_EQ(answer, rokal::ReplaceAnswer::Cancel);
    EXPECT_EQ(title, QStringLiteral("Rokal"));
    EXPECT_EQ(text,
              QStringLiteral("“%1”已经存在（修改于 2024-03-05 14:03:09），不是这次运行保存的。"
                             "替换它，还是另存为一个文件？")
                  .arg(QDir::toNativeSeparators(path)));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("另存为(&A)…"),
                                    QStringLiteral("替换(&R)")}));
}

TEST_F(SaveTest, AsksForTheWritePermissionOnly) {
    ScriptedPermissions* service = Answer({PermissionStatus::Granted});
    Click(w().cbt_Save);
    EXPECT_EQ(service->asked, QStringList{QString()});  // the desktop's empty name
}

TEST_F(SaveTest, AnythingButOneGrantIsRefused) {
    const std::vector<std::vector<PermissionStatus>> answers = {
        {PermissionStatus::Denied},
        {PermissionStatus::PermanentlyDenied},
        {},
        {PermissionStatus::Granted, PermissionStatus::Granted},
    };
    for (const auto& answer : answers) {
        messages.clear();
        Answer(answer);
        Click(w().cbt_Save);
        ASSERT_EQ(messages.size(), 1u) << answer.size();
        EXPECT_EQ(messages[0].text, "无权存盘");
        EXPECT_TRUE(w().cbt_Save->isEnabled());
        EXPECT_EQ(w().Log().UnsavedFlags(), 3);
        EXPECT_FALSE(QFile::exists(PathOf(ReportDocument::Text)));
    }
}

TEST_F(SaveTest, TheExplanationComesBeforeTheSave) {
    Answer({PermissionStatus::Granted}, true);
    Click(w().cbt_Save);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "需要存贮权限，否则计算结果不能存盘");
    EXPECT_TRUE(QFile::exists(PathOf(ReportDocument::Text)));
}

TEST_F(SaveTest, AFailedWriteIsReportedWithItsPathAndChangesNothing) {
    // A folder where the file should go: it cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(PathOf(ReportDocument::Text)));
    Click(w().cbt_Save);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, rokal::MessageKind::Error);
    // Named as the system names it, "\\" between folders on Windows.
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(PathOf(ReportDocument::Text))))
        << messages[0].text.toStdString();
    EXPECT_TRUE(w().cbt_Save->isEnabled());
    EXPECT_EQ(w().Log().UnsavedFlags(), 3);

    // The user can try again once the obstacle is gone.
    QDir(PathOf(ReportDocument::Text)).removeRecursively();
    Click(w().cbt_Save);
    EXPECT_TRUE(QFile::exists(PathOf(ReportDocument::Text)));
    EXPECT_FALSE(w().cbt_Save->isEnabled());
}

TEST_F(SaveTest, NoDocumentsFolderIsReportedNotWrittenElsewhere) {
    // A file in the place of the Documents folder: the folder cannot be made.
    QFile blocker(Documents());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Click(w().cbt_Save);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, rokal::MessageKind::Error);
    EXPECT_TRUE(w().cbt_Save->isEnabled());
    QFile::remove(Documents());
}

}  // namespace
