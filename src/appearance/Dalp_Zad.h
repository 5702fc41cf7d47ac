#pragma once

#include <QWidget>

class QListWidget;
class QPlainTextEdit;

namespace content {
class Store;
}

namespace appearance {

// The full-screen text window: one text in a large field whose font size the
// student picks from a list. The lesson and tasks windows open it with "Фокус";
// the chosen size is remembered in the session record, so every later opening
// starts with it. Nothing typed here goes back to the opener.
class Dalp_Zad : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Изберете желана стойност за размер на шрифта";
    // Built-in client area (twips).
    static constexpr double kClientWidth = 11715;
    static constexpr double kClientHeight = 6915;

    explicit Dalp_Zad(content::Store &store, QWidget *parent = nullptr);

    QListWidget *List_font = nullptr;
    QPlainTextEdit *Obsho_Pole = nullptr;

    // The opener's part: the text (stored form, CR LF line breaks), whether it
    // may be edited; selects the remembered size and shows the window without
    // blocking the others.
    void open(const QString &storedText, bool readOnly);

    void List_font_Click();
    void FitTextField();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void setTextSize(double points);

    content::Store &m_store;
};

} // namespace appearance
