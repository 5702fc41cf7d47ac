// Spell-checks the Bulgarian prose of every lesson package with hunspell
// (dictionary bg_BG): the point texts, information and author pages, the
// dictionary, the plan and term lists, the descriptions of the pictures, and
// the hints and conditions of the tasks. Program code inside the texts is left out, and so is every word
// without Cyrillic letters (keywords, names, numbers).
//
// A line is program code when it is indented by two or more spaces or a tab,
// or when, leaving out its string and character literals and its comments, it
// has no Cyrillic letter and starts with '#', ends with ';', '{' or '}', or
// holds "::", "<<", ">>", "==" or "()". So prose that mentions #define,
// "a == b" or main() is checked, and a code line is skipped even when its
// strings or comments are in Bulgarian.
//
// Words that hunspell does not know but that are correct technical terms are
// listed in spelling-allow.txt in the lesson folder, one word per line,
// sorted; a word written there in lower case also allows its capitalised form.

#include "lessons/LessonPackages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

const QString kAllowListName = QStringLiteral("spelling-allow.txt");

// A line without Bulgarian words outside its literals and comments that holds
// any of these is program code.
const QStringList kCodeMarkers = {
    QStringLiteral("::"), QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("=="), QStringLiteral("()"),
};

std::string str(const QString &s)
{
    return s.toStdString();
}

// One line of prose to check and the lesson file it comes from (relative to
// the lesson folder).
struct ProseLine
{
    QString file;
    QString text;
    bool operator==(const ProseLine &o) const { return file == o.file && text == o.text; }
};

// What a scan of the lesson found: the prose lines, and faults that keep a
// file from being checked.
struct Prose
{
    QList<ProseLine> lines;
    QStringList problems;
    QSet<QString> files;  // every file that contributed lines
};

// Reads a lesson file as UTF-8 and splits it into lines (list items). The line
// feed after the last line ends it and makes no extra line.
bool readLines(const QString &dir, const QString &relative, QStringList *lines, QStringList *problems)
{
    QFile file(dir + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(relative + QStringLiteral(": cannot be opened"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        problems->append(relative + QStringLiteral(": not valid UTF-8"));
        return false;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.remove(QLatin1Char('\r'));
    *lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return true;
}

void addLines(Prose *prose, const QString &relative, const QStringList &lines)
{
    prose->files.insert(relative);
    for (const QString &line : lines)
        prose->lines.append({relative, line});
}

// The leading decimal number of a list item, as the player reads it
// (an item without one reads 0).
int leadingNumber(const QString &item)
{
    int value = 0;
    for (const QChar c : item) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QStringList filesIn(const QString &dir, const QString &sub, const QString &pattern)
{
    QStringList names = QDir(dir + QLatin1Char('/') + sub).entryList({pattern}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n = sub + QLatin1Char('/') + n;
    return names;
}

// Collects the prose of the lesson in folder `dir`:
// - every text (.txt) of Dalp_Dis and Dalp_Glos;
// - every list of Dalp_Dis and Dalp_Glos except the Wremena lists (numbers);
// - the descriptions of the pictures, Dalp_Gra/Opisanie_G.k.list;
// - of each task file Dalp_Zad/Uslowie_L.k.list (k >= 1) the hint (item 0) and
//   the condition, items Redowe_L(1) k up to the first solution item
//   Redowe_L(2) k; the author's solution is program text.
// Task files that are not there yet simply contribute nothing.
Prose collectProse(const QString &dir)
{
    Prose prose;
    for (const QString &sub : {QStringLiteral("Dalp_Dis"), QStringLiteral("Dalp_Glos")}) {
        QStringList names = filesIn(dir, sub, QStringLiteral("*.txt"));
        names += filesIn(dir, sub, QStringLiteral("*.list"));
        for (const QString &relative : names) {
            if (relative.startsWith(QStringLiteral("Dalp_Glos/Wremena")))
                continue;
            QStringList lines;
            if (readLines(dir, relative, &lines, &prose.problems))
                addLines(&prose, relative, lines);
        }
    }

    for (const QString &relative : filesIn(dir, QStringLiteral("Dalp_Gra"), QStringLiteral("Opisanie_G.*.list"))) {
        QStringList lines;
        if (readLines(dir, relative, &lines, &prose.problems))
            addLines(&prose, relative, lines);
    }

    const QRegularExpression taskFile(QStringLiteral("^Dalp_Zad/Uslowie_L\\.(\\d+)\\.list$"));
    const QStringList taskFiles = filesIn(dir, QStringLiteral("Dalp_Zad"), QStringLiteral("Uslowie_L.*.list"));
    QStringList firstCondition;
    QStringList firstSolution;
    bool haveLineNumbers = false;
    for (const QString &relative : taskFiles) {
        const QRegularExpressionMatch m = taskFile.match(relative);
        const int k = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (k < 1)
            continue;
        if (!haveLineNumbers) {
            haveLineNumbers = true;
            readLines(dir, QStringLiteral("Dalp_Zad/Redowe_L.1.list"), &firstCondition, &prose.problems);
            readLines(dir, QStringLiteral("Dalp_Zad/Redowe_L.2.list"), &firstSolution, &prose.problems);
        }
        const int cond = k < firstCondition.size() ? leadingNumber(firstCondition[k]) : 0;
        const int sol = k < firstSolution.size() ? leadingNumber(firstSolution[k]) : 0;
        if (cond < 1 || sol < cond) {
            prose.problems.append(relative + QStringLiteral(": Redowe_L.1/Redowe_L.2 give no valid condition and "
                                                            "solution items for task %1 (%2, %3)")
                                                 .arg(k)
                                                 .arg(cond)
                                                 .arg(sol));
            continue;
        }
        QStringList items;
        if (!readLines(dir, relative, &items, &prose.problems))
            continue;
        QStringList selected;
        if (!items.isEmpty())
            selected.append(items[0]);
        for (int i = cond; i < sol && i < items.size(); ++i)
            selected.append(items[i]);
        addLines(&prose, relative, selected);
    }
    return prose;
}

// The line without its string and character literals and its comments
// ("//" to the end of the line, "/* ... */"). A quote without its closing
// quote is kept.
QString withoutLiteralsAndComments(const QString &line)
{
    QString code;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('/') && line.mid(i, 2) == QLatin1String("//"))
            break;
        if (c == QLatin1Char('/') && line.mid(i, 2) == QLatin1String("/*")) {
            const int end = line.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                break;
            i = end + 1;
            code.append(QLatin1Char(' '));
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int end = i + 1;
            while (end < line.size() && line.at(end) != c)
                end += line.at(end) == QLatin1Char('\\') ? 2 : 1;
            if (end < line.size()) {
                i = end;
                code.append(c).append(c);
                continue;
            }
        }
        code.append(c);
    }
    return code;
}

bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

bool isCodeLine(const QString &line)
{
    int indent = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            return true;
        if (c != QLatin1Char(' '))
            break;
        ++indent;
    }
    if (indent >= 2)
        return true;
    const QString code = withoutLiteralsAndComments(line).trimmed();
    if (code.isEmpty() || hasCyrillic(code))
        return false;  // Bulgarian words outside literals and comments: prose
    if (code.startsWith(QLatin1Char('#')) || code.endsWith(QLatin1Char(';')) || code.endsWith(QLatin1Char('{'))
        || code.endsWith(QLatin1Char('}')))
        return true;
    return std::any_of(kCodeMarkers.begin(), kCodeMarkers.end(),
                       [&](const QString &marker) { return code.contains(marker); });
}

// The words of a prose line that are to be spell-checked: runs of letters
// (a hyphen inside a word keeps it together, as in „по-голямо“) that contain
// a Cyrillic letter. Lines of code give no words.
QStringList wordsToCheck(const QString &line)
{
    QStringList words;
    if (isCodeLine(line))
        return words;
    QString current;
    auto flush = [&] {
        while (current.startsWith(QLatin1Char('-')))
            current.remove(0, 1);
        while (current.endsWith(QLatin1Char('-')))
            current.chop(1);
        if (hasCyrillic(current))
            words.append(current);
        current.clear();
    };
    for (const QChar c : line) {
        if (c.isLetter() || c.isMark() || c == QLatin1Char('-'))
            current.append(c);
        else
            flush();
    }
    flush();
    return words;
}

// Runs hunspell with the Bulgarian dictionary on `words` and returns the
// words it does not know. On failure returns false and says why.
bool unknownWords(const QStringList &words, QSet<QString> *unknown, QString *error)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-d"), QStringLiteral("bg_BG"), QStringLiteral("-i"), QStringLiteral("UTF-8"),
                    QStringLiteral("-l")});
    if (!hunspell.waitForStarted(-1)) {
        *error = QStringLiteral("hunspell cannot be started: ") + hunspell.errorString();
        return false;
    }
    hunspell.write(words.join(QLatin1Char('\n')).toUtf8() + '\n');
    hunspell.closeWriteChannel();
    hunspell.waitForFinished(-1);
    const QString errors = QString::fromUtf8(hunspell.readAllStandardError()).trimmed();
    if (hunspell.exitStatus() != QProcess::NormalExit || hunspell.exitCode() != 0 || !errors.isEmpty()) {
        *error = QStringLiteral("hunspell -d bg_BG failed (exit code %1): %2").arg(hunspell.exitCode()).arg(errors);
        return false;
    }
    const QString out = QString::fromUtf8(hunspell.readAllStandardOutput());
    for (const QString &w : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        unknown->insert(w.trimmed());
    return true;
}

QString lowerFirst(const QString &word)
{
    return word.isEmpty() ? word : word.left(1).toLower() + word.mid(1);
}

bool isAllowed(const QString &word, const QSet<QString> &allowed)
{
    return allowed.contains(word) || allowed.contains(lowerFirst(word));
}

// Where each checked word occurs. hunspell checks the parts of a hyphenated
// word separately and may name only a part, so the parts are indexed too.
QMap<QString, QSet<QString>> wordIndex(const Prose &prose)
{
    QMap<QString, QSet<QString>> index;
    for (const ProseLine &line : prose.lines) {
        for (const QString &word : wordsToCheck(line.text)) {
            index[word].insert(line.file);
            if (word.contains(QLatin1Char('-'))) {
                for (const QString &part : word.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                    index[part].insert(line.file);
            }
        }
    }
    return index;
}

bool readAllowList(const LessonPackageDir &package, QStringList *words, QString *error)
{
    QStringList problems;
    if (!readLines(package.dir, kAllowListName, words, &problems)) {
        *error = problems.join(QLatin1Char('\n'));
        return false;
    }
    return true;
}

std::string joinSorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return str(list.join(QStringLiteral(", ")));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << str(path);
    file.write(content);
}

// ---------------------------------------------------------------------------

TEST(LessonSpelling, CodeLinesAndWordsWithoutCyrillicAreLeftOut)
{
    struct Case
    {
        QString line;
        QStringList words;
    };
    const QList<Case> cases = {
        {QStringLiteral("Препроцесорът заменя MAX_N със 100."),
         {QStringLiteral("Препроцесорът"), QStringLiteral("заменя"), QStringLiteral("със")}},
        {QStringLiteral(" Един интервал в началото не е отстъп"),
         {QStringLiteral("Един"), QStringLiteral("интервал"), QStringLiteral("в"), QStringLiteral("началото"),
          QStringLiteral("не"), QStringLiteral("е"), QStringLiteral("отстъп")}},
        {QStringLiteral("по-голямо, най-малко – и „if-else“"),
         {QStringLiteral("по-голямо"), QStringLiteral("най-малко"), QStringLiteral("и")}},
        {QStringLiteral("Операторите if, else и switch, C++ и g++"),
         {QStringLiteral("Операторите"), QStringLiteral("и"), QStringLiteral("и")}},
        // a Latin „o“ inside a Cyrillic word is a fault hunspell must see
        {QStringLiteral("грешна дума сoрт"),
         {QStringLiteral("грешна"), QStringLiteral("дума"), QStringLiteral("сoрт")}},
        {QStringLiteral("  отстъп от два интервала"), {}},
        {QStringLiteral("\tотстъп с табулация"), {}},
        {QStringLiteral(" \tинтервал и табулация"), {}},
        {QStringLiteral("Пример: 28 2"), {QStringLiteral("Пример")}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wordsToCheck(c.line), c.words) << "line: " << str(c.line);


    // Program lines are left out even when their strings or comments are Bulgarian.
    const QStringList codeLines = {
        QStringLiteral("#define DEBUG   // без този ред"),
        QStringLiteral(" #endif // край"),
        QStringLiteral("int days;   // брой дни в месеца"),
        QStringLiteral("cout << \"Много добър\" << endl;"),
        QStringLiteral("else { /* иначе */"),
        QStringLiteral("} // край на if"),
        QStringLiteral("std::string grade = \"отличен\""),
        QStringLiteral("cin >> a; // въвеждане"),
        QStringLiteral("if (a == b) // равни"),
        QStringLiteral("int main() // начало"),
        QStringLiteral("char c = 'я'; // буква"),
        QStringLiteral("cout << \"текст с \\\" кавичка\";"),
    };
    for (const QString &line : codeLines)
        EXPECT_EQ(wordsToCheck(line), QStringList()) << "code line: " << str(line);

    // Prose that mentions directives, operators or calls is checked.
    const QList<Case> proseLines = {
        {QStringLiteral("#ifdef проверява име"),
         {QStringLiteral("проверява"), QStringLiteral("име")}},
        {QStringLiteral("Директивата #define задава макрос."),
         {QStringLiteral("Директивата"), QStringLiteral("задава"), QStringLiteral("макрос")}},
        {QStringLiteral("– организационна част – 2 минути;"),
         {QStringLiteral("организационна"), QStringLiteral("част"), QStringLiteral("минути")}},
        {QStringLiteral("При if (x = 0) условието е невярно"),
         {QStringLiteral("При"), QStringLiteral("условието"), QStringLiteral("е"), QStringLiteral("невярно")}},
        {QStringLiteral("Равенство се пише с ==, а не с ="),
         {QStringLiteral("Равенство"), QStringLiteral("се"), QStringLiteral("пише"), QStringLiteral("с"),
          QStringLiteral("а"), QStringLiteral("не"), QStringLiteral("с")}},
        {QStringLiteral("среда, например Code::Blocks {по избор}"),
         {QStringLiteral("среда"), QStringLiteral("например"), QStringLiteral("по"), QStringLiteral("избор")}},
        {QStringLiteral("Функцията main() връща 0 с cout << \"край\";"),
         {QStringLiteral("Функцията"), QStringLiteral("връща"), QStringLiteral("с"), QStringLiteral("край")}},
    };
    for (const Case &c : proseLines)
        EXPECT_EQ(wordsToCheck(c.line), c.words) << "prose line: " << str(c.line);
}

TEST(LessonSpelling, ProseIsCollectedFromTextsListsAndTaskConditionsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    writeFile(d + "/Dalp_Dis/Plan_Dalp.0.list", "Тема\n001 1. Точка\n");
    writeFile(d + "/Dalp_Dis/Podtochki.1.txt", "Първи ред\nВтори ред\n");
    writeFile(d + "/Dalp_Glos/glos_All.0.list", "Заглавие\nТермин\n");
    writeFile(d + "/Dalp_Glos/Glos.1.txt", "Термин\nОбяснение");
    writeFile(d + "/Dalp_Glos/Wremena.6.list", "0-р\nчислата не са проза\n");
    writeFile(d + "/Dalp_Gra/Spi_GR.2.list", "UKO\n");
    writeFile(d + "/Dalp_Gra/Opisanie_G.0.list", "\nСхема\n");
    writeFile(d + "/Dalp_Zad/Uslowie_L.0.list", "2\n01 \n02 \n");
    // task 1: hint, scrambled hint, two condition items, then the solution
    writeFile(d + "/Dalp_Zad/Uslowie_L.1.list",
              "Подсказка\nразбъркана\nУсловие\nПример: 1\nрешение едно\nрешение две\n");
    // task 2: its line numbers are missing
    writeFile(d + "/Dalp_Zad/Uslowie_L.2.list", "Подсказка две\n");
    writeFile(d + "/Dalp_Zad/Redowe_L.1.list", "Първи ред на условието\n2\n");
    writeFile(d + "/Dalp_Zad/Redowe_L.2.list", "Първи ред на решението\n4\n");
    if (HasFatalFailure())
        return;

    const Prose prose = collectProse(d);

    const QList<ProseLine> expected = {
        {"Dalp_Dis/Podtochki.1.txt", "Първи ред"},
        {"Dalp_Dis/Podtochki.1.txt", "Втори ред"},
        {"Dalp_Dis/Plan_Dalp.0.list", "Тема"},
        {"Dalp_Dis/Plan_Dalp.0.list", "001 1. Точка"},
        {"Dalp_Glos/Glos.1.txt", "Термин"},
        {"Dalp_Glos/Glos.1.txt", "Обяснение"},
        {"Dalp_Glos/glos_All.0.list", "Заглавие"},
        {"Dalp_Glos/glos_All.0.list", "Термин"},
        {"Dalp_Gra/Opisanie_G.0.list", ""},
        {"Dalp_Gra/Opisanie_G.0.list", "Схема"},
        {"Dalp_Zad/Uslowie_L.1.list", "Подсказка"},
        {"Dalp_Zad/Uslowie_L.1.list", "Условие"},
        {"Dalp_Zad/Uslowie_L.1.list", "Пример: 1"},
    };
    EXPECT_EQ(prose.lines.size(), expected.size());
    for (const ProseLine &line : expected)
        EXPECT_TRUE(prose.lines.contains(line)) << "missing: " << str(line.file) << ": " << str(line.text);
    for (const ProseLine &line : prose.lines)
        EXPECT_TRUE(expected.contains(line)) << "unexpected: " << str(line.file) << ": " << str(line.text);

    ASSERT_EQ(prose.problems.size(), 1) << str(prose.problems.join('\n'));
    EXPECT_TRUE(prose.problems[0].startsWith("Dalp_Zad/Uslowie_L.2.list")) << str(prose.problems[0]);
}

TEST(LessonSpelling, HunspellKnowsBulgarianAndRejectsMisspellings)
{
    const QStringList known = {QStringLiteral("урок"), QStringLiteral("компилаторът"), QStringLiteral("Условие"),
                               QStringLiteral("по-голямо"), QStringLiteral("директивите")};
    const QStringList misspelt = {QStringLiteral("урокк"), QStringLiteral("компилаторат"), QStringLiteral("сoрт"),
                                  QStringLiteral("дериктива")};
    QSet<QString> unknown;
    QString error;
    ASSERT_TRUE(unknownWords(known + misspelt, &unknown, &error)) << str(error);
    for (const QString &w : known)
        EXPECT_FALSE(unknown.contains(w)) << str(w) << " should be known";
    for (const QString &w : misspelt)
        EXPECT_TRUE(unknown.contains(w)) << str(w) << " should be rejected";
}

class LessonPackageSpelling : public ::testing::TestWithParam<LessonPackageDir> {
};

TEST_P(LessonPackageSpelling, LessonProseHasNoUnknownWords)
{
    const Prose prose = collectProse(GetParam().dir);
    EXPECT_TRUE(prose.problems.isEmpty()) << str(prose.problems.join('\n'));
    for (const char *required : {"Dalp_Dis/Plan_Dalp.0.list", "Dalp_Dis/Podtochki.1.txt", "Dalp_Glos/glos_All.0.list",
                                 "Dalp_Glos/Glos.1.txt", "Dalp_Gra/Opisanie_G.0.list"})
        ASSERT_TRUE(prose.files.contains(QString::fromUtf8(required))) << required << " was not checked";

    const QMap<QString, QSet<QString>> index = wordIndex(prose);
    QStringList allowList;
    QString error;
    ASSERT_TRUE(readAllowList(GetParam(), &allowList, &error)) << str(error);
    const QSet<QString> allowed(allowList.begin(), allowList.end());

    QSet<QString> unknown;
    ASSERT_TRUE(unknownWords(index.keys(), &unknown, &error)) << str(error);
    QStringList report;
    QStringList sortedUnknown(unknown.begin(), unknown.end());
    sortedUnknown.sort();
    for (const QString &word : sortedUnknown) {
        if (isAllowed(word, allowed))
            continue;
        report.append(QStringLiteral("  %1  (%2)")
                          .arg(word, QString::fromStdString(joinSorted(index.value(word)))));
    }
    EXPECT_TRUE(report.isEmpty()) << "Words hunspell does not know (fix the text; add only real technical terms to "
                                  << str(kAllowListName) << "):\n"
                                  << str(report.join('\n'));
}

TEST_P(LessonPackageSpelling, AllowListIsSortedUniqueAndNeeded)
{
    QStringList allowList;
    QString error;
    ASSERT_TRUE(readAllowList(GetParam(), &allowList, &error)) << str(error);

    for (int i = 1; i < allowList.size(); ++i) {
        EXPECT_TRUE(allowList[i - 1] < allowList[i])
            << "not sorted (code point order) or duplicated: " << str(allowList[i - 1]) << " / "
            << str(allowList[i]);
    }
    for (const QString &word : allowList) {
        EXPECT_TRUE(std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
            << "entry without a letter: '" << str(word) << "'";
        EXPECT_EQ(word, word.trimmed()) << "entry with spaces: '" << str(word) << "'";
    }

    // Each entry must be a word the check sees in the lesson...
    const QMap<QString, QSet<QString>> index = wordIndex(collectProse(GetParam().dir));
    for (const QString &word : allowList) {
        const bool occurs = std::any_of(index.keyBegin(), index.keyEnd(), [&](const QString &w) {
            return w == word || lowerFirst(w) == word;
        });
        EXPECT_TRUE(occurs) << str(word) << " is allowed but does not occur in the checked prose of the lesson";
    }
    // ...and one hunspell does not know; otherwise the entry is not needed.
    QSet<QString> unknown;
    ASSERT_TRUE(unknownWords(allowList, &unknown, &error)) << str(error);
    for (const QString &word : allowList)
        EXPECT_TRUE(unknown.contains(word)) << "hunspell knows " << str(word) << "; remove it from the allow-list";
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonPackageSpelling, ::testing::ValuesIn(lessonPackages()),
                         [](const ::testing::TestParamInfo<LessonPackageDir> &info) {
                             return packageTestName(info.param);
                         });

} // namespace
