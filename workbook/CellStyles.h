#pragma once

#include <map>
#include <string>
#include <vector>

#include "workbook/PackageParts.h"

namespace rokal {

// How a cell format shows a number.
enum class NumberShown {
    AsNumber,         // as itself: general, decimals, grouping, exponents
    AsDate,           // as a date or a time
    OtherThanNumber,  // with text, as a percentage or scaled (NumberFormats.h)
};

// How the cell formats of a workbook show numbers: the "s" attribute of a cell
// indexes this list.
class CellStyles {
  public:
    CellStyles() = default;
    // Reads the styles part (cellXfs and numFmts); an empty part name gives only
    // the general format. Throws WorkbookError.
    CellStyles(const PackageParts& parts, const std::string& part);

    NumberShown Shown(std::size_t styleIndex) const {
        return styleIndex < shown_.size() ? shown_[styleIndex] : NumberShown::AsNumber;
    }
    bool IsDate(std::size_t styleIndex) const { return Shown(styleIndex) == NumberShown::AsDate; }
    // The number format of a cell format, as a message names it.
    std::string FormatName(std::size_t styleIndex) const;

  private:
    std::vector<NumberShown> shown_;
    std::vector<int> formatIds_;
    std::map<int, std::string> codes_;
};

}  // namespace rokal
