#include "TaskTests.h"

#include <QRegularExpression>

namespace content {

namespace {

// The lines of the table (format in lessons/README.md):
//   task N                  the following cases are task N's, plain build
//   task N with -DX -DY=2   ... built with these options as well
//   INPUT => OUTPUT         one case: the input line and the line printed to cout
//     cerr: TEXT            what the case right above prints to cerr
//   error: TEXT             with these options the compiler must stop with TEXT
// Lines beginning with '#' and empty lines are left out.
const QString kArrow = QStringLiteral(" => ");
const QString kErrorTag = QStringLiteral("error:");

// Only -D options: the options of the table reach the compiler as they are.
bool isMacroOption(const QString &option)
{
    static const QRegularExpression pattern(QStringLiteral("^-D[A-Za-z_][A-Za-z0-9_]*(=[^\\s:]*)?$"));
    return pattern.match(option).hasMatch();
}

QString withoutTrailingSpace(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The "task" line in force and what has come under it.
struct Group
{
    int task = 0;
    QStringList options;
    int line = 0;
    QString header;  // the "task" line itself
    bool rejected = false;  // its own line is in error: what comes under it is left out
    bool hasCases = false;
    bool hasCompileError = false;
};

class TableReader
{
public:
    TaskTestTable read(const QString &text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            m_lineNo = i + 1;
            m_line = withoutTrailingSpace(lines[i]);  // a carriage return is white space too
            readLine();
        }
        closeGroup();
        return std::move(m_table);
    }

private:
    void readLine()
    {
        static const QRegularExpression header(QStringLiteral("^task ([0-9]+)(?: with (.+))?$"));
        static const QRegularExpression taskWord(QStringLiteral("^task\\b"));
        static const QRegularExpression cerrLine(QStringLiteral("^\\s+cerr: (.*)$"));
        const QString trimmed = m_line.trimmed();
        const qsizetype arrow = m_line.indexOf(kArrow);
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            return;
        if (const auto m = header.match(m_line); m.hasMatch())
            startGroup(m.captured(1), m.captured(2));
        else if (const auto c = cerrLine.match(m_line); c.hasMatch())
            addCerr(c.captured(1));
        else if (m_line.startsWith(kErrorTag))
            addCompileError(m_line.mid(kErrorTag.size()).trimmed());
        else if (arrow > 0 && !m_line.at(0).isSpace())
            addCase(m_line.left(arrow).trimmed(), m_line.mid(arrow + kArrow.size()).trimmed());
        else if (taskWord.match(m_line).hasMatch())
            report(QStringLiteral("непознат ред „task“; пишете „task N“ или „task N with -DИМЕ=…“"));
        else
            report(QStringLiteral("не е случай „ВХОД => ИЗХОД“"));
    }

    void startGroup(const QString &number, const QString &options)
    {
        closeGroup();
        m_group = Group{};
        m_group->line = m_lineNo;
        m_group->header = m_line;
        bool ok = false;
        m_group->task = number.toInt(&ok);
        if (!ok || m_group->task < 1 || m_group->task > kMaxTasks) {
            report(QStringLiteral("задачите са с номера от 1 до %1").arg(kMaxTasks));
            m_group->rejected = true;
        }
        m_group->options = options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &option : m_group->options)
            if (!isMacroOption(option)) {
                report(QStringLiteral("„%1“ не е опция -DИМЕ или -DИМЕ=СТОЙНОСТ").arg(option));
                m_group->rejected = true;
            }
    }

    // A "task" line with nothing under it is a slip: its task would run the example only.
    void closeGroup()
    {
        if (m_group && !m_group->rejected && !m_group->hasCases && !m_group->hasCompileError)
            m_table.errors.append(QStringLiteral("ред %1: под „%2“ няма нито случаи, нито ред „error:“")
                                      .arg(m_group->line)
                                      .arg(m_group->header));
        m_group.reset();
    }

    void addCase(const QString &input, const QString &expected)
    {
        if (!m_group) {
            report(QStringLiteral("случай преди първия ред „task N“"));
            return;
        }
        m_lastCaseLine = m_lineNo;
        m_lastCase = nullptr;
        if (m_group->rejected)
            return;
        if (m_group->hasCompileError) {
            report(QStringLiteral("една група или не се компилира („error:“), или има случаи"));
            return;
        }
        m_group->hasCases = true;
        m_table.tests[m_group->task].push_back({m_group->options, input, expected, std::nullopt, QString()});
        m_lastCase = &m_table.tests[m_group->task].back();
    }

    void addCerr(const QString &text)
    {
        if (!m_group || m_lastCaseLine != m_lineNo - 1) {
            report(QStringLiteral("редът „cerr:“ трябва да е веднага под случая си"));
            return;
        }
        if (!m_lastCase)
            return;  // its case is left out, and reported where it is in error
        m_lastCase->expectedErr = text;
    }

    void addCompileError(const QString &message)
    {
        if (!m_group) {
            report(QStringLiteral("ред „error:“ преди първия ред „task N“"));
            return;
        }
        if (m_group->rejected)
            return;
        if (message.isEmpty()) {
            report(QStringLiteral("след „error:“ липсва текстът, който съобщението на компилатора съдържа"));
            return;
        }
        if (m_group->hasCases || m_group->hasCompileError) {
            report(QStringLiteral("една група или не се компилира („error:“), или има случаи"));
            return;
        }
        m_group->hasCompileError = true;
        m_lastCase = nullptr;
        m_table.tests[m_group->task].push_back({m_group->options, QString(), QString(), std::nullopt, message});
    }

    void report(const QString &what)
    {
        m_table.errors.append(QStringLiteral("ред %1: %2: „%3“").arg(m_lineNo).arg(what, m_line));
    }

    TaskTestTable m_table;
    std::optional<Group> m_group;
    TaskTest *m_lastCase = nullptr;  // the case a "cerr:" line right below it belongs to
    int m_lastCaseLine = 0;
    int m_lineNo = 0;
    QString m_line;
};

} // namespace

TaskTestTable parseTaskTests(const QString &text)
{
    return TableReader().read(text);
}

std::vector<TaskTest> taskTests(const LessonContent &lesson, int n)
{
    TaskTestTable table = parseTaskTests(lesson.text(u"Testowe_L", 0));
    const auto it = table.tests.find(n);
    return it == table.tests.end() ? std::vector<TaskTest>() : std::move(it->second);
}

} // namespace content
