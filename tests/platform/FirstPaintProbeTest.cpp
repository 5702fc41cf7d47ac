// The start-up benchmark's probe: with its variable set it writes the moment
// of the first paint of a window, once.
#include "platform/FirstPaintProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>

namespace {

// Shows a window and lets the event loop paint it.
void showAndPaint(QWidget &window)
{
    window.resize(200, 100);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QApplication::processEvents();
}

qint64 now()
{
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class FirstPaintProbe : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("DALP_FIRST_PAINT_LOG"); }

    QTemporaryDir dir;
};

TEST_F(FirstPaintProbe, WritesTheMomentOfTheFirstPaintOnce)
{
    const QString log = dir.filePath("paint.log");
    qputenv("DALP_FIRST_PAINT_LOG", log.toLocal8Bit());
    platform::installFirstPaintProbe(*qApp);
    const qint64 before = now();

    QWidget first;
    showAndPaint(first);
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "nothing was written";
    const QByteArray text = written.readAll();
    written.close();
    ASSERT_TRUE(text.endsWith('\n'));
    const qint64 painted = text.trimmed().toLongLong();
    EXPECT_GE(painted, before);
    EXPECT_LE(painted, now());

    // A later window leaves the record as it is.
    ASSERT_TRUE(QFile::remove(log));
    QWidget second;
    showAndPaint(second);
    EXPECT_FALSE(QFile::exists(log));
}

} // namespace
