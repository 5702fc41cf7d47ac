// The tasks window's save commands: the task's condition and answer, the
// answer alone, or the author's solution, to the task's file.
#include "Dalp_n.h"

#include "content/Store.h"
#include "content/TextFile.h"
#include "platform/ControlTable.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>

namespace tasks {

namespace {

const QString kSolutionNotYet = QStringLiteral("Решението на автора се вижда, когато времето за задачата изтече. "
                                               "Дотогава няма какво да се запише и файлът не е променен.");
const QString kSolutionWithheld = QStringLiteral("Решението на тази задача не е достъпно в този урок, затова "
                                                 "няма какво да се запише. Файлът не е променен.");
const QString kNothingToSave = QStringLiteral("Полето за отговор е празно: няма какво да се запише и файлът не е "
                                              "променен.");

} // namespace

void Dalp_n::mnu_ZapReshen_Click(qint16 index)
{
    MakeSaveFileName();
    // A lesson that starts with the task list locked opens it after the first save.
    if (!List_Dn[1]->isEnabled())
        List_Dn[1]->setEnabled(true);
    if (index >= 1 && index <= 3)
        WriteTaskFile(index);
}

void Dalp_n::MakeSaveFileName()
{
    const QString k = QString::number(selectedTask());
    const QString digits = k.size() > 1 ? k.right(2) : QStringLiteral("0") + k.right(1);
    SaveFileName = m_store.content().lessonCode() + QLatin1Char('_') + digits + QStringLiteral(".TXT");
}

std::optional<QString> Dalp_n::taskFileText(int what)
{
    if (what == 3) {
        // Before the end of the time the field is empty or holds the verdict
        // of "Провери": neither is the author's solution, and neither may
        // replace a file that holds the student's work.
        if (m_solutionField == SolutionField::Solution)
            return platform::fieldText(Text_Dn[3]);
        showMessage(m_solutionField == SolutionField::Refusal ? kSolutionWithheld : kSolutionNotYet,
                    platform::Icon::None);
        return std::nullopt;
    }
    const QString answer = platform::fieldText(Text_Dn[0]);
    if (what == 2 && answer.isEmpty()) {
        showMessage(kNothingToSave, platform::Icon::None);
        return std::nullopt;
    }
    if (what == 1)
        return QStringLiteral("Условие на задачата:\r\n") + platform::fieldText(Text_Dn[2])
               + QStringLiteral("Представено решение:\r\n") + answer;
    return answer;
}

bool Dalp_n::WriteTaskFile(int what)
{
    const std::optional<QString> text = taskFileText(what);
    if (!text)
        return false;
    // The file is replaced as a whole: a failed save leaves the earlier one.
    const content::WriteResult result = content::writeWindows1251File(SaveFileName, *text);
    if (!result.error.isEmpty()) {
        showMessage(result.error, platform::Icon::Critical);
        return false;
    }
    if (result.charactersReplaced)
        showMessage(content::charactersReplacedNotice(), platform::Icon::None);
    showNotice(QStringLiteral("Записано във файла ")
               + QDir::toNativeSeparators(QFileInfo(SaveFileName).absoluteFilePath()));
    return true;
}

void Dalp_n::showMessage(const QString &text, platform::Icon icon)
{
    m_platform.messages.show(isVisible() ? this : nullptr,
                             {QString::fromUtf8(platform::kMessageTitle), text, platform::Buttons::Ok, icon, false});
}

} // namespace tasks
