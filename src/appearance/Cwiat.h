#pragma once

#include "ApplyAppearance.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSlider;

namespace content {
class List;
class Store;
}

namespace appearance {

// The font families as a user knows them: the font database tags a family
// that several foundries provide with the foundry ("C059 [UKWN]"); the tag is
// dropped and each family named once.
QStringList fontFamilyNames(const QStringList &databaseFamilies);

// The colour and font window: the student mixes four colours of the windows
// from red, green and blue parts and picks the font face and size of the
// lesson texts. Its model is the appearance list of the store, written at
// every choice; "Запис" gives every window the look, "Отказ" only closes.
class Cwiat : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Формиране на цвят/избор на шрифт";
    // Client area (twips).
    static constexpr double kClientWidth = 5535;
    static constexpr double kClientHeight = 4710;

    // `targets` names the controls of the other windows that "Запис" gives the look.
    Cwiat(content::Store &store, std::function<AppearanceTargets()> targets, QWidget *parent = nullptr);

    // Controls.
    QLabel *picColor = nullptr;
    QLabel *Label_Cv[9]{};
    QSlider *Slider1[3]{};
    QLabel *Label_ST[3]{};
    QRadioButton *Option1[4]{};
    QListWidget *List_font[2]{};  // 0 font faces (kept sorted), 1 sizes
    QPlainTextEdit *Text_Cv[1]{};
    QAction *mnu_zapis = nullptr;
    QAction *mnu_Otkaz = nullptr;

    // Window state.
    quint8 CurrentTarget = 0;
    qint32 CurrentColour = 0;
    int RedPart = 0;
    int GreenPart = 0;
    int BluePart = 0;

    void List_font_Click(int index);
    void Option1_Click(int index);
    void Slider1_Scroll(int index);
    void mnu_zapis_Click();
    void mnu_Otkaz_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void FillFontList();
    void Opredeli_cwqt();
    void cwetowe_RGB(qint32 colour);
    void Otdelni_Update();
    // Puts the sliders at the three stored parts of colour `target`, as code:
    // no slider move runs.
    void setSliders(int target);
    qint32 sliderColour() const;
    content::List &look();

    content::Store &m_store;
    std::function<AppearanceTargets()> m_targets;
};

} // namespace appearance
