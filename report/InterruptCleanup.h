#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace rokal {

// Paths this process has created and not yet finished with, removed should the
// program be stopped: a save's temporary file beside its target, the folder a
// workbook is made in. rokal-cli installs the removal at its start
// (RemoveTemporariesOnInterrupt); a path listed in a program that has not
// installed it is simply never removed on a signal.
class InterruptRemoval {
  public:
    enum class Kind { File, Folder };

    InterruptRemoval() = default;
    ~InterruptRemoval() { Release(); }
    InterruptRemoval(const InterruptRemoval&) = delete;
    InterruptRemoval& operator=(const InterruptRemoval&) = delete;

    // Calls create, which makes path and returns true when it did, and lists path
    // when it did, in one step: a stop cannot fall between making the path and
    // listing it. Returns what create returned.
    bool Create(const std::filesystem::path& path, Kind kind, const std::function<bool()>& create);

    // Takes the path off the list (it was removed, or handed on as a save's
    // temporary file is once it is renamed over its target).
    void Release();

  private:
    std::uint64_t id_ = 0;
};

// Installs the removal of the listed paths when the program is stopped: on POSIX
// by SIGINT, SIGTERM or SIGHUP (a signal the program was started with ignored
// stays ignored), on Windows by Ctrl+C, Ctrl+Break or the closing of its console.
// The program then ends as the signal would have ended it. Call it once, at the
// start of main, before any other thread starts: on POSIX the signals are blocked
// in every thread and waited for on a thread of its own, so that the removal runs
// outside a signal handler.
void RemoveTemporariesOnInterrupt();

// Removes every listed path and keeps the list locked, so that nothing is listed
// or made through InterruptRemoval::Create any more: the program is about to end.
void RemoveListedTemporaries();

// This process's id, and whether a process of that id is gone (a folder named
// for a process that is gone is a leftover).
std::uint64_t CurrentProcessId();
bool ProcessIsGone(std::uint64_t id);

// Whether the user running the program owns path (on Windows, whose temporary
// folder is the user's own, any path there is).
bool IsOwnedByThisUser(const std::filesystem::path& path);

}  // namespace rokal
