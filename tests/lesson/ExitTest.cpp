/*
 * Tests the lesson's exit and its session report, then the windows-1251 writer and encoder those
 * rely on. Through the LessonWindowTest fixture, answers queued in fake.messages are taken by each
 * question in turn, and fake.exit.ended counts how often the program ended. A Yes at the exit
 * question writes the report into the working folder before the program ends. The report lists
 * only answers of six characters or more, counted as code points. Characters the code page cannot
 * hold are replaced, and the writer reports that it replaced them.
 */
#include "content/TextFile.h"
#include "lesson/SessionReport.h"
#include "support/LessonWindowFixture.h"

#include <QCloseEvent>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using platform::Answer;

namespace {

// A missing file gives a marker text, so the comparison fails and shows why instead of comparing
// an empty string.
QString readWindows1251(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QStringDecoder("windows-1251").decode(f.readAll());
}

class Exit : public LessonWindowTest
{
protected:
    // The report's usual name in the working folder. The scrambled case expects a different name.
    QString reportPath() const { return dir.path(QString::fromLatin1(lesson::kReportNamePlain)); }
};

TEST_F(Exit, NoKeepsTheLessonRunning)
{
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(2, QStringLiteral("answer long enough"));
    // An answer long enough to be reported is already stored, so an absent file shows that No
    // wrote nothing.
    fake.messages.answers.push_back(Answer::No);
    w.Izhod_Click();
    EXPECT_EQ(fake.messages.shown.back().text, QStringLiteral("Желаете ли изход от урока?"));
    EXPECT_EQ(fake.exit.ended, 0);
    EXPECT_FALSE(QFile::exists(reportPath()));
}

TEST_F(Exit, YesWritesTheReportOfAnsweredTasksAndEnds)
{
    lesson::Dalp &w = startWithConfig();
    // Six characters is the least that is reported: task 3's five are left out. Each entry is
    // "Задача", two spaces and the number, then the answer with its own CRLF kept, and every line
    // ends in CRLF.
    store.answers().setItem(2, QStringLiteral("ако x > 0\r\n  печатай x"));
    store.answers().setItem(3, QStringLiteral("12345"));   // five characters: not reported
    store.answers().setItem(5, QStringLiteral("123456"));  // six: reported
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    EXPECT_EQ(readWindows1251(reportPath()),
              QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  2\r\nако x > 0\r\n  печатай x\r\n"
                             "Задача  5\r\n123456\r\n"));
}

TEST_F(Exit, ReportWithoutAnswersHoldsOnlyItsHeading)
{
    startWithConfig();
    EXPECT_EQ(lesson::sessionReportText(store), QStringLiteral("Има въведен текст по следните задачи:\r\n"));
}

TEST_F(Exit, AnswerLengthCountsCharactersNotUtf16Units)
{
    startWithConfig();
    // The counts are code points, not UTF-16 units. Task 1 is six units but three characters, so
    // it is left out. Task 3 is six units but five characters, also left out. Task 4 is six
    // characters in seven units, so it is reported.
    store.answers().setItem(1, QStringLiteral("😀😀😀"));        // three characters in six UTF-16 units
    store.answers().setItem(2, QStringLiteral("😀😀😀😀😀😀"));  // six characters
    store.answers().setItem(3, QStringLiteral("1234😀"));         // five
    store.answers().setItem(4, QStringLiteral("12345😀"));        // six
    EXPECT_EQ(lesson::sessionReportText(store),
              QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  2\r\n😀😀😀😀😀😀\r\n"
                             "Задача  4\r\n12345😀\r\n"));
}

TEST_F(Exit, ReportTellsWhetherItReplacedCharacters)
{
    startWithConfig();
    store.answers().setItem(2, QStringLiteral("ако x > 0"));
    // Calls the writer directly with a fixed drive, so no exit question is involved. ReportResult
    // keeps apart that the file was written and that characters were replaced.
    lesson::ReportResult report = lesson::WriteSessionReport(store, platform::DriveType::Fixed);
    EXPECT_TRUE(report.written);
    EXPECT_FALSE(report.charactersReplaced);

    // "ѝ" loses its accent and becomes "и", while "≠" and the emoji each become one "?".
    store.answers().setItem(2, QStringLiteral("ѝ ≠ 0 😀"));
    report = lesson::WriteSessionReport(store, platform::DriveType::Fixed);
    EXPECT_TRUE(report.written);
    EXPECT_TRUE(report.charactersReplaced);
    EXPECT_EQ(readWindows1251(reportPath()),
              QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  2\r\nи ? 0 ?\r\n"));
}

TEST_F(Exit, ScrambledLessonsUseTheFirstReportName)
{
    // With flag 31 set the report takes the scrambled name, and no file is written under the plain
    // name.
    config.setFlag(31, true);
    lesson::Dalp &w = startWithConfig();
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_TRUE(QFile::exists(dir.path(QString::fromLatin1(lesson::kReportNameScrambled))));
    EXPECT_FALSE(QFile::exists(reportPath()));
}

struct NoReportCase
{
    bool flag12;
    platform::DriveType drive;
};

void PrintTo(const NoReportCase &c, std::ostream *os)
{
    *os << "flag 12 " << c.flag12 << ", drive type " << int(c.drive);
}

class ExitWithoutReport : public Exit, public ::testing::WithParamInterface<NoReportCase>
{
};

// In each case the program still ends, but no report file appears. The network saving flag is
// cleared, so a network drive counts like any other drive where nothing is saved.
TEST_P(ExitWithoutReport, EndsWithoutWritingAFile)
{
    config.setFlag(12, GetParam().flag12);
    config.setFlag(int(content::Flag::NetworkDriveSaving), false);
    fake.files.drive = GetParam().drive;
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(1, QStringLiteral("long answer"));
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    EXPECT_FALSE(QFile::exists(reportPath()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitWithoutReport,
                         ::testing::Values(NoReportCase{false, platform::DriveType::Fixed},
                                           NoReportCase{true, platform::DriveType::CdRom},
                                           NoReportCase{true, platform::DriveType::Network}));

TEST_F(Exit, FailedReportIsShownAndTheProgramStillEnds)
{
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(1, QStringLiteral("long answer"));
    // A folder at the report's path makes the write fail. Two messages are then shown: the exit
    // question, then the error naming the file.
    QDir().mkdir(reportPath());  // a folder in the way: the file cannot be written
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_TRUE(fake.messages.shown[1].text.contains(QLatin1String(lesson::kReportNamePlain)));
}

TEST_F(Exit, ClosingTheWindowFrameAsksLikeTheExitMenu)
{
    lesson::Dalp &w = startWithConfig();
    fake.messages.answers.push_back(Answer::No);
    // On No, close() returns false and the window stays. The second close gets the Yes queued just
    // before it.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.exit.ended, 0);
    fake.messages.answers.push_back(Answer::Yes);
    w.close();
    EXPECT_EQ(fake.exit.ended, 1);
}

TEST(TextFile, FailedWriteLeavesTheEarlierFileAndSaysWhy)
{
    InTemporaryDirectory dir;
    // The relative name resolves inside the temporary folder, as the read through dir.path shows.
    // An empty error means success.
    const content::WriteResult written =
        content::writeWindows1251File(QStringLiteral("a.txt"), QStringLiteral("първи\nред"));
    EXPECT_EQ(written.error, QString());
    EXPECT_FALSE(written.charactersReplaced);
    QFile f(dir.path(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The "\n" in the text is written as CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("\xef\xfa\xf0\xe2\xe8\r\n\xf0\xe5\xe4"));
    // A folder that does not exist makes the write fail, and the error text begins by naming the
    // file.
    const QString error =
        content::writeWindows1251File(QStringLiteral("no/such/dir/b.txt"), QStringLiteral("x")).error;
    EXPECT_TRUE(error.startsWith(QStringLiteral("Файлът „no/such/dir/b.txt“ не можа да бъде записан"))) << error.toStdString();
}

TEST(TextFile, CharactersOutsideTheCodePageAreReplacedInTheFileAndReported)
{
    InTemporaryDirectory dir;
    const content::WriteResult written =
        content::writeWindows1251File(QStringLiteral("a.txt"), QStringLiteral("ѝ 😀\r\nда ≠\n"));
    EXPECT_EQ(written.error, QString());
    EXPECT_TRUE(written.charactersReplaced);
    QFile f(dir.path(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A bare "\n" and a "\r\n" both come out as a single CRLF. Each character outside the code
    // page becomes one byte, "?" for the emoji and for "≠".
    EXPECT_EQ(f.readAll(), QByteArray("\xe8 ?\r\n\xe4\xe0 ?\r\n"));
}

struct EncodeCase
{
    const char *text;      // UTF-8
    // Encoded by QStringEncoder, so the expected bytes are plain windows-1251 of text the page
    // holds.
    const char *expected;  // UTF-8, only characters the code page holds
    bool replaced;
};

void PrintTo(const EncodeCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" gives \"" << c.expected << '"';
}

class ToWindows1251 : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(ToWindows1251, ReplacesWhatTheCodePageCannotHold)
{
    // The flag starts opposite to the expected value, so the test proves the function sets it to
    // false as well as to true.
    bool replaced = !GetParam().replaced;
    const QByteArray bytes = content::toWindows1251Replacing(QString::fromUtf8(GetParam().text), &replaced);
    EXPECT_EQ(bytes, QStringEncoder("windows-1251").encode(QString::fromUtf8(GetParam().expected)));
    EXPECT_EQ(replaced, GetParam().replaced);
}

// Letter plus combining mark composes first, so "и" with a breve stays a page letter with no
// replacement. Otherwise accents are dropped to their base letter. A character with no page letter
// as its base becomes one "?": "≠" decomposes to "=", which is not a letter, and "ł" has no base
// letter. A variation selector is swallowed with the character before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToWindows1251,
    ::testing::Values(
        EncodeCase{"", "", false},
        EncodeCase{"Ябълка, ёж и #if x > 0 №5 „цитат“ – €", "Ябълка, ёж и #if x > 0 №5 „цитат“ – €", false},
        EncodeCase{"ред\nред\r\n", "ред\nред\r\n", false},           // line breaks are the writer's
        EncodeCase{"и\u0306 И\u0306", "й Й", false},                  // composes to letters of the page
        EncodeCase{"ѝ Ѝ", "и И", true},
        EncodeCase{"че\u0301тене café NAÏVE", "четене cafe NAIVE", true},  // accents dropped
        EncodeCase{"😀", "?", true},                                   // one character, two UTF-16 units
        EncodeCase{"a😀b❤\uFE0Fc", "a?b?c", true},                     // the variation selector goes with ❤
        EncodeCase{"x ≠ y", "x ? y", true},                            // decomposes to "=", but is no letter
        EncodeCase{"中文 łódź", "?? ?odz", true}));                    // no base letter for ł

TEST(ToWindows1251, AnUnpairedSurrogateIsOneReplacedCharacter)
{
    bool replaced = false;
    // A lone high surrogate becomes a single "?" and still sets the flag.
    EXPECT_EQ(content::toWindows1251Replacing(QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"), &replaced),
              QByteArray("a?b"));
    EXPECT_TRUE(replaced);
    // Without the flag pointer the replacement is still made.
    EXPECT_EQ(content::toWindows1251Replacing(QStringLiteral("ѝ")), QByteArray("\xe8"));  // no flag asked for
}

} // namespace
