// rokal-cli with boreholes: each pile's tip, length and check in every output, the
// reasons on standard error, and the settings on the command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "tests/schedule/ScheduleTestSupport.h"

namespace rokal {
namespace {

using test::TempFolder;
using test::WriteBytes;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "rokal-cli");
    std::ostringstream out;
    std::ostringstream err;
    auto parsed = ParseCommandLine(args, u'.', out, err);
    if (const int* status = std::get_if<int>(&parsed)) {
        return {*status, out.str(), err.str()};
    }
    const int status = RunSchedule(std::get<CliRequest>(parsed), out, err);
    return {status, out.str(), err.str()};
}

const std::string kExamples = std::string(ROKAL_SOURCE_DIR) + "/examples/ground/";
const std::string kPiles = kExamples + "piles.csv";
const std::string kBoreholes = kExamples + "boreholes.csv";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(GroundCommand, ChecksEachPilesTipAndNamesThoseThatFail) {
    const Outcome run = RunCli({"check", kPiles, "--boreholes", kBoreholes});
    EXPECT_EQ(run.status, kExitRowFailed);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(
        lines[0],
        "桩号  岩石类别      ζr  Ra(kN)  Nk(kN)  Ra>=Nk       Rc(kN)  N(kN)  Rc>=N        "
        "孔号(依据)    岩面标高  桩底标高  桩长  实际嵌岩深度  核查区底标高  核查结果          "
        "穿越溶洞(个/m)  混凝土(m³)");
    EXPECT_EQ(
        lines[3],
        "ZH2   较软岩    0.9250    9081    5000  满足 +81.6%    7862   5500  满足 +42.9%  "
        "C2             1023.30   1021.80  8.80          1.50       1016.80  完整                "
        "      1/1.80        6.91");
    EXPECT_EQ(
        lines[5],
        "ZH4   较软岩    0.9250    5812    3000  满足 +93.7%    5032   3500  满足 +43.8%  "
        "C4             1026.40   1025.20  5.20          1.20       1020.20  需补钻至 11.20 m  "
        "             0        2.61");
    EXPECT_EQ(lines[6],
              "ZH5   较软岩    0.9250    5812    3000  满足 +93.7%    5032   3500  满足 +43.8%  "
              "C3b、C4、C3a   1026.40   1025.20  5.80          1.20       1020.20  推估（暂定）    "
              "                 0        2.92");
    EXPECT_EQ(lines[8],
              "桩表共 6 根桩：5 根计算完成且验算满足，1 根验算不满足；"
              "桩底：4 根完整，1 根需补钻，1 根推估");
    EXPECT_EQ(run.err,
              "第5行 ZH4：C4 孔深 8.90 m 不足，需钻至 11.20 m\n"
              "第6行 ZH5：警告：推估所用钻孔 C4 孔深不足，推估桩底为暂定\n"
              "第6行 ZH5：警告：所用钻孔的岩面高差 2.70 m，超过 2 m\n");
}

TEST(GroundCommand, DesignsWithTheProposedTipBesideTheSchedules) {
    const Outcome run = RunCli({"design", kPiles, "--boreholes", kBoreholes});
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(
        lines[0],
        "桩号    hr  Ra(kN)  Nk(kN)  建议hr  建议Ra(kN)  Rc(kN)  N(kN)  建议混凝土  桩底标高  "
        "桩长  建议桩底标高  建议桩长  核查结果");
    EXPECT_EQ(
        lines[3],
        "ZH2   1.5d    9081    5000    0.5d        6872    7862   5500               1021.80  "
        "8.80       1022.80      7.80  完整");
}

TEST(GroundCommand, WritesTheTipColumnsIntoTheResultsCsv) {
    const Outcome run = RunCli({"check", kPiles, "--boreholes", kBoreholes, "--csv", "-"});
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_NE(lines[0].find(",错误,孔号(依据),岩面标高,桩底标高,桩长,实际嵌岩深度,核查区底标高,"
                            "核查结果,穿越溶洞(个/m),混凝土(m³),建议桩底标高,建议桩长,桩底说明\r"),
              std::string::npos);
    EXPECT_EQ(
        lines[5],
        "ZH5,800,1.5d,25,C30,泥浆护壁,3000,3500,较软岩,0.9250,5812,5032,满足,93.7,满足,43.8,,,"
        "0.7d,,,C3b、C4、C3a,1026.40,1025.20,5.80,1.20,1020.20,推估（暂定）,0,2.92,1025.80,5.20,"
        "推估所用钻孔 C4 孔深不足，推估桩底为暂定；所用钻孔的岩面高差 2.70 m，超过 2 m\r");
}

TEST(GroundCommand, GivesTheTipInTheJsonByTheNamesScriptsUse) {
    const Outcome run = RunCli({"check", kPiles, "--boreholes", kBoreholes, "--json", "-"});
    const nlohmann::json piles = nlohmann::json::parse(run.out).at("piles");
    const nlohmann::json& shallow = piles.at(3);
    EXPECT_FALSE(shallow.at("passes").get<bool>());
    EXPECT_EQ(shallow.at("tip").at("status"), "holeTooShallow");
    EXPECT_EQ(shallow.at("tip").at("requiredHoleDepth"), "11.20");
    const nlohmann::json& tip = piles.at(4).at("tip");
    EXPECT_TRUE(piles.at(4).at("passes").get<bool>());
    const std::pair<const char*, nlohmann::json> fields[] = {
        {"mode", "estimate"},
        {"status", "estimated"},
        {"governingHole", "C4"},
        {"rockTop", "1026.40"},
        {"tip", "1025.20"},
        {"zoneBottom", "1020.20"},
        {"length", "5.80"},
        {"socket", "1.20"},
        {"requiredHoleDepth", nullptr},
        {"caveHeight", "0.00"},
        {"spread", "2.70"},
        {"concreteVolume", "2.92"},
        {"cavesCrossed", 0},
        {"provisional", true},
        {"outsideHull", false},
        {"nearestTooFar", false},
        {"spreadTooLarge", true},
        {"nearestDistance", "6.86"},
        {"holes", {"C3b", "C4", "C3a"}},
    };
    for (const auto& [name, value] : fields) {
        EXPECT_EQ(tip.at(name), value) << name;
    }
    EXPECT_EQ(piles.at(1).at("tip").at("cavesCrossed"), 1);
    EXPECT_EQ(piles.at(1).at("tip").at("proposed").at("tip"), "1022.80");
}

TEST(GroundCommand, NamesTheCellOfAPilesUnknownHole) {
    TempFolder folder;
    const std::filesystem::path piles = folder / "桩表.csv";
    WriteBytes(piles,
               "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,孔号,桩顶标高\n"
               "ZH1,800,1.5d,25,C30,泥浆护壁,C9,1030\n"
               "ZH2,800,1.5d,25,C30,泥浆护壁,C1,10.3.5\n");
    const Outcome run = RunCli({"check", piles.u8string(), "--boreholes", kBoreholes});
    EXPECT_EQ(run.status, kExitRowFailed);
    EXPECT_EQ(
        run.err,
        "第2行 ZH1：孔号：钻孔 C9 不在钻孔资料中\n"
        "第3行 ZH2：桩顶标高：桩顶标高“10.3.5”不是数（小数点应为“.”，不带单位与千位分隔符）\n");
    EXPECT_NE(run.out.find("2 根有错误；桩底：2 根桩位有错误"), std::string::npos);
}

TEST(GroundCommand, RefusesBoreholesItCannotReadWithStatusTwo) {
    TempFolder folder;
    const std::filesystem::path layers = folder / "分层.csv";
    WriteBytes(layers, "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,1,5,土\n,,,,4,中风化\n");
    const Outcome bad = RunCli({"check", kPiles, "--boreholes", layers.u8string()});
    EXPECT_EQ(bad.status, kExitUnusable);
    EXPECT_EQ(bad.err, layers.u8string() +
                           "：第3行第5列（层底深度）：层底深度 4 不大于上一层（第2行）的 5\n");
    EXPECT_TRUE(bad.out.empty());
    const Outcome missing =
        RunCli({"check", kPiles, "--boreholes", (folder / "无.csv").u8string()});
    EXPECT_EQ(missing.status, kExitUnusable);
    const Outcome self =
        RunCli({"check", kPiles, "--boreholes", layers.u8string(), "--csv", layers.u8string()});
    EXPECT_EQ(self.status, kExitUnusable);
    EXPECT_NE(self.err.find("就是钻孔文件"), std::string::npos);
}

TEST(GroundCommand, LeavesASchedulesResultsAsTheyWereWithoutTheSiteColumns) {
    const std::string example = std::string(ROKAL_SOURCE_DIR) + "/examples/piles.csv";
    const Outcome plain = RunCli({"check", example});
    const Outcome ground = RunCli({"check", example, "--boreholes", kBoreholes});
    EXPECT_EQ(ground.status, plain.status);
    EXPECT_EQ(ground.err, plain.err);
    EXPECT_EQ(Lines(ground.out).back(), Lines(plain.out).back());
}

TEST(GroundCommand, WritesTheTipsWithTheDecimalComma) {
    TempFolder folder;
    const std::filesystem::path piles = folder / "桩表.csv";
    const std::filesystem::path layers = folder / "分层.csv";
    WriteBytes(piles,
               "桩号;桩径;嵌岩深度;岩石强度;混凝土;工艺;X;Y;桩顶标高\n"
               "ZH1;800;1,5d;25;C30;泥浆护壁;0,1;0;1029,5\n");
    WriteBytes(layers, "孔号;X;Y;孔口标高;层底深度;类别\nZK1;0;0;1030,25;4,5;土\n;;;;10;强风化\n");
    const Outcome run = RunCli({"check", piles.u8string(), "--boreholes", layers.u8string(),
                                "--decimal-separator", ",", "--csv", "-"});
    EXPECT_EQ(run.status, kExitRowFailed);
    EXPECT_EQ(run.err, "第2行 ZH1：ZK1 孔深 10,00 m 未揭露持力层（终孔于强风化）\n");
    EXPECT_NE(run.out.find(",ZK1,,,,,,未揭露持力层,,,,,\r\n"), std::string::npos) << run.out;
}

TEST(GroundCommand, ReadsTheSettingsAndRefusesThoseItCannotUse) {
    std::ostringstream out;
    std::ostringstream err;
    const auto parsed = ParseCommandLine(
        {"rokal-cli", "check",          "a.csv", "--boreholes",     "b.csv",  "--holes",
         "c.csv",     "--zone",         "4d,6m", "--bearing",       "微风化", "--length-step",
         "0.5m",      "--estimate",     "tin",   "--nearest-count", "5",      "--nearest-limit",
         "30",        "--spread-limit", "1500mm"},
        u'.', out, err);
    const TipSettings& settings = std::get<CliRequest>(parsed).ground.settings;
    EXPECT_EQ(CheckZoneText(settings.zone), u"4d,6m");
    EXPECT_EQ(BearingClassesText(settings.bearing), u"微风化、未风化");
    EXPECT_EQ(settings.lengthStep.Text(), "0.5");
    EXPECT_EQ(settings.estimate, EstimateMethod::Tin);
    EXPECT_EQ(settings.nearestCount, 5);
    EXPECT_EQ(settings.spreadLimit.Text(), "1.5");

    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--zone", "3d"}, "--zone 要与 --boreholes 同用"},
        {{"--boreholes", "b.csv", "--zone", "3d,5"},
         "--zone 应为 d 的倍数与带单位的长度，用逗号分开，如 3d,5m、3d、5m 或 0"},
        {{"--boreholes", "b.csv", "--bearing", "强风化"},
         "--bearing 应为 中风化、微风化 或 未风化"},
        {{"--boreholes", "b.csv", "--estimate", "mean"}, "--estimate 应为 lowest、nearest 或 tin"},
        {{"--boreholes", "b.csv", "--length-step", "-1"},
         "--length-step 应为不小于 0 的长度，如 0.1、0.5m 或 100mm"},
        {{"--boreholes", "b.csv", "--nearest-count", "0"}, "--nearest-count 应为 1 到 9999 的整数"},
    };
    for (const auto& [options, message] : refused) {
        std::vector<std::string> args = {"rokal-cli", "check", "a.csv"};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream o;
        std::ostringstream e;
        const auto result = ParseCommandLine(args, u'.', o, e);
        ASSERT_TRUE(std::holds_alternative<int>(result)) << message;
        EXPECT_EQ(std::get<int>(result), kExitUnusable);
        EXPECT_NE(e.str().find(message), std::string::npos) << e.str();
    }
}

}  // namespace
}  // namespace rokal
