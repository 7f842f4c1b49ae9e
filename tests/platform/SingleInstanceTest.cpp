#include "ui/platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <atomic>
#include <thread>

namespace rokal {
namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

// A channel of this test alone.
QString Key() {
    static int n = 0;
    return QStringLiteral("org.example.rokal-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++n);
}

// A later start handing path over from a thread of its own while the running
// copy's event loop turns: what the running copy was handed, and whether the
// later start was told so.
struct HandOverRun {
    bool handed = false;
    std::vector<std::filesystem::path> received;
};

HandOverRun RunHandOver(SingleInstance& running, const QString& key,
                        const std::filesystem::path& path) {
    HandOverRun run;
    QObject::connect(&running, &SingleInstance::FileHandedOver,
                     [&run](const std::filesystem::path& p) { run.received.push_back(p); });
    std::atomic<bool> done{false};
    std::thread later([&] {
        SingleInstance instance(key);
        run.handed = instance.HandOver(path);
        done = true;
    });
    const QDeadlineTimer deadline(10000);
    while ((!done || run.received.empty()) && !deadline.hasExpired()) {
        App().processEvents(QEventLoop::AllEvents, 20);
    }
    later.join();
    return run;
}

TEST(SingleInstance, NoRunningCopyTakesNothing) {
    App();
    SingleInstance instance(Key());
    EXPECT_FALSE(instance.HandOver(std::filesystem::path("a.csv"), 500));
}

// A file with Chinese characters and spaces in its name reaches the running copy
// as it was given, and so does a start without a file (an empty path).
TEST(SingleInstance, TheRunningCopyGetsTheFileOfALaterStart) {
    App();
#ifdef _WIN32
    const std::filesystem::path file = L"C:\\Users\\张工\\桩表 2024\\ZH 桩表.csv";
#else
    const std::filesystem::path file = "/home/张工/桩表 2024/ZH 桩表.csv";
#endif
    for (const std::filesystem::path& path : {file, std::filesystem::path()}) {
        const QString key = Key();
        SingleInstance running(key);
        ASSERT_TRUE(running.Listen());
        const HandOverRun run = RunHandOver(running, key, path);
        EXPECT_TRUE(run.handed);
        ASSERT_EQ(run.received.size(), 1u);
        EXPECT_EQ(run.received.front(), path);
    }
}

// Two copies starting at once: one takes the channel, the other is refused it
// (and hands its file over instead); once the first has ended, a new copy takes
// the channel again, whatever the first left behind.
TEST(SingleInstance, OneCopyHoldsTheChannel) {
    App();
    const QString key = Key();
    {
        SingleInstance first(key);
        ASSERT_TRUE(first.Listen());
        SingleInstance second(key);
        EXPECT_FALSE(second.Listen());
    }
    SingleInstance third(key);
    EXPECT_TRUE(third.Listen());
}

#ifndef _WIN32
// A socket file left by a copy that was killed: nobody answers there, and the
// next copy takes its place.
TEST(SingleInstance, AChannelLeftByAKilledCopyIsTakenOver) {
    App();
    const QString key = Key();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QFile left((folder.isEmpty() ? QDir::tempPath() : folder) + QLatin1Char('/') + key);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    SingleInstance next(key);
    EXPECT_TRUE(next.Listen());
    const HandOverRun run = RunHandOver(next, key, "a.csv");
    EXPECT_TRUE(run.handed);
}
#endif

}  // namespace
}  // namespace rokal
