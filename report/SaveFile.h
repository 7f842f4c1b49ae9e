#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "report/ReportFile.h"

namespace rokal {

// The temporary file of a save whose content is written piece by piece, such as
// an archive that goes back to a header it wrote earlier.
class SaveFile {
  public:
    virtual ~SaveFile() = default;
    // Writes bytes at offset from the file's start; false when the system refused
    // them, and the save then fails with the system's reason.
    virtual bool WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
};

// Makes a file's content as it is written: write receives the temporary file and
// returns once the content is complete, or throws ReportSaveError giving its
// reason (the path is added). Otherwise as WriteFileReplacing, whose refusals,
// temporary file and renaming it shares.
void WriteFileReplacingBy(const std::filesystem::path& path,
                          const std::function<void(SaveFile&)>& write, const DiskSync& sync = {});

}  // namespace rokal
