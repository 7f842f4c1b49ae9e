#pragma once

#include <vector>

#include "book/BookDocument.h"
#include "book/BookTexts.h"

namespace rokal::book {

// "2 计算结果汇总": one row per pile with its inputs, results, loads, checks and
// what is proposed for a check that fails or a socket below the minimum; a pile
// that could not be computed shows its errors. Then the conclusion, with a table
// of everything to mend when anything fails.
// marksCut: a mark was cut to kLongestMark characters, which the note says.
Unit SummarySection(const std::vector<PreparedPile>& piles, const BookTexts& texts,
                    bool marksCut = false);

// The conclusion: how many piles pass, which fail and why, which have a socket
// below the minimum, which were not checked and which could not be computed.
Inline ConclusionText(const std::vector<PreparedPile>& piles, const BookTexts& texts);

// One row for each check that fails, socket below the minimum and pile that could
// not be computed: 桩号, what fails, by how much, what to do. No rows when
// everything passes.
Table ConclusionTable(const std::vector<PreparedPile>& piles, const BookTexts& texts);

}  // namespace rokal::book
