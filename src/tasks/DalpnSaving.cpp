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

void Dalp_n::mnu_ZapReshen_Click(qint16 index)
{
    MakeSaveFileName();
    // A lesson that starts with the task list locked opens it after the first save.
    List_Dn[1]->setEnabled(true);
    if (index >= 1 && index <= 3)
        WriteTaskFile(index);
}

void Dalp_n::MakeSaveFileName()
{
    SaveFileName = TaskWork::taskFileName(m_store.content().lessonCode(), selectedTask());
}

bool Dalp_n::WriteTaskFile(int what)
{
    const TaskWork::Save save = m_work.save(SaveWhat(what));
    if (!save.text) {
        showMessage(save.refusal, platform::Icon::None);
        return false;
    }
    // The file is replaced as a whole: a failed save leaves the earlier one.
    const content::WriteResult result = content::writeWindows1251File(SaveFileName, *save.text);
    if (!result.error.isEmpty()) {
        showMessage(result.error, platform::Icon::Critical);
        return false;
    }
    m_work.saved(SaveWhat(what), selectedTask(), SaveFileName);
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
