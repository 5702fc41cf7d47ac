#pragma once

#include <QWidget>

class QImage;
class QLabel;
class QMoveEvent;
class QScrollArea;

namespace lesson {

// The picture viewer: shows one lesson picture at its natural size in a small
// window beside the lesson, without blocking it. The window is as large as the
// picture plus a margin; a picture larger than the screen gets scroll bars, so
// every part of it can still be seen at full size.
class Dalp_Gra : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Пълен размер на графиката";
    // Margin around the picture, included in the window's outer size (twips).
    static constexpr double kMargin = 50;
    // Where the display sits in the window (twips).
    static constexpr double kInset = 20;

    explicit Dalp_Gra(QWidget *parent = nullptr);

    // The display, empty until a picture is shown.
    QLabel *Grafika_G0 = nullptr;

    // Shows `picture` and gives the window the outer size `outerTwips`
    // (frame and title bar included), then brings it forward.
    void showPicture(const QImage &picture, const QSizeF &outerTwips);
    // The text alternative of the picture shown, for a screen reader.
    void describePicture(const QString &alternative);

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    // The frame and title bar as far as the platform knows them (pixels).
    QSize frameExtent() const;
    // Sizes the client area so that, with the frame, the window has the outer
    // size asked for.
    void fitToOuterSize();

    QScrollArea *m_scroll = nullptr;
    QSize m_outer;          // the outer size asked for (pixels)
    QSize m_whole;          // the picture with its inset all round (pixels)
    QSize m_fittedFrame;    // the frame the client size was last computed with
};

} // namespace lesson
