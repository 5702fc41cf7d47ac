/*
 * Builds the session report from the stored answers and writes it as a Windows-1251 file. The
 * report is written only when the report flag is set and the drive allows the student's files to
 * be written.
 */
#include "SessionReport.h"

#include "content/Store.h"
#include "content/TextFile.h"

namespace lesson {

QString sessionReportText(content::Store &store)
{
    QString text = QStringLiteral("Има въведен текст по следните задачи:\r\n");
    // The number of tasks is the length of the "Uslowie_L" list, and answers are read by task
    // numbers 1 to that count.
    const int tasks = store.content().list(u"Uslowie_L", 0).count();
    for (int k = 1; k <= tasks; ++k) {
        const QString answer = store.answers().item(k);
        // toUcs4 counts code points, so a surrogate pair counts once; "abcde" is skipped and
        // "abcdef" is kept.
        if (answer.toUcs4().size() <= 5)
            continue;
        text += QStringLiteral("Задача  ") + QString::number(k) + QStringLiteral("\r\n") + answer
                + QStringLiteral("\r\n");
    }
    return text;
}

ReportResult WriteSessionReport(content::Store &store, platform::DriveType drive)
{
    if (store.FeatureFlag(content::Flag::SessionReport) < 1)
        return {};
    if (!store.filesMayBeWrittenOn(drive))
        return {};
    const bool scrambled = store.FeatureFlag(content::Flag::ScrambledTexts) >= 1;
    const QString name = QString::fromLatin1(scrambled ? kReportNameScrambled : kReportNamePlain);
    const content::WriteResult written = content::writeWindows1251File(name, sessionReportText(store));
    // The report counts as written exactly when the writer returned no error text.
    return {written.error.isEmpty(), written.error, written.charactersReplaced};
}

} // namespace lesson
