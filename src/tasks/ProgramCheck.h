#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;
class QTimer;

namespace tasks {

// The example of a task's condition: the input after "Пример:" and the
// expected output after "Изход:".
struct TaskExample
{
    QString input;
    QString expected;
};
TaskExample taskExample(const QString &condition);

// Checks a student's program on the task's example, on this computer: it
// compiles the text as a complete C++ program in a fresh temporary folder,
// runs it with the example's input and compares what it prints with the
// expected output. Everything runs asynchronously, so the windows and their
// timers go on; the student's program runs with capped time, memory, file
// size, processes and output, in a process group of its own that is killed
// as a whole.
class ProgramCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCompileLimitMs = 20000;
    static constexpr int kRunLimitMs = 2000;
    static constexpr qint64 kOutputLimit = 64 * 1024;
    static constexpr qint64 kMemoryLimit = 256ll * 1024 * 1024;

    // The verdicts, as the student reads them.
    static const QString kCorrect;
    static const QString kCompileError;
    static const QString kWrongOutput;
    static const QString kTooLong;
    static const QString kCrashed;
    static const QString kTooMuchOutput;

    explicit ProgramCheck(QObject *parent = nullptr);
    ~ProgramCheck() override;

    // The C++ compiler on the PATH (g++, else clang++), or empty when none.
    // The PATH is searched at the first call only: the menu asks on every task
    // shown, and a search walks every folder of the PATH.
    static QString compiler();
    // The next call of compiler() searches the PATH again.
    static void forgetCompiler();

    bool isRunning() const;
    // Whether the student's program itself runs (the compiler has finished).
    bool programRuns() const { return m_process && m_programStarted; }
    // Starts a check; ignored while one runs. Ends with `finished`.
    void start(const QString &program, const TaskExample &example);
    // Stops a running check at once, its processes included; `finished` is not emitted.
    void stop();
    // The process id of the compiler or program running now, 0 when none.
    qint64 runningPid() const;

signals:
    void finished(const QString &verdict);

private:
    void compiled();
    void ran();
    void readOutput();
    void timeUp();
    void finish(const QString &verdict);
    void killGroup();
    std::unique_ptr<QProcess> newProcess(bool studentProgram);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QTimer *m_limit = nullptr;
    TaskExample m_example;
    QByteArray m_output;
    enum class Stop { None, Time, Output } m_stopped = Stop::None;
    bool m_programStarted = false;
};

} // namespace tasks
