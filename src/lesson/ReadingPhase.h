#pragma once

#include "content/FeatureFlags.h"

#include <QSizeF>
#include <QtGlobal>
#include <array>

namespace content {
class List;
class Store;
}

namespace lesson {

class LayoutTable;

// A point's reading time in whole seconds, from the number stored for it:
// rounded half to even, and kept within 1 .. 32767 so that a countdown always
// ends, never divides by zero and never wraps to a negative time.
qint16 readingSeconds(double storedValue);

// What one once-a-second step asks of the lesson window besides showing the
// tape state.
struct PhaseStep
{
    enum class Menu { Keep, Enable, Disable };
    bool enablePlanList = false;  // the selected point's tape was closed
    Menu tasksMenu = Menu::Keep;  // "Задачи/Речник"
    bool planTapeTooltip = false; // the plan tape was shown: it gets its tooltip
    int pointRead = 0;            // the point whose reading time has just ended
    qint16 pointSeconds = 0;      // that point's reading time
};

// The topic-and-plan phase of the lesson window: the reading countdown of the
// plan points and the two progress tapes, counted by a 100 ms tick. Plain
// state and arithmetic, read by the window, which only maps it to controls.
//
// The tape state is kept in twips of the window's current client area: the
// window hands every change of the client size to followClientSize, so the
// tapes line up with the window at any size.
class ReadingPhase
{
public:
    static constexpr int kMaxPoints = 50;

    ReadingPhase(const content::Store &store, const LayoutTable &layout);

    // Counters.
    qint32 TickCount = 0;
    qint16 PlanPointCount = 0;
    // Entry 0: the selected plan line counted from 1 (0: none yet); entry k:
    // seconds left to read point k.
    std::array<qint16, kMaxPoints + 1> PointTimeLeft{};
    // Entry 0: points still unread; entry k: 1 once point k has been read.
    std::array<quint8, kMaxPoints + 1> PointDone{};
    qint16 PointTimeTotal = 1;
    // Row of Shape_Lenta(0) in the layout table; the other three bars follow it.
    quint8 tapeRow() const { return m_tapeRow; }
    void setTapeRow(quint8 row) { m_tapeRow = row; }

    // Tape state (twips of the current client area).
    float RemainBarHeight = 0;   // Shape_Lenta(0) height
    float ElapsedBarTop = 0;     // Shape_Lenta(1) top
    float ElapsedBarHeight = 0;  // Shape_Lenta(1) height
    float PointStep = 0;
    float PlanRestLeft = 0;      // Shape_Lenta(2) left
    float PlanRestWidth = 0;     // Shape_Lenta(2) width
    float PlanDoneWidth = 0;     // Shape_Lenta(3) width
    float PointsCounted = 0;
    float PlanStep = 0;

    // Which bars are shown: the point tape (bars 0 and 1), the plan tape
    // (bars 2 and 3), and within it the red rest of the plan (bar 2).
    bool pointTapeShown = true;
    bool planTapeShown = true;
    bool planRestShown = true;

    // Start-up: the counters and the reading time of every point.
    void start(int planPointCount, const content::List &readingTimes);
    // Start-up computation of both tapes for the given client area.
    void InitTapes(const QSizeF &client);
    void ResetPointTape(double clientHeight);
    // The student selected plan line s (counted from 1): it becomes the
    // selected point. True when its countdown is to start (StartPointCountdown):
    // a point not yet read to the end.
    bool select(int s);
    void StartPointCountdown(int s, const content::List &readingTimes, double clientHeight);

    // One timer tick; true when the once-a-second step is due.
    bool tick();
    // The once-a-second step; `selectedLine` is the plan list's current row
    // (counted from 0, -1 for none).
    PhaseStep PhaseSecond(int selectedLine);

    // Moves the plan tape on by one read point; true when the tape is shown.
    // Calls beyond one per plan point leave it where it is.
    bool AdvancePlanTape();

    // The client area changed from `from` to `to`: the tape state follows it in
    // proportion, horizontally and vertically apart.
    void followClientSize(const QSizeF &from, const QSizeF &to);

private:
    void ClosePointTape();
    int FeatureFlag(content::Flag k) const;

    const content::Store &m_store;
    quint8 m_tapeRow = 0;
    const LayoutTable &m_layout;
};

} // namespace lesson
