#include <gtest/gtest.h>

#include "cad/DxfError.h"
#include "cad/DxfText.h"
#include "tests/cad/CadTestSupport.h"

namespace rokal {
namespace {

using test::Dec;
using test::Wrap;

std::string ErrorOf(const std::string& text, const PileReadOptions& options = test::Circles(u"P")) {
    try {
        FindDrawnPiles(test::Drawing(text), options);
    } catch (const DxfError& error) {
        return error.what();
    }
    return "read";
}

const char kCircle[] = "0\nCIRCLE\n8\nP\n10\n1500.5\n20\n-20\n40\n400\n";

TEST(DxfReading, DrawingsThatCannotBeReadNameTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string selfNesting =
        "0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nINSERT\n2\nA\n10\n1\n20\n0\n0\nENDBLK\n";
    const Case cases[] = {
        {"AC1027\x01\x02\x03 rest of a drawing",
         "这是 DWG 图形文件，无法直接读取：请在 CAD 中另存为 DXF 文件（ASCII）"},
        {"0\nSECTION\n2\nENTITIES\nten\nCIRCLE\n",
         "第5行：应为组码（整数），而是“ten”：文件已损坏或不是 DXF 文件"},
        {Wrap("0\nCIRCLE\n8\nP\n10\n1,5\n20\n0\n40\n1\n"), "第30行：组码 10 的值“1,5”不是数"},
        {Wrap("0\nCIRCLE\n8\nP\n10\nnan\n20\n0\n40\n1\n"), "第30行：组码 10 的值“nan”不是数"},
        {Wrap("0\nCIRCLE\n8\nP\n10\n1e400\n20\n0\n40\n1\n"),
         "第30行：组码 10 的值“1e400”超出可读的范围（±10¹²）"},
        {Wrap("0\nINSERT\n2\nA\n10\n0\n20\n0\n41\n1e7\n",
              "0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nINSERT\n2\nB\n41\n1e7\n0\nENDBLK\n"
              "0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nENDBLK\n"),
         "第27行：图块的缩放与位置合起来超出可读的范围（±10¹²）"},
        {Wrap(kCircle, "", "AC1006"),
         "第8行：DXF 版本“AC1006”不可读：可读 R12 与 AutoCAD 2000 至 2018 的 DXF 文件（AC1009、"
         "AC1015 至 AC1032）"},
        {Wrap("0\nTEXT\n8\nP\n10\n0\n20\n0\n1\nZH\xE7\x94\n"),
         "第34行：文字不是有效的 UTF-8（AutoCAD 2007 及以后的 DXF 文件应为 UTF-8）"},
        {Wrap(kCircle, "", "AC1032", 3), "第12行：图形单位（$INSUNITS=3）不是平面图可用的长度单位"},
        {Wrap("0\nCIRCLE\n8\nP\n10\n0\n20\n0\n40\n1\n210\n0.6\n220\n0\n230\n0.8\n"),
         "第25行：实体不在平面图的平面内（拉伸方向不是 Z 轴）：请在 CAD 中将其转为平面内的实体"},
        {Wrap("0\nINSERT\n2\nA\n10\n0\n20\n0\n", selfNesting),
         "第27行：图块嵌套超过 32 层（或图块包含自身），无法读取"},
        {Wrap("0\nINSERT\n2\nB\n10\n0\n20\n0\n"), "第25行：插入的图块“B”没有定义"},
        {Wrap("0\nINSERT\n2\nA\n10\n0\n20\n0\n70\n3\n", selfNesting),
         "第43行：阵列插入的图块（MINSERT）无法读取：请在 CAD 中分解为单个图块"},
        {Wrap(kCircle).substr(0, Wrap(kCircle).size() - 6),
         "第36行：文件没有结尾的 EOF：文件不完整（被截断）"},
        {Wrap(kCircle).substr(0, 120), "第26行：文件在段中结束：文件不完整（被截断）"},
        {Wrap(kCircle).substr(0, Wrap(kCircle).find("CIRCLE")),
         "第25行：文件在组码 0 之后中断：文件不完整（被截断）"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text.substr(0, 60);
    }
}

TEST(DxfReading, UnitsComeFromTheHeaderElseFromTheChoice) {
    EXPECT_EQ(ErrorOf(Wrap(kCircle, "", "AC1032", 0)),
              "图形没有注明单位（$INSUNITS）：请选择图形单位 mm 或 m");
    PileReadOptions options = test::Circles(u"p");
    options.fallbackMetresPerUnit = Dec("1");
    const DrawingPiles inMetres =
        FindDrawnPiles(test::Drawing(Wrap(kCircle, "", "AC1032", 0)), options);
    EXPECT_EQ(inMetres.units, u"m（按所选）");
    EXPECT_EQ(inMetres.piles.at(0).x.Text(), "1500.5");
    EXPECT_EQ(inMetres.piles.at(0).diameterMm->Text(), "800000");
    // $INSUNITS wins over the choice: the same circle in cm.
    const DrawingPiles inCm =
        FindDrawnPiles(test::Drawing(Wrap(kCircle, "", "AC1032", 5)), options);
    EXPECT_EQ(inCm.piles.at(0).x.Text(), "15.005");
    EXPECT_EQ(inCm.piles.at(0).y.Text(), "-0.2");
    EXPECT_EQ(inCm.piles.at(0).diameterMm->Text(), "8000");
}

// CR LF line ends, a byte-order mark and numbers written with an exponent or
// spaces read as LF files do; a layer compares without case, as CAD's.
TEST(DxfReading, LineEndsAndNumberFormsReadAlike) {
    std::string text = Wrap("0\nCIRCLE\n  8\np\n 10\n1.5005E3\n 20\n  -20.000\n 40\n4e2\n");
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    for (const std::string& drawing : {text, crlf}) {
        const DrawingPiles piles = FindDrawnPiles(test::Drawing(drawing), test::Circles(u"P"));
        ASSERT_EQ(piles.piles.size(), 1u);
        EXPECT_EQ(piles.piles[0].x.Text(), "1.5005");
        EXPECT_EQ(piles.piles[0].y.Text(), "-0.02");
        EXPECT_EQ(piles.piles[0].diameterMm->Text(), "800");
    }
}

// R12 texts in the code page the header names; \U+ and \M+5 escapes in any.
TEST(DxfReading, TextsDecodeByVersionAndCodePage) {
    const auto r12 = [](const std::string& codePage, const std::string& text) {
        return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\n" + codePage +
               "\n9\n$"
               "INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n1\n20\n"
               "2\n1\n" +
               text + "\n0\nENDSEC\n0\nEOF\n";
    };
    const auto textOf = [](const std::string& drawing) {
        return test::Drawing(drawing).modelSpace.at(0).text;
    };
    EXPECT_EQ(textOf(r12("ANSI_936", "ZH\xD2\xBB-\\U+4E8C\\M+5C8FD")), u"ZH一-二三");
    EXPECT_EQ(textOf(r12("ANSI_1252", "\x80%%c800 %%d%%p%%%")), u"€Ø800 °±%");
    EXPECT_EQ(textOf(r12("ANSI_1252", "\\M+5FFFFZH")), u"\\M+5FFFFZH");
    EXPECT_EQ(textOf(r12("ANSI_1251", "ZH1")), u"ZH1");
    EXPECT_EQ(ErrorOf(r12("ANSI_936", "ZH\xFF\xFF")),
              "第32行：文字含有 GBK（ANSI_936）中没有的字节");
    EXPECT_EQ(
        ErrorOf(r12("ANSI_1251", "\xC0")),
        "第32行：文字使用代码页 ANSI_1251，无法读取：请在 CAD 中另存为 AutoCAD 2007 或以后版本的 "
        "DXF 文件");
}

TEST(DxfReading, MTextFormattingIsStripped) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"{\\fSimHei|b1|i0|c134|p2;ZH1}", u"ZH1"},
        {u"\\A1;\\H2.5x;\\C1;ZH\\~2", u"ZH 2"},
        {u"\\LZH3\\l\\P(北)", u"ZH3\n(北)"},
        {u"ZH\\S1^2;", u"ZH1/2"},
        {u"a\\\\b\\{c\\}", u"a\\b{c}"},
        {u"  %%c1200 ", u"Ø1200"},
        {u"\\W0.8;\\T1.1;\\Q15;ZH\\U+4E00", u"ZH一"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(DxfPlainText(text, true), shown);
    }
    // TEXT keeps MTEXT's codes as characters, as CAD shows them.
    EXPECT_EQ(DxfPlainText(u"\\PZH{1}", false), u"\\PZH{1}");
}

// An MTEXT's chunks (group 3) come before its last (group 1), even where a UTF-8
// character is split between them.
TEST(DxfReading, MTextChunksJoinBeforeDecoding) {
    const DxfDrawing drawing =
        test::Drawing(Wrap("0\nMTEXT\n8\n0\n10\n5\n20\n6\n3\nZH\xE4\xB8\n1\n\x80-1\n"));
    EXPECT_EQ(drawing.modelSpace.at(0).text, u"ZH一-1");
}

// The block's base point and a TEXT's second alignment point when it is justified.
TEST(DxfReading, BasePointAndTextAlignment) {
    const std::string block =
        "0\nBLOCK\n2\nCAP\n10\n100\n20\n50\n0\nCIRCLE\n8\nP\n10\n100\n20\n50\n40\n400\n0\nENDBLK\n";
    const std::string entities =
        "0\nINSERT\n8\nP\n2\nCAP\n10\n1000\n20\n2000\n50\n90\n"
        "0\nTEXT\n8\n0\n10\n0\n20\n0\n11\n1300\n21\n2000\n72\n1\n1\nZH1\n";
    PileReadOptions options = test::Circles(u"P");
    options.textRadius = Dec("0.5");
    const DrawingPiles piles = FindDrawnPiles(test::Drawing(Wrap(entities, block)), options);
    ASSERT_EQ(piles.piles.size(), 1u);
    EXPECT_EQ(piles.piles[0].mark, u"ZH1");
    EXPECT_EQ(piles.piles[0].x.Text(), "1");
    EXPECT_EQ(piles.piles[0].y.Text(), "2");
    // Only texts on the mark layer: the text on layer 0 is no mark then.
    options.source.textLayer = u"MARKS";
    EXPECT_EQ(FindDrawnPiles(test::Drawing(Wrap(entities, block)), options).piles.at(0).mark, u"");
}

}  // namespace
}  // namespace rokal
