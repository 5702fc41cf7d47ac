#pragma once

#include <QString>

class QImage;

namespace content {

class LessonContent;

// The text alternative of a picture the lesson shows, for a screen reader:
// item k of Opisanie_G(0) describes Grafika_G(k), item k of Opisanie_G(1)
// describes Grafika_W(k). The picture is found by identity among the
// lesson's pictures; an empty picture, or one without a text, has none.
QString pictureDescription(const LessonContent &content, const QImage &picture);

} // namespace content
