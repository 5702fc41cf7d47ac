/*
 * Shows a window with two lists of the lesson's tasks, one by difficulty and one by kind of
 * solution, placed from a twips control table. fill() rebuilds the store's Wremena 3 and 5 lists
 * from its per-task lists Wremena 4 and 6, then copies them into the widgets. Choosing a line in
 * either list clears the other list's selection and saves the zero-based task index in the session
 * record. It then closes the window and emits taskChosen.
 */
#include "Dalp_Glos.h"

#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/Accessibility.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "platform/Twips.h"

#include <QListWidget>

namespace tasks {

namespace {

using platform::ControlKind;
using platform::ControlSpec;

// Client area 7200 x 4320 twips; the two lists side by side.
const ControlSpec kControls[] = {
    {"Wremena", 3, ControlKind::SortedList, 120, 120, 3420, 4080, "",
     " Описва във възходящ ред сложността на задачите ", platform::rgbNumber(0, 128, 0)},
    {"Wremena", 5, ControlKind::SortedList, 3660, 120, 3420, 4080, "",
     "  Описва във във взъходящ ред типа решение  на задачите ", platform::rgbNumber(0, 128, 0)},
};

// These keys match those createControls returns and the lookups below, so describeControls and
// setTabOrder find the controls by them.
const platform::AccessibleSpec kAccessible[] = {
    {"Wremena(3)", "Задачи по сложност",
     "Задачите във възходящ ред на сложността. Стрелките избират ред, Enter преминава към задачата"},
    {"Wremena(5)", "Задачи по вид решение",
     "Задачите по вида на решението. Стрелките избират ред, Enter преминава към задачата"},
};

const char *const kTabOrder[] = {"Wremena(3)", "Wremena(5)"};

} // namespace

Dalp_Glos::Dalp_Glos(content::Store &store, QWidget *parent) : QWidget(parent, Qt::Window), m_store(store)
{
    setObjectName(QStringLiteral("Dalp_Glos"));
    setWindowTitle(QString::fromUtf8(kCaption));
    platform::setBackgroundNumber(this, platform::rgbNumber(128, 0, 0));
    const platform::Controls c = platform::createControls(this, kControls);
    Wremena3 = static_cast<QListWidget *>(c.value(QStringLiteral("Wremena(3)")));
    Wremena5 = static_cast<QListWidget *>(c.value(QStringLiteral("Wremena(5)")));
    platform::onSelectionChange(Wremena3, [this] { Wremena_Click(3); });
    platform::onSelectionChange(Wremena5, [this] { Wremena_Click(5); });
    // Choosing a line closes the window, so the keyboard only moves until Enter.
    platform::chooseWithEnter(Wremena3);
    platform::chooseWithEnter(Wremena5);
    platform::describeControls(this, kAccessible);
    platform::setTabOrder(this, kTabOrder);
    // At 96 dpi the client area becomes 480 x 288 pixels.
    resize(platform::twipsToPixels(QSizeF(7200, 4320), this));
}

void Dalp_Glos::fill(int taskCount)
{
    content::LessonContent &lesson = m_store.content();
    content::List &levels = lesson.list(u"Wremena", 3);
    content::List &types = lesson.list(u"Wremena", 5);
    // Both lists are emptied first, so calling fill again does not duplicate lines.
    levels.clear();
    types.clear();
    QStringList levelLines;
    QStringList typeLines;
    for (int k = 1; k <= taskCount; ++k) {
        const QString task = QStringLiteral(" за задача ") + QString::number(k);
        // Task k reads item k of Wremena 4 and 6; with item "3" for task 2 the line is "Сложност 3
        // за задача 2". A taskCount of 0 leaves both lists empty.
        levelLines.append(QStringLiteral("Сложност ") + lesson.list(u"Wremena", 4).item(k) + task);
        typeLines.append(lesson.list(u"Wremena", 6).item(k) + task);
    }
    levels.addAll(levelLines);
    types.addAll(typeLines);
    // The widgets are refilled from the store rather than from the local lists, so they show what
    // the store holds.
    showStoreList(3);
    showStoreList(5);
}

void Dalp_Glos::showStoreList(int index)
{
    QListWidget *shown = list(index);
    shown->clear();
    shown->addItems(m_store.content().list(u"Wremena", index).items());
    // A selection change caused here reaches Wremena_Click with no row selected, and it returns at
    // the p < 0 check.
    shown->clearSelection();
}

void Dalp_Glos::Wremena_Click(qint16 index)
{
    const int p = platform::selectedRow(list(index));
    if (p < 0)
        return;
    const QString line = list(index)->item(p)->text();
    // Clearing the other list's selection re-enters this handler for that list, which returns
    // early because no row is selected.
    list(index == 3 ? 5 : 3)->clearSelection();
    // The task number is the line's last two characters: " 4" or "12".
    const int position = int(content::leadingNumber(line.right(2))) - 1;
    m_store.sessionRecord().setItem(content::SessionItem::CountdownTask, QString::number(position));
    // The window is closed before the signal is emitted, so receivers see it already closed.
    close();
    emit taskChosen(position);
}

} // namespace tasks
