// The lesson window's proportional layout of both main windows and the
// placing of the progress tapes.
#include "Dalp.h"

#include "platform/LiveAccessibility.h"
#include "platform/Twips.h"
#include "tasks/Dalp_n.h"

#include <QLabel>
#include <algorithm>
#include <QListWidget>
#include <QPlainTextEdit>

namespace lesson {

namespace {

// Highest laid-out index of each control group; groups 11 to 14 are the tasks
// window's counterparts of groups 1 to 4.
constexpr std::array<std::pair<int, int>, 9> kGroupLast{
    {{1, 1}, {2, 3}, {3, 0}, {4, 0}, {5, 3}, {11, 4}, {12, 0}, {13, 0}, {14, 1}}};

} // namespace

std::vector<QWidget *> Dalp::laidOutControls()
{
    // Groups in the order 1, 11, 2, 12, 3, 13, 4, 14, then the tape bars (5).
    tasks::Dalp_n &t = tasksWindow();
    std::vector<QWidget *> rows;
    const auto add = [&](int group, auto *const *controls) {
        for (int i = 0; i <= GroupLast[group]; ++i)
            rows.push_back(controls[i]);
    };
    const auto addTasks = [&](int group) {
        const std::vector<QWidget *> controls = t.laidOutGroup(group);
        for (int i = 0; i <= GroupLast[group] && i < int(controls.size()); ++i)
            rows.push_back(controls[size_t(i)]);
    };
    add(1, Text_D);
    addTasks(11);
    add(2, Label_D);
    addTasks(12);
    add(3, Picture_Da);
    addTasks(13);
    add(4, List_Da);
    addTasks(14);
    add(5, Shape_Lenta);
    return rows;
}

void Dalp::BuildLayoutTable()
{
    for (const auto &[group, last] : kGroupLast)
        GroupLast[group] = quint8(last);
    const std::vector<QWidget *> rows = laidOutControls();  // creates the tasks window
    const QSizeF reference = clientSizeTwips();
    for (size_t row = 0; row < rows.size(); ++row)
        m_layout.record(int(row), platform::twipsGeometry(rows[row]), reference);
    m_phase.setTapeRow(quint8(rows.size() - (GroupLast[5] + 1)));
}

void Dalp::Form_Resize()
{
    layOutFor(clientSizeTwips());
}

void Dalp::layOutFor(const QSizeF &client)
{
    if (client.width() <= 0 || client.height() <= 0)
        return;  // minimized: nothing to lay out
    const std::vector<QWidget *> rows = laidOutControls();
    for (size_t row = 0; row < rows.size(); ++row)
        platform::placeInTwips(rows[row], m_layout.place(int(row), client));
    // The tape state follows the client area, so the bars keep showing the
    // countdown and the plan's progress at the new size.
    m_phase.followClientSize(m_tapeClient, client);
    m_tapeClient = client;
    showTapes();
}

QSizeF Dalp::clientSizeTwips() const
{
    if (!isVisible())
        return QSizeF(kDesignClientWidth, kDesignClientHeight);
    return platform::pixelsToTwips(centralWidget()->size(), centralWidget());
}

void Dalp::InitTapes()
{
    m_tapeClient = clientSizeTwips();
    m_phase.InitTapes(m_tapeClient);
}

void Dalp::showTapes()
{
    const ReadingPhase &ph = m_phase;
    const int row = ph.tapeRow();
    const QRectF remain = m_layout.place(row, m_tapeClient);
    const QRectF elapsed = m_layout.place(row + 1, m_tapeClient);
    const QRectF rest = m_layout.place(row + 2, m_tapeClient);
    const QRectF done = m_layout.place(row + 3, m_tapeClient);
    // The olive bar keeps its top and shrinks from below; the grey bar grows
    // upward; the red bar's left edge moves right as the green bar grows.
    platform::placeInTwips(Shape_Lenta[0], QRectF(remain.left(), remain.top(), remain.width(), ph.RemainBarHeight));
    platform::placeInTwips(Shape_Lenta[1], QRectF(elapsed.left(), ph.ElapsedBarTop, elapsed.width(), ph.ElapsedBarHeight));
    platform::placeInTwips(Shape_Lenta[2], QRectF(ph.PlanRestLeft, rest.top(), ph.PlanRestWidth, rest.height()));
    platform::placeInTwips(Shape_Lenta[3], QRectF(done.left(), done.top(), ph.PlanDoneWidth, done.height()));
    Shape_Lenta[0]->setVisible(ph.pointTapeShown);
    Shape_Lenta[1]->setVisible(ph.pointTapeShown);
    Shape_Lenta[2]->setVisible(ph.planTapeShown && ph.planRestShown);
    Shape_Lenta[3]->setVisible(ph.planTapeShown);
    platform::setTapeShare(Label_D[2], ph.RemainBarHeight / std::max(1.0f, ph.RemainBarHeight + ph.ElapsedBarHeight));
    platform::setTapeShare(Label_D[1], ph.PlanDoneWidth / std::max(1.0f, ph.PlanDoneWidth + ph.PlanRestWidth));
}

} // namespace lesson
