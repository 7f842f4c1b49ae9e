#include "workbook/XlsxBuilder.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "report/InterruptCleanup.h"
#include "report/TemporaryFiles.h"
#include "report/WriteFaults.h"
#include "workbook/WorkbookError.h"

namespace rokal {

namespace fs = std::filesystem;

namespace {

constexpr int kFolderNameTries = 16;
const char kWorkbookName[] = "workbook.xlsx";

[[noreturn]] void Fail(const std::string& message) {
    throw WorkbookError(message);
}

constexpr char kFolderPrefix[] = "rokal-xlsx-";
constexpr std::size_t kTokenDigits = 16;

bool IsHex(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The process a folder of ours was made by: "rokal-xlsx-<process>-<16 hex
// digits>". 0 for a folder of an earlier version, "rokal-xlsx-<16 hex digits>";
// nullopt for any other name.
std::optional<std::uint64_t> FolderProcess(const std::string& name) {
    if (name.rfind(kFolderPrefix, 0) != 0) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(name).substr(sizeof kFolderPrefix - 1);
    const std::size_t dash = rest.find('-');
    const std::string_view token = dash == std::string_view::npos ? rest : rest.substr(dash + 1);
    if (token.size() != kTokenDigits || !IsHex(token)) {
        return std::nullopt;
    }
    if (dash == std::string_view::npos) {
        return 0;
    }
    std::uint64_t process = 0;
    const std::string_view digits = rest.substr(0, dash);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc() || end != digits.data() + digits.size() || process == 0) {
        return std::nullopt;
    }
    return process;
}

bool IsStale(const fs::directory_entry& entry, std::uint64_t process) {
    if (process != 0) {
        return process != CurrentProcessId() && ProcessIsGone(process);
    }
    std::error_code error;
    const fs::file_time_type changed = entry.last_write_time(error);
    return !error && fs::file_time_type::clock::now() - changed > kStaleTemporaryAge;
}

// Removes the folders of ours that a stopped or killed run left in the
// temporary folder: named as ours, folders (not links), owned by this user, and
// made by a process that is gone (or, named as an earlier version named them,
// unchanged for kStaleTemporaryAge).
void RemoveStaleFolders(const fs::path& base) {
    std::error_code error;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::optional<std::uint64_t> process =
            FolderProcess(it->path().filename().u8string());
        std::error_code typeError;
        if (process && !it->is_symlink(typeError) && it->is_directory(typeError) &&
            IsOwnedByThisUser(it->path()) && IsStale(*it, *process)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// A new folder only this user may enter, under the system's temporary folder,
// listed for removal should the program be stopped.
fs::path CreatePrivateFolder(InterruptRemoval& listing) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        Fail("找不到临时文件夹：" + error.message());
    }
    RemoveStaleFolders(base);
    for (int i = 0; i < kFolderNameTries; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%llu-%016llx", kFolderPrefix,
                      static_cast<unsigned long long>(CurrentProcessId()),
                      static_cast<unsigned long long>(RandomToken()));
        const fs::path folder = base / name;
        if (listing.Create(folder, InterruptRemoval::Kind::Folder,
                           [&] { return fs::create_directory(folder, error); })) {
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
            return folder;
        }
        if (error) {
            break;
        }
    }
    Fail("无法在临时文件夹 " + base.u8string() + " 中建立工作簿：" + error.message());
}

}  // namespace

void CheckWrite(lxw_error error, std::string_view what) {
    if (error == LXW_NO_ERROR && WriteStepFails()) {
        error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    if (error != LXW_NO_ERROR) {
        throw WorkbookError("无法写入工作簿的 " + std::string(what) + "：" + lxw_strerror(error));
    }
}

XlsxBuilder::XlsxBuilder() : folder_(CreatePrivateFolder(listing_)) {
    const std::string folder = folder_.u8string();
    const std::string file = (folder_ / kWorkbookName).u8string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(folder.c_str());
    workbook_ = WriteStepFails() ? nullptr : workbook_new_opt(file.c_str(), &options);
    if (workbook_ == nullptr) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        listing_.Release();
        Fail("无法建立工作簿");
    }
}

XlsxBuilder::~XlsxBuilder() {
    if (workbook_ != nullptr) {
        // Frees the workbook; the file it writes is removed with the folder.
        workbook_close(workbook_);
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    listing_.Release();
}

lxw_worksheet* XlsxBuilder::AddSheet(const std::string& name) {
    CheckWrite(workbook_validate_sheet_name(workbook_, name.c_str()), "工作表名 " + name);
    lxw_worksheet* sheet =
        WriteStepFails() ? nullptr : workbook_add_worksheet(workbook_, name.c_str());
    if (sheet == nullptr) {
        Fail("无法建立工作表 " + name);
    }
    return sheet;
}

lxw_format* XlsxBuilder::AddFormat() {
    lxw_format* format = WriteStepFails() ? nullptr : workbook_add_format(workbook_);
    if (format == nullptr) {
        Fail("无法写入工作簿的单元格格式");
    }
    return format;
}

std::string XlsxBuilder::Finish() {
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    CheckWrite(workbook_close(workbook), "文件");
    const fs::path file = folder_ / kWorkbookName;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (error || !in.is_open() || in.bad() || bytes.size() != size || WriteStepFails()) {
        Fail("无法读回写好的工作簿");
    }
    return bytes;
}

}  // namespace rokal
