/*
 * Finds the lesson package folders and serves them to the tests. lessonPackages scans LESSONS_DIR
 * on its first call and caches the list. lessonPackage looks a package up by name and records a
 * gtest failure when it is missing. loadedPackage keeps each loaded package in a map keyed by
 * name, so the loader runs once per package.
 */
#include "lessons/LessonPackages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#ifndef LESSONS_DIR
#error "LESSONS_DIR must name the folder of the lesson packages (lessons/)"
#endif

const std::vector<LessonPackageDir> &lessonPackages()
{
    // The lambda runs once; folders come sorted by name, so the test order stays stable.
    static const std::vector<LessonPackageDir> packages = [] {
        std::vector<LessonPackageDir> found;
        const QDir lessons(QStringLiteral(LESSONS_DIR));
        for (const QString &name : lessons.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir dir(lessons.filePath(name));
            const QStringList settings = dir.entryList({QStringLiteral("*.settings")}, QDir::Files);
            // With zero or several *.settings files the path stays empty, and settingsOf then
            // fails to open it.
            found.push_back({name.toStdString(), dir.absolutePath(),
                             settings.size() == 1 ? dir.filePath(settings.first()) : QString()});
        }
        return found;
    }();
    return packages;
}

const LessonPackageDir &lessonPackage(const std::string &name)
{
    const std::vector<LessonPackageDir> &all = lessonPackages();
    const auto it = std::find_if(all.begin(), all.end(), [&](const LessonPackageDir &p) { return p.name == name; });
    if (it != all.end())
        return *it;
    ADD_FAILURE() << "there is no lesson package lessons/" << name;
    // Returning a static empty package lets the caller go on after the failure.
    static const LessonPackageDir none;
    return none;
}

std::string packageTestName(const LessonPackageDir &package, const std::string &rest)
{
    std::string name = package.name + (rest.empty() ? std::string() : "_" + rest);
    // For example, "uslovno" with rest "Podtochki.1.txt_line6" becomes
    // "uslovno_Podtochki_1_txt_line6".
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

const content::PackageLoad &loadedPackage(const LessonPackageDir &package)
{
    static std::map<std::string, content::PackageLoad> loaded;
    auto it = loaded.find(package.name);
    // std::map nodes never move, so references returned earlier stay valid.
    if (it == loaded.end())
        it = loaded.emplace(package.name, content::loadLessonPackage(package.dir)).first;
    return it->second;
}

settings::ParseResult settingsOf(const LessonPackageDir &package)
{
    QFile file(package.settings);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot open the settings file of ") + package.dir};
    return settings::parseSettings(QString::fromUtf8(file.readAll()));
}
