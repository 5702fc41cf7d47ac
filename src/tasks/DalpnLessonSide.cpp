// What the lesson window asks of the tasks window: its half of the feature
// flags, saving, further tasks, the way in, its controls for the shared layout
// and the look, and the task list the configuration fills.
#include "Dalp_n.h"

#include "content/Store.h"
#include "platform/ControlTable.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <iterator>

namespace tasks {

void Dalp_n::applyFeatureFlags()
{
    if (FeatureFlag(content::Flag::TaskList) < 1)
        List_Dn[1]->setEnabled(false);
    if (FeatureFlag(content::Flag::TaskTimeShown) < 1)
        Chasownik_Label[0]->setVisible(false);
    FillTermList();
    if (FeatureFlag(content::Flag::Dictionary) < 1) {
        List_Dn[0]->setEnabled(false);
        platform::setFieldText(Text_Dn[1], QStringLiteral("Достъпът до речника е забранен!"));
    } else {
        List_Dn[0]->setCurrentRow(int(m_store.sessionRecord().number(content::SessionItem::SelectedTerm)));
    }
    if (FeatureFlag(content::Flag::LevelList) < 1)
        setLevelListEnabled(false);
    if (FeatureFlag(content::Flag::TypeList) < 1)
        setTypeListEnabled(false);
    if (FeatureFlag(content::Flag::SaveSolutionOnly) < 1)
        mnu_ZapReshen[2]->setEnabled(false);
    const bool conditionAndAnswer = FeatureFlag(content::Flag::SaveConditionAndSolution) >= 1;
    mnu_ZapReshen[1]->setVisible(conditionAndAnswer);
    mnu_ZapReshen[1]->setEnabled(conditionAndAnswer);
    if (FeatureFlag(content::Flag::FocusMenus) < 1)
        mnu_Pylen_Ekran->setEnabled(false);
}

void Dalp_n::setSavingAllowed(bool allowed)
{
    zap_resheshenie->setEnabled(allowed);
}

void Dalp_n::offerMoreTasks()
{
    mnu_All_zadachi->setEnabled(true);
}

void Dalp_n::enter()
{
    Timer_n->start();
    if (platform::selectedRow(List_Dn[1]) < 0 && List_Dn[1]->count() > 0) {
        List_Dn[1]->setCurrentRow(0);  // runs the task selection: task 1 is shown
        m_store.sessionRecord().setItem(content::SessionItem::CountdownTask,
                                        QString::number(platform::selectedRow(List_Dn[1])));
    }
}

std::vector<QWidget *> Dalp_n::laidOutGroup(int group) const
{
    switch (group) {
    case 11: return {Text_Dn, Text_Dn + std::size(Text_Dn)};
    case 12: return {Chasownik_Label, Chasownik_Label + std::size(Chasownik_Label)};
    case 13: return {Picture_Dn, Picture_Dn + std::size(Picture_Dn)};
    case 14: return {List_Dn, List_Dn + std::size(List_Dn)};
    default: return {};
    }
}

QWidget *Dalp_n::picture() const
{
    return Picture_Dn[0];
}

std::vector<QWidget *> Dalp_n::textFieldsForAppearance() const
{
    // The five fields of the window; the sixth, behind "Фокус", is never seen.
    return {Text_Dn, Text_Dn + 5};
}

void Dalp_n::fillTaskList(const QStringList &labels)
{
    List_Dn[1]->clear();
    List_Dn[1]->addItems(labels);
}

int Dalp_n::taskListCount() const
{
    return List_Dn[1]->count();
}

void Dalp_n::setMoreTasksCaption(const QString &caption)
{
    mnu_All_zadachi->setText(platform::menuCaption(caption));
}

} // namespace tasks
