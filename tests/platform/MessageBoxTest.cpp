#include "platform/SystemPlatform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;

namespace {

struct KeyCase
{
    Buttons buttons;
    bool noIsDefault;
    int key;
    QMessageBox::StandardButton preselected;  // the default button of a Yes/No box
    Answer answer;                            // what pressing `key` answers
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << (c.buttons == Buttons::Ok ? "OK box" : c.noIsDefault ? "Yes/No box, No preselected" : "Yes/No box")
        << (c.key == Qt::Key_Escape ? ", Escape" : ", Enter");
}

class SystemMessageBox : public ::testing::TestWithParam<KeyCase>
{
};

// The real box, on Qt's offscreen platform: while it waits for the student, the
// test looks at its buttons and presses a key as a student would.
TEST_P(SystemMessageBox, KeyAnswersWithThePreselectedButton)
{
    const KeyCase c = GetParam();
    QPointer<QMessageBox> seen;
    QString text;
    bool preselectedIsDefault = false;
    bool escapeIsNo = false;
    bool stillOpen = false;

    // Timers owned by the test: none can fire after it.
    QTimer look, close;
    look.setSingleShot(true);
    close.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                seen = box;
        if (!seen)
            return;
        text = seen->text();
        preselectedIsDefault = seen->defaultButton() && seen->defaultButton() == seen->button(c.preselected);
        escapeIsNo = seen->escapeButton() && seen->escapeButton() == seen->button(QMessageBox::No);
        // The key goes where the keyboard focus is, as a real key press would.
        QWidget *target = seen->focusWidget() ? seen->focusWidget() : seen.data();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        if (seen)
            QCoreApplication::sendEvent(target, &release);
        close.start(0);
    });
    // A box the key did not close is closed here, so the test cannot hang.
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (seen && seen->isVisible()) {
            stillOpen = true;
            seen->done(QMessageBox::Cancel);
        }
    });
    look.start(0);

    platform::SystemMessageBoxes boxes;
    platform::MessageRequest request;
    request.title = QStringLiteral("Електронен урок");
    request.text = QStringLiteral("Желаете ли изход от урока?");
    request.buttons = c.buttons;
    request.noIsDefault = c.noIsDefault;
    const Answer answer = boxes.show(nullptr, request);

    EXPECT_EQ(text.toStdString(), request.text.toStdString()) << "no message box was open";
    if (c.buttons == Buttons::YesNo) {
        EXPECT_TRUE(preselectedIsDefault);
        EXPECT_TRUE(escapeIsNo);
    }
    EXPECT_FALSE(stillOpen) << "the key left the box open";
    EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SystemMessageBox,
    ::testing::Values(KeyCase{Buttons::YesNo, true, Qt::Key_Return, QMessageBox::No, Answer::No},
                      KeyCase{Buttons::YesNo, true, Qt::Key_Enter, QMessageBox::No, Answer::No},
                      KeyCase{Buttons::YesNo, false, Qt::Key_Return, QMessageBox::Yes, Answer::Yes},
                      KeyCase{Buttons::YesNo, true, Qt::Key_Escape, QMessageBox::No, Answer::No},
                      KeyCase{Buttons::YesNo, false, Qt::Key_Escape, QMessageBox::Yes, Answer::No},
                      KeyCase{Buttons::Ok, false, Qt::Key_Return, QMessageBox::Ok, Answer::Ok}));

} // namespace
