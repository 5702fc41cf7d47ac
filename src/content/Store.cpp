/*
 * Holds one lesson run's content beside the hidden lists the windows share, each filled with the
 * values the lesson ships until files are read. Flag lookups take the leading digit of a flags
 * item, and the drive check combines the drive type with the network-saving flag.
 */
#include "Store.h"

namespace content {

namespace {

List deliveredFlags()
{
    // Flags 1 to 38 as the lesson ships them: all off until the configuration
    // file is read.
    List flags{QStringLiteral("Настройки на урока")};
    for (int k = 1; k <= 38; ++k)
        flags.add(QStringLiteral("0"));
    return flags;
}

List deliveredConfigSummary()
{
    List summary;
    // Fifteen empty items (0 to 14) come first, so the setItem calls below overwrite rather than
    // pad.
    for (int k = 0; k < 15; ++k)
        summary.add(QString());
    summary.setItem(0, QStringLiteral("Конфигурация"));
    summary.setItem(SummaryItem::LessonCode, QStringLiteral("pr"));
    summary.setItem(SummaryItem::VersionTimes100, QStringLiteral("96"));
    summary.setItem(SummaryItem::VersionDate, QStringLiteral("2009/10/28"));
    return summary;
}

List deliveredAnswers()
{
    List answers;
    for (int k = 0; k < 98; ++k)
        answers.add(QStringLiteral(" "));
    return answers;
}

} // namespace

Store::Store(LessonContent lesson)
    : m_content(std::move(lesson)),
      m_flags(deliveredFlags()),
      m_configSummary(deliveredConfigSummary()),
      m_sessionRecord{QStringLiteral("Избор на потребителя"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("0")},
      m_appearance{QStringLiteral("всичко това е за управление на цветове"),
                   QStringLiteral("Times New Roman"), QStringLiteral("12"),
                   QStringLiteral("128"), QStringLiteral("128"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("32768"), QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("0"),
                   QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("192"), QStringLiteral("192"), QStringLiteral("0"), QStringLiteral("0")},
      m_answers(deliveredAnswers())
{
}

int Store::FeatureFlag(Flag k) const
{
    const QString item = m_flags.item(int(k));
    // isDigit also accepts non-ASCII digits, which all lie above '9', so the extra test keeps only
    // '0' to '9': "2x" gives 2, "x2" gives 0.
    if (item.isEmpty() || !item.at(0).isDigit() || item.at(0).unicode() > '9')
        return 0;
    return item.at(0).unicode() - '0';
}

bool Store::filesMayBeWrittenOn(platform::DriveType drive) const
{
    switch (drive) {
    case platform::DriveType::Removable:
    case platform::DriveType::Fixed:
        return true;
    case platform::DriveType::Network:
        return FeatureFlag(Flag::NetworkDriveSaving) >= 1;
    // Any other drive type refuses writing.
    default:
        return false;
    }
}

} // namespace content
