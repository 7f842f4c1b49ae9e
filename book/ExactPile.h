#pragma once

#include <optional>
#include <vector>

#include "decimal/Decimal.h"
#include "schedule/MinSocket.h"
#include "schedule/RowCompute.h"

namespace rokal::book {

// The two columns of the ζr table: frk at or below 15 MPa, and above 30 MPa.
enum class ZetaColumn { Soft, Hard };

// A row of the ζr table as the standard prints it (hr/d = 0, 0.5, 1, 2, ... 8);
// the hard column ends at hr/d = 4.
struct CodeTableRow {
    Decimal hrOverD;
    Decimal soft;
    std::optional<Decimal> hard;
};
const std::vector<CodeTableRow>& CodeTableRows();

// Where hr/d stands in the ζr table: the row at or below it, whether it falls on
// that row (else between it and the next), and the columns the rock reads.
struct TableReading {
    std::size_t row = 0;
    bool onRow = false;
    Decimal xLo;  // hr/d of the row
    Decimal xHi;  // hr/d of the next row, when between rows
    std::vector<ZetaColumn> columns;
};

// A pile's values as exact decimals, computed from its inputs' digits by the
// engine's formulas and with the engine's decisions (rock band, cap): what the
// book shows and what its digits are checked against. Values no decimal holds
// exactly (π, a third) are kept to 40 decimals, far beyond any digit shown.
struct ExactPile {
    Decimal d;                      // mm, as written
    std::optional<Decimal> factor;  // hr given as a multiple of d: the multiple as written
    Decimal hr;                     // mm: as written, or factor × d
    Decimal frk;                    // MPa, as written
    Decimal hrOverD;                // hr / d, exact or to 40 decimals
    bool hrOverDExact = false;      // hr / d ends within 40 decimals
    Decimal hrOverDUsed;            // hr/d, or the table's end for a capped socket
    TableReading reading;
    Decimal processFactor;  // 1.2 for dry-clean and post-grouted piles, else 1
    Decimal zetaR;
    Decimal ap;           // m²
    Decimal qrk, ra, rc;  // kN
    Decimal psiC, fc, k;
    Decimal minimumSocket;  // mm
    bool belowMinimum = false;
};

ExactPile MakeExactPile(const RowResult& result, char16_t hrSeparator, MinSocket minimum);

// Places kept for values no decimal holds exactly.
inline constexpr int kExactPlaces = 40;

// One column of the ζr table read at hr/d x in the row of the reading: the row's
// value, or the linear interpolation to the next row. Exact for an exact x.
Decimal ColumnAt(const TableReading& reading, ZetaColumn column, const Decimal& x);

// ζ from the columns' values: the one value, or for medium rock the two blended
// along frk between 15 and 30 MPa (to 40 decimals).
Decimal BlendColumns(const std::vector<Decimal>& values, const Decimal& frk);

// A value of the ζr table's row in a column.
Decimal TableValue(std::size_t row, ZetaColumn column);

}  // namespace rokal::book
