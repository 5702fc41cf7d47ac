// The lesson window's controls and menus: the tables that describe them
// (geometry in twips, captions, tooltips, accessible names, tab order, menu
// keys) and the code that makes the widgets from them.
#include "Dalp.h"

#include "platform/Accessibility.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "platform/LiveAccessibility.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace lesson {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuSpec;

// The window background, the background of Text_D and List_Da, and the colour of the "Тема" and
// "План" labels; all are used by createControls and kControls.
constexpr qint32 kWindowColour = platform::rgbNumber(128, 0, 0);
constexpr qint32 kFieldColour = platform::rgbNumber(0, 128, 0);
constexpr qint32 kButtonColour = platform::rgbNumber(192, 0, 0);

// Controls of the lesson window; geometry in twips of its design client area.
// The two clear labels come before the tape bars, so the bars lie over them.
const ControlSpec kControls[] = {
    {"Text_D", 0, ControlKind::TextField, 1150, 160, 10000, 900, "", " Тема на урока", kFieldColour},
    {"Text_D", 1, ControlKind::MultiLineText, 1845, 2505, 9360, 4305,
     "Съдържание на избраната точка/подточка от урока\r\n",
     " Имате ограничено време да запишете темата и плана на урока! Използвайте бутон \"Фокус\"", kFieldColour},
    {"Text_D", 2, ControlKind::TextField, 120, 120, 600, 400, "Обор\r\nотно\r\n", "", kFieldColour, true},
    {"Picture_Da", 0, ControlKind::Picture, 150, 2520, 1545, 2160, "",
     " Щракнете с десен бутон, за да видите изображението в пълен размер "},
    {"Label_D", 0, ControlKind::Label, 100, 1200, 735, 420, "План", " Планът на урока, трябва да бъде записан. ",
     kButtonColour},
    {"Label_D", 1, ControlKind::ClearLabel, 360, 7200, 11000, 355, "", ""},
    {"Label_D", 2, ControlKind::ClearLabel, 11400, 495, 1195, 5000, "",
     "Показва оставащащото време, за което трябва да се напише заглавието и плана на урока"},
    {"Label_D", 3, ControlKind::Label, 100, 165, 735, 420, "Тема",
     " Ако нямате къде или с какво да пишете, моля заповядайте на дъската. Там има и място, и тебешир.",
     kButtonColour},
    {"List_Da", 0, ControlKind::List, 1150, 1200, 10000, 1200, "", "План на урока - точка/подточка ", kFieldColour},
    {"Shape_Lenta", 0, ControlKind::Shape, 11500, 495, 195, 5000, "", "", platform::rgbNumber(0xC0, 0xC0, 0x00)},
    {"Shape_Lenta", 1, ControlKind::Shape, 11500, 5500, 195, 15, "", "", platform::rgbNumber(0xE0, 0xE0, 0xE0)},
    {"Shape_Lenta", 2, ControlKind::Shape, 360, 7200, 11000, 195, "", "", platform::rgbNumber(0xC0, 0x00, 0x00)},
    {"Shape_Lenta", 3, ControlKind::Shape, 360, 7200, 15, 195, "", "", platform::rgbNumber(0x00, 0xC0, 0x00)},
};

// The fields are the name, the index within its group (-1 for a single item), the parent menu
// (nullptr for the menu bar) and the caption. The Sydyrv_pla and awtori indices match the array
// slots 1..9 and 1..3 that createMenus fills.
const MenuSpec kMenus[] = {
    {"Izhod", -1, nullptr, "Изход"},
    {"mnu_Fokus", -1, nullptr, "Фокус"},
    {"mnu_Cwqt", -1, nullptr, "Цвят/шрифт"},
    {"mnu_Wyprosi", -1, nullptr, "Задачи/Речник"},
    {"mnu_Sydyrv_plan", -1, nullptr, "Информация за урока"},
    {"Sydyrv_pla", 1, "mnu_Sydyrv_plan", "Допълнителен материал"},
    {"Sydyrv_pla", 2, "mnu_Sydyrv_plan", "Използвана литература & Internet site"},
    {"Sydyrv_pla", 3, "mnu_Sydyrv_plan", "Държавни образователни изисквания"},
    {"Sydyrv_pla", 4, "mnu_Sydyrv_plan", "Продължителност на урока"},
    {"Sydyrv_pla", 5, "mnu_Sydyrv_plan", "Цел на урока"},
    {"Sydyrv_pla", 6, "mnu_Sydyrv_plan", "Междупредметни връзки"},
    {"Sydyrv_pla", 7, "mnu_Sydyrv_plan", "Вътрешно предметни връзки"},
    {"Sydyrv_pla", 8, "mnu_Sydyrv_plan", "Необходими пособия"},
    {"Sydyrv_pla", 9, "mnu_Sydyrv_plan", "Ход на урока"},
    {"awtor0", -1, nullptr, "Автори"},
    {"awtori", 1, "awtor0", "Спонсор"},
    {"awtori", 2, "awtor0", "Автор на урока"},
    {"awtori", 3, "awtor0", "За програмата"},
};

// What a screen reader says for the lesson window's controls.
const platform::AccessibleSpec kAccessible[] = {
    {"Text_D(0)", "Тема на урока", "Темата на урока"},
    {"List_Da(0)", "План на урока",
     "Точките и подточките на плана. Изборът на ред показва текста и картината му и пуска времето за четене"},
    {"Picture_Da(0)", "Картина към точката",
     "Картината към избраната точка. Enter или десен бутон на мишката я показва в пълен размер"},
    {"Text_D(1)", "Съдържание на точката", "Съдържанието на избраната точка или подточка от плана"},
    {"Text_D(2)", "Текст за цял екран", "Скритото поле, през което съдържанието на точката отива на цял екран"},
    {"Label_D(3)", "Тема"},
    {"Label_D(0)", "План"},
    {"Label_D(1)", "Лента на плана",
     "Зелената част показва прочетената част от плана, а червената — оставащата"},
    {"Label_D(2)", "Лента на точката",
     "Показва оставащото време за записване на темата и плана и за четене на точката"},
    {"Shape_Lenta(0)", "Оставащо време за точката", "Маслинената част на лентата на точката"},
    {"Shape_Lenta(1)", "Изминало време за точката", "Сивата част на лентата на точката"},
    {"Shape_Lenta(2)", "Непрочетена част от плана", "Червената част на лентата на плана"},
    {"Shape_Lenta(3)", "Прочетена част от плана", "Зелената част на лентата на плана"},
};

// Only these four controls take part in the tab order. The hidden Text_D(2), the labels and the
// tape bars are left out, so Tab never lands on them.
const char *const kTabOrder[] = {"Text_D(0)", "List_Da(0)", "Picture_Da(0)", "Text_D(1)"};

// Each menu of the bar gets two key sequences, one with a Cyrillic letter and one with a Latin
// letter, so it opens from either keyboard layout. The items under "Информация за урока" and
// "Автори" get none.
const platform::MenuKeySpec kMenuKeys[] = {
    {"Izhod", "Alt+И; Alt+I"},          {"mnu_Fokus", "Alt+Ф; Alt+F"},
    {"mnu_Cwqt", "Alt+Ц; Alt+C"},       {"mnu_Wyprosi", "Alt+З; Alt+Z"},
    {"mnu_Sydyrv_plan", "Alt+Н; Alt+N"}, {"awtor0", "Alt+А; Alt+A"},
};

} // namespace

void Dalp::createControls()
{
    // The window background is set before the controls are made, so the bare client area shows it
    // between them.
    platform::setBackgroundNumber(this, kWindowColour);
    // Every control is made on the central widget, which is what the event filter treats as the
    // client area. The controls are made in table order, so the clear labels lie under the tape
    // bars.
    const platform::Controls c = platform::createControls(centralWidget(), kControls);
    // Each bindGroup fills a control array by index from the made controls. For example,
    // Shape_Lenta[0..3] come from the four Shape_Lenta rows.
    platform::bindGroup(c, "List_Da", List_Da);
    platform::bindGroup(c, "Text_D", Text_D);
    platform::bindGroup(c, "Picture_Da", Picture_Da);
    platform::bindGroup(c, "Label_D", Label_D);
    platform::bindGroup(c, "Shape_Lenta", Shape_Lenta);
    // Only the topic, the point text and the plan list get the 12-point font and the system
    // window-text colour. Text_D(2) and the labels keep what the table gives them.
    const QFont textFont(QStringLiteral("Times New Roman"), 12);
    for (QWidget *w : {static_cast<QWidget *>(Text_D[0]), static_cast<QWidget *>(Text_D[1]),
                       static_cast<QWidget *>(List_Da[0])}) {
        w->setFont(textFont);
        platform::setTextColourNumber(w, platform::kSystemWindowText);
    }
    // Descriptions are attached after the controls exist, since they are found by the names in
    // kAccessible.
    platform::describeControls(this, kAccessible);
    // Labels 1 and 2 are the tape labels whose share showTapes sets through setTapeShare as the
    // bars change.
    platform::exposeTape(Label_D[1]);
    platform::exposeTape(Label_D[2]);
    // The tab order is set last, once all four controls in kTabOrder exist.
    platform::setTabOrder(this, kTabOrder);
}

void Dalp::createMenus()
{
    // The menus are made from kMenus in table order, so each group's items follow their parent.
    const platform::Menus m = platform::createMenus(menuBar(), kMenus);
    // Keys are attached by menu name, and only to the menus named in kMenuKeys.
    platform::setMenuKeys(this, m, kMenuKeys);
    Izhod = m.value(QStringLiteral("Izhod"));
    mnu_Fokus = m.value(QStringLiteral("mnu_Fokus"));
    mnu_Cwqt = m.value(QStringLiteral("mnu_Cwqt"));
    mnu_Wyprosi = m.value(QStringLiteral("mnu_Wyprosi"));
    mnu_Sydyrv_plan = m.value(QStringLiteral("mnu_Sydyrv_plan"));
    awtor0 = m.value(QStringLiteral("awtor0"));
    // The grouped items are looked up by the name controlName builds from the group and index. The
    // loops use the same ranges as kMenus, 1..9 and 1..3.
    for (int k = 1; k <= 9; ++k)
        Sydyrv_pla[k] = m.value(platform::controlName("Sydyrv_pla", k));
    for (int k = 1; k <= 3; ++k)
        awtori[k] = m.value(platform::controlName("awtori", k));
}

} // namespace lesson
