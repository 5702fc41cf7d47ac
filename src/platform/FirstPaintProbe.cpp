#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace platform {

namespace {

constexpr const char *kLogVariable = "DALP_FIRST_PAINT_LOG";

class FirstPaintProbe final : public QObject
{
public:
    FirstPaintProbe(const QString &logPath, QObject *parent) : QObject(parent), m_logPath(logPath) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            // The window's paint event comes first; its children are painted and
            // the whole backing store is flushed to the window system in the
            // same pass of the event loop. A zero timer runs after that pass.
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { record(); });
        }
        return false;
    }

private:
    void record()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        QFile log(m_logPath);
        if (log.open(QIODevice::WriteOnly))
            log.write(QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + '\n');
        deleteLater();
    }

    QString m_logPath;
};

} // namespace

void installFirstPaintProbe(QCoreApplication &app)
{
    if (!qEnvironmentVariableIsSet(kLogVariable))
        return;
    app.installEventFilter(new FirstPaintProbe(qEnvironmentVariable(kLogVariable), &app));
}

} // namespace platform
