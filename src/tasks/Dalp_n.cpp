/*
 * Builds the tasks and dictionary window from tables of controls, menus, screen-reader texts, tab
 * order and menu keys, then connects them to the window's handlers. The constructor's order
 * matters: controls and actions must exist before connectHandlers wires them, and Form_Load runs
 * last. Selection in either list goes to List_Dn_Click, and focus entering a text field reaches
 * Text_Dn_GotFocus through the event filter. Leaving, by the menu or the frame's close button,
 * records the selected task and the time left in the session record, stops the countdown and emits
 * returnToLesson.
 */
#include "Dalp_n.h"

#include "content/List.h"
#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/Accessibility.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "platform/LiveAccessibility.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace tasks {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuSpec;

// rgbNumber packs three components into one colour number: kWindowColour is the window background,
// and kFieldColour goes with the list and text-field entries below.
constexpr qint32 kWindowColour = platform::rgbNumber(128, 0, 0);
constexpr qint32 kFieldColour = platform::rgbNumber(0, 128, 0);

// Controls of the tasks window; geometry in twips of its design client area
// (11910 x 8220). The lesson window's layout moves the visible ones.
const ControlSpec kControls[] = {
    {"List_Dn", 0, ControlKind::SortedList, 3820, 50, 7700, 915, "", " Списък с използваната терминология ",
     kFieldColour},
    {"List_Dn", 1, ControlKind::List, 480, 2650, 1125, 915, "", " Изберете от списъка желан номер въпрос/задача ",
     kFieldColour},
    {"Text_Dn", 0, ControlKind::MultiLineText, 480, 6150, 11050, 1500, "",
     " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ", kFieldColour, false, true},
    {"Text_Dn", 1, ControlKind::MultiLineText, 3820, 1000, 7700, 1605, "",
     " Определения, дефиниции за използваната терминология  ", kFieldColour, false, true},
    {"Text_Dn", 2, ControlKind::MultiLineText, 1680, 2650, 9850, 1035, "",
     " Съдържание на въпроси/условия на задачи  ", kFieldColour, false, true},
    {"Text_Dn", 3, ControlKind::MultiLineText, 480, 4245, 11055, 1890, "",
     " Решение на задача/обяснения на въпроса  ", kFieldColour, false, true},
    {"Text_Dn", 4, ControlKind::MultiLineText, 1680, 3720, 9850, 450, "",
     " Указания за текущия въпрос/задача  ", kFieldColour, false, true},
    {"Text_Dn", 5, ControlKind::MultiLineText, 120, 120, 600, 400, "", "", kFieldColour, true},
    {"Picture_Dn", 0, ControlKind::Picture, 480, 50, 3300, 2580, "",
     "Илюстрация към съдържанието на термините, условието/решението на задача. Щракнете с левия клавиш на "
     "мишката за мащаб."},
    {"Chasownik_Label", 0, ControlKind::Label, 480, 3750, 1095, 375, "", " Оставащо време "},
};

// Index -1 marks a single menu item; the three mnu_ZapReshen entries are indexed 1 to 3 under
// their parent "zap_resheshenie".
const MenuSpec kMenus[] = {
    {"mnu_IzhodN", -1, nullptr, "Връщане към урока"},
    {"mnu_Tip_Wid", -1, nullptr, "Ниво/Вид на задачи"},
    {"mnu_Pylen_Ekran", -1, nullptr, "Фокус"},
    {"mnu_All_zadachi", -1, nullptr, "Допълнително", false},
    {"zap_resheshenie", -1, nullptr, "Запис"},
    {"mnu_ZapReshen", 1, "zap_resheshenie", "Запис условие+решение", true, false},
    {"mnu_ZapReshen", 2, "zap_resheshenie", "Запис само решение"},
    {"mnu_ZapReshen", 3, "zap_resheshenie", "Решение на автора"},
    {"mnu_Proweri", -1, nullptr, "Провери"},
};

// What a screen reader says for the tasks window's controls.
const platform::AccessibleSpec kAccessible[] = {
    {"List_Dn(1)", "Задачи", "Номерата на въпросите и задачите. Изборът на номер показва условието и пуска времето"},
    {"Text_Dn(2)", "Условие на задачата"},
    {"Text_Dn(4)", "Упътване", "Упътването към текущия въпрос или задача, когато времето за него настъпи"},
    {"Text_Dn(0)", "Отговор", "В това поле обучаваният въвежда отговора на въпроса или решението на задачата"},
    {"Text_Dn(3)", "Решение на автора",
     "Решението на автора, след като времето за задачата изтече, или резултатът от проверката"},
    {"List_Dn(0)", "Речник", "Списъкът с използваните термини по азбучен ред"},
    {"Text_Dn(1)", "Определение на термина"},
    {"Text_Dn(5)", "Текст за цял екран", "Скритото поле, през което избраното поле отива на цял екран"},
    {"Picture_Dn(0)", "Илюстрация",
     "Илюстрация към термина или задачата. Enter или ляв бутон на мишката я показва в пълен размер"},
    {"Chasownik_Label(0)", "Оставащо време", "Оставащото време за текущата задача"},
};

// The task first, as the student works it; then the dictionary.
const char *const kTabOrder[] = {"List_Dn(1)", "Text_Dn(2)", "Text_Dn(4)", "Text_Dn(0)",
                                 "Text_Dn(3)", "List_Dn(0)", "Text_Dn(1)", "Picture_Dn(0)"};

// Each top-level menu gets two Alt shortcuts, one on a Cyrillic letter and one on a Latin letter.
const platform::MenuKeySpec kMenuKeys[] = {
    {"mnu_IzhodN", "Alt+В; Alt+W"},      {"mnu_Tip_Wid", "Alt+Н; Alt+N"},
    {"mnu_Pylen_Ekran", "Alt+Ф; Alt+F"}, {"mnu_All_zadachi", "Alt+Д; Alt+D"},
    {"zap_resheshenie", "Alt+З; Alt+Z"}, {"mnu_Proweri", "Alt+П; Alt+P"},
};

// Puts `texts` into a list widget that is in text order, each at its place
// after the items equal to it. They are sorted once and merged in one pass.
void addSorted(QListWidget *list, const QStringList &texts)
{
    // Each new text is sorted first, so the search position only moves forward and the whole merge
    // is one pass over the list.
    const QStringList sorted = content::sortedByText(texts);
    // An empty list takes the sorted texts as they are.
    if (list->count() == 0) {
        list->addItems(sorted);
        return;
    }
    int row = 0;
    for (const QString &text : sorted) {
        // textLess is false for equal texts, so the scan also steps past equal items. Example:
        // list "b","d" and texts "c","a": "a" goes in at row 0; "c" steps past "a" and "b", stops
        // at "d" and goes in at row 2, giving a,b,c,d.
        while (row < list->count() && !content::textLess(text, list->item(row)->text()))
            ++row;
        // The next text sorts no earlier than this one, so its search starts just after it.
        list->insertItem(row++, text);
    }
}

} // namespace

Dalp_n::Dalp_n(content::Store &store, platform::Platform platform, SmallWindows &windows,
               QWidget *parent)
    : QMainWindow(parent), m_store(store), m_platform(platform), m_windows(windows)
{
    setObjectName(QStringLiteral("Dalp_n"));
    setWindowTitle(QString::fromUtf8(kCaption));
    // The controls are created on this central widget, which createControls reaches through
    // centralWidget().
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    platform::setBackgroundNumber(this, kWindowColour);
    createControls();
    createMenus();
    // Made at once, so that the client area keeps one size for the layout.
    statusBar()->setSizeGripEnabled(false);

    // The timer ticks every 100 ms once enter() starts it; mnu_IzhodN_Click stops it.
    Timer_n = new QTimer(this);
    Timer_n->setObjectName(QStringLiteral("Timer_n"));
    Timer_n->setInterval(100);
    // Runs after the controls, menus and timer exist, because it connects to all of them.
    connectHandlers();
    platform::openMaximized(this);
    // Runs last, when every control and action is in place.
    Form_Load();
}

Dalp_n::~Dalp_n() = default;

void Dalp_n::createControls()
{
    // bindGroup fills each member array from the created controls by their index in the table.
    const platform::Controls c = platform::createControls(centralWidget(), kControls);
    platform::bindGroup(c, "List_Dn", List_Dn);
    platform::bindGroup(c, "Text_Dn", Text_Dn);
    platform::bindGroup(c, "Picture_Dn", Picture_Dn);
    platform::bindGroup(c, "Chasownik_Label", Chasownik_Label);
    const QFont textFont(QStringLiteral("Times New Roman"), 12);
    // The event filter lets focus changes and the answer field's keys reach eventFilter.
    for (QPlainTextEdit *field : Text_Dn) {
        field->setFont(textFont);
        platform::setTextColourNumber(field, platform::kSystemWindowText);
        field->installEventFilter(this);
    }
    platform::describeControls(this, kAccessible);
    // The arrow keys move through the tasks; Enter or a click chooses one.
    platform::chooseWithEnter(List_Dn[1]);
    platform::exposeShownText(Chasownik_Label[0]);
    platform::setTabOrder(this, kTabOrder);
}

void Dalp_n::createMenus()
{
    // mnu_ZapReshen[0] stays null; only indexes 1 to 3 are filled, matching the table.
    const platform::Menus m = platform::createMenus(menuBar(), kMenus);
    platform::setMenuKeys(this, m, kMenuKeys);
    mnu_IzhodN = m.value(QStringLiteral("mnu_IzhodN"));
    mnu_Tip_Wid = m.value(QStringLiteral("mnu_Tip_Wid"));
    mnu_Pylen_Ekran = m.value(QStringLiteral("mnu_Pylen_Ekran"));
    mnu_All_zadachi = m.value(QStringLiteral("mnu_All_zadachi"));
    zap_resheshenie = m.value(QStringLiteral("zap_resheshenie"));
    mnu_Proweri = m.value(QStringLiteral("mnu_Proweri"));
    for (int k = 1; k <= 3; ++k)
        mnu_ZapReshen[k] = m.value(platform::controlName("mnu_ZapReshen", k));
}

void Dalp_n::connectHandlers()
{
    // Selection changes made by code, such as setCurrentRow, run List_Dn_Click as well as the
    // student's choices.
    platform::onSelectionChange(List_Dn[0], [this] { List_Dn_Click(0); });
    platform::onSelectionChange(List_Dn[1], [this] { List_Dn_Click(1); });
    connect(Timer_n, &QTimer::timeout, this, &Dalp_n::Timer_n_Timer);
    // The store holds the answer after every keystroke, so no way out of the
    // window can lose it.
    connect(Text_Dn[0], &QPlainTextEdit::textChanged, this,
            [this] { m_work.answerEdited(platform::fieldText(Text_Dn[0])); });
    connect(mnu_IzhodN, &QAction::triggered, this, &Dalp_n::mnu_IzhodN_Click);
    connect(mnu_Tip_Wid, &QAction::triggered, this, &Dalp_n::mnu_Tip_Wid_Click);
    connect(mnu_Pylen_Ekran, &QAction::triggered, this, &Dalp_n::mnu_Pylen_Ekran_Click);
    connect(mnu_All_zadachi, &QAction::triggered, this, &Dalp_n::mnu_All_zadachi_Click);
    // k is captured by value, so each action passes its own index.
    for (qint16 k = 1; k <= 3; ++k)
        connect(mnu_ZapReshen[k], &QAction::triggered, this, [this, k] { mnu_ZapReshen_Click(k); });
    Picture_Dn[0]->installEventFilter(this);
    // The check object is parented to the window; its checked signal brings the result back
    // through checkFinished.
    m_check = new ProgramCheck(this);
    connect(m_check, &ProgramCheck::checked, this, &Dalp_n::checkFinished);
    connect(mnu_Proweri, &QAction::triggered, this, &Dalp_n::mnu_Proweri_Click);
}

int Dalp_n::selectedTask() const
{
    // A selected row of -1 gives 0; row 2 gives task 3.
    return platform::selectedRow(List_Dn[1]) + 1;
}

void Dalp_n::selectTaskPosition(int position)
{
    // Setting the row runs the task selection through the list's selection handler.
    List_Dn[1]->setCurrentRow(position);
}

int Dalp_n::FeatureFlag(content::Flag k) const
{
    return m_store.FeatureFlag(k);
}

void Dalp_n::Form_Load()
{
    // The work is reset and the answer made editable only when no row or the first row is
    // selected.
    if (platform::selectedRow(List_Dn[1]) < 1) {
        m_work.reset();
        Text_Dn[0]->setReadOnly(false);
    }
    // The colours start as if the task condition field had the focus.
    Text_Dn_GotFocus(2);
    updateCheckMenu();
}

void Dalp_n::mnu_IzhodN_Click()
{
    // The answer is in the store already: every edit puts it there.
    applyStep(m_work.checkDropped());
    const int p = platform::selectedRow(List_Dn[1]);
    // The selected row is stored, so the countdown's task is known on the way back.
    m_store.sessionRecord().setItem(content::SessionItem::CountdownTask, QString::number(p));
    Timer_n->stop();
    emit returnToLesson();
    m_store.sessionRecord().setItem(content::SessionItem::TimeLeftOnReturn, content::decimalText(clock().TaskTimeLeft));
    // Hidden, not closed: the window lives for the whole session.
    hide();
}

void Dalp_n::closeEvent(QCloseEvent *event)
{
    // The window frame's close button goes back to the lesson: the lesson
    // window is the program's only way out.
    event->ignore();
    mnu_IzhodN_Click();
}

void Dalp_n::FillTermList()
{
    const content::List &terms = m_store.content().list(u"glos_All", 0);
    // Item 0 of the list is left out; the rest are merged into the sorted term list.
    addSorted(List_Dn[0], terms.items().mid(1));
}

void Dalp_n::List_Dn_Click(int index)
{
    if (index == 1) {
        taskSelected();
        return;
    }
    if (index != 0)
        return;
    const int row = platform::selectedRow(List_Dn[0]);
    // Nothing is selected.
    if (row < 0)
        return;
    // The row in the sorted list is stored; applyFeatureFlags selects it again from the session
    // record.
    m_store.sessionRecord().setItem(content::SessionItem::SelectedTerm, QString::number(row));
    const QString term = List_Dn[0]->item(row)->text();
    const content::List &terms = m_store.content().list(u"glos_All", 0);
    // The loop does not stop at a match, so with duplicate terms the last matching dictionary
    // index wins. SelectedTerm is a dictionary index, not the sorted row.
    for (int i = 0; i < terms.count(); ++i) {
        if (terms.item(i) != term)
            continue;
        // A term the dictionary has no definition for shows none, not the
        // definition of the term chosen before it.
        const bool defined = content::findShape(u"Glos", i);
        platform::setFieldText(Text_Dn[1], defined ? m_store.content().text(u"Glos", i) : QString());
        SelectedTerm = quint8(i);
    }
    // Source 0 picks the term pictures of "Spi_GR". When no term matched, the previous
    // SelectedTerm is shown again.
    IllustrationSource = 0;
    ShowIllustration(SelectedTerm);
}

void Dalp_n::Text_Dn_GotFocus(int index)
{
    const auto normal = qint32(m_store.appearance().number(content::AppearanceItem::TextBackground));
    // Only fields 0 to 4 are recoloured. For index 5 all five get the normal colour, and
    // LastFocusField becomes 5, which mnu_Pylen_Ekran_Click clamps to 4.
    for (int k = 0; k <= 4; ++k)
        platform::setBackgroundNumber(Text_Dn[k], k == index ? kFocusColour : normal);
    // The clipboard is emptied on every focus change among the text fields.
    m_platform.clipboard.clear();
    LastFocusField = quint8(index);
}

bool Dalp_n::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture_Dn[0] && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Picture_Dn_Click();
        // Consuming the press keeps the label from handling it.
        return true;
    }
    if (watched == Picture_Dn[0] && platform::isClickKey(event)) {
        // From the keyboard, Enter or Space does what a click on the picture does.
        Picture_Dn_Click();
        return true;
    }
    // answerFieldKey consumes only Tab and Backtab; other keys go on to the field.
    if (watched == Text_Dn[0] && event->type() == QEvent::KeyPress && answerFieldKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::FocusIn) {
        // Focus entering any of the six fields is reported with its index.
        for (int k = 0; k <= 5; ++k)
            if (watched == Text_Dn[k])
                Text_Dn_GotFocus(k);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Dalp_n::showNotice(const QString &text)
{
    // The message clears itself after 15 seconds.
    statusBar()->showMessage(text, 15000);
}

} // namespace tasks
