// Project files (.rokal) in the schedule window: a schedule saved as one keeps its
// file as it was, and a project opened and saved again keeps what the table does
// not show (its boreholes, the tips' settings, the file it came from).
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>

#include "ground/BoreholeFile.h"
#include "project/ProjectFile.h"
#include "tests/ui/schedule/ScheduleWindowFixture.h"
#include "ui/platform/LocalPaths.h"

namespace {

using rokal::PrecisionMode;
using rokal::ScheduleColumn;

class ScheduleProjectTest : public ScheduleWindowTest {
  protected:
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        csv = InFolder("桩表.csv");
        ASSERT_TRUE(QFile::copy(Fixture("schedule30.csv"), csv));
        Open(csv);
    }
    static rokal::Project Read(const QString& path) {
        return rokal::ReadProject(rokal::LocalPath(path));
    }
    std::u16string Cell(const rokal::Project& project, int row, ScheduleColumn column) {
        return project.schedule.rows.at(static_cast<std::size_t>(row)).Cell(column);
    }

    QString csv;
};

TEST_F(ScheduleProjectTest, SavedAsAProjectTheScheduleKeepsItsFileAndItsSettings) {
    const QByteArray before = ReadAll(csv);
    s().cbb_precision->setCurrentIndex(static_cast<int>(PrecisionMode::TwoDecimals));
    Type(s().cbe_minSocket->lineEdit(), "0.2d,200mm");
    QTest::keyClick(s().cbe_minSocket->lineEdit(), Qt::Key_Return);
    TypeInCell(0, rokal::TableColumnOf(ScheduleColumn::Nk), "6000");

    savePath = InFolder("工程.rokal");
    Trigger(s().act_saveAs);
    EXPECT_EQ(ReadAll(csv), before) << "the schedule's own file is never replaced";
    EXPECT_FALSE(s().isWindowModified());
    EXPECT_EQ(s().windowTitle(), "工程.rokal[*] - 桩表计算");
    const rokal::Project project = Read(savePath);
    EXPECT_EQ(project.scheduleSource, u"桩表.csv");
    EXPECT_EQ(project.schedule.rows.size(), static_cast<std::size_t>(model().RowCount()));
    EXPECT_EQ(Cell(project, 0, ScheduleColumn::Nk), u"6000");
    EXPECT_EQ(project.settings.mode, PrecisionMode::TwoDecimals);
    EXPECT_EQ(project.settings.minSocket, *rokal::ReadMinSocket(u"0.2d,200mm"));
    EXPECT_EQ(project.boreholes, nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScheduleProjectTest, AProjectOpenedAndSavedAgainKeepsItsBoreholes) {
    const QString layers = InFolder("钻孔.csv");
    WriteAll(layers,
             "孔号,X,Y,孔口标高,层底深度,岩土名称,类别\n"
             "ZK1,10,20,1030.5,3.2,粉质黏土,土\n"
             "ZK1,,,,12.5,中风化灰岩,中风化\n");
    rokal::Project written;
    written.schedule = model().GetSchedule();
    written.scheduleSource = u"桩表.csv";
    written.boreholes = std::make_shared<const rokal::BoreholeSet>(
        rokal::ReadBoreholeFiles(rokal::LocalPath(layers), std::nullopt));
    written.info.Set(rokal::book::ProjectField::Name, u"某工程");
    written.settings.mode = PrecisionMode::Tens;
    written.settings.minSocket = *rokal::ReadMinSocket(u"0.5d");
    const QString path = InFolder("工程.rokal");
    rokal::SaveProject(rokal::LocalPath(path), written);

    Open(path);
    EXPECT_EQ(s().windowTitle(), "工程.rokal[*] - 桩表计算");
    EXPECT_EQ(s().cbb_precision->currentIndex(), static_cast<int>(PrecisionMode::Tens));
    EXPECT_EQ(s().cbe_minSocket->currentText(), "0.5d");
    EXPECT_EQ(model().MinimumSocket(), *rokal::ReadMinSocket(u"0.5d"));
    EXPECT_EQ(s().statusBar()->currentMessage(),
              QStringLiteral("已打开工程 工程.rokal，共 %1 行；其中的 1 个钻孔随工程保存")
                  .arg(model().RowCount()));

    TypeInCell(1, rokal::TableColumnOf(ScheduleColumn::N), "7777");
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s().isWindowModified());
    const rokal::Project saved = Read(path);
    EXPECT_EQ(Cell(saved, 1, ScheduleColumn::N), u"7777");
    ASSERT_NE(saved.boreholes, nullptr);
    EXPECT_EQ(saved.boreholes->Size(), 1u);
    EXPECT_EQ(saved.info.Get(rokal::book::ProjectField::Name), u"某工程");
    EXPECT_EQ(saved.scheduleSource, u"桩表.csv");
    EXPECT_EQ(saved.settings.mode, PrecisionMode::Tens);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScheduleProjectTest, ADamagedProjectIsRefusedNamingThePlace) {
    const QString path = InFolder("坏.rokal");
    WriteAll(path, "{\"format\": \"rokal-project\",\n  \"formatVersion\": 1,\n  oops}\n");
    EXPECT_FALSE(s().OpenFile(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().text.contains("坏.rokal")) << messages.front().text.toStdString();
    EXPECT_TRUE(messages.front().text.contains("第3行")) << messages.front().text.toStdString();
    EXPECT_EQ(QFileInfo(s().FilePath()).fileName(), "桩表.csv");
}

}  // namespace
