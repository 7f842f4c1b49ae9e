// The paths a program has made and not finished with are removed when it is
// stopped by a signal, and the program then ends as the signal ends it.
#include "report/InterruptCleanup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace rokal {
namespace {

namespace fs = std::filesystem;

TEST(InterruptCleanup, TellsAProcessThatIsGoneFromOneThatRuns) {
    EXPECT_FALSE(ProcessIsGone(CurrentProcessId()));
    EXPECT_TRUE(ProcessIsGone(0x7FFFFFF0));
}

#ifndef _WIN32

fs::path Scratch(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("rokal-interrupt-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A child that lists a file and a folder (with a file in it), makes a third path
// and takes it off the list, says so through a pipe, and waits to be stopped.
// When ignoreHangup, it is started with SIGHUP ignored, as "nohup" starts a program.
pid_t ListingChild(const fs::path& folder, int ready, bool ignoreHangup = false) {
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    if (ignoreHangup) {
        ::signal(SIGHUP, SIG_IGN);
    }
    RemoveTemporariesOnInterrupt();
    InterruptRemoval file;
    InterruptRemoval inside;
    InterruptRemoval kept;
    const fs::path part = folder / "book.pdf.rokal-0123456789abcdef.part";
    file.Create(part, InterruptRemoval::Kind::File,
                [&] { return static_cast<bool>(std::ofstream(part) << "x"); });
    inside.Create(folder / "rokal-xlsx-1", InterruptRemoval::Kind::Folder, [&] {
        return fs::create_directory(folder / "rokal-xlsx-1") &&
               static_cast<bool>(std::ofstream(folder / "rokal-xlsx-1" / "workbook.xlsx") << "x");
    });
    kept.Create(folder / "results.xlsx", InterruptRemoval::Kind::File,
                [&] { return static_cast<bool>(std::ofstream(folder / "results.xlsx") << "x"); });
    kept.Release();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) {
        ::_exit(3);
    }
    for (;;) {
        ::pause();
    }
}

TEST(InterruptCleanup, AStopRemovesTheListedPathsAndEndsAsTheSignalDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path folder = Scratch("stop");
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ListingChild(folder, pipe[1]);
        ::close(pipe[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipe[0], &byte, 1), 1);
        ::close(pipe[0]);
        ASSERT_TRUE(fs::exists(folder / "rokal-xlsx-1" / "workbook.xlsx"));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_FALSE(fs::exists(folder / "book.pdf.rokal-0123456789abcdef.part"));
        EXPECT_FALSE(fs::exists(folder / "rokal-xlsx-1"));
        EXPECT_TRUE(fs::exists(folder / "results.xlsx"));
        fs::remove_all(folder);
    }
}

// A program started with a signal ignored (as "nohup" starts it) keeps it ignored.
TEST(InterruptCleanup, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
    const fs::path folder = Scratch("ignored");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ListingChild(folder, pipe[1], true);
    ::close(pipe[1]);
    char byte = 0;
    ASSERT_EQ(::read(pipe[0], &byte, 1), 1);
    ::close(pipe[0]);
    ::kill(child, SIGHUP);
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(fs::exists(folder / "rokal-xlsx-1"));
    fs::remove_all(folder);
}

#endif

}  // namespace
}  // namespace rokal
