#pragma once

#include <QString>

class QProcess;

// Programs the lesson starts on this computer (the compiler, a student's
// program), kept from harming the lesson: the system-specific part.
namespace platform {

// Limits of a child program; 0 leaves that limit as it is.
struct ChildLimits
{
    qint64 memoryBytes = 0;  // address space
    qint64 fileBytes = 0;    // the largest file it may write
    int processes = 0;       // processes it may add to those its user runs when it starts
    int cpuSeconds = 0;      // processor time
};

// Sets `process` up, before it starts, to run in a process group of its own
// (so that killChildTree ends everything it started), without core dumps and
// within `limits`, where the system offers them.
void confineChild(QProcess &process, const ChildLimits &limits);

// Ends the child and everything it started, at once.
void killChildTree(QProcess &process);

// Why a child that crashed ended, in Bulgarian, from QProcess's exit code
// after a crash (the signal's number where there are signals).
QString crashCause(int exitCode);

} // namespace platform
