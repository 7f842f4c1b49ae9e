#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "decimal/Decimal.h"
#include "ground/LayerClass.h"

namespace rokal {

// What the layers of a set refer to, held once for all of them: their texts, which
// many layers share (names such as "中风化灰岩"), and the few frk values. What it
// gives stays valid for as long as the pool lives.
class LayerPool {
  public:
    std::u16string_view Intern(std::u16string_view text);
    const Decimal* Keep(Decimal value);

  private:
    std::unordered_set<std::u16string> texts_;  // nodes never move
    std::deque<Decimal> values_;                // elements never move
};

// One layer of a borehole's log. It spans from the bottom of the layer above (the
// collar for the first layer) down to its own bottom. Depths are below the collar,
// in m, exactly as the file writes them (converted exactly from cm or mm).
struct Layer {
    Decimal bottom;  // depth of the layer's bottom, m
    LayerClass kind = LayerClass::Soil;
    int line = 0;  // the file line (or sheet row) it was read from
    // 岩土名称 and 充填 as written, may be empty: views of the set's LayerPool (or of
    // any text that outlives the layer).
    std::u16string_view name;
    std::u16string_view filling;
    // frk in MPa where the log gives it, else null: in the set's LayerPool (or any
    // value that outlives the layer).
    const Decimal* frk = nullptr;
};

// A borehole: where it stands and what it went through. The hole ends at its last
// layer's bottom; every hole has at least one layer, and the bottoms increase
// strictly.
struct Borehole {
    std::u16string id;    // 孔号, such as "ZK12"
    Decimal x;            // m, on the same grid as the piles
    Decimal y;            // m
    Decimal collar;       // 孔口标高, m
    std::u16string type;  // 类型 as written (超前钻, 勘察孔, ...), may be empty
    std::vector<Layer> layers;
    int line = 0;  // where the hole was first read (the holes table's line)

    // The depth the hole reaches: its last layer's bottom.
    const Decimal& Depth() const { return layers.back().bottom; }
    // The depth of a layer's top: the bottom of the layer above, 0 for the first.
    Decimal LayerTop(std::size_t layer) const;
    // The elevation of a depth below the collar.
    Decimal Elevation(const Decimal& depth) const { return collar - depth; }
};

// The boreholes of a site, in the order their files give them, and where they were
// read from.
class BoreholeSet {
  public:
    BoreholeSet() = default;
    // Holes with distinct ids.
    // Holes with distinct ids; pool holds what their layers refer to, if anything.
    BoreholeSet(std::vector<Borehole> holes, std::u16string layersSource,
                std::u16string holesSource, std::shared_ptr<const LayerPool> pool = nullptr);
    // The same with the index of their ids (HoleIdKey) already made.
    BoreholeSet(std::vector<Borehole> holes, std::unordered_map<std::u16string, std::size_t> index,
                std::u16string layersSource, std::u16string holesSource,
                std::shared_ptr<const LayerPool> pool);

    const std::vector<Borehole>& Holes() const { return holes_; }
    std::size_t Size() const { return holes_.size(); }
    const Borehole& operator[](std::size_t i) const { return holes_[i]; }
    // The index of the hole of this id (compared exactly, spaces at either end
    // aside), if any.
    std::optional<std::size_t> Find(std::u16string_view id) const;

    // The files as messages name them: the layer table's, and the holes table's
    // (empty when the layer table holds the holes too).
    const std::u16string& LayersSource() const { return layersSource_; }
    const std::u16string& HolesSource() const { return holesSource_; }

  private:
    std::vector<Borehole> holes_;
    std::unordered_map<std::u16string, std::size_t> index_;
    std::u16string layersSource_;
    std::u16string holesSource_;
    std::shared_ptr<const LayerPool> pool_;
};

// A hole id as compared: without spaces (also full-width ones) at either end.
std::u16string_view HoleIdKey(std::u16string_view id);

}  // namespace rokal
