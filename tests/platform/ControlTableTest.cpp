#include "platform/ControlTable.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::ControlKind;

const platform::ControlSpec kTable[] = {
    {"Text_X", 0, ControlKind::TextField, 0, 0, 100, 100},
    {"Text_X", 1, ControlKind::MultiLineText, 0, 0, 100, 100},
    {"Label_X", 0, ControlKind::Label, 0, 0, 100, 100},
    {"Label_X", 1, ControlKind::TextField, 0, 0, 100, 100},
};

TEST(BindGroup, BindsEveryIndexToItsControl)
{
    QWidget parent;
    const platform::Controls controls = platform::createControls(&parent, kTable);
    QPlainTextEdit *fields[2]{};
    platform::bindGroup(controls, "Text_X", fields);
    EXPECT_EQ(fields[0], controls.value(QStringLiteral("Text_X(0)")));
    EXPECT_EQ(fields[1], controls.value(QStringLiteral("Text_X(1)")));
}

// A table that does not match the window's members stops the program at once,
// naming the control, rather than leaving a member that points at a widget of
// another class (or at nothing) until the first use.
TEST(BindGroupDeathTest, AControlOfAnotherClassOrNoneStopsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QWidget parent;
    const platform::Controls controls = platform::createControls(&parent, kTable);
    QLabel *labels[2]{};
    EXPECT_DEATH(platform::bindGroup(controls, "Label_X", labels), "Label_X\\(1\\) is a QPlainTextEdit, not a QLabel");
    QPlainTextEdit *fields[3]{};
    EXPECT_DEATH(platform::bindGroup(controls, "Text_X", fields), "Text_X\\(2\\) \\(a QPlainTextEdit\\) is not in");
    QListWidget *lists[1]{};
    EXPECT_DEATH(platform::bindGroup(controls, "Text_X", lists), "Text_X\\(0\\) is a QPlainTextEdit, not a QListWidget");
}

} // namespace
