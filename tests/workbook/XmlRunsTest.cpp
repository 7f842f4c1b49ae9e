// Long runs of markup in a workbook's parts: expat is handed each run whole, so
// that the parse is the same however the part arrives in pieces, and a run longer
// than any workbook needs is refused as soon as it is found.
#include <gtest/gtest.h>

#include "tests/workbook/WorkbookFixture.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsxWorkbook.h"
#include "workbook/XmlParts.h"

namespace rokal {
namespace {

// One part handed over in pieces of a chosen size.
class PiecewisePart : public PackageParts {
  public:
    PiecewisePart(std::string xml, std::size_t piece) : xml_(std::move(xml)), piece_(piece) {}
    bool Has(std::string_view) const override { return true; }
    void Read(std::string_view, std::uint64_t, const PartSink& sink) const override {
        for (std::size_t i = 0; i < xml_.size(); i += piece_) {
            if (!sink(std::string_view(xml_).substr(i, piece_))) {
                return;
            }
        }
    }

  private:
    std::string xml_;
    std::size_t piece_;
};

// Every element, attribute and text, as one line each.
class EventLog : public XmlHandler {
  public:
    void Start(std::string_view name, const XmlAttributes& attributes) override {
        Flush();
        log += "<" + std::string(name);
        for (const char* attribute : {"a", "b", "r"}) {
            if (const char* value = attributes.Find(attribute)) {
                log += std::string(" ") + attribute + "=" + value;
            }
        }
        log += ">\n";
    }
    void End(std::string_view name) override {
        Flush();
        log += "</" + std::string(name) + ">\n";
    }
    void Text(std::string_view text) override { text_ += text; }
    void Flush() {
        if (!text_.empty()) {
            log += "text " + text_ + "\n";
            text_.clear();
        }
    }

    std::string log;

  private:
    std::string text_;
};

std::string Events(const std::string& xml, std::size_t piece) {
    EventLog events;
    ParseXmlPart(PiecewisePart(xml, piece), "part.xml", xml.size(), events);
    events.Flush();
    return events.log;
}

TEST(XmlRuns, APartReadsTheSameInPiecesOfAnySize) {
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- a comment with > and - inside -->\n<?target data > ?>  \n"
        "<root a=\"x>y\" b='q\"&amp;/>'>text &amp; &#x4E2D; 中文"
        "<![CDATA[<not a tag> ] ]] ]>]]><empty/><c r=\"A1\"><v>1</v></c>"
        "<!----><?p?><e\n a = \"1\" /></root>\n<!-- after -->\n";
    const std::string whole = Events(xml, xml.size());
    EXPECT_EQ(whole,
              "<root a=x>y b=q\"&/>>\ntext text & 中 中文<not a tag> ] ]] ]>\n<empty>\n</empty>\n"
              "<c r=A1>\n<v>\ntext 1\n</v>\n</c>\n<e a=1>\n</e>\n</root>\n");
    for (std::size_t piece = 1; piece <= 17; ++piece) {
        EXPECT_EQ(Events(xml, piece), whole) << piece;
    }
}

std::string SheetPart(const std::string& before, const std::string& inRow = "") {
    return std::string("<?xml version=\"1.0\"?>") + before + "<worksheet " + test::kMainNamespace +
           "><sheetData><row r=\"1\"" + inRow +
           "><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>";
}

int RowsRead(const std::string& part) {
    test::WorkbookFixture fixture;
    fixture.sheets = {{"Sheet1", part}};
    XlsxWorkbook workbook = XlsxWorkbook::FromBytes(test::MakeWorkbook(fixture));
    int rows = 0;
    workbook.ReadRows(0, [&](SheetRow&) { return ++rows > 0; });
    return rows;
}

TEST(XmlRuns, ARunBeyondWhatAWorkbookNeedsIsRefused) {
    const std::size_t over = kMaxXmlRunBytes + 1;
    const std::string name(over, 'a');
    const std::pair<const char*, std::string> cases[] = {
        {"comment", SheetPart("<!--" + name + "-->")},
        {"processing instruction", SheetPart("<?p " + name + "?>")},
        {"whitespace before the root", SheetPart(std::string(over, ' '))},
        {"attribute", SheetPart("", " x=\"" + name + "\"")},
        {"whitespace in a tag", SheetPart("", std::string(over, ' '))},
        {"element name", SheetPart("", "><" + name + "/")},
        {"reference", SheetPart("", ">&" + name + ";<x/")},
    };
    for (const auto& [what, part] : cases) {
        try {
            RowsRead(part);
            ADD_FAILURE() << what;
        } catch (const WorkbookError& error) {
            EXPECT_NE(std::string(error.what())
                          .find("xl/worksheets/sheet1.xml 第1行起有一段超过 1 MB 的 XML 标记"),
                      std::string::npos)
                << what << "\n"
                << error.what();
        }
    }
    // Runs just within the limit are read.
    const std::string within(kMaxXmlRunBytes - 64, 'a');
    EXPECT_EQ(RowsRead(SheetPart("<!--" + within + "-->")), 1);
    EXPECT_EQ(RowsRead(SheetPart("", " x=\"" + within + "\"")), 1);
    // Character data is no run: a long text between the elements is read.
    EXPECT_EQ(RowsRead(SheetPart("", "><x>" + std::string(2 * kMaxXmlRunBytes, 't') + "</x")), 1);
}

}  // namespace
}  // namespace rokal
