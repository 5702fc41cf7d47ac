#include "SystemPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace platform {

Answer SystemMessageBoxes::show(QWidget *parent, const MessageRequest &request)
{
    QMessageBox box(request.icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    request.title, request.text, QMessageBox::NoButton, parent);
    if (request.buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.noIsDefault ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> SystemMessageBoxes::askText(QWidget *parent, const TextRequest &request)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.label);
    dialog.setInputMode(QInputDialog::TextInput);
    if (auto *field = dialog.findChild<QLineEdit *>(); field && request.maxLength > 0)
        field->setMaxLength(request.maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

// Empties one mode of the clipboard. `left` is the empty data this program
// left there last time.
void emptyMode(QClipboard &clipboard, QClipboard::Mode mode, QPointer<QMimeData> &left)
{
    const bool owned = mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();

    // This runs on every timer tick. While the empty data left last time is
    // still the clipboard's, there is nothing to do, and nothing here asks the
    // X server anything: ownsClipboard() is Qt's own bookkeeping, and Qt
    // deletes our data (which clears `left`) as soon as this program puts
    // something else there or another program takes the selection over.
    if (owned && left)
        return;

    // Own the mode with no data rather than QClipboard::clear(), which leaves
    // it with no owner at all: Qt notices when an owned selection is taken
    // away (the check above relies on that), and some clipboard managers put
    // their saved copy back into a clipboard nobody owns.
    auto *data = new QMimeData;
    clipboard.setMimeData(data, mode);

    // The X server ignores a take-over stamped earlier than the other
    // program's, which happens when Qt has not yet seen that program's
    // change; Qt then warns but still counts itself the owner. Only a
    // take-over the server accepted may be skipped next time, so a refused one
    // is tried again on the next tick, by when Qt has caught up. One round
    // trip, only when something changed.
    left = clipboard.mimeData(mode) == data ? data : nullptr;
}

} // namespace

void SystemClipboard::clear()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    if (m_watch == ClipboardWatch::OnChange && !m_watching)
        watchChanges(*clipboard);
    emptyMode(*clipboard, QClipboard::Clipboard, m_emptyClipboard);
    // On X11 text is also copied by selecting it and pasted with the middle button.
    if (clipboard->supportsSelection())
        emptyMode(*clipboard, QClipboard::Selection, m_emptySelection);
}

void SystemClipboard::watchChanges(QClipboard &clipboard)
{
    m_watching = true;
    // Qt reports a change when another program takes a selection over (it
    // deletes our empty data then) and when this program puts data there,
    // its own empty data included, which emptyAfterChange() recognises
    // without asking the X server. It runs from the event loop, not from inside the
    // notification, because emptying is itself a change, and at most once per
    // tick interval, so that a program that copies again on every change
    // cannot make the two spin faster than the ticks would. The ticks still
    // empty the clipboard if a notification never comes.
    QObject::connect(&clipboard, &QClipboard::changed, &m_changeReceiver, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::FindBuffer || m_emptyPending)
            return;
        constexpr qint64 kLeastSpacingMs = 100;
        const qint64 wait = m_lastEmptiedAfterChange.isValid()
                                ? std::max<qint64>(0, kLeastSpacingMs - m_lastEmptiedAfterChange.elapsed())
                                : 0;
        m_emptyPending = true;
        QTimer::singleShot(wait, &m_changeReceiver, [this] { emptyAfterChange(); });
    });
}

void SystemClipboard::emptyAfterChange()
{
    m_emptyPending = false;
    m_lastEmptiedAfterChange.start();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // A selection another program left empty (another player started on
    // the same display, say) is left to it: taking it over would only make
    // that program take it back at once, and so on. Asking what it holds
    // takes a round trip to that program, here only, not on every tick.
    const auto emptyIfItHoldsData = [clipboard](QClipboard::Mode mode, QPointer<QMimeData> &left) {
        const bool owned = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
        if (owned && left)
            return;
        const QMimeData *data = clipboard->mimeData(mode);
        if (!owned && (!data || data->formats().isEmpty()))
            return;
        emptyMode(*clipboard, mode, left);
    };
    emptyIfItHoldsData(QClipboard::Clipboard, m_emptyClipboard);
    if (clipboard->supportsSelection())
        emptyIfItHoldsData(QClipboard::Selection, m_emptySelection);
}

void SystemProgramExit::endProgram()
{
    // Ends at once, as the exit menu promises: no further event is handled.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace platform
