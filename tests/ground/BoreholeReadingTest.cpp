#include <gtest/gtest.h>

#include "ground/BoreholeFile.h"
#include "report/CodePage.h"
#include "report/ReportFile.h"
#include "tests/ground/GroundTestSupport.h"

namespace rokal {
namespace {

BoreholeBytes Csv(const char* name, const std::string& text) {
    return {text, Utf8ToUtf16(name)};
}

BoreholeSet ReadLayers(const std::string& text) {
    return ParseBoreholes(Csv("分层.csv", text), std::nullopt);
}

// One line a hole: id, x, y, collar, then each layer as class/name:bottom[:frk].
std::string Summary(const BoreholeSet& set) {
    std::string text;
    for (const Borehole& hole : set.Holes()) {
        text += Utf16ToUtf8(hole.id) + " " + hole.x.Text() + " " + hole.y.Text() + " " +
                hole.collar.Text() + ":";
        for (const Layer& layer : hole.layers) {
            text += " " + Utf16ToUtf8(LayerClassName(layer.kind)) + "/" + Utf16ToUtf8(layer.name) +
                    "@" + layer.bottom.Text() + (layer.frk ? "~" + layer.frk->Text() : "");
        }
        text += "\n";
    }
    return text;
}

std::string Errors(const std::function<void()>& read) {
    try {
        read();
    } catch (const BoreholeFileError& error) {
        return error.what();
    }
    return "(no error)";
}

const char kExpected[] =
    "ZK1 100 200 1030.5: 土/粉质黏土@3.5 中风化/中风化灰岩@8~25 溶洞/溶洞@9.2 "
    "微风化/@20\n"
    "ZK2 110.25 200 1031: 土/素填土@2\n";

TEST(BoreholeReading, ReadsALayerTableWithTheHoleOnItsFirstRowOrOnEvery) {
    const std::string firstRow =
        "孔号,X,Y,孔口标高,层底深度,岩土名称,类别,frk\n"
        "ZK1,100,200,1030.5,3.5,粉质黏土,,\n"
        ",,,,8,中风化灰岩,,25\n"
        ",,,,9.2,溶洞,溶洞,\n"
        ",,,,20,,微风化,\n"
        "ZK2,110.25,200,1031,2,素填土,,\n";
    EXPECT_EQ(Summary(ReadLayers(firstRow)), kExpected);
    const std::string everyRow =
        "\xEF\xBB\xBF孔号;X;Y;孔口标高;层底深度;岩土名称;类别;frk\r\n"
        "ZK1;100;200;1030.5;3.5;粉质黏土;;\r\n"
        "ZK1;100.0;200;1030.50;8;中风化灰岩;;25\r\n"
        "ZK1;100;200;1030.5;9.2;溶洞;;\r\n"
        "ZK1;100;200;1030.5;20;;微风化;\r\n"
        "ZK2;110.25;200;1031;2;素填土;;\r\n";
    EXPECT_EQ(Summary(ReadLayers(everyRow)), kExpected);
}

TEST(BoreholeReading, ReadsAHolesTableBesideALayerTable) {
    const std::string holes =
        "孔号,X,Y,孔口标高,孔深,类型\n"
        "ZK2,110.25,200,1031,2,勘察孔\n"
        "ZK1,100,200,1030.5,20,超前钻\n";
    const std::string layers =
        "孔号,层底深度,岩土名称,类别,frk\n"
        "ZK1,3.5,粉质黏土,,\n"
        ",8,中风化灰岩,,25\n"
        ",9.2,溶洞,,\n"
        "ZK1,20,,微风化,\n"
        "ZK2,2,素填土,,\n";
    const BoreholeSet set = ParseBoreholes(Csv("分层.csv", layers), Csv("钻孔.csv", holes));
    // The holes table gives the order.
    EXPECT_EQ(set[0].id, u"ZK2");
    EXPECT_EQ(set[1].type, u"超前钻");
    EXPECT_EQ(set.Find(u" ZK1 "), std::optional<std::size_t>(1));
    EXPECT_EQ(set.HolesSource(), u"钻孔.csv");
}

TEST(BoreholeReading, TakesEnglishHeadersUnitsGbkAndTheDecimalComma) {
    const std::string english =
        "Hole,x,y,Collar (m),Bottom (cm),Name,Class,FRK[kPa]\n"
        "ZK1,100,200,1030.5,350,粉质黏土,soil,\n"
        ",,,,800,中风化灰岩,Moderately Weathered,25000\n"
        ",,,,920,溶洞,cave,\n"
        ",,,,2000,,slightly weathered,\n"
        "ZK2,110.25,200,1031,200,素填土,,\n";
    EXPECT_EQ(Summary(ReadLayers(english)), kExpected);
    const std::u16string gbk = u"孔号,X,Y,孔口标高,层底深度,岩土名称\nZK1,1,2,3,4,中风化灰岩\n";
    EXPECT_EQ(Summary(ReadLayers(EncodeToSystemCodePage(gbk))), "ZK1 1 2 3: 中风化/中风化灰岩@4\n");
    BoreholeReading comma;
    comma.decimalSeparator = u',';
    const BoreholeSet set = ParseBoreholes(
        Csv("分层.csv", "孔号;X;Y;孔口标高;层底深度(mm);岩土名称\nZK1;1,5;2;3;4250;中风化灰岩\n"),
        std::nullopt, comma);
    EXPECT_EQ(Summary(set), "ZK1 1.5 2 3: 中风化/中风化灰岩@4.25\n");
}

TEST(BoreholeReading, TellsTheClassFromTheNameOnlyWhenItHoldsOne) {
    const BoreholeSet set = ReadLayers(
        "孔号,X,Y,孔口标高,层底深度,岩土名称\n"
        "ZK1,0,0,0,1,红黏土\n,,,,2,强风化白云岩\n,,,,3,溶洞（半充填）\n,,,,4,小洞\n"
        ",,,,5,破碎带\n,,,,6,泥质软弱夹层\n,,,,7,全风化泥岩\n,,,,8,未风化灰岩\n");
    EXPECT_EQ(Summary(set),
              "ZK1 0 0 0: 土/红黏土@1 强风化/强风化白云岩@2 溶洞/溶洞（半充填）@3 溶洞/小洞@4 "
              "破碎带/破碎带@5 软弱夹层/泥质软弱夹层@6 全风化/全风化泥岩@7 "
              "未风化/未风化灰岩@8\n");
}

struct ErrorCase {
    const char* name;
    const char* holes;  // "" for none
    const char* layers;
    const char* message;
};

const char kHoles[] = "孔号,X,Y,孔口标高,孔深\nZK1,100,200,1030,\n";
const char kHeader[] = "孔号,X,Y,孔口标高,层底深度,岩土名称,类别\n";

const ErrorCase kErrors[] = {
    {"unknown hole in a layer row", kHoles, "孔号,层底深度,类别\nZK1,5,土\nZK9,3,土\n",
     "分层.csv：第3行第1列（孔号）：钻孔 ZK9 不在钻孔表 钻孔.csv 中"},
    {"a hole without layers", "孔号,X,Y,孔口标高\nZK1,1,1,1\nZK2,1,1,1\n",
     "孔号,层底深度,类别\nZK1,5,土\n", "钻孔.csv：第3行第1列（孔号）：钻孔 ZK2 没有分层"},
    {"conflicting X", "",
     "孔号,X,Y,孔口标高,层底深度,类别\nZK1,100,200,1030,5,土\nZK1,100.5,200,1030,8,中风化\n",
     "分层.csv：第3行第2列（X）：钻孔 ZK1 的X为 100.5，与 分层.csv：第2行第2列 的 100 不同"},
    {"conflicting collar with the holes table", kHoles,
     "孔号,孔口标高,层底深度,类别\nZK1,1031,5,土\n",
     "分层.csv：第2行第2列（孔口标高）：钻孔 ZK1 的孔口标高为 1031，与 钻孔.csv：第2行第4列 的 "
     "1030 不同"},
    {"an id twice in the holes table", "孔号,X,Y,孔口标高\nZK1,1,1,1\nZK1,2,2,2\n",
     "孔号,层底深度,类别\nZK1,5,土\n",
     "钻孔.csv：第3行第1列（孔号）：孔号 ZK1 重复，钻孔.csv：第2行第1列 已有"},
    {"depths not increasing", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,1,5,土\n,,,,5,中风化\n",
     "分层.csv：第3行第5列（层底深度）：层底深度 5 不大于上一层（第2行）的 5"},
    {"a depth of 0", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,1,0,土\n",
     "分层.csv：第2行第5列（层底深度）：层底深度 0 应大于 0"},
    {"a number with a unit", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,1,5m,土\n",
     "分层.csv：第2行第5列（层底深度）：“5m”不是数（小数点应为“.”，不带单位与千位分隔符）"},
    {"a coordinate that is no number", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1°,1,5,土\n",
     "分层.csv：第2行第3列（Y）：“1°”不是数（小数点应为“.”，不带单位与千位分隔符）"},
    {"an unknown class", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,1,5,中等风化\n",
     "分层.csv：第2行第6列（类别）：类别“中等风化”不可用：应为 "
     "土、全风化、强风化、中风化、微风化、未风化、溶洞、破碎带、软弱夹层"},
    {"a name of two classes", "", "孔号,X,Y,孔口标高,层底深度,岩土名称\nZK1,1,1,1,5,土洞\n",
     "分层.csv：第2行第6列（岩土名称）：岩土名称“土洞”含有多个类别（土、溶洞），请填写类别"},
    {"a name of no class", "", "孔号,X,Y,孔口标高,层底深度,岩土名称,类别\nZK1,1,1,1,5,灰岩,\n",
     "分层.csv：第2行第6列（岩土名称）：岩土名称“灰岩”中没有类别（"
     "土、全风化、强风化、中风化、微风化、未风化、溶洞、破碎带、软弱夹层），请填写类别"},
    {"a hole depth other than the last bottom", "孔号,X,Y,孔口标高,孔深\nZK1,1,1,1,12\n",
     "孔号,层底深度,类别\nZK1,5,土\n,11.5,中风化\n",
     "钻孔.csv：第2行第5列（孔深）：钻孔 ZK1 的孔深 12 与最后一层的层底深度 11.5 不同"},
    {"a hole without a collar", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,,5,土\n",
     "分层.csv：第2行第1列（孔号）：钻孔 ZK1 没有孔口标高"},
    {"a first row without a hole", "", "孔号,X,Y,孔口标高,层底深度,类别\n,1,1,1,5,土\n",
     "分层.csv：第2行第1列（孔号）：孔号为空，上面也没有钻孔"},
    {"a column missing", "", "孔号,X,Y,层底深度,类别\nZK1,1,1,5,土\n",
     "分层.csv：分层表缺少列：孔口标高"},
    {"a unit a column does not take", "", "孔号,X (km),Y,孔口标高,层底深度,类别\n",
     "分层.csv：第1行第2列：“X (km)”的单位“km”不可用：X 的单位应为 m、cm 或 mm"},
    {"a column named twice", "", "孔号,X,Y,孔口标高,层底深度,depth,类别\n",
     "分层.csv：第1行第6列：列重复：层底深度"},
    {"no holes", "", kHeader, "分层.csv：没有钻孔"},
    {"a quote never closed", "", "孔号,X,Y,孔口标高,层底深度,类别\nZK1,1,1,1,5,\"土\n",
     "分层.csv：第2行的引号没有闭合"},
    {"bytes that are no text", "", "孔号,X\n\xff\xfe\xfd\xfc\n",
     "分层.csv：第2行第1个字符既不是UTF-8也不是GBK编码"},
};

TEST(BoreholeReading, NamesEveryErrorWithFileLineAndColumn) {
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.name);
        std::optional<BoreholeBytes> holes;
        if (*c.holes != '\0') {
            holes = Csv("钻孔.csv", c.holes);
        }
        EXPECT_EQ(Errors([&] { ParseBoreholes(Csv("分层.csv", c.layers), holes); }), c.message);
    }
}

TEST(BoreholeReading, ListsEveryErrorUpToAHundred) {
    std::string layers = kHeader;
    for (int i = 0; i < 150; ++i) {
        layers += "ZK" + std::to_string(i) + ",1,1,1,x,土\n";
    }
    const std::string message = Errors([&] { ReadLayers(layers); });
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 100);
    EXPECT_NE(message.find("\n……另有 "), std::string::npos);
}

TEST(BoreholeReading, RefusesWhatIsNoRegularFile) {
    const std::filesystem::path missing = std::filesystem::u8path("/nonexistent/分层.csv");
    EXPECT_EQ(Errors([&] { ReadBoreholeFiles(missing, std::nullopt); }),
              "无法读取钻孔文件 " + ShownPath(missing) + "：文件不存在");
}

}  // namespace
}  // namespace rokal
