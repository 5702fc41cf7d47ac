#pragma once

class QLabel;
class QString;
class QWidget;

// What changes on screen while the student works, told to a screen reader:
// the current value of a countdown or a tape, read whenever the screen reader
// asks, and notices of what just happened, which the screen reader speaks at
// once wherever the focus is.
namespace platform {

// A label whose text changes: its accessible name stays what the label is
// ("Оставащо време"); the text it shows is its value and its text.
void exposeShownText(QLabel *label);

// A tape that shows a share of something (time left, plan read) as a
// progress bar from 0 to 100 %.
void exposeTape(QWidget *tape);

// The tape's share now, from 0 to 1; a screen reader hears of each change of
// the whole per cent.
void setTapeShare(QWidget *tape, double share);

// Describes the picture a picture control shows now by its text
// alternative; without one, the control's own description comes back.
void describePicture(QWidget *picture, const QString &alternative);

// Tells a screen reader `message` as a notification of `window`, the way
// desktop notifications are spoken. Messages given in one turn of the event
// loop are told together, in order.
void announce(QWidget *window, const QString &message);

} // namespace platform
