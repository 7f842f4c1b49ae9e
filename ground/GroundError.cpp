#include "ground/GroundError.h"

namespace rokal {
namespace {

std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) {
        text += (text.empty() ? "" : "\n") + message;
    }
    return text;
}

}  // namespace

BoreholeFileError::BoreholeFileError(std::vector<std::string> messages)
    : std::runtime_error(Joined(messages)), messages_(std::move(messages)) {}

}  // namespace rokal
