// Something other than a file under the configuration file's name: the
// start-up must neither hang nor fail, and says the file is missing.
#include "WriteFaults.h"
#include "platform/SystemPlatform.h"
#include "support/LessonWindowFixture.h"

#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// While it runs, opens each FIFO among `paths` for writing whenever a reader
// waits on it, and records that one did: a start-up that would block reading
// a FIFO is let go and the test fails instead of hanging.
class FifoWatch
{
public:
    explicit FifoWatch(const QStringList &paths)
    {
        for (const QString &path : paths) {
            struct stat s{};
            if (::lstat(QFile::encodeName(path).constData(), &s) == 0 && S_ISFIFO(s.st_mode))
                m_fifos.push_back(QFile::encodeName(path));
        }
        m_thread = std::thread([this] {
            while (!m_stop) {
                for (const QByteArray &fifo : m_fifos) {
                    // Without a reader this open fails at once (ENXIO).
                    const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        m_readerWaited = true;
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool readerWaited() const { return m_readerWaited; }

private:
    std::vector<QByteArray> m_fifos;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readerWaited{false};
    std::thread m_thread;
};

struct HostileConfig
{
    const char *what;
    std::function<void(const QString &dir, const QString &name)> make;
};

void PrintTo(const HostileConfig &c, std::ostream *os)
{
    *os << c.what;
}

void makeFifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

class HostileConfigFile : public LessonWindowTest, public ::testing::WithParamInterface<HostileConfig>
{
};

TEST_P(HostileConfigFile, StartUpSaysItIsMissingAndGoesOn)
{
    const QString name = QStringLiteral("TST.UFG");
    const QString path = dir.path(name);
    const QString fifo = dir.path(QStringLiteral("fifo"));
    makeFifo(fifo);
    GetParam().make(QDir::currentPath() + QLatin1Char('/'), name);
    {
        const FifoWatch watch({fifo, path});
        start();
        EXPECT_FALSE(watch.readerWaited()) << "the start-up waited for a writer on a FIFO";
    }
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("1\nЛипсва съответстващ конфигурационен файл")))
        << fake.messages.shown[0].text.toStdString();
    // The lesson window is ready all the same, with the defaults.
    EXPECT_EQ(window->List_Da[0]->count(), 3);
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << "the entry is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileConfigFile,
    ::testing::Values(
        HostileConfig{"a folder", [](const QString &d, const QString &n) { QDir(d).mkdir(n); }},
        HostileConfig{"a FIFO", [](const QString &d, const QString &n) { makeFifo(d + n); }},
        HostileConfig{"a link to a FIFO",
                      [](const QString &d, const QString &n) { QFile::link(d + QStringLiteral("fifo"), d + n); }},
        HostileConfig{"a link to /dev/zero",
                      [](const QString &d, const QString &n) { QFile::link(QStringLiteral("/dev/zero"), d + n); }},
        HostileConfig{"a link to itself", [](const QString &d, const QString &n) { QFile::link(d + n, d + n); }},
        HostileConfig{"a link to nothing",
                      [](const QString &d, const QString &n) { QFile::link(d + QStringLiteral("none"), d + n); }}));

// A configuration file the student's account may not read (as when a teacher
// copied it with the wrong permissions): the same message, and the lesson
// starts. The real attribute change of the start-up runs, and must not be
// taken for a way to read the file.
TEST(UnreadableConfigFile, StartUpSaysItIsMissingAndGoesOn)
{
    struct RestoreCurrentDirectory
    {
        QString path = QDir::currentPath();
        ~RestoreCurrentDirectory() { QDir::setCurrent(path); }
    } restore;
    UnreadableFile fault;
    ASSERT_TRUE(QDir::setCurrent(fault.directory()));
    ConfigFile config;
    config.setAllFlags(true);
    {
        QFile file(QStringLiteral("TST.UFG"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(config.bytes());
    }
    fault.set(QStringLiteral("TST.UFG"));
    if (!fault.unavailable().isEmpty())
        GTEST_SKIP() << fault.unavailable().toStdString();
    content::Store store{fixtureLesson()};
    FakePlatform fake;
    platform::SystemFileSystem files;
    {
        const lesson::Dalp window(store, platform::Platform{fake.messages, fake.clipboard, files, fake.exit});
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("1\nЛипсва съответстващ конфигурационен файл")))
            << fake.messages.shown[0].text.toStdString();
        EXPECT_EQ(window.List_Da[0]->count(), 3);
    }
}

} // namespace
