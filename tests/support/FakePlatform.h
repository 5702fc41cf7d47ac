#pragma once

#include "platform/Platform.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Platform services for tests: message boxes answered from a queue and
// recorded, a counting clipboard, a settable drive type, and an exit that
// only records that it was asked.
struct FakeMessages final : platform::MessageBoxes
{
    std::vector<platform::MessageRequest> shown;
    std::deque<platform::Answer> answers;  // next answers; when empty, `otherwise`
    std::optional<platform::Answer> otherwise;  // none: the preselected button
    // Runs while a box is open, before it is answered: what a student could see then.
    std::function<void(const platform::MessageRequest &)> whileOpen;

    platform::Answer show(QWidget *, const platform::MessageRequest &request) override
    {
        shown.push_back(request);
        if (whileOpen)
            whileOpen(request);
        if (!answers.empty()) {
            const platform::Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (request.buttons == platform::Buttons::Ok)
            return platform::Answer::Ok;
        if (otherwise)
            return *otherwise;
        return request.noIsDefault ? platform::Answer::No : platform::Answer::Yes;
    }
    // Answers of askText, in turn; when empty, the user closes the window.
    std::deque<std::optional<QString>> textAnswers;
    std::vector<platform::TextRequest> asked;
    std::optional<QString> askText(QWidget *, const platform::TextRequest &request) override
    {
        asked.push_back(request);
        if (textAnswers.empty())
            return std::nullopt;
        const std::optional<QString> a = textAnswers.front();
        textAnswers.pop_front();
        return a;
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &r : shown)
            t << r.text;
        return t;
    }
};

struct FakeClipboard final : platform::Clipboard
{
    int clears = 0;
    void clear() override { ++clears; }
};

struct FakeFileSystem final : platform::FileSystem
{
    platform::DriveType drive = platform::DriveType::Fixed;
    QStringList madeArchiveOnly;
    QString labFolder;  // none unless a test gives one
    platform::DriveType currentDriveType() override { return drive; }
    QString labConfigFolder() override { return labFolder; }
    bool makeArchiveOnly(const QString &path) override
    {
        madeArchiveOnly << path;
        return true;
    }
};

struct FakeExit final : platform::ProgramExit
{
    int ended = 0;
    void endProgram() override { ++ended; }
};

struct FakePlatform
{
    FakeMessages messages;
    FakeClipboard clipboard;
    FakeFileSystem files;
    FakeExit exit;
    platform::Platform platform() { return platform::Platform{messages, clipboard, files, exit}; }
};
