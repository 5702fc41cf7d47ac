#pragma once

#include "List.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QString>
#include <span>
#include <vector>

namespace content {

enum class ItemKind { List, Text, Picture };

// One named group of the lesson content, as the four content windows hold it:
// Plan_Dalp(0), Podtochki(0..23), Grafika_G(0..15), ...
struct GroupShape
{
    const char *window;  // Dalp_Dis, Dalp_Glos, Dalp_Zad or Dalp_Gra
    const char *name;
    ItemKind kind;
    int first;
    int last;
    bool keptSorted = false;  // lists only
};

// Every group of a lesson, with its index range.
std::span<const GroupShape> lessonShape();
// The group that holds item `index` of `name`, or nullptr when there is none.
const GroupShape *findShape(QStringView name, int index);

// Capacities every lesson must respect.
inline constexpr int kMaxPlanPoints = 50;
inline constexpr int kMaxTasks = 35;
inline constexpr int kMaxTerms = 256;

// The fixed lesson content: named lists, texts and pictures addressed by name,
// index and item number. Texts hold their line breaks as carriage return plus
// line feed. An unknown name or an index outside a group's range is a
// programming error: it fails an assertion, and where assertions are off it is
// logged and reads as an empty list, text or picture, and a write to it is lost.
// (An exception could leave a Qt slot, which Qt does not allow.)
class LessonContent
{
public:
    LessonContent();

    List &list(QStringView name, int index);
    const List &list(QStringView name, int index) const;

    QString text(QStringView name, int index) const;
    void setText(QStringView name, int index, const QString &text);

    // A picture given by its file is decoded the first time it is asked for
    // (a lesson holds many pictures and shows one or two at a time); one that
    // turns out unreadable then is empty, and its file is kept for the windows
    // to tell the student.
    const QImage &picture(QStringView name, int index) const;
    // The picture files found unreadable since the last call, each once.
    QStringList newUnreadablePictureFiles();
    void setPicture(QStringView name, int index, const QImage &picture);
    void setPictureFile(QStringView name, int index, const QString &path);

    // The lesson code: item 0 of Spi_GR(2).
    QString lessonCode() const { return list(u"Spi_GR", 2).item(0); }

private:
    struct PictureSlot
    {
        QString file;  // still to be decoded while not empty
        QImage image;
    };
    struct Group
    {
        const GroupShape *shape = nullptr;
        std::vector<List> lists;
        std::vector<QString> texts;
        // Decoding on first use changes no picture a caller can see.
        mutable std::vector<PictureSlot> pictures;
    };
    // The group that holds item `index` of `name`, nullptr (after the failed
    // assertion) when there is none.
    Group *group(QStringView name, ItemKind kind, int index);
    const Group *group(QStringView name, ItemKind kind, int index) const;

    QHash<QString, Group> m_groups;
    mutable QStringList m_unreadableFiles;
    qsizetype m_unreadableTold = 0;
};

// The picture a picture number selects: Grafika_G(p) for p from 1 to 15, the
// empty picture Grafika_W(1) for any other number.
const QImage &lessonPicture(const LessonContent &content, int p);

} // namespace content
