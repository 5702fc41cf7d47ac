// The real clipboard on a real (virtual) X server, with xclip as the other
// program that copies and pastes text.
#include "platform/SystemPlatform.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr int deadlineMs = 10000;

struct Selection
{
    QClipboard::Mode mode;
    const char *name;  // as xclip and the X server call it
};

const Selection clipboardSelection{QClipboard::Clipboard, "CLIPBOARD"};
const Selection primarySelection{QClipboard::Selection, "PRIMARY"};
const Selection bothSelections[] = {clipboardSelection, primarySelection};

QString xclipName(const Selection &selection)
{
    return QString::fromLatin1(selection.name).toLower();
}

// Lets the event loop run for a moment: this program answers other programs'
// paste requests, and learns of their copies, only from its event loop.
void runEventLoopBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls `condition`, running the event loop in between, until it holds or the
// deadline passes.
bool eventually(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > deadlineMs)
            return false;
        runEventLoopBriefly();
    }
    return true;
}

// What another program gets when it pastes. The event loop runs meanwhile, as
// this program may be the one that has to answer.
QByteArray pasteWithXclip(const Selection &selection)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), xclipName(selection), QStringLiteral("-out")});
    if (!xclip.waitForStarted(deadlineMs))
        return "<xclip did not start>";
    loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return "<xclip did not finish>";
    }
    // With nothing to paste xclip prints nothing, and fails or not depending
    // on whether anybody owns the selection.
    return xclip.readAllStandardOutput();
}

// An X client of its own that only asks the server who owns a selection; it
// sees what the server knows, whatever Qt believes.
class SelectionOwners
{
public:
    SelectionOwners() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~SelectionOwners() { xcb_disconnect(m_connection); }
    SelectionOwners(const SelectionOwners &) = delete;
    SelectionOwners &operator=(const SelectionOwners &) = delete;

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    xcb_window_t owner(const Selection &selection)
    {
        const xcb_atom_t atom = atomNamed(selection.name);
        xcb_get_selection_owner_reply_t *reply =
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom), nullptr);
        const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
        free(reply);
        return owner;
    }

private:
    xcb_atom_t atomNamed(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        free(reply);
        return atom;
    }

    xcb_connection_t *m_connection;
};

class ClipboardX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "these tests need an X server: run them with QT_QPA_PLATFORM=xcb under xvfb-run";
        clipboard = QGuiApplication::clipboard();
        ASSERT_TRUE(clipboard->supportsSelection());
        ASSERT_TRUE(owners.connected());
    }

    // Another program copies `text`: xclip takes the selection over and
    // serves it from the background (its first process ends at once; the copy
    // it leaves behind ends when it loses the selection). Returns once the X
    // server has the new owner; this program has handled no event about it yet.
    void copyWithXclip(const Selection &selection, const QByteArray &text)
    {
        const xcb_window_t ownerBefore = owners.owner(selection);
        QProcess xclip;
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.setStandardErrorFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), xclipName(selection), QStringLiteral("-in")});
        ASSERT_TRUE(xclip.waitForStarted(deadlineMs)) << "xclip is not installed";
        xclip.write(text);
        xclip.closeWriteChannel();
        ASSERT_TRUE(xclip.waitForFinished(deadlineMs));
        ASSERT_EQ(xclip.exitCode(), 0);
        // The copy left in the background may not have reached the server yet.
        QElapsedTimer timer;
        timer.start();
        for (xcb_window_t owner = owners.owner(selection); owner == ownerBefore || owner == XCB_NONE;
             owner = owners.owner(selection)) {
            ASSERT_LT(timer.elapsed(), deadlineMs) << "xclip never took the selection";
            QThread::msleep(1);
        }
    }

    // Another program copies `text` into every selection, and this program
    // hears of it, as its event loop makes it do in the player; the copy is
    // proven by reading it back.
    void copyEverywhereWithXclip(const QByteArray &text)
    {
        for (const Selection &selection : bothSelections) {
            SCOPED_TRACE(selection.name);
            ASSERT_NO_FATAL_FAILURE(copyWithXclip(selection, text));
            bool heard = false;
            QObject listening;
            QObject::connect(clipboard, &QClipboard::changed, &listening,
                             [&](QClipboard::Mode mode) { heard = heard || mode == selection.mode; });
            ASSERT_TRUE(eventually([&] { return heard; })) << "Qt never reported the copy";
            ASSERT_EQ(clipboard->text(selection.mode), QString::fromLatin1(text));
        }
    }

    void expectEmpty(const Selection &selection)
    {
        SCOPED_TRACE(selection.name);
        EXPECT_EQ(pasteWithXclip(selection), QByteArray());
        EXPECT_EQ(clipboard->text(selection.mode), QString());
    }

    // Both selections are this program's again, as the X server sees it.
    bool ownedByThisProgram(xcb_window_t ownWindow)
    {
        return owners.owner(clipboardSelection) == ownWindow && owners.owner(primarySelection) == ownWindow;
    }

    QClipboard *clipboard = nullptr;
    SelectionOwners owners;
    // The tests of this fixture prove what the ticks' calls of clear() alone
    // guarantee; the change notifications, which empty the clipboard sooner,
    // are tested with ClipboardX11Changes below.
    platform::SystemClipboard systemClipboard{platform::ClipboardWatch::TicksOnly};
};

TEST_F(ClipboardX11, TextAnotherProgramCopiedIsGoneFromClipboardAndPrimarySelection)
{
    ASSERT_NO_FATAL_FAILURE(copyEverywhereWithXclip("#define DEBUG 1"));

    systemClipboard.clear();

    for (const Selection &selection : bothSelections)
        expectEmpty(selection);
}

TEST_F(ClipboardX11, TextThisProgramCopiedIsGoneEvenAfterAnEarlierClear)
{
    systemClipboard.clear();
    for (const Selection &selection : bothSelections) {
        SCOPED_TRACE(selection.name);
        clipboard->setText(QStringLiteral("#ifdef DEBUG"), selection.mode);
        ASSERT_EQ(pasteWithXclip(selection), QByteArray("#ifdef DEBUG")) << "other programs cannot paste it";
    }

    systemClipboard.clear();

    for (const Selection &selection : bothSelections)
        expectEmpty(selection);
}

TEST_F(ClipboardX11, RepeatedClearKeepsItEmptyWithoutTakingTheSelectionOverAgain)
{
    ASSERT_NO_FATAL_FAILURE(copyEverywhereWithXclip("#endif"));
    systemClipboard.clear();
    runEventLoopBriefly();

    const QMimeData *const dataBefore[] = {clipboard->mimeData(QClipboard::Clipboard),
                                           clipboard->mimeData(QClipboard::Selection)};
    const xcb_window_t ownerBefore[] = {owners.owner(clipboardSelection), owners.owner(primarySelection)};
    int changes = 0;
    QObject counting;
    QObject::connect(clipboard, &QClipboard::changed, &counting, [&changes] { ++changes; });

    systemClipboard.clear();

    EXPECT_EQ(changes, 0) << "the second clear() set the clipboard again";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(bothSelections[i].name);
        EXPECT_NE(ownerBefore[i], xcb_window_t(XCB_NONE));
        EXPECT_EQ(owners.owner(bothSelections[i]), ownerBefore[i]);
        EXPECT_EQ(clipboard->mimeData(bothSelections[i].mode), dataBefore[i]);
        expectEmpty(bothSelections[i]);
    }
}

// The player clears on a timer. Other programs may copy twice between two
// ticks, and a tick may come before Qt has even seen the second copy: the X
// server then refuses Qt's take-over, stamped earlier than that copy, while Qt
// still counts itself the owner. Later ticks must still empty the clipboard.
TEST_F(ClipboardX11, TextCopiedJustBeforeAClearIsGoneByALaterClear)
{
    systemClipboard.clear();
    runEventLoopBriefly();
    const xcb_window_t ownWindow = owners.owner(clipboardSelection);
    ASSERT_NE(ownWindow, xcb_window_t(XCB_NONE));

    // A first copy, which Qt sees.
    ASSERT_NO_FATAL_FAILURE(copyEverywhereWithXclip("#if 0"));

    // A second one, which Qt does not see: no event is handled until the clear.
    for (const Selection &selection : bothSelections) {
        SCOPED_TRACE(selection.name);
        ASSERT_NO_FATAL_FAILURE(copyWithXclip(selection, "#else"));
    }

    systemClipboard.clear();

    // The next ticks, with the event loop running in between as in the player.
    EXPECT_TRUE(eventually([&] {
        systemClipboard.clear();
        return ownedByThisProgram(ownWindow);
    })) << "the copied text stayed on the clipboard";
    for (const Selection &selection : bothSelections)
        expectEmpty(selection);
}

// The player's clipboard: once cleared, it is emptied again as soon as Qt
// reports a change, without waiting for the next tick. No clear() is called
// after the first one here, so only the change notifications can empty it.
class ClipboardX11Changes : public ClipboardX11
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClipboardX11::SetUp());
        watching.clear();
        runEventLoopBriefly();
        ownWindow = owners.owner(clipboardSelection);
        ASSERT_NE(ownWindow, xcb_window_t(XCB_NONE));
        ASSERT_TRUE(ownedByThisProgram(ownWindow));
    }

    platform::SystemClipboard watching;
    xcb_window_t ownWindow = XCB_NONE;
};

TEST_F(ClipboardX11Changes, TextAnotherProgramCopiesIsGoneWithoutAnotherClear)
{
    for (const Selection &selection : bothSelections) {
        SCOPED_TRACE(selection.name);
        ASSERT_NO_FATAL_FAILURE(copyWithXclip(selection, "#pragma once"));
    }

    EXPECT_TRUE(eventually([&] { return ownedByThisProgram(ownWindow); })) << "the copied text stayed";
    for (const Selection &selection : bothSelections)
        expectEmpty(selection);
}

TEST_F(ClipboardX11Changes, TextThisProgramCopiesIsGoneWithoutAnotherClear)
{
    for (const Selection &selection : bothSelections)
        clipboard->setText(QStringLiteral("#undef DEBUG"), selection.mode);

    EXPECT_TRUE(eventually([&] {
        return clipboard->text(QClipboard::Clipboard).isEmpty() && clipboard->text(QClipboard::Selection).isEmpty();
    })) << "the copied text stayed";
    for (const Selection &selection : bothSelections)
        expectEmpty(selection);
}

// Copies that follow each other closely, each seen or not yet seen by Qt when
// the notification of the one before is handled: the last one is gone too.
TEST_F(ClipboardX11Changes, EveryOneOfQuickCopiesIsGone)
{
    for (const char *text : {"#if A", "#elif B", "#else"}) {
        for (const Selection &selection : bothSelections) {
            SCOPED_TRACE(selection.name);
            ASSERT_NO_FATAL_FAILURE(copyWithXclip(selection, text));
        }
        runEventLoopBriefly();
    }

    EXPECT_TRUE(eventually([&] { return ownedByThisProgram(ownWindow); })) << "a copied text stayed";
    for (const Selection &selection : bothSelections)
        expectEmpty(selection);
}

// Its own empty data coming back as a change must not make it take the
// selections over again and again.
TEST_F(ClipboardX11Changes, StaysQuietOnceEmpty)
{
    int changes = 0;
    QObject counting;
    QObject::connect(clipboard, &QClipboard::changed, &counting, [&changes] { ++changes; });

    for (int i = 0; i < 5; ++i)
        runEventLoopBriefly();

    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(ownedByThisProgram(ownWindow));
}

} // namespace
