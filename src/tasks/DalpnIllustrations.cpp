// The tasks window's picture, its full-size view and the full-screen text.
#include "Dalp_n.h"
#include "SmallWindows.h"

#include "appearance/Dalp_Zad.h"
#include "content/PictureDescription.h"
#include "content/Store.h"
#include "platform/ControlTable.h"
#include "platform/LiveAccessibility.h"
#include "platform/Messages.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

namespace tasks {

void Dalp_n::ShowIllustration(int k)
{
    const int source = std::clamp(IllustrationSource, 0, 2);
    const int p = int(std::floor(m_store.content().list(u"Spi_GR", source).number(k)));
    const QImage &picture = content::lessonPicture(m_store.content(), p);
    m_illustrationShown = p > 0 && content::findShape(u"Grafika_G", p) && !picture.isNull();
    if (picture.isNull())
        Picture_Dn[0]->clear();
    else
        Picture_Dn[0]->setPixmap(QPixmap::fromImage(picture));
    platform::tellUnreadablePictures(m_platform.messages, this, m_store.content().newUnreadablePictureFiles(),
                                     Timer_n);
    platform::describePicture(Picture_Dn[0], content::pictureDescription(m_store.content(), picture));
}

void Dalp_n::Picture_Dn_Click()
{
    if (!m_illustrationShown)
        return;  // the empty picture
    const int source = std::clamp(IllustrationSource, 0, 2);
    const int item = source == 0 ? int(SelectedTerm) : selectedTask();
    ZoomPicture = m_store.content().list(u"Spi_GR", source).number(item);
    const QImage &picture = content::lessonPicture(m_store.content(), int(std::floor(ZoomPicture)));
    if (picture.isNull())
        return;
    const QSizeF size = platform::pixelsToTwips(picture.size(), this);
    const QRectF box = platform::twipsGeometry(Picture_Dn[0]);
    if (box.width() > size.width() && box.height() > size.height())
        return;  // the box already shows all of it
    // Room for the frame (2 x 50 twips) and for the frame and caption (3 x 50).
    m_windows.showPicture(picture, size + QSizeF(100, 150),
                          content::pictureDescription(m_store.content(), picture));
}

void Dalp_n::mnu_Pylen_Ekran_Click()
{
    const int field = std::clamp(int(LastFocusField), 0, 4);
    // Only the answer may be edited there; nothing comes back from that window.
    Text_Dn[5]->setPlainText(Text_Dn[field]->toPlainText());
    m_windows.fullScreenText().open(platform::fieldText(Text_Dn[5]), field != 0);
}

} // namespace tasks
