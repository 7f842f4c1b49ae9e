#include "cad/GroupReader.h"

#include <cstring>

#include "cad/DxfError.h"

namespace rokal {
namespace {

constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

bool IsDwgMagic(const char* start, std::size_t size) {
    // "AC1012", "AC1015", … "AC1032": six bytes of version and no line end.
    if (size < 6 || std::memcmp(start, "AC10", 4) != 0) {
        return false;
    }
    return start[4] >= '0' && start[4] <= '9' && start[5] >= '0' && start[5] <= '9';
}

bool ParseCode(const std::string& text, int& code) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) {
        return false;
    }
    bool negative = false;
    if (text[begin] == '-') {
        negative = true;
        ++begin;
    }
    if (begin > end || end - begin >= 6) {
        return false;
    }
    int value = 0;
    for (std::size_t i = begin; i <= end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    code = negative ? -value : value;
    return true;
}

}  // namespace

DxfGroupReader::DxfGroupReader(std::istream& in) : in_(in) {}

void DxfGroupReader::CheckStart() {
    started_ = true;
    char head[32] = {};
    in_.read(head, sizeof head);
    const auto got = static_cast<std::size_t>(in_.gcount());
    in_.clear(in_.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    in_.seekg(0);
    if (!in_) {
        throw DxfError(0, "无法读取图形文件");
    }
    if (got >= sizeof kBinarySentinel - 1 &&
        std::memcmp(head, kBinarySentinel, sizeof kBinarySentinel - 1) == 0) {
        throw DxfError(0, "这是二进制 DXF 文件，无法读取：请在 CAD 中另存为 ASCII 格式的 DXF 文件");
    }
    if (IsDwgMagic(head, got)) {
        throw DxfError(0, "这是 DWG 图形文件，无法直接读取：请在 CAD 中另存为 DXF 文件（ASCII）");
    }
    if (got >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0) {
        in_.seekg(3);
    }
}

bool DxfGroupReader::ReadLine(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (line.empty()) {
                return false;
            }
            break;
        }
        if (c == '\n') {
            break;
        }
        if (line.size() >= kMaxLineBytes) {
            throw DxfError(line_ + 1, "行过长（超过 1 MB），不是可读的 DXF 文件");
        }
        if (c == '\0') {
            throw DxfError(line_ + 1, "含有空字节，不是 ASCII 格式的 DXF 文件");
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    ++line_;
    return true;
}

bool DxfGroupReader::Next(DxfGroup& group) {
    if (!started_) {
        CheckStart();
    }
    std::string codeLine;
    if (!ReadLine(codeLine)) {
        return false;
    }
    group.line = line_;
    if (!ParseCode(codeLine, group.code)) {
        throw DxfError(line_, "应为组码（整数），而是“" + codeLine.substr(0, 40) +
                                  "”：文件已损坏或不是 DXF 文件");
    }
    if (!ReadLine(group.value)) {
        throw DxfError(
            line_, "文件在组码 " + std::to_string(group.code) + " 之后中断：文件不完整（被截断）");
    }
    return true;
}

}  // namespace rokal
