#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rokal {

// Where a table was read, for messages: the file as it is shown, and the sheet of a
// workbook (empty for a CSV file).
struct TableOrigin {
    std::u16string file;
    std::u16string sheet;
};

// "第12行第5列" for a CSV file, "分层!E12" for a sheet ("'分层 (2)'!E12" for a
// sheet name a formula quotes); field counts from 0.
std::string FieldPlace(const TableOrigin& origin, int line, std::size_t field);

// One record of a table that holds something: its fields by column from 0, the
// line (or sheet row) it starts on, and the cells of a sheet that hold no value a
// table can read (a date, a boolean, an error value, a formula without a saved
// result), each with its field and why.
struct TableRecord {
    int line = 0;
    std::vector<std::u16string> fields;
    std::vector<std::pair<std::size_t, std::u16string>> unreadable;
};

// Takes each record in turn; returns false to stop the reading.
using RecordSink = std::function<bool(TableRecord& record)>;

// The records of a CSV text as the schedule reader splits them: the delimiter of a
// first line "sep=;", else the one the first line uses; RFC 4180 quotes; records
// that are blank skipped. Throws BoreholeFileError naming origin for a delimiter
// that cannot be used and for a quote never closed.
void ReadCsvRecords(std::u16string_view text, const TableOrigin& origin, const RecordSink& sink);

// True when every field is empty or only spaces.
bool IsBlankRecord(const std::vector<std::u16string>& fields);

}  // namespace rokal
