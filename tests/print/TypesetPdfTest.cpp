#include "print/TypesetPdf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <algorithm>
#include <filesystem>

#include "book/CalculationBook.h"
#include "print/TypesetLayout.h"
#include "report/CodePage.h"
#include "schedule/ResultsCsv.h"
#include "tests/book/BookFixture.h"
#include "tests/print/PdfTools.h"

namespace rokal {
namespace {

namespace fs = std::filesystem;

book::ProjectInfo FixtureProject() {
    book::ProjectInfo info;
    info.Set(book::ProjectField::Name, u"贵阳市观山湖区某住宅小区 3# 楼");
    info.Set(book::ProjectField::Number, u"GY-2024-017");
    info.Set(book::ProjectField::Part, u"3# 楼桩基础");
    info.Set(book::ProjectField::Stage, u"施工图设计");
    info.Set(book::ProjectField::Organisation, u"贵州某建筑设计研究院有限公司");
    info.Set(book::ProjectField::CalculatedBy, u"张喆");
    info.Set(book::ProjectField::CalculatedOn, u"2024-03-05");
    info.Set(book::ProjectField::CheckedBy, u"李四");
    info.Set(book::ProjectField::Date, u"2024年3月5日");
    return info;
}

class TypesetPdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rokal-typeset-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// The whole text of the PDF, its pages joined, each line's runs of spaces made one.
std::u16string PdfText(const std::string& path) {
    std::u16string text;
    for (const Lines& page : test::PdfPageLines(path)) {
        for (const std::u16string& line : page) {
            text += line + u"\n";
        }
    }
    return text;
}

TEST_F(TypesetPdfTest, HoldsEveryPilesValuesWithItsFontsEmbedded) {
    const Schedule schedule = test::BookSchedule();
    const std::vector<book::BookPile> piles = test::BookPiles(schedule);
    const book::Document doc = book::MakeCalculationBook(piles, FixtureProject(), {});
    const fs::path path = dir / "book.pdf";
    WriteTypesetPdf(doc, path);
    if (const char* keep = std::getenv("ROKAL_KEEP_PDF")) {
        fs::copy_file(path, keep, fs::copy_options::overwrite_existing);
    }
    for (const test::PdfFont& font : test::PdfFonts(path.string())) {
        EXPECT_TRUE(font.embedded) << font.name;
        EXPECT_TRUE(font.unicodeMap) << font.name;
    }
    const std::u16string text = PdfText(path.string());
    EXPECT_NE(text.find(u"贵阳市观山湖区某住宅小区 3# 楼"), std::u16string::npos);
    EXPECT_NE(text.find(u"张喆"), std::u16string::npos);
    EXPECT_NE(text.find(u"Ap = πd²/4 = π × 1² / 4 = 0.7854 m²"), std::u16string::npos);
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const RowResultTexts texts =
            FormatRowResult(piles[i].result, {}, PrecisionMode::Units, u'.');
        SCOPED_TRACE(Utf16ToUtf8(piles[i].mark));
        EXPECT_NE(text.find(piles[i].mark), std::u16string::npos);
        if (piles[i].result.Computed()) {
            EXPECT_NE(text.find(u"Ra = Quk/K = "), std::u16string::npos);
            EXPECT_NE(text.find(u" = " + texts.ra + u" kN"), std::u16string::npos);
            EXPECT_NE(text.find(u" = " + texts.rc + u" kN"), std::u16string::npos);
        }
    }
}

// 80 piles: the summary runs over pages, each repeating the header row, and no
// pile's calculation is split between two pages.
TEST_F(TypesetPdfTest, TablesRepeatTheirHeaderAndPilesStayWhole) {
    Schedule schedule;
    const Schedule fixture = test::BookSchedule();
    for (int i = 0; i < 8; ++i) {
        for (ScheduleRow row : fixture.rows) {
            row.Cell(ScheduleColumn::Mark) += u"-" + std::u16string(1, char16_t(u'A' + i));
            schedule.rows.push_back(row);
        }
    }
    const fs::path path = dir / "long.pdf";
    WriteTypesetPdf(book::MakeCalculationBook(test::BookPiles(schedule), {}, {}), path);
    const std::vector<Lines> pages = test::PdfPageLines(path.string());
    int summaryPages = 0;
    bool inSummary = false;
    bool inWorked = false;
    for (const Lines& page : pages) {
        ASSERT_GE(page.size(), 3u);
        const std::u16string& first = page[1];  // after the running header
        if (first == u"2 计算结果汇总") {
            inSummary = true;
        } else if (first == u"3 单桩计算") {
            inSummary = false;
            inWorked = true;
        }
        // A page with summary rows (a rock class followed by a grade) starts with the header.
        const bool rows = std::any_of(page.begin(), page.end(), [](const std::u16string& line) {
            return line.find(u"岩 C") != std::u16string::npos;
        });
        if (inSummary && rows) {
            ++summaryPages;
            const std::u16string& header = first == u"2 计算结果汇总" ? page[2] : first;
            EXPECT_EQ(header.substr(0, 4), u"桩号 d") << Utf16ToUtf8(header);
        }
        if (inWorked) {
            // Every pile that starts on this page ends on it.
            int open = 0;
            for (const std::u16string& line : page) {
                if (line.rfind(u"已知：", 0) == 0) {
                    ++open;
                } else if (line.rfind(u"Rc = ψcfcAp = ", 0) == 0) {
                    --open;
                }
                EXPECT_GE(open, 0) << "a pile ends on a page where it did not start";
            }
            EXPECT_EQ(open, 0) << "a pile runs over the page's end";
        }
    }
    EXPECT_GE(summaryPages, 2);
}

// Hostile texts stay inside their boxes: a project name of the longest length a
// field takes is cut with "…" on the title page and in every page's header, a
// 100,000-character mark is cut and the summary says so, a character no font has
// is printed as "□" and named, and direction marks are left out.
TEST_F(TypesetPdfTest, HostileTextsStayInsideTheirBoxes) {
    book::ProjectInfo project;
    project.Set(book::ProjectField::Name, std::u16string(book::kMaxProjectFieldLength, u'桩'));
    Schedule schedule = test::BookSchedule();
    schedule.rows.resize(3);
    schedule.rows[0].Cell(ScheduleColumn::Mark) = std::u16string(100000, u'M');
    schedule.rows[1].Cell(ScheduleColumn::Mark) = u"\u0645\u0631\u062D\u0628\u0627\u202ERTL";
    schedule.rows[2].Cell(ScheduleColumn::Mark) = u"ZH\U0001F600";
    const fs::path path = dir / "hostile.pdf";
    std::u32string missing;
    WriteTypesetPdf(book::MakeCalculationBook(test::BookPiles(schedule), project, {}), path, {},
                    &missing);
    EXPECT_EQ(missing, U"\U0001F600");
    EXPECT_EQ(MissingGlyphsWarning(missing), u"计算书中有 1 个字符没有可用的字体，印作 □：U+1F600");
    const std::vector<Lines> pages = test::PdfPageLines(path.string());
    ASSERT_GE(pages.size(), 5u);
    EXPECT_LE(pages.size(), 12u);  // the long mark takes no page of its own
    for (std::size_t n = 1; n < pages.size(); ++n) {
        const std::u16string& header = pages[n].at(0);
        EXPECT_NE(header.find(u"桩…"), std::u16string::npos) << Utf16ToUtf8(header);
        EXPECT_NE(header.find(u"嵌岩桩计算书"), std::u16string::npos) << Utf16ToUtf8(header);
    }
    std::u16string text;
    for (const Lines& page : pages) {
        for (const std::u16string& line : page) {
            text += line + u"\n";
        }
    }
    EXPECT_NE(text.find(std::u16string(39, u'M') + u"…"), std::u16string::npos);
    EXPECT_EQ(text.find(std::u16string(41, u'M')), std::u16string::npos);
    EXPECT_NE(text.find(u"桩号长于 40 个字的"), std::u16string::npos);
#ifndef _WIN32
    // Arabic set right to left with its letters joined: a reader gets the letters
    // back in their order (as joined forms, the same letters under NFKC). (Not
    // under wine, where the Arabic read back differs: its prefix has no Arabic face
    // but wine's own.)
    QString read = QString::fromStdU16String(text).normalized(QString::NormalizationForm_KC);
    read.remove(QChar(0x202B)).remove(QChar(0x202C));
    EXPECT_TRUE(read.contains(QStringLiteral("\u0645\u0631\u062D\u0628\u0627RTL")));
#endif
    EXPECT_NE(text.find(u"ZH□"), std::u16string::npos);
}

}  // namespace
}  // namespace rokal
