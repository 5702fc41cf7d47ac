#pragma once

#include "content/Store.h"
#include "lesson/Dalp.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "tasks/Dalp_n.h"

#include <gtest/gtest.h>
#include <memory>

// A lesson run on the fixture lesson in a temporary current directory: write a
// configuration file (or none), then start() creates the lesson window, which
// runs the whole start-up.
class LessonWindowTest : public ::testing::Test
{
protected:
    InTemporaryDirectory dir;
    content::Store store{fixtureLesson()};
    FakePlatform fake;
    ConfigFile config;
    std::unique_ptr<lesson::Dalp> window;

    LessonWindowTest()
    {
        config.setAllFlags(true);
        config.setFlag(31, false);  // task texts stored plain
        config.records[0].count = 5;   // tasks offered
        config.records[1].count = 3;   // tasks listed
        config.records[2].count = 96;  // version x 100
        config.records[3].count = 20091028;
        for (int c = 0; c < 3; ++c)
            config.records[4].values[c] = 1;
    }
    void writeConfig() { dir.write(QStringLiteral("TST.UFG"), config.bytes()); }
    lesson::Dalp &start()
    {
        window = std::make_unique<lesson::Dalp>(store, fake.platform());
        return *window;
    }
    lesson::Dalp &startWithConfig()
    {
        writeConfig();
        return start();
    }
    tasks::Dalp_n &tasks() { return window->tasksWindow(); }
    // Lets `seconds` seconds of the lesson window's timer pass, tick by tick.
    void secondsPass(int seconds)
    {
        for (int t = 0; t < 10 * seconds; ++t)
            window->Timer1_Timer();
    }
};
