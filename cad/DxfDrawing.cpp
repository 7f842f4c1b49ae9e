#include "cad/DxfDrawing.h"

#include "cad/DxfError.h"
#include "cad/DxfText.h"
#include "cad/GroupReader.h"
#include "report/CodePage.h"

namespace rokal {
namespace {

const char* const kSupportedVersions[] = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018",
                                          "AC1021", "AC1024", "AC1027", "AC1032"};

Decimal ReadNumber(const DxfGroup& group) {
    const std::optional<Decimal> value = Decimal::Read(std::string_view(group.value));
    if (!value) {
        throw DxfError(group.line + 1, "组码 " + std::to_string(group.code) + " 的值“" +
                                           group.value.substr(0, 40) + "”不是数");
    }
    // No plan holds a number this large; beyond it, products of nested blocks
    // would grow without bound.
    static const Decimal kLargest(1000000000000LL);
    if (*value > kLargest || *value < -kLargest) {
        throw DxfError(group.line + 1, "组码 " + std::to_string(group.code) + " 的值“" +
                                           group.value.substr(0, 40) + "”超出可读的范围（±10¹²）");
    }
    return *value;
}

int ReadInteger(const DxfGroup& group) {
    const Decimal value = ReadNumber(group);
    if (value.Trimmed().Scale() != 0 || value.Units() > 1000000000 || value.Units() < -1000000000) {
        throw DxfError(group.line + 1, "组码 " + std::to_string(group.code) + " 的值“" +
                                           group.value.substr(0, 40) + "”不是整数");
    }
    return static_cast<int>(value.Trimmed().Units());
}

std::optional<DxfEntityKind> KindOf(const std::string& name) {
    if (name == "INSERT") {
        return DxfEntityKind::Insert;
    }
    if (name == "CIRCLE") {
        return DxfEntityKind::Circle;
    }
    if (name == "TEXT") {
        return DxfEntityKind::Text;
    }
    if (name == "MTEXT") {
        return DxfEntityKind::MText;
    }
    return std::nullopt;
}

// The entity being read, with what is only needed until it ends.
struct OpenEntity {
    DxfEntity entity;
    bool paperSpace = false;
    std::optional<Decimal> secondX;
    std::optional<Decimal> secondY;
    int horizontal = 0;
    int vertical = 0;
    int columns = 1;
    int rows = 1;
    Decimal extrusion[3] = {Decimal(0), Decimal(0), Decimal(1)};
    std::string textBytes;
    long long textLine = 0;  // the line of its first text value
};

class DrawingReader {
  public:
    explicit DrawingReader(std::istream& in) : groups_(in) {}

    DxfDrawing Read() {
        while (Next()) {
            if (group_.code != 0) {
                continue;
            }
            if (group_.value == "EOF") {
                return std::move(drawing_);
            }
            if (group_.value != "SECTION") {
                throw DxfError(group_.line,
                               "应为 SECTION 或 EOF，而是“" + group_.value.substr(0, 40) + "”");
            }
            ReadSection();
        }
        throw DxfError(groups_.LastLine(), "文件没有结尾的 EOF：文件不完整（被截断）");
    }

  private:
    bool Next() {
        if (pushedBack_) {
            pushedBack_ = false;
            return true;
        }
        return groups_.Next(group_);
    }
    void PushBack() { pushedBack_ = true; }
    void NextOrTruncated() {
        if (!Next()) {
            throw DxfError(groups_.LastLine(), "文件在段中结束：文件不完整（被截断）");
        }
    }

    std::u16string Decode(const std::string& bytes, long long line) const {
        return DecodeDxfText(bytes, encoding_, drawing_.codePage, line);
    }

    void ReadSection() {
        NextOrTruncated();
        if (group_.code != 2) {
            throw DxfError(group_.line, "SECTION 之后应为段名（组码 2）");
        }
        const std::string name = group_.value;
        if (name == "HEADER") {
            ReadHeader();
        } else if (name == "BLOCKS") {
            ReadBlocks();
        } else if (name == "ENTITIES") {
            ReadEntities(drawing_.modelSpace, true);
        } else {
            SkipSection();
        }
    }

    void SkipSection() {
        for (;;) {
            NextOrTruncated();
            if (group_.code == 0 && group_.value == "ENDSEC") {
                return;
            }
            if (group_.code == 0 && (group_.value == "SECTION" || group_.value == "EOF")) {
                throw DxfError(group_.line, "段没有以 ENDSEC 结束：文件已损坏");
            }
        }
    }

    void ReadHeader() {
        std::string variable;
        for (;;) {
            NextOrTruncated();
            if (group_.code == 0) {
                if (group_.value != "ENDSEC") {
                    throw DxfError(group_.line, "HEADER 段没有以 ENDSEC 结束：文件已损坏");
                }
                break;
            }
            if (group_.code == 9) {
                variable = group_.value;
            } else if (variable == "$ACADVER" && group_.code == 1) {
                drawing_.version = group_.value;
                CheckVersion();
            } else if (variable == "$DWGCODEPAGE" && group_.code == 3) {
                drawing_.codePage = group_.value;
            } else if (variable == "$INSUNITS" && group_.code == 70) {
                drawing_.insUnits = ReadInteger(group_);
                drawing_.insUnitsLine = group_.line + 1;
            }
        }
        encoding_ = EncodingOf(drawing_.version, drawing_.codePage);
    }

    void CheckVersion() {
        for (const char* version : kSupportedVersions) {
            if (drawing_.version == version) {
                return;
            }
        }
        throw DxfError(group_.line + 1, "DXF 版本“" + drawing_.version.substr(0, 20) +
                                            "”不可读：可读 R12 与 AutoCAD 2000 至 2018 的 DXF "
                                            "文件（AC1009、AC1015 至 AC1032）");
    }

    void ReadBlocks() {
        for (;;) {
            NextOrTruncated();
            if (group_.code != 0) {
                continue;
            }
            if (group_.value == "ENDSEC") {
                return;
            }
            if (group_.value != "BLOCK") {
                throw DxfError(group_.line,
                               "BLOCKS 段中应为 BLOCK，而是“" + group_.value.substr(0, 40) + "”");
            }
            ReadBlock();
        }
    }

    void ReadBlock() {
        DxfBlock block;
        block.line = group_.line;
        for (;;) {
            NextOrTruncated();
            if (group_.code == 0) {
                break;
            }
            if (group_.code == 2) {
                block.name = Decode(group_.value, group_.line + 1);
            } else if (group_.code == 10) {
                block.base.x = ReadNumber(group_);
            } else if (group_.code == 20) {
                block.base.y = ReadNumber(group_);
            }
        }
        PushBack();
        ReadEntities(block.entities, false);
        if (block.name.empty()) {
            throw DxfError(block.line, "图块没有名称");
        }
        std::u16string key = BlockKey(block.name);
        if (!drawing_.blocks.emplace(key, std::move(block)).second) {
            throw DxfError(group_.line, "图块名称重复：" + Utf16ToUtf8(key));
        }
    }

    // Entities up to ENDSEC (the entities section) or ENDBLK (a block).
    void ReadEntities(std::vector<DxfEntity>& into, bool section) {
        bool attributesOpen = false;
        for (;;) {
            NextOrTruncated();
            if (group_.code != 0) {
                continue;
            }
            const std::string& name = group_.value;
            if (name == (section ? "ENDSEC" : "ENDBLK")) {
                if (!section) {
                    SkipToNextEntity();
                }
                return;
            }
            if (name == "SECTION" || name == "EOF" || name == "ENDSEC" || name == "BLOCK" ||
                name == "ENDBLK") {
                throw DxfError(group_.line, section ? "ENTITIES 段没有以 ENDSEC 结束：文件已损坏"
                                                    : "图块没有以 ENDBLK 结束：文件已损坏");
            }
            if (name == "ATTRIB") {
                ReadAttribute(attributesOpen && !into.empty() ? &into.back() : nullptr);
                continue;
            }
            if (name == "SEQEND") {
                attributesOpen = false;
                continue;
            }
            const std::optional<DxfEntityKind> kind = KindOf(name);
            attributesOpen = false;
            if (!kind) {
                continue;
            }
            OpenEntity open;
            open.entity.kind = *kind;
            open.entity.line = group_.line;
            ReadEntityGroups(open);
            if (open.paperSpace) {
                continue;
            }
            into.push_back(Finish(std::move(open)));
            attributesOpen = *kind == DxfEntityKind::Insert;
        }
    }

    void SkipToNextEntity() {
        for (;;) {
            NextOrTruncated();
            if (group_.code == 0) {
                PushBack();
                return;
            }
        }
    }

    void ReadAttribute(DxfEntity* insert) {
        DxfAttribute attribute;
        std::string bytes;
        long long textLine = 0;
        for (;;) {
            NextOrTruncated();
            if (group_.code == 0) {
                PushBack();
                break;
            }
            if (group_.code == 2) {
                attribute.tag = Decode(group_.value, group_.line + 1);
            } else if (group_.code == 1) {
                bytes = group_.value;
                textLine = group_.line + 1;
            }
        }
        if (insert != nullptr) {
            attribute.text = DxfPlainText(Decode(bytes, textLine), false);
            insert->attributes.push_back(std::move(attribute));
        }
    }

    void ReadEntityGroups(OpenEntity& open) {
        DxfEntity& entity = open.entity;
        for (;;) {
            NextOrTruncated();
            const DxfGroup& g = group_;
            switch (g.code) {
                case 0:
                    PushBack();
                    return;
                case 8:
                    entity.layer = Decode(g.value, g.line + 1);
                    break;
                case 2:
                    if (entity.kind == DxfEntityKind::Insert) {
                        entity.block = Decode(g.value, g.line + 1);
                    }
                    break;
                case 1:
                    open.textLine = open.textLine == 0 ? g.line + 1 : open.textLine;
                    open.textBytes += g.value;
                    break;
                case 3:
                    if (entity.kind == DxfEntityKind::MText) {
                        open.textLine = open.textLine == 0 ? g.line + 1 : open.textLine;
                        open.textBytes += g.value;  // the chunks before the last, in order
                    }
                    break;
                case 10:
                    entity.point.x = ReadNumber(g);
                    break;
                case 20:
                    entity.point.y = ReadNumber(g);
                    break;
                case 11:
                    open.secondX = ReadNumber(g);
                    break;
                case 21:
                    open.secondY = ReadNumber(g);
                    break;
                default:
                    ReadNumberGroup(open);
                    break;
            }
        }
    }

    void ReadNumberGroup(OpenEntity& open) {
        DxfEntity& entity = open.entity;
        const DxfGroup& g = group_;
        const bool insert = entity.kind == DxfEntityKind::Insert;
        switch (g.code) {
            case 40:
                if (entity.kind == DxfEntityKind::Circle) {
                    entity.radius = ReadNumber(g);
                }
                break;
            case 41:
                if (insert) {
                    entity.xScale = ReadNumber(g);
                }
                break;
            case 42:
                if (insert) {
                    entity.yScale = ReadNumber(g);
                }
                break;
            case 50:
                if (insert) {
                    entity.rotation = ReadNumber(g);
                }
                break;
            case 67:
                open.paperSpace = ReadInteger(g) != 0;
                break;
            case 70:
                if (insert) {
                    open.columns = ReadInteger(g);
                }
                break;
            case 71:
                if (insert) {
                    open.rows = ReadInteger(g);
                }
                break;
            case 72:
                open.horizontal = ReadInteger(g);
                break;
            case 73:
                open.vertical = ReadInteger(g);
                break;
            case 210:
            case 220:
            case 230:
                open.extrusion[(g.code - 210) / 10] = ReadNumber(g);
                break;
            default:
                break;
        }
    }

    DxfEntity Finish(OpenEntity open) {
        DxfEntity& entity = open.entity;
        const bool flat = open.extrusion[0].Sign() == 0 && open.extrusion[1].Sign() == 0 &&
                          open.extrusion[2].Sign() != 0;
        if (!flat) {
            throw DxfError(entity.line,
                           "实体不在平面图的平面内（拉伸方向不是 Z 轴）：请在 CAD "
                           "中将其转为平面内的实体");
        }
        entity.mirrored = open.extrusion[2].Sign() < 0 && entity.kind != DxfEntityKind::MText;
        if (entity.kind == DxfEntityKind::Insert && (open.columns > 1 || open.rows > 1)) {
            throw DxfError(entity.line,
                           "阵列插入的图块（MINSERT）无法读取：请在 CAD 中分解为单个图块");
        }
        if (entity.kind == DxfEntityKind::Text && (open.horizontal != 0 || open.vertical != 0) &&
            open.secondX && open.secondY) {
            entity.point = {*open.secondX, *open.secondY};
        }
        if (entity.kind == DxfEntityKind::Text || entity.kind == DxfEntityKind::MText) {
            entity.text = DxfPlainText(Decode(open.textBytes, open.textLine),
                                       entity.kind == DxfEntityKind::MText);
        }
        return std::move(entity);
    }

    DxfGroupReader groups_;
    DxfGroup group_;
    bool pushedBack_ = false;
    DxfDrawing drawing_;
    DxfEncoding encoding_ = DxfEncoding::Cp1252;
};

}  // namespace

std::u16string BlockKey(std::u16string_view name) {
    std::u16string key(name);
    for (char16_t& c : key) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return key;
}

const DxfBlock* DxfDrawing::FindBlock(const std::u16string& name) const {
    const auto found = blocks.find(BlockKey(name));
    return found == blocks.end() ? nullptr : &found->second;
}

DxfDrawing ReadDxfDrawing(std::istream& in) {
    return DrawingReader(in).Read();
}

}  // namespace rokal
