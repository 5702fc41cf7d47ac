/*
 * Tests how LessonConfigReader applies a lesson's configuration file to the Store and the
 * task-list targets. Each test writes TST.UFG into a temporary working folder, or hands bytes
 * straight to ApplyConfigFile, then looks at the resulting status and the changed values. A file
 * must be exactly 600 bytes long and carry the lesson's own code, or the delivered values stay as
 * they were. In a loaded file, record 0 gives the flags and the number of tasks offered, record 1
 * the listed count and the levels, records 2 and 3 the hint and work times with the version and
 * date, and record 4 the reading-time factors. A file in the lab-wide folder, when one is set, is
 * read in place of the student's copy.
 */
#include "content/LessonConfig.h"
#include "content/Store.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using content::ConfigStatus;

namespace {

// Captures what the reader shows instead of a real window. The caption starts as a text that no
// loaded file would produce, so a test can tell whether it was replaced.
struct FakeTargets final : content::ConfigTargets
{
    QStringList listed;
    QString caption = QStringLiteral("Допълнително");
    void fillTaskList(const QStringList &labels) override { listed = labels; }
    int taskListCount() const override { return int(listed.size()); }
    void setMoreTasksCaption(const QString &c) override { caption = c; }
};

class LessonConfig : public ::testing::Test
{
protected:
    // A fresh store of the fixture lesson for each test; its lesson code is TST, which is why
    // every file here is named TST.UFG.
    content::Store store{fixtureLesson()};
    FakeFileSystem files;
    FakeTargets targets;
    InTemporaryDirectory dir;
    ConfigFile config;

    ConfigStatus load(const QByteArray &bytes)
    {
        // The file goes into the temporary working folder; the reader below is built anew for each
        // load and shares the fixture's store, files and targets.
        dir.write(QStringLiteral("TST.UFG"), bytes);
        return load();
    }
    ConfigStatus load()
    {
        content::LessonConfigReader reader(store, files, targets);
        return reader.LoadLessonConfig();
    }
    // Everything a failed read must leave as delivered.
    void expectDeliveredValues()
    {
        // A sample of the delivered state: the task list off, an index of six items whose first is
        // "3", a time of 10, version 96 and the delivered date, with nothing listed.
        EXPECT_EQ(store.FeatureFlag(content::Flag::TaskList), 0);
        EXPECT_EQ(store.content().list(u"Uslowie_L", 0).count(), 6);
        EXPECT_EQ(store.content().list(u"Uslowie_L", 0).item(0), QStringLiteral("3"));
        EXPECT_EQ(store.content().list(u"Wremena", 2).item(1), QStringLiteral("10"));
        EXPECT_EQ(store.configSummary().item(3), QStringLiteral("96"));
        EXPECT_EQ(store.configSummary().item(10), QStringLiteral("2009/10/28"));
        EXPECT_TRUE(targets.listed.isEmpty());
    }
};

TEST_F(LessonConfig, MissingFileChangesNothing)
{
    EXPECT_EQ(load(), ConfigStatus::Missing);
    expectDeliveredValues();
    EXPECT_EQ(store.configSummary().item(1), QStringLiteral("pr"));
}

TEST_F(LessonConfig, FileOfWrongLengthChangesNothing)
{
    for (int size : {599, 601, 0}) {
        // leftJustified with truncation either cuts the bytes or pads them with zeros to the size;
        // 0 checks the empty file.
        EXPECT_EQ(load(config.bytes().leftJustified(size, '\0', true)), ConfigStatus::WrongLength) << size;
        expectDeliveredValues();
    }
}

TEST_F(LessonConfig, OtherLessonsFileChangesOnlyTheReadCode)
{
    ConfigFile other(QStringLiteral("XYZ"));
    other.setAllFlags(true);
    EXPECT_EQ(load(other.bytes()), ConfigStatus::OtherLesson);
    expectDeliveredValues();
    // The code read from the file is shown even though the rest of the file is not applied.
    EXPECT_EQ(store.configSummary().item(1), QStringLiteral("XYZ"));
}

TEST_F(LessonConfig, CodeComparisonIsCaseSensitive)
{
    // The same code in lower case does not count as this lesson's.
    EXPECT_EQ(load(ConfigFile(QStringLiteral("tst")).bytes()), ConfigStatus::OtherLesson);
}

TEST_F(LessonConfig, ReadOnlyFileIsMadeArchiveOnly)
{
    dir.write(QStringLiteral("TST.UFG"), config.bytes());
    QFile::setPermissions(dir.path(QStringLiteral("TST.UFG")), QFileDevice::ReadOwner);
    EXPECT_EQ(load(), ConfigStatus::Loaded);
    // The fake file system records the file name it was asked to make archive-only, in place of
    // the read-only attribute.
    EXPECT_EQ(files.madeArchiveOnly, QStringList{QStringLiteral("TST.UFG")});
}

TEST_F(LessonConfig, FlagsComeFromBitZeroOfEachValue)
{
    // Only bit zero counts: 3 and -1 give 1, and 2 gives 0. Flag k comes from values[k - 1], so
    // values[11] is flag 12.
    config.records[0].values[0] = 3;   // flag 1
    config.records[0].values[1] = 2;   // flag 2
    config.records[0].values[11] = -1; // flag 12
    config.records[0].values[39] = 1;  // flag 40
    config.records[0].count = 30;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(store.FeatureFlag(content::Flag::TaskList), 1);
    EXPECT_EQ(store.FeatureFlag(content::Flag(2)), 0);
    EXPECT_EQ(store.FeatureFlag(content::Flag::SessionReport), 1);
    EXPECT_EQ(store.FeatureFlag(content::Flag(40)), 1);
    // 41 items for 40 flags; flag 2, read from the value 2, is stored as "0".
    EXPECT_EQ(store.flags().count(), 41);
    EXPECT_EQ(store.flags().item(2), QStringLiteral("0"));
}

struct TrimCase
{
    int offered;
    int labelsKept;
};

void PrintTo(const TrimCase &c, std::ostream *os)
{
    *os << c.offered << " offered keeps " << c.labelsKept;
}

class TaskIndexTrimming : public LessonConfig, public ::testing::WithParamInterface<TrimCase>
{
};

TEST_P(TaskIndexTrimming, KeepsAtMostTheOfferedTaskLabels)
{
    // The tasks offered come from the count of record 0. The labels kept are that count limited to
    // 0 and to the five labels of the fixture, so 30 keeps 5 and -4 keeps 0.
    config.records[0].count = GetParam().offered;
    config.records[1].count = 2;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    const auto &index = store.content().list(u"Uslowie_L", 0);
    // The index's first item is not a label, so one is taken off its count.
    EXPECT_EQ(index.count() - 1, GetParam().labelsKept);
    EXPECT_EQ(index.item(1), GetParam().labelsKept >= 1 ? QStringLiteral("01 ") : QString());
}

INSTANTIATE_TEST_SUITE_P(Counts, TaskIndexTrimming,
                         ::testing::Values(TrimCase{3, 3}, TrimCase{5, 5}, TrimCase{30, 5}, TrimCase{0, 0},
                                           TrimCase{-4, 0}));

TEST_F(LessonConfig, ListsTheFirstTasksAndCaptionsTheOthers)
{
    config.records[0].count = 5;
    config.records[1].count = 3;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    // Three listed out of five offered: the first three labels go to the list, the index's first
    // item takes the listed count, and the caption counts the other two.
    EXPECT_EQ(targets.listed, QStringList({"01 ", "02 ", "03"}));
    EXPECT_EQ(store.content().list(u"Uslowie_L", 0).item(0), QStringLiteral("3"));
    EXPECT_EQ(targets.caption, QStringLiteral("+ 2 задачи"));
}

TEST_F(LessonConfig, EveryTaskListedGivesPlusZero)
{
    config.records[0].count = 5;
    config.records[1].count = 5;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(targets.listed.size(), 5);
    EXPECT_EQ(targets.caption, QStringLiteral("+ 0 задачи"));
}

TEST_F(LessonConfig, ListedCountBeyondTheIndexListsOnlyExistingTasks)
{
    config.records[0].count = 30;
    config.records[1].count = 9;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(targets.listed.size(), 5);
    // The listed count is stored as read (9), even though only the five existing labels are
    // listed.
    EXPECT_EQ(store.content().list(u"Uslowie_L", 0).item(0), QStringLiteral("9"));
}

struct CaptionCase
{
    int offered;
    int listed;
    int listedLabels;
    const char *caption;
};

void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << c.offered << " offered, " << c.listed << " listed, of 5 labels";
}

class MoreTasksCaption : public LessonConfig, public ::testing::WithParamInterface<CaptionCase>
{
};

TEST_P(MoreTasksCaption, CountsOnlyTheTasksLeftOutOfTheList)
{
    config.records[0].count = GetParam().offered;
    config.records[1].count = GetParam().listed;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    // Listed labels are the listed count limited to 0 and to the labels kept; the caption shows
    // kept minus listed. For offered 30 and listed 2: 5 kept, 2 listed, "+ 3".
    EXPECT_EQ(targets.listed.size(), GetParam().listedLabels);
    EXPECT_EQ(targets.caption, QString::fromUtf8(GetParam().caption));
}

// The fixture's index holds 5 task labels.
INSTANTIATE_TEST_SUITE_P(Counts, MoreTasksCaption,
                         ::testing::Values(CaptionCase{5, 3, 3, "+ 2 задачи"}, CaptionCase{5, 5, 5, "+ 0 задачи"},
                                           CaptionCase{5, 0, 0, "+ 5 задачи"}, CaptionCase{5, -3, 0, "+ 5 задачи"},
                                           CaptionCase{5, 9, 5, "+ 0 задачи"},    // listed beyond the index
                                           CaptionCase{30, 9, 5, "+ 0 задачи"},   // and offered beyond it
                                           CaptionCase{30, 2, 2, "+ 3 задачи"},   // offered beyond, listed within
                                           CaptionCase{3, 1, 1, "+ 2 задачи"},    // fewer offered than labels
                                           CaptionCase{3, 5, 3, "+ 0 задачи"},    // listed beyond the offered
                                           CaptionCase{0, 2, 0, "+ 0 задачи"},
                                           CaptionCase{-4, 2, 0, "+ 0 задачи"}));

TEST_F(LessonConfig, LevelsAreValuesModuloTenAndKeepTheirSign)
{
    config.records[0].count = 5;
    // The remainder keeps the sign of the value, as C++ % does: 12 gives 2, -13 gives -3, and -7
    // stays -7.
    const std::pair<int, const char *> levels[] = {{1, "1"}, {12, "2"}, {-7, "-7"}, {-13, "-3"}, {0, "0"}};
    for (int c = 0; c < 5; ++c)
        config.records[1].values[c] = std::int16_t(levels[c].first);
    config.records[1].values[5] = 4;  // task 6 does not exist: not written
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    const auto &level = store.content().list(u"Wremena", 4);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(level.item(c + 1), QString::fromUtf8(levels[c].second)) << c;
    // Item 6 is not in the result, because only the five offered tasks get a level.
    EXPECT_EQ(level.item(6), QString());
}

TEST_F(LessonConfig, HintAndWorkTimesVersionAndDate)
{
    config.records[0].count = 5;
    // Values of record 2 go to Wremena 0 and those of record 3 to Wremena 1, value c to item c +
    // 1; the counts of records 2 and 3 are the version and the date.
    config.records[2].values[0] = 86;
    config.records[2].values[4] = -5;
    config.records[2].count = 120;
    config.records[3].values[1] = 3000;
    config.records[3].count = 20091028;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(store.content().list(u"Wremena", 0).item(1), QStringLiteral("86"));
    EXPECT_EQ(store.content().list(u"Wremena", 0).item(5), QStringLiteral("-5"));
    EXPECT_EQ(store.content().list(u"Wremena", 1).item(2), QStringLiteral("3000"));
    // The version and date are stored as numbers with a leading space when they are not negative;
    // a successful load also puts "TST" in summary item 1.
    EXPECT_EQ(store.configSummary().item(3), QStringLiteral(" 120"));
    EXPECT_EQ(store.configSummary().item(10), QStringLiteral(" 20091028"));
    EXPECT_EQ(store.configSummary().item(1), QStringLiteral("TST"));
}

TEST_F(LessonConfig, NegativeVersionHasNoLeadingSpace)
{
    config.records[2].count = -50;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(store.configSummary().item(3), QStringLiteral("-50"));
}

TEST_F(LessonConfig, ReadingTimesAreTextLengthTimesFactorOverHundredPlusTwo)
{
    // The fixture's point texts have 1000, 2000 and 3000 characters.
    config.records[4].values[0] = 1;
    config.records[4].values[1] = 3;
    config.records[4].values[2] = 0;
    config.records[4].values[3] = 9;  // no fourth point: not written
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    const auto &reading = store.content().list(u"Wremena", 2);
    // Length × factor / 100 + 2: 1000 × 1 / 100 + 2 = 12, 2000 × 3 / 100 + 2 = 62, and factor 0
    // gives 2. Item 4 keeps its delivered 16 because the fixture has no fourth point.
    EXPECT_EQ(reading.item(1), QStringLiteral("12"));
    EXPECT_EQ(reading.item(2), QStringLiteral("62"));
    EXPECT_EQ(reading.item(3), QStringLiteral("2"));
    EXPECT_EQ(reading.item(4), QStringLiteral("16"));
}

TEST_F(LessonConfig, ReadingTimeKeepsItsFraction)
{
    store.content().setText(u"Podtochki", 1, QString(2816, QLatin1Char('a')));
    store.content().setText(u"Podtochki", 2, QString(2860, QLatin1Char('a')));
    config.records[4].values[0] = 1;
    config.records[4].values[1] = 1;
    ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    // The division is not an integer one: 2816 / 100 + 2 = 30.16, while 2860 / 100 + 2 = 30.6 is
    // shown without a trailing zero.
    EXPECT_EQ(store.content().list(u"Wremena", 2).item(1), QStringLiteral("30.16"));
    EXPECT_EQ(store.content().list(u"Wremena", 2).item(2), QStringLiteral("30.6"));
}

TEST_F(LessonConfig, FileNameIsTheLessonCodeWithUfg)
{
    // The lesson code plus ".UFG", with the extension in upper case.
    EXPECT_EQ(content::LessonConfigReader::configFileName(store.content()), QStringLiteral("TST.UFG"));
    // 0 while the file is missing, 1 once a file of that name exists, whatever its contents.
    EXPECT_EQ(content::LessonConfigReader::ReportFileStatus(QStringLiteral("TST.UFG")), 0);
    dir.write(QStringLiteral("TST.UFG"), "x");
    EXPECT_EQ(content::LessonConfigReader::ReportFileStatus(QStringLiteral("TST.UFG")), 1);
}

// The caption shows the version and date as stored: a count that is not
// negative, zero included, gets a leading space where a minus sign would be.
TEST_F(LessonConfig, VersionAndDateOfZeroOrMoreGetALeadingSpace)
{
    // The largest 32-bit count checks that the space is added without any loss of digits.
    const std::pair<int, const char *> cases[] = {{0, " 0"}, {1, " 1"}, {-1, "-1"}, {2147483647, " 2147483647"}};
    for (const auto &[count, shown] : cases) {
        config.records[2].count = count;
        config.records[3].count = count;
        ASSERT_EQ(load(config.bytes()), ConfigStatus::Loaded) << count;
        EXPECT_EQ(store.configSummary().item(3), QString::fromUtf8(shown)) << count;
        EXPECT_EQ(store.configSummary().item(10), QString::fromUtf8(shown)) << count;
    }
}

// The bytes of a file go the same way without the file: a wrong length changes
// nothing, a file of the lesson is applied.
TEST_F(LessonConfig, AppliesTheBytesOfAFileAsReadingItWould)
{
    content::LessonConfigReader reader(store, files, targets);
    for (int size : {0, 599, 601}) {
        // The same length check as for a file read from disk; each wrong size must leave the
        // delivered values.
        EXPECT_EQ(reader.ApplyConfigFile(config.bytes().leftJustified(size, '\0', true)), ConfigStatus::WrongLength);
        expectDeliveredValues();
    }
    config.setFlag(1, true);
    config.records[0].count = 5;
    config.records[1].count = 2;
    EXPECT_EQ(reader.ApplyConfigFile(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(store.FeatureFlag(content::Flag::TaskList), 1);
    EXPECT_EQ(targets.listed, QStringList({"01 ", "02 "}));
    // No file was read, so no file attribute is touched.
    EXPECT_TRUE(files.madeArchiveOnly.isEmpty());
}

} // namespace

// A lab's technician puts one configuration file in the lab-wide folder; it
// wins over the copy in the student's working folder, which a student can
// change, and the player leaves its attributes alone.
class LabWideConfig : public LessonConfig
{
protected:
    QTemporaryDir lab;
    ConfigFile labConfig;

    // The lab file turns the task list on and sets version 250, so a load of the lab file can be
    // told from a load of the student's copy.
    LabWideConfig()
    {
        files.labFolder = lab.path();
        labConfig.setFlag(int(content::Flag::TaskList), true);
        labConfig.records[2].count = 250;  // version 2.5
    }
    void writeLabFile(const QByteArray &bytes)
    {
        QFile f(lab.filePath(QStringLiteral("TST.UFG")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(LabWideConfig, IsReadInsteadOfTheStudentsCopy)
{
    writeLabFile(labConfig.bytes());
    // The student's copy disagrees on both values, so the checks below show which file was read.
    dir.write(QStringLiteral("TST.UFG"), config.bytes());  // every flag off, version 0
    EXPECT_EQ(load(), ConfigStatus::Loaded);
    EXPECT_EQ(store.FeatureFlag(content::Flag::TaskList), 1);
    EXPECT_EQ(store.configSummary().item(content::SummaryItem::VersionTimes100), QStringLiteral(" 250"));
    // Only the student's copy is made archive-only; the lab file is left as it is.
    EXPECT_TRUE(files.madeArchiveOnly.isEmpty()) << files.madeArchiveOnly.join('|').toStdString();
}

TEST_F(LabWideConfig, AbsentLabFileLeavesTheStudentsCopy)
{
    config.setFlag(int(content::Flag::Dictionary), true);
    EXPECT_EQ(load(config.bytes()), ConfigStatus::Loaded);
    EXPECT_EQ(store.FeatureFlag(content::Flag::Dictionary), 1);
    EXPECT_EQ(store.FeatureFlag(content::Flag::TaskList), 0);
    // With no lab file present, the student's copy is read and made archive-only as usual.
    EXPECT_EQ(files.madeArchiveOnly, QStringList{QStringLiteral("TST.UFG")});
}

// A damaged lab file is reported as such, not passed over for the student's
// copy: the technician has to see that the lab's setting did not apply.
TEST_F(LabWideConfig, DamagedLabFileIsReportedNotSkipped)
{
    writeLabFile(labConfig.bytes().left(599));
    // The student's copy is whole, but the status is WrongLength and nothing changes, so the
    // damaged lab file is not passed over.
    EXPECT_EQ(load(config.bytes()), ConfigStatus::WrongLength);
    expectDeliveredValues();
}
