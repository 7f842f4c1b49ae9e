// Writes the two PDF books as the windows write them, on the platform the program
// itself starts on (not the offscreen one of the other tests): the calculator's
// book to argv[1], the typeset calculation book of a schedule to argv[2].
// WindowPdfs.cmake reads their fonts and text.
#include <QApplication>
#include <filesystem>
#include <iostream>

#include "book/BookPile.h"
#include "book/CalculationBook.h"
#include "print/BookPdf.h"
#include "print/PrintBook.h"
#include "print/TypesetPdf.h"
#include "report/ReportLog.h"
#include "schedule/Design.h"
#include "schedule/RowCompute.h"
#include "tests/print/PrintFixture.h"
#include "ui/platform/FontEngine.h"

namespace {

rokal::book::Document ScheduleBook() {
    rokal::Schedule schedule;
    rokal::ScheduleRow row;
    row.cells = {u"ZH1", u"800", u"1.5d", u"12", u"C30", u"泥浆护壁", u"2500", u"3500"};
    schedule.rows.push_back(row);
    const std::vector<rokal::RowResult> results = rokal::ComputeSchedule(schedule, u'.');
    const std::vector<rokal::RowDesign> designs = {
        rokal::DesignRow(results.front(), rokal::kDefaultDepthStep, u'.')};
    return rokal::book::MakeCalculationBook(rokal::book::SchedulePiles(schedule, results, designs),
                                            {}, {});
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: window_pdfs CALCULATOR.pdf BOOK.pdf\n";
        return 2;
    }
    rokal::PreferEmbeddableFontEngine();
    QApplication app(argc, argv);
    try {
        rokal::WriteBookPdf(
            rokal::MakePrintBook(rokal::test::FixtureLines(rokal::ReportDocument::Table, 3),
                                 rokal::ReportDocument::Table),
            std::filesystem::u8path(argv[1]));
        rokal::WriteTypesetPdf(ScheduleBook(), std::filesystem::u8path(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cout << QApplication::platformName().toStdString() << "\n";
    return 0;
}
