#include "PictureDescription.h"

#include "LessonContent.h"

#include <QImage>

namespace content {

QString pictureDescription(const LessonContent &content, const QImage &picture)
{
    if (picture.isNull())
        return {};
    // The three pictures of the pages first: they are few, and looking at a
    // slot decodes its picture.
    const GroupShape *lessonPictures = findShape(u"Grafika_G", 1);
    const struct
    {
        const char16_t *group;
        int last;
        int descriptions;  // index of the Opisanie_G list
    } groups[] = {{u"Grafika_W", 3, 1}, {u"Grafika_G", lessonPictures ? lessonPictures->last : 0, 0}};
    for (const auto &g : groups) {
        for (int k = 1; k <= g.last; ++k) {
            if (content.picture(g.group, k).cacheKey() == picture.cacheKey())
                return content.list(u"Opisanie_G", g.descriptions).item(k).trimmed();
        }
    }
    return {};
}

} // namespace content
