#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/SaveFile.h"

namespace rokal::docx {

// Where minizip writes an archive: the file (or memory) behind it, gathered into
// pieces of up to kPiece bytes, so that the many small writes of the headers cost
// one write each piece. A write back into bytes already passed on goes straight
// through; the first refusal refuses every write after it.
class ZipOutput {
  public:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;

    explicit ZipOutput(SaveFile& file) : file_(file) {}

    // False when the file refused bytes, now or earlier.
    bool WriteAt(std::uint64_t offset, std::string_view bytes);
    // Passes on the bytes gathered; false when the file refused them.
    bool Flush();

    std::uint64_t at = 0;    // where minizip writes next
    std::uint64_t size = 0;  // the archive's length so far

  private:
    SaveFile& file_;
    std::string piece_;
    std::uint64_t pieceAt_ = 0;  // the offset of piece_'s first byte
    bool failed_ = false;
};

// A zip archive written with minizip: each part deflated as it comes, dated
// 1980-01-01 so that the same document gives the same bytes. Every call of
// minizip is checked (and counted as a step of WriteFaults.h): a refusal throws
// ReportSaveError naming the part.
class ZipPackage {
  public:
    explicit ZipPackage(SaveFile& file);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Adds a whole part under its name inside the archive ("word/document.xml").
    void Add(const std::string& name, std::string_view bytes);

    // A part written piece by piece: Begin, any number of Write, End.
    void Begin(const std::string& name);
    void Write(std::string_view bytes);
    void End();

    // Writes the archive's directory; the package takes no more parts afterwards.
    void Finish();

  private:
    void Deflate(std::string_view bytes);

    ZipOutput output_;
    void* zip_ = nullptr;
    std::string part_;     // the part being written
    std::string pending_;  // its bytes not yet handed to minizip
};

// An archive made in memory.
class MemoryFile : public SaveFile {
  public:
    bool WriteAt(std::uint64_t offset, std::string_view bytes) override;
    std::string bytes;
};

}  // namespace rokal::docx
