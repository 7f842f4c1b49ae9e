#include "ground/PileSite.h"

#include <gtest/gtest.h>

#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleFileError.h"

namespace rokal {
namespace {

Schedule Parse(const std::string& text) {
    return ParseSchedule(text);
}

TEST(PileSite, ReadsTheSiteColumnsWithTheirUnits) {
    const Schedule schedule = Parse(
        "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,X坐标(mm),Y,桩顶标高(cm),孔号,备注\n"
        "ZH1,800,1.5d,12,C30,泥浆护壁,100250,200.5,102950,ZK1、ZK2，ZK3 ZK1;ZK4,1轴\n"
        "ZH2,800,1.5d,12,C30,泥浆护壁,,,,,\n");
    const SiteColumns columns = FindSiteColumns(schedule);
    const PileSite site = ReadPileSite(schedule.rows[0], columns, u'.');
    EXPECT_EQ(site.x->Text(), "100.25");
    EXPECT_EQ(site.y->Text(), "200.5");
    EXPECT_EQ(site.top->Text(), "1029.5");
    EXPECT_EQ(site.holeIds, (std::vector<std::u16string>{u"ZK1", u"ZK2", u"ZK3", u"ZK4"}));
    const PileSite empty = ReadPileSite(schedule.rows[1], columns, u'.');
    EXPECT_FALSE(empty.x || empty.y || empty.top);
    EXPECT_TRUE(empty.holeIds.empty() && empty.errors.empty());
}

TEST(PileSite, SaysWhichCellCannotBeRead) {
    const Schedule schedule = Parse(
        "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,X,Y,桩顶标高\n"
        "ZH1,800,1.5d,12,C30,泥浆护壁,100,,1029.5m\n");
    const PileSite site = ReadPileSite(schedule.rows[0], FindSiteColumns(schedule), u'.');
    ASSERT_EQ(site.errors.size(), 2u);
    EXPECT_EQ(site.errors[0].column, SiteColumn::Top);
    EXPECT_EQ(site.errors[0].message,
              u"桩顶标高“1029.5m”不是数（小数点应为“.”，不带单位与千位分隔符）");
    EXPECT_EQ(site.errors[1].column, SiteColumn::Y);
    EXPECT_EQ(site.errors[1].message, u"有X而没有Y");
}

TEST(PileSite, RefusesAColumnTwiceAndAUnitOfNoLength) {
    const auto error = [](const std::string& header) {
        try {
            FindSiteColumns(Parse(header + "\n"));
        } catch (const ScheduleFileError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(error("桩径,嵌岩深度,岩石强度,混凝土,工艺,X,x坐标"), "桩表的列重复：X");
    EXPECT_EQ(error("桩径,嵌岩深度,岩石强度,混凝土,工艺,Y(kN)"),
              "桩表的列“Y(kN)”的单位“kn”不可用：Y 的单位应为 m、cm 或 mm");
}

TEST(PileSite, ReadsTheSocketFromTheRowsTexts) {
    const auto size = ReadPileSize(u"800", u"1,5d", u"12.5", u',');
    EXPECT_EQ(size->socketMetres.Text(), "1.2");
    EXPECT_EQ(ReadSocketMetres(u"2300", Decimal(800), u'.')->Text(), "2.3");
}

}  // namespace
}  // namespace rokal
