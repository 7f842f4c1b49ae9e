// Archives and workbooks a hostile or careless user may hand over: each gives one
// clear error, never a crash, a hang or unbounded memory.
#include <gtest/gtest.h>

#include <functional>

#include "tests/workbook/WorkbookFixture.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsxText.h"
#include "workbook/XlsxWorkbook.h"

namespace rokal {
namespace {

using test::WorkbookFixture;
using test::ZipBuilder;

const char kSheet[] = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";

std::string WithFirstSheet(const std::function<void(ZipBuilder::Entry&)>& alter) {
    WorkbookFixture fixture;
    fixture.sheets = {{"Sheet1", kSheet}};
    fixture.alterFirstSheet = alter;
    return test::MakeWorkbook(fixture);
}

std::string ManyEntries() {
    ZipBuilder zip;
    for (int i = 0; i <= 10000; ++i) {
        zip.Add("f" + std::to_string(i), "", false);
    }
    return zip.Bytes();
}

// The first sheet's entry twice: once as written, once as altered.
std::string WithSecondSheetEntry(const std::function<void(ZipBuilder::Entry&)>& alter) {
    WorkbookFixture fixture;
    fixture.sheets = {{"Sheet1", kSheet}};
    ZipBuilder zip = test::WorkbookZip(fixture);
    ZipBuilder::Entry copy;
    copy.name = "xl/worksheets/sheet1.xml";
    copy.content = test::SheetXml("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>");
    alter(copy);
    zip.Add(copy);
    return zip.Bytes();
}

std::string WithSharedStrings(std::string strings, bool deflate = true) {
    WorkbookFixture fixture;
    fixture.sheets = {{"Sheet1", kSheet}};
    fixture.sharedStrings = std::move(strings);
    fixture.deflate = deflate;
    return test::MakeWorkbook(fixture);
}

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Reads every row of the first sheet.
void ReadAll(const std::string& bytes) {
    XlsxWorkbook workbook = XlsxWorkbook::FromBytes(bytes);
    workbook.ReadRows(0, [](SheetRow&) { return true; });
}

TEST(HostileWorkbook, EachGivesOneClearError) {
    const std::string good = WithFirstSheet({});
    ASSERT_NO_THROW(ReadAll(good));
    const std::pair<std::string, const char*> cases[] = {
        {"", "不是 .xlsx 工作簿"},
        {"PK\x03\x04 not really", "文件已损坏"},
        {good.substr(0, good.size() / 2), "文件已损坏"},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
         "加密的工作簿或旧的 .xls"},
        {WithFirstSheet([](ZipBuilder::Entry& e) { e.flags = 1; }), "工作簿已加密"},
        {WithFirstSheet([](ZipBuilder::Entry& e) { e.crcChange = 1; }), "文件已损坏"},
        // The headers claim less than the entry holds: reading stops at the claim
        // and the check of the content fails.
        {WithFirstSheet([](ZipBuilder::Entry& e) { e.claimedSize = 10; }), "文件已损坏"},
        // A zip bomb's claim is refused before anything is unpacked.
        {WithFirstSheet([](ZipBuilder::Entry& e) { e.claimedSize = 65 << 20; }),
         "xl/worksheets/sheet1.xml 解压后超过 64 MB"},
        {WithFirstSheet([](ZipBuilder::Entry& e) {
             e.content = "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + e.content;
         }),
         "含有 DTD"},
        {WithFirstSheet([](ZipBuilder::Entry& e) { e.content.resize(e.content.size() - 3); }),
         "xl/worksheets/sheet1.xml"},
        {ZipBuilder().Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet").Bytes(),
         "不是 .xlsx 工作簿"},
        {ManyEntries(), "超过 10000 个"},
        // A spreadsheet reads the later of two entries of one name, this reader the
        // first: neither is taken.
        {WithSecondSheetEntry([](ZipBuilder::Entry&) {}),
         "工作簿中有两个同名的文件 xl/worksheets/sheet1.xml"},
        {WithSecondSheetEntry([](ZipBuilder::Entry& e) { e.name = "XL/Worksheets/Sheet1.xml"; }),
         "工作簿中有两个同名的文件 XL/Worksheets/Sheet1.xml"},
        // Shared texts beyond what a schedule uses: refused as soon as they pass
        // the bound, before their memory is spent.
        {WithSharedStrings(Repeated("<si/>", kMaxSharedStrings + 1)),
         "工作簿的共享文字超过 1048576 条，超出桩表所需，不能读取"},
        {WithSharedStrings("<si><t>a</t></si><si><t>" + std::string(kMaxCellCharacters, 'x') +
                           "</t><r><t>x</t></r></si>"),
         "工作簿的第 2 条共享文字超过一个单元格能容纳的 32767 个字符"},
        {WithSharedStrings("<si><t>" + std::string(kMaxEscapedCellBytes + 1, 'x') + "</t></si>"),
         "工作簿的第 1 条共享文字超过一个单元格能容纳的 32767 个字符"},
        {WithSharedStrings(Repeated("<si><t>" + std::string(kMaxCellCharacters, 'x') + "</t></si>",
                                    kMaxSharedStringBytes / kMaxCellCharacters + 1),
                           false),
         "工作簿的共享文字合计超过 32 MB"},
    };
    for (const auto& [bytes, message] : cases) {
        try {
            ReadAll(bytes);
            ADD_FAILURE() << message;
        } catch (const WorkbookError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << message << "\n"
                                                                                  << error.what();
        }
    }
}

TEST(HostileWorkbook, SharedTextsWithinTheBoundsAreRead) {
    const std::string longest = Repeated("中", kMaxCellCharacters);
    WorkbookFixture fixture;
    fixture.sheets = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"}};
    fixture.sharedStrings = "<si/><si><t>" + longest + "</t></si>";
    XlsxWorkbook workbook = XlsxWorkbook::FromBytes(test::MakeWorkbook(fixture));
    std::string text;
    workbook.ReadRows(0, [&](SheetRow& row) {
        text = row.cells.at(0).text;
        return true;
    });
    EXPECT_EQ(text, longest);
}

TEST(HostileWorkbook, AWorkbookWithoutWorksheetsSaysSo) {
    WorkbookFixture fixture;
    EXPECT_THROW(
        {
            try {
                XlsxWorkbook::FromBytes(test::MakeWorkbook(fixture));
            } catch (const WorkbookError& error) {
                EXPECT_STREQ(error.what(), "工作簿中没有工作表");
                throw;
            }
        },
        WorkbookError);
}

}  // namespace
}  // namespace rokal
