// The lesson window's plan navigation, information and author pages, and the
// lesson picture with its full-size viewer.
#include "Dalp.h"

#include "Dalp_Gra.h"
#include "content/Numbers.h"
#include "content/PictureDescription.h"
#include "content/Store.h"
#include "platform/ControlTable.h"
#include "platform/LiveAccessibility.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <cmath>

namespace lesson {

// findShape gates the lookup: when it rejects the name and index, callers get empty text instead
// of the store's entry.
QString Dalp::pageText(QStringView name, int index) const
{
    return content::findShape(name, index) ? m_store.content().text(name, index) : QString();
}

void Dalp::showPicture(const QImage &picture)
{
    // Either way the screen-reader description below is rebuilt from this same picture, so it
    // never describes an earlier one.
    if (picture.isNull())
        Picture_Da[0]->clear();
    else
        Picture_Da[0]->setPixmap(QPixmap::fromImage(picture));
    platform::describePicture(Picture_Da[0], content::pictureDescription(m_store.content(), picture));
}

void Dalp::List_Da_Click()
{
    if (FeatureFlag(content::Flag::LessonMaterial) < 1)
        return;  // the learning material is forbidden
    const int row = platform::selectedRow(List_Da[0]);
    if (row < 0)
        return;
    // s counts plan lines from 1. select records it as the current point even when that point is
    // already read, so PhaseSecond follows the new line.
    const int s = row + 1;
    const bool startCountdown = m_phase.select(s);

    // The plan entry whose text ends with the selected line; the last one wins.
    const QString line = List_Da[0]->item(row)->text();
    const content::List &plan = m_store.content().list(u"Plan_Dalp", 0);
    int k = 0;
    bool found = false;
    // The loop includes PlanPointCount itself. If entries 2 and 5 both end with the line, k is 5;
    // when none matches, Text_D[1] keeps its previous text.
    for (int i = 0; i <= m_phase.PlanPointCount; ++i) {
        if (plan.item(i).right(line.size()) == line) {
            k = i;
            found = true;
        }
    }
    if (found)
        platform::setFieldText(Text_D[1], pageText(u"Podtochki", k));

    // The number is floored, so 2.7 gives picture 2. Zero or less shows the default picture and
    // leaves PictureShown unchanged, and Picture_Da_Click then ignores clicks.
    PictureNumber = std::floor(m_store.content().list(u"Spi_GR", 3).number(k));
    if (PictureNumber > 0) {
        showPicture(content::lessonPicture(m_store.content(), int(PictureNumber)));
        // With 1, Picture_Da_Click looks the picture up in Grafika_G; with 2, in Grafika_W.
        PictureShown = 1;
    } else {
        showPicture(m_store.content().picture(u"Grafika_W", 1));
    }

    // The plan list is disabled whether or not a countdown started.
    if (startCountdown)
        StartPointCountdown(qint16(s));
    // The student stays with this point until its time has run out.
    if (FeatureFlag(content::Flag::PlanOpenWhileReading) < 1)
        List_Da[0]->setEnabled(false);
    tellUnreadablePictures();
}

void Dalp::Sydyrv_pla_Click(qint16 Index)
{
    platform::setFieldText(Text_D[1], pageText(u"Dopyln_M", Index));
    const content::LessonContent &lesson = m_store.content();
    const QImage &pagesPicture = lesson.picture(u"Grafika_W", 3);
    // Pictures are compared by identity; two empty slots are the same picture.
    if (pagesPicture.cacheKey() != lesson.picture(u"Grafika_W", 1).cacheKey()) {
        showPicture(pagesPicture);
        PictureNumber = 3;
        PictureShown = 2;
    }
    tellUnreadablePictures();
}

void Dalp::awtori_Click(qint16 Index)
{
    platform::setFieldText(Text_D[1], pageText(u"Reklama_Par", Index));
    // Only index 1 brings a picture; other indexes change only the text.
    if (Index == 1) {
        PictureNumber = 2;
        PictureShown = 2;
        showPicture(m_store.content().picture(u"Grafika_W", 2));
        tellUnreadablePictures();
    }
}

void Dalp::Picture_Da_Click()
{
    if (PictureNumber < 1)
        return;
    const int n = int(PictureNumber);
    // Any PictureShown other than 1 or 2, such as 0 before any picture was shown, opens nothing.
    const char16_t *group = PictureShown == 1 ? u"Grafika_G" : PictureShown == 2 ? u"Grafika_W" : nullptr;
    if (!group || !content::findShape(group, n))
        return;
    const QImage &picture = m_store.content().picture(group, n);
    if (picture.isNull())
        return;

    const QSizeF size = platform::pixelsToTwips(picture.size(), this);
    const double w = double(content::roundHalfEven(size.width()));
    const double h = size.height();
    // The lesson window's box already shows the whole picture.
    const QRectF box = platform::twipsGeometry(Picture_Da[0]);
    // Example: in a 3000 by 3000 twip box, a 2500 by 3200 picture is too tall, so the viewer
    // opens.
    if (box.width() > w && box.height() > h)
        return;
    const double m = Dalp_Gra::kMargin;
    // The outer size adds kMargin on each side, 100 twips per dimension.
    m_secondary.pictureViewer().showPicture(picture, QSizeF(w + 2 * m, h + 2 * m));
    m_secondary.pictureViewer().describePicture(content::pictureDescription(m_store.content(), picture));
}

} // namespace lesson
