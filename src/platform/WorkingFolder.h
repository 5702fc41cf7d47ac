#pragma once

#include <QString>

// The folder the player works in: it reads the lesson's configuration file
// from the current directory and saves the students' files there.
namespace platform {

// The configuration file delivered with an installed player,
// `applicationDir`/`dataDir`/`fileName` (dataDir relative to the program's
// folder, e.g. "../share/dalp"), or empty when there is none: the program
// then runs from its build tree or a folder a teacher prepared.
QString deliveredConfigFile(const QString &applicationDir, const QString &dataDir, const QString &fileName);

// The lesson folder `name` in this user's home directory; each lesson's
// player has its own (~/Далп, ~/Далп-Цикли).
QString userLessonFolder(const QString &name);

struct WorkingFolder
{
    QString path;     // where to work
    QString problem;  // in Bulgarian, when the lesson folder could not be prepared
};

// Chooses the working folder. A player without a delivered file, or started
// in a folder that already holds the configuration file, stays in `current`.
// Otherwise (the installed player started from the menu, in whatever folder
// the desktop chose) it works in `lessonFolder`, which is created on first
// start with a copy of the delivered file; a file already there, perhaps
// changed by the teacher, is kept. When the folder cannot be created the
// player stays in `current`; `problem` says what failed.
WorkingFolder chooseWorkingFolder(const QString &deliveredConfig, const QString &current,
                                  const QString &lessonFolder);

} // namespace platform
