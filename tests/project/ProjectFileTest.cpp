#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ground/BoreholeFile.h"
#include "project/ProjectFile.h"
#include "report/CodePage.h"
#include "schedule/ScheduleFile.h"

namespace rokal {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ROKAL_SOURCE_DIR) / "examples" / "ground";

// The example foundation with something in every member a project holds.
Project ExampleProject() {
    Project project;
    project.schedule = ReadScheduleFile(kExamples / "piles.csv");
    project.scheduleSource = u"piles.csv";
    project.boreholes = std::make_shared<const BoreholeSet>(
        ReadBoreholeFiles(kExamples / "boreholes.csv", std::nullopt));
    project.info.Set(book::ProjectField::Name, u"某某广场 𠀀 \"A\\B\"");
    project.info.Set(book::ProjectField::CheckedBy, u"李四");
    ProjectSettings& settings = project.settings;
    settings.mode = PrecisionMode::OneDecimal;
    settings.step = ReadDepthStep(u"50mm").value();
    settings.minSocket = ReadMinSocket(u"0.2d,200mm").value();
    settings.tip.zone = ReadCheckZone(u"4d,6.5m").value();
    settings.tip.bearing = ReadBearingClasses(u"微风化").value();
    settings.tip.estimate = EstimateMethod::Tin;
    settings.tip.lengthStep = Decimal::Read(std::string_view("0.50")).value();
    settings.tip.nearestCount = 5;
    settings.tip.nearestLimit = Decimal(30);
    settings.tip.spreadLimit = Decimal::Read(std::string_view("1.5")).value();
    ScheduleRow& row = project.schedule.rows[1];
    row.surplus = {u"9", u"500"};
    row.headerFields = 13;
    row.unreadable.push_back({ScheduleColumn::Nk, u"#N/A", u"单元格是错误值 #N/A"});
    project.schedule.hiddenRows.push_back({7, u"ZH2-作废"});
    project.schedule.convertedColumns.push_back({ScheduleColumn::D, u"m", u"mm"});
    project.schedule.rows[2].Cell(ScheduleColumn::Hr) = u"2.0d";
    project.schedule.rows[3].extra.back() = u"=1+1 “引号” \\ / 🙂";
    return project;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Failure(const std::string& bytes) {
    try {
        ParseProject(bytes);
    } catch (const ProjectFileError& error) {
        return error.what();
    }
    return "read";
}

TEST(ProjectFile, ReadsBackExactlyWhatItWrote) {
    const Project project = ExampleProject();
    const std::string bytes = ProjectBytes(project);
    const Project read = ParseProject(bytes);
    EXPECT_EQ(ProjectBytes(read), bytes);

    EXPECT_EQ(read.scheduleSource, u"piles.csv");
    EXPECT_EQ(read.info, project.info);
    EXPECT_EQ(read.schedule.extraColumns, project.schedule.extraColumns);
    ASSERT_EQ(read.schedule.rows.size(), project.schedule.rows.size());
    for (std::size_t i = 0; i < read.schedule.rows.size(); ++i) {
        const ScheduleRow& a = read.schedule.rows[i];
        const ScheduleRow& b = project.schedule.rows[i];
        EXPECT_EQ(a.cells, b.cells);
        EXPECT_EQ(a.extra, b.extra);
        EXPECT_EQ(a.surplus, b.surplus);
        EXPECT_EQ(a.line, b.line);
        EXPECT_EQ(a.headerFields, b.headerFields);
        EXPECT_EQ(a.unreadable.size(), b.unreadable.size());
    }
    EXPECT_EQ(read.schedule.rows[2].Cell(ScheduleColumn::Hr), u"2.0d");
    EXPECT_EQ(read.schedule.rows[0].extra[0], u"10.000");
    EXPECT_EQ(read.schedule.rows[1].unreadable[0].message, u"单元格是错误值 #N/A");
    EXPECT_EQ(read.schedule.hiddenRows[0].mark, u"ZH2-作废");

    const ProjectSettings& settings = read.settings;
    EXPECT_EQ(settings.mode, PrecisionMode::OneDecimal);
    EXPECT_EQ(DepthStepText(settings.step), u"50mm");
    EXPECT_EQ(MinSocketText(settings.minSocket), u"0.2d,200mm");
    EXPECT_EQ(CheckZoneText(settings.tip.zone), u"4d,6.5m");
    EXPECT_EQ(BearingClassesText(settings.tip.bearing), u"微风化、未风化");
    EXPECT_EQ(settings.tip.estimate, EstimateMethod::Tin);
    EXPECT_EQ(settings.tip.lengthStep.HeldText(), "0.50");
    EXPECT_EQ(settings.tip.nearestCount, 5);
    EXPECT_EQ(settings.tip.spreadLimit.HeldText(), "1.5");

    ASSERT_TRUE(read.boreholes);
    const BoreholeSet& holes = *read.boreholes;
    ASSERT_EQ(holes.Size(), project.boreholes->Size());
    EXPECT_EQ(holes.LayersSource(), project.boreholes->LayersSource());
    const Borehole& first = holes[0];
    EXPECT_EQ(first.id, u"ZK1");
    EXPECT_EQ(first.collar.HeldText(), "1032.00");
    EXPECT_EQ(first.layers[2].name, u"中风化灰岩");
    EXPECT_EQ(first.layers[2].kind, LayerClass::ModeratelyWeathered);
    ASSERT_NE(first.layers[2].frk, nullptr);
    EXPECT_EQ(first.layers[2].frk->HeldText(), "26");
    EXPECT_EQ(first.layers[0].frk, nullptr);
    EXPECT_EQ(first.layers[2].line, project.boreholes->Holes()[0].layers[2].line);
    EXPECT_TRUE(holes.Find(u"ZK2").has_value());
}

TEST(ProjectFile, NamesItsFormatAndTheProgramFirst) {
    Project project;
    const std::string bytes = ProjectBytes(project);
    EXPECT_EQ(bytes.substr(0, bytes.find("  \"sources\"")),
              "{\n  \"format\": \"rokal-project\",\n  \"formatVersion\": 1,\n"
              "  \"program\": \"Rokal 1.2.2022.1228\",\n");
    EXPECT_NE(bytes.find("\n  \"boreholes\": null\n}\n"), std::string::npos);
    EXPECT_EQ(ProjectBytes(ParseProject(bytes)), bytes);
}

TEST(ProjectFile, RefusesWhatItCannotReadNamingThePlace) {
    const std::string valid = ProjectBytes(ExampleProject());
    const std::string row0 = "\"cells\":{\"mark\":\"ZH1\",\"d\":\"800\"";
    const std::string hole0 = "{\"id\":\"ZK1\",\"x\":\"0.000\"";
    const struct {
        std::string from;
        std::string to;
        std::string message;
    } cases[] = {
        {"\"formatVersion\": 1", "\"formatVersion\": 2",
         "工程文件的格式版本为 2（由 Rokal 1.2.2022.1228 写成），本程序只能读到版本 1，"
         "请用新版 Rokal 打开"},
        {"\"formatVersion\": 1", "\"formatVersion\": \"1\"",
         "$.formatVersion：应为 1 到 "
         "2147483647 的整数"},
        {"\"format\": \"rokal-project\"", "\"format\": \"rokal\"",
         "不是 Rokal 工程文件（缺少 \"format\": \"rokal-project\"）"},
        {"\"formatVersion\": 1,", "\"formatVersion\": 1",
         "不是有效的JSON：第4行第11列：syntax error while parsing object - unexpected string "
         "literal; expected '}'"},
        {"\"format\": \"rokal-project\",", "\"format\": \"rokal-project\", \"format\": \"x\",",
         "键 \"format\" 在同一对象中出现了两次：$.format"},
        {row0, "\"cells\":{\"mark\":\"ZH1\",\"mark\":\"ZH1\",\"d\":\"800\"",
         "键 \"mark\" 在同一对象中出现了两次：$.schedule.rows[0].cells.mark"},
        {row0, "\"cells\":{\"mark\":\"ZH1\",\"d\":800", "$.schedule.rows[0].cells.d：应为文字"},
        {row0, "\"cells\":{\"mark\":\"ZH\\u00011\",\"d\":\"800\"",
         "$.schedule.rows[0].cells.mark：含有控制字符 U+0001"},
        {row0, "\"cells\":{\"mark\":\"ZH\xff\",\"d\":\"800\"",
         "不是有效的JSON：第16行第36列：syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte"},
        {row0, "\"colour\":1,\"cells\":{\"mark\":\"ZH1\",\"d\":\"800\"",
         "$.schedule.rows[0].colour：未知的项"},
        {"\"extra\":[\"10.000\",\"10.000\",\"1030.80\",\"\",\"1轴/A\"]", "\"extra\":[]",
         "$.schedule.rows[0].extra：应有 5 项，与 extraColumns 一样多"},
        {"\"zone\":\"4d,6.5m\"", "\"zone\":\"4d,6.5\"", "$.settings.zone：应为核查区，如 3d,5m"},
        {"\"nearestCount\":5", "\"nearestCount\":0",
         "$.settings.nearestCount：应为 1 到 9999 的整数"},
        {"\"nearestCount\":5", "\"nearestCount\":5.0",
         "$.settings.nearestCount：应为 1 到 9999 的整数"},
        {"\"李四\"", "\"李\\n四\"", "$.projectInfo[\"checked-by\"]：校对人含有换行或控制字符"},
        {hole0, "{\"id\":\"ZK1\",\"x\":\"0,000\"",
         "$.boreholes.holes[0].x：应为写成文字的十进制数，如 \"12.5\""},
        {",\"collar\":\"1032.00\"", "", "$.boreholes.holes[0].collar：缺少此项"},
        {"\"bottom\":\"4.5\"", "\"bottom\":\"2.5\"",
         "$.boreholes.holes[0].layers[1].bottom：层底深度应大于上一层的 3"},
        {"\"class\":\"土\"", "\"class\":\"土洞\"",
         "$.boreholes.holes[0].layers[0].class：应为 土、全风化、强风化、中风化、微风化、未风化、"
         "溶洞、破碎带、软弱夹层 之一"},
        {"{\"id\":\"ZK2\"", "{\"id\":\" ZK1 \"", "$.boreholes.holes[1].id：孔号  ZK1  出现了两次"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Failure(Replaced(valid, c.from, c.to)), c.message) << c.to;
    }
    // A newer file's version is named first, even where what it holds cannot be read.
    EXPECT_EQ(Failure(Replaced(Replaced(valid, row0, "\"cells\":{\"mark\":\"ZH1\",\"d\":800"),
                               "\"formatVersion\": 1", "\"formatVersion\": 7")),
              "工程文件的格式版本为 7（由 Rokal 1.2.2022.1228 写成），本程序只能读到版本 1，"
              "请用新版 Rokal 打开");
    EXPECT_EQ(Failure(valid.substr(0, valid.size() / 2)).rfind("不是有效的JSON：第", 0), 0u);
    EXPECT_EQ(Failure(""),
              "不是有效的JSON：第1行第1列：syntax error while parsing value - unexpected end of "
              "input; expected '[', '{', or a literal");
}

class TempFolder {
  public:
    TempFolder()
        : path_(fs::temp_directory_path() /
                ("rokal-project-test-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

TEST(ProjectFile, SavesWholeAndReadsOnlyARegularFile) {
    const TempFolder folder;
    const fs::path path = folder.Path() / u"地基.rokal";
    const Project project = ExampleProject();
    SaveProject(path, project);
    EXPECT_EQ(ProjectBytes(ReadProject(path)), ProjectBytes(project));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

    const std::string shown = ShownPath(folder.Path());
    const auto failure = [](const fs::path& file) {
        try {
            ReadProject(file);
        } catch (const ProjectFileError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(failure(folder.Path()), shown + "：这是文件夹，不是工程文件");
    EXPECT_EQ(failure(folder.Path() / u"无.rokal"),
              ShownPath(folder.Path() / u"无.rokal") + "：文件不存在");
    std::ofstream(folder.Path() / "bad.rokal") << "{\"format\": \"rokal-project\"";
    EXPECT_EQ(failure(folder.Path() / "bad.rokal"),
              ShownPath(folder.Path() / "bad.rokal") +
                  "：不是有效的JSON：第1行第27列：syntax error while parsing object - unexpected "
                  "end of input; expected '}'");
    EXPECT_TRUE(IsProjectFileName(u"a/地基.ROKAL"));
    EXPECT_FALSE(IsProjectFileName(u"a/地基.rokal.csv"));
}

}  // namespace
}  // namespace rokal
