/*
 * Feeds arbitrary bytes to the lesson configuration reader as a .UFG file applied to a fresh store
 * of the built-in lesson, then checks the store and the captured outputs. A stub file system gives
 * fixed answers and a stub target records the task list and caption the reader sets. Each input is
 * tried twice: as given, capped at 1000 bytes, and fitted to the configuration file size with its
 * fourth record re-encoded under the lesson's code. The first broken rule is returned as text; the
 * empty string means both passes held.
 */
#include "FuzzTargets.h"

#include "content/LessonConfig.h"
#include "content/LessonPackage.h"
#include "platform/Platform.h"

#include <QStringList>

namespace fuzz {

namespace {

using content::ConfigStatus;

// Fixed answers: a fixed drive, no lab folder, and every archive-only request reported as done.
struct NoFiles final : platform::FileSystem
{
    platform::DriveType currentDriveType() override { return platform::DriveType::Fixed; }
    QString labConfigFolder() override { return {}; }
    bool makeArchiveOnly(const QString &) override { return true; }
};

// Keeps the last task labels and caption the reader set so the checks below can inspect them.
struct Targets final : content::ConfigTargets
{
    QStringList listed;
    QString caption;
    void fillTaskList(const QStringList &labels) override { listed = labels; }
    int taskListCount() const override { return int(listed.size()); }
    void setMoreTasksCaption(const QString &c) override { caption = c; }
};

const content::LessonContent &deliveredLesson()
{
    // Loaded once on first use; every input's store starts from this same lesson.
    static const content::LessonContent lesson = content::loadLessonPackage(content::kBuiltInLesson).content;
    return lesson;
}

// The lists a configuration file may change.
QList<QStringList> configuredLists(content::Store &store)
{
    content::LessonContent &c = store.content();
    // The order matters: position 1 is the configuration summary, whose item 1 the other-lesson
    // check excuses.
    return {store.flags().items(), store.configSummary().items(), c.list(u"Uslowie_L", 0).items(),
            c.list(u"Wremena", 0).items(), c.list(u"Wremena", 1).items(), c.list(u"Wremena", 2).items(),
            c.list(u"Wremena", 4).items()};
}

// What must hold after applying `bytes` to a fresh store; empty when it does.
QString applyAndCheck(const QByteArray &bytes)
{
    content::Store store(deliveredLesson());
    const QList<QStringList> before = configuredLists(store);
    NoFiles files;
    Targets targets;
    content::LessonConfigReader reader(store, files, targets);
    const ConfigStatus status = reader.ApplyConfigFile(bytes);

    // A file of the wrong length must leave every configured list exactly as it was.
    if (status == ConfigStatus::WrongLength)
        return configuredLists(store) == before ? QString() : QStringLiteral("a file of the wrong length changed the store");
    if (status == ConfigStatus::OtherLesson) {
        QList<QStringList> after = configuredLists(store);
        // Copies the old item 1 back so that it alone may differ; value(1) yields an empty string
        // if the old list lacks it.
        after[1][1] = before[1].value(1);  // the code read is kept
        return after == before ? QString() : QStringLiteral("another lesson's file changed more than the code read");
    }
    const content::List &index = store.content().list(u"Uslowie_L", 0);
    // Item 0 of the index is its heading, so the number of tasks it holds is count() - 1.
    if (index.count() < 1)
        return QStringLiteral("the task index lost its heading");
    if (targets.listed.size() > index.count() - 1)
        return QStringLiteral("more tasks listed (%1) than the index holds (%2)").arg(targets.listed.size()).arg(index.count() - 1);
    // The caption must start with "+ " and its next word must not be negative; a word that is not
    // a number reads as 0 and passes.
    if (!targets.caption.startsWith(QStringLiteral("+ ")) || targets.caption.mid(2).split(QLatin1Char(' ')).value(0).toInt() < 0)
        return QStringLiteral("caption \"%1\"").arg(targets.caption);
    // Each flag from 1 to kRecordValues must be exactly "0" or "1".
    for (int k = 1; k <= content::kRecordValues; ++k) {
        const QString flag = store.flags().item(k);
        if (flag != QLatin1String("0") && flag != QLatin1String("1"))
            return QStringLiteral("flag %1 is \"%2\"").arg(k).arg(flag);
    }
    return {};
}

} // namespace

QString configReader(QByteArrayView input)
{
    if (input.size() > 1000)
        input = input.first(1000);
    const QByteArray exact = input.toByteArray();
    if (QString problem = applyAndCheck(exact); !problem.isEmpty())
        return QStringLiteral("as given: ") + problem;

    // The same bytes as a file of the delivered lesson.
    QByteArray fitted = exact.leftJustified(content::kConfigFileSize, '\0', true);
    // Pads with zero bytes or cuts to kConfigFileSize, then rewrites the fourth record's text with
    // the delivered lesson's code, so the second pass is not refused as another lesson's file and
    // reaches the records.
    content::ConfigRecord record4 = content::ConfigRecord::fromBytes(
        QByteArrayView(fitted).sliced(3 * content::kRecordSize, content::kRecordSize));
    content::encodeRecordText(record4, deliveredLesson().lessonCode());
    fitted.replace(3 * content::kRecordSize, content::kRecordSize, record4.toBytes());
    if (QString problem = applyAndCheck(fitted); !problem.isEmpty())
        return QStringLiteral("fitted to 600 bytes: ") + problem;
    return {};
}

} // namespace fuzz
