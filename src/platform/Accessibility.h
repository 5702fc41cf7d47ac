#pragma once

#include "ControlTable.h"

#include <span>

class QEvent;
class QListWidget;
class QMainWindow;
class QWidget;

// What the keyboard and a screen reader need from a window, given as tables
// that this code walks, next to the control and menu tables.
namespace platform {

// A control's accessible name (short, what the control is) and description
// (what it is for). An empty description takes the control's tooltip.
struct AccessibleSpec
{
    const char *control;  // control name: "Text_D(1)", "Obsho_Pole"
    const char *name;
    const char *description = "";
};

// Names and describes the window's controls, found by control name.
void describeControls(QWidget *window, std::span<const AccessibleSpec> table);

// The order in which Tab walks the window's controls, by control name;
// controls that Tab should reach but that take no focus by themselves (a
// picture) are made focusable.
void setTabOrder(QWidget *window, std::span<const char *const> order);

// Keys of a menu-bar entry, e.g. "Alt+З; Alt+Z": the Cyrillic letter for a
// Bulgarian keyboard layout and its Latin (phonetic) partner for a Latin one.
// The caption keeps its text and underlines the first key's letter in it;
// the window's tooltip lists every key, those of captions without the letter
// included.
struct MenuKeySpec
{
    const char *menu;  // control name of the menu-bar entry
    const char *keys;
};

// A key opens the entry's submenu, or runs its command when it has none and
// is enabled.
void setMenuKeys(QMainWindow *window, const Menus &menus, std::span<const MenuKeySpec> table);

// For lists where selecting a line is choosing it (and may close the
// window): the arrow keys, Page Up/Down, Home and End move through the list
// without choosing; Enter or Space chooses the current line.
void chooseWithEnter(QListWidget *list);

// Whether `event` is a press of Enter or Space: the keyboard's click on a
// control that has no click of its own, such as a picture.
bool isClickKey(const QEvent *event);

} // namespace platform
