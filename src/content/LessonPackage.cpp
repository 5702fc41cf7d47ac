/*
 * Loads a lesson from a folder of per-window subfolders into a LessonContent, collecting each
 * problem as a line of text instead of stopping. loadLessonPackage walks the known window folders
 * and passes each file to loadFile. loadFile parses Name.index.kind from the file name, checks it
 * against findShape and the folder name, then reads lists and texts as UTF-8 and records picture
 * paths for later decoding. splitListFile and storedText normalise line breaks: list lines lose
 * their CR LF, and texts end up with CR LF between lines and no final break.
 */
#include "LessonPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>

namespace content {

namespace {

bool readUtf8(const QString &path, QString *text, QStringList *problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
        return false;
    }
    // Decoding the whole file in one call lets hasError catch any invalid byte sequence anywhere
    // in it.
    QStringDecoder decoder(QStringDecoder::Utf8);
    *text = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        problems->append(QStringLiteral("%1: is not UTF-8 text").arg(path));
        return false;
    }
    // Removing a leading byte order mark keeps U+FEFF out of the first list item or text.
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return true;
}

void loadFile(LessonContent &content, const QString &window, const QFileInfo &info,
              QStringList *problems)
{
    // Anchored to the very end: "$" would also match before a final line feed.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([A-Za-z_]+)\\.(\\d+)\\.([a-z]+)")));
    const QString path = info.filePath();
    const auto match = pattern.match(info.fileName());
    if (!match.hasMatch()) {
        problems->append(QStringLiteral("%1: name is not Name.index.kind").arg(path));
        return;
    }
    const QString name = match.captured(1);
    const int index = match.captured(2).toInt();
    const QString ending = match.captured(3);
    // A null result covers both an unknown name and an index outside the name's range, e.g.
    // Podtochki.24.txt.
    const GroupShape *shape = findShape(name, index);
    if (!shape) {
        problems->append(QStringLiteral("%1: the lesson has no %2(%3)").arg(path, name).arg(index));
        return;
    }
    // A file in another window's folder is reported and not loaded.
    if (window != QLatin1StringView(shape->window)) {
        problems->append(QStringLiteral("%1: belongs in %2/").arg(path, QLatin1StringView(shape->window)));
        return;
    }
    QString text;
    switch (shape->kind) {
    case ItemKind::List:
        if (ending != QLatin1StringView("list")) {
            problems->append(QStringLiteral("%1: %2 is a list (.list)").arg(path, name));
        } else if (readUtf8(path, &text, problems)) {
            List &list = content.list(name, index);
            // Clearing first makes the file's lines replace the list's previous items instead of
            // adding to them.
            list.clear();
            list.addAll(splitListFile(text));
        }
        break;
    case ItemKind::Text:
        if (ending != QLatin1StringView("txt"))
            problems->append(QStringLiteral("%1: %2 is a text (.txt)").arg(path, name));
        else if (readUtf8(path, &text, problems))
            content.setText(name, index, storedText(text));
        break;
    case ItemKind::Picture: {
        if (ending != QLatin1StringView("jpg") && ending != QLatin1StringView("gif")) {
            problems->append(QStringLiteral("%1: %2 is a picture (.jpg or .gif)").arg(path, name));
            break;
        }
        // Only the header is read here: the picture's kind and size. The
        // pixels are decoded when the picture is first shown.
        QImageReader reader(path);
        // canRead and size read only the header. A file that passes can still fail to decode
        // later, and picture() then records it as unreadable.
        if (!reader.canRead() || !reader.size().isValid())
            problems->append(QStringLiteral("%1: not a readable picture").arg(path));
        else
            content.setPictureFile(name, index, path);
        break;
    }
    }
}

} // namespace

QStringList splitListFile(const QString &fileText)
{
    // An empty file gives no lines, not one empty line.
    if (fileText.isEmpty())
        return {};
    QStringList lines = fileText.split(QLatin1Char('\n'));
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and "", the trailing empty entry is removed,
    // and the chop below leaves "a" and "b".
    if (fileText.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QString storedText(const QString &fileText)
{
    QString text = fileText;
    // Example: "x\r\ny\n" becomes "x\ny\n", then "x\ny", then "x\r\ny". Only one final break is
    // removed, so "x\n\n" ends as "x\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

PackageLoad loadLessonPackage(const QString &folder)
{
    PackageLoad result;
    const QDir root(folder);
    // A missing folder yields the default content with a single problem.
    if (!root.exists()) {
        result.problems.append(QStringLiteral("%1: no such lesson folder").arg(folder));
        return result;
    }
    // Only subfolders are listed, in name order, so files lying directly in the lesson folder are
    // not looked at.
    for (const QFileInfo &sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString window = sub.fileName();
        const bool known = window == QLatin1String("Dalp_Dis") || window == QLatin1String("Dalp_Glos")
                           || window == QLatin1String("Dalp_Zad") || window == QLatin1String("Dalp_Gra");
        if (!known) {
            result.problems.append(QStringLiteral("%1: not a content window folder").arg(sub.filePath()));
            continue;
        }
        // Only plain files are listed, so folders nested inside a window folder are skipped.
        for (const QFileInfo &file : QDir(sub.filePath()).entryInfoList(QDir::Files, QDir::Name))
            loadFile(result.content, window, file, &result.problems);
    }
    return result;
}

} // namespace content
