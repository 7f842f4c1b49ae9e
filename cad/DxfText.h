#pragma once

#include <string>
#include <string_view>

namespace rokal {

// How a drawing's texts are stored: UTF-8 from AutoCAD 2007 (AC1021) on, before it
// the code page $DWGCODEPAGE names.
enum class DxfEncoding {
    Utf8,
    Gbk,       // ANSI_936
    Cp1252,    // ANSI_1252, and a drawing that names none
    AsciiOnly  // any other code page: texts beyond ASCII are refused
};

// The encoding of a drawing of the given $ACADVER ("AC1015") and $DWGCODEPAGE
// ("ANSI_936"); either may be empty when the header lacks it.
DxfEncoding EncodingOf(const std::string& version, const std::string& codePage);

// The bytes of a text value as UTF-16. Bytes the encoding does not define are a
// DxfError naming the line, never a replacement character.
std::u16string DecodeDxfText(std::string_view bytes, DxfEncoding encoding,
                             const std::string& codePage, long long line);

// A TEXT's or ATTRIB's value as the drawing shows it: \U+XXXX and \M+5XXXX escapes,
// %%c (Ø), %%d (°), %%p (±), %%% and %%nnn replaced, %%u, %%o and %%k dropped. With
// mtext, also MTEXT's formatting: \P a line break, \~ (a no-break space) a space, \\ \{ \}
// the characters, braces, fonts, heights, colours, widths and the like dropped, and
// stacked fractions \Sa^b; written "a/b". Leading and trailing spaces are dropped;
// an escape of a code GBK lacks stays as written.
std::u16string DxfPlainText(std::u16string_view text, bool mtext);

}  // namespace rokal
