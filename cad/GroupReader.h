#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace rokal {

// One pair of an ASCII drawing: the group code and its value line as written
// (without the line end), and the line the code stands on.
struct DxfGroup {
    int code = 0;
    std::string value;
    long long line = 0;
};

// Reads the group-code stream of an ASCII DXF file pair by pair, with lines ended by
// CR LF or LF, keeping one pair in memory. A binary DXF file, a DWG file, a code that
// is no integer, a line longer than kMaxLineBytes and a file that ends inside a pair
// are DxfError naming the line.
class DxfGroupReader {
  public:
    static constexpr std::size_t kMaxLineBytes = 1 << 20;

    explicit DxfGroupReader(std::istream& in);

    // The next pair; false at the end of the input (after a whole pair).
    bool Next(DxfGroup& group);
    long long LastLine() const { return line_; }

  private:
    bool ReadLine(std::string& line);
    void CheckStart();

    std::istream& in_;
    long long line_ = 0;
    bool started_ = false;
};

}  // namespace rokal
