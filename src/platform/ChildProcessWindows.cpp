// Child programs on Windows: QProcess ends the child; the time and output
// limits of the caller still apply, the system limits of POSIX do not.
#include "ChildProcess.h"

#include <QProcess>

namespace platform {

void confineChild(QProcess &, const ChildLimits &)
{
}

void killChildTree(QProcess &process)
{
    process.kill();
}

QString crashCause(int exitCode)
{
    switch (static_cast<unsigned int>(exitCode)) {
    case 0xC0000005u: return QStringLiteral("неразрешен достъп до паметта");
    case 0xC0000094u: return QStringLiteral("аритметична грешка, например деление на нула");
    case 0xC00000FDu: return QStringLiteral("препълване на стека");
    case 0xC0000409u: return QStringLiteral("програмата се прекрати сама (abort)");
    default: return QStringLiteral("код 0x%1").arg(static_cast<unsigned int>(exitCode), 8, 16, QLatin1Char('0'));
    }
}

} // namespace platform
