#include "workbook/SharedStrings.h"

#include "workbook/WorkbookError.h"
#include "workbook/XlsxPackage.h"
#include "workbook/XlsxText.h"
#include "workbook/XmlParts.h"

namespace rokal {

namespace {

[[noreturn]] void Refuse(const std::string& what) {
    throw WorkbookError("工作簿的" + what + "，超出桩表所需，不能读取");
}

[[noreturn]] void RefuseLong(std::size_t index) {
    Refuse("第 " + std::to_string(index + 1) + " 条共享文字超过一个单元格能容纳的 " +
           std::to_string(kMaxCellCharacters) + " 个字符");
}

// "<si>" holds "<t>" or runs "<r><t>"; "<rPh><t>" is a phonetic guide.
class SharedStringsHandler : public XmlHandler {
  public:
    void Start(std::string_view name, const XmlAttributes&) override {
        if (name == "si") {
            if (texts.Size() >= kMaxSharedStrings) {
                Refuse("共享文字超过 " + std::to_string(kMaxSharedStrings) + " 条");
            }
            current_.clear();
            phoneticDepth_ = 0;
        } else if (name == "rPh") {
            ++phoneticDepth_;
        } else if (name == "t") {
            inText_ = phoneticDepth_ == 0;
        }
    }
    void End(std::string_view name) override {
        if (name == "si") {
            const std::string text = UnescapeCellText(current_);
            if (Utf16Length(text) > kMaxCellCharacters) {
                RefuseLong(texts.Size());
            }
            if (!texts.Add(text)) {
                Refuse("共享文字合计超过 " + std::to_string(kMaxSharedStringBytes >> 20) + " MB");
            }
        } else if (name == "rPh") {
            --phoneticDepth_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void Text(std::string_view text) override {
        if (!inText_) {
            return;
        }
        if (current_.size() + text.size() > kMaxEscapedCellBytes) {
            RefuseLong(texts.Size());
        }
        current_ += text;
    }

    SharedStrings texts;

  private:
    std::string current_;
    int phoneticDepth_ = 0;
    bool inText_ = false;
};

}  // namespace

bool SharedStrings::Add(std::string_view text) {
    if (texts_.size() + text.size() > kMaxSharedStringBytes) {
        return false;
    }
    texts_ += text;
    ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    return true;
}

SharedStrings ReadSharedStrings(const PackageParts& parts, const std::string& part) {
    if (part.empty()) {
        return {};
    }
    SharedStringsHandler handler;
    ParseXmlPart(parts, part, kMaxSheetPartBytes, handler);
    return std::move(handler.texts);
}

}  // namespace rokal
