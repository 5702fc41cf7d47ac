/*
 * Holds every list, text and picture of a lesson in a hash keyed by name and kind. The constructor
 * creates each group's slots up front from the shape table. Every accessor goes through group(),
 * which checks the name, kind and index against the slot vectors. On a miss it reports and falls
 * back to a shared scratch list, an empty string or a static empty picture. Pictures set by file
 * are decoded lazily inside the const picture(), and the paths that fail to decode are queued for
 * newUnreadablePictureFiles, which hands each one out once.
 */
#include "LessonContent.h"

#include <QtGlobal>
#include <array>
#include <utility>

namespace content {

namespace {

// The Wremena rows share one name and kind, so they all land in one group, which the constructor
// sizes to the largest last index.
constexpr std::array<GroupShape, 17> kShape{{
    // Plan and lesson texts.
    {"Dalp_Dis", "Plan_Dalp", ItemKind::List, 0, 0},
    {"Dalp_Dis", "Podtochki", ItemKind::Text, 0, 23},
    {"Dalp_Dis", "Dopyln_M", ItemKind::Text, 0, 9},
    {"Dalp_Dis", "Reklama_Par", ItemKind::Text, 1, 3},
    // Dictionary, timing and classification; Wremena(3) and (5) keep their lines sorted.
    {"Dalp_Glos", "glos_All", ItemKind::List, 0, 0},
    {"Dalp_Glos", "Glos", ItemKind::Text, 0, 28},
    {"Dalp_Glos", "Wremena", ItemKind::List, 0, 2},
    {"Dalp_Glos", "Wremena", ItemKind::List, 3, 3, true},
    {"Dalp_Glos", "Wremena", ItemKind::List, 4, 4},
    {"Dalp_Glos", "Wremena", ItemKind::List, 5, 5, true},
    {"Dalp_Glos", "Wremena", ItemKind::List, 6, 6},
    // Tasks.
    {"Dalp_Zad", "Uslowie_L", ItemKind::List, 0, kMaxTasks},
    {"Dalp_Zad", "Redowe_L", ItemKind::List, 0, 2},
    // The tests of the tasks beyond the examples of their conditions (TaskTests.h).
    {"Dalp_Zad", "Testowe_L", ItemKind::Text, 0, 0},
    // Pictures and picture numbers.
    {"Dalp_Gra", "Grafika_G", ItemKind::Picture, 0, 15},
    {"Dalp_Gra", "Spi_GR", ItemKind::List, 0, 3},
    // Text alternatives of the pictures, read by screen readers: item k of
    // list 0 describes Grafika_G(k), item k of list 1 describes Grafika_W(k).
    {"Dalp_Gra", "Opisanie_G", ItemKind::List, 0, 1},
}};

// Grafika_W(1..3) sits beside Grafika_G in the picture store.
constexpr GroupShape kGrafikaW{"Dalp_Gra", "Grafika_W", ItemKind::Picture, 1, 3};

// The kind is part of the key, so one name used as a list and as a text would map to two groups.
// Example: Plan_Dalp as a List becomes "Plan_Dalp/0".
QString keyOf(QStringView name, ItemKind kind)
{
    return name.toString() + QLatin1Char('/') + QString::number(int(kind));
}

void reportMissing(QStringView name, int index)
{
    // With assertions on, Q_ASSERT_X stops the program here. Otherwise the message is logged and
    // the caller falls back to an empty item.
    const QByteArray what = QStringLiteral("no lesson content %1(%2)").arg(name).arg(index).toUtf8();
    Q_ASSERT_X(false, "LessonContent", what.constData());
    qCritical("LessonContent: %s", what.constData());
}

// What a missing item reads as. The writable list is emptied on every use, so
// that nothing written into it is read back.
List &scratchList()
{
    static List scratch;
    scratch = List();
    return scratch;
}

const QImage &emptyPicture()
{
    static const QImage empty;
    return empty;
}

} // namespace

std::span<const GroupShape> lessonShape()
{
    // Built once, on the first call: the 17 table rows followed by Grafika_W, so findShape and the
    // constructor see 18 shapes.
    static const std::vector<GroupShape> all = [] {
        std::vector<GroupShape> v(kShape.begin(), kShape.end());
        v.push_back(kGrafikaW);
        return v;
    }();
    return all;
}

const GroupShape *findShape(QStringView name, int index)
{
    // The first match wins. For Wremena the index picks the row, e.g. index 4 matches the 4..4
    // row.
    for (const GroupShape &g : lessonShape())
        if (name == QLatin1StringView(g.name) && index >= g.first && index <= g.last)
            return &g;
    return nullptr;
}

LessonContent::LessonContent()
{
    for (const GroupShape &shape : lessonShape()) {
        // operator[] creates the group the first time its key is seen. Later shapes with the same
        // key reuse it.
        Group &g = m_groups[keyOf(QString::fromLatin1(shape.name), shape.kind)];
        g.shape = &shape;  // Wremena spans several shapes; the index check below uses the full range
        const int size = shape.last + 1;
        switch (shape.kind) {
        case ItemKind::List:
            // The vector only grows, so later Wremena rows keep the lists that earlier rows
            // created. After all five rows the group holds 7 lists, 0 to 6, and g.shape is the
            // 6..6 row.
            if (int(g.lists.size()) < size)
                g.lists.resize(size);
            // Each list in the row's range is rebuilt with the row's keptSorted setting, which is
            // true only for Wremena(3) and Wremena(5).
            for (int i = shape.first; i <= shape.last; ++i)
                g.lists[i] = List(shape.keptSorted);
            break;
        case ItemKind::Text:
            g.texts.resize(size);
            break;
        case ItemKind::Picture:
            g.pictures.resize(size);
            break;
        }
    }
}

LessonContent::Group *LessonContent::group(QStringView name, ItemKind kind, int index)
{
    // Delegates to the const overload, so both overloads share one set of checks.
    return const_cast<Group *>(std::as_const(*this).group(name, kind, index));
}

const LessonContent::Group *LessonContent::group(QStringView name, ItemKind kind, int index) const
{
    const auto it = m_groups.constFind(keyOf(name, kind));
    // A negative index is refused here, before it is converted to size_t below.
    if (it == m_groups.cend() || index < 0) {
        reportMissing(name, index);
        return nullptr;
    }
    const Group &g = *it;
    const size_t size = kind == ItemKind::List ? g.lists.size()
                        : kind == ItemKind::Text ? g.texts.size()
                                                 : g.pictures.size();
    // Lists are checked from 0 because a shared group's shape is only its last row. Texts and
    // pictures use their row's first index, so Reklama_Par(0) is refused even though its vector
    // has a slot 0.
    const int first = (kind == ItemKind::List) ? 0 : g.shape->first;
    if (index < first || size_t(index) >= size) {
        reportMissing(name, index);
        return nullptr;
    }
    return &g;
}

List &LessonContent::list(QStringView name, int index)
{
    Group *g = group(name, ItemKind::List, index);
    return g ? g->lists[index] : scratchList();
}

const List &LessonContent::list(QStringView name, int index) const
{
    const Group *g = group(name, ItemKind::List, index);
    return g ? g->lists[index] : scratchList();
}

QString LessonContent::text(QStringView name, int index) const
{
    const Group *g = group(name, ItemKind::Text, index);
    return g ? g->texts[index] : QString();
}

void LessonContent::setText(QStringView name, int index, const QString &text)
{
    if (Group *g = group(name, ItemKind::Text, index))
        g->texts[index] = text;
}

const QImage &LessonContent::picture(QStringView name, int index) const
{
    const Group *g = group(name, ItemKind::Picture, index);
    if (!g)
        return emptyPicture();
    // The slot vector is mutable, which lets this const method store the decoded image.
    PictureSlot &slot = g->pictures[index];
    if (!slot.file.isEmpty()) {
        // The path is cleared before loading, so a file that fails is tried only once and its slot
        // keeps an empty image.
        const QString file = std::exchange(slot.file, QString());
        // The contains check lists each unreadable path at most once.
        if (!slot.image.load(file) && !m_unreadableFiles.contains(file))
            m_unreadableFiles.append(file);
    }
    return slot.image;
}

QStringList LessonContent::newUnreadablePictureFiles()
{
    // Returns only the entries after those already handed out. Example: with 3 recorded and 2
    // told, only the third comes back.
    const QStringList files = m_unreadableFiles.mid(m_unreadableTold);
    m_unreadableTold = m_unreadableFiles.size();
    return files;
}

void LessonContent::setPicture(QStringView name, int index, const QImage &picture)
{
    if (Group *g = group(name, ItemKind::Picture, index))
        g->pictures[index] = PictureSlot{QString(), picture};
}

void LessonContent::setPictureFile(QStringView name, int index, const QString &path)
{
    // Any image already in the slot is dropped; the new file is decoded on the next picture()
    // call.
    if (Group *g = group(name, ItemKind::Picture, index))
        g->pictures[index] = PictureSlot{path, QImage()};
}

const QImage &lessonPicture(const LessonContent &content, int p)
{
    // findShape accepts Grafika_G indexes 0 to 15, and p > 0 rules out 0. So p = 0 and p = 16 both
    // select Grafika_W(1).
    const GroupShape *g = findShape(u"Grafika_G", p);
    return (p > 0 && g) ? content.picture(u"Grafika_G", p) : content.picture(u"Grafika_W", 1);
}

} // namespace content
