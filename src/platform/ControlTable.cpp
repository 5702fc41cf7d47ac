#include "ControlTable.h"

#include "Twips.h"
#include "appearance/ColourNumber.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace platform {

QString controlName(const char *name, int index)
{
    const QString base = QString::fromUtf8(name);
    return index < 0 ? base : base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

namespace {

QWidget *createControl(QWidget *parent, const ControlSpec &spec)
{
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case ControlKind::List:
    case ControlKind::SortedList:
        return new QListWidget(parent);
    case ControlKind::TextField:
    case ControlKind::MultiLineText: {
        auto *field = new QPlainTextEdit(parent);
        const bool multi = spec.kind == ControlKind::MultiLineText;
        field->setVerticalScrollBarPolicy(multi ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setReadOnly(spec.readOnly);
        setFieldText(field, text);
        return field;
    }
    case ControlKind::Label:
    case ControlKind::ClearLabel: {
        auto *label = new QLabel(text, parent);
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
    }
    return nullptr;
}

} // namespace

Controls createControls(QWidget *parent, std::span<const ControlSpec> table)
{
    Controls controls;
    for (const ControlSpec &spec : table) {
        QWidget *control = createControl(parent, spec);
        const QString name = controlName(spec.name, spec.index);
        control->setObjectName(name);
        control->setToolTip(QString::fromUtf8(spec.tooltip));
        if (spec.background != kNoColour)
            appearance::setBackgroundNumber(control, spec.background);
        placeInTwips(control, QRectF(spec.left, spec.top, spec.width, spec.height));
        control->setVisible(!spec.hidden);
        controls.insert(name, control);
    }
    return controls;
}

Menus createMenus(QMenuBar *bar, std::span<const MenuSpec> table)
{
    // The menu bar keeps the system's colours whatever colour its window has.
    // Every role is set explicitly, or the bar would inherit its window's colours.
    QPalette system = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        system.setBrush(QPalette::ColorRole(role), system.brush(QPalette::ColorRole(role)));
    bar->setPalette(system);
    bar->setAutoFillBackground(true);
    Menus menus;
    QHash<QString, QMenu *> submenus;
    const auto hasChildren = [&table](const char *name) {
        for (const MenuSpec &m : table)
            if (m.parent && qstrcmp(m.parent, name) == 0)
                return true;
        return false;
    };
    for (const MenuSpec &spec : table) {
        const QString name = controlName(spec.name, spec.index);
        const QString caption = QString::fromUtf8(spec.caption);
        QWidget *owner = spec.parent ? static_cast<QWidget *>(submenus.value(QString::fromUtf8(spec.parent)))
                                     : static_cast<QWidget *>(bar);
        QAction *action = nullptr;
        if (hasChildren(spec.name)) {
            auto *menu = new QMenu(caption, owner);
            menu->setObjectName(name);
            submenus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = new QAction(caption, owner);
        }
        action->setObjectName(name);
        action->setEnabled(spec.enabled);
        action->setVisible(spec.visible);
        owner->addAction(action);
        menus.insert(name, action);
    }
    return menus;
}

void setFieldText(QPlainTextEdit *field, const QString &storedText)
{
    QString shown = storedText;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    field->setPlainText(shown);
}

QString fieldText(const QPlainTextEdit *field)
{
    QString text = field->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace platform
