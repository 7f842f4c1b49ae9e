#include "ground/LayerClass.h"

#include <algorithm>
#include <array>

namespace rokal {
namespace {

struct ClassNames {
    const char16_t* chinese;
    std::array<const char16_t*, 2> english;  // compact, in lower case; nullptr for none
};

// Indexed by LayerClass.
const std::array<ClassNames, kLayerClassCount> kNames = {{
    {u"土", {u"soil", nullptr}},
    {u"全风化", {u"completelyweathered", nullptr}},
    {u"强风化", {u"highlyweathered", nullptr}},
    {u"中风化", {u"moderatelyweathered", nullptr}},
    {u"微风化", {u"slightlyweathered", nullptr}},
    {u"未风化", {u"unweathered", u"fresh"}},
    {u"溶洞", {u"cave", u"cavity"}},
    {u"破碎带", {u"brokenzone", u"fracturezone"}},
    {u"软弱夹层", {u"weakseam", u"weakinterlayer"}},
}};

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

std::u16string CompactLower(std::u16string_view text) {
    std::u16string compact;
    for (char16_t c : text) {
        if (IsSpace(c)) {
            continue;
        }
        compact += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return compact;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int Index(LayerClass kind) {
    return static_cast<int>(kind);
}

}  // namespace

const std::u16string& LayerClassName(LayerClass kind) {
    static const auto names = [] {
        std::array<std::u16string, kLayerClassCount> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = kNames[i].chinese;
        }
        return texts;
    }();
    return names.at(static_cast<std::size_t>(kind));
}

const std::u16string& LayerClassList() {
    static const std::u16string list = [] {
        std::u16string text;
        for (const ClassNames& names : kNames) {
            text += (text.empty() ? u"" : u"、") + std::u16string(names.chinese);
        }
        return text;
    }();
    return list;
}

std::optional<LayerClass> ReadLayerClass(std::u16string_view text) {
    const std::u16string_view trimmed = Trimmed(text);
    const std::u16string compact = CompactLower(trimmed);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const ClassNames& names = kNames[i];
        const bool english =
            std::any_of(names.english.begin(), names.english.end(),
                        [&](const char16_t* name) { return name != nullptr && compact == name; });
        if (trimmed == names.chinese || english) {
            return static_cast<LayerClass>(i);
        }
    }
    return std::nullopt;
}

std::vector<LayerClass> ClassesInName(std::u16string_view name) {
    std::vector<LayerClass> found;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const auto kind = static_cast<LayerClass>(i);
        bool holds = name.find(kNames[i].chinese) != std::u16string_view::npos;
        if (kind == LayerClass::Cave) {
            holds = holds || name.find(u'洞') != std::u16string_view::npos;
        }
        if (holds) {
            found.push_back(kind);
        }
    }
    return found;
}

bool BearingClasses::Holds(LayerClass kind) const {
    return Index(kind) >= Index(shallowest) && Index(kind) <= Index(LayerClass::Unweathered);
}

std::optional<BearingClasses> ReadBearingClasses(std::u16string_view text) {
    const std::optional<LayerClass> kind = ReadLayerClass(text);
    if (!kind || Index(*kind) < Index(LayerClass::ModeratelyWeathered) ||
        Index(*kind) > Index(LayerClass::Unweathered)) {
        return std::nullopt;
    }
    return BearingClasses{*kind};
}

std::u16string BearingClassesText(BearingClasses bearing) {
    std::u16string text;
    for (int i = Index(bearing.shallowest); i <= Index(LayerClass::Unweathered); ++i) {
        text += (text.empty() ? u"" : u"、") + LayerClassName(static_cast<LayerClass>(i));
    }
    return text;
}

}  // namespace rokal
