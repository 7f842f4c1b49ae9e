// Any bytes as a project file (.rokal). Reading gives a project or a
// ProjectFileError whose message is UTF-8 text, never anything else; a project
// read writes to bytes that read back and write to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/ProjectFile.h"
#include "report/CodePage.h"

using namespace rokal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Project project;
    try {
        project = ParseProject(bytes);
    } catch (const ProjectFileError& error) {
        if (!IsValidUtf8(error.what())) {
            std::abort();
        }
        return 0;
    }
    const std::string written = ProjectBytes(project);
    if (ProjectBytes(ParseProject(written)) != written) {
        std::abort();
    }
    return 0;
}
