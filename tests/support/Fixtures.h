/*
 * Test helpers. fixtureLesson fills a LessonContent with known lists, texts and one picture.
 * ConfigFile holds six ConfigRecords and serializes them in order. InTemporaryDirectory switches
 * the current directory to a fresh temporary one for the lifetime of one object.
 */
#pragma once

#include "content/ConfigRecord.h"
#include "content/LessonContent.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

// A small lesson for tests: code "TST", topic, three plan points with texts of
// known length, five tasks (labels "01 ".."05") of which 3 are listed, four terms.
inline content::LessonContent fixtureLesson()
{
    content::LessonContent c;
    auto &plan = c.list(u"Plan_Dalp", 0);
    for (const char *item : {"Тема на теста", "001 1. Първа точка", "002 2. Втора точка", "003 3. Трета точка"})
        plan.add(QString::fromUtf8(item));
    // Point k gets a text of 1000*k characters, so points 1 to 3 have 1000, 2000 and 3000.
    for (int k = 1; k <= 3; ++k)
        c.setText(u"Podtochki", k, QString(1000 * k, QLatin1Char('x')));
    auto &labels = c.list(u"Uslowie_L", 0);
    // Item 0 is "3" and items 1 to 5 are the labels; two of them keep a trailing blank.
    for (const char *item : {"3", "01 ", "02 ", "03", "04", "05"})
        labels.add(QString::fromUtf8(item));
    auto &terms = c.list(u"glos_All", 0);
    for (const char *item : {"В следващите редове са термините - не сортирани", "Макрос", "Директива", "#if", "Блок"})
        terms.add(QString::fromUtf8(item));
    // Each explanation starts with its term's own text, followed by a CR LF line.
    for (int k = 1; k <= 4; ++k)
        c.setText(u"Glos", k, terms.item(k) + QStringLiteral("\r\nОбяснение ") + QString::number(k));
    for (int k = 1; k <= 9; ++k)
        c.setText(u"Dopyln_M", k, QStringLiteral("Страница ") + QString::number(k));
    auto &reading = c.list(u"Wremena", 2);
    reading.add(QStringLiteral(" Време за разглеждане на точка от урока"));
    // Items 1 to 23 are 8 + 2k: 10, 12, and so on up to 54 for k = 23.
    for (int k = 1; k <= 23; ++k)
        reading.add(QString::number(8 + 2 * k));
    for (int i = 0; i <= 3; ++i) {
        auto &pictures = c.list(u"Spi_GR", i);
        for (int k = 0; k < 36; ++k)
            pictures.add(QStringLiteral("0"));
    }
    // List 2 carries the lesson code "TST" in its first item.
    c.list(u"Spi_GR", 2).setItem(0, QStringLiteral("TST"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    c.setPicture(u"Grafika_G", 1, picture);
    return c;
}

// Six records of a configuration file, with code "TST" in record 4, and the
// file they make.
struct ConfigFile
{
    std::array<content::ConfigRecord, 6> records{};

    explicit ConfigFile(const QString &code = QStringLiteral("TST"))
    {
        // records[3] is the fourth record, the one that holds the code.
        content::encodeRecordText(records[3], code);
    }
    QByteArray bytes() const
    {
        QByteArray all;
        for (const auto &r : records)
            all += r.toBytes();
        return all;
    }
    // Flags are counted from 1: flag k is values[k - 1], so flag 1 is values[0].
    void setFlag(int k, bool on) { records[0].values[k - 1] = on ? 1 : 0; }
    void setAllFlags(bool on)
    {
        for (int k = 1; k <= 40; ++k)
            setFlag(k, on);
    }
};

// Makes a fresh temporary directory the current directory for one test.
class InTemporaryDirectory
{
public:
    InTemporaryDirectory() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // The body restores the previous folder before m_dir is destroyed, so the temporary folder is
    // no longer current when it is removed.
    ~InTemporaryDirectory() { QDir::setCurrent(m_previous); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
