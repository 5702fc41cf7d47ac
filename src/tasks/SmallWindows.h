#pragma once

class QImage;
class QSizeF;
class QString;

namespace appearance {
class Dalp_Zad;
}

namespace tasks {

class Dalp_Glos;

// The small windows that the tasks window opens beside itself. The lesson
// window owns them (it creates, re-creates and closes them for both windows,
// see lesson::SecondaryWindows) and hands them to the tasks window through this
// interface, so that the tasks window needs nothing from the floor above it.
class SmallWindows
{
public:
    virtual ~SmallWindows() = default;

    virtual appearance::Dalp_Zad &fullScreenText() = 0;
    virtual Dalp_Glos &typeAndLevel() = 0;
    // Shows `picture` in the picture viewer, whose outer size becomes
    // `outerTwips` (frame and title bar included), with `alternative` as its
    // text for a screen reader, and brings it forward.
    virtual void showPicture(const QImage &picture, const QSizeF &outerTwips, const QString &alternative) = 0;
};

} // namespace tasks
