// "Провери": the student's program compiled and run on the task's example.
#include "Dalp_n.h"

#include "content/Store.h"
#include "platform/ControlTable.h"

#include <QAction>
#include <QPlainTextEdit>

namespace tasks {

namespace {
const QString kCheckRunning = QStringLiteral("Проверката тече…");
} // namespace

void Dalp_n::updateCheckMenu()
{
    // Offered whenever the lesson allows it: when a check is not possible now,
    // choosing it says why (a menu bar shows no tooltips).
    mnu_Proweri->setEnabled(FeatureFlag(content::Flag::ProgramCheck) == 1);
    const QString why = checkUnavailableReason();
    mnu_Proweri->setToolTip(why.isEmpty() ? QStringLiteral("Компилира програмата от полето за отговор и я пуска с "
                                                           "примера от условието на задачата")
                                          : why);
}

QString Dalp_n::checkUnavailableReason() const
{
    if (FeatureFlag(content::Flag::ProgramCheck) != 1)
        return QStringLiteral("Проверката на програми е изключена в настройките на урока");
    if (selectedTask() < 1 || Text_Dn[0]->isReadOnly())
        return QStringLiteral("Проверката е възможна, докато тече времето на задачата");
    if (ProgramCheck::compiler().isEmpty())
        return QStringLiteral("Няма C++ компилатор на този компютър");
    return {};
}

bool Dalp_n::solutionFieldHoldsCheck() const
{
    return m_solutionField == SolutionField::CheckRunning || m_solutionField == SolutionField::Verdict;
}

void Dalp_n::mnu_Proweri_Click()
{
    if (FeatureFlag(content::Flag::ProgramCheck) != 1 || m_check->isRunning())
        return;  // one check at a time
    if (const QString why = checkUnavailableReason(); !why.isEmpty()) {
        // After the time the field belongs to the author's solution (which
        // each tick may show again); the reason goes to the status bar then.
        if (Text_Dn[0]->isReadOnly()) {
            showNotice(why);
        } else {
            platform::setFieldText(Text_Dn[3], why);
            m_solutionField = SolutionField::Verdict;
        }
        return;
    }
    m_store.checkRecord(selectedTask()).count += 1;
    platform::setFieldText(Text_Dn[3], kCheckRunning);
    m_solutionField = SolutionField::CheckRunning;
    m_check->start(Text_Dn[0]->toPlainText(), taskExample(Text_Dn[2]->toPlainText()));
}

void Dalp_n::checkFinished(const QString &verdict)
{
    m_store.checkRecord(selectedTask()).lastVerdict = verdict;
    // While the time runs the solution field is free; the author's solution
    // takes its place when the time is over.
    if (!solutionFieldHoldsCheck())
        return;
    platform::setFieldText(Text_Dn[3], verdict);
    m_solutionField = SolutionField::Verdict;
}

void Dalp_n::dropCheck()
{
    m_check->stop();
    if (solutionFieldHoldsCheck()) {
        Text_Dn[3]->clear();
        m_solutionField = SolutionField::Empty;
    }
}

} // namespace tasks
