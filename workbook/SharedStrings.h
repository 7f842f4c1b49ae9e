#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/PackageParts.h"

namespace rokal {

// Bounds on a workbook's shared texts: far more than any schedule uses, far less
// than the memory a hostile part could otherwise claim.
inline constexpr std::size_t kMaxSharedStrings = std::size_t{1} << 20;
inline constexpr std::size_t kMaxSharedStringBytes = std::size_t{32} << 20;

// The texts of a workbook's shared-strings part, in UTF-8, indexed as cells of
// type "s" refer to them: plain texts and the runs of rich texts joined, phonetic
// guides left out, "_xHHHH_" escapes undone. Held in one block, so that an empty
// text costs four bytes.
class SharedStrings {
  public:
    std::size_t Size() const { return ends_.size(); }
    std::string_view At(std::size_t index) const {
        const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(texts_).substr(start, ends_[index] - start);
    }
    // Adds a text; false when it would pass kMaxSharedStringBytes.
    bool Add(std::string_view text);

  private:
    std::string texts_;
    std::vector<std::uint32_t> ends_;
};

// Reads the shared-strings part; an empty part name gives none. Throws
// WorkbookError for a damaged part, for more than kMaxSharedStrings texts or
// kMaxSharedStringBytes in all, and for a text longer than a cell holds, each as
// soon as it is found.
SharedStrings ReadSharedStrings(const PackageParts& parts, const std::string& part);

}  // namespace rokal
