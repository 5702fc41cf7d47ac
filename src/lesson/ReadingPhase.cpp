/*
 * Counts down the reading time of each plan point and moves the two progress tapes. start sets the
 * counters and InitTapes sizes the tapes from the layout table. After that the window calls select
 * and StartPointCountdown when a plan line is chosen, tick on every timer tick, and PhaseSecond on
 * every tenth tick; PhaseSecond returns a PhaseStep that says what the window should change. In
 * the point arrays, entry 0 holds bookkeeping and entries 1..kMaxPoints hold the points.
 */
#include "ReadingPhase.h"

#include "LayoutTable.h"
#include "content/List.h"
#include "content/Numbers.h"
#include "content/Store.h"

#include <algorithm>
#include <cmath>

namespace lesson {

qint16 readingSeconds(double storedValue)
{
    constexpr double kLongest = 32767;
    // Clamped before rounding, so NaN and huge values never reach the integer conversion.
    const double bounded = std::isnan(storedValue) ? 1.0 : std::clamp(storedValue, 0.0, kLongest);
    // Examples: 2.5 rounds to 2 and 3.5 to 4; 0.2 rounds to 0 and is raised to 1; NaN becomes 1.
    return qint16(std::clamp<long long>(content::roundHalfEven(bounded), 1, qint64(kLongest)));
}

ReadingPhase::ReadingPhase(const content::Store &store, const LayoutTable &layout)
    : m_store(store), m_layout(layout)
{
}

int ReadingPhase::FeatureFlag(content::Flag k) const
{
    return m_store.FeatureFlag(k);
}

void ReadingPhase::start(int planPointCount, const content::List &readingTimes)
{
    PointTimeTotal = 1;
    TickCount = 0;
    // Clamping keeps every loop and array index bound by the count within 0..50; a plan of 60
    // points is treated as 50.
    PlanPointCount = qint16(std::clamp(planPointCount, 0, kMaxPoints));
    PointTimeLeft[0] = 0;
    for (int k = 1; k <= PlanPointCount; ++k) {
        PointDone[k] = 0;
        PointTimeLeft[k] = readingSeconds(readingTimes.number(k));
    }
    // Entry 0 starts as the number of unread points, and PhaseSecond counts it down.
    PointDone[0] = quint8(PlanPointCount);
    pointTapeShown = FeatureFlag(content::Flag::PointTape) >= 1;
}

void ReadingPhase::ResetPointTape(double h)
{
    // The tape rows are read as LayoutTable::place does: the client height is divided by the
    // stored ratio.
    ElapsedBarTop = float(h / m_layout.entry(m_tapeRow + 1, 1));
    RemainBarHeight = float(h / m_layout.entry(m_tapeRow, 3));
    ElapsedBarHeight = float(h / m_layout.entry(m_tapeRow + 1, 3));
    // Example: a 1200-twip bar over a 60-second point gives a step of 20 twips per second, so the
    // bar is used up just as the countdown reaches zero.
    PointStep = float(content::roundHalfEven(RemainBarHeight) / PointTimeTotal);
}

void ReadingPhase::InitTapes(const QSizeF &client)
{
    ResetPointTape(client.height());
    const double w = client.width();
    PlanRestLeft = float(w / m_layout.entry(m_tapeRow + 2, 0));
    PlanRestWidth = float(w / m_layout.entry(m_tapeRow + 2, 2));
    PlanDoneWidth = float(w / m_layout.entry(m_tapeRow + 3, 2));
    PointsCounted = 0;
    planTapeShown = true;
    planRestShown = true;
    // Example: a 3000-twip rest and 5 points give 600 twips per read point; with no points the
    // step is 0, so there is no division by zero.
    PlanStep = PlanPointCount > 0
                   ? float(content::roundHalfEven(w / m_layout.entry(m_tapeRow + 2, 2)) / PlanPointCount)
                   : 0.0f;
}

bool ReadingPhase::select(int s)
{
    // Entry 0 records the selection even when the point is out of range or already read;
    // PhaseSecond uses it only to know that some line has been chosen.
    PointTimeLeft[0] = qint16(s);
    return s >= 1 && s <= kMaxPoints && PointDone[s] == 0;
}

void ReadingPhase::StartPointCountdown(int s, const content::List &readingTimes, double clientHeight)
{
    if (s < 1 || s > kMaxPoints)
        return;
    // A point read partly before continues with its remaining time, unless the
    // lesson makes every selection start again from the full time.
    const qint16 t = FeatureFlag(content::Flag::ResumeInterruptedPoint) != 0 ? PointTimeLeft[s]
                                                                             : readingSeconds(readingTimes.number(s));
    // The floor of 1 keeps PointTimeTotal nonzero for the division in ResetPointTape.
    PointTimeLeft[s] = std::max<qint16>(t, 1);
    PointTimeTotal = PointTimeLeft[s];
    ResetPointTape(clientHeight);
}

bool ReadingPhase::tick()
{
    ++TickCount;
    // This is true on ticks 10, 20, 30 and so on, which at a 100 ms tick is once a second.
    return TickCount % 10 == 0;
}

PhaseStep ReadingPhase::PhaseSecond(int selectedLine)
{
    PhaseStep step;
    // The 0-based row becomes the point number; no selection (-1) becomes 0 and is rejected.
    const int p = selectedLine + 1;
    if (PointTimeLeft[0] == 0 || p < 1 || p > kMaxPoints)
        return step;  // no plan line selected yet
    const qint16 b = PointTimeLeft[p];
    // A point with no time left, such as one already read, gets no countdown: its tape closes and
    // the plan list is enabled again.
    if (b <= 0) {
        ClosePointTape();
        step.enablePlanList = true;
        return step;
    }
    if (FeatureFlag(content::Flag::PointTape) > 0) {
        pointTapeShown = true;
        step.tasksMenu = PhaseStep::Menu::Disable;
    }
    PointTimeLeft[p] = qint16(b - 1);

    // The olive bar shrinks from below while the grey bar grows upward.
    ElapsedBarTop -= PointStep;
    RemainBarHeight -= PointStep;
    // Under one twip the bar is set to zero, so it never goes negative.
    if (RemainBarHeight < 1)
        RemainBarHeight = 0;
    ElapsedBarHeight += PointStep;

    if (PointTimeLeft[p] == 0) {
        PointDone[p] = 1;
        step.pointRead = p;
        step.pointSeconds = readingSeconds(m_store.content().list(u"Wremena", 2).number(p));
        PointDone[0] = quint8(PointDone[0] - 1);
        // The tasks menu is enabled once the last unread point ends, or after every point when the
        // flag is exactly 1.
        if (PointDone[0] == 0 || FeatureFlag(content::Flag::TasksAfterEveryPoint) == 1)
            step.tasksMenu = PhaseStep::Menu::Enable;
        step.planTapeTooltip = AdvancePlanTape();
    }
    return step;
}

void ReadingPhase::ClosePointTape()
{
    pointTapeShown = false;
}

bool ReadingPhase::AdvancePlanTape()
{
    if (FeatureFlag(content::Flag::PlanTape) < 1) {
        planTapeShown = false;
        return false;
    }
    planTapeShown = true;
    planRestShown = true;
    // PointsCounted stops at PlanPointCount; with 5 points the tape moves at most 5 times.
    if (PointsCounted > PlanPointCount - 1)
        return true;  // the tape has already moved once per point
    PointsCounted += 1;
    PlanRestLeft += PlanStep;
    PlanRestWidth -= PlanStep;
    // A rest narrower than ten twips is no longer worth drawing.
    if (PlanRestWidth < 10) {
        PlanRestWidth = 0;
        planRestShown = false;
    }
    PlanDoneWidth += PlanStep;
    return true;
}

void ReadingPhase::followClientSize(const QSizeF &from, const QSizeF &to)
{
    if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0)
        return;
    // Each axis scales apart: a width change from 9000 to 12000 multiplies only the plan-tape
    // values by about 1.333.
    const auto fx = float(to.width() / from.width());
    const auto fy = float(to.height() / from.height());
    for (float *v : {&RemainBarHeight, &ElapsedBarTop, &ElapsedBarHeight, &PointStep})
        *v *= fy;
    for (float *v : {&PlanRestLeft, &PlanRestWidth, &PlanDoneWidth, &PlanStep})
        *v *= fx;
}

} // namespace lesson
