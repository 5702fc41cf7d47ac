#pragma once

#include <QString>
#include <QStringList>

// The student's program and the compiler run shut off from the computer:
// bubblewrap (bwrap) where it works, as plain child programs where not.
namespace platform {

struct SandboxStatus
{
    bool available = false;
    QString reason;  // in Bulgarian, why it is not available
};

// Whether bubblewrap can run a program here; probed once, by running the
// very command sandboxed() builds, and remembered.
SandboxStatus sandboxStatus();
// For tests: the next sandboxStatus() probes again.
void forgetSandboxStatus();

struct SandboxedCommand
{
    QString program;
    QStringList arguments;
};

// `program args` to run inside the sandbox: no network and no namespace of
// the computer shared, no capabilities (not even for root), the system
// folders read-only, an empty private /tmp, a private /proc and /dev,
// `workDir` read-write at the same path and the working directory,
// `readable` folders read-only, nothing else (neither the home folder nor
// the player's working folder), a session of its own, and an environment
// of PATH, LANG and LC_ALL only. It ends when the process that started it
// ends (from the thread that started it), and killing the returned
// program's process group ends everything inside. Limits set on the
// started process (confineChild) are inherited. When the sandbox is not
// available, `program args` unchanged.
SandboxedCommand sandboxed(const QString &program, const QStringList &args, const QString &workDir,
                           const QStringList &readable = {});

// A program run by sandboxed() that a signal ended comes back as exit code
// 128 + the signal, as from a shell: the signal, or 0 for an exit of its own.
int sandboxedSignal(int exitCode);

} // namespace platform
