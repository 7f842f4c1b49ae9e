#pragma once

#include <string>
#include <string_view>

namespace rokal {

// The most characters (UTF-16 code units) a cell holds, as spreadsheets have it.
inline constexpr std::size_t kMaxCellCharacters = 32767;
// The most bytes a cell's text takes as a part writes it, every character as an
// "_xHHHH_" escape: a longer text is refused before it is unescaped.
inline constexpr std::size_t kMaxEscapedCellBytes = kMaxCellCharacters * 7;

// The length of a UTF-8 text in UTF-16 code units, as a cell's length counts.
std::size_t Utf16Length(std::string_view utf8);

// A cell text as a workbook stores it, in UTF-8, with its "_xHHHH_" escapes
// (characters XML cannot hold, such as "_x000D_" for a carriage return, and
// "_x005F_" for an underscore that starts such a sequence) turned back into the
// characters. An escape of a surrogate becomes U+FFFD.
std::string UnescapeCellText(std::string_view text);

// A cell text (UTF-8) as a part may hold it, the reverse of UnescapeCellText:
// characters XML forbids (C0 controls other than tab and line feed, U+FFFE and
// U+FFFF) and the carriage return, which XML would read as a line feed, become
// "_xHHHH_" escapes; an underscore that starts what reads as an escape becomes
// "_x005F_", so that a text "_x0041_" reads back as itself.
std::string EscapeCellText(std::string_view text);

}  // namespace rokal
