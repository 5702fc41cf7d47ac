#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>

// The fuzz targets, as plain functions: the libFuzzer programs (FuzzerMain.cpp)
// and the replay test of the ordinary test suite call the same code. Each one
// feeds its input to one reader of untrusted data and then checks what the
// result must satisfy; it returns the empty string when all holds, otherwise
// what broke. A crash or a sanitizer report is a finding too.
namespace fuzz {

struct Target
{
    const char *name;  // also the folder of its seeds and past crash inputs
    QString (*run)(QByteArrayView input);
};

// The configuration reader: the input, as a .UFG of any length, applied to a
// fresh store of the delivered lesson; then the same bytes fitted to 600 with
// the lesson's own code, so that every input also reaches the records.
QString configReader(QByteArrayView input);
// The settings tool's text parser: what it accepts formats, parses back and
// converts to a configuration file and back unchanged.
QString settingsText(QByteArrayView input);
// The settings tool's .UFG reader (the "print" path): what it accepts formats
// into text that parses back to the same settings.
QString settingsConfigFile(QByteArrayView input);
// The task-text unscrambler: any stored line, hex or not; what it gives
// scrambles and unscrambles back unchanged.
QString scrambler(QByteArrayView input);
// The lesson-package loader on a folder made from the input (see
// PackageTarget.cpp for the mapping).
QString lessonPackage(QByteArrayView input);

std::span<const Target> targets();
const Target *findTarget(QStringView name);

} // namespace fuzz
