// Compiles the complete programs that the texts of every lesson package show – the point
// texts, the information and author pages and the dictionary – and checks the
// compiler messages the texts quote about the mistakes they show in fragments.
//
// A complete program is a block of lines indented by at least four spaces
// (empty lines may stand inside it) that contains "int main"; the four spaces
// are taken off. It is compiled the way the lesson asks students to compile,
// with -std=c++17 -Wall -Wextra -Werror, and must compile unless one of its
// lines says otherwise:
//   // Изход: TEXT                 run without input, the program prints TEXT
//   // Изход с -DA -DB=2: TEXT     ... when compiled with these options as well
//   // Грешка: MESSAGE             it does not compile, with the warning options
//                                  or without them, and g++ reports MESSAGE
//   // Предупреждение: MESSAGE     it compiles with -std=c++17 alone; the warning
//                                  options make g++ report MESSAGE, and -Werror
//                                  makes the compilation fail
// lessons/README.md describes the same rules for the lesson's authors.

#include "content/TextFile.h"
#include "lessons/LessonPackages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string str(const QString &s)
{
    return s.toStdString();
}

QString readText(const LessonPackageDir &package, const QString &relative)
{
    QFile file(package.file(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'));
}

// ---------------------------------------------------------------------------
// Finding the programs in a text.

enum class Expected { Compiles, Error, Warning };

struct OutputClaim {
    QStringList options;
    QString output;
};

struct TextProgram {
    LessonPackageDir package;
    QString file;       // relative to the lesson folder
    int firstLine = 0;  // 1-based, in the file
    QString source;
    Expected expected = Expected::Compiles;
    QStringList messages;  // what g++ reports, for Error and Warning
    std::vector<OutputClaim> claims;
    QString fault;  // how the marks are used wrongly; empty if they are right
};

void PrintTo(const TextProgram &p, std::ostream *os)
{
    *os << p.package.name << " " << str(p.file) << " line " << p.firstLine;
}

void readMarks(TextProgram *p)
{
    static const QRegularExpression output(QStringLiteral("^// Изход(?: с ((?:-D[A-Za-z_]\\w*(?:=\\S*)? ?)+))?: (.+)$"));
    static const QRegularExpression failure(QStringLiteral("^// (Грешка|Предупреждение): (.+)$"));
    static const QRegularExpression looksLikeMark(QStringLiteral("^// (Изход|Грешка|Предупреждение)(?=[ :]|$)"));
    for (const QString &raw : p->source.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (const auto m = output.match(line); m.hasMatch()) {
            p->claims.push_back({m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts), m.captured(2)});
        } else if (const auto f = failure.match(line); f.hasMatch()) {
            const Expected kind = f.captured(1) == QStringLiteral("Грешка") ? Expected::Error : Expected::Warning;
            if (p->expected != Expected::Compiles && p->expected != kind)
                p->fault = QStringLiteral("both „Грешка“ and „Предупреждение“");
            p->expected = kind;
            p->messages.append(f.captured(2));
        } else if (looksLikeMark.match(line).hasMatch()) {
            p->fault = QStringLiteral("a mark that is not written as the rules say: ") + line;
        }
    }
    if (p->expected != Expected::Compiles && !p->claims.empty())
        p->fault = QStringLiteral("a program that does not compile cannot have an output");
}

std::vector<TextProgram> programsIn(const LessonPackageDir &package, const QString &file, const QString &text)
{
    std::vector<TextProgram> programs;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto indented = [](const QString &line) { return line.startsWith(QLatin1String("    ")); };
    for (qsizetype i = 0; i < lines.size();) {
        if (!indented(lines[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;  // one past the block's last indented line
        for (qsizetype j = i; j < lines.size() && (indented(lines[j]) || lines[j].trimmed().isEmpty()); ++j)
            if (indented(lines[j]))
                end = j + 1;
        QStringList block;
        for (qsizetype j = i; j < end; ++j)
            block.append(lines[j].mid(4));
        const QString source = block.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (source.contains(QLatin1String("int main"))) {
            TextProgram p;
            p.package = package;
            p.file = file;
            p.firstLine = int(i + 1);
            p.source = source;
            readMarks(&p);
            programs.push_back(p);
        }
        i = end;
    }
    return programs;
}

// The texts with prose and examples: the pages of Dalp_Dis and the dictionary.
std::vector<TextProgram> lessonPrograms(const LessonPackageDir &package)
{
    std::vector<TextProgram> programs;
    const auto addFolder = [&](const QString &folder, const QString &pattern) {
        for (const QString &name : QDir(package.file(folder)).entryList({pattern}, QDir::Files, QDir::Name)) {
            const QString relative = folder + QLatin1Char('/') + name;
            for (const TextProgram &p : programsIn(package, relative, readText(package, relative)))
                programs.push_back(p);
        }
    };
    addFolder(QStringLiteral("Dalp_Dis"), QStringLiteral("*.txt"));
    addFolder(QStringLiteral("Dalp_Glos"), QStringLiteral("Glos.*.txt"));
    return programs;
}

// The programs of every package.
std::vector<TextProgram> allPrograms()
{
    std::vector<TextProgram> programs;
    for (const LessonPackageDir &package : lessonPackages())
        for (const TextProgram &p : lessonPrograms(package))
            programs.push_back(p);
    return programs;
}

// ---------------------------------------------------------------------------
// Compiling and running.

const QStringList kStandard = {QStringLiteral("-std=c++17")};
const QStringList kLessonFlags = kStandard + QStringList{QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                                                         QStringLiteral("-Werror")};

struct Compilation {
    bool ok = false;
    QString messages;  // in the C locale, with ‘’ written as '
};

// Compiles prog.cpp in dir into dir/prog with g++ and the given arguments.
Compilation compile(const QTemporaryDir &dir, const QString &source, const QStringList &arguments)
{
    Compilation result;
    QFile file(dir.filePath(QStringLiteral("prog.cpp")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.messages = QStringLiteral("cannot write ") + file.fileName();
        return result;
    }
    file.write(source.toUtf8());
    file.close();
    QFile::remove(dir.filePath(QStringLiteral("prog")));

    QProcess gxx;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // messages in English, as the texts quote them
    gxx.setProcessEnvironment(env);
    gxx.setWorkingDirectory(dir.path());
    gxx.setProcessChannelMode(QProcess::MergedChannels);
    gxx.start(QStringLiteral("g++"), arguments + QStringList{QStringLiteral("-o"), QStringLiteral("prog"),
                                                             QStringLiteral("prog.cpp")});
    if (!gxx.waitForStarted() || !gxx.waitForFinished(180000)) {
        gxx.kill();
        gxx.waitForFinished();
        result.messages = QStringLiteral("g++ did not start or did not finish");
        return result;
    }
    result.messages = QString::fromUtf8(gxx.readAll());
    result.messages.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
    result.ok = gxx.exitStatus() == QProcess::NormalExit && gxx.exitCode() == 0;
    return result;
}

// Runs dir/prog without input; returns what it prints to stdout, without
// trailing white space, or an error.
bool run(const QTemporaryDir &dir, QString *out, std::string *error)
{
    QProcess prog;
    prog.start(dir.filePath(QStringLiteral("prog")), {});
    if (!prog.waitForStarted()) {
        *error = "the compiled program did not start";
        return false;
    }
    prog.closeWriteChannel();
    if (!prog.waitForFinished(20000)) {
        prog.kill();
        prog.waitForFinished();
        *error = "the program did not finish";
        return false;
    }
    if (prog.exitStatus() != QProcess::NormalExit || prog.exitCode() != 0) {
        *error = "the program ended abnormally or with a non-zero exit code";
        return false;
    }
    *out = QString::fromUtf8(prog.readAllStandardOutput());
    while (!out->isEmpty() && out->back().isSpace())
        out->chop(1);
    return true;
}

// ---------------------------------------------------------------------------
// The rules for finding and marking programs, on small texts.

TEST(LessonProgramMarks, ProgramsAreIndentedBlocksWithMainAndTheirMarksAreRead)
{
    const QString text = QStringLiteral(
        "Текст\n"
        "    #define N 10\n"
        "    int a[N];\n"
        "\n"
        "Програма:\n"
        "    #include <iostream>\n"
        "\n"
        "    int main()\n"
        "    {\n"
        "      std::cout << 1;\n"
        "    }\n"
        "    // Изход: 1\n"
        "    // Изход с -DX=2 -DY: 2: две\n"
        "\n"
        "  int main() – с два интервала не е програма\n"
        "    int main() { return 1 }\n"
        "    // Грешка: expected ';'\n"
        "Още текст\n"
        "    int main() { if (1); }\n"
        "    // Предупреждение: suggest braces\n");
    const std::vector<TextProgram> programs = programsIn(LessonPackageDir{}, QStringLiteral("t.txt"), text);
    ASSERT_EQ(programs.size(), 3u);

    const TextProgram &first = programs[0];
    EXPECT_EQ(first.firstLine, 6);
    EXPECT_EQ(str(first.source),
              "#include <iostream>\n\nint main()\n{\n  std::cout << 1;\n}\n// Изход: 1\n// Изход с -DX=2 -DY: 2: две\n");
    EXPECT_EQ(first.expected, Expected::Compiles);
    ASSERT_EQ(first.claims.size(), 2u);
    EXPECT_TRUE(first.claims[0].options.isEmpty());
    EXPECT_EQ(str(first.claims[0].output), "1");
    EXPECT_EQ(str(first.claims[1].options.join('|')), "-DX=2|-DY");
    EXPECT_EQ(str(first.claims[1].output), "2: две");

    EXPECT_EQ(programs[1].firstLine, 16);
    EXPECT_EQ(programs[1].expected, Expected::Error);
    EXPECT_EQ(str(programs[1].messages.join('|')), "expected ';'");
    EXPECT_EQ(programs[2].expected, Expected::Warning);
    EXPECT_EQ(str(programs[2].messages.join('|')), "suggest braces");
    for (const TextProgram &p : programs)
        EXPECT_TRUE(p.fault.isEmpty()) << str(p.fault);
}

TEST(LessonProgramMarks, MarksUsedWronglyAreReported)
{
    const char *const wrong[] = {
        "    int main() {}\n    // Грешка: a\n    // Предупреждение: b\n",
        "    int main() {}\n    // Грешка: a\n    // Изход: 1\n",
        "    int main() {}\n    // Изход 1\n",
        "    int main() {}\n    // Грешка:\n",
        "    int main() {}\n    // Изход с DX: 1\n",
    };
    for (const char *text : wrong) {
        const std::vector<TextProgram> programs = programsIn(LessonPackageDir{}, QStringLiteral("t.txt"), QString::fromUtf8(text));
        ASSERT_EQ(programs.size(), 1u) << text;
        EXPECT_FALSE(programs[0].fault.isEmpty()) << text;
    }
}

// ---------------------------------------------------------------------------
// The programs of the lesson packages.

class LessonPrograms : public ::testing::TestWithParam<LessonPackageDir> {
};

TEST_P(LessonPrograms, ThePointTextsShowCompletePrograms)
{
    const std::vector<TextProgram> programs = lessonPrograms(GetParam());
    EXPECT_TRUE(std::any_of(programs.begin(), programs.end(),
                            [](const TextProgram &p) { return p.file.startsWith(QLatin1String("Dalp_Dis/Podtochki")); }))
        << "the point texts show no complete program";
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonPrograms, ::testing::ValuesIn(lessonPackages()),
                         [](const ::testing::TestParamInfo<LessonPackageDir> &info) {
                             return packageTestName(info.param);
                         });

class LessonProgram : public ::testing::TestWithParam<TextProgram> {
};

TEST_P(LessonProgram, CompilesAsMarkedAndPrintsWhatTheTextSays)
{
    const TextProgram &p = GetParam();
    ASSERT_TRUE(p.fault.isEmpty()) << "the program is marked wrongly: " << str(p.fault);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const Compilation lesson = compile(dir, p.source, kLessonFlags);
    if (p.expected == Expected::Compiles) {
        ASSERT_TRUE(lesson.ok) << "the program does not compile with -Wall -Wextra -Werror:\n" << str(lesson.messages);
    } else {
        EXPECT_FALSE(lesson.ok) << "the program is marked as failing, but it compiles";
        for (const QString &message : p.messages)
            EXPECT_TRUE(lesson.messages.contains(message)) << "g++ does not report \"" << str(message) << "\":\n"
                                                           << str(lesson.messages);
        // An error stays an error without the warning options; a warning
        // comes only from them.
        const Compilation plain = compile(dir, p.source, kStandard);
        if (p.expected == Expected::Error) {
            EXPECT_FALSE(plain.ok) << "marked „Грешка“, but it compiles without the warning options";
        } else {
            EXPECT_TRUE(plain.ok) << "marked „Предупреждение“, but it does not compile with -std=c++17 alone:\n"
                                  << str(plain.messages);
            for (const QString &message : p.messages)
                EXPECT_FALSE(plain.messages.contains(message))
                    << "\"" << str(message) << "\" comes without the warning options as well";
        }
    }

    for (const OutputClaim &c : p.claims) {
        SCOPED_TRACE("options \"" + str(c.options.join(' ')) + "\"");
        const Compilation build = compile(dir, p.source, kLessonFlags + c.options);
        ASSERT_TRUE(build.ok) << str(build.messages);
        QString out;
        std::string error;
        ASSERT_TRUE(run(dir, &out, &error)) << error;
        EXPECT_EQ(str(out), str(c.output));
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonProgram, ::testing::ValuesIn(allPrograms()),
                         [](const ::testing::TestParamInfo<TextProgram> &info) {
                             const QString name = info.param.file.section(QLatin1Char('/'), -1);
                             return packageTestName(info.param.package,
                                                    str(name) + "_line" + std::to_string(info.param.firstLine));
                         });

// ---------------------------------------------------------------------------
// Compiler messages the texts quote about mistakes shown in fragments: the
// text holds the message, and g++ prints it for the mistake the text
// describes, on the line the text names, with the options the text names and
// not without them.

struct QuotedMessage {
    const char *package;  // the lesson package (its folder's name)
    const char *file;     // lesson file of the package that quotes the message
    const char *message;  // as quoted
    const char *options;  // with which g++ prints it
    const char *source;   // the mistake, as prog.cpp
    int line;             // the message stands on this line of prog.cpp (0: anywhere)
    const char *notWith;  // options with which g++ does not print it (nullptr: not checked)
};

void PrintTo(const QuotedMessage &m, std::ostream *os)
{
    *os << m.package << " " << m.file << ": " << m.message;
}

const QuotedMessage kQuotedMessages[] = {
    {"uslovno", "Dalp_Dis/Podtochki.1.txt", "\"N\" redefined", "", "#define N 10\n#define N 20\nint main()\n{\n    return N;\n}\n",
     2, nullptr},
    {"uslovno", "Dalp_Dis/Podtochki.1.txt", "operation on 'i' may be undefined", "-Wall",
     "int main()\n{\n    int i = 1;\n    return ((i++) * (i++));\n}\n", 4, ""},
    {"uslovno", "Dalp_Dis/Podtochki.2.txt", "\"VERSION\" redefined", "-DVERSION=1",
     "#define VERSION 2\nint main()\n{\n    return VERSION;\n}\n", 1, ""},
    {"uslovno", "Dalp_Dis/Podtochki.3.txt", "unterminated #ifdef", "", "int main()\n{\n#ifdef DEBUG\n    return 0;\n}\n", 3,
     nullptr},
    {"uslovno", "Dalp_Dis/Podtochki.3.txt", "#endif without #if", "", "int main()\n{\n    return 0;\n}\n#endif\n", 5, nullptr},
    {"uslovno", "Dalp_Dis/Podtochki.3.txt", "error: expected ']' before ';' token", "",
     "#define N 10;\nint main()\n{\n    int a[N];\n    a[0] = 0;\n    return a[0];\n}\n", 1, nullptr},
    {"uslovno", "Dalp_Dis/Podtochki.3.txt", "note: in expansion of macro 'N'", "",
     "#define N 10;\nint main()\n{\n    int a[N];\n    a[0] = 0;\n    return a[0];\n}\n", 4, nullptr},
    {"uslovno", "Dalp_Dis/Podtochki.3.txt", "'x' was not declared in this scope", "",
     "#define SQUARE (x) ((x) * (x))\nint main()\n{\n    return SQUARE(5);\n}\n", 1, nullptr},
    {"uslovno", "Dalp_Dis/Podtochki.3.txt", "\"debug\" is not defined, evaluates to 0", "-Wundef",
     "int debug = 1;\nint main()\n{\n#if debug\n    return 1;\n#endif\n    return debug;\n}\n", 4, "-Wall -Wextra"},
    {"uslovno", "Dalp_Dis/Dopyln_M.1.txt", "suggest parentheses around assignment used as truth value", "-Wall",
     "int main()\n{\n    int x = 0;\n    if (x = 5)\n        return 1;\n    return x;\n}\n", 4, ""},
    {"uslovno", "Dalp_Dis/Dopyln_M.1.txt", "comparisons like 'X<=Y<=Z' do not have their mathematical meaning", "-Wall",
     "int main(int argc, char **)\n{\n    int x = argc;\n    if (0 < x < 10)\n        return 1;\n    return 0;\n}\n",
     4, ""},
    {"uslovno", "Dalp_Dis/Dopyln_M.1.txt", "this 'if' clause does not guard...", "-Wall",
     "#include <iostream>\nint main(int argc, char **)\n{\n    int a = argc, b = 2;\n    if (a > b)\n"
     "        std::cout << a;\n        std::cout << \" е по-голямото\";\n    return 0;\n}\n",
     5, ""},
    {"uslovno", "Dalp_Dis/Dopyln_M.1.txt", "suggest braces around empty body in an 'if' statement", "-Wextra",
     "#include <iostream>\nint main(int argc, char **)\n{\n    int x = argc;\n    if (x > 0);\n"
     "        std::cout << \"положително\";\n    return 0;\n}\n",
     5, "-Wall"},
    {"uslovno", "Dalp_Dis/Dopyln_M.1.txt", "this statement may fall through", "-Wextra",
     "#include <iostream>\nint main(int argc, char **)\n{\n    switch (argc) {\n"
     "        case 1: std::cout << \"януари\";\n        case 2: std::cout << \"февруари\"; break;\n    }\n"
     "    return 0;\n}\n",
     5, "-Wall"},
    {"uslovno", "Dalp_Dis/Dopyln_M.1.txt", "error: #error VERSION must be 1 or 2", "-DVERSION=5",
     "#if VERSION == 1\nconst int DISCOUNT = 0;\n#elif VERSION == 2\nconst int DISCOUNT = 10;\n#else\n"
     "#error VERSION must be 1 or 2\n#endif\nint main()\n{\n    return DISCOUNT;\n}\n",
     6, "-DVERSION=2"},
};

class QuotedCompilerMessage : public ::testing::TestWithParam<QuotedMessage> {
};

TEST_P(QuotedCompilerMessage, IsWhatGccPrintsWhereTheTextSays)
{
    const QuotedMessage &m = GetParam();
    const QString message = QString::fromUtf8(m.message);
    EXPECT_TRUE(readText(lessonPackage(m.package), QString::fromUtf8(m.file))
                    .contains(message.section(QStringLiteral("error: "), -1)))
        << m.file << " does not quote this message";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto messagesWith = [&](const char *options) {
        return compile(dir, QString::fromUtf8(m.source),
                       kStandard + QStringList{QStringLiteral("-c")}
                           + QString::fromUtf8(options).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            .messages.split(QLatin1Char('\n'));
    };
    const QStringList lines = messagesWith(m.options);
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(message); });
    ASSERT_NE(found, lines.end()) << "g++ " << m.options << " prints:\n" << str(lines.join('\n'));
    if (m.line > 0)
        EXPECT_TRUE(found->startsWith(QStringLiteral("prog.cpp:%1:").arg(m.line))) << str(*found);
    if (m.notWith) {
        const QStringList without = messagesWith(m.notWith);
        EXPECT_TRUE(std::none_of(without.begin(), without.end(), [&](const QString &l) { return l.contains(message); }))
            << "g++ prints it also with \"" << m.notWith << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, QuotedCompilerMessage, ::testing::ValuesIn(kQuotedMessages),
                         [](const ::testing::TestParamInfo<QuotedMessage> &info) {
                             return packageTestName(lessonPackage(info.param.package), std::to_string(info.index));
                         });

// ---------------------------------------------------------------------------
// The delivered lesson's page about the program tells how to build a saved answer with -D options
// in a terminal. Its command builds task 4's author solution saved as
// "Запис само решение" saves it (Windows-1251, CR LF), and the program prints
// what the task asks for.

TEST(DeliveredLessonCommands, TheSavedAnswerBuildsWithTheCommandThePageGives)
{
    const LessonPackageDir &package = lessonPackage("uslovno");
    static const QRegularExpression command(QStringLiteral("^    g\\+\\+ (.+)$"), QRegularExpression::MultilineOption);
    const QString page = readText(package, QStringLiteral("Dalp_Dis/Reklama_Par.3.txt"));
    const QRegularExpressionMatch m = command.match(page);
    ASSERT_TRUE(m.hasMatch()) << "the page gives no g++ command";
    const QStringList arguments = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_TRUE(arguments.contains(QStringLiteral("-DDEBUG")) && arguments.contains(QStringLiteral("UKO_04.TXT")))
        << "the command builds task 4 with -DDEBUG: " << str(m.captured(0));
    const int output = int(arguments.indexOf(QStringLiteral("-o")));
    ASSERT_TRUE(output >= 0 && output + 1 < arguments.size()) << str(m.captured(0));
    EXPECT_TRUE(page.contains(QStringLiteral("\n    ./%1\n").arg(arguments.at(output + 1))))
        << "the page does not say how to run the program";

    // Task 4's author solution: from the item Redowe_L(2) gives to the end.
    const QStringList lines = readText(package, QStringLiteral("Dalp_Zad/Redowe_L.2.list")).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 4);
    QStringList task = readText(package, QStringLiteral("Dalp_Zad/Uslowie_L.4.list")).split(QLatin1Char('\n'));
    while (!task.isEmpty() && task.last().isEmpty())
        task.removeLast();
    const QString solution = task.mid(lines.at(4).toInt()).join(QLatin1Char('\n'));
    ASSERT_TRUE(solution.contains(QStringLiteral("int main"))) << str(solution);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(content::writeWindows1251File(dir.filePath(QStringLiteral("UKO_04.TXT")), solution).error.isEmpty());

    QProcess gxx;
    gxx.setWorkingDirectory(dir.path());
    gxx.setProcessChannelMode(QProcess::MergedChannels);
    gxx.start(QStringLiteral("g++"), arguments);
    ASSERT_TRUE(gxx.waitForStarted() && gxx.waitForFinished(180000));
    ASSERT_TRUE(gxx.exitStatus() == QProcess::NormalExit && gxx.exitCode() == 0) << gxx.readAll().toStdString();

    QProcess prog;
    prog.start(dir.filePath(arguments.at(output + 1)), {});
    ASSERT_TRUE(prog.waitForStarted());
    prog.write("8 3\n");
    prog.closeWriteChannel();
    ASSERT_TRUE(prog.waitForFinished(20000));
    EXPECT_EQ(prog.readAllStandardOutput().trimmed().toStdString(), "3");
    EXPECT_EQ(prog.readAllStandardError().trimmed().toStdString(), "a=8 b=3");
}

} // namespace
