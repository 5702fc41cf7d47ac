#pragma once

#include "ProgramCheck.h"
#include "TaskWork.h"
#include "content/FeatureFlags.h"
#include "content/LessonConfig.h"
#include "platform/Platform.h"

#include <QMainWindow>


class QAction;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace content {
class Store;
}
namespace tasks {

class SmallWindows;

// The tasks and dictionary window: terms with their definitions and the
// numbered tasks with their countdown, hint and author's solution. Created
// hidden during the lesson window's start-up and kept for the whole session.
class Dalp_n : public QMainWindow, public content::ConfigTargets
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Далп - задачи + речник";
    // Background of the text field that has the focus: RGB(125, 110, 105).
    static constexpr qint32 kFocusColour = 6909565;

    Dalp_n(content::Store &store, platform::Platform platform, SmallWindows &windows,
           QWidget *parent = nullptr);
    ~Dalp_n() override;

    // Controls.
    QListWidget *List_Dn[2]{};  // 0 terms (kept sorted), 1 task labels
    QPlainTextEdit *Text_Dn[6]{};
    QLabel *Picture_Dn[1]{};
    QLabel *Chasownik_Label[1]{};
    QTimer *Timer_n = nullptr;

    // Menus.
    QAction *mnu_IzhodN = nullptr;
    QAction *mnu_Tip_Wid = nullptr;
    QAction *mnu_Pylen_Ekran = nullptr;
    QAction *mnu_All_zadachi = nullptr;
    QAction *zap_resheshenie = nullptr;
    QAction *mnu_ZapReshen[4]{};  // 1..3
    QAction *mnu_Proweri = nullptr;

    // Window state.
    int IllustrationSource = 0;
    quint8 SelectedTerm = 0;
    quint8 LastFocusField = 2;
    double ZoomPicture = 0;
    QString SaveFileName;
    // The task work behind the window: the shown task, its stage and countdown.
    TaskWork &work() { return m_work; }
    const TaskWork &work() const { return m_work; }
    // The countdown of the shown task and its hint threshold.
    TaskClock &clock() { return m_work.clock(); }
    // The task shown now (it can differ from the selected one while a
    // question about changing it is open).
    int ShownTask() const { return m_work.shownTask(); }

    // What the lesson window asks of this window (DalpnLessonSide.cpp).
    // Switches controls on or off from the feature flags (the tasks window's half).
    void applyFeatureFlags();
    // Saving and the report are off where the working folder is not on a
    // fixed or removable disk.
    void setSavingAllowed(bool allowed);
    // "Допълнително" is offered: the lesson has more tasks than it lists, or allows it.
    void offerMoreTasks();
    // The window is shown from the lesson: the countdown goes on, and the
    // first time the first task is chosen.
    void enter();
    // The controls of the shared layout table, by group (11 text fields,
    // 12 the clock, 13 the picture, 14 the lists).
    std::vector<QWidget *> laidOutGroup(int group) const;
    // The controls that take the colour window's look.
    QWidget *picture() const;
    std::vector<QWidget *> textFieldsForAppearance() const;

    // Start-up, terms, focus and the way back (Dalp_n.cpp).
    void Form_Load();
    // "Връщане към урока": keeps the answer, pauses the countdown and hands
    // over to the lesson window.
    void mnu_IzhodN_Click();
    // Adds the dictionary's terms to the term list, which keeps them sorted.
    void FillTermList();
    // Selection of a term (0) or a task (1), by the student or by code.
    void List_Dn_Click(int index);
    void Text_Dn_GotFocus(int index);
    int FeatureFlag(content::Flag k) const;
    // The selected task: the task list's selected position + 1 (0: none).
    int selectedTask() const;

    // Task work (DalpnTasks.cpp).
    qint16 ConfirmTaskChange();
    void ShowTask();
    void SetTaskTiming(quint8 which);
    void Timer_n_Timer();
    void EndTaskTime();
    void ShowHint();
    void ShowAuthorSolution();
    QString Greska_Otgowor2(quint8 Ot_kyde);
    // A stored task line as it is shown: unscrambled when the lesson's task
    // texts are stored scrambled (feature flag 31).
    QString Fn_Decrypt(const QString &Tekst_za_dekodirane) const { return m_work.decrypt(Tekst_za_dekodirane); }

    // Saving (DalpnSaving.cpp).
    void mnu_ZapReshen_Click(qint16 index);
    void MakeSaveFileName();
    // Writes the task's file; false when it could not be written (the student
    // has been told why).
    bool WriteTaskFile(int what);

    // The type and difficulty window and further tasks (DalpnLevels.cpp).
    void mnu_Tip_Wid_Click();
    void mnu_All_zadachi_Click();

    // "Провери": the answer compiled and run on the task's example (DalpnCheck.cpp).
    void mnu_Proweri_Click();
    // Enables "Провери" when the lesson allows it, a task's time runs and a
    // compiler is there; otherwise its tooltip says why not.
    void updateCheckMenu();
    ProgramCheck &programCheck() { return *m_check; }

    // Illustrations and full-screen text (DalpnIllustrations.cpp).
    void ShowIllustration(int k);
    void Picture_Dn_Click();
    void mnu_Pylen_Ekran_Click();

    // Whether the level and solution-type lists of the type and difficulty
    // window may be used; kept here so a re-created window gets them again.
    void setLevelListEnabled(bool enabled) { m_levelListEnabled = enabled; }
    void setTypeListEnabled(bool enabled) { m_typeListEnabled = enabled; }
    bool levelListEnabled() const { return m_levelListEnabled; }
    bool typeListEnabled() const { return m_typeListEnabled; }

    // Filled by the configuration file (DalpnLessonSide.cpp).
    void fillTaskList(const QStringList &labels) override;
    int taskListCount() const override;
    void setMoreTasksCaption(const QString &caption) override;

signals:
    // The lesson window is to start its timer again and be shown.
    void returnToLesson();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();
    void selectTaskPosition(int position);
    // The task list's selection behaviour.
    void taskSelected();
    void showMessage(const QString &text, platform::Icon icon);
    // A word in the status bar that does not stop the student's work.
    void showNotice(const QString &text);
    // Shows what a step of the task work changes.
    void applyStep(const TaskStep &step);
    void announceStep(const TaskStep &step);
    void checkFinished(const CheckResult &result);
    // Tab and Shift+Tab indent and unindent the answer; Ctrl+Tab moves the
    // focus (DalpnAnswerKeys.cpp).
    bool answerFieldKey(QKeyEvent *key);
    // The type and difficulty window chose the task at list position `position`.
    void taskChosenByLevelOrType(int position);

    content::Store &m_store;
    platform::Platform m_platform;
    SmallWindows &m_windows;
    TaskWork m_work{m_store};
    ProgramCheck *m_check = nullptr;
    // Whether the task picture shows a lesson picture (not the empty one).
    bool m_illustrationShown = false;
    bool m_levelListEnabled = true;
    bool m_typeListEnabled = true;
};

} // namespace tasks
