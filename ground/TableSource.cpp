#include "ground/TableSource.h"

#include <algorithm>
#include <optional>

#include "ground/GroundError.h"
#include "report/CodePage.h"
#include "schedule/CsvReader.h"
#include "schedule/RowReading.h"
#include "schedule/ScheduleFile.h"

namespace rokal {
namespace {

// A sheet name as a formula writes it: in apostrophes unless it holds letters,
// digits, underscores and characters beyond ASCII alone.
std::u16string QuotedSheetName(const std::u16string& name) {
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char16_t c) {
        return c > 0x7F || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
               (c >= u'a' && c <= u'z');
    });
    if (plain) {
        return name;
    }
    std::u16string quoted = u"'";
    for (char16_t c : name) {
        quoted += c == u'\'' ? u"''" : std::u16string(1, c);
    }
    return quoted + u"'";
}

// "A" for 0, "Z" for 25, "AA" for 26.
std::string ColumnLetters(std::size_t column) {
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

}  // namespace

std::string FieldPlace(const TableOrigin& origin, int line, std::size_t field) {
    if (origin.sheet.empty()) {
        return "第" + std::to_string(line) + "行第" + std::to_string(field + 1) + "列";
    }
    return Utf16ToUtf8(QuotedSheetName(origin.sheet)) + "!" + ColumnLetters(field) +
           std::to_string(line);
}

bool IsBlankRecord(const std::vector<std::u16string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::u16string& field) { return IsBlankCell(field); });
}

void ReadCsvRecords(std::u16string_view text, const TableOrigin& origin, const RecordSink& sink) {
    const std::string file = Utf16ToUtf8(origin.file) + "：";
    if (text.find(u'\0') != std::u16string_view::npos) {
        throw BoreholeFileError(file + "这不是文本文件");
    }
    std::optional<char16_t> named;
    try {
        named = SeparatorLine(text);
    } catch (const std::exception& error) {
        throw BoreholeFileError(file + error.what());
    }
    CsvReader reader(text, named ? *named : FindCsvDelimiter(text));
    if (named) {
        reader.Next();
    }
    TableRecord record;
    while (std::optional<CsvRecord> csv = reader.Next()) {
        if (IsBlankRecord(csv->fields)) {
            continue;
        }
        record.line = csv->line;
        record.fields = std::move(csv->fields);
        if (!sink(record)) {
            return;
        }
    }
    if (reader.UnclosedQuoteLine() != 0) {
        throw BoreholeFileError(file + "第" + std::to_string(reader.UnclosedQuoteLine()) +
                                "行的引号没有闭合");
    }
}

}  // namespace rokal
