#include "docx/ZipPackage.h"

#include <zip.h>

#include <algorithm>
#include <cstring>

#include "report/WriteFaults.h"

namespace rokal::docx {

namespace {

// A part's bytes go to minizip in pieces of this size.
constexpr std::size_t kDeflatePiece = std::size_t{64} << 10;

// minizip's file functions over a ZipOutput. An archive being created is never
// read.
voidpf ZCALLBACK FileOpen(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK FileRead(voidpf, voidpf, void*, uLong) {
    return 0;
}

uLong ZCALLBACK FileWrite(voidpf, voidpf stream, const void* in, uLong size) {
    auto* output = static_cast<ZipOutput*>(stream);
    if (!output->WriteAt(output->at, {static_cast<const char*>(in), size})) {
        return 0;
    }
    output->at += size;
    output->size = std::max(output->size, output->at);
    return size;
}

ZPOS64_T ZCALLBACK FileTell(voidpf, voidpf stream) {
    return static_cast<ZipOutput*>(stream)->at;
}

long ZCALLBACK FileSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* output = static_cast<ZipOutput*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = output->at;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = output->size;
    }
    output->at = base + offset;
    return 0;
}

int ZCALLBACK FileClose(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK FileError(voidpf, voidpf) {
    return 0;
}

// A minizip call's result, or a failure a test injected into it.
bool Done(int result) {
    return !WriteStepFails() && result == ZIP_OK;
}

}  // namespace

bool ZipOutput::WriteAt(std::uint64_t offset, std::string_view bytes) {
    if (failed_) {
        return false;
    }
    if (offset < pieceAt_) {
        // Back before the piece, as minizip goes back to a part's header.
        const auto before =
            static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), pieceAt_ - offset));
        failed_ = !file_.WriteAt(offset, bytes.substr(0, before));
        bytes.remove_prefix(before);
        offset += before;
        if (failed_ || bytes.empty()) {
            return !failed_;
        }
    }
    if (offset > pieceAt_ + piece_.size()) {
        if (!Flush()) {
            return false;
        }
        pieceAt_ = offset;
    }
    const auto from = static_cast<std::size_t>(offset - pieceAt_);
    if (from + bytes.size() > piece_.size()) {
        piece_.resize(from + bytes.size());
    }
    std::memcpy(piece_.data() + from, bytes.data(), bytes.size());
    return piece_.size() < kPiece || Flush();
}

bool ZipOutput::Flush() {
    if (!failed_ && !piece_.empty()) {
        failed_ = !file_.WriteAt(pieceAt_, piece_);
        pieceAt_ += piece_.size();
        piece_.clear();
    }
    return !failed_;
}

bool MemoryFile::WriteAt(std::uint64_t offset, std::string_view in) {
    const auto at = static_cast<std::size_t>(offset);
    if (at + in.size() > bytes.size()) {
        bytes.resize(at + in.size());
    }
    std::memcpy(bytes.data() + at, in.data(), in.size());
    return true;
}

ZipPackage::ZipPackage(SaveFile& file) : output_(file) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = &FileOpen;
    functions.zread_file = &FileRead;
    functions.zwrite_file = &FileWrite;
    functions.ztell64_file = &FileTell;
    functions.zseek64_file = &FileSeek;
    functions.zclose_file = &FileClose;
    functions.zerror_file = &FileError;
    functions.opaque = &output_;
    zip_ = WriteStepFails() ? nullptr
                            : zipOpen2_64("document", APPEND_STATUS_CREATE, nullptr, &functions);
    if (zip_ == nullptr) {
        throw ReportSaveError("无法创建 Word 文档的压缩包");
    }
}

ZipPackage::~ZipPackage() {
    if (zip_ != nullptr) {
        zipClose(zip_, nullptr);
    }
}

void ZipPackage::Add(const std::string& name, std::string_view bytes) {
    Begin(name);
    Write(bytes);
    End();
}

void ZipPackage::Begin(const std::string& name) {
    part_ = name;
    pending_.clear();
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    if (!Done(zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0))) {
        throw ReportSaveError("无法把 " + part_ + " 写入 Word 文档");
    }
}

void ZipPackage::Write(std::string_view bytes) {
    if (pending_.size() + bytes.size() < kDeflatePiece) {
        pending_.append(bytes);
        return;
    }
    Deflate(pending_);
    pending_.clear();
    if (bytes.size() < kDeflatePiece) {
        pending_.append(bytes);
    } else {
        Deflate(bytes);
    }
}

void ZipPackage::End() {
    Deflate(pending_);
    pending_.clear();
    if (!Done(zipCloseFileInZip(zip_))) {
        throw ReportSaveError("无法把 " + part_ + " 写入 Word 文档");
    }
}

void ZipPackage::Deflate(std::string_view bytes) {
    // zipWriteInFileInZip takes an unsigned count: a larger text goes in parts.
    do {
        const std::size_t count = std::min(bytes.size(), kDeflatePiece * 16);
        if (!Done(zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(count)))) {
            throw ReportSaveError("无法把 " + part_ + " 写入 Word 文档");
        }
        bytes.remove_prefix(count);
    } while (!bytes.empty());
}

void ZipPackage::Finish() {
    void* zip = zip_;
    zip_ = nullptr;
    if (!Done(zipClose(zip, nullptr)) || !output_.Flush()) {
        throw ReportSaveError("无法完成 Word 文档的压缩包");
    }
}

}  // namespace rokal::docx
