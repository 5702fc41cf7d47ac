// The cost of one tick of the lesson window's Timer1 and of the tasks window's
// Timer_n, measured in-process on Qt's offscreen platform with the real
// clipboard code. Run it in a folder that holds the lesson's configuration
// file (scripts/bench.sh does), so that the start-up asks nothing.
//
// "handler" is the tick handler alone; "with repaint" also handles the events
// the tick leaves behind (moved tape bars, a new countdown caption), as the
// event loop does after every tick.
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "platform/SystemPlatform.h"
#include "tasks/Dalp_n.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Message boxes must not wait for anybody here; a tick never asks anything anyway.
struct SilentMessages final : platform::MessageBoxes
{
    platform::Answer show(QWidget *, const platform::MessageRequest &request) override
    {
        return request.buttons == platform::Buttons::Ok ? platform::Answer::Ok : platform::Answer::No;
    }
};

struct NoExit final : platform::ProgramExit
{
    void endProgram() override {}
};

struct Lesson
{
    content::Store store{content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson)).content};
    SilentMessages messages;
    platform::SystemClipboard clipboard;
    platform::SystemFileSystem files;
    NoExit exit;
    lesson::Dalp window{store, platform::Platform{messages, clipboard, files, exit}};

    Lesson()
    {
        window.show();
        QCoreApplication::processEvents();
    }
};

// One lesson run for all benchmarks; it must go before the application does.
std::unique_ptr<Lesson> theLesson;

Lesson &lessonRun()
{
    if (!theLesson)
        theLesson = std::make_unique<Lesson>();
    return *theLesson;
}

// The lesson window with its first plan point being read: every tenth tick
// moves the point's tape.
void readingPoint(Lesson &l)
{
    l.window.Timer1->stop();
    l.window.List_Da[0]->setCurrentRow(0);
    l.window.phase().PointTimeLeft[1] = 30000;
}

void Timer1Tick(benchmark::State &state, bool repaint)
{
    Lesson &l = lessonRun();
    if (l.window.isHidden()) {
        l.window.tasksWindow().mnu_IzhodN_Click();
    }
    readingPoint(l);
    for (auto _ : state) {
        l.window.Timer1_Timer();
        if (repaint)
            QCoreApplication::processEvents();
    }
    state.counters["shown"] = l.window.isVisible();
}

// The tasks window with task 1's countdown running: every tenth tick shows a
// new number of seconds.
void TimerNTick(benchmark::State &state, bool repaint)
{
    Lesson &l = lessonRun();
    if (!l.window.isHidden())
        l.window.mnu_Wyprosi_Click();
    tasks::Dalp_n &t = l.window.tasksWindow();
    t.Timer_n->stop();
    t.clock().TaskTimeLeft = 1e9;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        t.Timer_n_Timer();
        if (repaint)
            QCoreApplication::processEvents();
    }
    state.counters["shown"] = t.isVisible();
}

} // namespace

BENCHMARK_CAPTURE(Timer1Tick, handler, false)->MinTime(1.0);
BENCHMARK_CAPTURE(Timer1Tick, with_repaint, true)->MinTime(1.0);
BENCHMARK_CAPTURE(TimerNTick, handler, false)->MinTime(1.0);
BENCHMARK_CAPTURE(TimerNTick, with_repaint, true)->MinTime(1.0);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theLesson.reset();
    return 0;
}
