#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cad/DxfError.h"
#include "cad/TwoPointFit.h"
#include "report/CodePage.h"
#include "tests/cad/CadTestSupport.h"

namespace rokal {
namespace {

using test::Dec;

// A pile as NAME.expected gives it: mark, x, y, "=" exact or "~" to 1 µm, d.
struct Expected {
    std::u16string mark;
    std::string x, y;
    bool exact;
    std::string d;
};

std::string Folder() {
    const char* folder = std::getenv("ROKAL_CAD_DRAWINGS");
    return folder == nullptr ? std::string() : folder;
}

std::vector<Expected> ReadExpected(const std::string& name) {
    std::ifstream in(Folder() + "/" + name + ".expected");
    std::vector<Expected> piles;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string mark, x, y, sign, d;
        std::getline(fields, mark, '\t');
        std::getline(fields, x, '\t');
        std::getline(fields, y, '\t');
        std::getline(fields, sign, '\t');
        std::getline(fields, d, '\t');
        piles.push_back({Utf8ToUtf16(mark), x, y, sign == "=", d});
    }
    return piles;
}

DrawingPiles ReadPiles(const std::string& name, const PileReadOptions& options) {
    std::ifstream in(Folder() + "/" + name + ".dxf", std::ios::binary);
    EXPECT_TRUE(in) << name;
    return FindDrawnPiles(ReadDxfDrawing(in), options);
}

void ExpectSamePiles(std::vector<DrawnPile> piles, const std::vector<Expected>& expected,
                     const std::string& name) {
    ASSERT_EQ(piles.size(), expected.size()) << name;
    std::vector<bool> used(piles.size(), false);
    for (const Expected& want : expected) {
        const auto found = std::find_if(piles.begin(), piles.end(), [&](const DrawnPile& pile) {
            return !used[&pile - piles.data()] && pile.mark == want.mark;
        });
        ASSERT_NE(found, piles.end()) << name << " " << Utf16ToUtf8(want.mark);
        used[found - piles.begin()] = true;
        const std::string at = name + " " + Utf16ToUtf8(want.mark);
        if (want.exact) {
            EXPECT_EQ(found->x, Dec(want.x.c_str())) << at << " x " << found->x.Text();
            EXPECT_EQ(found->y, Dec(want.y.c_str())) << at << " y " << found->y.Text();
        } else {
            EXPECT_NEAR(found->x.ToDouble(), std::stod(want.x), 1e-6) << at;
            EXPECT_NEAR(found->y.ToDouble(), std::stod(want.y), 1e-6) << at;
        }
        if (!want.d.empty()) {
            ASSERT_TRUE(found->diameterMm) << at;
            EXPECT_EQ(*found->diameterMm, Dec(want.d.c_str())) << at;
        }
    }
}

class EzdxfDrawings : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (Folder().empty()) {
            GTEST_SKIP() << "no drawings of ezdxf (ROKAL_CAD_DRAWINGS)";
        }
    }
    std::string Name(const char* kind) const { return std::string(kind) + "_" + GetParam(); }
    // R12 has no $INSUNITS: its drawings are read in the units chosen.
    std::u16string Units(const char16_t* unit, const char16_t* code) const {
        return std::string(GetParam()) == "R12"
                   ? unit + std::u16string(u"（按所选）")
                   : unit + (u"（$INSUNITS=" + std::u16string(code) + u"）");
    }
};

// Blocks with Chinese marks in an attribute: rotated, scaled, mirrored by a negative
// scale and by an extrusion of (0, 0, -1); the R12 drawing in GBK, the 2018 one in
// UTF-8; the paper space's pile left out.
TEST_P(EzdxfDrawings, BlocksMarkedByAttributesAreWhereEzdxfPutThem) {
    PileReadOptions options = test::Blocks(u"桩", u"桩号");
    options.fallbackMetresPerUnit = Dec("0.001");
    const DrawingPiles piles = ReadPiles(Name("blocks"), options);
    EXPECT_EQ(piles.units, Units(u"mm", u"4"));
    ExpectSamePiles(piles.piles, ReadExpected(Name("blocks")), Name("blocks"));
}

// Piles inside caps inside an area block, the caps rotated (also by 30°), scaled and
// mirrored; marked by the nearest text; units chosen as mm.
TEST_P(EzdxfDrawings, NestedBlocksGiveWorldPositions) {
    PileReadOptions options = test::Blocks(u"pile", u"");
    options.fallbackMetresPerUnit = Dec("0.001");
    options.textRadius = Dec("0.5");
    const DrawingPiles piles = ReadPiles(Name("nested"), options);
    ExpectSamePiles(piles.piles, ReadExpected(Name("nested")), Name("nested"));
    ASSERT_EQ(piles.freeTexts.size(), 1u);
    EXPECT_EQ(piles.freeTexts[0].text, u"ZH-99");
}

// Circles on a layer marked by the nearest TEXT or MTEXT (formatting stripped, %%c
// and \U+ resolved), d from the radius; a circle of another layer left out.
TEST_P(EzdxfDrawings, CirclesTakeTheNearestText) {
    PileReadOptions options = test::Circles(u"桩位");
    options.textRadius = Dec("1");
    options.fallbackMetresPerUnit = Dec("1");
    const DrawingPiles piles = ReadPiles(Name("circles"), options);
    EXPECT_EQ(piles.units, Units(u"m", u"6"));
    ExpectSamePiles(piles.piles, ReadExpected(Name("circles")), Name("circles"));
}

// A plan turned by 37° and moved off the survey grid comes back onto it with two
// piles' grid places, to 0.1 mm.
TEST_P(EzdxfDrawings, TwoPointsBringAMovedPlanBackOntoTheGrid) {
    PileReadOptions options = test::Circles(u"piles");
    options.textRadius = Dec("0.6");
    options.fallbackMetresPerUnit = Dec("0.001");
    DrawingPiles piles = ReadPiles(Name("moved"), options);
    const std::vector<Expected> expected = ReadExpected(Name("moved"));
    const auto drawn = [&](const char16_t* mark) {
        return *std::find_if(piles.piles.begin(), piles.piles.end(),
                             [&](const DrawnPile& pile) { return pile.mark == mark; });
    };
    const DrawnPile a1 = drawn(u"A1"), a3 = drawn(u"A3");
    const GridFit fit = FitTwoPoints(
        {{a1.x, a1.y}, {Dec(expected[0].x.c_str()), Dec(expected[0].y.c_str())}},
        {{a3.x, a3.y}, {Dec(expected[2].x.c_str()), Dec(expected[2].y.c_str())}}, false);
    EXPECT_LT(fit.residual, 1e-6);
    EXPECT_NEAR(fit.rotationDegrees, -37.0, 1e-9);
    ApplyGridFit(fit, piles);
    ExpectSamePiles(piles.piles, expected, Name("moved"));
}

INSTANTIATE_TEST_SUITE_P(Versions, EzdxfDrawings, ::testing::Values("R12", "R2018"));

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ErrorOf(const std::string& bytes) {
    std::istringstream in(bytes);
    try {
        ReadDxfDrawing(in);
    } catch (const DxfError& error) {
        return error.what();
    }
    return "read";
}

TEST(EzdxfFiles, BinaryDxfAsksForAscii) {
    if (Folder().empty()) {
        GTEST_SKIP();
    }
    EXPECT_EQ(ErrorOf(FileText(Folder() + "/binary.dxf")),
              "这是二进制 DXF 文件，无法读取：请在 CAD 中另存为 ASCII 格式的 DXF 文件");
}

// Cut anywhere, the drawing is refused naming the last line it has.
TEST(EzdxfFiles, TruncatedDrawingNamesItsLastLine) {
    if (Folder().empty()) {
        GTEST_SKIP();
    }
    const std::string whole = FileText(Folder() + "/blocks_R2018.dxf");
    for (const double part : {0.1, 0.5, 0.97}) {
        std::string cut = whole.substr(0, static_cast<std::size_t>(whole.size() * part));
        cut = cut.substr(0, cut.rfind('\n') + 1);
        const long long lines = std::count(cut.begin(), cut.end(), '\n');
        const std::string error = ErrorOf(cut);
        EXPECT_EQ(error.rfind("第" + std::to_string(lines) + "行：", 0), 0u) << error;
        EXPECT_NE(error.find("截断"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rokal
