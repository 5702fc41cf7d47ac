#pragma once

#include "LessonContent.h"
#include "List.h"

#include <map>

namespace content {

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
    int FeatureFlag(int k) const;

    // Configuration summary List_Da(3): 1 lesson code of the configuration file,
    // 3 version number x 100, 10 version date.
    List &configSummary() { return m_configSummary; }
    // Session record List_Da(1): 1 selected term, 2 countdown marker, 3 time left
    // when leaving the tasks window, 4 full-screen font size, 5 its list entry.
    List &sessionRecord() { return m_sessionRecord; }
    // Appearance list List_Dn(2): font face, size and four colours with their parts.
    List &appearance() { return m_appearance; }
    // Answers list List_Dn(3): item k is the answer typed for task k.
    List &answers() { return m_answers; }

    // What "Провери" did for a task during this session, for the teacher.
    struct CheckRecord
    {
        int count = 0;
        QString lastVerdict;
    };
    CheckRecord &checkRecord(int task) { return m_checks[task]; }
    const std::map<int, CheckRecord> &checkRecords() const { return m_checks; }

private:
    LessonContent m_content;
    List m_flags;
    List m_configSummary;
    List m_sessionRecord;
    List m_appearance;
    List m_answers;
    std::map<int, CheckRecord> m_checks;
};

} // namespace content
