#include "Dalp.h"

#include "LessonMessages.h"
#include "SessionReport.h"
#include "appearance/ColourNumber.h"
#include "content/LessonConfig.h"
#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/Accessibility.h"
#include "platform/ControlTable.h"
#include "platform/Twips.h"
#include "tasks/Dalp_n.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QTimer>

namespace lesson {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuSpec;

constexpr qint32 kWindowColour = appearance::rgbNumber(128, 0, 0);
constexpr qint32 kFieldColour = appearance::rgbNumber(0, 128, 0);
constexpr qint32 kButtonColour = appearance::rgbNumber(192, 0, 0);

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
    {"Shape_Lenta", 0, ControlKind::Shape, 11500, 495, 195, 5000, "", "", appearance::rgbNumber(0xC0, 0xC0, 0x00)},
    {"Shape_Lenta", 1, ControlKind::Shape, 11500, 5500, 195, 15, "", "", appearance::rgbNumber(0xE0, 0xE0, 0xE0)},
    {"Shape_Lenta", 2, ControlKind::Shape, 360, 7200, 11000, 195, "", "", appearance::rgbNumber(0xC0, 0x00, 0x00)},
    {"Shape_Lenta", 3, ControlKind::Shape, 360, 7200, 15, 195, "", "", appearance::rgbNumber(0x00, 0xC0, 0x00)},
};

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

const char *const kTabOrder[] = {"Text_D(0)", "List_Da(0)", "Picture_Da(0)", "Text_D(1)"};

const platform::MenuKeySpec kMenuKeys[] = {
    {"Izhod", "Alt+И; Alt+I"},          {"mnu_Fokus", "Alt+Ф; Alt+F"},
    {"mnu_Cwqt", "Alt+Ц; Alt+C"},       {"mnu_Wyprosi", "Alt+З; Alt+Z"},
    {"mnu_Sydyrv_plan", "Alt+Н; Alt+N"}, {"awtor0", "Alt+А; Alt+A"},
};

} // namespace

Dalp::Dalp(content::Store &store, platform::Platform platform, QWidget *parent)
    : QMainWindow(parent), m_store(store), m_platform(platform)
{
    setObjectName(QStringLiteral("Dalp"));
    setWindowTitle(QString::fromUtf8(kDesignCaption));
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    appearance::setBackgroundNumber(this, kWindowColour);
    createControls();
    createMenus();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connectHandlers();

    m_planSort.add(QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен за план на урока - да са подредени"));
    platform::openMaximized(this);
    Form_Load();
}

Dalp::~Dalp() = default;

void Dalp::createControls()
{
    const platform::Controls c = platform::createControls(centralWidget(), kControls);
    platform::bindGroup(c, "List_Da", List_Da);
    platform::bindGroup(c, "Text_D", Text_D);
    platform::bindGroup(c, "Picture_Da", Picture_Da);
    platform::bindGroup(c, "Label_D", Label_D);
    platform::bindGroup(c, "Shape_Lenta", Shape_Lenta);
    const QFont textFont(QStringLiteral("Times New Roman"), 12);
    for (QWidget *w : {static_cast<QWidget *>(Text_D[0]), static_cast<QWidget *>(Text_D[1]),
                       static_cast<QWidget *>(List_Da[0])}) {
        w->setFont(textFont);
        appearance::setTextColourNumber(w, appearance::kSystemWindowText);
    }
    platform::describeControls(this, kAccessible);
    platform::setTabOrder(this, kTabOrder);
}

void Dalp::createMenus()
{
    const platform::Menus m = platform::createMenus(menuBar(), kMenus);
    platform::setMenuKeys(this, m, kMenuKeys);
    Izhod = m.value(QStringLiteral("Izhod"));
    mnu_Fokus = m.value(QStringLiteral("mnu_Fokus"));
    mnu_Cwqt = m.value(QStringLiteral("mnu_Cwqt"));
    mnu_Wyprosi = m.value(QStringLiteral("mnu_Wyprosi"));
    mnu_Sydyrv_plan = m.value(QStringLiteral("mnu_Sydyrv_plan"));
    awtor0 = m.value(QStringLiteral("awtor0"));
    for (int k = 1; k <= 9; ++k)
        Sydyrv_pla[k] = m.value(platform::controlName("Sydyrv_pla", k));
    for (int k = 1; k <= 3; ++k)
        awtori[k] = m.value(platform::controlName("awtori", k));
}

void Dalp::connectHandlers()
{
    connect(Izhod, &QAction::triggered, this, &Dalp::Izhod_Click);
    connect(mnu_Fokus, &QAction::triggered, this, &Dalp::mnu_Fokus_Click);
    connect(mnu_Wyprosi, &QAction::triggered, this, &Dalp::mnu_Wyprosi_Click);
    connect(mnu_Cwqt, &QAction::triggered, this, &Dalp::mnu_Cwqt_Click);
    m_secondary.setAppearanceTargets([this] { return appearanceTargets(); });
    for (qint16 k = 1; k <= 9; ++k)
        connect(Sydyrv_pla[k], &QAction::triggered, this, [this, k] { Sydyrv_pla_Click(k); });
    for (qint16 k = 1; k <= 3; ++k)
        connect(awtori[k], &QAction::triggered, this, [this, k] { awtori_Click(k); });
    platform::onSelectionChange(List_Da[0], [this] { List_Da_Click(); });
    centralWidget()->installEventFilter(this);
    Picture_Da[0]->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, &Dalp::Timer1_Timer);
}

tasks::Dalp_n &Dalp::tasksWindow()
{
    if (!m_tasks) {
        m_tasks = std::make_unique<tasks::Dalp_n>(m_store, m_platform, m_secondary);
        connect(m_tasks.get(), &tasks::Dalp_n::returnToLesson, this, [this] {
            Timer1->start();
            show();
        });
    }
    return *m_tasks;
}

int Dalp::FeatureFlag(int k) const
{
    return m_store.FeatureFlag(k);
}

void Dalp::Form_Load()
{
    content::LessonContent &lesson = m_store.content();
    const int planPoints = lesson.list(u"Plan_Dalp", 0).count() - 1;
    BuildLayoutTable();
    LoadLessonConfig();

    // Saving is offered only from a removable or fixed disk.
    const auto drive = int(CurrentDriveType());
    if (drive < 1 || drive > 2)
        tasksWindow().zap_resheshenie->setEnabled(false);

    ApplyFeatureFlags();

    // The counters and the reading time of every point.
    m_phase.start(planPoints, lesson.list(u"Wremena", 2));

    if (FeatureFlag(16) == 0)
        mnu_Wyprosi->setEnabled(false);

    const content::List &summary = m_store.configSummary();
    setWindowTitle(windowTitle() + QLatin1Char(' ') + lesson.list(u"Plan_Dalp", 0).item(0)
                   + QStringLiteral("  Версия ") + versionText() + QStringLiteral(" от ") + summary.item(10));

    InitTapes();
    PictureShown = 0;
    FillPlanList();

    tasks::Dalp_n &tasks = tasksWindow();
    if (FeatureFlag(14) == 1 || tasks.taskListCount() < lesson.list(u"Uslowie_L", 0).count() - 1)
        tasks.mnu_All_zadachi->setEnabled(true);

    m_store.sessionRecord().setItem(2, QStringLiteral("0"));
    // The timer starts once every value its ticks read has been set.
    Timer1->start();
}

QString Dalp::versionText() const
{
    // The version number / 100 with a leading space when not negative, no
    // leading zero before the point and no trailing zeros: " .96", " 1.2", " 1".
    const double version = m_store.configSummary().number(3) / 100.0;
    QString text = QString::number(std::abs(version), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return (version < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}

void Dalp::LoadLessonConfig()
{
    content::LessonConfigReader reader(m_store, m_platform.files, tasksWindow());
    switch (reader.LoadLessonConfig()) {
    case content::ConfigStatus::Loaded:
        break;
    case content::ConfigStatus::Missing:
    case content::ConfigStatus::OtherLesson:
        Greska_Otgowor1(1);
        break;
    case content::ConfigStatus::WrongLength:
        Greska_Otgowor1(3);
        break;
    }
}

void Dalp::ApplyFeatureFlags()
{
    tasks::Dalp_n &t = tasksWindow();
    if (FeatureFlag(1) < 1)
        t.List_Dn[1]->setEnabled(false);
    if (FeatureFlag(3) < 1)
        t.Chasownik_Label[0]->setVisible(false);
    t.FillTermList();
    if (FeatureFlag(4) < 1) {
        t.List_Dn[0]->setEnabled(false);
        platform::setFieldText(t.Text_Dn[1], QStringLiteral("Достъпът до речника е забранен!"));
    } else {
        t.List_Dn[0]->setCurrentRow(int(m_store.sessionRecord().number(1)));
    }
    if (FeatureFlag(7) < 1)
        mnu_Cwqt->setEnabled(false);
    if (FeatureFlag(8) < 1)
        t.setLevelListEnabled(false);
    if (FeatureFlag(26) < 1)
        t.setTypeListEnabled(false);
    if (FeatureFlag(9) < 1)
        Sydyrv_pla[1]->setEnabled(false);
    if (FeatureFlag(10) < 1) {
        List_Da[0]->setEnabled(false);
        platform::setFieldText(Text_D[1], QStringLiteral("Достъпът до учебния материал е забранен!"));
    }
    if (FeatureFlag(11) < 1)
        t.mnu_ZapReshen[2]->setEnabled(false);
    if (FeatureFlag(13) < 1) {
        Shape_Lenta[0]->setVisible(false);
        Shape_Lenta[1]->setVisible(false);
    }
    const bool conditionAndAnswer = FeatureFlag(15) >= 1;
    t.mnu_ZapReshen[1]->setVisible(conditionAndAnswer);
    t.mnu_ZapReshen[1]->setEnabled(conditionAndAnswer);
    for (int i = 3; i <= 7; ++i) {
        if (FeatureFlag(16 + i) < 1) {
            Sydyrv_pla[i]->setEnabled(false);
            Sydyrv_pla[i + 2]->setEnabled(false);
        }
    }
    for (int i = 1; i <= 9; ++i)
        if (m_store.content().text(u"Dopyln_M", i).isEmpty())
            Sydyrv_pla[i]->setEnabled(false);
    if (FeatureFlag(24) < 1) {
        mnu_Fokus->setEnabled(false);
        t.mnu_Pylen_Ekran->setEnabled(false);
    }
}

void Dalp::FillPlanList()
{
    const content::List &plan = m_store.content().list(u"Plan_Dalp", 0);
    const int n = plan.count();
    int c = n;
    QStringList points;
    for (int k = 1; k < n; ++k) {
        const QString item = plan.item(k);
        if (item.size() < 7) {
            --c;
            continue;
        }
        points.append(item);
    }
    m_planSort.addAll(points);
    for (int k = 1; k < c; ++k)
        List_Da[0]->addItem(m_planSort.item(k).mid(4));

    platform::setFieldText(Text_D[0], plan.item(0));
    const int p = int(std::floor(m_store.content().list(u"Spi_GR", 3).number(0)));
    PictureNumber = p;
    showPicture(content::lessonPicture(m_store.content(), p));
    if (p > 0)
        PictureShown = 1;
}

bool Dalp::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *client = centralWidget();
    if (watched == client && event->type() == QEvent::Resize && isVisible())
        Form_Resize();
    if (watched == Picture_Da[0] && event->type() == QEvent::KeyPress) {
        // From the keyboard, Enter or Space does what a click on the picture does.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Picture_Da_Click();
            return true;
        }
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);

    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool leftOrRight = mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
    if (watched == Picture_Da[0] && leftOrRight) {
        Picture_Da_Click();
        return true;
    }
    // Presses on a control reach the client area too when the control passes
    // them on; only a press on the bare background counts.
    if (watched == client && !client->childAt(mouse->position().toPoint())) {
        Form_MouseDown(mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

platform::DriveType Dalp::CurrentDriveType()
{
    return m_platform.files.currentDriveType();
}

QString Dalp::Greska_Otgowor1(quint8 Ot_kyde)
{
    return askWord(m_platform.messages, this, lessonMessage(Ot_kyde));
}

void Dalp::Izhod_Click()
{
    if (Greska_Otgowor1(2) != QLatin1String("Yes"))
        return;
    m_exiting = true;
    const ReportResult report = WriteSessionReport(m_store, CurrentDriveType());
    if (!report.error.isEmpty())
        m_platform.messages.show(this, {QString::fromUtf8(kMessageTitle), report.error, platform::Buttons::Ok,
                                        platform::Icon::Critical, false});
    m_platform.exit.endProgram();
}

void Dalp::closeEvent(QCloseEvent *event)
{
    // The window frame's close button leaves the lesson the same way as "Изход":
    // it asks first and writes the report, so no answer is lost.
    event->ignore();
    if (!m_exiting)
        Izhod_Click();
}

} // namespace lesson
