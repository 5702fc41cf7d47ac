#pragma once

#include "ActivityRecord.h"
#include "FeatureFlags.h"
#include "LessonContent.h"
#include "List.h"
#include "platform/DriveType.h"

#include <QDateTime>
#include <map>

namespace content {

// Items of the configuration summary List_Da(3); the others carry nothing.
struct SummaryItem
{
    static constexpr int LessonCode = 1;       // the lesson code the configuration file names
    static constexpr int VersionTimes100 = 3;  // the version number x 100
    static constexpr int VersionDate = 10;
};

// Items of the session record List_Da(1); item 0 is a heading nobody reads.
struct SessionItem
{
    static constexpr int SelectedTerm = 1;       // row of the selected term in the sorted term list
    static constexpr int CountdownTask = 2;      // the task whose countdown runs; another shown task restarts its time
    static constexpr int TimeLeftOnReturn = 3;   // the shown task's time left when the student went back to the lesson
    static constexpr int FullScreenSize = 4;     // the full-screen text's font size, as its size-list entry reads
    static constexpr int FullScreenSizeRow = 5;  // that entry's row in the size list
};

// Items of the appearance list List_Dn(2); item 0 is a heading nobody reads.
struct AppearanceItem
{
    static constexpr int FontFace = 1;
    static constexpr int FontSize = 2;
    // Colour target k (0 window, 1 text background, 2 text, 3 buttons) is
    // item 4k + 3, a colour number; its red, green and blue parts follow it.
    static constexpr int WindowColour = 3;
    static constexpr int TextBackground = 7;
    static constexpr int TextColour = 11;
    static constexpr int ButtonColour = 15;
    static constexpr int colour(int target) { return WindowColour + 4 * target; }
    static constexpr int part(int target, int rgb) { return colour(target) + 1 + rgb; }  // rgb: 0 red, 1 green, 2 blue
};
static_assert(AppearanceItem::colour(1) == AppearanceItem::TextBackground
              && AppearanceItem::colour(2) == AppearanceItem::TextColour
              && AppearanceItem::colour(3) == AppearanceItem::ButtonColour);

// The content and state store of a lesson run: the fixed lesson content and the
// hidden lists through which the windows share settings and state. It lives
// apart from the windows, so closing a small window never resets a value.
class Store
{
public:
    explicit Store(LessonContent lesson);

    LessonContent &content() { return m_content; }
    const LessonContent &content() const { return m_content; }

    // Feature flags Otgowori(2): item k is flag k. Both windows read this one
    // list (the tasks window's copy List_Dn(4) would always hold the same values).
    List &flags() { return m_flags; }
    // FeatureFlag(k): the first character of flag item k as a number, 0 for an
    // empty or missing item or one that does not begin with a digit.
    int FeatureFlag(Flag k) const;

    // Configuration summary List_Da(3), items SummaryItem.
    List &configSummary() { return m_configSummary; }
    // Session record List_Da(1), items SessionItem.
    List &sessionRecord() { return m_sessionRecord; }
    // Appearance list List_Dn(2), items AppearanceItem.
    List &appearance() { return m_appearance; }
    // Answers list List_Dn(3): item k is the answer typed for task k.
    List &answers() { return m_answers; }

    // What "Провери" did for a task during this session, for the teacher.
    // What "Провери" found for a task in this session.
    struct CheckRecord
    {
        int count = 0;         // checks started
        QDateTime lastTime;    // when the last check ended
        int passed = 0;        // tests the last check passed
        int total = 0;         // tests it ran
        QString lastVerdict;
    };
    CheckRecord &checkRecord(int task) { return m_checks[task]; }
    const std::map<int, CheckRecord> &checkRecords() const { return m_checks; }

    // Whether the student's files (saves, report, activity record) may be
    // written on this drive: on a removable or fixed disk, and on a network
    // drive when the lesson allows it (labs whose homes are on a file server).
    bool filesMayBeWrittenOn(platform::DriveType drive) const;

    // The activity record, written by both windows.
    ActivityRecord &activity() { return m_activity; }

private:
    LessonContent m_content;
    List m_flags;
    List m_configSummary;
    List m_sessionRecord;
    List m_appearance;
    List m_answers;
    std::map<int, CheckRecord> m_checks;
    ActivityRecord m_activity;
};

} // namespace content
