// Windows has no bubblewrap: programs run as plain child programs.
#include "Sandbox.h"

namespace platform {

SandboxStatus sandboxStatus()
{
    return {false, QStringLiteral("изолацията не се поддържа под Windows")};
}

void forgetSandboxStatus() {}

SandboxedCommand sandboxed(const QString &program, const QStringList &args, const QString &, const QStringList &)
{
    return {program, args};
}

int sandboxedSignal(int)
{
    return 0;
}

} // namespace platform
