/*
 * Builds the lesson window and runs the start-up of a lesson from its constructor through
 * Form_Load. Form_Load first records the layout of both windows, which creates the tasks window.
 * It then loads the lesson configuration, checks the drive, applies the feature flags, starts the
 * reading phase, sets the title, tapes and plan list, and starts the activity record; Timer1
 * starts last. The tasks window is made on the first call of tasksWindow, and when it hands back,
 * Timer1 restarts and this window shows again. Leaving, from the menu or the frame's close button,
 * always goes through Izhod_Click.
 */
#include "Dalp.h"

#include "LessonMessages.h"
#include "SessionReport.h"
#include "content/LessonConfig.h"
#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/Accessibility.h"
#include "platform/ControlTable.h"
#include "platform/ListChoice.h"
#include "platform/Messages.h"
#include "platform/TimerPause.h"
#include "platform/Twips.h"
#include "tasks/Dalp_n.h"

#include <QAction>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QTimer>

namespace lesson {

namespace {

// The flags that each close two information pages, `page` and `page` + 2.
struct PageFlag
{
    content::Flag flag;
    int page;
};
// Each entry pairs a flag with the first of the two information pages it closes. The pairs
// overlap: page 5 is closed by either Pages3And5 or Pages5And7. Together they cover pages 3 to 9,
// never 1 or 2.
constexpr PageFlag kPageFlags[] = {
    {content::Flag::Pages3And5, 3}, {content::Flag::Pages4And6, 4}, {content::Flag::Pages5And7, 5},
    {content::Flag::Pages6And8, 6}, {content::Flag::Pages7And9, 7},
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
    // createControls and createMenus fill the control and menu pointers that connectHandlers and
    // Form_Load use, so they must run first.
    createControls();
    createMenus();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Once started, it ticks every 100 ms. It is started only at the end of Form_Load and when the
    // tasks window returns.
    Timer1->setInterval(100);
    connectHandlers();

    // With 21 leading spaces this entry sorts ahead of any entry that starts with a later
    // character, so it holds index 0. FillPlanList, reading from index 1, passes over it.
    m_planSort.add(QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен за план на урока - да са подредени"));
    platform::openMaximized(this);
    // Form_Load runs from the constructor, so creating the window starts the whole lesson.
    Form_Load();
}

Dalp::~Dalp() = default;

void Dalp::connectHandlers()
{
    connect(Izhod, &QAction::triggered, this, &Dalp::Izhod_Click);
    connect(mnu_Fokus, &QAction::triggered, this, &Dalp::mnu_Fokus_Click);
    connect(mnu_Wyprosi, &QAction::triggered, this, &Dalp::mnu_Wyprosi_Click);
    connect(mnu_Cwqt, &QAction::triggered, this, &Dalp::mnu_Cwqt_Click);
    m_secondary.setAppearanceTargets([this] { return appearanceTargets(); });
    // Index 0 of Sydyrv_pla and awtori stays empty. Each lambda captures its own k, so every menu
    // item passes the index it was made with.
    for (qint16 k = 1; k <= 9; ++k)
        connect(Sydyrv_pla[k], &QAction::triggered, this, [this, k] { Sydyrv_pla_Click(k); });
    for (qint16 k = 1; k <= 3; ++k)
        connect(awtori[k], &QAction::triggered, this, [this, k] { awtori_Click(k); });
    // The chosen point stays chosen: its countdown runs only while it is.
    platform::keepChoice(List_Da[0]);
    platform::onSelectionChange(List_Da[0], [this] { List_Da_Click(); });
    // The client area's filter catches resizes and presses on the background. The picture's filter
    // catches clicks and the Enter and Space keys.
    centralWidget()->installEventFilter(this);
    Picture_Da[0]->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, &Dalp::Timer1_Timer);
}

tasks::Dalp_n &Dalp::tasksWindow()
{
    // Made on the first call only; during start-up BuildLayoutTable is that first caller. On
    // returnToLesson the return is noted in the activity record, Timer1 restarts and this window
    // shows again.
    if (!m_tasks) {
        m_tasks = std::make_unique<tasks::Dalp_n>(m_store, m_platform, m_secondary);
        connect(m_tasks.get(), &tasks::Dalp_n::returnToLesson, this, [this] {
            m_store.activity().note(content::Activity::BackToLesson);
            Timer1->start();
            show();
        });
    }
    return *m_tasks;
}

int Dalp::FeatureFlag(content::Flag k) const
{
    return m_store.FeatureFlag(k);
}

void Dalp::Form_Load()
{
    content::LessonContent &lesson = m_store.content();
    // Item 0 of Plan_Dalp is the lesson topic, so a list of 6 items gives 5 plan points.
    const int planPoints = lesson.list(u"Plan_Dalp", 0).count() - 1;
    // BuildLayoutTable makes the tasks window, which LoadLessonConfig then hands to its reader.
    BuildLayoutTable();
    LoadLessonConfig();

    // Saving is offered only from a removable or fixed disk; elsewhere the
    // student is told so once the window is up, over it, and the start-up
    // waits for nobody.
    const platform::DriveType drive = CurrentDriveType();
    if (!m_store.filesMayBeWrittenOn(drive)) {
        tasksWindow().setSavingAllowed(false);
        QTimer::singleShot(0, this, [this, drive] { tellSavingOff(drive); });
    }

    ApplyFeatureFlags();

    // The counters and the reading time of every point.
    m_phase.start(planPoints, lesson.list(u"Wremena", 2));

    // Only a value of exactly 0 disables this menu; the other flags are tested with < 1.
    if (FeatureFlag(content::Flag::TasksAfterEveryPoint) == 0)
        mnu_Wyprosi->setEnabled(false);

    const content::List &summary = m_store.configSummary();
    // For version number 96 the title ends "Версия  .96 от " and the version date. The two spaces
    // come from the literal and from versionText.
    setWindowTitle(windowTitle() + QLatin1Char(' ') + lesson.list(u"Plan_Dalp", 0).item(0)
                   + QStringLiteral("  Версия ") + versionText() + QStringLiteral(" от ")
                   + summary.item(content::SummaryItem::VersionDate));

    InitTapes();
    PictureShown = 0;
    FillPlanList();
    tellUnreadablePictures();

    tasks::Dalp_n &tasks = tasksWindow();
    // Example: a Uslowie_L list of 11 items counts 10 conditions, so a task list of 8 gets more
    // tasks offered even when the flag is not 1.
    if (FeatureFlag(content::Flag::MoreTasksAlways) == 1
        || tasks.taskListCount() < lesson.list(u"Uslowie_L", 0).count() - 1)
        tasks.offerMoreTasks();

    m_store.sessionRecord().setItem(content::SessionItem::CountdownTask, QStringLiteral("0"));
    startActivityRecord(drive);
    // The timer starts once every value its ticks read has been set.
    Timer1->start();
}

QString Dalp::versionText() const
{
    // The version number / 100 with a leading space when not negative, no
    // leading zero before the point and no trailing zeros: " .96", " 1.2", " 1".
    const double version = m_store.configSummary().number(content::SummaryItem::VersionTimes100) / 100.0;
    // The number is formatted without its sign, and the sign is added once at the end. Traces: 96
    // gives "0.9600", then "0.96", then " .96". −150 gives "1.5000", then "-1.5". 0 gives "0.",
    // then " 0".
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
    // Missing and OtherLesson share message 1 and WrongLength uses message 3. The answer is not
    // used, and the start-up goes on either way.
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
    // The tasks window switches its own controls.
    tasksWindow().applyFeatureFlags();
    if (FeatureFlag(content::Flag::ColourMenu) < 1)
        mnu_Cwqt->setEnabled(false);
    if (FeatureFlag(content::Flag::AdditionalMaterial) < 1)
        Sydyrv_pla[1]->setEnabled(false);
    if (FeatureFlag(content::Flag::LessonMaterial) < 1) {
        List_Da[0]->setEnabled(false);
        platform::setFieldText(Text_D[1], QStringLiteral("Достъпът до учебния материал е забранен!"));
    }
    if (FeatureFlag(content::Flag::PointTape) < 1) {
        Shape_Lenta[0]->setVisible(false);
        Shape_Lenta[1]->setVisible(false);
    }
    for (const auto &[flag, page] : kPageFlags) {
        if (FeatureFlag(flag) < 1) {
            Sydyrv_pla[page]->setEnabled(false);
            Sydyrv_pla[page + 2]->setEnabled(false);
        }
    }
    // A page with no Dopyln_M text is disabled even if its flag allows it. This loop only ever
    // disables, so running it after the flag checks changes nothing they did.
    for (int i = 1; i <= 9; ++i)
        if (m_store.content().text(u"Dopyln_M", i).isEmpty())
            Sydyrv_pla[i]->setEnabled(false);
    if (FeatureFlag(content::Flag::FocusMenus) < 1)
        mnu_Fokus->setEnabled(false);
}

void Dalp::FillPlanList()
{
    const content::List &plan = m_store.content().list(u"Plan_Dalp", 0);
    const int n = plan.count();
    // c counts the topic plus the kept points. Example: with n = 6 and one entry under 7
    // characters, c = 5, four points go into m_planSort, and rows 1 to 4 are shown.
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
    // The picture number is floored. A number of 0 or below is still passed to lessonPicture but
    // leaves PictureShown at 0.
    const int p = int(std::floor(m_store.content().list(u"Spi_GR", 3).number(0)));
    PictureNumber = p;
    showPicture(content::lessonPicture(m_store.content(), p));
    if (p > 0)
        PictureShown = 1;
}

bool Dalp::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *client = centralWidget();
    // Resizes before the window is visible are not relayed, so the design layout stands until
    // then.
    if (watched == client && event->type() == QEvent::Resize && isVisible())
        Form_Resize();
    if (watched == Picture_Da[0] && platform::isClickKey(event)) {
        // From the keyboard, Enter or Space does what a click on the picture does.
        Picture_Da_Click();
        return true;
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
        // The left button gives 1, the right gives 2, and any other button gives 4; the press is
        // consumed either way.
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
    return platform::askWord(m_platform.messages, this, lessonMessage(Ot_kyde));
}

void Dalp::tellSavingOff(platform::DriveType drive)
{
    const platform::TimerPause pause(Timer1);
    platform::askWord(m_platform.messages, this, savingOffMessage(drive));
}

void Dalp::tellUnreadablePictures()
{
    platform::tellUnreadablePictures(m_platform.messages, this, m_store.content().newUnreadablePictureFiles(),
                                     Timer1);
}

void Dalp::Izhod_Click()
{
    // The reading time stands still while the question waits.
    const platform::TimerPause pause(Timer1);
    // Any answer other than "Yes", including closing the question box, leaves the lesson running.
    if (Greska_Otgowor1(2) != QLatin1String("Yes"))
        return;
    // Set before the program ends, so a close event that arrives while leaving does not ask again.
    m_exiting = true;
    m_store.activity().note(content::Activity::Exit);
    const ReportResult report = WriteSessionReport(m_store, CurrentDriveType());
    // A report that could not be written is shown, but the program still ends.
    if (!report.error.isEmpty())
        m_platform.messages.show(this, {QString::fromUtf8(platform::kMessageTitle), report.error,
                                        platform::Buttons::Ok, platform::Icon::Critical, false});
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
