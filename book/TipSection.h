#pragma once

#include <string>
#include <vector>

#include "book/BookDocument.h"
#include "book/BookTexts.h"

namespace rokal::book {

// Whether the book was made with boreholes: it then has the 桩长确定 section and
// each worked pile its tip's trace.
bool HasTips(const BookOptions& options);

// "3 桩长确定": the rule with its clause, the settings in force, the
// 桩底标高及桩长表 of every pile, the statistics and the piles whose holes cannot
// fix their tips.
Unit TipSection(const std::vector<PreparedPile>& piles, const BookTexts& texts);

// A worked pile's tip, every number of it so that a reviewer can redo it by hand:
// each hole's rock top, tip, length step and check zone, the holes compared, the
// length, the caves crossed and the concrete. Nothing for a pile without a tip.
std::vector<Block> TipTraceBlocks(const PreparedPile& pile, const BookTexts& texts);

// A pile whose holes cannot fix its tip: its mark and why, for the conclusion
// ("ZK3 孔深 18.40 m 不足，需钻至 23.60 m", no-break spaces); empty for any other pile.
std::vector<std::u16string> TipFailureTexts(const PreparedPile& pile, const BookTexts& texts);

}  // namespace rokal::book
