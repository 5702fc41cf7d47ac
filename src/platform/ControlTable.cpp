/*
 * Builds a window's widgets and menu actions from static tables, each keyed by the name
 * "name(index)". createControls makes each widget by its kind, then names, colours, places and
 * shows it. createMenus makes a QMenu for every row that another row names as its parent, and a
 * plain QAction otherwise. onSelectionChange runs a handler once for each newly selected row.
 * setFieldText and fieldText convert between stored CRLF and shown LF.
 */
#include "ControlTable.h"

#include "ColourNumber.h"
#include "TextFieldWidget.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <memory>

namespace platform {

QString controlName(const char *name, int index)
{
    const QString base = QString::fromUtf8(name);
    // A negative index gives the bare name; ("Text_D", 1) gives "Text_D(1)".
    return index < 0 ? base : base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

namespace {

QWidget *createControl(QWidget *parent, const ControlSpec &row)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::List:
    case ControlKind::SortedList:
        return new QListWidget(parent);
    case ControlKind::TextField:
    case ControlKind::MultiLineText: {
        auto *field = new TextFieldWidget(parent);
        const bool multi = row.kind == ControlKind::MultiLineText;
        // Multi-line fields always show a vertical scroll bar and single-line fields never do;
        // neither kind shows a horizontal one.
        field->setVerticalScrollBarPolicy(multi ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setReadOnly(row.readOnly);
        // Tab moves on to the next control, so the keyboard never gets stuck in a field.
        field->setTabChangesFocus(true);
        setFieldText(field, text);
        return field;
    }
    case ControlKind::Label:
    case ControlKind::ClearLabel: {
        auto *label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);  // a caption is shown exactly as written
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case ControlKind::Picture: {
        auto *picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    case ControlKind::Shape: {
        auto *shape = new QWidget(parent);
        // The tape bars lie over their labels but leave the labels' tooltips working.
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        return shape;
    }
    case ControlKind::Slider: {
        auto *slider = new QSlider(Qt::Horizontal, parent);
        // With a range of 0 to 255 and a page step of 16, about sixteen Page Down presses cross
        // the whole range.
        slider->setRange(0, 255);
        slider->setPageStep(16);
        return slider;
    }
    case ControlKind::OptionButton:
        return new QRadioButton(text, parent);
    }
    return nullptr;
}

} // namespace

void controlTableMismatch(const QString &name, const char *wanted, const QWidget *found)
{
    // qFatal ends the program. A control of the wrong class reports both class names; a missing
    // control reports only the kind that was wanted.
    if (found)
        qFatal("Control %s is a %s, not a %s", qPrintable(name), found->metaObject()->className(), wanted);
    qFatal("Control %s (a %s) is not in the window's table", qPrintable(name), wanted);
}

Controls createControls(QWidget *parent, std::span<const ControlSpec> table)
{
    Controls controls;
    for (const ControlSpec &row : table) {
        QWidget *control = createControl(parent, row);
        const QString name = controlName(row.name, row.index);
        control->setObjectName(name);
        control->setToolTip(QString::fromUtf8(row.tooltip));
        // Rows with kNoColour keep the palette's default background.
        if (row.background != kNoColour)
            platform::setBackgroundNumber(control, row.background);
        placeInTwips(control, QRectF(row.left, row.top, row.width, row.height));
        control->setVisible(!row.hidden);
        // If two rows share a name, the later row replaces the earlier in the map, though both
        // widgets stay in the window.
        controls.insert(name, control);
    }
    return controls;
}

Menus createMenus(QMenuBar *bar, std::span<const MenuSpec> table)
{
    // The menu bar keeps the system's colours whatever colour its window has;
    // every role is set explicitly, or the bar would inherit the window's.
    // Each colour group keeps its own brush, so a disabled item stays greyed.
    QPalette system = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            system.setBrush(group, QPalette::ColorRole(role), system.brush(group, QPalette::ColorRole(role)));
    bar->setPalette(system);
    bar->setAutoFillBackground(true);
    Menus menus;
    QHash<QString, QMenu *> submenus;
    // A row becomes a submenu when any row in the table names it as parent. The comparison uses
    // the bare name, without the index.
    const auto hasChildren = [&table](const char *name) {
        for (const MenuSpec &m : table)
            if (m.parent && qstrcmp(m.parent, name) == 0)
                return true;
        return false;
    };
    for (const MenuSpec &row : table) {
        const QString name = controlName(row.name, row.index);
        const QString caption = menuCaption(QString::fromUtf8(row.caption));
        // A row without a parent goes on the bar. A parent row has to come earlier in the table,
        // since submenus holds only the menus already made.
        QWidget *owner = row.parent ? static_cast<QWidget *>(submenus.value(QString::fromUtf8(row.parent)))
                                     : static_cast<QWidget *>(bar);
        QAction *action = nullptr;
        if (hasChildren(row.name)) {
            auto *menu = new QMenu(caption, owner);
            menu->setObjectName(name);
            submenus.insert(name, menu);
            // The submenu's own action stands for it in the map, so it can be named, enabled and
            // hidden like a plain entry.
            action = menu->menuAction();
        } else {
            action = new QAction(caption, owner);
        }
        action->setObjectName(name);
        action->setEnabled(row.enabled);
        action->setVisible(row.visible);
        owner->addAction(action);
        menus.insert(name, action);
    }
    return menus;
}

QString menuCaption(const QString &text)
{
    QString caption = text;
    // Doubling keeps every "&" visible with no underlined letter: "A&B" becomes "A&&B" and is
    // shown as "A&B".
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

int selectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void onSelectionChange(QListWidget *list, std::function<void()> handler)
{
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // handled holds the last row the handler saw and is shared by every copy of the lambda. It
    // starts at -1 so the first selection runs the handler.
    auto handled = std::make_shared<int>(-1);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list, handled, handler = std::move(handler)] {
        const int row = selectedRow(list);
        // Clearing the selection records -1 without running the handler, so choosing the same line
        // again afterwards runs it once more.
        if (row == *handled)
            return;
        // Recorded first: the handler may itself change the selection, and
        // that change must run the handler once more, not be swallowed.
        *handled = row;
        if (row >= 0)
            handler();
    });
}

void setFieldText(QPlainTextEdit *field, const QString &storedText)
{
    QString shown = storedText;
    // "a\r\nb" is shown as "a\nb"; a lone "\r" is left as it is.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    field->setPlainText(shown);
}

QString fieldText(const QPlainTextEdit *field)
{
    QString text = field->toPlainText();
    // This reverses setFieldText, so "a\nb" is read back as "a\r\nb".
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace platform
