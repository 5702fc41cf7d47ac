// The lesson window's ways to the other windows: the tasks window and the
// colour and font window.
#include "Dalp.h"

#include "appearance/Cwiat.h"
#include "appearance/Dalp_Zad.h"
#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "tasks/Dalp_n.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

namespace lesson {

void Dalp::mnu_Wyprosi_Click()
{
    // The timer stops first, so no once-a-second step runs while the lesson is away.
    Timer1->stop();
    m_store.activity().note(content::Activity::TasksOpened);
    hide();
    tasks::Dalp_n &t = tasksWindow();
    t.enter();
    t.show();
}

void Dalp::mnu_Cwqt_Click()
{
    FillAppearanceList();
    appearance::Cwiat &colours = m_secondary.colourWindow();
    colours.show();
    colours.raise();
    colours.activateWindow();
}

void Dalp::FillAppearanceList()
{
    // The topic field and the "Тема" button stand for all fields and buttons of their kind.
    using Item = content::AppearanceItem;
    content::List &look = m_store.appearance();
    look.setItem(Item::FontFace, Text_D[0]->font().family());
    look.setItem(Item::FontSize, content::decimalText(std::round(Text_D[0]->font().pointSizeF() * 10000) / 10000));
    look.setItem(Item::WindowColour, QString::number(platform::backgroundNumber(this)));
    look.setItem(Item::TextColour, QString::number(platform::textColourNumber(Text_D[0])));
    look.setItem(Item::TextBackground, QString::number(platform::backgroundNumber(Text_D[0])));
    look.setItem(Item::ButtonColour, QString::number(platform::backgroundNumber(Label_D[3])));
}

appearance::AppearanceTargets Dalp::appearanceTargets()
{
    tasks::Dalp_n &t = tasksWindow();
    appearance::Dalp_Zad *fullScreen = m_secondary.fullScreenTextIfOpen();
    appearance::AppearanceTargets targets;
    targets.windows = {this, &t};
    if (fullScreen)
        targets.windows.push_back(fullScreen);
    targets.tapeLabels = {Label_D[1], Label_D[2]};
    targets.pictures = {Picture_Da[0], t.picture()};
    targets.buttons = {Label_D[0], Label_D[3]};
    targets.textFields = {Text_D[0], Text_D[1], List_Da[0]};
    if (fullScreen)
        targets.textFields.push_back(fullScreen->Obsho_Pole);
    targets.fontFields = {Text_D[0], Text_D[1], List_Da[0]};
    for (QWidget *field : t.textFieldsForAppearance()) {
        targets.textFields.push_back(field);
        targets.fontFields.push_back(field);
    }
    return targets;
}

} // namespace lesson
