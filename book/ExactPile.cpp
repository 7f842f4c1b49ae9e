#include "book/ExactPile.h"

#include "book/ShownNumber.h"
#include "engine/RockClass.h"

namespace rokal::book {

namespace {

// A number cell's text as the engine reads it, with its decimal separator.
Decimal ReadInput(std::u16string_view text, char16_t separator, double engineValue) {
    if (const std::optional<Decimal> value = Decimal::Read(text, separator)) {
        return *value;
    }
    return DecimalOf(engineValue);  // beyond the digits a decimal reads: the engine's value
}

Decimal Thousandths(std::int64_t thousandths) {
    return Decimal(Decimal::Integer(thousandths), 3);
}

std::vector<ZetaColumn> ColumnsOf(double frk) {
    if (frk <= kZetaSoftLimitFrk) {
        return {ZetaColumn::Soft};
    }
    if (frk > kZetaHardLimitFrk) {
        return {ZetaColumn::Hard};
    }
    return {ZetaColumn::Soft, ZetaColumn::Hard};
}

TableReading ReadTable(const Decimal& x, double frk) {
    const std::vector<CodeTableRow>& rows = CodeTableRows();
    TableReading reading;
    while (reading.row + 1 < rows.size() && rows[reading.row + 1].hrOverD <= x) {
        ++reading.row;
    }
    reading.xLo = rows[reading.row].hrOverD;
    reading.onRow = reading.xLo == x || reading.row + 1 == rows.size();
    if (!reading.onRow) {
        reading.xHi = rows[reading.row + 1].hrOverD;
    }
    reading.columns = ColumnsOf(frk);
    return reading;
}

// The standard's rows: 0, 0.5 and the whole numbers of hr/d. The rows between are
// the program's own, halfway and so on the same straight lines.
bool IsCodeRow(double hrOverD) {
    return hrOverD <= 1 || hrOverD == static_cast<double>(static_cast<long long>(hrOverD));
}

}  // namespace

const std::vector<CodeTableRow>& CodeTableRows() {
    static const std::vector<CodeTableRow> rows = [] {
        const double hardEnd = ZetaTableEnd(kZetaHardLimitFrk + 1);
        std::vector<CodeTableRow> out;
        for (const ZetaTableRow& row : ZetaTableRows()) {
            if (IsCodeRow(row.hrOverD)) {
                out.push_back(
                    {DecimalOf(row.hrOverD), DecimalOf(row.soft),
                     row.hrOverD <= hardEnd ? std::optional(DecimalOf(row.hard)) : std::nullopt});
            }
        }
        return out;
    }();
    return rows;
}

Decimal TableValue(std::size_t row, ZetaColumn column) {
    const CodeTableRow& at = CodeTableRows().at(row);
    return column == ZetaColumn::Soft ? at.soft : at.hard.value_or(Decimal());
}

Decimal ColumnAt(const TableReading& reading, ZetaColumn column, const Decimal& x) {
    const Decimal lo = TableValue(reading.row, column);
    if (reading.onRow) {
        return lo;
    }
    const Decimal hi = TableValue(reading.row + 1, column);
    const Decimal span = reading.xHi - reading.xLo;  // 0.5 or 1: the quotient is exact
    return lo + Decimal::Divide((hi - lo) * (x - reading.xLo), span,
                                std::max(kExactPlaces, x.Scale() + 4));
}

Decimal BlendColumns(const std::vector<Decimal>& values, const Decimal& frk) {
    if (values.size() == 1) {
        return values[0];
    }
    const Decimal soft = DecimalOf(kZetaSoftLimitFrk);
    const Decimal span = DecimalOf(kZetaHardLimitFrk - kZetaSoftLimitFrk);
    return values[0] + Decimal::Divide((values[1] - values[0]) * (frk - soft), span, kExactPlaces);
}

ExactPile MakeExactPile(const RowResult& result, char16_t hrSeparator, MinSocket minimum) {
    const PileResult& r = *result.pile;
    const PileInput& input = result.input;
    ExactPile p;
    p.d = ReadInput(input.dText, u'.', r.d);
    p.frk = ReadInput(input.frkText, u'.', r.frk);
    if (r.hrIsMultiple) {
        const std::u16string& text = input.hrText;
        p.factor = ReadInput(std::u16string_view(text).substr(0, text.find(u'd')), hrSeparator,
                             r.hr / r.d);
        p.hr = *p.factor * p.d;
    } else {
        p.hr = ReadInput(input.hrText, hrSeparator, r.hr);
    }
    p.hrOverD = Decimal::Divide(p.hr, p.d, kExactPlaces, Rounding::HalfUp);
    p.hrOverDExact = p.hrOverD * p.d == p.hr;
    p.hrOverDUsed = r.capped ? DecimalOf(ZetaTableEnd(r.frk)) : p.hrOverD;
    p.reading = ReadTable(p.hrOverDUsed, r.frk);
    std::vector<Decimal> values;
    for (ZetaColumn column : p.reading.columns) {
        values.push_back(ColumnAt(p.reading, column, p.hrOverDUsed));
    }
    p.processFactor = DecimalOf(ZetaProcessFactor(input.process));
    p.zetaR = p.processFactor * BlendColumns(values, p.frk);

    const Decimal thousand(1000);
    const Decimal dMetres = Decimal::Divide(p.d, thousand, p.d.Scale() + 3);
    p.ap = Decimal::Divide(Decimal::Pi() * dMetres * dMetres, Decimal(4), kExactPlaces);
    p.qrk = (p.zetaR * p.frk * p.ap * thousand).Rounded(kExactPlaces);
    p.k = DecimalOf(r.k);
    p.ra = Decimal::Divide(p.qrk, p.k, kExactPlaces);
    p.psiC = DecimalOf(r.psiC);
    p.fc = DecimalOf(r.fc);
    p.rc = (p.psiC * p.fc * p.ap * thousand).Rounded(kExactPlaces);

    const Decimal byD = Thousandths(minimum.timesDThousandths) * p.d;
    const Decimal length = Thousandths(minimum.millimetreThousandths);
    p.minimumSocket = byD > length ? byD : length;
    p.belowMinimum = p.hr < p.minimumSocket;
    return p;
}

}  // namespace rokal::book
