// Every seed of the fuzz corpus and every input a fuzzer once failed on, run
// through the same target functions as the libFuzzer programs, with the
// ordinary compiler.
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Lists every file in the folder by name, hidden ones included, so the replay order is the same on
// each run; a folder that does not exist gives an empty list.
QFileInfoList inputsIn(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target>
{
protected:
    const QString name = QString::fromLatin1(GetParam().name);
    const QString root = QStringLiteral(FUZZ_DIR);

    // Runs each file through this test's target. An empty string from run means the input passed;
    // any other text is the failure, shown with the file's path.
    void replay(const QFileInfoList &inputs)
    {
        for (const QFileInfo &input : inputs) {
            // Hidden files are listed, but names starting with a dot are skipped here, as is
            // README.md.
            if (input.fileName().startsWith(QLatin1Char('.')) || input.fileName() == QLatin1String("README.md"))
                continue;
            QFile file(input.filePath());
            // ASSERT_TRUE leaves only replay, not the test.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(input.filePath());
            const QByteArray bytes = file.readAll();
            EXPECT_EQ(GetParam().run(bytes).toStdString(), "") << qPrintable(input.filePath());
        }
    }
};

TEST_P(FuzzReplay, EverySeedPasses)
{
    const QFileInfoList seeds = inputsIn(root + QStringLiteral("/corpus/") + name);
    // A target must have seeds, while its crashes folder may be empty or absent.
    ASSERT_FALSE(seeds.isEmpty()) << "no seeds for " << qPrintable(name);
    replay(seeds);
}

TEST_P(FuzzReplay, EveryPastCrashInputPasses)
{
    replay(inputsIn(root + QStringLiteral("/crashes/") + name));
}

// The target's own name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::targets().begin(), fuzz::targets().end()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
