#pragma once

#include "appearance/ApplyAppearance.h"
#include "tasks/SmallWindows.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace content {
class Store;
}
namespace appearance {
class Cwiat;
class Dalp_Zad;
}
namespace lesson {

class Dalp_Gra;

// The small windows that the main windows open beside themselves: the
// full-screen text window, the picture viewer, the type and difficulty window
// and the colour and font window. Each is created on first use
// and again on the next use after the student closed it; whatever must outlive
// a closed window is kept in the store. The tasks window reaches the ones it
// opens through tasks::SmallWindows.
class SecondaryWindows : public QObject, public tasks::SmallWindows
{
public:
    explicit SecondaryWindows(content::Store &store);
    ~SecondaryWindows() override;

    appearance::Dalp_Zad &fullScreenText() override;
    Dalp_Gra &pictureViewer();
    tasks::Dalp_Glos &typeAndLevel() override;
    void showPicture(const QImage &picture, const QSizeF &outerTwips, const QString &alternative) override;
    // The colour and font window; a new one reads the appearance list as it is.
    appearance::Cwiat &colourWindow();
    // The controls that the colour window's "Запис" gives the look.
    void setAppearanceTargets(std::function<appearance::AppearanceTargets()> targets)
    {
        m_appearanceTargets = std::move(targets);
    }

    // The window as it is now (possibly closed), or nullptr when there is none.
    appearance::Dalp_Zad *fullScreenTextIfOpen() const;
    Dalp_Gra *pictureViewerIfOpen() const;
    tasks::Dalp_Glos *typeAndLevelIfOpen() const;
    appearance::Cwiat *colourWindowIfOpen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template<typename Window, typename Create>
    Window &openOrRecreate(QPointer<Window> &window, Create create);

    content::Store &m_store;
    QPointer<appearance::Dalp_Zad> m_fullScreen;
    QPointer<Dalp_Gra> m_viewer;
    QPointer<tasks::Dalp_Glos> m_typeAndLevel;
    QPointer<appearance::Cwiat> m_colour;
    std::function<appearance::AppearanceTargets()> m_appearanceTargets;
};

} // namespace lesson
