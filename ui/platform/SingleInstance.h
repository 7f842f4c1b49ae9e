#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

namespace rokal {

// One running copy of the program on a user's desktop: a later start hands the
// file it was given (or none) to the running copy, which opens it and comes to
// the front, and ends. Copies meet through a channel named by key: a local socket,
// a named pipe on Windows.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    explicit SingleInstance(QString key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands path to a running copy (an empty path asks it only to come to the
    // front); true when a copy took it within the time allowed.
    bool HandOver(const std::filesystem::path& path, int timeoutMs = 3000);
    // Takes the hand-overs of later starts; false when another copy took the
    // channel first.
    bool Listen();

  signals:
    // A later start handed this file over; empty for none.
    void FileHandedOver(const std::filesystem::path& path);

  private:
    class Channel;
    QString key_;
    std::unique_ptr<Channel> channel_;
};

// The channel's name for this user on this desktop (this display, this Windows
// session), so that tests in separate X servers and other users never meet.
QString DefaultInstanceKey();

// The most a hand-over carries: a path's bytes.
inline constexpr int kMaxHandOverBytes = 64 * 1024;

}  // namespace rokal
