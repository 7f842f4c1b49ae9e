#pragma once

#include <string>
#include <vector>

#include "schedule/Schedule.h"
#include "schedule/ScheduleFile.h"

namespace rokal {

// A workbook's header row: among the first kHeaderSearchRows rows that hold a
// value, the first with at least kMinHeaderNames cells naming schedule columns.
// Rows above it, such as a title, are skipped.
inline constexpr int kHeaderSearchRows = 100;
inline constexpr int kMinHeaderNames = 3;
// The most columns beside the schedule's that a sheet's rows may hold values in,
// so that every row is kept with a cell for each of them at a bounded cost.
inline constexpr std::size_t kMaxExtraColumns = 100;

// The names of the visible sheets of an .xlsx workbook that hold a header row,
// in tab order. Throws ScheduleFileError for a workbook that cannot be read.
std::vector<std::u16string> ScheduleSheetNames(std::string bytes);

// Reads a schedule from the bytes of an .xlsx workbook: the sheet options.sheet
// names, or else the first visible sheet that holds a header row. The header's
// columns are found as in a CSV file. Each row below it that holds a value is a
// pile, its line the sheet's row number:
// - a number becomes the text the spreadsheet shows at its 15 significant digits
//   ("1000", "1.5"; 15.000000000000002 is "15"), with the column's decimal
//   separator;
// - a text is taken as it is (shared, inline and rich texts alike);
// - a formula gives its saved result;
// - a date, a boolean, an error value, a formula without a saved result, a
//   number whose format shows it with text, as a percentage or scaled
//   ("0.0\"d\"" shows 1.5 as "1.5d"), and a cell inside a merged range (of which
//   only the first cell holds the value) are errors of their cells in the
//   schedule's columns (UnreadableCell), and kept as text in the other columns.
// Rows hidden in the sheet are left out and named in Schedule::hiddenRows.
// Columns beyond the header that hold values are kept as extra columns without
// a name, at most kMaxExtraColumns beside the schedule's. Throws
// ScheduleFileError, naming the sheet.
Schedule ParseScheduleWorkbook(std::string bytes, const ScheduleReading& options);

}  // namespace rokal
