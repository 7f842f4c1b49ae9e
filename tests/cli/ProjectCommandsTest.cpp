// Projects on the command line: a random foundation written, read and written
// again is the same file, computes the same results as the one held in memory and
// is written back by rokal-cli as it was; and the command lines a project does not
// fit.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "project/ProjectFile.h"
#include "report/CodePage.h"
#include "report/ReportFile.h"
#include "tests/schedule/ScheduleTestSupport.h"

namespace rokal {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

CliRequest Request(std::vector<std::string> args) {
    args.insert(args.begin(), "rokal-cli");
    std::ostringstream ignored;
    return std::get<CliRequest>(ParseCommandLine(args, u'.', ignored, ignored));
}

Outcome RunHeld(const std::vector<std::string>& args, Project project) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunProject(Request(args), std::move(project), out, err);
    return {status, out.str(), err.str()};
}

// Texts a file may hold that a careless writer or reader would change.
const std::vector<std::u16string> kTexts = {u"",         u"1轴/A",    u"\"引号\"",   u"a\\b/c",
                                            u"=1+1",     u"🙂𠀀", u" 前后空格 ", u"Ünï",
                                            u"\u200f右", u"ZK1、ZK2", u"1,5",        u"<&>"};

class RandomProject {
  public:
    explicit RandomProject(unsigned seed) : engine_(seed) {}

    Project Make() {
        Project project;
        project.scheduleSource = Int(0, 3) == 0 ? u"" : Pick(kTexts) + u".csv";
        MakeSettings(project.settings);
        const int holes = Int(0, 8);
        if (holes > 0) {
            std::vector<Borehole> made;
            for (int i = 0; i < holes; ++i) {
                made.push_back(Hole(i));
            }
            project.boreholes = std::make_shared<const BoreholeSet>(
                std::move(made), Pick(kTexts) + u"钻孔.csv", Int(0, 1) ? u"" : u"孔.csv", pool_);
        }
        project.schedule.extraColumns = {u"X", u"Y", u"桩顶标高", u"孔号", u"备注"};
        const int rows = Int(1, 25);
        for (int i = 0; i < rows; ++i) {
            project.schedule.rows.push_back(Row(i, holes));
        }
        for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
            project.info.Set(entry.field, Pick(kTexts));
        }
        return project;
    }

  private:
    int Int(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(engine_);
    }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
    }
    // A decimal text between least and most with up to `decimals` places.
    std::string Number(int least, int most, int decimals) {
        std::string text = std::to_string(Int(least, most));
        const int places = Int(0, decimals);
        if (places > 0) {
            text += ".";
            for (int i = 0; i < places; ++i) {
                text += static_cast<char>('0' + Int(0, 9));
            }
        }
        return text;
    }
    std::u16string Number16(int least, int most, int decimals) {
        return Utf8ToUtf16(Number(least, most, decimals));
    }
    Decimal Exact(int least, int most, int decimals) {
        return Decimal::Read(std::string_view(Number(least, most, decimals))).value();
    }

    void MakeSettings(ProjectSettings& settings) {
        settings.mode = static_cast<PrecisionMode>(Int(0, kPrecisionModeCount - 1));
        settings.decimalSeparator = Int(0, 4) == 0 ? u',' : u'.';
        settings.step = ReadDepthStep(Pick<std::u16string>({u"0.1d", u"0.5d", u"100mm"})).value();
        settings.minSocket =
            ReadMinSocket(Pick<std::u16string>({u"0.4d,500mm", u"0.2d,200mm", u"0"})).value();
        TipSettings& tip = settings.tip;
        tip.zone = ReadCheckZone(Pick<std::u16string>({u"3d,5m", u"4d", u"6.5m", u"0"})).value();
        tip.bearing =
            ReadBearingClasses(Pick<std::u16string>({u"中风化", u"微风化", u"未风化"})).value();
        tip.estimate = static_cast<EstimateMethod>(Int(0, 2));
        tip.lengthStep = Exact(0, 1, 2);
        tip.nearestCount = Int(1, 5);
        tip.nearestLimit = Exact(0, 40, 1);
        tip.spreadLimit = Exact(0, 3, 2);
    }

    Borehole Hole(int index) {
        Borehole hole;
        hole.id = u"ZK" + Utf8ToUtf16(std::to_string(index + 1));
        hole.x = Exact(0, 60, 3);
        hole.y = Exact(0, 60, 3);
        hole.collar = Exact(1028, 1034, 2);
        hole.type = Pick<std::u16string>({u"", u"超前钻", u"勘察孔"});
        hole.line = index + 2;
        Decimal bottom;
        const int layers = Int(1, 6);
        for (int i = 0; i < layers; ++i) {
            Layer layer;
            bottom += Exact(0, 7, 1) + Decimal(1, 1);
            layer.bottom = bottom;
            layer.kind = static_cast<LayerClass>(Int(0, kLayerClassCount - 1));
            layer.name = pool_->Intern(Pick(kTexts));
            layer.filling = pool_->Intern(Pick<std::u16string>({u"", u"半充填", u"黏土"}));
            if (Int(0, 1)) {
                layer.frk = pool_->Keep(Exact(5, 60, 1));
            }
            layer.line = hole.line + i;
            hole.layers.push_back(layer);
        }
        return hole;
    }

    ScheduleRow Row(int index, int holes) {
        ScheduleRow row;
        row.line = index + 2;
        row.cells = {Int(0, 5) ? u"ZH" + Utf8ToUtf16(std::to_string(index + 1)) : Pick(kTexts),
                     Pick<std::u16string>({u"800", u"1000", u"1200", u"1500", u"abc", u""}),
                     Pick<std::u16string>({u"1.5d", u"2.0d", u"1200", u"0.3d", u"3d", u""}),
                     Number16(5, 60, 2),
                     Pick<std::u16string>({u"C25", u"C30", u"C35", u"C60", u"C99"}),
                     Pick<std::u16string>({u"泥浆护壁", u"干作业", u"后注浆", u"水下", u""}),
                     Int(0, 3) ? Number16(1000, 20000, 0) : u"",
                     Int(0, 3) ? Number16(1000, 20000, 0) : u""};
        const std::u16string hole = holes > 0 && Int(0, 3) == 0
                                        ? u"ZK" + Utf8ToUtf16(std::to_string(Int(1, holes + 1)))
                                        : u"";
        row.extra = {Number16(0, 60, 3), Number16(0, 60, 3), Number16(1030, 1035, 2), hole,
                     Pick(kTexts)};
        return row;
    }

    std::mt19937 engine_;
    std::shared_ptr<LayerPool> pool_ = std::make_shared<LayerPool>();
};

TEST(ProjectProperty, ARandomFoundationReadsBackAndComputesAsItWasHeld) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Project held = RandomProject(seed).Make();
        const std::string bytes = ProjectBytes(held);
        const Project read = ParseProject(bytes);
        ASSERT_EQ(ProjectBytes(read), bytes);
        // Run without options, it writes itself back.
        EXPECT_EQ(RunHeld({"check", "随机.rokal", "--project", "-"}, held).out, bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"check", "随机.rokal", "--json", "-", "--time", "T"},
              std::vector<std::string>{"design", "随机.rokal", "--time", "T"}}) {
            const Outcome a = RunHeld(args, held);
            const Outcome b = RunHeld(args, read);
            EXPECT_EQ(a.status, b.status);
            EXPECT_EQ(a.out, b.out);
            EXPECT_EQ(a.err, b.err);
            EXPECT_FALSE(a.out.empty()) << a.err;
        }
    }
}

TEST(ProjectCommand, RefusesACommandLineTheProjectDoesNotFit) {
    test::TempFolder folder;
    const std::string path = Utf16ToUtf8((folder.Path() / u"工程.rokal").u16string());
    const std::filesystem::path damaged = folder.Path() / u"坏.rokal";
    Project project;
    project.schedule.rows.push_back({});
    project.schedule.rows[0].cells = {u"ZH1", u"800",      u"1.5d", u"25",
                                      u"C30", u"泥浆护壁", u"",     u""};
    SaveProject(folder.Path() / u"工程.rokal", project);
    test::WriteBytes(damaged, "{\"format\": \"rokal-project\", \"formatVersion\": 1,}");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"check", path, "--sheet", "桩表"}, path + "：工程文件没有工作表，不能用 --sheet\n"},
        {{"--decimal-separator", ",", "check", path},
         path + "：工程文件的数值以 . 为小数点写成，不能用 --decimal-separator , 读\n"},
        {{"check", path, "--zone", "4d"},
         "--zone 要与 --boreholes 同用（工程文件 " + path + " 中没有钻孔）\n"},
        {{"check", Utf16ToUtf8(damaged.u16string())},
         ShownPath(damaged) +
             "：不是有效的JSON：第1行第48列：syntax error while parsing object key - unexpected "
             "'}'; expected string literal\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "rokal-cli");
        std::ostringstream out;
        std::ostringstream err;
        auto parsed = ParseCommandLine(args, u'.', out, err);
        ASSERT_TRUE(std::holds_alternative<CliRequest>(parsed)) << err.str();
        EXPECT_EQ(RunSchedule(std::get<CliRequest>(parsed), out, err), kExitUnusable);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
}  // namespace rokal
