#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book/BookDocument.h"
#include "book/BookPile.h"
#include "book/ProjectInfo.h"
#include "engine/Formatting.h"
#include "ground/Borehole.h"
#include "ground/TipSettings.h"
#include "schedule/MinSocket.h"

namespace rokal::book {

enum class Detail {
    All,      // every pile worked step by step
    Typical,  // for each combination of inputs, its governing pile worked
};

struct BookOptions {
    PrecisionMode mode = PrecisionMode::Units;
    char16_t decimalSeparator = u'.';
    Detail detail = Detail::All;
    bool pilePerPage = false;
    MinSocket minimumSocket = kDefaultMinSocket;
    // For the 工程概况 page: the program and its version ("Rokal 1.2.2022.1228"),
    // the input file's name and the time of the calculation; empty when unknown.
    std::u16string program;
    std::u16string sourceFile;
    std::u16string calculatedAt;
    // The date under the signatures when the project gives none, such as
    // "2024年3月5日".
    std::u16string today;
    // The boreholes and the settings the piles' tips were found with: the book
    // then has the 桩长确定 section and each worked pile its tip's trace.
    std::shared_ptr<const BoreholeSet> holes;
    std::optional<TipSettings> tipSettings;
};

// The calculation book of the piles: the title page, the 工程概况 page, the
// contents, the basis of the design (standards, formulas, tables, what is not
// considered), the summary of every pile with its checks and a conclusion, and the
// worked calculation of every pile (or, for each combination of inputs, of its
// governing pile, with the checks of the others right under it).
Document MakeCalculationBook(const std::vector<BookPile>& piles, const ProjectInfo& project,
                             const BookOptions& options);

// A mark as the book prints it: one of more than kLongestMark characters cut to
// its first kLongestMark − 1 and "…", so that no row outgrows a page.
inline constexpr std::size_t kLongestMark = 40;
std::u16string ShownMark(const std::u16string& mark);

// "嵌岩桩计算书".
const std::u16string& BookTitleText();

// The date as the title page writes it: "2024年3月5日".
std::u16string BookDateText(int year, int month, int day);
// Today's date in the local time zone, written so.
std::u16string TodayDateText();

}  // namespace rokal::book
