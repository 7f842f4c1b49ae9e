#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokal {

// What a layer of a borehole log is, as the logs class it: soil, rock by its
// weathering, and the three features a socket's check zone must be free of.
enum class LayerClass {
    Soil,                 // 土
    CompletelyWeathered,  // 全风化
    HighlyWeathered,      // 强风化
    ModeratelyWeathered,  // 中风化
    SlightlyWeathered,    // 微风化
    Unweathered,          // 未风化
    Cave,                 // 溶洞
    BrokenZone,           // 破碎带
    WeakSeam,             // 软弱夹层
};
inline constexpr int kLayerClassCount = 9;

// "土", "全风化", ... "软弱夹层".
const std::u16string& LayerClassName(LayerClass kind);

// The classes a class cell lists, for messages: "土、全风化、…、软弱夹层".
const std::u16string& LayerClassList();

// A class cell: a class's Chinese name, or its English name (soil, completely
// weathered, highly weathered, moderately weathered, slightly weathered,
// unweathered or fresh, cave, broken zone, weak seam); spaces at either end,
// spaces inside the English names and ASCII case ignored. nullopt for anything else.
std::optional<LayerClass> ReadLayerClass(std::u16string_view text);

// The classes a layer's name holds, each once, in the order of LayerClass: "中风化灰岩"
// holds 中风化, "溶洞（半充填）" and "土洞" hold 溶洞 (also from "洞" alone), "土洞"
// holds 土 too. A name gives its layer a class only when it holds exactly one.
std::vector<LayerClass> ClassesInName(std::u16string_view name);

// The rock a socket may bear on: the bearing class named and the less weathered
// ones below it (中风化 takes 中风化, 微风化 and 未风化; 微风化 drops 中风化).
struct BearingClasses {
    LayerClass shallowest = LayerClass::ModeratelyWeathered;

    bool Holds(LayerClass kind) const;
};

// 中风化, 微风化 or 未风化 by name, as --bearing takes it; nullopt for anything else.
std::optional<BearingClasses> ReadBearingClasses(std::u16string_view text);
// "中风化、微风化、未风化".
std::u16string BearingClassesText(BearingClasses bearing);

}  // namespace rokal
