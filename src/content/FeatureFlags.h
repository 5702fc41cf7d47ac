#pragma once

#include <QString>

namespace content {

// The lesson configuration's switches: flag k is item k of the flag list and
// one bit of the configuration file. A flag that has no name here is read by
// nothing.
enum class Flag : int {
    TaskList = 1,
    TaskTimeShown = 3,
    Dictionary = 4,
    Hints = 5,
    EverySolution = 6,
    ColourMenu = 7,
    LevelList = 8,
    AdditionalMaterial = 9,
    LessonMaterial = 10,
    SaveSolutionOnly = 11,
    SessionReport = 12,
    PointTape = 13,
    MoreTasksAlways = 14,
    SaveConditionAndSolution = 15,
    TasksAfterEveryPoint = 16,
    PlanOpenWhileReading = 17,
    ResumeInterruptedPoint = 18,
    // Flags 19 to 23 each also close two information pages when 0; a page
    // closes as soon as one of its two flags is 0.
    PlanTape = 19,
    Pages3And5 = PlanTape,
    Pages4And6 = 20,
    Pages5And7 = 21,
    Pages6And8 = 22,
    Pages7And9 = 23,
    FocusMenus = 24,
    DifficultyQuestion = 25,
    TypeList = 26,
    ScrambledTexts = 31,
    ProgramCheck = 32,
    NetworkDriveSaving = 33,
    ActivityRecord = 34,
};

// What a flag switches, for teachers (UTF-8, Bulgarian): one row per flag that
// something reads, in flag order.
struct FlagMeaning
{
    Flag flag;
    const char *meaning;
};

inline constexpr FlagMeaning kFlagMeanings[] = {
    {Flag::TaskList, "списъкът със задачи е достъпен"},
    {Flag::TaskTimeShown, "показва се оставащото време на задачата"},
    {Flag::Dictionary, "речникът е достъпен"},
    {Flag::Hints, "дават се упътвания към задачите"},
    {Flag::EverySolution, "решението на автора се показва за всяка задача (иначе само за задача 1)"},
    {Flag::ColourMenu, "менюто „Цвят/шрифт“ е достъпно"},
    {Flag::LevelList, "списъкът на задачите по сложност е достъпен"},
    {Flag::AdditionalMaterial, "страницата „Допълнителен материал“ е достъпна"},
    {Flag::LessonMaterial, "учебният материал (планът) е достъпен"},
    {Flag::SaveSolutionOnly, "„Запис само решение“ е достъпен"},
    {Flag::SessionReport, "при изход се записва отчет"},
    {Flag::PointTape, "показва се лентата с времето за точката"},
    {Flag::MoreTasksAlways, "„Допълнително“ е достъпно винаги"},
    {Flag::SaveConditionAndSolution, "„Запис условие+решение“ е достъпен"},
    {Flag::TasksAfterEveryPoint, "„Задачи/Речник“ се разрешава след всяка прочетена точка"},
    {Flag::PlanOpenWhileReading, "планът остава достъпен, докато се чете точка"},
    {Flag::ResumeInterruptedPoint, "прекъсната точка продължава от оставащото време"},
    {Flag::PlanTape, "показва се лентата на плана; с 0 забранява страници 3 и 5"},
    {Flag::Pages4And6, "с 0 забранява страници 4 и 6"},
    {Flag::Pages5And7, "с 0 забранява страници 5 и 7"},
    {Flag::Pages6And8, "с 0 забранява страници 6 и 8"},
    {Flag::Pages7And9, "с 0 забранява страници 7 и 9"},
    {Flag::FocusMenus, "менютата „Фокус“ са достъпни"},
    {Flag::DifficultyQuestion, "за задача с повишена трудност се задава въпрос"},
    {Flag::TypeList, "списъкът на задачите по вид решение е достъпен"},
    {Flag::ScrambledTexts, "текстовете на задачите са кодирани"},
    {Flag::ProgramCheck, "менюто „Провери“ компилира и пуска решението върху примера на задачата"},
    {Flag::NetworkDriveSaving, "записът и отчетът са разрешени и от мрежов диск (домашни папки на сървър)"},
    {Flag::ActivityRecord, "урокът пита за името на ученика и води дневник на действията му (КОД_DNEVNIK.TXT)"},
};

// The meaning of flag k from the table, "(не се използва)" for a flag nothing reads.
QString flagMeaning(int k);

} // namespace content
