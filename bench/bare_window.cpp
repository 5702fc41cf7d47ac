// The floor of the benchmarks: a bare Qt Widgets window opened the way the
// lesson window opens (the screen's available area, maximized), with the same
// first-paint probe and nothing else.
//
//   bare_window [--text] [--tick]
//
//   --text  one line of text in the window: what any window that shows text
//           pays for Qt's font database and a first font (fontconfig, FreeType)
//   --tick  a 100 ms timer with an empty handler, as the lesson's timers tick:
//           the floor of idle CPU for a program that wakes ten times a second
#include "platform/FirstPaintProbe.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installFirstPaintProbe(app);
    const QStringList args = QCoreApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    if (args.contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Далп - урочно съдържание."), &window);
    QTimer tick;
    if (args.contains(QStringLiteral("--tick"))) {
        tick.setInterval(100);
        QObject::connect(&tick, &QTimer::timeout, &window, [] {});
        tick.start();
    }
    platform::openMaximized(&window);
    window.show();
    return QApplication::exec();
}
