#pragma once

#include <string>
#include <vector>

#include "book/BookDocument.h"
#include "book/BookTexts.h"

namespace rokal::book {

// The worked calculation of one computed pile, every step with its numbers
// substituted: the given values, Ap, the rock class, hr and the minimum socket,
// hr/d, ζr from the table, Qrk, Quk, Ra and its check, Rc and its check, and
// what is proposed for a check that fails or a socket below the minimum.
//
// Each substituted line can be redone by hand from the digits it shows: the
// result rounded half up gives the digits shown (see WorkedNumbers.h).
std::vector<Block> PileCalculationBlocks(const PreparedPile& pile, const BookTexts& texts);

// The checks of the other piles of a typical pile's group: a table of their
// marks, loads and verdicts, to stand right under the worked pile.
Block GroupChecksTable(const std::vector<const PreparedPile*>& others, const BookTexts& texts);

}  // namespace rokal::book
