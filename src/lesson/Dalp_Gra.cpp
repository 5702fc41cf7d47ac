#include "Dalp_Gra.h"

#include "platform/ColourNumber.h"
#include "platform/LiveAccessibility.h"
#include "platform/Twips.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace lesson {

Dalp_Gra::Dalp_Gra(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Dalp_Gra"));
    setWindowTitle(QString::fromUtf8(kCaption));
    platform::setBackgroundNumber(this, platform::rgbNumber(134, 0, 0));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *canvas = new QWidget;
    canvas->setAutoFillBackground(false);
    Grafika_G0 = new QLabel(canvas);
    Grafika_G0->setObjectName(QStringLiteral("Grafika_G(0)"));
    Grafika_G0->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeInTwips(Grafika_G0, QRectF(kInset, kInset, 3495, 3495));
    m_scroll->setWidget(canvas);
    // The keyboard scrolls a large picture with the arrow keys; Escape closes the window.
    m_scroll->setObjectName(QStringLiteral("Grafika_Scroll"));
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_scroll->setAccessibleName(QStringLiteral("Картина в пълен размер"));
    m_scroll->setAccessibleDescription(QStringLiteral("Стрелките превъртат картината, Escape затваря прозореца"));
    Grafika_G0->setAccessibleName(QStringLiteral("Картина"));
    Grafika_G0->setAccessibleDescription(QStringLiteral("Картината от урока в естествения ѝ размер"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

void Dalp_Gra::showPicture(const QImage &picture, const QSizeF &outerTwips)
{
    Grafika_G0->setPixmap(QPixmap::fromImage(picture));
    Grafika_G0->resize(picture.size());
    const int inset = platform::twipsToPixels(QSizeF(kInset, kInset), this).width();
    m_whole = picture.size() + QSize(2 * inset, 2 * inset);
    m_scroll->widget()->resize(m_whole);
    m_outer = platform::twipsToPixels(outerTwips, this);

    // The native window exists before it is first shown, so that the platform
    // can tell its frame and the first opening has the size of every later one.
    create();
    fitToOuterSize();
    show();
    raise();
    activateWindow();
}

QSize Dalp_Gra::frameExtent() const
{
    const QWindow *window = windowHandle();
    if (!window)
        return {};
    const QMargins m = window->frameMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void Dalp_Gra::fitToOuterSize()
{
    // The client area never cuts the picture off while the screen has room
    // for all of it.
    const QSize frame = frameExtent();
    QSize client = (m_outer - frame).expandedTo(m_whole);
    if (const QScreen *s = screen())
        client = client.boundedTo(s->availableGeometry().size() - frame);
    m_fittedFrame = frame;
    setFixedSize(client);
}

void Dalp_Gra::moveEvent(QMoveEvent *event)
{
    // A window manager frames the window only once it is on the screen, and
    // then moves it: the size follows the frame it really got.
    QWidget::moveEvent(event);
    if (!m_outer.isEmpty() && frameExtent() != m_fittedFrame)
        fitToOuterSize();
}

void Dalp_Gra::describePicture(const QString &alternative)
{
    platform::describePicture(Grafika_G0, alternative);
}

} // namespace lesson
