// Every caption of every window fits its control at the fonts the windows are
// delivered with: nothing the student reads is cut off.
#include "appearance/Cwiat.h"
#include "appearance/Dalp_Zad.h"
#include "lesson/Dalp_Gra.h"
#include "lesson/SecondaryWindows.h"
#include "platform/ColourNumber.h"
#include "support/LessonWindowFixture.h"
#include "tasks/Dalp_Glos.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace {

// What a caption needs and what its control gives it, in pixels.
struct Fit
{
    QString control;
    QString text;
    QSize needed;
    QSize room;
};

QSize textSize(const QWidget *control, const QString &text)
{
    const QFontMetrics metrics(control->font());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

Fit labelFit(const QLabel *label, const QString &text)
{
    const int margins = 2 * label->margin();
    return {label->objectName(), text, textSize(label, text),
            label->contentsRect().size() - QSize(margins, margins)};
}

Fit optionFit(const QRadioButton *button)
{
    const QStyle *style = button->style();
    const int decoration = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                           + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    return {button->objectName(), button->text(), textSize(button, button->text()) + QSize(decoration, 0),
            button->size()};
}

// The captions of a window's controls: labels and option buttons (what text
// fields show is the lesson's, and they wrap or scroll it).
std::vector<Fit> captionsOf(const QWidget *window)
{
    std::vector<Fit> fits;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty())
            fits.push_back(labelFit(label, label->text()));
        else if (const auto *button = qobject_cast<const QRadioButton *>(control); button && !button->text().isEmpty())
            fits.push_back(optionFit(button));
    }
    return fits;
}

class Captions : public LessonWindowTest
{
};

TEST_F(Captions, EveryCaptionOfEveryWindowFitsItsControl)
{
    lesson::Dalp &w = startWithConfig();
    w.mnu_Cwqt->trigger();
    lesson::SecondaryWindows &s = w.secondaryWindows();
    const std::pair<const char *, const QWidget *> windows[] = {
        {"Dalp", &w},
        {"Dalp_n", &tasks()},
        {"Cwiat", &s.colourWindow()},
        {"Dalp_Glos", &s.typeAndLevel()},
        {"Dalp_Zad", &s.fullScreenText()},
        {"Dalp_Gra", &s.pictureViewer()},
    };
    int captions = 0;
    for (const auto &[name, window] : windows) {
        for (const Fit &fit : captionsOf(window)) {
            ++captions;
            EXPECT_LE(fit.needed.width(), fit.room.width())
                << name << "." << fit.control.toStdString() << " \"" << fit.text.toStdString() << "\"";
            EXPECT_LE(fit.needed.height(), fit.room.height())
                << name << "." << fit.control.toStdString() << " \"" << fit.text.toStdString() << "\"";
        }
    }
    EXPECT_GE(captions, 14);  // the walk found them: "Тема", "План" and the colour window's
}

// The colour code shows a colour made by the sliders, whatever it is; its
// longest texts fit as well as its first one.
TEST_F(Captions, TheColourCodeFitsForEveryColourOfTheSliders)
{
    startWithConfig();
    window->mnu_Cwqt->trigger();
    appearance::Cwiat &c = window->secondaryWindows().colourWindow();
    for (const qint32 colour : {0xFFFFFF, 0xDDDDDD, 0xAAAAAA, 0x888888}) {
        const Fit fit = labelFit(c.Label_Cv[3], platform::colourCodeText(colour));
        EXPECT_LE(fit.needed.width(), fit.room.width()) << fit.text.toStdString();
        EXPECT_LE(fit.needed.height(), fit.room.height()) << fit.text.toStdString();
    }
}

} // namespace
