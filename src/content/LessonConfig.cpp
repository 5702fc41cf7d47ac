#include "LessonConfig.h"

#include "Numbers.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace content {

namespace {

// A stored count or date: decimal text with a leading space when not negative.
QString withSignSpace(qint64 value)
{
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value);
}

} // namespace

LessonConfigReader::LessonConfigReader(Store &store, platform::FileSystem &files, ConfigTargets &targets)
    : m_store(store), m_files(files), m_targets(targets)
{
}

int LessonConfigReader::ReportFileStatus(const QString &filespec)
{
    return QFileInfo(filespec).isFile() ? 1 : 0;
}

QString LessonConfigReader::configFileName(const LessonContent &content)
{
    return content.lessonCode() + QLatin1StringView(kConfigSuffix);
}

QString LessonConfigReader::configFilePath() const
{
    const QString name = configFileName(m_store.content());
    const QString lab = m_files.labConfigFolder();
    if (!lab.isEmpty()) {
        const QString labFile = QDir(lab).filePath(name);
        if (ReportFileStatus(labFile) == 1)
            return labFile;
    }
    return name;
}

ConfigStatus LessonConfigReader::LoadLessonConfig()
{
    const QString name = configFilePath();
    if (ReportFileStatus(name) < 1)
        return ConfigStatus::Missing;
    if (QFileInfo(name).size() != kConfigFileSize)
        return ConfigStatus::WrongLength;
    // A copied lesson may arrive read-only; the player only reads the file, so
    // failing to change the attributes is no error. The lab's file stays as
    // its technician set it.
    if (name == configFileName(m_store.content()))
        m_files.makeArchiveOnly(name);

    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return ConfigStatus::Missing;
    const QByteArray bytes = file.read(kConfigFileSize);
    file.close();
    return ApplyConfigFile(bytes);
}

ConfigStatus LessonConfigReader::ApplyConfigFile(const QByteArray &bytes)
{
    if (bytes.size() != kConfigFileSize)
        return ConfigStatus::WrongLength;
    const auto record = [&bytes](int w) {
        return ConfigRecord::fromBytes(QByteArrayView(bytes).sliced((w - 1) * kRecordSize, kRecordSize));
    };

    m_record = record(4);
    m_store.configSummary().setItem(SummaryItem::LessonCode, DecodeRecordText());
    if (DecodeRecordText() != m_store.content().lessonCode())
        return ConfigStatus::OtherLesson;

    // The task index keeps at most as many labels as the lesson offers tasks;
    // its heading (item 0) always stays.
    m_record = record(1);
    List &index = m_store.content().list(u"Uslowie_L", 0);
    while (index.count() > 1 && m_record.count < index.count() - 1)
        index.remove(index.count() - 1);

    for (int w = 1; w <= kRecordCount; ++w) {
        m_record = record(w);
        ApplyConfigRecord(w);
    }
    return ConfigStatus::Loaded;
}

void LessonConfigReader::ApplyConfigRecord(int w)
{
    LessonContent &content = m_store.content();
    const List &index = content.list(u"Uslowie_L", 0);
    const int taskCount = index.count() - 1;
    const auto perTask = [&](QStringView listName, int listIndex, auto valueOf) {
        List &list = content.list(listName, listIndex);
        for (int c = 0; c < kRecordValues && c < taskCount; ++c)
            list.setItem(c + 1, QString::number(valueOf(m_record.values[c])));
    };

    switch (w) {
    case 1: {
        List &flags = m_store.flags();
        for (int c = 0; c < kRecordValues; ++c)
            flags.setItem(c + 1, (m_record.values[c] & 1) ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    }
    case 2: {
        // A negative level keeps its sign: -7 gives -7.
        perTask(u"Wremena", 4, [](std::int16_t v) { return v % 10; });
        List &taskIndex = content.list(u"Uslowie_L", 0);
        taskIndex.setItem(0, QString::number(m_record.count));
        // Only existing tasks are listed: a count beyond the index would list
        // empty lines that lead to no task.
        QStringList labels;
        for (int i = 1; i <= m_record.count && i < taskIndex.count(); ++i)
            labels.append(taskIndex.item(i));
        m_targets.fillTaskList(labels);
        // "Допълнително" counts the tasks left out of the list: the index's
        // labels (LoadLessonConfig has already cut them to the tasks the lesson
        // offers) less those listed. A listed count beyond the index lists
        // every label and leaves none out.
        const qsizetype more = std::max<qsizetype>(0, taskCount - labels.size());
        m_targets.setMoreTasksCaption(QStringLiteral("+ ") + QString::number(more) + QStringLiteral(" задачи"));
        break;
    }
    case 3:
        perTask(u"Wremena", 0, [](std::int16_t v) { return v; });
        m_store.configSummary().setItem(SummaryItem::VersionTimes100, withSignSpace(m_record.count));
        break;
    case 4:
        perTask(u"Wremena", 1, [](std::int16_t v) { return v; });
        m_store.configSummary().setItem(SummaryItem::VersionDate, withSignSpace(m_record.count));
        m_store.configSummary().setItem(SummaryItem::LessonCode, DecodeRecordText());
        break;
    case 5: {
        List &readingTimes = content.list(u"Wremena", 2);
        const int points = content.list(u"Plan_Dalp", 0).count() - 1;
        const int texts = 23;  // Podtochki(0..23)
        for (int c = 0; c < kRecordValues && c < points; ++c) {
            const int length = c + 1 <= texts ? int(content.text(u"Podtochki", c + 1).size()) : 0;
            readingTimes.setItem(c + 1, decimalText(double(length) * m_record.values[c] / 100.0 + 2.0));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace content
