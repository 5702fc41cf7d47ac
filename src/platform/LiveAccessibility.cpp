#include "LiveAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

enum class Live { ShownText, Tape, Notice };

struct LiveState
{
    explicit LiveState(Live k = Live::ShownText) : kind(k) {}

    Live kind;
    int percent = 0;     // a tape's share
    QString notice;      // the notice being told
    QStringList pending; // notices given since the last one was told
};

// The state of every control this file exposes, by control. Qt asks for a
// control's accessible interface only once and keeps it; the interface reads
// its values here.
QHash<const QObject *, LiveState> &liveControls()
{
    static QHash<const QObject *, LiveState> controls;
    return controls;
}

class LiveAccessible final : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleValueInterface
{
public:
    LiveAccessible(QWidget *control, Live kind) : QAccessibleWidget(control, roleOf(kind)), m_kind(kind) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::ValueInterface && m_kind == Live::Tape)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        if (t == QAccessible::Name && m_kind == Live::Notice)
            return shown();
        return QAccessibleWidget::text(t);
    }

    // The text interface: the shown text, read only.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    // The value interface of a tape: per cent.
    QVariant currentValue() const override { return liveState().percent; }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    static QAccessible::Role roleOf(Live kind)
    {
        switch (kind) {
        case Live::Tape: return QAccessible::ProgressBar;
        case Live::Notice: return QAccessible::Notification;
        case Live::ShownText: break;
        }
        return QAccessible::StaticText;
    }

    LiveState liveState() const { return liveControls().value(object(), LiveState(m_kind)); }

    QString shown() const
    {
        switch (m_kind) {
        case Live::ShownText: return static_cast<const QLabel *>(object())->text();
        case Live::Tape: return QStringLiteral("%1 %").arg(liveState().percent);
        case Live::Notice: return liveState().notice;
        }
        return {};
    }

    Live m_kind;
};

QAccessibleInterface *liveFactory(const QString &, QObject *object)
{
    const auto found = liveControls().constFind(object);
    if (found == liveControls().constEnd())
        return nullptr;
    return new LiveAccessible(static_cast<QWidget *>(object), found->kind);
}

void makeLive(QWidget *control, Live kind)
{
    static const bool factoryInstalled = (QAccessible::installFactory(liveFactory), true);
    Q_UNUSED(factoryInstalled);
    liveControls().insert(control, LiveState(kind));
    QObject::connect(control, &QObject::destroyed, [control] { liveControls().remove(control); });
    // Qt may have made the control's ordinary interface already (it does when
    // a screen reader listens while the control is created); that one goes.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control);
    if (made && !dynamic_cast<LiveAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

constexpr const char *kAnnouncerName = "Announcer";

// A child of the window that draws nothing and takes no input: its
// appearing is the notification.
QWidget *announcerOf(QWidget *window)
{
    const QString name = QString::fromLatin1(kAnnouncerName);
    if (auto *existing = window->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto *announcer = new QWidget(window);
    announcer->setObjectName(name);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setGeometry(0, 0, 1, 1);
    announcer->hide();
    makeLive(announcer, Live::Notice);
    return announcer;
}

void tellPendingNotices(QWidget *announcer)
{
    LiveState &state = liveControls()[announcer];
    if (state.pending.isEmpty())
        return;
    state.notice = state.pending.join(QLatin1Char(' '));
    state.pending.clear();
    // Showing it again is the event a screen reader speaks a notification on.
    announcer->hide();
    announcer->show();
}

} // namespace

void exposeShownText(QLabel *label)
{
    makeLive(label, Live::ShownText);
}

void exposeTape(QWidget *tape)
{
    makeLive(tape, Live::Tape);
}

void setTapeShare(QWidget *tape, double share)
{
    const auto found = liveControls().find(tape);
    if (found == liveControls().end())
        return;
    const int percent = int(std::lround(std::clamp(share, 0.0, 1.0) * 100));
    if (percent == found->percent)
        return;
    found->percent = percent;
    QAccessibleValueChangeEvent event(tape, percent);
    QAccessible::updateAccessibility(&event);
}

void describePicture(QWidget *picture, const QString &alternative)
{
    // What the control is for, as its table described it before any picture.
    static QHash<const QObject *, QString> ownDescriptions;
    if (!ownDescriptions.contains(picture)) {
        ownDescriptions.insert(picture, picture->accessibleDescription());
        QObject::connect(picture, &QObject::destroyed, [picture] { ownDescriptions.remove(picture); });
    }
    picture->setAccessibleDescription(alternative.isEmpty() ? ownDescriptions.value(picture) : alternative);
}

void announce(QWidget *window, const QString &message)
{
    QWidget *announcer = announcerOf(window);
    LiveState &state = liveControls()[announcer];
    state.pending << message;
    if (state.pending.size() == 1)
        QTimer::singleShot(0, announcer, [announcer] { tellPendingNotices(announcer); });
}

} // namespace platform
