#pragma once

#include "LessonContent.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace content {

// One test of a task beyond the example of its condition, from the lesson's
// test table Testowe_L(0) (format in lessons/README.md).
struct TaskTest
{
    QStringList options;                 // compiler options of the build, e.g. {"-DDEBUG"} or {"-DLEVEL=2"}; empty: the plain build
    QString input;                       // the input line given to the program
    QString expected;                    // the line the program must print to cout (empty when compileError is set)
    std::optional<QString> expectedErr;  // what it must print to cerr, when the case names it ("cerr:" line)
    QString compileError;                // non-empty: compiling with `options` must stop with a message containing it
};

struct TaskTestTable
{
    std::map<int, std::vector<TaskTest>> tests;  // task number -> its tests, in file order
    QStringList errors;                          // Bulgarian, naming the line: what the lesson tests and the validator report
};

// Reads a test table. A line in error is reported and left out; so are the
// cases under a "task" line in error, so that no test runs with options the
// table did not rightly give.
TaskTestTable parseTaskTests(const QString &text);

// The extra tests of task n from the lesson's table (Testowe_L(0)); none when the task has none.
std::vector<TaskTest> taskTests(const LessonContent &lesson, int n);

} // namespace content
