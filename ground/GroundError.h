#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rokal {

// Borehole files that cannot be used: one that cannot be read at all, or any cell
// that is wrong (a hole without layers, depths that do not increase, a cell that
// is no number, an unknown class, ...). Each message (UTF-8) names the file, the
// line or the sheet and cell, and the column; what() joins them a line each.
class BoreholeFileError : public std::runtime_error {
  public:
    explicit BoreholeFileError(std::vector<std::string> messages);
    explicit BoreholeFileError(const std::string& message)
        : BoreholeFileError(std::vector<std::string>{message}) {}

    const std::vector<std::string>& Messages() const { return messages_; }

  private:
    std::vector<std::string> messages_;
};

}  // namespace rokal
