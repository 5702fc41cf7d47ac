#pragma once

#include <QObject>
#include <QPointer>

namespace content {
class Store;
}
namespace appearance {
class Dalp_Zad;
}
namespace tasks {
class Dalp_Glos;
}

namespace lesson {

class Dalp_Gra;

// The small windows that the main windows open beside themselves: the
// full-screen text window, the picture viewer and the type and difficulty
// window. Each is created on first use
// and again on the next use after the student closed it; whatever must outlive
// a closed window is kept in the store.
class SecondaryWindows : public QObject
{
public:
    explicit SecondaryWindows(content::Store &store);
    ~SecondaryWindows();

    appearance::Dalp_Zad &fullScreenText();
    Dalp_Gra &pictureViewer();
    tasks::Dalp_Glos &typeAndLevel();

    // The window as it is now (possibly closed), or nullptr when there is none.
    appearance::Dalp_Zad *fullScreenTextIfOpen() const;
    Dalp_Gra *pictureViewerIfOpen() const;
    tasks::Dalp_Glos *typeAndLevelIfOpen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template<typename Window, typename Create>
    Window &openOrRecreate(QPointer<Window> &window, Create create);

    content::Store &m_store;
    QPointer<appearance::Dalp_Zad> m_fullScreen;
    QPointer<Dalp_Gra> m_viewer;
    QPointer<tasks::Dalp_Glos> m_typeAndLevel;
};

} // namespace lesson
