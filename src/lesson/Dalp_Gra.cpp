#include "Dalp_Gra.h"

#include "appearance/ColourNumber.h"
#include "platform/LiveAccessibility.h"
#include "platform/Twips.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace lesson {

Dalp_Gra::Dalp_Gra(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Dalp_Gra"));
    setWindowTitle(QString::fromUtf8(kCaption));
    appearance::setBackgroundNumber(this, appearance::rgbNumber(134, 0, 0));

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
    const QSize whole = picture.size() + QSize(2 * inset, 2 * inset);
    m_scroll->widget()->resize(whole);

    // The outer size includes frame and title bar; once the window has been
    // shown their size is known and is taken off. The client area never cuts
    // the picture off while the screen has room for all of it.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    QSize client = platform::twipsToPixels(outerTwips, this) - frame;
    client = client.expandedTo(whole);
    if (const QScreen *s = screen())
        client = client.boundedTo(s->availableGeometry().size() - frame);
    setFixedSize(client);
    show();
    raise();
    activateWindow();
}

void Dalp_Gra::describePicture(const QString &alternative)
{
    platform::describePicture(Grafika_G0, alternative);
}

} // namespace lesson
