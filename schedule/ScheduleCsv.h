#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "schedule/Schedule.h"
#include "schedule/TextDecoding.h"

namespace rokal {

// How a CSV file is written: its encoding and its line ends.
struct CsvFormat {
    TextEncoding encoding = TextEncoding::Utf8WithBom;
    bool crlf = true;  // CR LF, else LF
};

// The format of a CSV file's bytes, so that saving it again keeps it: the encoding
// DecodeScheduleText finds (UTF-16 is written little-endian; plain ASCII, which
// could be any, as UTF-8 with a byte-order mark) and the line end of its first
// line (CR LF when it has none). Throws ScheduleFileError as
// DecodeScheduleText does.
CsvFormat DetectCsvFormat(std::string_view bytes);

// A cell that the format's encoding (GBK) cannot hold: the schedule row (or
// kHeaderRow), the column's name and the first such character.
class CsvEncodingError : public std::runtime_error {
  public:
    static constexpr std::size_t kHeaderRow = static_cast<std::size_t>(-1);
    CsvEncodingError(std::size_t row, std::u16string column, std::u16string character);
    std::size_t Row() const { return row_; }
    const std::u16string& Column() const { return column_; }
    const std::u16string& Character() const { return character_; }

  private:
    std::size_t row_;
    std::u16string column_;
    std::u16string character_;
};

// The schedule itself as a CSV file that ParseSchedule reads back unchanged: a
// header of the Chinese column names followed by the extra columns,
// comma-separated, fields quoted where RFC 4180 needs it, in the format's
// encoding (UTF-8 with a byte-order mark and CR LF line ends unless told
// otherwise). A row's surplus fields follow its last column, so that it reads back
// as a row with the same surplus. The cells are in the program's units (mm, MPa,
// kN), which the header's plain names stand for. Nothing is written as a stand-in
// character: a cell GBK cannot hold throws CsvEncodingError.
std::string ScheduleToCsv(const Schedule& schedule, const CsvFormat& format = {});

// One CSV field, quoted when it holds the delimiter, a quote, a line break or
// spaces at either end.
std::u16string CsvField(const std::u16string& text, char16_t delimiter = u',');

}  // namespace rokal
