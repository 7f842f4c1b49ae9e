#pragma once

#include <stdexcept>
#include <string>

namespace rokal {

// A drawing that cannot be read for sure: the message names the file's line (the
// group code's line) where reading stopped, "第12行：…", in UTF-8.
class DxfError : public std::runtime_error {
  public:
    DxfError(long long line, const std::string& message)
        : std::runtime_error(line > 0 ? "第" + std::to_string(line) + "行：" + message : message),
          line_(line) {}

    long long Line() const { return line_; }

  private:
    long long line_;
};

}  // namespace rokal
