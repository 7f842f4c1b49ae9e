#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokal {

// The columns of the borehole tables. A layer table has 孔号, 层底深度 and 岩土名称
// or 类别 (with X, Y and 孔口标高 too when no holes table gives them); a holes table
// has 孔号, X, Y and 孔口标高.
enum class BoreholeColumn {
    Hole,       // 孔号 / hole / id
    X,          // X (m)
    Y,          // Y (m)
    Collar,     // 孔口标高 / collar / elevation (m)
    Bottom,     // 层底深度 / bottom / depth (m)
    Name,       // 岩土名称 / name
    Class,      // 类别 / class
    Frk,        // frk / 岩石强度 (MPa)
    Filling,    // 充填 / filling
    HoleDepth,  // 孔深 / hole depth (m)
    Type,       // 类型 / type
};
inline constexpr int kBoreholeColumnCount = 11;

// The Chinese name of a column, as messages name it.
const std::u16string& BoreholeColumnName(BoreholeColumn column);

// Where each column of a table's header lies, and the power of ten its cells are
// multiplied by to be in m (lengths) or MPa (frk): -3 for a header "(mm)".
struct BoreholeHeader {
    std::array<std::optional<std::size_t>, kBoreholeColumnCount> fieldOf;
    std::array<int, kBoreholeColumnCount> powerOfTen{};

    bool Has(BoreholeColumn column) const {
        return fieldOf[static_cast<std::size_t>(column)].has_value();
    }
};

// The column a header names: Chinese or English, spaces and ASCII case ignored, a
// unit in brackets, ( ), （ ） or [ ], after it set apart; nullopt for any other.
std::optional<BoreholeColumn> BoreholeColumnOfHeader(std::u16string_view header);

// A header row's fields as columns. Fields naming no column are left out. Throws
// BoreholeFileError, with place(field) naming the field, for a column named twice
// and a unit its column does not take (lengths: m, cm, mm, 米, 厘米, 毫米; frk:
// MPa, N/mm², kPa).
BoreholeHeader MapBoreholeHeader(const std::vector<std::u16string>& fields,
                                 const std::vector<std::string>& places);

// How many fields of a row name columns, to find a sheet's header row.
int BoreholeHeaderNames(const std::vector<std::u16string>& fields);

}  // namespace rokal
