#pragma once

#include "content/LessonConfig.h"
#include "lesson/SecondaryWindows.h"
#include "support/LessonWindowFixture.h"
#include "tasks/Dalp_n.h"

#include <memory>

// The tasks window on its own, for the behaviour that is the tasks window's:
// no lesson window is started. openTasks() reads the fixture's configuration
// into the store and the task list, lets the window switch its controls by the
// feature flags and shows it as "Задачи/Речник" would. A test that needs the
// lesson window too calls openTasksFromLesson() instead.
class TasksWindowTest : public LessonWindowTest
{
protected:
    std::unique_ptr<lesson::SecondaryWindows> alone;
    std::unique_ptr<tasks::Dalp_n> aloneWindow;

    ~TasksWindowTest() override
    {
        aloneWindow.reset();
        alone.reset();
    }
    tasks::Dalp_n &openTasks()
    {
        writeConfig();
        aloneWindow.reset();
        alone = std::make_unique<lesson::SecondaryWindows>(store);
        aloneWindow = std::make_unique<tasks::Dalp_n>(store, fake.platform(), *alone);
        content::LessonConfigReader(store, fake.files, *aloneWindow).LoadLessonConfig();
        aloneWindow->applyFeatureFlags();
        aloneWindow->enter();
        aloneWindow->show();
        return *aloneWindow;
    }
    tasks::Dalp_n &openTasksFromLesson()
    {
        aloneWindow.reset();
        alone.reset();
        startWithConfig();
        window->mnu_Wyprosi->trigger();
        return tasks();
    }
    tasks::Dalp_n &tasks() { return aloneWindow ? *aloneWindow : LessonWindowTest::tasks(); }
    lesson::SecondaryWindows &secondaryWindows() { return alone ? *alone : window->secondaryWindows(); }
};
