#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "report/InterruptCleanup.h"

namespace rokal {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Waits for a stopping signal, removes the listed paths and ends the program as
// the signal would have.
void WaitForStop(sigset_t signals) {
    int signal = 0;
    while (sigwait(&signals, &signal) != 0) {
    }
    RemoveListedTemporaries();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaddset(&signals, signal);
        }
    }
    // Blocked here, and so in every thread started from now on.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WaitForStop, signals).detach();
}

std::uint64_t CurrentProcessId() {
    return static_cast<std::uint64_t>(getpid());
}

bool ProcessIsGone(std::uint64_t id) {
    const auto pid = static_cast<pid_t>(id);
    return static_cast<std::uint64_t>(pid) == id && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

bool IsOwnedByThisUser(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && status.st_uid == ::geteuid();
}

}  // namespace rokal
