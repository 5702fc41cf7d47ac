// picturegen: draws the pictures of a lesson and saves them as JPEG files.
//
//   picturegen OUTPUT_FOLDER [LESSON]
//
// LESSON is the lesson's folder name under lessons/: uslovno (the default) or cikli.
// Headless use: the program picks the offscreen platform itself unless QT_QPA_PLATFORM is set.

#include "cikli.h"
#include "painting.h"
#include "pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <array>
#include <span>

namespace {

using DrawFunction = void (*)(QPainter &, const QSize &);

// One picture to generate: the file name it is saved under in the output folder, its size in
// pixels, and the function that paints it. The size is used both for the image and as the size
// handed to the drawing function.
struct Picture
{
    const char *fileName;
    QSize size;
    DrawFunction draw;
};

// Every picture of a lesson: file name, size in pixels, drawing function.
// Grafika_G.12, Grafika_G.13, Grafika_W.1 and Grafika_W.3 are empty pictures and have no file.
const std::array uslovnoPictures{
    Picture{"Grafika_G.1.jpg", {760, 240}, pg::drawBuildChain},
    Picture{"Grafika_G.2.jpg", {660, 280}, pg::drawDefineSubstitution},
    Picture{"Grafika_G.3.jpg", {500, 400}, pg::drawKeptLines},
    Picture{"Grafika_G.4.jpg", {640, 300}, pg::drawMissingEndif},
    Picture{"Grafika_G.5.jpg", {560, 340}, pg::drawIncludeGuard},
    Picture{"Grafika_G.6.jpg", {600, 330}, pg::drawIfElseFlow},
    Picture{"Grafika_G.7.jpg", {640, 420}, pg::drawSwitchDiagram},
    Picture{"Grafika_G.8.jpg", {460, 200}, pg::drawCalendar},
    Picture{"Grafika_G.9.jpg", {640, 450}, pg::drawNestedIfTree},
    Picture{"Grafika_G.10.jpg", {420, 240}, pg::drawConditionalOperator},
    Picture{"Grafika_G.11.jpg", {400, 300}, pg::drawLinearGraph},
    Picture{"Grafika_G.14.jpg", {560, 260}, pg::drawTriangle},
    Picture{"Grafika_G.15.jpg", {560, 290}, pg::drawOperatorTables},
    Picture{"Grafika_W.2.jpg", {185, 198}, pg::drawPlayerEmblem},
};

// Uses the same file names as uslovnoPictures, so either lesson writes the same set of names. Only
// the chosen lesson's list decides what is drawn into them. The emblem picture is shared by both
// lessons.
const std::array cikliPictures{
    Picture{"Grafika_G.1.jpg", {760, 290}, pg::cikli::drawLoopKinds},
    Picture{"Grafika_G.2.jpg", {600, 340}, pg::cikli::drawWhileDoWhileFlow},
    Picture{"Grafika_G.3.jpg", {640, 300}, pg::cikli::drawForOrder},
    Picture{"Grafika_G.4.jpg", {640, 280}, pg::cikli::drawFencePosts},
    Picture{"Grafika_G.5.jpg", {640, 270}, pg::cikli::drawEndlessLoop},
    Picture{"Grafika_G.6.jpg", {680, 300}, pg::cikli::drawDigitsTrace},
    Picture{"Grafika_G.7.jpg", {660, 300}, pg::cikli::drawNestedGrid},
    Picture{"Grafika_G.8.jpg", {600, 430}, pg::cikli::drawBreakContinue},
    Picture{"Grafika_G.9.jpg", {480, 272}, pg::cikli::drawStarTriangle},
    Picture{"Grafika_G.10.jpg", {600, 270}, pg::cikli::drawSemicolonAfterFor},
    Picture{"Grafika_G.11.jpg", {560, 260}, pg::cikli::drawRunningMaximum},
    Picture{"Grafika_G.14.jpg", {640, 260}, pg::cikli::drawFactorialGrowth},
    Picture{"Grafika_G.15.jpg", {640, 290}, pg::cikli::drawInputLoops},
    Picture{"Grafika_W.2.jpg", {185, 198}, pg::drawPlayerEmblem},
};

// pictures is a span over one of the static arrays above, so it stays valid for the whole run.
struct Lesson
{
    const char *folder; // the lesson's folder under lessons/
    std::span<const Picture> pictures;
};

// The first entry is the default lesson when no LESSON argument is given, so the order of this
// array matters.
const std::array lessons{
    Lesson{"uslovno", uslovnoPictures},
    Lesson{"cikli", cikliPictures},
};

// Linear search with an exact, case-sensitive comparison against the folder name. An unknown name
// gives nullptr, which main reports as a usage error.
const Lesson *findLesson(const QString &folder)
{
    for (const Lesson &lesson : lessons)
        if (folder == QLatin1String(lesson.folder))
            return &lesson;
    return nullptr;
}

// Quality passed to QImage::save. The byte limit below only triggers a warning; the oversized file
// is kept and is not counted as a failure.
constexpr int jpegQuality = 90;
constexpr qint64 largestFileBytes = 120 * 1024;

// prepareCanvas must run before draw, because the drawing functions rely on the white fill and the
// antialiasing hints it sets. end() finishes painting before the image is returned.
QImage render(const Picture &picture)
{
    QImage image(picture.size, QImage::Format_RGB32);
    QPainter painter(&image);
    pg::prepareCanvas(painter, picture.size);
    picture.draw(painter, picture.size);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must happen before QGuiApplication is constructed, since the platform plugin is chosen
    // during construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    // args includes the program name. Two entries (only OUTPUT_FOLDER) select the default lesson,
    // three look up LESSON, and any other count gives nullptr. For example, "picturegen out cikli"
    // has three entries and selects cikli.
    const Lesson *lesson = args.size() == 2 ? &lessons.front()
                           : args.size() == 3 ? findLesson(args.at(2))
                                              : nullptr;
    if (!lesson) {
        err << "usage: picturegen OUTPUT_FOLDER [uslovno|cikli]\n";
        return 2;
    }
    const QDir folder(args.at(1));
    // mkpath also creates missing parent folders. A folder error exits with 1, kept apart from the
    // usage error's 2.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "picturegen: cannot create " << folder.path() << '\n';
        return 1;
    }

    int failures = 0;
    // A failed save does not stop the loop: the remaining pictures are still written and the
    // failures are counted.
    for (const Picture &picture : lesson->pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
        if (!render(picture).save(path, "JPG", jpegQuality)) {
            err << "picturegen: cannot write " << path << '\n';
            ++failures;
            continue;
        }
        // The size is read back from disk after saving, so the report shows the real JPEG size.
        const qint64 bytes = QFileInfo(path).size();
        out << path << "  " << picture.size.width() << 'x' << picture.size.height() << "  "
            << bytes << " bytes\n";
        if (bytes > largestFileBytes)
            err << "picturegen: " << path << " is larger than " << largestFileBytes << " bytes\n";
    }
    return failures == 0 ? 0 : 1;
}
