#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ground/Borehole.h"
#include "ground/TableSource.h"

namespace rokal {

// How a table's header row is found: a CSV file's is its first record; a sheet's
// is the first of its first 100 rows with at least three column names, so that
// title rows above it are skipped.
enum class HeaderSearch { FirstRecord, NamedRow };

// Makes the boreholes of a site from the records of its tables, in either layout:
// - one layer table with the hole's columns (孔号, X, Y, 孔口标高) on every row or
//   only on its first, left empty after: a row whose 孔号 is empty continues the
//   hole above;
// - a holes table (孔号, X, Y, 孔口标高, optional 孔深 and 类型), read first, and a
//   layer table (孔号, 层底深度, 岩土名称 or 类别, optional frk, 充填, 孔深).
// Every error is gathered with its file, place and column, and Finish reports
// them all (the first 100 of them written out): a hole the holes table lacks, a
// hole without layers, X, Y or 孔口标高 that differ between rows of one hole, an id
// twice in the holes table, depths that do not increase, a cell that is no number,
// an unknown class, a 孔深 other than the last layer's bottom.
class BoreholeBuilder {
  public:
    // Numbers are read with this decimal separator.
    explicit BoreholeBuilder(char16_t decimalSeparator);
    ~BoreholeBuilder();
    BoreholeBuilder(const BoreholeBuilder&) = delete;
    BoreholeBuilder& operator=(const BoreholeBuilder&) = delete;

    // The sink for the holes table's records, to be read before the layer table.
    RecordSink HolesTable(TableOrigin origin, HeaderSearch search);
    // The sink for the layer table's records.
    RecordSink LayerTable(TableOrigin origin, HeaderSearch search);

    // Room for a table of about this many records, read next.
    void Expect(std::size_t records);

    // The holes, in the order the tables give them. Throws BoreholeFileError with
    // every error found.
    BoreholeSet Finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rokal
