#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <span>

class QAction;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QWidget;

// Windows describe their controls and menus as tables that this code walks:
// name, kind, geometry in twips, caption and tooltip.
namespace platform {

enum class ControlKind {
    List,          // QListWidget
    SortedList,    // QListWidget whose items the window keeps in text order
    TextField,     // QPlainTextEdit without scroll bars
    MultiLineText, // QPlainTextEdit with a vertical scroll bar
    Label,         // QLabel with its own background
    ClearLabel,    // QLabel without background, lying over other controls
    Picture,       // QLabel showing a picture at natural size, cut off at its edges
    Shape,         // a filled rectangle
    Slider,        // horizontal QSlider from 0 to 255
    OptionButton,  // QRadioButton; the buttons of one parent exclude each other
};

inline constexpr int kNoColour = -1;

struct ControlSpec
{
    const char *name;
    int index;
    ControlKind kind;
    int left, top, width, height;  // twips
    const char *text = "";
    const char *tooltip = "";
    int background = kNoColour;    // colour number
    bool hidden = false;
    bool readOnly = false;
};

struct MenuSpec
{
    const char *name;
    int index;           // -1 for a menu without index
    const char *parent;  // nullptr: on the menu bar
    const char *caption;
    bool enabled = true;
    bool visible = true;
};

// "Text_D(1)", or "Izhod" for a name without index.
QString controlName(const char *name, int index);

using Controls = QHash<QString, QWidget *>;
Controls createControls(QWidget *parent, std::span<const ControlSpec> table);

// Menus with children become submenus; the others are actions. Each action
// (a submenu's own action included) gets its control name as object name.
using Menus = QHash<QString, QAction *>;
Menus createMenus(QMenuBar *bar, std::span<const MenuSpec> table);

// A menu caption that shows `text` exactly: a lone "&" would otherwise mark
// the next letter as the menu's shortcut and disappear.
QString menuCaption(const QString &text);

// Puts a stored text (line breaks as carriage return + line feed) into a text
// field, and reads a field's text back in that form.
void setFieldText(QPlainTextEdit *field, const QString &storedText);
QString fieldText(const QPlainTextEdit *field);

// The row of a list's selected item, -1 when none is selected.
int selectedRow(const QListWidget *list);

// Calls `handler` once for every change of the list's selection to a row,
// whether the student or code made it. Only the selection counts: Qt also
// moves a list's current row without selecting it (when the list gets the
// focus by the keyboard), and that is no choice. A cleared selection calls
// nothing; selecting a row after it is a change again.
void onSelectionChange(QListWidget *list, std::function<void()> handler);

// Stops the program: the control `name` is missing (`found` null) or not the
// `wanted` class. That is a mistake in a window's tables, which every start
// of the window would meet.
[[noreturn]] void controlTableMismatch(const QString &name, const char *wanted, const QWidget *found);

// Binds members[i] to the control "name(i)", which must exist and be a T.
template<typename T, size_t N>
void bindGroup(const Controls &controls, const char *name, T *(&members)[N])
{
    for (size_t i = 0; i < N; ++i) {
        const QString control = controlName(name, int(i));
        QWidget *found = controls.value(control);
        members[i] = qobject_cast<T *>(found);
        if (!members[i])
            controlTableMismatch(control, T::staticMetaObject.className(), found);
    }
}

} // namespace platform
