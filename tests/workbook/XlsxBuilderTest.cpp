// The folder a workbook is made in: its own, removed when the workbook is made,
// and the folders that killed runs left behind removed by the next run, nothing
// else.
#include "workbook/XlsxBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace rokal {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

// TMPDIR set to a folder of the test's own while it lasts.
class OwnTemporaryFolder {
  public:
    OwnTemporaryFolder() {
        path_ = fs::temp_directory_path() / ("rokal-builder-test-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        if (const char* old = std::getenv("TMPDIR")) {
            old_ = old;
        }
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        if (old_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", old_.c_str(), 1);
        }
        fs::remove_all(path_);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
    std::string old_;
};

pid_t GoneProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(XlsxBuilder, RemovesTheFoldersOfRunsThatAreGoneAndNothingElse) {
    const OwnTemporaryFolder temp;
    const fs::path& base = temp.Path();
    const std::string gone = std::to_string(GoneProcess());
    const std::string mine = std::to_string(::getpid());
    const auto folder = [&](const std::string& name) {
        fs::create_directories(base / name);
        std::ofstream(base / name / "workbook.xlsx") << "x";
        return base / name;
    };
    folder("rokal-xlsx-" + gone + "-0123456789abcdef");
    folder("rokal-xlsx-" + mine + "-0123456789abcdef");
    folder("rokal-xlsx-1-0123456789abcdef");
    const fs::path earlier = folder("rokal-xlsx-0123456789abcdef");
    fs::last_write_time(earlier, fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder("rokal-xlsx-fedcba9876543210");
    folder("rokal-xlsx-" + gone + "-0123");
    folder("rokal-xlsx-" + gone + "-0123456789ABCDEF");
    std::ofstream(base / ("rokal-xlsx-" + gone + "-1111111111111111")) << "a file";
    const fs::path target = folder("target");
    fs::create_directory_symlink(target, base / ("rokal-xlsx-" + gone + "-2222222222222222"));

    fs::path made;
    {
        XlsxBuilder builder;
        for (const fs::directory_entry& entry : fs::directory_iterator(base)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("rokal-xlsx-" + mine + "-", 0) == 0 &&
                name.find("0123456789abcdef") == std::string::npos) {
                made = entry.path();
            }
        }
        EXPECT_FALSE(made.empty());
        builder.Finish();
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(fs::exists(base / ("rokal-xlsx-" + gone + "-0123456789abcdef")));
    EXPECT_FALSE(fs::exists(earlier));
    for (const std::string& kept :
         {"rokal-xlsx-" + mine + "-0123456789abcdef", std::string("rokal-xlsx-1-0123456789abcdef"),
          std::string("rokal-xlsx-fedcba9876543210"), "rokal-xlsx-" + gone + "-0123",
          "rokal-xlsx-" + gone + "-0123456789ABCDEF", "rokal-xlsx-" + gone + "-1111111111111111",
          "rokal-xlsx-" + gone + "-2222222222222222", std::string("target/workbook.xlsx")}) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(base / kept))) << kept;
    }
}

#endif

}  // namespace
}  // namespace rokal
