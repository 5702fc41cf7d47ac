// dalp-klas, reading a class: the activity record, the exit report, the three
// forms of a saved task, the code page, and each student's folder with the
// bad input a lab gives (empty folders, files that cannot be read, links out of
// the class folder).
#include "ClassFolder.h"

#include "tasks/TaskWork.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace klas;

QByteArray cp1251(const QString &text)
{
    // The class files are written in Windows-1251, so the tests encode their Cyrillic text the
    // same way.
    return QStringEncoder("windows-1251").encode(text);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT in a void helper only ends this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The heading of version 1 of the activity record; every record text in these tests starts with
// it.
const QString kHead = QStringLiteral("DALP-DNEVNIK 1\r\n");

// ---- The activity record ----

struct RecordLine
{
    const char *name;
    const char *line;
    // False when the line must be skipped; the three fields below are then left at their defaults
    // and not checked.
    bool kept;
    int task = 0;
    const char *event = "";
    const char *value = "";
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const RecordLine &c, std::ostream *os)
{
    *os << c.name;
}

class ActivityRecordLine : public ::testing::TestWithParam<RecordLine>
{
};

TEST_P(ActivityRecordLine, IsReadOrSkipped)
{
    // Each case is a single line between the heading and a CRLF.
    const RecordParse parsed = parseActivityRecord(kHead + QString::fromUtf8(GetParam().line) + QStringLiteral("\r\n"));
    ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
    // A skipped line does not make the whole record fail: it parses with no events and one skipped
    // line counted.
    if (!GetParam().kept) {
        EXPECT_TRUE(parsed.record->events.empty());
        EXPECT_EQ(parsed.record->skippedLines, 1);
        return;
    }
    ASSERT_EQ(parsed.record->events.size(), 1u);
    const ActivityEvent &e = parsed.record->events.front();
    // Every kept case uses the same time, 14:05:31 on 13 December 2026.
    EXPECT_EQ(e.time, QDateTime(QDate(2026, 12, 13), QTime(14, 5, 31)));
    EXPECT_EQ(e.task, GetParam().task);
    EXPECT_EQ(e.event, QString::fromUtf8(GetParam().event));
    EXPECT_EQ(e.value, QString::fromUtf8(GetParam().value));
}

// The cases show the rules of a line: an empty task field reads as 0, tasks 1 to 35 are kept,
// while 0 and 36 are refused; the value may be empty but the event may not, and exactly four
// tab-separated fields are needed.
INSTANTIATE_TEST_SUITE_P(
    Lines, ActivityRecordLine,
    ::testing::Values(RecordLine{"Start", "2026-12-13 14:05:31\t\tначало\tUKO Условно компилиране", true, 0, "начало", "UKO Условно компилиране"},
                      RecordLine{"Save", "2026-12-13 14:05:31\t7\tзапис\tUKO_07.TXT само решение", true, 7, "запис", "UKO_07.TXT само решение"},
                      RecordLine{"Check", "2026-12-13 14:05:31\t3\tпроверка\t3/5", true, 3, "проверка", "3/5"},
                      RecordLine{"HintOfTheLastTask", "2026-12-13 14:05:31\t35\tупътване\t", true, 35, "упътване", ""},
                      // Cut by a power cut, or not of this form: skipped.
                      RecordLine{"CutInTheEvent", "2026-12-13 14:05:31\t3\tпрове", false},
                      RecordLine{"CutInTheTime", "2026-12-13 14:0", false},
                      RecordLine{"NoSuchDate", "2026-13-13 14:05:31\t3\tупътване\t", false},
                      RecordLine{"TaskZero", "2026-12-13 14:05:31\t0\tупътване\t", false},
                      RecordLine{"TaskBeyondTheLast", "2026-12-13 14:05:31\t36\tупътване\t", false},
                      RecordLine{"TaskNotANumber", "2026-12-13 14:05:31\tx\tупътване\t", false},
                      RecordLine{"NoEvent", "2026-12-13 14:05:31\t3\t\t", false},
                      RecordLine{"FiveFields", "2026-12-13 14:05:31\t3\tзапис\tа\tб", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Every line the player writes reads back as it was written.
TEST(ActivityRecord, ReadsEveryEventAsThePlayerWritesIt)
{
    using content::Activity;
    // Writes every kind of event with ActivityRecord::line and parses it back, so writer and
    // reader must agree on every event word.
    const QDateTime when(QDate(2026, 12, 13), QTime(14, 5, 31));
    const struct
    {
        Activity event;
        int task;
        QString value;
    } written[] = {
        {Activity::LessonStart, 0, QStringLiteral("UKO Условно компилиране")}, {Activity::Student, 0, QStringLiteral("Ива\tИлиева")},
        {Activity::PointRead, 0, QStringLiteral("2 180")}, {Activity::TasksOpened, 0, {}}, {Activity::TaskShown, 3, {}},
        {Activity::HintShown, 3, {}}, {Activity::TimeOver, 3, {}}, {Activity::SolutionShown, 3, {}},
        {Activity::Saved, 3, QStringLiteral("UKO_03.TXT решение на автора")}, {Activity::Checked, 35, QStringLiteral("3/5")},
        {Activity::BackToLesson, 0, {}}, {Activity::Exit, 0, {}},
    };
    QString text = kHead;
    for (const auto &w : written)
        text += content::ActivityRecord::line(when, w.event, w.task, w.value) + QStringLiteral("\r\n");
    const RecordParse parsed = parseActivityRecord(text);
    ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
    ASSERT_EQ(parsed.record->events.size(), std::size(written));
    for (std::size_t i = 0; i < std::size(written); ++i) {
        const ActivityEvent &e = parsed.record->events[i];
        EXPECT_EQ(e.time, when);
        EXPECT_EQ(e.task, written[i].task);
        EXPECT_EQ(e.event, content::ActivityRecord::eventWord(written[i].event));
        // A tab inside a value cannot stay a field separator: it reads back as a space, so
        // "Ива\tИлиева" becomes "Ива Илиева".
        EXPECT_EQ(e.value, QString(written[i].value).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    }
    EXPECT_EQ(parsed.record->studentName(), QStringLiteral("Ива Илиева"));
}

TEST(ActivityRecord, NamesTheStudentOfTheLastSessionAndRefusesAnotherFormat)
{
    // Two sessions in one record; the second student's name has spaces on both ends.
    const QString twoSessions = kHead
                                + QStringLiteral("2026-12-12 08:00:00\t\tначало\tUKO Условно компилиране\r\n"
                                                 "2026-12-12 08:00:05\t\tученик\tМария Иванова\r\n"
                                                 "2026-12-13 08:00:00\t\tначало\tUKO Условно компилиране\r\n"
                                                 "2026-12-13 08:00:05\t\tученик\t Петър Петров \r\n"
                                                 "2026-12-13 08:01:00\t1\tзадача\t\r\n");
    const RecordParse parsed = parseActivityRecord(twoSessions);
    ASSERT_TRUE(parsed.record);
    // The name comes from the last session and is trimmed, while all five events are still kept.
    EXPECT_EQ(parsed.record->studentName(), QStringLiteral("Петър Петров"));
    EXPECT_EQ(parsed.record->events.size(), 5u);
    // A record with only the heading names no student.
    EXPECT_EQ(parseActivityRecord(kHead).record->studentName(), QString());
    // A session whose student typed no name: the name of an earlier session may be another student's.
    for (const char *none : {"", "(без име)"})
        EXPECT_EQ(parseActivityRecord(twoSessions + QStringLiteral("2026-12-14 08:00:00\t\tначало\tUKO\r\n2026-12-14 08:00:05\t\tученик\t")
                                      + QString::fromUtf8(none) + QStringLiteral("\r\n"))
                      .record->studentName(),
                  QString())
            << none;

    // A later format version is refused, and the error names the heading it found.
    const RecordParse later = parseActivityRecord(QStringLiteral("DALP-DNEVNIK 2\r\n"));
    EXPECT_FALSE(later.record);
    EXPECT_TRUE(later.error.contains(QStringLiteral("DALP-DNEVNIK 2"))) << later.error.toStdString();
    // The heading of the exit report, or an empty text, is not an activity record.
    EXPECT_FALSE(parseActivityRecord(QStringLiteral("Има въведен текст по следните задачи:\r\n")).record);
    EXPECT_FALSE(parseActivityRecord(QString()).record);
}

// ---- The exit report ----

struct ReportCase
{
    const char *name;
    const char *text;
    std::map<int, QString> answers;  // none expected when `error` is set
    const char *error = nullptr;
};

void PrintTo(const ReportCase &c, std::ostream *os)
{
    *os << c.name;
}

class SessionReport : public ::testing::TestWithParam<ReportCase>
{
};

// When an error is expected, the error text must contain the case's fragment; otherwise the map of
// task to answer must match exactly.
TEST_P(SessionReport, GivesTheAnswersOrSaysWhatIsWrong)
{
    const ReportParse parsed = parseSessionReport(QString::fromUtf8(GetParam().text));
    if (GetParam().error) {
        EXPECT_FALSE(parsed.answers);
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(GetParam().error))) << parsed.error.toStdString();
        return;
    }
    ASSERT_TRUE(parsed.answers) << parsed.error.toStdString();
    EXPECT_EQ(*parsed.answers, GetParam().answers);
}

// A task line is "Задача", two spaces, then the number; an answer's lines are joined with CRLF,
// without the line break that ends its last line.
INSTANTIATE_TEST_SUITE_P(
    Reports, SessionReport,
    ::testing::Values(
        ReportCase{"NoAnswer", "Има въведен текст по следните задачи:\r\n", {}},
        ReportCase{"TwoTasks",
                   "Има въведен текст по следните задачи:\r\nЗадача  2\r\nint main()\r\n{ }\r\nЗадача  7\r\nчернова\r\n",
                   {{2, QStringLiteral("int main()\r\n{ }")}, {7, QStringLiteral("чернова")}}},
        // An answer may hold such a line of an earlier task, and empty lines.
        ReportCase{"LineOfAnEarlierTaskInAnAnswer",
                   "Има въведен текст по следните задачи:\r\nЗадача  3\r\n// Задача  1\r\nЗадача  1\r\n\r\n\r\nЗадача  4\r\nx = 1;\r\n",
                   {{3, QStringLiteral("// Задача  1\r\nЗадача  1\r\n\r\n")}, {4, QStringLiteral("x = 1;")}}},
        ReportCase{"NoHeading", "Задача  1\r\nint main() {}\r\n", {}, "не започва с реда"},
        ReportCase{"NoTaskLine", "Има въведен текст по следните задачи:\r\nint main() {}\r\n", {}, "няма ред „Задача  N“"},
        ReportCase{"CutInAnAnswer", "Има въведен текст по следните задачи:\r\nЗадача  1\r\nint main() {", {}, "прекъснат"},
        ReportCase{"TaskOutOfRange", "Има въведен текст по следните задачи:\r\nЗадача  36\r\nint main() {}\r\n", {}, "задача 36"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The three forms of a save ----

TEST(SavedTask, GivesTheAnswerOfEachFormTheSaveWrites)
{
    using tasks::SaveWhat;
    // The condition and the author's solution both begin with a CRLF, and the solution must come
    // back with its leading CRLF kept.
    const QString condition = QStringLiteral("\r\nНапишете програма.\r\nПример: 3\r\nИзход: 3\r\n\r\n");
    const QString answer = QStringLiteral("#include <iostream>\r\nint main() {}");
    const QString solution = QStringLiteral("\r\n#include <iostream>\r\nint main() { return 0; }");
    // taskFileText builds each form of saved file and savedAnswer takes it apart; only the
    // condition-and-answer form sets conditionAndAnswer.
    const SavedAnswer both = savedAnswer(tasks::TaskWork::taskFileText(SaveWhat::ConditionAndAnswer, condition, answer, {}));
    EXPECT_EQ(both.answer, answer);
    EXPECT_TRUE(both.conditionAndAnswer);
    const SavedAnswer alone = savedAnswer(tasks::TaskWork::taskFileText(SaveWhat::AnswerOnly, condition, answer, {}));
    EXPECT_EQ(alone.answer, answer);
    EXPECT_FALSE(alone.conditionAndAnswer);
    EXPECT_EQ(savedAnswer(tasks::TaskWork::taskFileText(SaveWhat::AuthorsSolution, condition, answer, solution)).answer,
              solution);
    // An answer that itself names the headings is the student's text.
    const QString quoting = QStringLiteral("// Представено решение:\r\nint main() {}");
    EXPECT_EQ(savedAnswer(tasks::TaskWork::taskFileText(SaveWhat::ConditionAndAnswer, condition, quoting, {})).answer, quoting);
}

// ---- The code page ----

TEST(CodePage, ReadsWindows1251AndRefusesOtherBytes)
{
    // Round trip through the code page, with tab, CRLF, ё, Ё and №.
    EXPECT_EQ(windows1251Text(cp1251(QStringLiteral("Задача\r\n\tёЁ №"))).text, QStringLiteral("Задача\r\n\tёЁ №"));
    EXPECT_EQ(windows1251Text("int main() {}").text, QStringLiteral("int main() {}"));
    // Refused bytes: 0x98, which Windows-1251 leaves unassigned, a NUL byte, the control byte
    // 0x01, and Cyrillic encoded as UTF-8.
    for (const QByteArray &bytes : {QByteArray("abc\x98"), QByteArray("ab\0c", 4), QByteArray("\x01"),
                                    QStringLiteral("Задача").toUtf8()}) {
        const Decoded d = windows1251Text(bytes);
        EXPECT_FALSE(d.text) << bytes.toHex().constData();
        EXPECT_FALSE(d.error.isEmpty());
    }
    // For UTF-8 input the error names UTF-8, not just a general failure to decode.
    EXPECT_TRUE(windows1251Text(QStringLiteral("Задача").toUtf8()).error.contains(QStringLiteral("UTF-8")));
}

// ---- A student's folder ----

class StudentFolder : public ::testing::Test
{
protected:
    // Two separate temporary folders, so that links can point out of the class folder.
    QTemporaryDir classDir;
    QTemporaryDir outside;
    // The root is passed in canonical form because the temporary path may itself pass through a
    // link, and the comparisons with it then need the resolved path.
    QString root() const { return QFileInfo(classDir.path()).canonicalFilePath(); }
    QString student(const QString &name) const
    {
        const QString path = classDir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // Every read is for the lesson code UKO.
    StudentFiles read(const QString &name) const { return readStudentFolder(classDir.filePath(name), root(), QStringLiteral("UKO")); }
};

TEST_F(StudentFolder, ReadsTheRecordTheReportAndTheSaves)
{
    const QString folder = student(QStringLiteral("Компютър 7"));
    // The record, the exit report and the numbered saves each have their own file name built from
    // the lesson code.
    writeFile(folder + QStringLiteral("/UKO_DNEVNIK.TXT"),
              cp1251(kHead + QStringLiteral("2026-12-13 14:00:00\t\tученик\tИва Илиева\r\n")));
    writeFile(folder + QStringLiteral("/DALP_OTCHET.TXT"),
              cp1251(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  2\r\nотговор 2\r\n")));
    writeFile(folder + QStringLiteral("/UKO_01.TXT"), cp1251(QStringLiteral("int main() {}")));
    // A lower-case name is still read as save 12, so file names are matched without regard to
    // case.
    writeFile(folder + QStringLiteral("/uko_12.txt"), cp1251(QStringLiteral("// дванайсета")));
    // Zero bytes would fail to decode, so no problem reported here shows that this file is not
    // read at all.
    writeFile(folder + QStringLiteral("/UKO.UFG"), QByteArray(600, '\0'));  // not read
    const StudentFiles files = read(QStringLiteral("Компютър 7"));
    EXPECT_TRUE(files.problems.isEmpty()) << files.problems.join(u'\n').toStdString();
    // The folder is named relative to the class folder.
    EXPECT_EQ(files.folder, QStringLiteral("Компютър 7"));
    ASSERT_TRUE(files.record);
    EXPECT_EQ(files.record->studentName(), QStringLiteral("Ива Илиева"));
    ASSERT_TRUE(files.report);
    EXPECT_EQ(files.report->at(2), QStringLiteral("отговор 2"));
    EXPECT_EQ(files.saves, (std::map<int, QString>{{1, QStringLiteral("int main() {}")}, {12, QStringLiteral("// дванайсета")}}));
}

struct BadFolder
{
    const char *name;
    // Builds the bad contents in the student folder; the second argument is the folder outside the
    // class.
    std::function<void(const QString &folder, const QString &outside)> make;
    const char *problem;  // what the row says after "не може да се прочете: "
    int savesLeft;        // the saves still read beside the problem
};

void PrintTo(const BadFolder &c, std::ostream *os)
{
    *os << c.name;
}

// Reuses the two temporary folders of StudentFolder and adds the case as a parameter.
class BadStudentFolder : public StudentFolder, public ::testing::WithParamInterface<BadFolder>
{
};

TEST_P(BadStudentFolder, GetsARowThatSaysWhatIsWrong)
{
    const QString folder = student(QStringLiteral("ученик 1"));
    GetParam().make(folder, outside.path());
    const StudentFiles files = read(QStringLiteral("ученик 1"));
    // Each bad case yields exactly one problem row, and the other files are still read.
    ASSERT_EQ(files.problems.size(), 1) << files.problems.join(u'\n').toStdString();
    EXPECT_TRUE(files.problems.front().startsWith(QStringLiteral("не може да се прочете: ")));
    EXPECT_TRUE(files.problems.front().contains(QString::fromUtf8(GetParam().problem))) << files.problems.front().toStdString();
    EXPECT_EQ(int(files.saves.size()), GetParam().savesLeft);
    // Any read save holding the secret text would mean that a link out of the class was followed.
    for (const auto &[task, text] : files.saves)
        EXPECT_FALSE(text.contains(QStringLiteral("тайна"))) << "a file outside the class folder was read";
}

const QByteArray kProgram = "int main() {}";

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadStudentFolder,
    ::testing::Values(
        BadFolder{"Empty", [](const QString &, const QString &) {}, "папката е празна", 0},
        BadFolder{"NoFileOfTheLesson",
                  [](const QString &f, const QString &) { writeFile(f + QStringLiteral("/бележки.txt"), "x"); },
                  "няма файлове от урока UKO", 0},
        BadFolder{"AFolderInAFilesPlace",
                  [](const QString &f, const QString &) {
                      // A folder carrying a save's name is reported while UKO_01 is still read.
                      QDir().mkdir(f + QStringLiteral("/UKO_02.TXT"));
                      writeFile(f + QStringLiteral("/UKO_01.TXT"), kProgram);
                  },
                  "UKO_02.TXT (не е файл)", 1},
        BadFolder{"MalformedReport",
                  [](const QString &f, const QString &) {
                      writeFile(f + QStringLiteral("/DALP_OTCHET.TXT"), cp1251(QStringLiteral("отчет\r\n")));
                      writeFile(f + QStringLiteral("/UKO_01.TXT"), kProgram);
                  },
                  "DALP_OTCHET.TXT (отчетът не започва", 1},
        BadFolder{"MalformedRecord",
                  [](const QString &f, const QString &) {
                      // A record with no heading line is refused.
                      writeFile(f + QStringLiteral("/UKO_DNEVNIK.TXT"), cp1251(QStringLiteral("2026-12-13 14:00:00\t1\tзадача\t\r\n")));
                      writeFile(f + QStringLiteral("/UKO_01.TXT"), kProgram);
                  },
                  "UKO_DNEVNIK.TXT (дневникът не започва", 1},
        BadFolder{"NotWindows1251",
                  [](const QString &f, const QString &) {
                      writeFile(f + QStringLiteral("/UKO_03.TXT"), QStringLiteral("// коментар").toUtf8());
                      writeFile(f + QStringLiteral("/UKO_01.TXT"), kProgram);
                  },
                  "UKO_03.TXT (текстът е в UTF-8", 1},
        BadFolder{"BinaryFile",
                  [](const QString &f, const QString &) { writeFile(f + QStringLiteral("/UKO_03.TXT"), QByteArray("\x7f" "ELF\x02\x01\x01\0", 8)); },
                  "UKO_03.TXT (не е текст в Windows-1251", 0},
        BadFolder{"LinkOutOfTheClass",
                  [](const QString &f, const QString &out) {
                      writeFile(out + QStringLiteral("/secret.txt"), cp1251(QStringLiteral("тайна")));
                      // The link sits inside the student folder but points to the outside folder.
                      QFile::link(out + QStringLiteral("/secret.txt"), f + QStringLiteral("/UKO_04.TXT"));
                      writeFile(f + QStringLiteral("/UKO_01.TXT"), kProgram);
                  },
                  "UKO_04.TXT е връзка извън папката на класа", 1},
        BadFolder{"BrokenLink",
                  [](const QString &f, const QString &) { QFile::link(f + QStringLiteral("/missing"), f + QStringLiteral("/UKO_05.TXT")); },
                  "UKO_05.TXT (връзка към файл, който липсва)", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StudentFolder, AFileWithoutReadPermissionIsNamed)
{
    // Under root the permission bits do not stop reading, so the case cannot be tested.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString folder = student(QStringLiteral("s"));
    writeFile(folder + QStringLiteral("/UKO_01.TXT"), kProgram);
    // Clearing every permission makes the file unreadable by its owner.
    QFile::setPermissions(folder + QStringLiteral("/UKO_01.TXT"), QFileDevice::Permissions());
    const StudentFiles files = read(QStringLiteral("s"));
    ASSERT_EQ(files.problems.size(), 1);
    // The problem names the unreadable file right after the prefix.
    EXPECT_TRUE(files.problems.front().startsWith(QStringLiteral("не може да се прочете: UKO_01.TXT")));
}

TEST_F(StudentFolder, AFolderLinkedFromOutsideIsNotFollowedOneInsideIs)
{
    writeFile(outside.filePath(QStringLiteral("UKO_01.TXT")), cp1251(QStringLiteral("тайна")));
    // A link in the class folder to a folder outside it.
    ASSERT_TRUE(QFile::link(outside.path(), classDir.filePath(QStringLiteral("чужда"))));
    const QString real = student(QStringLiteral("истинска"));
    writeFile(real + QStringLiteral("/UKO_01.TXT"), kProgram);
    // A link to a real student folder inside the class, so the same folder is reached twice.
    ASSERT_TRUE(QFile::link(real, classDir.filePath(QStringLiteral("копие"))));

    const ClassRead read = readClassFolder(classDir.path(), QStringLiteral("UKO"));
    ASSERT_TRUE(read.error.isEmpty());
    std::map<QString, StudentFiles> byFolder;
    for (const StudentFiles &s : read.students)
        byFolder[s.folder] = s;
    // All three entries are listed, each under its own name, links included.
    ASSERT_EQ(byFolder.size(), 3u);
    // The outside folder is listed but none of it is read, and it gets one problem row.
    EXPECT_TRUE(byFolder[QStringLiteral("чужда")].saves.empty());
    ASSERT_EQ(byFolder[QStringLiteral("чужда")].problems.size(), 1);
    EXPECT_TRUE(byFolder[QStringLiteral("чужда")].problems.front().contains(QStringLiteral("връзка извън папката на класа")));
    // A link that stays inside the class is read like a real folder.
    EXPECT_EQ(byFolder[QStringLiteral("копие")].saves.at(1), QString::fromLatin1(kProgram));
    EXPECT_TRUE(byFolder[QStringLiteral("копие")].problems.isEmpty());

    // A class folder that does not exist yields an error instead of an empty class.
    EXPECT_FALSE(readClassFolder(classDir.filePath(QStringLiteral("няма такава")), QStringLiteral("UKO")).error.isEmpty());
}

// ---- Where the result may go ----

TEST(OutputFolder, IsRefusedInsideTheClassFolderLinksFollowed)
{
    // Builds a class folder with a student folder, a sibling folder, and links to the student
    // folder and to the class folder.
    QTemporaryDir top;
    const QString classFolder = top.filePath(QStringLiteral("клас"));
    QDir().mkpath(classFolder + QStringLiteral("/ученик"));
    QDir().mkpath(top.filePath(QStringLiteral("клас-2")));
    ASSERT_TRUE(QFile::link(classFolder + QStringLiteral("/ученик"), top.filePath(QStringLiteral("връзка"))));
    ASSERT_TRUE(QFile::link(classFolder, top.filePath(QStringLiteral("класът"))));
    const struct
    {
        QString out;
        bool inside;
    } cases[] = {
        {classFolder, true},
        {classFolder + QStringLiteral("/ученик"), true},
        {classFolder + QStringLiteral("/нова/папка"), true},
        {top.filePath(QStringLiteral("връзка/нова")), true},
        {top.filePath(QStringLiteral("класът")), true},
        {top.filePath(QStringLiteral("клас-2/../клас/x")), true},
        {top.filePath(QStringLiteral("клас-2")), false},
        {top.filePath(QStringLiteral("клас/../резултат")), false},
        {top.path(), false},
        {top.filePath(QStringLiteral("класове")), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(liesInside(c.out, classFolder), c.inside) << c.out.toStdString();
    // Given through a link, the class folder is the same folder.
    EXPECT_TRUE(liesInside(classFolder + QStringLiteral("/x"), top.filePath(QStringLiteral("класът"))));
}

} // namespace
