// The libFuzzer program of one target: DALP_FUZZ_TARGET names it. A broken
// check is reported and aborts, so libFuzzer keeps the input as a crash.
#include "FuzzTargets.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about broken pictures would flood the log at every input.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static QCoreApplication app(*argc, *argv);  // image plugins, text codecs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzz::Target *target = fuzz::findTarget(QStringLiteral(DALP_FUZZ_TARGET));
    if (!target)
        std::abort();
    const QString problem = target->run(QByteArrayView(data, qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", DALP_FUZZ_TARGET, problem.toUtf8().constData());
        std::abort();
    }
    return 0;
}
