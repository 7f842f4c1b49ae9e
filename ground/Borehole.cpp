#include "ground/Borehole.h"

namespace rokal {

Decimal Borehole::LayerTop(std::size_t layer) const {
    return layer == 0 ? Decimal() : layers[layer - 1].bottom;
}

std::u16string_view LayerPool::Intern(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    std::u16string key(text);
    const auto found = texts_.find(key);
    return found != texts_.end() ? *found : *texts_.insert(std::move(key)).first;
}

const Decimal* LayerPool::Keep(Decimal value) {
    return &values_.emplace_back(std::move(value));
}

BoreholeSet::BoreholeSet(std::vector<Borehole> holes, std::u16string layersSource,
                         std::u16string holesSource, std::shared_ptr<const LayerPool> pool)
    : holes_(std::move(holes)),
      layersSource_(std::move(layersSource)),
      holesSource_(std::move(holesSource)),
      pool_(std::move(pool)) {
    index_.reserve(holes_.size());
    for (std::size_t i = 0; i < holes_.size(); ++i) {
        index_.emplace(std::u16string(HoleIdKey(holes_[i].id)), i);
    }
}

BoreholeSet::BoreholeSet(std::vector<Borehole> holes,
                         std::unordered_map<std::u16string, std::size_t> index,
                         std::u16string layersSource, std::u16string holesSource,
                         std::shared_ptr<const LayerPool> pool)
    : holes_(std::move(holes)),
      index_(std::move(index)),
      layersSource_(std::move(layersSource)),
      holesSource_(std::move(holesSource)),
      pool_(std::move(pool)) {}

std::optional<std::size_t> BoreholeSet::Find(std::u16string_view id) const {
    const auto found = index_.find(std::u16string(HoleIdKey(id)));
    if (found == index_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::u16string_view HoleIdKey(std::u16string_view id) {
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    while (!id.empty() && space(id.front())) {
        id.remove_prefix(1);
    }
    while (!id.empty() && space(id.back())) {
        id.remove_suffix(1);
    }
    return id;
}

}  // namespace rokal
