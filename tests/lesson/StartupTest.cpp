#include "lesson/LessonMessages.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "support/LessonWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <optional>

using platform::Answer;

namespace {

const QString kMaterialForbidden = QStringLiteral("Достъпът до учебния материал е забранен!");
const QString kDictionaryForbidden = QStringLiteral("Достъпът до речника е забранен!");

TEST(LessonMessages, CatalogueHasTheExactTextsButtonsAndIcons)
{
    const auto m1 = lesson::lessonMessage(1);
    ASSERT_TRUE(m1);
    EXPECT_EQ(m1->title, QStringLiteral("Електронен урок"));
    EXPECT_EQ(m1->text, QStringLiteral("1\nЛипсва съответстващ конфигурационен файл  \nМоля, копирайте изпълнимия и "
                                       "коректния конфигурационен файл\nв основната директория на урока "));
    EXPECT_EQ(m1->buttons, platform::Buttons::Ok);
    EXPECT_EQ(m1->icon, platform::Icon::Critical);

    const auto m2 = lesson::lessonMessage(2);
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->text, QStringLiteral("Желаете ли изход от урока?"));
    EXPECT_EQ(m2->buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(m2->noIsDefault);
    EXPECT_EQ(m2->icon, platform::Icon::None);

    const auto m3 = lesson::lessonMessage(3);
    ASSERT_TRUE(m3);
    EXPECT_EQ(m3->text, QStringLiteral("3\nИзползваният конфигурационния файл е некоректен!\nКодът на несъответствие е: "
                                       "\nМоля, минете през режим Настройка."));
    EXPECT_EQ(m3->icon, platform::Icon::Critical);
    EXPECT_FALSE(lesson::lessonMessage(0));
    EXPECT_FALSE(lesson::lessonMessage(4));
}

class LessonStartup : public LessonWindowTest
{
};

TEST_F(LessonStartup, AnswersAreYesOrNo)
{
    lesson::Dalp &w = startWithConfig();
    const std::pair<Answer, const char *> cases[] = {{Answer::Yes, "Yes"}, {Answer::No, "No"}, {Answer::Ok, "No"}};
    for (const auto &[answer, word] : cases) {
        fake.messages.answers.push_back(answer);
        EXPECT_EQ(w.Greska_Otgowor1(2), QLatin1String(word));
    }
    // Enter on the exit question takes the preselected No; OK boxes answer No.
    EXPECT_EQ(w.Greska_Otgowor1(2), QStringLiteral("No"));
    EXPECT_EQ(w.Greska_Otgowor1(1), QStringLiteral("No"));
    const size_t shown = fake.messages.shown.size();
    EXPECT_EQ(w.Greska_Otgowor1(9), QStringLiteral("No"));
    EXPECT_EQ(fake.messages.shown.size(), shown);
}

TEST_F(LessonStartup, WithoutConfigurationFileShowsMessageOneAndDisablesEveryGuardedFeature)
{
    lesson::Dalp &w = start();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("1\n")));
    tasks::Dalp_n &t = tasks();
    EXPECT_FALSE(w.List_Da[0]->isEnabled());
    EXPECT_EQ(w.Text_D[1]->toPlainText(), kMaterialForbidden);
    EXPECT_FALSE(t.List_Dn[0]->isEnabled());
    EXPECT_EQ(t.Text_Dn[1]->toPlainText(), kDictionaryForbidden);
    EXPECT_FALSE(t.List_Dn[1]->isEnabled());
    EXPECT_FALSE(w.mnu_Cwqt->isEnabled());
    EXPECT_FALSE(w.mnu_Wyprosi->isEnabled());
    EXPECT_FALSE(w.mnu_Fokus->isEnabled());
    EXPECT_FALSE(t.mnu_Pylen_Ekran->isEnabled());
    EXPECT_TRUE(t.Chasownik_Label[0]->isHidden());
    EXPECT_TRUE(w.Shape_Lenta[0]->isHidden());
    EXPECT_TRUE(w.Shape_Lenta[1]->isHidden());
    EXPECT_FALSE(t.mnu_ZapReshen[1]->isVisible());
    EXPECT_FALSE(t.mnu_ZapReshen[2]->isEnabled());
    // Only the literature page has no flag of its own.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(w.Sydyrv_pla[k]->isEnabled(), k == 2) << k;
    // The window still opens with its topic, plan and delivered caption.
    EXPECT_EQ(w.Text_D[0]->toPlainText(), QStringLiteral("Тема на теста"));
    EXPECT_EQ(w.List_Da[0]->count(), 3);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Далп - урочно съдържание. Тема на теста  Версия  .96 от 2009/10/28"));
}

TEST_F(LessonStartup, FileOfWrongLengthShowsMessageThree)
{
    for (int size : {599, 601}) {
        dir.write(QStringLiteral("TST.UFG"), config.bytes().leftJustified(size, '\0', true));
        fake.messages.shown.clear();
        start();
        ASSERT_EQ(fake.messages.shown.size(), 1u) << size;
        EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("3\n"))) << size;
        EXPECT_FALSE(window->List_Da[0]->isEnabled());
    }
}

TEST_F(LessonStartup, AnotherLessonsFileShowsMessageOneAndChangesOnlyTheReadCode)
{
    ConfigFile other(QStringLiteral("ABC"));
    other.setAllFlags(true);
    other.records[0].count = 1;
    dir.write(QStringLiteral("TST.UFG"), other.bytes());
    lesson::Dalp &w = start();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("1\n")));
    EXPECT_EQ(store.configSummary().item(1), QStringLiteral("ABC"));
    EXPECT_EQ(store.content().list(u"Uslowie_L", 0).count(), 6);
    EXPECT_FALSE(w.List_Da[0]->isEnabled());
    EXPECT_EQ(tasks().List_Dn[1]->count(), 0);
}

TEST_F(LessonStartup, ValidFileAsksNothingAndEnablesTheLesson)
{
    lesson::Dalp &w = startWithConfig();
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_TRUE(w.List_Da[0]->isEnabled());
    EXPECT_TRUE(w.mnu_Wyprosi->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Далп - урочно съдържание. Тема на теста  Версия  .96 от  20091028"));
}

struct VersionCase
{
    int times100;
    const char *shown;
};

void PrintTo(const VersionCase &c, std::ostream *os)
{
    *os << c.times100 << " shows \"" << c.shown << '"';
}

class CaptionVersion : public LessonWindowTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(CaptionVersion, IsTheNumberOverHundredWithoutLeadingOrTrailingZeros)
{
    config.records[2].count = GetParam().times100;
    startWithConfig();
    const QString title = window->windowTitle();
    const QString expected = QStringLiteral("  Версия ") + QString::fromUtf8(GetParam().shown) + QStringLiteral(" от ");
    EXPECT_TRUE(title.contains(expected)) << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, CaptionVersion,
                         ::testing::Values(VersionCase{96, " .96"}, VersionCase{120, " 1.2"}, VersionCase{100, " 1"},
                                           VersionCase{5, " .05"}, VersionCase{1234, " 12.34"},
                                           VersionCase{0, " 0"}, VersionCase{-50, "-.5"}));

// One flag switched off (all others on) and what it disables.
struct FlagCase
{
    int flag;
    const char *what;
    std::function<bool(lesson::Dalp &, tasks::Dalp_n &)> featureOn;
};

void PrintTo(const FlagCase &c, std::ostream *os)
{
    *os << "flag " << c.flag << ": " << c.what;
}

class FeatureFlags : public LessonWindowTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(FeatureFlags, FlagOffSwitchesItsFeatureOffAndFlagOnLeavesItOn)
{
    startWithConfig();
    EXPECT_TRUE(GetParam().featureOn(*window, tasks())) << "with every flag on: " << GetParam().what;

    config.setFlag(GetParam().flag, false);
    startWithConfig();
    EXPECT_FALSE(GetParam().featureOn(*window, tasks())) << "flag " << GetParam().flag << " off: " << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FeatureFlags,
    ::testing::Values(
        FlagCase{1, "task list", [](auto &, auto &t) { return t.List_Dn[1]->isEnabled(); }},
        FlagCase{3, "remaining-time label", [](auto &, auto &t) { return !t.Chasownik_Label[0]->isHidden(); }},
        FlagCase{4, "dictionary",
                 [](auto &, auto &t) {
                     return t.List_Dn[0]->isEnabled() && t.Text_Dn[1]->toPlainText() != kDictionaryForbidden;
                 }},
        FlagCase{7, "colour menu", [](auto &w, auto &) { return w.mnu_Cwqt->isEnabled(); }},
        FlagCase{8, "difficulty list", [](auto &, auto &t) { return t.levelListEnabled(); }},
        FlagCase{9, "additional material", [](auto &w, auto &) { return w.Sydyrv_pla[1]->isEnabled(); }},
        FlagCase{10, "learning material",
                 [](auto &w, auto &) {
                     return w.List_Da[0]->isEnabled() && w.Text_D[1]->toPlainText() != kMaterialForbidden;
                 }},
        FlagCase{11, "save the answer only", [](auto &, auto &t) { return t.mnu_ZapReshen[2]->isEnabled(); }},
        FlagCase{13, "point tape",
                 [](auto &w, auto &) { return !w.Shape_Lenta[0]->isHidden() && !w.Shape_Lenta[1]->isHidden(); }},
        FlagCase{15, "save condition and answer",
                 [](auto &, auto &t) { return t.mnu_ZapReshen[1]->isVisible() && t.mnu_ZapReshen[1]->isEnabled(); }},
        FlagCase{16, "tasks menu before the plan is read", [](auto &w, auto &) { return w.mnu_Wyprosi->isEnabled(); }},
        FlagCase{24, "focus menus",
                 [](auto &w, auto &t) { return w.mnu_Fokus->isEnabled() && t.mnu_Pylen_Ekran->isEnabled(); }},
        FlagCase{26, "solution-type list", [](auto &, auto &t) { return t.typeListEnabled(); }}),
    [](const auto &info) { return "Flag" + std::to_string(info.param.flag); });

struct InfoPageCase
{
    int flagOff;            // 0: none
    int emptyPage;          // 0: none
    std::vector<int> disabled;
};

void PrintTo(const InfoPageCase &c, std::ostream *os)
{
    *os << "flag " << c.flagOff << " off, page " << c.emptyPage << " empty";
}

class InformationPages : public LessonWindowTest, public ::testing::WithParamInterface<InfoPageCase>
{
};

TEST_P(InformationPages, AreDisabledByOverlappingFlagsAndEmptyTexts)
{
    if (GetParam().flagOff)
        config.setFlag(GetParam().flagOff, false);
    if (GetParam().emptyPage)
        store.content().setText(u"Dopyln_M", GetParam().emptyPage, QString());
    lesson::Dalp &w = startWithConfig();
    for (int k = 1; k <= 9; ++k) {
        const bool disabled = std::count(GetParam().disabled.begin(), GetParam().disabled.end(), k) > 0;
        EXPECT_EQ(w.Sydyrv_pla[k]->isEnabled(), !disabled) << "page " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, InformationPages,
                         ::testing::Values(InfoPageCase{0, 0, {}}, InfoPageCase{19, 0, {3, 5}},
                                           InfoPageCase{20, 0, {4, 6}}, InfoPageCase{21, 0, {5, 7}},
                                           InfoPageCase{22, 0, {6, 8}}, InfoPageCase{23, 0, {7, 9}},
                                           InfoPageCase{0, 4, {4}}, InfoPageCase{9, 2, {1, 2}}));

TEST_F(LessonStartup, FlagDigitsAboveOneCountAsOn)
{
    // The flag list is written by the configuration only; a digit such as 7 reads as on.
    writeConfig();
    start();
    store.flags().setItem(10, QStringLiteral("7"));
    EXPECT_EQ(window->FeatureFlag(content::Flag::LessonMaterial), 7);
}

struct DriveCase
{
    platform::DriveType drive;
    bool saveEnabled;
    const char *kind;  // how the notice names the drive; nullptr: no notice
};

void PrintTo(const DriveCase &c, std::ostream *os)
{
    *os << "drive type " << int(c.drive);
}

class SaveMenuByDrive : public LessonWindowTest, public ::testing::WithParamInterface<DriveCase>
{
};

// Where nothing can be saved, the student is told so once, as soon as the
// lesson window is up, with the kind of drive as the reason; the reading time
// stands still meanwhile, and the exit does not tell it again.
TEST_P(SaveMenuByDrive, IsOfferedOnlyOnRemovableAndFixedDisks)
{
    config.setFlag(int(content::Flag::NetworkDriveSaving), false);
    fake.files.drive = GetParam().drive;
    lesson::Dalp &w = startWithConfig();
    EXPECT_EQ(tasks().zap_resheshenie->isEnabled(), GetParam().saveEnabled);
    EXPECT_TRUE(fake.messages.shown.empty()) << "the start-up itself waits for nobody";
    std::optional<bool> timerRanWhileOpen;
    fake.messages.whileOpen = [&](const platform::MessageRequest &) { timerRanWhileOpen = w.Timer1->isActive(); };
    w.show();
    QApplication::processEvents();
    fake.messages.whileOpen = nullptr;
    const QStringList told = fake.messages.texts().filter(QStringLiteral("няма да бъдат записани"));
    if (!GetParam().kind) {
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messages.texts().join('|').toStdString();
        return;
    }
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QString::fromUtf8(GetParam().kind))) << told.front().toStdString();
    EXPECT_EQ(fake.messages.shown.front().title, QStringLiteral("Електронен урок"));
    EXPECT_EQ(fake.messages.shown.front().buttons, platform::Buttons::Ok);
    EXPECT_EQ(timerRanWhileOpen, std::optional<bool>(false));
    EXPECT_TRUE(w.Timer1->isActive());

    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    EXPECT_EQ(fake.messages.texts().filter(QStringLiteral("няма да бъдат записани")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, SaveMenuByDrive,
    ::testing::Values(DriveCase{platform::DriveType::Unknown, false, "устройство от неизвестен вид"},
                      DriveCase{platform::DriveType::Removable, true, nullptr},
                      DriveCase{platform::DriveType::Fixed, true, nullptr},
                      DriveCase{platform::DriveType::Network, false, "мрежово устройство"},
                      DriveCase{platform::DriveType::CdRom, false, "компактдиск"},
                      DriveCase{platform::DriveType::RamDisk, false, "RAM диск"}));

TEST_F(LessonStartup, PlanListShowsPointsInCodeOrderWithoutTheirCodesAndSkipsShortItems)
{
    auto &plan = store.content().list(u"Plan_Dalp", 0);
    plan.clear();
    for (const char *item : {"Тема", "003 3. Трета", "001 1. Първа", "02 x", "002 2. Втора"})
        plan.add(QString::fromUtf8(item));
    lesson::Dalp &w = startWithConfig();
    ASSERT_EQ(w.List_Da[0]->count(), 3);
    EXPECT_EQ(w.List_Da[0]->item(0)->text(), QStringLiteral("1. Първа"));
    EXPECT_EQ(w.List_Da[0]->item(1)->text(), QStringLiteral("2. Втора"));
    EXPECT_EQ(w.List_Da[0]->item(2)->text(), QStringLiteral("3. Трета"));
    EXPECT_EQ(w.List_Da[0]->currentRow(), -1);
    // The short item still counts as a plan point.
    EXPECT_EQ(w.phase().PlanPointCount, 4);
    EXPECT_EQ(w.phase().PointDone[0], 4);
}

TEST_F(LessonStartup, TopicPictureOrTheEmptyPicture)
{
    store.content().list(u"Spi_GR", 3).setItem(0, QStringLiteral("1"));
    lesson::Dalp &w = startWithConfig();
    EXPECT_EQ(w.PictureShown, 1);
    EXPECT_EQ(w.PictureNumber, 1);
    ASSERT_FALSE(w.Picture_Da[0]->pixmap().isNull());
    EXPECT_EQ(w.Picture_Da[0]->pixmap().size(), QSize(40, 30));

    store.content().list(u"Spi_GR", 3).setItem(0, QStringLiteral("0"));
    start();
    EXPECT_EQ(window->PictureShown, 0);
    EXPECT_EQ(window->PictureNumber, 0);
    EXPECT_TRUE(window->Picture_Da[0]->pixmap().isNull());
}

TEST_F(LessonStartup, ReadingTimesAreRoundedHalfToEven)
{
    auto &reading = store.content().list(u"Wremena", 2);
    const char *stored[] = {"30.16", "30.6", "30.5", "31.5"};
    store.content().list(u"Plan_Dalp", 0).add(QStringLiteral("004 4. Четвърта"));
    for (int k = 1; k <= 4; ++k)
        reading.setItem(k, QString::fromUtf8(stored[k - 1]));
    lesson::Dalp &w = start();  // no configuration: the stored reading times stay
    EXPECT_EQ(w.phase().PointTimeLeft[1], 30);
    EXPECT_EQ(w.phase().PointTimeLeft[2], 31);
    EXPECT_EQ(w.phase().PointTimeLeft[3], 30);
    EXPECT_EQ(w.phase().PointTimeLeft[4], 32);
    EXPECT_EQ(w.phase().PointTimeLeft[0], 0);
}

TEST_F(LessonStartup, ReadingTimesComeFromTheConfiguredFactors)
{
    config.records[4].values[1] = 3;  // point 2: 2000 characters x 3 / 100 + 2 = 62
    lesson::Dalp &w = startWithConfig();
    EXPECT_EQ(w.phase().PointTimeLeft[1], 12);
    EXPECT_EQ(w.phase().PointTimeLeft[2], 62);
    EXPECT_EQ(w.phase().PointTimeLeft[3], 32);
}

TEST_F(LessonStartup, StepsRunInOrderAndLeaveTheirMarks)
{
    lesson::Dalp &w = startWithConfig();
    tasks::Dalp_n &t = tasks();
    // The tasks window exists, hidden, and ran its own start-up before the configuration.
    EXPECT_TRUE(t.isHidden());
    EXPECT_EQ(t.LastFocusField, 2);
    EXPECT_EQ(platform::backgroundNumber(t.Text_Dn[2]), tasks::Dalp_n::kFocusColour);
    EXPECT_EQ(platform::backgroundNumber(t.Text_Dn[0]), 32768);
    EXPECT_FALSE(t.Text_Dn[0]->isReadOnly());
    EXPECT_EQ(t.ShownTask(), 1);
    EXPECT_EQ(t.clock().TaskTimeLeft, 10);
    EXPECT_GE(fake.clipboard.clears, 1);
    // The configuration filled the task list, then step 12 enabled "Допълнително".
    EXPECT_EQ(t.List_Dn[1]->count(), 3);
    EXPECT_EQ(t.mnu_All_zadachi->text(), QStringLiteral("+ 2 за&дачи"));
    EXPECT_TRUE(t.mnu_All_zadachi->isEnabled());
    // The flags (read from the file) filled and selected the sorted term list.
    ASSERT_EQ(t.List_Dn[0]->count(), 4);
    EXPECT_EQ(t.List_Dn[0]->item(0)->text(), QStringLiteral("#if"));
    EXPECT_EQ(t.List_Dn[0]->item(1)->text(), QStringLiteral("Блок"));
    EXPECT_EQ(t.List_Dn[0]->currentRow(), 0);
    EXPECT_EQ(t.Text_Dn[1]->toPlainText(), QStringLiteral("#if\nОбяснение 3"));
    EXPECT_EQ(t.SelectedTerm, 3);
    // Remaining steps.
    EXPECT_EQ(w.phase().PointTimeTotal, 1);
    EXPECT_EQ(w.phase().TickCount, 0);
    EXPECT_EQ(w.phase().PointDone[0], 3);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("0"));
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 100);
    EXPECT_FALSE(t.Timer_n->isActive());
}

TEST_F(LessonStartup, AdditionalTasksMenuFollowsFlagFourteenAndTheTaskCount)
{
    config.records[1].count = 5;  // every task listed
    config.setFlag(14, false);
    startWithConfig();
    EXPECT_FALSE(tasks().mnu_All_zadachi->isEnabled());
    EXPECT_EQ(tasks().mnu_All_zadachi->text(), QStringLiteral("+ 0 за&дачи"));

    config.setFlag(14, true);
    startWithConfig();
    EXPECT_TRUE(tasks().mnu_All_zadachi->isEnabled());
}

TEST_F(LessonStartup, ControlsCarryTheirCaptionsAndTooltips)
{
    lesson::Dalp &w = startWithConfig();
    EXPECT_EQ(w.Label_D[0]->text(), QStringLiteral("План"));
    EXPECT_EQ(w.Label_D[3]->text(), QStringLiteral("Тема"));
    EXPECT_EQ(w.List_Da[0]->toolTip(), QStringLiteral("План на урока - точка/подточка "));
    EXPECT_EQ(w.Text_D[0]->toolTip(), QStringLiteral(" Тема на урока"));
    EXPECT_EQ(w.Text_D[1]->toolTip(), QStringLiteral(" Имате ограничено време да запишете темата и плана на урока! "
                                                     "Използвайте бутон \"Фокус\""));
    EXPECT_EQ(w.Text_D[2]->toPlainText(), QStringLiteral("Обор\nотно\n"));
    EXPECT_TRUE(w.Text_D[2]->isHidden());
    // What a menu shows is its text without shortcut markers, as Qt strips them
    // (a lone "&" would vanish and underline the next letter).
    EXPECT_EQ(w.Izhod->iconText(), QStringLiteral("Изход"));
    EXPECT_EQ(w.mnu_Sydyrv_plan->iconText(), QStringLiteral("Информация за урока"));
    EXPECT_EQ(w.Sydyrv_pla[2]->iconText(), QStringLiteral("Използвана литература & Internet site"));
    EXPECT_EQ(w.awtori[3]->iconText(), QStringLiteral("За програмата"));
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);

    tasks::Dalp_n &t = tasks();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Далп - задачи + речник"));
    EXPECT_EQ(t.mnu_IzhodN->iconText(), QStringLiteral("Връщане към урока"));
    EXPECT_EQ(t.mnu_ZapReshen[3]->iconText(), QStringLiteral("Решение на автора"));
    EXPECT_EQ(t.Chasownik_Label[0]->toolTip(), QStringLiteral(" Оставащо време "));
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(t.Text_Dn[k]->isReadOnly()) << k;
    EXPECT_TRUE(t.Text_Dn[5]->isHidden());
    EXPECT_TRUE(t.windowState() & Qt::WindowMaximized);
}

} // namespace

// The shortest plan item that is listed has 7 characters: its code, a blank
// and three more. One of 6 is left out of the list.
TEST_F(LessonStartup, PlanItemOfSevenCharactersIsListedAndOfSixIsNot)
{
    auto &plan = store.content().list(u"Plan_Dalp", 0);
    plan.clear();
    for (const char *item : {"Тема", "002 2.Б", "001 1. Първа", "03 3.В"})
        plan.add(QString::fromUtf8(item));
    ASSERT_EQ(plan.item(1).size(), 7);
    ASSERT_EQ(plan.item(3).size(), 6);
    lesson::Dalp &w = startWithConfig();
    ASSERT_EQ(w.List_Da[0]->count(), 2);
    EXPECT_EQ(w.List_Da[0]->item(0)->text(), QStringLiteral("1. Първа"));
    EXPECT_EQ(w.List_Da[0]->item(1)->text(), QStringLiteral("2.Б"));
}
