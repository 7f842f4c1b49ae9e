// The channel of SingleInstance on Windows: a named pipe of this user's session.
// A hand-over is the path's UTF-16 bytes after their count (4 bytes,
// little-endian), answered with one byte. The running copy waits for a caller
// through an event that Qt's event loop watches.
#include <QWinEventNotifier>
#include <cstring>
#include <optional>
#include <string>

#include "ui/platform/SingleInstance.h"

#include <windows.h>

namespace rokal {

namespace {

constexpr DWORD kIoMs = 2000;

std::wstring PipeName(const QString& key) {
    return L"\\\\.\\pipe\\" + key.toStdWString();
}

// An overlapped read or write of exactly n bytes within the time allowed.
bool Transfer(HANDLE pipe, bool write, char* data, DWORD n, DWORD timeoutMs) {
    DWORD done = 0;
    while (done < n) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (overlapped.hEvent == nullptr) {
            return false;
        }
        const BOOL started = write ? WriteFile(pipe, data + done, n - done, nullptr, &overlapped)
                                   : ReadFile(pipe, data + done, n - done, nullptr, &overlapped);
        DWORD moved = 0;
        bool ok = started || GetLastError() == ERROR_IO_PENDING;
        if (ok && WaitForSingleObject(overlapped.hEvent, timeoutMs) != WAIT_OBJECT_0) {
            CancelIo(pipe);
            ok = false;
        }
        ok = GetOverlappedResult(pipe, &overlapped, &moved, TRUE) && ok && moved > 0;
        CloseHandle(overlapped.hEvent);
        if (!ok) {
            return false;
        }
        done += moved;
    }
    return true;
}

}  // namespace

class SingleInstance::Channel {
  public:
    ~Channel() {
        notifier.reset();
        if (pipe != INVALID_HANDLE_VALUE) {
            CancelIo(pipe);
            CloseHandle(pipe);
        }
        if (connected.hEvent != nullptr) {
            CloseHandle(connected.hEvent);
        }
    }

    // Waits for the next caller; false when the pipe cannot wait. A caller that
    // came before is taken at once.
    bool Arm() {
        ResetEvent(connected.hEvent);
        already = false;
        if (ConnectNamedPipe(pipe, &connected)) {
            already = true;
        } else if (GetLastError() == ERROR_PIPE_CONNECTED) {
            already = true;
        } else if (GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        if (already) {
            SetEvent(connected.hEvent);
        }
        return true;
    }

    // A caller is there: connected before the wait began, or the wait ended well.
    bool Connected() {
        DWORD ignored = 0;
        return already || GetOverlappedResult(pipe, &connected, &ignored, FALSE);
    }

    // The caller's path, or nothing for a caller that sent no whole message.
    std::optional<std::filesystem::path> Take() {
        quint32 size = 0;
        if (!Transfer(pipe, false, reinterpret_cast<char*>(&size), sizeof size, kIoMs) ||
            size > static_cast<quint32>(kMaxHandOverBytes) || size % 2 != 0) {
            return std::nullopt;
        }
        std::wstring text(size / 2, L'\0');
        if (size > 0 && !Transfer(pipe, false, reinterpret_cast<char*>(text.data()), size, kIoMs)) {
            return std::nullopt;
        }
        char yes = '1';
        Transfer(pipe, true, &yes, 1, kIoMs);
        FlushFileBuffers(pipe);
        return std::filesystem::path(text);
    }

    HANDLE pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED connected{};
    bool already = false;
    std::unique_ptr<QWinEventNotifier> notifier;
};

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const std::filesystem::path& path, int timeoutMs) {
    const std::wstring name = PipeName(key_);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    HANDLE pipe = INVALID_HANDLE_VALUE;
    while (pipe == INVALID_HANDLE_VALUE) {
        pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            break;
        }
        // Busy: the running copy is with another caller.
        if (GetLastError() != ERROR_PIPE_BUSY || GetTickCount64() >= deadline) {
            return false;
        }
        WaitNamedPipeW(name.c_str(), 200);
    }
    const std::wstring& text = path.native();
    const quint32 size = static_cast<quint32>(text.size() * sizeof(wchar_t));
    std::string message(sizeof size, '\0');
    std::memcpy(message.data(), &size, sizeof size);
    message.append(reinterpret_cast<const char*>(text.data()), size);
    // The running copy may bring its window to the front: the user started this one.
    AllowSetForegroundWindow(ASFW_ANY);
    const DWORD ms = static_cast<DWORD>(timeoutMs);
    char answer = 0;
    const bool ok = size <= static_cast<quint32>(kMaxHandOverBytes) &&
                    Transfer(pipe, true, message.data(), static_cast<DWORD>(message.size()), ms) &&
                    Transfer(pipe, false, &answer, 1, ms) && answer == '1';
    CloseHandle(pipe);
    return ok;
}

bool SingleInstance::Listen() {
    auto channel = std::make_unique<Channel>();
    channel->pipe = CreateNamedPipeW(
        PipeName(key_).c_str(),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096, 4096,
        0, nullptr);
    if (channel->pipe == INVALID_HANDLE_VALUE) {
        return false;
    }
    channel->connected.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (channel->connected.hEvent == nullptr || !channel->Arm()) {
        return false;
    }
    channel->notifier = std::make_unique<QWinEventNotifier>(channel->connected.hEvent);
    connect(channel->notifier.get(), &QWinEventNotifier::activated, this, [this] {
        Channel& c = *channel_;
        std::optional<std::filesystem::path> path;
        if (c.Connected()) {
            path = c.Take();
        }
        DisconnectNamedPipe(c.pipe);
        c.Arm();
        if (path) {
            emit FileHandedOver(*path);
        }
    });
    channel_ = std::move(channel);
    return true;
}

}  // namespace rokal
