// Checks the rules of every lesson package under lessons/: what the
// package loader reports, the capacities, the plan, the dictionary, the
// information and author pages, the pictures and picture numbers, the lesson
// code, the task index, the tasks, the timing and classification lists and the
// line-number lists of the tasks.
//
// Every rule is a function that returns the problems it finds, one message per
// problem naming the lesson file (relative to the lesson folder) and the item.
// Each rule is its own test on each package; a further test runs all rules on
// small lessons written here and checks that exactly the faults put into them
// are reported. What only the delivered lesson keeps (its topic, its number of
// terms) is checked on lessons/uslovno alone.

#include "LessonSettings.h"
#include "content/LessonContent.h"
#include "content/LessonPackage.h"
#include "content/TaskTests.h"
#include "lessons/LessonPackages.h"
#include "tasks/Scrambler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>

namespace {

using content::GroupShape;
using content::ItemKind;
using content::LessonContent;
using content::List;

// ---------------------------------------------------------------------------
// What every lesson holds.

const QString kTermsHeading = QStringLiteral("В следващите редове са термините - не сортирани");
// Marks the line just before the output line of a task condition; checkTasks requires that line to
// begin with this tag.
const QString kExampleTag = QStringLiteral("Пример:");
// The last filled item of a task's condition range must begin with this tag, or checkTasks reports
// it.
const QString kOutputTag = QStringLiteral("Изход:");

// Headings of the timing and classification lists (spaces count).
const QString kTimeHeading = QStringLiteral(" В");
// Heading of Wremena(2). It is compared exactly, leading space included.
const QString kReadingTimeHeading = QStringLiteral(" Време за разглеждане на точка от урока");
// Heading of Wremena(3). That list must hold this heading and nothing else.
const QString kLevelListHeading = QStringLiteral("      Описание ниво сложност на задачи");
// Heading of Wremena(5). Like Wremena(3), it must hold only its heading.
const QString kTypeListHeading = QStringLiteral("    Описание тип решение  на задачи");
// Heading of Wremena(4), which holds one level digit per task.
const QString kLevelHeading = QStringLiteral("0 564");
// Heading of Wremena(6), which holds one solution type per task.
const QString kTypeHeading = QStringLiteral("0-р");

// Lists of one value per possible task, after their heading.
constexpr int kValuesPerTaskList = 39;
// Items of each picture-number list Spi_GR(0..3), heading included.
constexpr int kPictureListItems = 36;
// Grafika_W(2) must have exactly this size in pixels, and validLesson writes a picture of this
// size.
const QSize kSponsorPictureSize(185, 198);

// ---------------------------------------------------------------------------
// Helpers.

std::string str(const QString &s)
{
    // Converts to UTF-8 so gtest messages and EXPECT_EQ comparisons can show the Cyrillic text.
    return s.toStdString();
}

// The highest index of a group of the lesson (Podtochki 23, Glos 28, ...).
int lastIndex(const char *name)
{
    // The first group with a matching name wins. On a miss this records a non-fatal failure and
    // returns 0, so any loop bounded by the result runs zero times.
    for (const GroupShape &g : content::lessonShape())
        if (QLatin1StringView(g.name) == QLatin1StringView(name))
            return g.last;
    ADD_FAILURE() << "the lesson has no group " << name;
    return 0;
}

// The lesson file that holds name(index), relative to the lesson folder:
// "Dalp_Dis/Plan_Dalp.0.list".
QString fileOf(const char *name, int index)
{
    // With no shape for this name and index, the fallback "name.index" has neither folder nor
    // ending, so the message still names the item.
    const GroupShape *g = content::findShape(QString::fromLatin1(name), index);
    if (!g)
        return QStringLiteral("%1.%2").arg(QLatin1StringView(name)).arg(index);
    // The ending comes from the item kind: lists end in "list", texts in "txt" and every other
    // kind in "jpg". For example, Glos 5 gives "Dalp_Glos/Glos.5.txt".
    const char *ending = g->kind == ItemKind::List ? "list" : g->kind == ItemKind::Text ? "txt" : "jpg";
    return QStringLiteral("%1/%2.%3.%4")
        .arg(QLatin1StringView(g->window), QLatin1StringView(name))
        .arg(index)
        .arg(QLatin1StringView(ending));
}

// Adds the item index to the file path, e.g. "Dalp_Gra/Spi_GR.3.list item 2", which is the form
// the expected messages of the small lessons use.
QString itemOf(const char *name, int index, int item)
{
    // Item 0 is the heading, so a report for item 0 always concerns the heading itself.
    return QStringLiteral("%1 item %2").arg(fileOf(name, index)).arg(item);
}

// The items after the heading (item 0).
int entries(const List &list)
{
    // The result is clamped at zero, so an empty list counts as 0 entries and not -1.
    return std::max(0, list.count() - 1);
}

bool isWholeNumber(const QString &item)
{
    // Allows one to nine ASCII digits with no sign or spaces. Nine digits at most is at most
    // 999,999,999, which still fits in an int, so toInt on a match cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}$"));
    return pattern.match(item).hasMatch();
}

// A text of spaces or line breaks alone counts as blank. For example, the " " description in the
// broken small lesson counts as no description.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Returns the text up to, but not including, the first CR or LF, whichever comes first. If there
// is no line break, it returns the whole text.
QString firstLine(const QString &text)
{
    const int end = text.indexOf(QLatin1Char('\r'));
    const int lf = text.indexOf(QLatin1Char('\n'));
    // Picks the earlier of the two break positions, ignoring a missing one (-1). For "Термин
    // 6\nОбяснение" the cut is at 8, giving "Термин 6".
    const int cut = end < 0 ? lf : (lf < 0 ? end : std::min(end, lf));
    return cut < 0 ? text : text.left(cut);
}

// Reports every item from `first` on that is not a whole number.
void checkWholeNumbers(const char *name, int index, const List &list, int first, QStringList *problems)
{
    // Reports each failing item with its own message, so one bad list can add several problems.
    for (int k = first; k < list.count(); ++k)
        if (!isWholeNumber(list.item(k)))
            problems->append(QStringLiteral("%1: '%2' is not a whole number").arg(itemOf(name, index, k), list.item(k)));
}

// Compares the whole item exactly. Leading and inner spaces of the heading must match too.
void checkHeading(const char *name, int index, const List &list, const QString &heading, QStringList *problems)
{
    if (list.item(0) != heading)
        problems->append(QStringLiteral("%1: heading is '%2', must be '%3'")
                             .arg(itemOf(name, index, 0), list.item(0), heading));
}

void checkEntries(const char *name, int index, const List &list, int wanted, const QString &what,
                  QStringList *problems)
{
    // Counts only the items after the heading. A list holding only its heading has 0 entries.
    if (entries(list) != wanted)
        problems->append(QStringLiteral("%1: %2 %3 after the heading, must be %4")
                             .arg(fileOf(name, index))
                             .arg(entries(list))
                             .arg(what)
                             .arg(wanted));
}

// The task count is the number of labels in Uslowie_L(0), not the number written in its item 0.
// That item is only checked against this count.
int taskCount(const LessonContent &c)
{
    return entries(c.list(u"Uslowie_L", 0));
}

// ---------------------------------------------------------------------------
// The rules. Each returns the problems it finds in the lesson content.

QStringList checkCapacities(const LessonContent &c)
{
    // Reports each list whose entries exceed its limit. The limits come from the content library.
    QStringList problems;
    // Each row is a list group at index 0, the word used in the message, and that list's maximum.
    const struct
    {
        const char *name;
        const char *what;
        int max;
    } limits[] = {
        {"Plan_Dalp", "plan points", content::kMaxPlanPoints},
        {"Uslowie_L", "tasks", content::kMaxTasks},
        {"glos_All", "terms", content::kMaxTerms},
    };
    for (const auto &limit : limits) {
        const int n = entries(c.list(QString::fromLatin1(limit.name), 0));
        if (n > limit.max)
            problems.append(QStringLiteral("%1: %2 %3, at most %4 are allowed")
                                .arg(fileOf(limit.name, 0))
                                .arg(n)
                                .arg(QLatin1StringView(limit.what))
                                .arg(limit.max));
    }
    return problems;
}

// Checks the topic (item 0), each point's code and length, and that points up to the last
// Podtochki index have a text.
QStringList checkPlan(const LessonContent &c)
{
    QStringList problems;
    const List &plan = c.list(u"Plan_Dalp", 0);
    if (isBlank(plan.item(0)))
        problems.append(QStringLiteral("%1: the lesson has no topic").arg(itemOf("Plan_Dalp", 0, 0)));
    if (entries(plan) == 0)
        problems.append(QStringLiteral("%1: the plan has no points").arg(fileOf("Plan_Dalp", 0)));

    // Captures the three digits of a point's code. A following space is required, so "0011" or
    // "001." does not match.
    static const QRegularExpression codePattern(QStringLiteral("^([0-9]{3}) "));
    // Only points whose index is within the Podtochki group can have a text. Points beyond it are
    // not checked for text.
    const int lastText = lastIndex("Podtochki");
    QHash<QString, int> codes;
    // An empty plan also gets the "no points" problem above, because this loop then runs zero
    // times.
    for (int k = 1; k < plan.count(); ++k) {
        const QString point = plan.item(k);
        const QString where = itemOf("Plan_Dalp", 0, k);
        // Seven characters is the smallest length a point can have, e.g. "001 1. " with its
        // three-digit code, space, number, dot and space.
        if (point.size() < 7)
            problems.append(QStringLiteral("%1: '%2' is shorter than 7 characters").arg(where, point));
        const auto code = codePattern.match(point);
        if (!code.hasMatch()) {
            problems.append(QStringLiteral("%1: '%2' does not begin with a three-digit code and a space").arg(where, point));
        } else if (codes.contains(code.captured(1))) {
            problems.append(QStringLiteral("%1: code %2 is already used by item %3")
                                .arg(where, code.captured(1))
                                .arg(codes.value(code.captured(1))));
        } else {
            // Only a code seen for the first time is stored, so the item named in a duplicate
            // report is always the earliest one.
            codes.insert(code.captured(1), k);
        }
        // The text is read under the same index as the plan item, so plan item k pairs with
        // Podtochki(k).
        if (k <= lastText && isBlank(c.text(u"Podtochki", k)))
            problems.append(QStringLiteral("%1: plan point %2 has no text").arg(fileOf("Podtochki", k)).arg(k));
    }
    return problems;
}

// Checks the terms list against its heading, its count, duplicates, and each term's definition
// file Glos(k), plus the two placeholder texts.
QStringList checkDictionary(const LessonContent &c)
{
    QStringList problems;
    const List &terms = c.list(u"glos_All", 0);
    checkHeading("glos_All", 0, terms, kTermsHeading, &problems);
    // Every term has its definition, before the placeholder Glos(28).
    const int placeholder = lastIndex("Glos");
    if (entries(terms) == 0 || entries(terms) >= placeholder)
        problems.append(QStringLiteral("%1: %2 terms, must be 1-%3 (one definition each)")
                            .arg(fileOf("glos_All", 0))
                            .arg(entries(terms))
                            .arg(placeholder - 1));
    // Maps each term to the last item where it was seen.
    QHash<QString, int> seen;
    for (int k = 1; k < terms.count(); ++k) {
        const QString term = terms.item(k);
        const QString where = itemOf("glos_All", 0, k);
        if (isBlank(term)) {
            problems.append(QStringLiteral("%1: the term is empty").arg(where));
            continue;
        }
        // The insert below overwrites the stored index, so a third copy of a term names the second
        // copy, not the first.
        if (seen.contains(term))
            problems.append(QStringLiteral("%1: '%2' is already item %3").arg(where, term).arg(seen.value(term)));
        seen.insert(term, k);
        // Terms at or past the placeholder index have no Glos file of their own, so only the count
        // problem reports them.
        if (k >= placeholder)
            continue;  // beyond the definitions; the count above reports it
        const QString definition = c.text(u"Glos", k);
        // A blank definition and a mismatched first line are mutually exclusive reports for the
        // same term.
        if (isBlank(definition))
            problems.append(QStringLiteral("%1: term %2 '%3' has no definition").arg(fileOf("Glos", k)).arg(k).arg(term));
        else if (firstLine(definition) != term)
            problems.append(QStringLiteral("%1: first line '%2' is not the term '%3'")
                                .arg(fileOf("Glos", k), firstLine(definition), term));
    }
    // Glos(0) and the last Glos index are not definitions, but both must still hold text.
    for (const int k : {0, placeholder})
        if (isBlank(c.text(u"Glos", k)))
            problems.append(QStringLiteral("%1: the placeholder text is empty").arg(fileOf("Glos", k)));
    return problems;
}

// Reports each empty page among Dopyln_M 1-9 and Reklama_Par 1-3, one message per page.
QStringList checkPages(const LessonContent &c)
{
    QStringList problems;
    const struct
    {
        const char *name;
        int first;
        int last;
    } pages[] = {{"Dopyln_M", 1, 9}, {"Reklama_Par", 1, 3}};
    for (const auto &group : pages)
        for (int k = group.first; k <= group.last; ++k)
            if (isBlank(c.text(QString::fromLatin1(group.name), k)))
                problems.append(QStringLiteral("%1: the page is empty").arg(fileOf(group.name, k)));
    return problems;
}

// Each of Spi_GR(0..3) must have exactly 36 items. Only the headings of the first two lists have
// fixed text.
QStringList checkPictureLists(const LessonContent &c)
{
    QStringList problems;
    for (int i = 0; i <= 3; ++i) {
        const List &list = c.list(u"Spi_GR", i);
        if (list.count() != kPictureListItems)
            problems.append(QStringLiteral("%1: %2 items, must be %3 (heading included)")
                                .arg(fileOf("Spi_GR", i))
                                .arg(list.count())
                                .arg(kPictureListItems));
    }
    checkHeading("Spi_GR", 0, c.list(u"Spi_GR", 0), QStringLiteral(" речник"), &problems);
    checkHeading("Spi_GR", 1, c.list(u"Spi_GR", 1), QStringLiteral("задача"), &problems);
    // Item 0 of Spi_GR(2) is the lesson code, item 0 of Spi_GR(3) the topic
    // picture number; their own rules check them.
    return problems;
}

// Checks every picture number in Spi_GR(0..3), with 0 meaning no picture. Numbers above the last
// Grafika_G index are out of range, and numbers within it must have a loaded picture.
QStringList checkPictureNumbers(const LessonContent &c)
{
    QStringList problems;
    // Used both as the upper bound and in the message "numbered 1-N".
    const int lastPicture = lastIndex("Grafika_G");
    for (int i = 0; i <= 3; ++i) {
        const List &list = c.list(u"Spi_GR", i);
        // Spi_GR(3) starts at item 0, which is the topic picture number. The other lists skip
        // their heading, and for Spi_GR(2) item 0 is the lesson code.
        for (int k = (i == 3 ? 0 : 1); k < list.count(); ++k) {
            const QString item = list.item(k);
            // A non-number gets no further checks, so it cannot also be reported as out of range.
            if (!isWholeNumber(item)) {
                problems.append(QStringLiteral("%1: '%2' is not a picture number (a whole number, 0 for none)")
                                    .arg(itemOf("Spi_GR", i, k), item));
                continue;
            }
            // isWholeNumber limits the item to nine digits, so this conversion stays in int range.
            const int p = item.toInt();
            // For example, "7" in Spi_GR(3) item 2 is within range in the small lesson, but no
            // Grafika_G.7.jpg is written, so the second message is reported.
            if (p > lastPicture)
                problems.append(QStringLiteral("%1: picture %2 does not exist (pictures are numbered 1-%3)")
                                    .arg(itemOf("Spi_GR", i, k))
                                    .arg(p)
                                    .arg(lastPicture));
            else if (p > 0 && c.picture(u"Grafika_G", p).isNull())
                problems.append(QStringLiteral("%1: picture %2 does not exist (%3)")
                                    .arg(itemOf("Spi_GR", i, k))
                                    .arg(p)
                                    .arg(fileOf("Grafika_G", p)));
        }
    }
    return problems;
}

// Grafika_W(1) and Grafika_W(3) must have no picture. Grafika_W(2) must be present at exactly 185
// x 198 px.
QStringList checkFixedPictures(const LessonContent &c)
{
    QStringList problems;
    const struct
    {
        const char *name;
        int index;
    } empty[] = {{"Grafika_W", 1}, {"Grafika_W", 3}};
    for (const auto &picture : empty)
        if (!c.picture(QString::fromLatin1(picture.name), picture.index).isNull())
            problems.append(QStringLiteral("%1: must be empty (no file)").arg(fileOf(picture.name, picture.index)));

    const QImage &sponsor = c.picture(u"Grafika_W", 2);
    // A missing sponsor picture is reported without a size check, since it has no size to compare.
    if (sponsor.isNull())
        problems.append(QStringLiteral("%1: the sponsor picture is missing").arg(fileOf("Grafika_W", 2)));
    else if (sponsor.size() != kSponsorPictureSize)
        problems.append(QStringLiteral("%1: %2 x %3 px, must be %4 x %5 px")
                            .arg(fileOf("Grafika_W", 2))
                            .arg(sponsor.width())
                            .arg(sponsor.height())
                            .arg(kSponsorPictureSize.width())
                            .arg(kSponsorPictureSize.height()));
    return problems;
}

// Every picture of the lesson has a text alternative that a screen reader
// says for it, and every text alternative belongs to a picture: item k of
// Opisanie_G(0) describes Grafika_G(k), item k of Opisanie_G(1) Grafika_W(k).
QStringList checkPictureDescriptions(const LessonContent &c)
{
    QStringList problems;
    const struct
    {
        const char *picture;
        int list;
    } groups[] = {{"Grafika_G", 0}, {"Grafika_W", 1}};
    for (const auto &group : groups) {
        const QString name = QString::fromLatin1(group.picture);
        // The shape is looked up at the group's last index, so its first and last bound which
        // indices can hold a picture.
        const GroupShape *shape = content::findShape(name, lastIndex(group.picture));
        const List &descriptions = c.list(u"Opisanie_G", group.list);
        // The loop runs to the larger of the list length and the group's last index. This reaches
        // both surplus descriptions and pictures that no list item covers, e.g. Grafika_G(15) in a
        // four-item Opisanie_G(0).
        for (int k = 0; k < std::max(descriptions.count(), shape->last + 1); ++k) {
            // An index outside the group's range never counts as a picture. For example, item 0 of
            // either list may only be blank.
            const bool picture = k >= shape->first && k <= shape->last && !c.picture(name, k).isNull();
            const bool described = !isBlank(descriptions.item(k));
            if (picture && !described)
                problems.append(QStringLiteral("%1: %2 has no description")
                                    .arg(itemOf("Opisanie_G", group.list, k), fileOf(group.picture, k)));
            else if (!picture && described)
                problems.append(QStringLiteral("%1: describes %2(%3), which is no picture of the lesson")
                                    .arg(itemOf("Opisanie_G", group.list, k), name)
                                    .arg(k));
        }
    }
    return problems;
}

// The lesson code names the configuration file and the files the student
// saves, on any file system and in the Windows-1251 text of the configuration
// record: ASCII letters, digits, '_' and '-' only.
QStringList checkLessonCode(const LessonContent &c)
{
    // For example, "TEST" in the small lesson matches, while an empty code, a space or a code of
    // 16 characters does not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,15}$"));
    QStringList problems;
    // The lesson code is the heading of Spi_GR(2). checkPictureLists therefore does not fix that
    // heading.
    const QString code = c.list(u"Spi_GR", 2).item(0);
    if (!pattern.match(code).hasMatch())
        problems.append(QStringLiteral("%1: lesson code '%2' must be 1-15 characters of A-Z, a-z, 0-9, '_' and '-'")
                            .arg(itemOf("Spi_GR", 2, 0), code));
    return problems;
}

// Checks Uslowie_L(0): there is at least one label, item 0 gives how many tasks are listed at
// start (1 up to the label count), and label k begins with k in two digits.
QStringList checkTaskIndex(const LessonContent &c)
{
    QStringList problems;
    const List &index = c.list(u"Uslowie_L", 0);
    const int labels = entries(index);
    if (labels == 0)
        problems.append(QStringLiteral("%1: no task labels").arg(fileOf("Uslowie_L", 0)));

    const QString listed = index.item(0);
    // A non-number, 0, and a count above the label count are three separate cases, and at most one
    // of them is reported. For example, "0" gives "no task listed at start".
    if (!isWholeNumber(listed))
        problems.append(QStringLiteral("%1: '%2' is not the number of tasks listed at start").arg(itemOf("Uslowie_L", 0, 0), listed));
    else if (listed.toInt() < 1)
        problems.append(QStringLiteral("%1: no task listed at start").arg(itemOf("Uslowie_L", 0, 0)));
    else if (listed.toInt() > labels)
        problems.append(QStringLiteral("%1: %2 tasks listed at start, but there are only %3")
                            .arg(itemOf("Uslowie_L", 0, 0), listed)
                            .arg(labels));

    // Label k is the task number in two digits, optionally followed by a space
    // and more text; the labels "01 " and "02 " keep their trailing space.
    static const QRegularExpression labelPattern(QStringLiteral("^([0-9]{2})( .*)?$"));
    for (int k = 1; k < index.count(); ++k) {
        const QString label = index.item(k);
        // Pads k to two digits, so k = 3 gives "03". The labels "03" and "03 Заглавие" pass, while
        // "3" or "04" at item 3 fail.
        const QString number = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const auto m = labelPattern.match(label);
        if (!m.hasMatch() || m.captured(1) != number)
            problems.append(QStringLiteral("%1: label '%2' does not begin with the task number %3")
                                .arg(itemOf("Uslowie_L", 0, k), label, number));
        else if (k <= 2 && !label.endsWith(QLatin1Char(' ')))
            problems.append(QStringLiteral("%1: label '%2' must end with a space ('%3 ')")
                                .arg(itemOf("Uslowie_L", 0, k), label, number));
    }
    return problems;
}

// The last non-empty item in [from, to), or -1.
int lastFilled(const List &list, int from, int to)
{
    for (int i = std::min(to, list.count()) - 1; i >= from; --i)
        if (!isBlank(list.item(i)))
            return i;
    return -1;
}

// For task k, item k of Redowe_L(1) is its first condition item and item k of Redowe_L(2) its
// first solution item. The condition is the range [from, to), and the solution runs from `to` to
// the end of the list.
QStringList checkTasks(const LessonContent &c)
{
    QStringList problems;
    const List &firstCondition = c.list(u"Redowe_L", 1);
    const List &firstSolution = c.list(u"Redowe_L", 2);
    // Clamped to kMaxTasks, so excess labels are left to checkCapacities and no task list past the
    // limit is read.
    const int tasks = std::min(taskCount(c), content::kMaxTasks);
    for (int k = 1; k <= tasks; ++k) {
        const List &task = c.list(u"Uslowie_L", k);
        // Item 0 is the hint and must not be blank.
        if (isBlank(task.item(0)))
            problems.append(QStringLiteral("%1: task %2 has no hint").arg(itemOf("Uslowie_L", k, 0)).arg(k));
        // Item 1 must be truly empty. isEmpty is used here rather than isBlank, so even a single
        // space is reported.
        if (!task.item(1).isEmpty())
            problems.append(QStringLiteral("%1: must be empty (no scrambled hint), is '%2'")
                                .arg(itemOf("Uslowie_L", k, 1), task.item(1)));

        const QString a = firstCondition.item(k);
        const QString b = firstSolution.item(k);
        if (!isWholeNumber(a) || !isWholeNumber(b)) {
            problems.append(QStringLiteral("%1, %2: '%3', '%4' are not the first condition and solution items of task %5")
                                .arg(itemOf("Redowe_L", 1, k), itemOf("Redowe_L", 2, k), a, b)
                                .arg(k));
            // Without both numbers the range is unknown, so the remaining checks for this task are
            // skipped.
            continue;
        }
        const int from = a.toInt();
        const int to = b.toInt();
        // The condition must start at item 2 or later, after the hint and the scrambled hint, and
        // must be non-empty. For example, 2 and 6 give items 2-5.
        if (from < 2 || from >= to) {
            problems.append(QStringLiteral("%1, %2: the condition of task %3 must run from item 2 or later to before "
                                           "the solution (items %4 and %5)")
                                .arg(itemOf("Redowe_L", 1, k), itemOf("Redowe_L", 2, k))
                                .arg(k)
                                .arg(from)
                                .arg(to));
            // An unusable range would make the condition and solution checks meaningless, so they
            // are skipped.
            continue;
        }

        // In the valid lesson, items 2-5 are "Условие", "Пример: 1", "Изход: 2" and "". That makes
        // output 4, with the example at 3 and condition text at 2.
        const int output = lastFilled(task, from, to);
        if (output < 0) {
            problems.append(QStringLiteral("%1: task %2 has no condition in items %3-%4")
                                .arg(fileOf("Uslowie_L", k))
                                .arg(k)
                                .arg(from)
                                .arg(to - 1));
        } else if (!task.item(output).startsWith(kOutputTag)) {
            problems.append(QStringLiteral("%1: the condition must end with an '%2' line, ends with '%3'")
                                .arg(itemOf("Uslowie_L", k, output), kOutputTag, task.item(output)));
        } else if (output - 1 < from || !task.item(output - 1).startsWith(kExampleTag)) {
            problems.append(QStringLiteral("%1: the line before '%2' must begin with '%3'")
                                .arg(itemOf("Uslowie_L", k, output - 1), kOutputTag, kExampleTag));
        } else if (lastFilled(task, from, output - 1) < 0) {
            problems.append(QStringLiteral("%1: task %2 has no condition text before '%3'")
                                .arg(itemOf("Uslowie_L", k, from))
                                .arg(k)
                                .arg(kExampleTag));
        }
        // The solution check also runs when the condition failed, so a task can report both.
        if (lastFilled(task, to, task.count()) < 0)
            problems.append(QStringLiteral("%1: task %2 has no solution from item %3 on")
                                .arg(fileOf("Uslowie_L", k))
                                .arg(k)
                                .arg(to));
    }
    // Task lists numbered above the label count up to kMaxTasks must hold no items at all.
    for (int k = tasks + 1; k <= content::kMaxTasks; ++k)
        if (c.list(u"Uslowie_L", k).count() > 0)
            problems.append(QStringLiteral("%1: task %2 has no label in %3, the file must not exist")
                                .arg(fileOf("Uslowie_L", k))
                                .arg(k)
                                .arg(fileOf("Uslowie_L", 0)));
    return problems;
}

// The tests of the tasks beyond their examples (Testowe_L(0)): the table
// reads without errors, names only tasks of the lesson and gives every task
// tests of its own ("Провери" would check a task without them on its example
// alone).
QStringList checkTaskTests(const LessonContent &c)
{
    QStringList problems;
    const QString file = fileOf("Testowe_L", 0);
    // Each parser error is prefixed with the file path. The error text itself, including its line
    // number, comes from the parser unchanged.
    const content::TaskTestTable table = content::parseTaskTests(c.text(u"Testowe_L", 0));
    for (const QString &error : table.errors)
        problems.append(QStringLiteral("%1, %2").arg(file, error));
    const int tasks = taskCount(c);
    // table.tests is keyed by task number, and its entries can be visited in order with
    // entry.first.
    for (const auto &entry : table.tests)
        if (entry.first > tasks)
            problems.append(QStringLiteral("%1: task %2 is not a task of the lesson (it has %3)")
                                .arg(file)
                                .arg(entry.first)
                                .arg(tasks));
    QStringList untested;
    // count(k) == 0 means task k appears in no table entry.
    for (int k = 1; k <= tasks; ++k)
        if (table.tests.count(k) == 0)
            untested.append(QString::number(k));
    if (!untested.isEmpty())
        problems.append(QStringLiteral("%1: no tests beyond the example for task(s) %2")
                            .arg(file, untested.join(QStringLiteral(", "))));
    return problems;
}

// Checks the seven Wremena lists: 0 and 1 hold 39 whole numbers each, 2 holds reading times, 3 and
// 5 hold only their heading, 4 holds a level per task and 6 a solution type per task.
QStringList checkTimingLists(const LessonContent &c)
{
    QStringList problems;
    const int tasks = taskCount(c);
    for (int i = 0; i <= 1; ++i) {
        const List &times = c.list(u"Wremena", i);
        checkHeading("Wremena", i, times, kTimeHeading, &problems);
        checkEntries("Wremena", i, times, kValuesPerTaskList, QStringLiteral("values"), &problems);
        checkWholeNumbers("Wremena", i, times, 1, &problems);
    }

    const List &reading = c.list(u"Wremena", 2);
    checkHeading("Wremena", 2, reading, kReadingTimeHeading, &problems);
    // The required count is the larger of the plan length and the last Podtochki index. With the
    // Podtochki group ending at 23, even a two-point plan needs 23 reading times.
    const int points = std::max(entries(c.list(u"Plan_Dalp", 0)), lastIndex("Podtochki"));
    if (entries(reading) < points)
        problems.append(QStringLiteral("%1: %2 reading times, needs at least %3")
                            .arg(fileOf("Wremena", 2))
                            .arg(entries(reading))
                            .arg(points));
    checkWholeNumbers("Wremena", 2, reading, 1, &problems);

    // Wremena(3) and Wremena(5) are handled together as pairs of index and expected heading.
    for (const auto &[index, heading] : {std::pair{3, kLevelListHeading}, std::pair{5, kTypeListHeading}}) {
        const List &list = c.list(u"Wremena", index);
        checkHeading("Wremena", index, list, heading, &problems);
        // A count other than 1 covers both a missing heading line and extra lines.
        if (list.count() != 1)
            problems.append(QStringLiteral("%1: %2 items, must hold its heading only")
                                .arg(fileOf("Wremena", index))
                                .arg(list.count()));
    }

    // A level must be a single digit from 1 to 4 with nothing around it. For example, "5" or " 2"
    // is reported.
    static const QRegularExpression levelPattern(QStringLiteral("^[1-4]$"));
    const List &levels = c.list(u"Wremena", 4);
    checkHeading("Wremena", 4, levels, kLevelHeading, &problems);
    // There must be exactly one level per task label, no more and no fewer.
    checkEntries("Wremena", 4, levels, tasks, QStringLiteral("levels"), &problems);
    for (int k = 1; k < levels.count(); ++k)
        if (!levelPattern.match(levels.item(k)).hasMatch())
            problems.append(QStringLiteral("%1: '%2' is not a level digit 1-4").arg(itemOf("Wremena", 4, k), levels.item(k)));

    const List &types = c.list(u"Wremena", 6);
    checkHeading("Wremena", 6, types, kTypeHeading, &problems);
    // Like the levels, there must be exactly one solution type per task.
    checkEntries("Wremena", 6, types, tasks, QStringLiteral("solution types"), &problems);
    for (int k = 1; k < types.count(); ++k)
        if (isBlank(types.item(k)))
            problems.append(QStringLiteral("%1: the solution type of task %2 is empty").arg(itemOf("Wremena", 6, k)).arg(k));
    return problems;
}

// Checks that each of Redowe_L(0..2) has a heading that is neither blank nor a number, then 39
// whole-number values.
QStringList checkLineLists(const LessonContent &c)
{
    QStringList problems;
    for (int i = 0; i <= 2; ++i) {
        const List &lines = c.list(u"Redowe_L", i);
        // Any other heading text is accepted, so these lists have no fixed heading to compare
        // against.
        if (isBlank(lines.item(0)) || isWholeNumber(lines.item(0)))
            problems.append(QStringLiteral("%1: '%2' is not a heading").arg(itemOf("Redowe_L", i, 0), lines.item(0)));
        checkEntries("Redowe_L", i, lines, kValuesPerTaskList, QStringLiteral("values"), &problems);
        checkWholeNumbers("Redowe_L", i, lines, 1, &problems);
    }
    return problems;
}

// The player writes the lesson's texts into the student's files in
// Windows-1251, and a lesson with scrambled tasks stores them in it: every text
// and list item must hold only characters that Windows-1251 has.
QStringList checkWindows1251(const LessonContent &c)
{
    QStringList problems;
    const auto check = [&problems](const QString &where, const QString &text) {
        // Only the first offending character of each item or line is reported.
        const QString character = tasks::firstCharacterOutsideWindows1251(text);
        if (!character.isEmpty())
            problems.append(QStringLiteral("%1: '%2' cannot be written in Windows-1251").arg(where, character));
    };
    for (const GroupShape &g : content::lessonShape()) {
        const QString name = QString::fromLatin1(g.name);
        for (int index = g.first; index <= g.last; ++index) {
            if (g.kind == ItemKind::List) {
                const List &list = c.list(name, index);
                for (int k = 0; k < list.count(); ++k)
                    check(itemOf(g.name, index, k), list.item(k));
            } else if (g.kind == ItemKind::Text) {
                // Lines are split on CRLF and numbered from 1 in the messages.
                const QStringList lines = c.text(name, index).split(QStringLiteral("\r\n"));
                for (int line = 0; line < lines.size(); ++line)
                    check(QStringLiteral("%1 line %2").arg(fileOf(g.name, index)).arg(line + 1), lines[line]);
            }
        }
    }
    return problems;
}

// One named rule. The name shows in test names and parameter printouts.
struct Rule
{
    const char *name;
    QStringList (*check)(const LessonContent &);
};

// gtest calls this to print a parameter, so a failing test shows the rule name rather than raw
// bytes.
void PrintTo(const Rule &rule, std::ostream *os)
{
    *os << rule.name;
}

// The order of this table is the order of validateLesson's output. The expected messages of each
// small lesson must follow it, e.g. Plan before PictureLists before TimingLists.
const Rule kRules[] = {
    {"Capacities", checkCapacities},
    {"Plan", checkPlan},
    {"Dictionary", checkDictionary},
    {"Pages", checkPages},
    {"PictureLists", checkPictureLists},
    {"PictureNumbers", checkPictureNumbers},
    {"FixedPictures", checkFixedPictures},
    {"PictureDescriptions", checkPictureDescriptions},
    {"LessonCode", checkLessonCode},
    {"TaskIndex", checkTaskIndex},
    {"Tasks", checkTasks},
    {"TaskTests", checkTaskTests},
    {"TimingLists", checkTimingLists},
    {"LineLists", checkLineLists},
    {"Windows1251", checkWindows1251},
};

// Every problem of the lesson content, rule by rule.
QStringList validateLesson(const LessonContent &c)
{
    // The problems are concatenated in rule order and never sorted.
    QStringList problems;
    for (const Rule &rule : kRules)
        problems += rule.check(c);
    return problems;
}

// ---------------------------------------------------------------------------
// The lesson packages.

std::string packageName(const ::testing::TestParamInfo<LessonPackageDir> &info)
{
    // Turns a package into a gtest test name using packageTestName.
    return packageTestName(info.param);
}

class LessonPackage : public ::testing::TestWithParam<LessonPackageDir>
{
};

// Fails with all of the loader's problems for this package, one per line.
TEST_P(LessonPackage, LoadsWithoutProblems)
{
    const QStringList &problems = loadedPackage(GetParam()).problems;
    EXPECT_TRUE(problems.isEmpty()) << "in " << str(GetParam().dir) << ":\n" << str(problems.join(QLatin1Char('\n')));
}

// The settings file gives the configuration file the player reads, CODE.UFG:
// one per package, named by the lesson code and giving the same code.
TEST_P(LessonPackage, HasOneSettingsFileNamedByItsCode)
{
    // The ASSERT stops the test when no settings file was found, so the later lines never use an
    // empty path.
    const LessonPackageDir &package = GetParam();
    ASSERT_FALSE(package.settings.isEmpty()) << str(package.dir) << " must hold exactly one settings file *.settings";
    const QString code = loadedPackage(package).content.lessonCode();
    // The file name must be exactly the lesson code followed by ".settings", with the same case.
    EXPECT_EQ(str(QFileInfo(package.settings).fileName()), str(code + QStringLiteral(".settings")));
    const settings::ParseResult parsed = settingsOf(package);
    // A parse failure stops the test and shows the parser's error next to the file.
    ASSERT_TRUE(parsed.settings) << str(package.settings) << ": " << str(parsed.error);
    EXPECT_EQ(str(parsed.settings->code), str(code)) << str(package.settings);
}

// Instantiates one suite per package under lessons/.
INSTANTIATE_TEST_SUITE_P(Packages, LessonPackage, ::testing::ValuesIn(lessonPackages()), packageName);

// One test per pair of package and rule, so a failure names both the package and the rule.
struct PackageRule
{
    LessonPackageDir package;
    Rule rule;
};

// gtest calls this to print a parameter, so the printout shows the package and rule names.
void PrintTo(const PackageRule &r, std::ostream *os)
{
    *os << r.package.name << " " << r.rule.name;
}

// Builds the cross product package by package. Every rule of kRules is paired with every package.
std::vector<PackageRule> packageRules()
{
    std::vector<PackageRule> all;
    for (const LessonPackageDir &package : lessonPackages())
        for (const Rule &rule : kRules)
            all.push_back({package, rule});
    return all;
}

class LessonPackageRule : public ::testing::TestWithParam<PackageRule>
{
};

// Runs a single rule on the package's content and fails with every problem that rule finds.
TEST_P(LessonPackageRule, Holds)
{
    const LessonPackageDir &package = GetParam().package;
    const QStringList problems = GetParam().rule.check(loadedPackage(package).content);
    EXPECT_TRUE(problems.isEmpty()) << "in " << str(package.dir) << ":\n" << str(problems.join(QLatin1Char('\n')));
}

// Test names come from packageTestName with the rule name added.
INSTANTIATE_TEST_SUITE_P(Rules, LessonPackageRule, ::testing::ValuesIn(packageRules()),
                         [](const ::testing::TestParamInfo<PackageRule> &info) {
                             return packageTestName(info.param.package, info.param.rule.name);
                         });

// What the delivered lesson keeps beyond the rules of every lesson.
TEST(DeliveredLesson, KeepsItsTopicTermsTasksAtStartAndEmptyPictures)
{
    // The checks below apply only to lessons/uslovno. They pin values that the general rules leave
    // open.
    const LessonContent &c = loadedPackage(lessonPackage("uslovno")).content;
    // The topic must match this text exactly.
    EXPECT_EQ(str(c.list(u"Plan_Dalp", 0).item(0)), "Условно компилиране");
    // 27 terms is also the most a lesson allows when Glos ends at 28.
    EXPECT_EQ(entries(c.list(u"glos_All", 0)), 27);
    // Item 0 is compared as text, so "15" with a leading space or zero would fail.
    EXPECT_EQ(str(c.list(u"Uslowie_L", 0).item(0)), "15");
    for (const int k : {12, 13})
        EXPECT_TRUE(c.picture(u"Grafika_G", k).isNull()) << str(fileOf("Grafika_G", k)) << " must be empty (no file)";
}

// ---------------------------------------------------------------------------
// Small lessons written here.

// A lesson package as files: lists by their items, texts, and pictures by
// their size (written as JPEG). Paths are relative to the lesson folder.
struct LessonFiles
{
    // Maps a relative path to a list's items, one line each.
    QMap<QString, QStringList> lists;
    // Maps a relative path to the whole text of a text file.
    QMap<QString, QString> texts;
    // Maps a relative path to the size of a plain white picture.
    QMap<QString, QSize> pictures;

    // Creates parent folders as needed. It returns false at the first file that cannot be opened
    // or saved, leaving any files already written in place.
    bool write(const QString &dir) const
    {
        // Drops the last path component to get the parent folder, e.g.
        // "dir/Dalp_Dis/Plan_Dalp.0.list" gives "dir/Dalp_Dis".
        const auto open = [&](const QString &relative, QFile *file) {
            const QString path = dir + QLatin1Char('/') + relative;
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            file->setFileName(path);
            return file->open(QIODevice::WriteOnly);
        };
        for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
            // The QFile closes when it goes out of scope at the end of each iteration.
            QFile file;
            if (!open(it.key(), &file))
                return false;
            // Each item is written as UTF-8 followed by a LF, so a list of n items gives n lines.
            for (const QString &item : it.value())
                file.write(item.toUtf8() + '\n');
        }
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            QFile file;
            if (!open(it.key(), &file))
                return false;
            // A single LF is added after the text.
            file.write(it.value().toUtf8() + '\n');
        }
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            // The picture content does not matter to the rules. Only its size and that the file
            // loads do.
            QImage picture(it.value(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            const QString path = dir + QLatin1Char('/') + it.key();
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            if (!picture.save(path, "JPEG"))
                return false;
        }
        return true;
    }
};

// Returns the heading followed by `count` copies, so the result has count + 1 items.
QStringList repeated(const QString &heading, int count, const QString &value)
{
    QStringList items{heading};
    for (int k = 0; k < count; ++k)
        items.append(value);
    return items;
}

// A test table with one test for each of tasks 1 to `tasks` but those `without`.
QString testTable(int tasks, std::initializer_list<int> without)
{
    QString table = QStringLiteral("# Тестове\n");
    for (int k = 1; k <= tasks; ++k)
        if (std::find(without.begin(), without.end(), k) == without.end())
            table += QStringLiteral("task %1\n1 => 2\n").arg(k);
    return table;
}

// A lesson that keeps every rule: two plan points, 27 terms, 15 tasks, the
// topic picture and the sponsor picture with their descriptions.
constexpr int kSmallLessonTerms = 27;
// Matches the "15" in item 0 of the labels, so all tasks are listed at start.
constexpr int kSmallLessonTasks = 15;

// Builds a lesson that every rule accepts and that the loader reports no problems for. The broken
// cases below start from it.
LessonFiles validLesson()
{
    LessonFiles f;
    f.lists["Dalp_Dis/Plan_Dalp.0.list"] = {QStringLiteral("Условно компилиране"), QStringLiteral("001 1. Първа точка"),
                                            QStringLiteral("002 2. Втора точка")};
    // Only Podtochki 1 and 2 get texts, one for each plan point. Higher indices are not checked,
    // since the plan has only two points.
    f.texts["Dalp_Dis/Podtochki.1.txt"] = QStringLiteral("Текст на първата точка");
    f.texts["Dalp_Dis/Podtochki.2.txt"] = QStringLiteral("Текст на втората точка");
    for (int k = 1; k <= 9; ++k)
        f.texts[QStringLiteral("Dalp_Dis/Dopyln_M.%1.txt").arg(k)] = QStringLiteral("Страница %1").arg(k);
    for (int k = 1; k <= 3; ++k)
        f.texts[QStringLiteral("Dalp_Dis/Reklama_Par.%1.txt").arg(k)] = QStringLiteral("Автор %1").arg(k);

    QStringList terms{kTermsHeading};
    for (int k = 1; k <= kSmallLessonTerms; ++k) {
        terms.append(QStringLiteral("Термин %1").arg(k));
        f.texts[QStringLiteral("Dalp_Glos/Glos.%1.txt").arg(k)] = QStringLiteral("Термин %1\nОбяснение").arg(k);
    }
    f.lists["Dalp_Glos/glos_All.0.list"] = terms;
    // Glos(0) and Glos(28) are the placeholder texts that checkDictionary requires to be
    // non-blank.
    f.texts["Dalp_Glos/Glos.0.txt"] = QStringLiteral("Речник");
    f.texts["Dalp_Glos/Glos.28.txt"] = QStringLiteral("Край");

    const int tasks = kSmallLessonTasks;
    f.lists["Dalp_Glos/Wremena.0.list"] = repeated(kTimeHeading, kValuesPerTaskList, QStringLiteral("60"));
    f.lists["Dalp_Glos/Wremena.1.list"] = repeated(kTimeHeading, kValuesPerTaskList, QStringLiteral("600"));
    // Writes as many reading times as the Podtochki group's last index, which meets the minimum
    // checkTimingLists requires for a two-point plan.
    f.lists["Dalp_Glos/Wremena.2.list"] = repeated(kReadingTimeHeading, lastIndex("Podtochki"), QStringLiteral("30"));
    f.lists["Dalp_Glos/Wremena.3.list"] = {kLevelListHeading};
    f.lists["Dalp_Glos/Wremena.4.list"] = repeated(kLevelHeading, tasks, QStringLiteral("2"));
    f.lists["Dalp_Glos/Wremena.5.list"] = {kTypeListHeading};
    f.lists["Dalp_Glos/Wremena.6.list"] = repeated(kTypeHeading, tasks, QStringLiteral("сравнение"));

    // Item 0 gives the number of tasks listed at start.
    QStringList labels{QString::number(kSmallLessonTasks)};
    for (int k = 1; k <= tasks; ++k) {
        // Labels "01 " and "02 " get the required trailing space, and the rest are plain "03" to
        // "15".
        labels.append(QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')) + (k <= 2 ? QStringLiteral(" ") : QString()));
        // hint, scrambled hint, condition (items 2-4), padding, solution (item 6 on)
        f.lists[QStringLiteral("Dalp_Zad/Uslowie_L.%1.list").arg(k)] = {
            QStringLiteral("Подсказка"), QString(), QStringLiteral("Условие"), QStringLiteral("Пример: 1"),
            QStringLiteral("Изход: 2"), QString(), QStringLiteral("int main()"), QStringLiteral("{"),
            QStringLiteral("}")};
    }
    f.lists["Dalp_Zad/Uslowie_L.0.list"] = labels;
    f.texts["Dalp_Zad/Testowe_L.0.txt"] = testTable(tasks, {});
    // Every entry of Redowe_L(1) is 2 and every entry of Redowe_L(2) is 6, which matches the
    // condition and solution layout of each task list written above.
    f.lists["Dalp_Zad/Redowe_L.0.list"] = repeated(QStringLiteral("Редове"), kValuesPerTaskList, QStringLiteral("0"));
    f.lists["Dalp_Zad/Redowe_L.1.list"] = repeated(QStringLiteral("Условие"), kValuesPerTaskList, QStringLiteral("2"));
    f.lists["Dalp_Zad/Redowe_L.2.list"] = repeated(QStringLiteral("Решение"), kValuesPerTaskList, QStringLiteral("6"));

    const int numbers = kPictureListItems - 1;
    f.lists["Dalp_Gra/Spi_GR.0.list"] = repeated(QStringLiteral(" речник"), numbers, QStringLiteral("0"));
    f.lists["Dalp_Gra/Spi_GR.1.list"] = repeated(QStringLiteral("задача"), numbers, QStringLiteral("0"));
    // The heading "TEST" is the lesson code, which checkLessonCode accepts.
    f.lists["Dalp_Gra/Spi_GR.2.list"] = repeated(QStringLiteral("TEST"), numbers, QStringLiteral("0"));
    // The heading "1" makes Grafika_G(1) the topic picture, which is written below. The zeros
    // after it mean no picture.
    f.lists["Dalp_Gra/Spi_GR.3.list"] = repeated(QStringLiteral("1"), numbers, QStringLiteral("0"));
    // Grafika_G(1) is described by item 1 of Opisanie_G(0).
    f.pictures["Dalp_Gra/Grafika_G.1.jpg"] = QSize(40, 30);
    // Grafika_W(2) is described by item 2 of Opisanie_G(1). It has the exact size
    // checkFixedPictures requires.
    f.pictures["Dalp_Gra/Grafika_W.2.jpg"] = kSponsorPictureSize;
    f.lists["Dalp_Gra/Opisanie_G.0.list"] = {QString(), QStringLiteral("Рисунка към темата")};
    f.lists["Dalp_Gra/Opisanie_G.1.list"] = {QString(), QString(), QStringLiteral("Емблема")};
    return f;
}

// One small-lesson case: a name, a change applied to the valid lesson, and the exact problems it
// must produce, in rule order.
struct BrokenLessonCase
{
    const char *name;
    void (*breakIt)(LessonFiles &);
    QStringList expected;
};

// gtest calls this to print the case, so a failure shows the case name.
void PrintTo(const BrokenLessonCase &c, std::ostream *os)
{
    *os << c.name;
}

class SmallLesson : public ::testing::TestWithParam<BrokenLessonCase>
{
};

// Writes the changed lesson to a temporary folder, loads it, and compares the joined problem text.
// A missing, extra or reordered message therefore fails the test.
TEST_P(SmallLesson, ReportsExactlyItsFaults)
{
    LessonFiles files = validLesson();
    GetParam().breakIt(files);
    // QTemporaryDir removes its folder when it is destroyed at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(files.write(dir.path())) << "cannot write the lesson to " << str(dir.path());

    const content::PackageLoad load = content::loadLessonPackage(dir.path());
    // The changes are chosen so that the loader itself still reports nothing, and only the rules
    // find the faults.
    EXPECT_TRUE(load.problems.isEmpty()) << str(load.problems.join(QLatin1Char('\n')));
    EXPECT_EQ(str(validateLesson(load.content).join(QLatin1Char('\n'))),
              str(GetParam().expected.join(QLatin1Char('\n'))));
}

// Each case starts from validLesson, so its expected list holds only the problems of its own
// change.
const BrokenLessonCase kBrokenLessons[] = {
    {"Unbroken", [](LessonFiles &) {}, {}},
    {"PointWithoutTextAndMissingPicture",
     [](LessonFiles &f) {
         // Removing the file for point 2 leaves plan point 2 with no text.
         f.texts.remove("Dalp_Dis/Podtochki.2.txt");
         // 7 is within the Grafika_G numbering but has no file, so it gets the "does not exist
         // (file)" form.
         f.lists["Dalp_Gra/Spi_GR.3.list"][2] = QStringLiteral("7");
     },
     {QStringLiteral("Dalp_Dis/Podtochki.2.txt: plan point 2 has no text"),
      QStringLiteral("Dalp_Gra/Spi_GR.3.list item 2: picture 7 does not exist (Dalp_Gra/Grafika_G.7.jpg)")}},
    {"TaskWithoutOutputAndWrongDefinition",
     [](LessonFiles &f) {
         // Blanking the output line makes the example line the last filled item of the condition
         // range.
         f.lists["Dalp_Zad/Uslowie_L.3.list"][4] = QString();
         // The definition of term 5 now starts with the wrong term.
         f.texts["Dalp_Glos/Glos.5.txt"] = QStringLiteral("Термин 6\nОбяснение");
     },
     {QStringLiteral("Dalp_Glos/Glos.5.txt: first line 'Термин 6' is not the term 'Термин 5'"),
      QStringLiteral("Dalp_Zad/Uslowie_L.3.list item 3: the condition must end with an 'Изход:' line, ends with "
                     "'Пример: 1'")}},
    {"WrongCountsAndValues",
     [](LessonFiles &f) {
         // Leaves Spi_GR(0) with 35 items.
         f.lists["Dalp_Gra/Spi_GR.0.list"].removeLast();
         // 5 is not a level digit.
         f.lists["Dalp_Glos/Wremena.4.list"][2] = QStringLiteral("5");
         // Gives item 2 the same code as item 1.
         f.lists["Dalp_Dis/Plan_Dalp.0.list"][2] = QStringLiteral("001 2. Втора точка");
     },
     {QStringLiteral("Dalp_Dis/Plan_Dalp.0.list item 2: code 001 is already used by item 1"),
      QStringLiteral("Dalp_Gra/Spi_GR.0.list: 35 items, must be 36 (heading included)"),
      QStringLiteral("Dalp_Glos/Wremena.4.list item 2: '5' is not a level digit 1-4")}},
    {"PicturesAndDescriptionsThatDoNotMatch",
     [](LessonFiles &f) {
         // Item 1 is only a space, so it counts as blank while Grafika_G(1) exists. Item 3
         // describes a picture that is not present.
         f.lists["Dalp_Gra/Opisanie_G.0.list"] = {QString(), QStringLiteral(" "), QString(),
                                                  QStringLiteral("Рисунка, която я няма")};
         // Makes the list five items long, so item 4 describes a Grafika_W(4) that does not exist.
         f.lists["Dalp_Gra/Opisanie_G.1.list"].append({QString(), QStringLiteral("Пета рисунка")});
         // Adds a picture with no description item, which the loop bound still reaches.
         f.pictures["Dalp_Gra/Grafika_G.15.jpg"] = QSize(20, 20);
     },
     {QStringLiteral("Dalp_Gra/Opisanie_G.0.list item 1: Dalp_Gra/Grafika_G.1.jpg has no description"),
      QStringLiteral("Dalp_Gra/Opisanie_G.0.list item 3: describes Grafika_G(3), which is no picture of the lesson"),
      QStringLiteral("Dalp_Gra/Opisanie_G.0.list item 15: Dalp_Gra/Grafika_G.15.jpg has no description"),
      QStringLiteral("Dalp_Gra/Opisanie_G.1.list item 4: describes Grafika_W(4), which is no picture of the lesson")}},
    {"TestTableWithFaults",
     [](LessonFiles &f) {
         // Lines 2-27 test the tasks but 3 and 14.
         f.texts["Dalp_Zad/Testowe_L.0.txt"] =
             testTable(kSmallLessonTasks, {3, 14}) + QStringLiteral("task 16\n1 => 2\ntask 3 with -O2\nerror: x\n");
     },
     {QStringLiteral("Dalp_Zad/Testowe_L.0.txt, ред 30: „-O2“ не е опция -DИМЕ или -DИМЕ=СТОЙНОСТ: „task 3 with -O2“"),
      QStringLiteral("Dalp_Zad/Testowe_L.0.txt: task 16 is not a task of the lesson (it has 15)"),
      QStringLiteral("Dalp_Zad/Testowe_L.0.txt: no tests beyond the example for task(s) 3, 14")}},
    {"NoTopicTooManyTermsAndNoTaskAtStart",
     [](LessonFiles &f) {
         // A blank topic.
         f.lists["Dalp_Dis/Plan_Dalp.0.list"][0] = QString();
         // A 28th term makes the count reach the placeholder index. As it lies past the
         // definitions, only the count is reported.
         f.lists["Dalp_Glos/glos_All.0.list"].append(QStringLiteral("Термин 28"));
         // "0" is a valid whole number below 1.
         f.lists["Dalp_Zad/Uslowie_L.0.list"][0] = QStringLiteral("0");
     },
     {QStringLiteral("Dalp_Dis/Plan_Dalp.0.list item 0: the lesson has no topic"),
      QStringLiteral("Dalp_Glos/glos_All.0.list: 28 terms, must be 1-27 (one definition each)"),
      QStringLiteral("Dalp_Zad/Uslowie_L.0.list item 0: no task listed at start")}},
    {"CharactersOutsideWindows1251",
     [](LessonFiles &f) {
         f.texts["Dalp_Dis/Dopyln_M.4.txt"] = QStringLiteral("Страница 4 \U0001F600");
         f.texts["Dalp_Glos/Glos.3.txt"] = QStringLiteral("Термин 3\nПлощ x² – „квадрат“");
         // The character is reported at the list item.
         f.lists["Dalp_Zad/Uslowie_L.2.list"][3] = QStringLiteral("Пример: a ≠ 1");
     },
     {QStringLiteral("Dalp_Dis/Dopyln_M.4.txt line 1: '\U0001F600' cannot be written in Windows-1251"),
      QStringLiteral("Dalp_Glos/Glos.3.txt line 2: '²' cannot be written in Windows-1251"),
      QStringLiteral("Dalp_Zad/Uslowie_L.2.list item 3: '≠' cannot be written in Windows-1251")}},
};

// Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Lessons, SmallLesson, ::testing::ValuesIn(kBrokenLessons),
                         [](const ::testing::TestParamInfo<BrokenLessonCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
