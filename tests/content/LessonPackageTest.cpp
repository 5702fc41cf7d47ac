/*
 * Tests the loading of a lesson from its folder tree and the LessonContent and Store that hold it.
 * loadLessonPackage walks subfolders such as Dalp_Dis, Dalp_Glos, Dalp_Gra and Dalp_Zad. It places
 * each file named as list or text name, index and kind into the matching list, text or picture,
 * and adds one problem line for each file it cannot place. Lists come from splitListFile and texts
 * are stored through storedText, while a picture's pixels are read only when the picture is first
 * asked for. LessonContent treats an unknown name or index as a programming error, and Store gives
 * the delivered flags and lists and reads each flag from its item.
 */
#include "content/LessonPackage.h"
#include "content/Store.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders first, so one call can place a file deep in the tree.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(LessonPackage, ListFileHasOneItemPerLineAndKeepsSpaces)
{
    // A final line break closes the last line rather than opening an empty item, so "a\n" and "a"
    // both give one item; an empty text gives none. Spaces and "\r\n" endings are kept apart, and
    // only the "\r" is dropped.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {"a\n", {"a"}},
        {"a", {"a"}},
        {"a\n\n", {"a", ""}},
        {"01 \n02 \n03\n", {"01 ", "02 ", "03"}},
        {"  heading\r\nx\r\n", {"  heading", "x"}},
        {"\n", {""}},
    };
    for (const auto &[text, items] : cases)
        EXPECT_EQ(content::splitListFile(QString::fromUtf8(text)), items) << text;
}

TEST(LessonPackage, TextFileGetsCarriageReturnLineBreaksWithoutTheFinalOne)
{
    EXPECT_EQ(content::storedText(QStringLiteral("a\nb\n")), QStringLiteral("a\r\nb"));
    // Only one final line break is dropped: the blank last line leaves a "\r\n" of its own.
    EXPECT_EQ(content::storedText(QStringLiteral("a\r\nb\r\n\r\n")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(content::storedText(QString()), QString());
}

TEST(LessonPackage, LoadsListsTextsAndPicturesByName)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("Dalp_Dis/Plan_Dalp.0.list"), "Тема\n001 1. Точка\n");
    writeFile(dir.filePath("Dalp_Dis/Podtochki.1.txt"), "ред 1\nред 2\n");
    writeFile(dir.filePath("Dalp_Glos/Wremena.3.list"), "б\n      героите\nа\n");
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(dir.filePath("Dalp_Gra"));
    ASSERT_TRUE(picture.save(dir.filePath("Dalp_Gra/Grafika_G.4.jpg")));

    // The problems list is printed on failure, so the file that was refused can be seen.
    const content::PackageLoad load = content::loadLessonPackage(dir.path());
    EXPECT_TRUE(load.problems.isEmpty()) << load.problems.join('\n').toStdString();
    EXPECT_EQ(load.content.list(u"Plan_Dalp", 0).items(), QStringList({"Тема", "001 1. Точка"}));
    EXPECT_EQ(load.content.text(u"Podtochki", 1), QStringLiteral("ред 1\r\nред 2"));
    // A text with no file is a null string, not an error.
    EXPECT_EQ(load.content.text(u"Podtochki", 2), QString());
    // A kept-sorted list stays sorted as it is read.
    EXPECT_EQ(load.content.list(u"Wremena", 3).items(), QStringList({"      героите", "а", "б"}));
    EXPECT_EQ(load.content.picture(u"Grafika_G", 4).size(), QSize(12, 7));
    // Index 5 has no file; the picture stays null.
    EXPECT_TRUE(load.content.picture(u"Grafika_G", 5).isNull());
}

// Lesson pictures may be GIF as well as JPEG (Qt reads GIF but cannot write
// it, so the file is given byte by byte).
TEST(LessonPackage, LoadsAGifPicture)
{
    // GIF89a, 3 x 2 pixels, a two-colour table (green, black), every pixel green.
    const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xf0, 0x00, 0x00, 0x00, 0xff,
        0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x02, 0x84, 0x5f, 0x00, 0x3b};
    QTemporaryDir dir;
    writeFile(dir.filePath("Dalp_Gra/Grafika_G.2.gif"), QByteArray(reinterpret_cast<const char *>(gif), sizeof gif));
    // The same bytes under a name for another kind are refused.
    writeFile(dir.filePath("Dalp_Gra/Grafika_G.3.png"), QByteArray(reinterpret_cast<const char *>(gif), sizeof gif));

    const content::PackageLoad load = content::loadLessonPackage(dir.path());
    // Only the misnamed PNG is refused; the same bytes under .gif load.
    ASSERT_EQ(load.problems.size(), 1) << load.problems.join('\n').toStdString();
    EXPECT_TRUE(load.problems[0].contains(QStringLiteral("Grafika_G.3.png")));
    const QImage &picture = load.content.picture(u"Grafika_G", 2);
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(picture.pixelColor(2, 1), QColor(0, 255, 0));
    EXPECT_TRUE(load.content.picture(u"Grafika_G", 3).isNull());
}

TEST(LessonPackage, ReportsEveryFileItCannotPlace)
{
    QTemporaryDir dir;
    // Each file breaks one rule: an index out of range, a name in the wrong folder, a list given
    // as a text, an unknown name, a file that is no picture, a list that is not UTF-8, an unknown
    // folder, and a line feed in the name.
    writeFile(dir.filePath("Dalp_Dis/Podtochki.24.txt"), "beyond the range");
    writeFile(dir.filePath("Dalp_Dis/Glos.1.txt"), "wrong window");
    writeFile(dir.filePath("Dalp_Dis/Plan_Dalp.0.txt"), "a list written as text");
    writeFile(dir.filePath("Dalp_Dis/notes.md"), "not a lesson file");
    writeFile(dir.filePath("Dalp_Gra/Grafika_G.3.jpg"), "not a picture");
    writeFile(dir.filePath("Dalp_Zad/Uslowie_L.1.list"), QByteArray("\xff\xfe bad utf-8"));
    writeFile(dir.filePath("Other/Plan_Dalp.0.list"), "x");
    writeFile(dir.filePath("Dalp_Glos/Glos.2.txt\n"), "a line feed ends the name");

    const content::PackageLoad load = content::loadLessonPackage(dir.path());
    const QString all = load.problems.join('\n');
    // Each problem is reported once; the files here make eight problems, and the unknown folder is
    // reported by its name.
    EXPECT_EQ(load.problems.size(), 8) << all.toStdString();
    for (const char *name : {"Podtochki.24.txt", "Glos.1.txt", "Plan_Dalp.0.txt", "notes.md", "Grafika_G.3.jpg",
                             "Uslowie_L.1.list", "Other", "Glos.2.txt\n"})
        EXPECT_TRUE(all.contains(QLatin1String(name))) << name;
}

// At load only a picture's header is read; its pixels are read from the file
// the first time the picture is asked for.
TEST(LessonPackage, PictureIsReadWhenFirstAskedForAndKeptAfterwards)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Dalp_Gra"));
    QImage blue(8, 5, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.filePath("Dalp_Gra/Grafika_G.1.jpg")));
    ASSERT_TRUE(blue.save(dir.filePath("Dalp_Gra/Grafika_G.2.jpg")));

    const content::PackageLoad load = content::loadLessonPackage(dir.path());
    ASSERT_TRUE(load.problems.isEmpty()) << load.problems.join('\n').toStdString();
    const QImage &first = load.content.picture(u"Grafika_G", 1);
    // Reading the first picture here fixes its pixels; the second one is not yet read.
    ASSERT_EQ(first.size(), QSize(8, 5));

    // Both files change after the load: the picture already read stays as it
    // was (the same picture every time), the other one is read as it is now.
    QImage red(3, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("Dalp_Gra/Grafika_G.1.jpg")));
    ASSERT_TRUE(red.save(dir.filePath("Dalp_Gra/Grafika_G.2.jpg")));
    // The same cacheKey means the very same image is returned, not a second read of the file.
    EXPECT_EQ(load.content.picture(u"Grafika_G", 1).cacheKey(), first.cacheKey());
    EXPECT_EQ(load.content.picture(u"Grafika_G", 1).size(), QSize(8, 5));
    // The second picture is read only now, so it is the 3 × 3 written after the load.
    EXPECT_EQ(load.content.picture(u"Grafika_G", 2).size(), QSize(3, 3));
}

// A file that starts like a picture but ends before its size is known is
// reported at load, as one that is no picture at all.
TEST(LessonPackage, PictureCutOffInItsHeaderIsAProblem)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Dalp_Gra"));
    QImage picture(8, 5, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath("whole.jpg")));
    QFile whole(dir.filePath("whole.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The first 20 bytes of a JPEG: enough to start it, too few for its size.
    writeFile(dir.filePath("Dalp_Gra/Grafika_G.1.jpg"), whole.read(20));

    const content::PackageLoad load = content::loadLessonPackage(dir.path());
    ASSERT_EQ(load.problems.size(), 1);
    EXPECT_TRUE(load.problems.first().contains(QLatin1String("Grafika_G.1.jpg: not a readable picture")))
        << load.problems.first().toStdString();
    EXPECT_TRUE(load.content.picture(u"Grafika_G", 1).isNull());
}

TEST(LessonPackage, MissingFolderIsAProblem)
{
    // One problem for the whole missing folder, not one for each file.
    EXPECT_EQ(content::loadLessonPackage(QStringLiteral("/nonexistent/lesson")).problems.size(), 1);
}

TEST(LessonPackage, CompiledInLessonMatchesItsSourceFolder)
{
    // The compiled-in lesson and the source folder must give the same lists, text, picture size
    // and lesson code, and that code must not be empty.
    const content::PackageLoad built = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
    const content::PackageLoad source = content::loadLessonPackage(QStringLiteral(LESSON_DIR));
    EXPECT_TRUE(built.problems.isEmpty()) << built.problems.join('\n').toStdString();
    EXPECT_EQ(built.content.list(u"Plan_Dalp", 0).items(), source.content.list(u"Plan_Dalp", 0).items());
    EXPECT_EQ(built.content.list(u"Uslowie_L", 0).items(), source.content.list(u"Uslowie_L", 0).items());
    EXPECT_EQ(built.content.text(u"Podtochki", 1), source.content.text(u"Podtochki", 1));
    EXPECT_EQ(built.content.picture(u"Grafika_W", 2).size(), source.content.picture(u"Grafika_W", 2).size());
    EXPECT_EQ(built.content.lessonCode(), source.content.lessonCode());
    EXPECT_FALSE(built.content.lessonCode().isEmpty());
}

#ifdef QT_NO_DEBUG
// Where assertions are off: the error is logged, reads as an empty item and
// keeps no write.
TEST(LessonContent, UnknownNamesAndIndexesAreProgrammingErrors)
{
    // The handler is a lambda without captures, so the list it fills must be static; it is cleared
    // first.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg)
                logged.append(message);
        });
    content::LessonContent c;
    EXPECT_EQ(c.list(u"NoSuchList", 0).count(), 0);
    // The write to a list index out of range is dropped, and the read that follows again finds
    // none.
    c.list(u"Uslowie_L", 36).add(QStringLiteral("lost"));
    EXPECT_EQ(c.list(u"Uslowie_L", 36).count(), 0);
    EXPECT_EQ(std::as_const(c).list(u"Uslowie_L", -1).count(), 0);
    c.setText(u"Reklama_Par", 0, QStringLiteral("lost"));
    EXPECT_TRUE(c.text(u"Reklama_Par", 0).isNull());
    c.setPicture(u"Grafika_G", 16, QImage(2, 2, QImage::Format_RGB32));
    c.setPictureFile(u"Grafika_W", 4, QStringLiteral("lost.jpg"));
    EXPECT_TRUE(c.picture(u"Grafika_G", 16).isNull());
    EXPECT_TRUE(c.picture(u"Grafika_W", 4).isNull());
    qInstallMessageHandler(previous);
    // One message for each call on a bad name or index, writes and reads alike: ten calls, so ten
    // messages.
    EXPECT_EQ(logged.size(), 10);
    // The second message, the write to list 36, names the list as name(index).
    EXPECT_TRUE(logged.value(1).contains(QStringLiteral("Uslowie_L(36)"))) << logged.value(1).toStdString();

    // Wremena 6 is a valid list, so its write is kept; of the Wremena lists, 3 keeps itself sorted
    // and 4 does not.
    c.list(u"Wremena", 6).add(QStringLiteral("kept"));
    EXPECT_EQ(c.list(u"Wremena", 6).count(), 1);
    EXPECT_TRUE(c.list(u"Wremena", 3).keptSorted());
    EXPECT_FALSE(c.list(u"Wremena", 4).keptSorted());
}
#else
TEST(LessonContentDeathTest, UnknownNamesAndIndexesAreProgrammingErrors)
{
    content::LessonContent c;
    // In builds with assertions the program ends, with a message naming the list and index as
    // name(index).
    EXPECT_DEATH(c.list(u"NoSuchList", 0), "NoSuchList\\(0\\)");
    EXPECT_DEATH(c.list(u"Uslowie_L", 36), "Uslowie_L\\(36\\)");
    EXPECT_DEATH(c.text(u"Reklama_Par", 0), "Reklama_Par\\(0\\)");
    EXPECT_DEATH(c.picture(u"Grafika_G", 16), "Grafika_G\\(16\\)");
    c.list(u"Wremena", 6).add(QStringLiteral("kept"));
    EXPECT_EQ(c.list(u"Wremena", 6).count(), 1);
    EXPECT_TRUE(c.list(u"Wremena", 3).keptSorted());
    EXPECT_FALSE(c.list(u"Wremena", 4).keptSorted());
}
#endif

TEST(LessonContent, PictureNumbersSelectLessonPicturesOrTheEmptyOne)
{
    content::LessonContent c;
    QImage one(5, 5, QImage::Format_RGB32), empty(3, 3, QImage::Format_RGB32);
    c.setPicture(u"Grafika_G", 1, one);
    c.setPicture(u"Grafika_W", 1, empty);
    // Picture number 1 gives Grafika_G 1.
    EXPECT_EQ(content::lessonPicture(c, 1).size(), QSize(5, 5));
    // Numbers outside the lesson pictures give Grafika_W 1, the empty picture.
    for (int p : {0, -1, 16, 99})
        EXPECT_EQ(content::lessonPicture(c, p).size(), QSize(3, 3)) << p;
}

TEST(Store, FeatureFlagReadsTheFirstCharacter)
{
    content::Store store{content::LessonContent()};
    // Only a leading ASCII digit counts: a space or letter first gives 0, as does an Arabic-Indic
    // digit, and "1 - няма" reads as 1.
    const std::pair<const char *, int> cases[] = {{"1 - няма", 1}, {"1", 1}, {"7", 7}, {"0", 0}, {"", 0},
                                                  {"x1", 0}, {" 1", 0}, {"٣", 0}};
    for (const auto &[item, value] : cases) {
        store.flags().setItem(5, QString::fromUtf8(item));
        EXPECT_EQ(store.FeatureFlag(content::Flag(5)), value) << item;
    }
    // A flag beyond the list reads as 0 rather than failing.
    EXPECT_EQ(store.FeatureFlag(content::Flag(200)), 0);
}

TEST(Store, DeliveredStateListsReadAsTheLessonExpects)
{
    content::Store store{content::LessonContent()};
    // Every one of the 40 flags starts at 0 in a fresh store.
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(store.FeatureFlag(content::Flag(k)), 0) << k;
    // The delivered counts and sample values that the lesson code expects before any configuration
    // file is applied.
    EXPECT_EQ(store.sessionRecord().count(), 6);
    EXPECT_EQ(store.sessionRecord().item(4), QStringLiteral("12"));
    EXPECT_EQ(store.appearance().count(), 19);
    EXPECT_EQ(store.appearance().item(1), QStringLiteral("Times New Roman"));
    EXPECT_EQ(store.appearance().number(7), 32768);
    EXPECT_EQ(store.appearance().number(15), 192);
    EXPECT_EQ(store.answers().count(), 98);
    EXPECT_EQ(store.configSummary().count(), 15);
    EXPECT_EQ(store.configSummary().item(3), QStringLiteral("96"));
}
