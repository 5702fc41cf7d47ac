#pragma once

#include <QPointer>
#include <QTimer>

namespace platform {

// Stops a timer while a handler waits for the student (a question, a pop-up
// menu) and starts it again afterwards if it was running, so that no tick
// counts time the student spent answering.
class TimerPause
{
public:
    explicit TimerPause(QTimer *timer) : m_timer(timer), m_wasRunning(timer && timer->isActive())
    {
        if (m_wasRunning)
            timer->stop();
    }
    ~TimerPause()
    {
        if (m_wasRunning && m_timer)
            m_timer->start();
    }
    TimerPause(const TimerPause &) = delete;
    TimerPause &operator=(const TimerPause &) = delete;

private:
    QPointer<QTimer> m_timer;
    bool m_wasRunning;
};

} // namespace platform
