#pragma once

// The lesson packages of the source tree: every folder under lessons/
// (LESSONS_DIR), each with its settings file, the one *.settings in it. The
// lesson tests run for each of them, and their names carry the package's.

#include "LessonSettings.h"
#include "content/LessonPackage.h"

#include <QString>

#include <ostream>
#include <string>
#include <vector>

struct LessonPackageDir
{
    std::string name;  // the folder's name: "uslovno"
    QString dir;       // its absolute path
    QString settings;  // its settings file; empty when it has none or several
    // Path of a file of the package, relative to its folder.
    QString file(const QString &relative) const { return dir + QLatin1Char('/') + relative; }
};

// A package in a test's parameters is shown by its name.
inline void PrintTo(const LessonPackageDir &package, std::ostream *os)
{
    *os << package.name;
}

// Every package under lessons/, by name.
const std::vector<LessonPackageDir> &lessonPackages();
// The package called `name`; the test fails when there is none.
const LessonPackageDir &lessonPackage(const std::string &name);
// "uslovno_" + rest, with every character a test name cannot hold as "_".
std::string packageTestName(const LessonPackageDir &package, const std::string &rest = {});

// The package as the player loads it, loaded once.
const content::PackageLoad &loadedPackage(const LessonPackageDir &package);
// The package's settings file, read as the settings tool reads it.
settings::ParseResult settingsOf(const LessonPackageDir &package);
