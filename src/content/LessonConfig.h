#pragma once

#include "ConfigRecord.h"
#include "Store.h"

#include <QStringList>

namespace platform {
class FileSystem;
}

namespace content {

// What reading the configuration file came to.
enum class ConfigStatus {
    Loaded,
    Missing,      // no file of that name (or it cannot be opened)
    WrongLength,  // not exactly 600 bytes
    OtherLesson,  // record 4 names another lesson
};

// The parts of the tasks window that the configuration fills: its task list
// and the caption of the "Допълнително" menu.
class ConfigTargets
{
public:
    virtual ~ConfigTargets() = default;
    virtual void fillTaskList(const QStringList &labels) = 0;
    virtual int taskListCount() const = 0;
    virtual void setMoreTasksCaption(const QString &caption) = 0;
};

// Reads the lesson configuration file once at start-up and copies its values
// into the store: feature flags, task counts, per-task times and levels,
// reading-time factors, version number and date.
class LessonConfigReader
{
public:
    LessonConfigReader(Store &store, platform::FileSystem &files, ConfigTargets &targets);

    ConfigStatus LoadLessonConfig();
    // The file LoadLessonConfig reads: the lab-wide one when the lab has it
    // (platform::FileSystem::labConfigFolder), which a student cannot change;
    // otherwise the one in the working folder.
    QString configFilePath() const;
    // The part of LoadLessonConfig after reading the file: applies its bytes
    // (WrongLength, changing nothing, unless there are exactly 600).
    ConfigStatus ApplyConfigFile(const QByteArray &bytes);
    void ApplyConfigRecord(int w);
    QString DecodeRecordText() const { return decodeRecordText(m_record); }

    // 1 if a file of that name exists, otherwise 0.
    static int ReportFileStatus(const QString &filespec);
    // The configuration file name of a lesson: its code followed by ".UFG".
    static QString configFileName(const LessonContent &content);

    // Makes `record` the one read last (for applying records one by one).
    void setRecord(const ConfigRecord &record) { m_record = record; }

private:
    Store &m_store;
    platform::FileSystem &m_files;
    ConfigTargets &m_targets;
    ConfigRecord m_record;
};

} // namespace content
