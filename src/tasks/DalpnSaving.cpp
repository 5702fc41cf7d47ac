// The tasks window's save commands: the task's condition and answer, the
// answer alone, or the author's solution, to the task's file.
#include "Dalp_n.h"

#include "content/Store.h"
#include "content/TextFile.h"
#include "lesson/LessonMessages.h"
#include "platform/ControlTable.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace tasks {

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

bool Dalp_n::WriteTaskFile(int what)
{
    QString text;
    if (what == 1)
        text += QStringLiteral("Условие на задачата:\r\n") + platform::fieldText(Text_Dn[2])
                + QStringLiteral("Представено решение:\r\n");
    if (what < 3)
        text += platform::fieldText(Text_Dn[0]);
    if (what == 3)
        text += platform::fieldText(Text_Dn[3]);
    // The file is replaced as a whole: a failed save leaves the earlier one.
    const content::WriteResult result = content::writeWindows1251File(SaveFileName, text);
    if (!result.error.isEmpty()) {
        showMessage(result.error, platform::Icon::Critical);
        return false;
    }
    if (result.charactersReplaced)
        showMessage(content::charactersReplacedNotice(), platform::Icon::None);
    return true;
}

void Dalp_n::showMessage(const QString &text, platform::Icon icon)
{
    m_platform.messages.show(isVisible() ? this : nullptr,
                             {QString::fromUtf8(lesson::kMessageTitle), text, platform::Buttons::Ok, icon, false});
}

} // namespace tasks
