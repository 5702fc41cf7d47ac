#pragma once

#include "content/LessonConfig.h"
#include "platform/Platform.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace content {
class Store;
}

namespace tasks {

// The tasks and dictionary window: terms with their definitions and the
// numbered tasks. Created hidden during the lesson window's start-up and kept
// for the whole session.
class Dalp_n : public QMainWindow, public content::ConfigTargets
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Далп - задачи + речник";
    // Background of the text field that has the focus: RGB(125, 110, 105).
    static constexpr qint32 kFocusColour = 6909565;

    Dalp_n(content::Store &store, platform::Platform platform, QWidget *parent = nullptr);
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

    // Window state.
    qint16 ShownTask = 1;
    double TaskTimeLeft = 10;
    double HintThreshold = 0;
    int IllustrationSource = 0;
    quint8 SelectedTerm = 0;
    quint8 LastFocusField = 2;
    double ZoomPicture = 0;
    QString SaveFileName;

    void Form_Load();
    // "Връщане към урока": keeps the answer, pauses the countdown and hands
    // over to the lesson window.
    void mnu_IzhodN_Click();
    // Adds the dictionary's terms to the term list, which keeps them sorted.
    void FillTermList();
    void List_Dn_Click(int index);
    void Text_Dn_GotFocus(int index);
    void ShowIllustration(int k);
    int FeatureFlag(int k) const;

    // Whether the level and solution-type lists of the type and difficulty
    // window may be used; kept here so a re-created window gets them again.
    void setLevelListEnabled(bool enabled) { m_levelListEnabled = enabled; }
    void setTypeListEnabled(bool enabled) { m_typeListEnabled = enabled; }
    bool levelListEnabled() const { return m_levelListEnabled; }
    bool typeListEnabled() const { return m_typeListEnabled; }

    // Filled by the configuration file.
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

    content::Store &m_store;
    platform::Platform m_platform;
    bool m_levelListEnabled = true;
    bool m_typeListEnabled = true;
};

} // namespace tasks
