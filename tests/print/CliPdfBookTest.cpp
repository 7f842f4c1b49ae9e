// rokal-cli's PDF books in-process, where each book brings up and takes down its
// own offscreen application object.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/PdfBookOutput.h"
#include "cli/ScheduleRun.h"
#include "report/WriteFaults.h"
#include "tests/print/PdfTools.h"
#include "tests/print/PrintFixture.h"

namespace rokal {
namespace {

namespace fs = std::filesystem;

// Twice in one process: the second application object finds the report face again.
TEST(CliPdfBookTest, WritesBookAfterBookWithTheFaceEmbedded) {
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    const fs::path dir =
        fs::temp_directory_path() / ("rokal-cli-pdf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ScheduleRun run;
    test::FillFixtureLog(run.log, 3);
    const std::pair<ReportDocument, std::size_t> forms[] = {{ReportDocument::Text, 3},
                                                            {ReportDocument::Table, 1}};
    for (const auto& [form, pages] : forms) {
        const fs::path path = dir / (form == ReportDocument::Text ? "text.pdf" : "table.pdf");
        WritePdfBook(run, form, path);
        EXPECT_EQ(QGuiApplication::instance(), nullptr);
        const std::vector<test::PdfFont> fonts = test::PdfFonts(path.string());
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts.front().name, "RokalReportMono-Regular");
        EXPECT_EQ(test::PdfPageLines(path.string()).size(), pages);
    }
    fs::remove_all(dir);
}

// A failure at any step of a PDF book (the buffer, the painter, a new page, the
// end of the painting, the PDF's end, the writing of the file) or of the Word
// book (each call of minizip, each piece of the file written) is exit status 2
// with a message naming the file, and the earlier file stays as it was.
TEST(CliPdfBookTest, AFailureAtAnyStepOfTheBooksKeepsTheEarlierFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("rokal-cli-pdf-faults-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Book {
        const char* option;
        const char* file;
        const char* start;  // the first bytes of a whole book
    };
    for (const Book& form :
         {Book{"--pdf", "book.pdf", "%PDF-"}, Book{"--book-pdf", "book.pdf", "%PDF-"},
          Book{"--docx", "book.docx", "PK\x03\x04"}}) {
        const char* option = form.option;
        const std::string book = (dir / form.file).u8string();
        SCOPED_TRACE(option);
        long failures = 0;
        for (long step = 1;; ++step) {
            { std::ofstream(book, std::ios::binary) << "earlier"; }
            InjectWriteFault(step);
            std::ostringstream out;
            std::ostringstream err;
            const std::vector<std::string> args = {
                "rokal-cli", "check", ROKAL_SOURCE_DIR "/examples/piles.csv", option, book};
            const CliRequest request = std::get<CliRequest>(ParseCommandLine(args, u'.', out, err));
            const int status = RunSchedule(request, out, err);
            std::ifstream in(book, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            if (WriteFaultPending()) {  // fewer steps than this: the book was written
                InjectWriteFault(0);
                EXPECT_EQ(status, kExitRowFailed);
                EXPECT_EQ(bytes.substr(0, std::string(form.start).size()), form.start);
                break;
            }
            ++failures;
            SCOPED_TRACE(step);
            EXPECT_EQ(status, kExitUnusable);
            EXPECT_NE(err.str().find("无法保存文件 " + book), std::string::npos) << err.str();
            EXPECT_EQ(bytes, "earlier");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        }
        EXPECT_GT(failures, 5);
        fs::remove(book);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rokal
