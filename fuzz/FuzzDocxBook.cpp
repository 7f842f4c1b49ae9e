// Hostile texts in a Word book: marks, a cell the schedule cannot read, the
// project's fields, the page header and the book's own blocks (headings, text,
// a table) take texts of any UTF-16 code units (control characters, lone
// surrogates, U+FFFE, U+FFFF, bidirectional marks, hyphens, line breaks), some of
// them repeated to tens of thousands of code units. The .docx is written in
// memory, each of its parts unzipped and parsed by expat with namespaces: a part
// that is not well-formed XML aborts.
#include <expat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "book/CalculationBook.h"
#include "docx/DocxBook.h"
#include "fuzz/FuzzInput.h"
#include "schedule/Design.h"
#include "schedule/RowCompute.h"
#include "workbook/ZipParts.h"

using namespace rokal;

namespace {

const char* const kParts[] = {"[Content_Types].xml",
                              "_rels/.rels",
                              "docProps/core.xml",
                              "docProps/app.xml",
                              "word/_rels/document.xml.rels",
                              "word/document.xml",
                              "word/styles.xml",
                              "word/settings.xml",
                              "word/header1.xml",
                              "word/footer1.xml"};

// The next text, repeated as often as the byte before it asks (up to 2^12
// times, and to at most 50,000 code units: far beyond a mark's 40 characters and
// a field's 200, at a cost that leaves the fuzzer many runs).
std::u16string HostileText(fuzz::FuzzInput& in) {
    const int power = in.Byte() % 13;
    const std::u16string piece = in.Text();
    std::u16string text;
    for (long i = 0; i < (1L << power) && text.size() + piece.size() <= 50000; ++i) {
        text += piece;
    }
    return text;
}

ScheduleRow Row(std::u16string mark, std::u16string d, std::u16string nk, int line) {
    ScheduleRow row;
    row.cells = {std::move(mark), std::move(d), u"1.5d",       u"25",
                 u"C30",          u"泥浆护壁",  std::move(nk), u""};
    row.line = line;
    return row;
}

void CheckWellFormed(const std::string& name, const std::string& xml) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    const bool parsed =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    if (!parsed) {
        std::fprintf(stderr, "%s: %s at line %lu column %lu\n", name.c_str(),
                     XML_ErrorString(XML_GetErrorCode(parser)),
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                     static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)));
        std::abort();
    }
    XML_ParserFree(parser);
}

// The book's own blocks with the text in each place a block holds one.
book::Unit HostileUnit(const std::u16string& text) {
    book::Unit unit;
    unit.blocks.push_back({book::Block::Kind::Heading2, book::Plain(text), {}});
    unit.blocks.push_back({book::Block::Kind::Body, book::Plain(text), {}});
    unit.blocks.push_back({book::Block::Kind::Note, book::Term(text), {}});
    book::Block table{book::Block::Kind::Table, {}, {}};
    table.table.columns = {{book::Plain(text)}, {book::Term(u"值")}};
    table.table.rows = {{{book::Plain(text), book::Plain(text + u"\n" + text)}, false},
                        {{book::Term(text), book::Plain(text)}, true}};
    unit.blocks.push_back(table);
    return unit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const char16_t separator = in.Separator();
    std::vector<std::u16string> texts;
    for (int i = 0; i < 6; ++i) {
        texts.push_back(HostileText(in));
    }
    Schedule schedule;
    schedule.rows = {Row(texts[0], u"1000", u"6500", 2), Row(texts[1], u"800", u"90000", 3),
                     Row(texts[2], texts[3], u"", 4)};
    const std::vector<RowResult> results = ComputeSchedule(schedule, separator);
    std::vector<RowDesign> designs;
    for (const RowResult& result : results) {
        designs.push_back(DesignRow(result, kDefaultDepthStep, separator));
    }
    book::ProjectInfo project;
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        try {
            project.Set(entry.field, texts[4 + static_cast<std::size_t>(entry.field) % 2]);
        } catch (const book::ProjectInfoError&) {
            // a field the dialog and the options refuse
        }
    }
    book::BookOptions options;
    options.decimalSeparator = separator;
    options.detail = in.Byte() % 2 == 0 ? book::Detail::All : book::Detail::Typical;
    options.sourceFile = texts[5];
    options.calculatedAt = texts[4];
    options.today = texts[3];
    book::Document document = book::MakeCalculationBook(
        book::SchedulePiles(schedule, results, designs), project, options);
    document.headerLeft = texts[5];
    document.units.push_back(HostileUnit(texts[0]));

    const ZipParts parts(docx::DocxBytes(document));
    for (const char* name : kParts) {
        std::string xml;
        parts.Read(name, ZipParts::kMaxUnpackedBytes, [&xml](std::string_view piece) {
            xml.append(piece);
            return true;
        });
        CheckWellFormed(name, xml);
    }
    return 0;
}
