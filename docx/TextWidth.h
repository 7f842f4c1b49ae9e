#pragma once

#include "book/BookDocument.h"

namespace rokal::docx {

// How wide Word sets a text, estimated without its fonts: a Chinese character a
// full em, Latin letters and digits by the widths of Times New Roman (and of
// Liberation Serif, which has the same), other signs 0.6 em, subscripts at two
// thirds of the size. In twips for a size in half points; a little wider than
// the fonts need, so that a column made this wide keeps its text on one line.
int EstimatedWidth(const book::Inline& text, int halfPoints);

// The widest piece of the text that Word will not break: the narrowest a table
// column can be for its numbers, quantities and terms to stay whole. Breaks fall
// at spaces (not no-break ones) and between Chinese characters (not before
// closing punctuation, after opening punctuation or at a word joiner).
int EstimatedWidestUnbreakable(const book::Inline& text, int halfPoints);

}  // namespace rokal::docx
