/*
 * Owns the small windows opened beside the main windows and hands each out by reference, creating
 * it on its first request. An event filter on each window marks it when a close event arrives, and
 * closes it on an Escape pressed without modifiers. The next request deletes a marked window and
 * builds a fresh one. The QPointer fields become null if a window is destroyed elsewhere, and the
 * destructor deletes whatever windows remain.
 */
#include "SecondaryWindows.h"

#include "Dalp_Gra.h"
#include "appearance/Cwiat.h"
#include "appearance/Dalp_Zad.h"
#include "tasks/Dalp_Glos.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace lesson {

namespace {

constexpr const char *kClosedProperty = "closedByStudent";

} // namespace

// A window that the student has closed is replaced by a new one, which starts
// from its design state again. Deleting here, outside the window's own
// handlers, is immediate and safe.
template<typename Window, typename Create>
Window &SecondaryWindows::openOrRecreate(QPointer<Window> &window, Create create)
{
    // A marked window is deleted and the pointer cleared, so the creation step below runs.
    if (window && window->property(kClosedProperty).toBool()) {
        delete window.data();
        window = nullptr;
    }
    if (!window) {
        window = create();
        // The filter is installed only on a newly created window; every window handed out is
        // therefore watched.
        window->installEventFilter(this);
    }
    return *window;
}

bool SecondaryWindows::eventFilter(QObject *watched, QEvent *event)
{
    // The mark is set on every close event, including one that Escape causes below.
    if (event->type() == QEvent::Close)
        watched->setProperty(kClosedProperty, true);
    // Escape that no control of the window took closes it, as its close box does.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        static_cast<QWidget *>(watched)->close();
        return true;
    }
    // Every other event goes on to the window unchanged.
    return QObject::eventFilter(watched, event);
}

SecondaryWindows::SecondaryWindows(content::Store &store) : m_store(store) {}

SecondaryWindows::~SecondaryWindows()
{
    // delete on a null pointer does nothing, so windows that were never opened or were destroyed
    // elsewhere are skipped.
    delete m_fullScreen.data();
    delete m_viewer.data();
    delete m_typeAndLevel.data();
    delete m_colour.data();
}

appearance::Dalp_Zad &SecondaryWindows::fullScreenText()
{
    return openOrRecreate(m_fullScreen, [this] { return new appearance::Dalp_Zad(m_store); });
}

Dalp_Gra &SecondaryWindows::pictureViewer()
{
    return openOrRecreate(m_viewer, [] { return new Dalp_Gra; });
}

void SecondaryWindows::showPicture(const QImage &picture, const QSizeF &outerTwips, const QString &alternative)
{
    Dalp_Gra &viewer = pictureViewer();
    viewer.showPicture(picture, outerTwips);
    viewer.describePicture(alternative);
}

tasks::Dalp_Glos &SecondaryWindows::typeAndLevel()
{
    return openOrRecreate(m_typeAndLevel, [this] { return new tasks::Dalp_Glos(m_store); });
}

appearance::Cwiat &SecondaryWindows::colourWindow()
{
    // The colour window is built with the store and the targets function given through
    // setAppearanceTargets.
    return openOrRecreate(m_colour, [this] { return new appearance::Cwiat(m_store, m_appearanceTargets); });
}

appearance::Cwiat *SecondaryWindows::colourWindowIfOpen() const
{
    // These accessors never create a window; the pointer may be a window the student closed that
    // has not yet been replaced.
    return m_colour.data();
}

tasks::Dalp_Glos *SecondaryWindows::typeAndLevelIfOpen() const
{
    return m_typeAndLevel.data();
}

appearance::Dalp_Zad *SecondaryWindows::fullScreenTextIfOpen() const
{
    return m_fullScreen.data();
}

Dalp_Gra *SecondaryWindows::pictureViewerIfOpen() const
{
    return m_viewer.data();
}

} // namespace lesson
