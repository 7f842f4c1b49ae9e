#include "schedule/ScheduleCsv.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "report/CodePage.h"

namespace rokal {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

std::u16string Quoted(const std::u16string& text) {
    std::u16string quoted = u"\"";
    for (char16_t c : text) {
        quoted += c;
        if (c == u'"') {
            quoted += c;
        }
    }
    return quoted + u'"';
}

std::u16string RowField(const std::u16string& text) {
    return CsvField(text);
}

// The reader takes the delimiter from the header line: a name holding a tab or a
// semicolon is quoted too.
std::u16string HeaderField(const std::u16string& text) {
    return text.find_first_of(u"\t;") != std::u16string::npos ? Quoted(text) : CsvField(text);
}

// The fields of the header, then of each row, as the file holds them.
std::vector<const std::u16string*> HeaderFields(const Schedule& schedule) {
    std::vector<const std::u16string*> fields;
    for (int i = 0; i < kScheduleColumnCount; ++i) {
        fields.push_back(&ScheduleColumnName(static_cast<ScheduleColumn>(i)));
    }
    for (const std::u16string& name : schedule.extraColumns) {
        fields.push_back(&name);
    }
    return fields;
}

void RowFields(const Schedule& schedule, const ScheduleRow& row,
               std::vector<const std::u16string*>& fields) {
    static const std::u16string kEmpty;
    fields.clear();
    for (const std::u16string& cell : row.cells) {
        fields.push_back(&cell);
    }
    for (std::size_t i = 0; i < schedule.extraColumns.size(); ++i) {
        fields.push_back(i < row.extra.size() ? &row.extra[i] : &kEmpty);
    }
    // Beyond the header, so that the row reads back with the same surplus.
    for (const std::u16string& field : row.surplus) {
        fields.push_back(&field);
    }
}

void AppendRecord(std::u16string& out, const std::vector<const std::u16string*>& fields,
                  std::u16string (*field)(const std::u16string&), std::u16string_view lineEnd) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += u',';
        }
        out += field(*fields[i]);
    }
    out += lineEnd;
}

std::string Utf16LittleEndian(const std::u16string& text) {
    std::string bytes(kUtf16LeBom);
    bytes.reserve(bytes.size() + 2 * text.size());
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The first character of text that GBK cannot hold exactly, or nullopt.
std::optional<std::size_t> FirstOutsideGbk(std::u16string_view text, const std::string& gbk) {
    const std::u16string back = DecodeFromSystemCodePage(gbk);
    if (back == text) {
        return std::nullopt;
    }
    const auto mismatch = std::mismatch(text.begin(), text.end(), back.begin(), back.end());
    return static_cast<std::size_t>(mismatch.first - text.begin());
}

std::u16string CharacterAt(std::u16string_view text, std::size_t at) {
    const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return std::u16string(text.substr(at, pair ? 2 : 1));
}

// Names the field of a record (0: the header, r: row r - 1) that holds the first
// character GBK cannot hold.
[[noreturn]] void ThrowOutsideGbk(const Schedule& schedule, std::size_t record) {
    std::vector<const std::u16string*> fields = HeaderFields(schedule);
    const std::size_t row = record == 0 ? CsvEncodingError::kHeaderRow : record - 1;
    if (record > 0) {
        RowFields(schedule, schedule.rows.at(row), fields);
    }
    const std::size_t columns = kScheduleColumnCount + schedule.extraColumns.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::u16string& field = *fields[i];
        if (const auto at = FirstOutsideGbk(field, EncodeToSystemCodePage(field))) {
            const std::u16string name =
                i < kScheduleColumnCount ? ScheduleColumnName(static_cast<ScheduleColumn>(i))
                : i < columns            ? schedule.extraColumns[i - kScheduleColumnCount]
                                         : u"多出的字段";
            throw CsvEncodingError(row, name, CharacterAt(field, *at));
        }
    }
    throw CsvEncodingError(row, u"", u"");
}

}  // namespace

std::u16string CsvField(const std::u16string& text, char16_t delimiter) {
    const bool edgeSpace = !text.empty() && (text.front() == u' ' || text.back() == u' ');
    if (!edgeSpace &&
        text.find_first_of(std::u16string{delimiter, u'"', u'\r', u'\n'}) == std::u16string::npos) {
        return text;
    }
    return Quoted(text);
}

CsvEncodingError::CsvEncodingError(std::size_t row, std::u16string column, std::u16string character)
    : std::runtime_error("GBK 不能写出的字符：" + Utf16ToUtf8(character)),
      row_(row),
      column_(std::move(column)),
      character_(std::move(character)) {}

CsvFormat DetectCsvFormat(std::string_view bytes) {
    CsvFormat format;
    const std::u16string text = DecodeScheduleText(bytes, &format.encoding);
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Plain ASCII says nothing of its encoding: the Chinese a later save may
        // add is written as UTF-8 with the mark a spreadsheet needs to read it.
        format.encoding = TextEncoding::Utf8WithBom;
    }
    const std::size_t lineEnd = text.find(u'\n');
    format.crlf = lineEnd == std::u16string::npos || (lineEnd > 0 && text[lineEnd - 1] == u'\r');
    return format;
}

std::string ScheduleToCsv(const Schedule& schedule, const CsvFormat& format) {
    const std::u16string_view lineEnd = format.crlf ? u"\r\n" : u"\n";
    std::u16string text;
    std::vector<std::size_t> recordStarts = {0};
    AppendRecord(text, HeaderFields(schedule), &HeaderField, lineEnd);
    std::vector<const std::u16string*> fields;
    for (const ScheduleRow& row : schedule.rows) {
        recordStarts.push_back(text.size());
        RowFields(schedule, row, fields);
        AppendRecord(text, fields, &RowField, lineEnd);
    }
    switch (format.encoding) {
        case TextEncoding::Utf8:
            return Utf16ToUtf8(text);
        case TextEncoding::Utf16WithBom:
            return Utf16LittleEndian(text);
        case TextEncoding::Gbk: {
            std::string gbk = EncodeToSystemCodePage(text);
            if (const auto at = FirstOutsideGbk(text, gbk)) {
                const auto next = std::upper_bound(recordStarts.begin(), recordStarts.end(), *at);
                ThrowOutsideGbk(schedule,
                                static_cast<std::size_t>(next - recordStarts.begin()) - 1);
            }
            return gbk;
        }
        case TextEncoding::Utf8WithBom:
            break;
    }
    return std::string(kUtf8Bom) + Utf16ToUtf8(text);
}

}  // namespace rokal
