/*
 * Tests the tasks window driven by the fixture's fake message box, fake clipboard and in-memory
 * store. Each test opens the window, either alone or through the lesson window's start-up, then
 * acts through its widgets or methods and checks what was stored, shown or asked. The glossary
 * tests rest on the fixture's store holding four terms whose sorted order differs from their store
 * order. The last two tests check how the tasks window hands control back to the lesson window.
 */
#include "platform/ColourNumber.h"
#include "support/TasksWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The tasks window on its own, unless the lesson window is part of the test.
class TasksWindow : public TasksWindowTest
{
};

TEST_F(TasksWindow, QuestionsHaveTheirTextsTitleAndNoPreselected)
{
    tasks::Dalp_n &t = openTasks();
    // Each pair is a question code and the text its message must show; code 7 is used below as a
    // code with no question.
    const std::pair<quint8, const char *> questions[] = {
        {2, "Да премина ли към друга задача?"},
        {3, "Задачата е с повишена трудност! \nСмятате ли, че ще се справите?"},
    };
    for (const auto &[code, text] : questions) {
        // Only one Yes is queued per code, so the second call gets the fake's default answer,
        // which the test expects to be the preselected No.
        fake.messages.answers.push_back(platform::Answer::Yes);
        EXPECT_EQ(t.Greska_Otgowor2(code), QStringLiteral("Yes"));
        EXPECT_EQ(t.Greska_Otgowor2(code), QStringLiteral("No"));  // Enter takes the preselected No
        // back() is the request of the second call for this code; both calls show the same
        // message.
        const platform::MessageRequest &asked = fake.messages.shown.back();
        EXPECT_EQ(asked.text, QString::fromUtf8(text));
        EXPECT_EQ(asked.title, QStringLiteral("Електронен урок"));
        EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
        EXPECT_TRUE(asked.noIsDefault);
        EXPECT_EQ(asked.icon, platform::Icon::None);
    }
    // Code 7 must answer No without showing any message, so the count of shown messages stays the
    // same.
    const size_t asked = fake.messages.shown.size();
    EXPECT_EQ(t.Greska_Otgowor2(7), QStringLiteral("No"));
    EXPECT_EQ(fake.messages.shown.size(), asked);
}

TEST_F(TasksWindow, SelectingATermShowsItsDefinitionFoundByText)
{
    tasks::Dalp_n &t = openTasks();
    // Sorted: "#if", "Блок", "Директива", "Макрос"; the store order is different.
    t.List_Dn[0]->setCurrentRow(3);
    // Row 3 of the sorted list is the store's term 1; the definition field holds its title, a line
    // break, then its explanation.
    EXPECT_EQ(t.Text_Dn[1]->toPlainText(), QStringLiteral("Макрос\nОбяснение 1"));
    EXPECT_EQ(t.SelectedTerm, 1);
    // The session record keeps the list row, not the store index, as text.
    EXPECT_EQ(store.sessionRecord().item(1), QStringLiteral("3"));
    EXPECT_EQ(t.IllustrationSource, 0);
}

TEST_F(TasksWindow, OfTwoEqualTermsTheLaterDefinitionWins)
{
    // Renaming store item 4 gives two terms the same text; the definition heading still reads the
    // old title, so it comes from the definition and not from this list.
    store.content().list(u"glos_All", 0).setItem(4, QStringLiteral("Макрос"));
    tasks::Dalp_n &t = openTasks();
    // Sorted, the list now reads "#if", "Директива", "Макрос", "Макрос", and the lookup by text
    // lands on the later store index, 4.
    t.List_Dn[0]->setCurrentRow(2);  // "Макрос" (the first of the two)
    EXPECT_EQ(t.SelectedTerm, 4);
    EXPECT_EQ(t.Text_Dn[1]->toPlainText(), QStringLiteral("Блок\nОбяснение 4"));  // Glos(4)
}

TEST_F(TasksWindow, TheRememberedTermIsSelectedAtStartUp)
{
    // A remembered row of 2 must select "Директива" and show its definition before any click.
    store.sessionRecord().setItem(1, QStringLiteral("2"));
    openTasks();
    EXPECT_EQ(tasks().List_Dn[0]->currentRow(), 2);
    EXPECT_EQ(tasks().Text_Dn[1]->toPlainText(), QStringLiteral("Директива\nОбяснение 2"));
}

TEST_F(TasksWindow, TermPictureComesFromTheDictionaryPictureNumbers)
{
    // Gives term 1 picture number 1; term 4 keeps no number, so it shows no picture.
    store.content().list(u"Spi_GR", 0).setItem(1, QStringLiteral("1"));
    tasks::Dalp_n &t = openTasks();
    t.List_Dn[0]->setCurrentRow(3);  // Макрос, term 1
    EXPECT_EQ(t.Picture_Dn[0]->pixmap().size(), QSize(40, 30));
    t.List_Dn[0]->setCurrentRow(1);  // Блок, term 4: no picture
    EXPECT_TRUE(t.Picture_Dn[0]->pixmap().isNull());
}

TEST_F(TasksWindow, FocusedFieldIsHighlightedAndTheClipboardEmptied)
{
    tasks::Dalp_n &t = openTasks();
    // Appearance item 7 sets the colour of unfocused fields, and it is set before the focus so the
    // call must read it afresh.
    store.appearance().setItem(7, QString::number(platform::rgbNumber(1, 2, 3)));
    const int clears = fake.clipboard.clears;
    t.Text_Dn_GotFocus(0);
    // The focused field gets a fixed highlight colour, while the other four fields take the
    // appearance colour.
    EXPECT_EQ(platform::backgroundNumber(t.Text_Dn[0]), 6909565);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(platform::backgroundNumber(t.Text_Dn[k]), platform::rgbNumber(1, 2, 3)) << k;
    // Each focus change clears the clipboard exactly once.
    EXPECT_EQ(fake.clipboard.clears, clears + 1);
    EXPECT_EQ(t.LastFocusField, 0);
}

TEST_F(TasksWindow, ReturningToTheLessonKeepsTheAnswerAndRestartsTheLessonTimer)
{
    lesson::Dalp &w = startWithConfig();
    tasks::Dalp_n &t = tasks();
    // The timers start in the opposite state to what leaving should leave, so the checks below
    // prove that leaving switches them.
    w.Timer1->stop();
    t.Timer_n->start();
    // Answers the question raised when the task list row changes.
    fake.messages.answers.push_back(platform::Answer::Yes);  // "Да премина ли към друга задача?"
    t.List_Dn[1]->setCurrentRow(2);
    t.Text_Dn[0]->setPlainText(QStringLiteral("моят отговор\nна два реда"));
    t.clock().TaskTimeLeft = 12.5;
    t.mnu_IzhodN->trigger();
    // Row 2 is stored under answer item 3, and the line break becomes CRLF.
    EXPECT_EQ(store.answers().item(3), QStringLiteral("моят отговор\r\nна два реда"));
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("2"));
    // The session record keeps the task row and the time left as text.
    EXPECT_EQ(store.sessionRecord().item(3), QStringLiteral("12.5"));
    EXPECT_FALSE(t.Timer_n->isActive());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(t.isHidden());
}

TEST_F(TasksWindow, ClosingItsFrameReturnsToTheLessonInsteadOfLeavingNoWindow)
{
    lesson::Dalp &w = startWithConfig();
    tasks::Dalp_n &t = tasks();
    w.hide();
    t.show();
    // close() is refused, so the tasks window is only hidden and the lesson window comes back.
    EXPECT_FALSE(t.close());
    EXPECT_TRUE(t.isHidden());
    EXPECT_TRUE(w.isVisible());
}

} // namespace
