#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ground/Borehole.h"
#include "ground/GroundError.h"

namespace rokal {

// How borehole files are read.
struct BoreholeReading {
    // The decimal separator every number is written with.
    char16_t decimalSeparator = u'.';
    // A workbook's layer sheet; empty: the sheet 分层, else the first visible sheet
    // that is not the holes sheet.
    std::u16string layersSheet = {};
    // A workbook's holes sheet; empty: the sheet 钻孔 where there is one.
    std::u16string holesSheet = {};
    // Larger files are refused before they are read.
    std::uintmax_t maxFileBytes = 1024u * 1024u * 1024u;
};

// A file's bytes and the name messages give it.
struct BoreholeBytes {
    std::string bytes;
    std::u16string shownName;
};

// The boreholes of a layer table and, when given, a holes table (BoreholeBuilder.h
// has both layouts). Each is a CSV file (UTF-8 or GBK, as a schedule is decoded,
// with its separators) or an .xlsx workbook, told apart by their bytes. A workbook
// given as the layer table may hold the holes table too, on its sheet 钻孔.
// Throws BoreholeFileError with every error found.
BoreholeSet ParseBoreholes(BoreholeBytes layers, std::optional<BoreholeBytes> holes,
                           const BoreholeReading& reading = {});

// ParseBoreholes on regular files: a missing file, a folder, a pipe or a device, and
// a file beyond reading.maxFileBytes is refused before it is read.
BoreholeSet ReadBoreholeFiles(const std::filesystem::path& layers,
                              const std::optional<std::filesystem::path>& holes,
                              const BoreholeReading& reading = {});

}  // namespace rokal
