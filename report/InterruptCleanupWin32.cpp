#include <windows.h>

#include "report/InterruptCleanup.h"

namespace rokal {

namespace {

// Runs on a thread of its own; returning FALSE lets the system end the program.
BOOL WINAPI OnConsoleStop(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            RemoveListedTemporaries();
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
    SetConsoleCtrlHandler(&OnConsoleStop, TRUE);
}

std::uint64_t CurrentProcessId() {
    return GetCurrentProcessId();
}

bool ProcessIsGone(std::uint64_t id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

bool IsOwnedByThisUser(const std::filesystem::path&) {
    return true;
}

}  // namespace rokal
