#pragma once

#include "LayoutTable.h"
#include "ReadingPhase.h"
#include "SecondaryWindows.h"
#include "content/FeatureFlags.h"
#include "content/List.h"
#include "platform/Platform.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace content {
class Store;
}
namespace tasks {
class Dalp_n;
}

namespace lesson {

// The lesson window: the program's main window and the hub of a lesson run.
// Creating it runs the start-up of the whole system (Form_Load).
class Dalp : public QMainWindow
{
    Q_OBJECT

public:
    // The window's design caption and client area (twips).
    static constexpr const char *kDesignCaption = "Далп - урочно съдържание.";
    static constexpr double kDesignClientWidth = 11880;
    static constexpr double kDesignClientHeight = 8190;

    Dalp(content::Store &store, platform::Platform platform, QWidget *parent = nullptr);
    ~Dalp() override;

    tasks::Dalp_n &tasksWindow();

    // Controls, named as the window's design names them.
    QListWidget *List_Da[1]{};
    QPlainTextEdit *Text_D[3]{};
    QLabel *Picture_Da[1]{};
    QLabel *Label_D[4]{};
    QWidget *Shape_Lenta[4]{};
    QTimer *Timer1 = nullptr;

    // Menus.
    QAction *Izhod = nullptr;
    QAction *mnu_Fokus = nullptr;
    QAction *mnu_Cwqt = nullptr;
    QAction *mnu_Wyprosi = nullptr;
    QAction *mnu_Sydyrv_plan = nullptr;
    QAction *Sydyrv_pla[10]{};  // 1..9
    QAction *awtor0 = nullptr;
    QAction *awtori[4]{};       // 1..3

    // Window state set up by the start-up; the reading countdown and the tapes
    // are in phase().
    quint8 PictureShown = 0;
    double PictureNumber = 0;

    // Layout of both main windows.
    std::array<quint8, 15> GroupLast{};
    const LayoutTable &layoutTable() const { return m_layout; }
    ReadingPhase &phase() { return m_phase; }
    const ReadingPhase &phase() const { return m_phase; }
    SecondaryWindows &secondaryWindows() { return m_secondary; }

    // List_Da(2): the hidden list that sorts the plan by its order codes.
    content::List &planSortList() { return m_planSort; }

    // The start-up, in its fixed order.
    void Form_Load();
    void BuildLayoutTable();
    void LoadLessonConfig();
    void ApplyFeatureFlags();
    void FillPlanList();
    void InitTapes();
    // Lays out both windows' controls for the current client size of this window.
    void Form_Resize();
    // Lays out both windows' controls for a client area of the given size (twips).
    void layOutFor(const QSizeF &client);

    platform::DriveType CurrentDriveType();
    QString Greska_Otgowor1(quint8 Ot_kyde);
    int FeatureFlag(content::Flag k) const;

    // The client area's size in twips (its design size until the window is first shown).
    QSizeF clientSizeTwips() const;

    // Plan navigation and the information and author pages.
    void List_Da_Click();
    void Sydyrv_pla_Click(qint16 Index);
    void awtori_Click(qint16 Index);
    void Picture_Da_Click();

    // The topic-and-plan phase.
    void Timer1_Timer();
    void PhaseSecond();
    void StartPointCountdown(qint16 s);
    void mnu_Fokus_Click();
    // A mouse button pressed on the window background: 1 left, 2 right.
    void Form_MouseDown(int Button);

    // "Задачи/Речник": the lesson pauses and the tasks window takes its place.
    void mnu_Wyprosi_Click();
    // "Цвят/шрифт": the lesson window's look goes into the appearance list and
    // the colour window opens beside the lesson.
    void mnu_Cwqt_Click();
    void FillAppearanceList();
    // The controls of every window that take the look chosen in the colour window.
    appearance::AppearanceTargets appearanceTargets();
    void Izhod_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();
    void showPicture(const QImage &picture);
    // Tells the student about each lesson picture found unreadable since the last call.
    void tellUnreadablePictures();
    // Tells the student that nothing is saved from this drive, and why.
    void tellSavingOff(platform::DriveType drive);
    // When the lesson keeps an activity record and the drive takes it: asks
    // the student's name and writes the first lines of this session.
    void startActivityRecord(platform::DriveType drive);
    // Puts the tape bars where the tape state says and shows or hides them.
    void showTapes();
    void applyPhaseStep(const PhaseStep &step);
    // The text of plan entry, information or author page `index` of `name`;
    // empty where the lesson holds no such text.
    QString pageText(QStringView name, int index) const;
    QString versionText() const;
    std::vector<QWidget *> laidOutControls();

    content::Store &m_store;
    platform::Platform m_platform;
    std::unique_ptr<tasks::Dalp_n> m_tasks;
    LayoutTable m_layout;
    ReadingPhase m_phase{m_store, m_layout};
    SecondaryWindows m_secondary{m_store};
    // The client size (twips) the tape state is kept in.
    QSizeF m_tapeClient;
    content::List m_planSort{true};
    bool m_exiting = false;
};

} // namespace lesson
