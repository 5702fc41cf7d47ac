/*
 * Draws the lesson pictures onto a QPainter, one public function per picture, each taking the
 * painter and the canvas size. Every function builds its picture only from the pg helpers declared
 * in painting.h (boxes, arrows, text, code listings, panels, tables) and from direct QPainter
 * calls, mostly at fixed pixel coordinates; `size` is used for centring, for lines anchored to the
 * bottom edge and for splitting the canvas into halves or columns. Later drawing covers earlier
 * drawing, so fills and highlight bands are painted before the text that sits on them. Direct pen
 * and brush changes are wrapped in p.save()/p.restore(), so that the following helper calls start
 * from the painter state they were given. drawIfChart and drawFebruary each draw one half of a
 * two-part picture, and markLine paints the band behind one listing line.
 */
#include "pictures.h"

#include "painting.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace pg {
namespace {

// A thin band behind one line of a code listing.
void markLine(QPainter &p, const QRectF &band, const QColor &fill)
{
    // The band has no outline, and anything drawn before it in the same place is covered, so
    // callers paint it before drawing the text of the line.
    p.fillRect(band, fill);
}

} // namespace

// G(1): source file → preprocessor → compiler → linker → program.
void drawBuildChain(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Как от изходния код се получава програма"));

    struct Stage
    {
        QString name;
        QString note;
        QColor fill;
    };
    // Each stage gives one box: its name goes inside the box, its note goes under it, and its fill
    // colour sets the box colour; the order of the array is the left-to-right order of the chain.
    const std::array stages{
        Stage{QStringLiteral("Изходен код\nprogram.cpp"), QStringLiteral("текст\nна C++"),
              colour::greyFill},
        Stage{QStringLiteral("Препроцесор"), QStringLiteral("обработва\n#include, #define,\n#if … #endif"),
              colour::yellowFill},
        Stage{QStringLiteral("Компилатор"), QStringLiteral("проверява и\nпревежда кода"),
              colour::blueFill},
        Stage{QStringLiteral("Свързващ\nредактор"), QStringLiteral("свързва\nс библиотеките"),
              colour::blueFill},
        Stage{QStringLiteral("Изпълним файл\nprogram.exe"), QStringLiteral("готова\nза изпълнение"),
              colour::greenFill},
    };

    // Fixed box size and spacing; only the left edge depends on the canvas width.
    const qreal boxWidth = 124, boxHeight = 62, gap = 28, top = 74;
    // Centres the whole row horizontally: five boxes and four gaps take 5·124 + 4·28 = 732 px, so
    // on a 780 px wide canvas `left` is (780 − 732) / 2 = 24.
    const qreal left = (size.width() - stages.size() * boxWidth - (stages.size() - 1) * gap) / 2;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const QRectF box(left + i * (boxWidth + gap), top, boxWidth, boxHeight);
        // The second parameter of sansFont() turns bold on for index 1 only, so the preprocessor
        // stage stands out from the other stages.
        drawBox(p, box, stages[i].name, sansFont(13, i == 1), stages[i].fill);
        drawTextAt(p, QPointF(box.center().x(), box.bottom() + 10), stages[i].note, sansFont(12),
                   colour::muted, Qt::AlignHCenter | Qt::AlignTop);
        // The last stage gets no outgoing arrow. Each arrow starts and ends 3 px away from the two
        // boxes, inside the `gap` between them.
        if (i + 1 < stages.size())
            drawArrow(p, QPointF(box.right() + 3, box.center().y()),
                      QPointF(box.right() + gap - 3, box.center().y()));
    }

    // The preprocessor is where the lesson's directives work.
    const qreal preprocessorCentre = left + boxWidth + gap + boxWidth / 2;
    // The x coordinate is the centre of the second box (index 1), worked out with the same formula
    // as in the loop. The text's bottom edge sits 6 px above the top of the boxes.
    drawTextAt(p, QPointF(preprocessorCentre, top - 6), QStringLiteral("тук работят директивите"),
               sansFont(12, true), colour::yellow, Qt::AlignHCenter | Qt::AlignBottom);
    // Anchored at the bottom centre, 10 px above the lower edge of the canvas, so this line
    // follows the canvas height.
    drawTextAt(p, QPointF(size.width() / 2.0, size.height() - 10),
               QStringLiteral("Препроцесорът изпълнява директивите и заменя макросите преди компилирането."),
               sansFont(13), colour::ink, Qt::AlignHCenter | Qt::AlignBottom);
}

// G(2): what #define does to the program text.
void drawDefineSubstitution(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("#define: замяна на имената преди компилирането"));

    // The two panels share their size and top; `before` hugs the left edge and `after` the right
    // edge, each with a 16 px margin.
    const qreal panelWidth = 270, top = 44, panelHeight = 176, lineHeight = 24;
    const QRectF before(16, top, panelWidth, panelHeight);
    const QRectF after(size.width() - 16 - panelWidth, top, panelWidth, panelHeight);
    const QFont code = monoFont(13);

    // drawPanel() returns the body rectangle, and the code listing is placed 10 px inside it. The
    // parts written «…» are drawn in red to show which text the preprocessor replaces.
    const QRectF beforeBody = drawPanel(p, before, QStringLiteral("Преди препроцесора"), colour::greyFill);
    drawCode(p, beforeBody.topLeft() + QPointF(10, 10),
             {QStringLiteral("#define N 10"), QStringLiteral("#define SQUARE(x) ((x) * (x))"),
              QString(), QStringLiteral("int a[«N»];"), QStringLiteral("int s = «SQUARE(5)»;")},
             code, lineHeight, colour::ink, colour::red);

    const QRectF afterBody = drawPanel(p, after, QStringLiteral("След препроцесора"), colour::greenFill);
    // Same layout as the left listing, line for line, so each replaced part appears at the same
    // row on both sides.
    drawCode(p, afterBody.topLeft() + QPointF(10, 10),
             {QStringLiteral("// редовете с #define"), QStringLiteral("// са премахнати"), QString(),
              QStringLiteral("int a[«10»];"), QStringLiteral("int s = «((5) * (5))»;")},
             code, lineHeight, colour::ink, colour::red);
    // The comment lines are only an explanation: draw them again in grey over the ink.
    p.fillRect(QRectF(afterBody.left() + 2, afterBody.top() + 8, afterBody.width() - 4, 2 * lineHeight + 2),
               Qt::white);
    // This second pass must come after the white fill just above it. The fill covers the band of
    // the first two lines (from 8 px below the body top, 2·24 + 2 px high), which removes the ink
    // drawn by the previous call, and this call redraws only those two lines in the muted colour.
    drawCode(p, afterBody.topLeft() + QPointF(10, 10),
             {QStringLiteral("// редовете с #define"), QStringLiteral("// са премахнати")}, code,
             lineHeight, colour::muted);

    // The arrow runs 10 px below the middle of the panels, with 8 px of space left at each panel
    // edge; its label is anchored 8 px above it at the midpoint between the panels.
    const qreal arrowY = before.center().y() + 10;
    drawArrow(p, QPointF(before.right() + 8, arrowY), QPointF(after.left() - 8, arrowY),
              colour::yellow, 3);
    drawTextAt(p, QPointF((before.right() + after.left()) / 2, arrowY - 8),
               QStringLiteral("препроцесор"), sansFont(12, true), colour::yellow,
               Qt::AlignHCenter | Qt::AlignBottom);

    drawTextAt(p, QPointF(size.width() / 2.0, size.height() - 12),
               QStringLiteral("Всяко срещане на N и SQUARE(...) се заменя с текста от #define."),
               sansFont(13), colour::ink, Qt::AlignHCenter | Qt::AlignBottom);
}

// G(3): which lines #ifdef and #if … #elif … #else keep.
void drawKeptLines(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Кои редове остават за компилатора"));

    // Directive lines are drawn in purple. Kept lines get a green band and a green note. Dropped
    // lines get a grey band, muted text, a red note and a red line through them. Plain lines get
    // no marking.
    enum class Kind { Directive, Kept, Dropped, Plain };
    struct Line
    {
        QString code;
        Kind kind;
        QString note;
    };
    // Each row of the listing, in order; the row index multiplied by lineHeight gives its y
    // position. An empty note means nothing is drawn in the note column.
    const std::array lines{
        Line{QStringLiteral("#define DEBUG"), Kind::Directive, QString()},
        Line{QStringLiteral("#define VERSION 2"), Kind::Directive, QString()},
        Line{QString(), Kind::Plain, QString()},
        Line{QStringLiteral("#ifdef DEBUG"), Kind::Directive, QStringLiteral("DEBUG е дефиниран → да")},
        Line{QStringLiteral("    cerr << \"Проверка\";"), Kind::Kept, QStringLiteral("✓ остава")},
        Line{QStringLiteral("#endif"), Kind::Directive, QString()},
        Line{QStringLiteral("#if VERSION >= 3"), Kind::Directive, QStringLiteral("2 >= 3 → не")},
        Line{QStringLiteral("    cout << \"Нова версия\";"), Kind::Dropped, QStringLiteral("✗ отпада")},
        Line{QStringLiteral("#elif VERSION == 2"), Kind::Directive, QStringLiteral("2 == 2 → да")},
        Line{QStringLiteral("    cout << \"Версия 2\";"), Kind::Kept, QStringLiteral("✓ остава")},
        Line{QStringLiteral("#else"), Kind::Directive, QStringLiteral("не се проверява")},
        Line{QStringLiteral("    cout << \"Стара версия\";"), Kind::Dropped, QStringLiteral("✗ отпада")},
        Line{QStringLiteral("#endif"), Kind::Directive, QString()},
    };

    const QFont code = monoFont(13);
    // `noteX` divides the row: the code and its band stay left of it, and the notes start 6 px to
    // its right.
    const qreal left = 20, top = 44, lineHeight = 23, noteX = 300;
    const QFontMetricsF metrics(code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        const qreal y = top + i * lineHeight;
        // The band starts 6 px left of the code and ends 4 px short of `noteX`; it is 2 px shorter
        // than the row, so neighbouring bands keep a thin gap between them.
        const QRectF band(left - 6, y + 1, noteX - left - 4, lineHeight - 2);
        QColor ink = colour::ink;
        QColor noteColour = colour::muted;
        // Sets the band, ink and note colour for each kind. The band has to be painted here,
        // before drawCode() below, so that the text ends up on top of it.
        switch (line.kind) {
        case Kind::Directive:
            ink = colour::purple;
            break;
        case Kind::Kept:
            markLine(p, band, colour::greenFill);
            noteColour = colour::green;
            break;
        case Kind::Dropped:
            markLine(p, band, colour::greyFill);
            ink = colour::muted;
            noteColour = colour::red;
            break;
        case Kind::Plain:
            break;
        }
        // Each line is drawn as a one-line listing at its own y, so every row can have its own ink
        // colour.
        drawCode(p, QPointF(left, y), {line.code}, code, lineHeight, ink);
        if (line.kind == Kind::Dropped) {
            // The strike-through starts after four spaces of indent. Every dropped line begins
            // with exactly four spaces, so the line covers only the statement and ends at the
            // measured width of the whole line.
            const qreal indent = metrics.horizontalAdvance(QStringLiteral("    "));
            const qreal width = metrics.horizontalAdvance(line.code);
            p.save();
            p.setPen(QPen(colour::red, 1.5));
            p.drawLine(QPointF(left + indent, y + lineHeight / 2), QPointF(left + width, y + lineHeight / 2));
            p.restore();
        }
        // Notes are bold on code lines and regular on directive lines, and they are vertically
        // centred on the row.
        if (!line.note.isEmpty())
            drawTextAt(p, QPointF(noteX + 6, y + lineHeight / 2), line.note,
                       sansFont(12, line.kind != Kind::Directive), noteColour,
                       Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Legend.
    const qreal legendY = top + lines.size() * lineHeight + 14;
    // The legend sits 14 px under the last row (for 13 rows: 44 + 13·23 + 14 = 357). Each entry is
    // a 16 × 14 swatch with a muted outline and text starting 24 px to its right; the second entry
    // is 200 px further right.
    p.fillRect(QRectF(left, legendY, 16, 14), colour::greenFill);
    p.setPen(colour::muted);
    p.drawRect(QRectF(left, legendY, 16, 14));
    drawTextAt(p, QPointF(left + 24, legendY + 7), QStringLiteral("остава в програмата"), sansFont(12),
               colour::ink, Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(left + 200, legendY, 16, 14), colour::greyFill);
    p.setPen(colour::muted);
    p.drawRect(QRectF(left + 200, legendY, 16, 14));
    drawTextAt(p, QPointF(left + 224, legendY + 7), QStringLiteral("премахва се от препроцесора"),
               sansFont(12), colour::ink, Qt::AlignLeft | Qt::AlignVCenter);
}

// G(4): a forgotten #endif and the compiler's message about it.
void drawMissingEndif(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Често срещана грешка: забравен #endif"));

    // The «…» part is drawn in the accent colour. The row with the #ifdef is the seventh one,
    // which matches the row number in the console message drawn further down.
    const QStringList source{
        QStringLiteral("#include <iostream>"),
        QStringLiteral("#define DEBUG"),
        QString(),
        QStringLiteral("int main()"),
        QStringLiteral("{"),
        QStringLiteral("    int x = 5;"),
        QStringLiteral("#ifdef DEBUG"),
        QStringLiteral("    std::cerr << x;"),
        QStringLiteral("    «// тук липсва #endif»"),
        QStringLiteral("    return 0;"),
        QStringLiteral("}"),
    };
    const QFont code = monoFont(12);
    const qreal lineHeight = 19, gutter = 28;
    // The panel height is 22 + 12 px plus one lineHeight for each source line: for 11 lines, 34 +
    // 209 = 243.
    const QRectF editor(16, 42, 280, 22 + 12 + source.size() * lineHeight);
    const QRectF body = drawPanel(p, editor, QStringLiteral("main.cpp"), colour::greyFill);
    const QPointF codeTop = body.topLeft() + QPointF(gutter + 6, 6);
    QStringList numbers;
    // QString::arg() with field width 2 pads the numbers to the right, e.g. " 7" and "11", so
    // one-digit and two-digit numbers end in the same column.
    for (int i = 1; i <= source.size(); ++i)
        numbers << QStringLiteral("%1").arg(i, 2);
    // The gutter fill comes first, so the numbers drawn next lie on top of it; it is inset by 1 px
    // to keep the panel outline visible.
    p.fillRect(QRectF(body.left() + 1, body.top() + 1, gutter, body.height() - 2), colour::greyFill);
    drawCode(p, QPointF(body.left() + 4, codeTop.y()), numbers, code, lineHeight, colour::muted);
    // Row index 6 is the seventh line, "#ifdef DEBUG"; its red band is 110 px wide and starts 4 px
    // left of the code.
    const qreal line7 = codeTop.y() + 6 * lineHeight;
    markLine(p, QRectF(codeTop.x() - 4, line7 + 1, 110, lineHeight - 2), colour::redFill);
    // The source listing is drawn after the band so that the band stays behind the text.
    drawCode(p, codeTop, source, code, lineHeight, colour::ink, colour::red);

    // The compiler's answer.
    const QRectF console(324, 56, 300, 64);
    // The dark console background is drawn without an outline. The save/restore pair keeps the
    // NoPen and the brush from affecting the calls that follow.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour::terminal);
    p.drawRoundedRect(console, 5, 5);
    p.restore();
    // Two lines with a 22 px line height; "error:" is written «…» so it takes the light red
    // accent.
    drawCode(p, console.topLeft() + QPointF(10, 10),
             {QStringLiteral("$ g++ main.cpp"), QStringLiteral("main.cpp:7: «error:» unterminated #ifdef")},
             code, 22, QColor(0xe5, 0xe7, 0xeb), QColor(0xf8, 0x71, 0x71));

    // The vertical middle of the second console line: a 10 px inset, one 22 px line, then half a
    // line (11 px).
    const qreal messageY = console.top() + 10 + 22 + 11;
    drawPolyArrow(p,
                  {QPointF(console.left() - 2, messageY), QPointF(console.left() - 24, messageY),
                   QPointF(console.left() - 24, line7 + lineHeight / 2),
                   QPointF(codeTop.x() + 112, line7 + lineHeight / 2)},
                  colour::red, 2);

    drawBox(p, QRectF(324, 150, 300, 126),
            QStringLiteral("Блокът, започнат с #ifdef DEBUG,\nне е затворен.\n\n"
                           "Поправка: добавете ред #endif\nслед реда с std::cerr."),
            sansFont(13), colour::yellowFill, colour::yellow);
}

// G(5): an include guard lets a header's content in only once.
void drawIncludeGuard(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Предпазител на заглавен файл"));

    const QFont code = monoFont(13);
    const qreal lineHeight = 21;
    // The panel height fits the nine listing lines: 22 + 12 + 9·21.
    const QRectF header(16, 44, 232, 22 + 12 + 9 * lineHeight);
    const QRectF headerBody = drawPanel(p, header, QStringLiteral("point.h"), colour::blueFill);
    // The three guard directives are written «…», so they are drawn in purple and the struct in
    // ink.
    drawCode(p, headerBody.topLeft() + QPointF(12, 6),
             {QStringLiteral("«#ifndef POINT_H»"), QStringLiteral("«#define POINT_H»"), QString(),
              QStringLiteral("struct Point"), QStringLiteral("{"), QStringLiteral("    int x, y;"),
              QStringLiteral("};"), QString(), QStringLiteral("«#endif»")},
             code, lineHeight, colour::ink, colour::purple);

    // This panel holds two code lines. The listing starts 40 px into the body to leave room on its
    // left for the numbered badges.
    const QRectF main(280, 44, 264, 22 + 12 + 2 * lineHeight);
    const QRectF mainBody = drawPanel(p, main, QStringLiteral("main.cpp"), colour::greyFill);
    const QPointF mainCode = mainBody.topLeft() + QPointF(40, 6);
    drawCode(p, mainCode, {QStringLiteral("#include \"point.h\""), QStringLiteral("#include \"point.h\"")},
             code, lineHeight);
    // The badges are centred on the first and second code lines, half a line and one and a half
    // lines below the listing top. Their numbers and colours match the two boxes below, which
    // tells which explanation goes with which #include.
    drawNumberBadge(p, QPointF(mainBody.left() + 20, mainCode.y() + lineHeight / 2), 1, colour::green);
    drawNumberBadge(p, QPointF(mainBody.left() + 20, mainCode.y() + 1.5 * lineHeight), 2, colour::red);

    // The two explanation boxes are placed at the same x and width as the main.cpp panel, 14 px
    // apart.
    const QRectF first(280, 138, 264, 62);
    drawBox(p, first, QStringLiteral("макросът POINT_H още не е дефиниран\n→ структурата се включва"),
            sansFont(12), colour::greenFill, colour::green);
    // The badge centre is on the box's top-left corner moved by 2 px, so it overlaps the corner.
    drawNumberBadge(p, first.topLeft() + QPointF(2, 2), 1, colour::green);
    const QRectF second(280, 214, 264, 62);
    drawBox(p, second, QStringLiteral("макросът POINT_H вече е дефиниран\n→ съдържанието се пропуска"),
            sansFont(12), colour::redFill, colour::red);
    drawNumberBadge(p, second.topLeft() + QPointF(2, 2), 2, colour::red);

    drawTextAt(p, QPointF(16, size.height() - 30),
               QStringLiteral("Без предпазител второто включване дава грешка:"), sansFont(12),
               colour::ink, Qt::AlignLeft | Qt::AlignBottom);
    drawTextAt(p, QPointF(16, size.height() - 10),
               QStringLiteral("error: redefinition of 'struct Point'"), monoFont(12), colour::red,
               Qt::AlignLeft | Qt::AlignBottom);
}

// One flow chart of G(6) in `area`: the short if (one branch) or if – else (two branches).
static void drawIfChart(QPainter &p, const QRectF &area, bool withElse)
{
    // The chart is laid out from `area`: the horizontal centre and fixed offsets from the top
    // edge. Only the "no" column takes its position from the right edge.
    const qreal cx = area.center().x();
    drawTextAt(p, QPointF(cx, area.top()), withElse ? QStringLiteral("if (условие) … else …")
                                                    : QStringLiteral("if (условие) …"),
               monoFont(14, true), colour::ink, Qt::AlignHCenter | Qt::AlignTop);
    drawTextAt(p, QPointF(cx, area.top() + 20), withElse ? QStringLiteral("пълна форма") : QStringLiteral("кратка форма"),
               sansFont(12), colour::muted, Qt::AlignHCenter | Qt::AlignTop);

    // The diamond is 150 × 60 and centred on `cx`. The arrow into it starts 40 px below the area
    // top, right under the two heading lines.
    const QRectF condition(cx - 75, area.top() + 60, 150, 60);
    drawArrow(p, QPointF(cx, area.top() + 40), QPointF(cx, condition.top()));
    drawDiamond(p, condition, QStringLiteral("условие"), sansFont(14), colour::yellowFill);

    // `midY` is the level of the diamond's side corners, where both branches leave it. `branchTop`
    // is the top of the branch boxes, and `joinY` is the level where the branches meet again.
    const qreal midY = condition.center().y(), branchTop = area.top() + 150, joinY = area.top() + 226;
    const QRectF yes(area.left() + 6, branchTop, 110, 44);
    drawBox(p, yes, withElse ? QStringLiteral("оператор 1") : QStringLiteral("оператор"), sansFont(13),
            colour::greenFill, colour::green);
    // The "yes" branch goes left from the diamond's left corner, then down into the box.
    drawPolyArrow(p, {QPointF(condition.left(), midY), QPointF(yes.center().x(), midY), QPointF(yes.center().x(), yes.top())});
    drawTextAt(p, QPointF((condition.left() + yes.center().x()) / 2, midY - 5), QStringLiteral("да"),
               sansFont(13, true), colour::green, Qt::AlignHCenter | Qt::AlignBottom);

    // The "no" way: a second statement, or straight on past the if.
    const qreal noX = withElse ? area.right() - 6 - 55 : area.right() - 20;
    // The pen for the plain connecting lines. In the `withElse` branch the state is restored
    // before drawBox() and drawPolyArrow() and saved again after them, so those helpers start from
    // the caller's painter state; the final restore after the join dot closes whichever save is
    // open.
    p.save();
    p.setPen(QPen(colour::ink, 2));
    if (withElse) {
        const QRectF no(noX - 55, branchTop, 110, 44);
        p.restore();
        drawBox(p, no, QStringLiteral("оператор 2"), sansFont(13), colour::redFill, colour::red);
        drawPolyArrow(p, {QPointF(condition.right(), midY), QPointF(noX, midY), QPointF(noX, no.top())});
        p.save();
        p.setPen(QPen(colour::ink, 2));
        p.drawLine(QPointF(noX, no.bottom()), QPointF(noX, joinY));
    } else {
        // Without `else`, the "no" way is a bare line: right from the diamond, then down to the
        // join level.
        p.drawLine(QPointF(condition.right(), midY), QPointF(noX, midY));
        p.drawLine(QPointF(noX, midY), QPointF(noX, joinY));
    }
    // Both columns come down to `joinY` and are joined by one horizontal line. That line spans
    // from the yes column to `noX`, which includes `cx`, where the dot marks the meeting point.
    p.drawLine(QPointF(yes.center().x(), yes.bottom()), QPointF(yes.center().x(), joinY));
    p.drawLine(QPointF(yes.center().x(), joinY), QPointF(noX, joinY));
    p.setBrush(colour::ink);
    p.drawEllipse(QPointF(cx, joinY), 3.5, 3.5);
    p.restore();
    // Drawn after p.restore(), centred between the diamond's right corner and the "no" column.
    drawTextAt(p, QPointF((condition.right() + noX) / 2, midY - 5), QStringLiteral("не"), sansFont(13, true),
               colour::red, Qt::AlignHCenter | Qt::AlignBottom);

    // The common continuation: 30 px below the join point, centred under it.
    const QRectF next(cx - 80, joinY + 30, 160, 36);
    drawArrow(p, QPointF(cx, joinY), QPointF(cx, next.top()));
    drawBox(p, next, QStringLiteral("следващ оператор"), sansFont(13), colour::greyFill);
}

// G(6): the two forms of the conditional statement: the short if and if – else.
void drawIfElseFlow(QPainter &p, const QSize &size)
{
    const qreal half = size.width() / 2.0;
    // Each half gets `half − 30` px of width. With a 700 px canvas the left chart spans x 10…330
    // and the right one 370…690, which leaves 20 px on each side of the divider at x = 350.
    drawIfChart(p, QRectF(10, 8, half - 30, size.height() - 16), false);
    p.save();
    p.setPen(QPen(colour::grid, 2));
    p.drawLine(QPointF(half, 12), QPointF(half, size.height() - 12));
    p.restore();
    drawIfChart(p, QRectF(half + 20, 8, half - 30, size.height() - 16), true);
}

// G(7): switch compares the value with every case; break leaves switch.
void drawSwitchDiagram(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Оператор switch"));

    const qreal cx = size.width() / 2.0;
    const QRectF head(cx - 70, 42, 140, 38);
    drawBox(p, head, QStringLiteral("switch (m)"), monoFont(15, true), colour::yellowFill, colour::yellow);
    drawTextAt(p, QPointF(head.right() + 16, head.center().y()),
               QStringLiteral("стойността на m се сравнява\nс константите след case"), sansFont(12),
               colour::muted, Qt::AlignLeft | Qt::AlignVCenter);

    struct Branch
    {
        QString label;
        QString action;
    };
    const std::array branches{
        Branch{QStringLiteral("case 2:"), QStringLiteral("Слаб")},
        Branch{QStringLiteral("case 3:"), QStringLiteral("Среден")},
        Branch{QStringLiteral("case 4:"), QStringLiteral("Добър")},
        Branch{QStringLiteral("case 5:"), QStringLiteral("Много\nдобър")},
        Branch{QStringLiteral("case 6:"), QStringLiteral("Отличен")},
        Branch{QStringLiteral("default:"), QStringLiteral("невалидна\nоценка")},
    };

    // Six equal columns over the width minus 12 px margins; on a 660 px canvas each column is 106
    // px wide.
    const qreal columnWidth = (size.width() - 24.0) / branches.size();
    // Fixed row levels from top to bottom: the bus, the case labels, the action boxes and the join
    // line. The action boxes end at 176 + 88 = 264, and their lines run down to 300.
    const qreal busY = 104, labelTop = 126, actionTop = 176, actionHeight = 88, joinY = 300;
    const qreal firstX = 12 + columnWidth / 2;
    // The centre of the last column, e.g. 12 + 106·5.5 = 595 on a 660 px canvas. The bus and the
    // join line span from the first column centre to this one.
    const qreal lastX = 12 + columnWidth * (branches.size() - 0.5);

    p.save();
    p.setPen(QPen(colour::ink, 2));
    p.drawLine(QPointF(cx, head.bottom()), QPointF(cx, busY));
    // The bus and join lines are drawn before the loop, so the arrows and boxes drawn in the loop
    // lie on top of them.
    p.drawLine(QPointF(firstX, busY), QPointF(lastX, busY));
    p.drawLine(QPointF(firstX, joinY), QPointF(lastX, joinY));
    p.restore();

    for (std::size_t i = 0; i < branches.size(); ++i) {
        const qreal x = 12 + columnWidth * (i + 0.5);
        // Only the last entry is the default branch. It gets grey and red colours and no break.
        const bool isDefault = i + 1 == branches.size();
        const QRectF label(x - 42, labelTop, 84, 30);
        drawArrow(p, QPointF(x, busY), QPointF(x, label.top()));
        drawBox(p, label, branches[i].label, monoFont(13, true), isDefault ? colour::greyFill : colour::yellowFill,
                isDefault ? colour::muted : colour::yellow);

        const QRectF action(x - 47, actionTop, 94, actionHeight);
        drawArrow(p, QPointF(x, label.bottom()), QPointF(x, action.top()));
        // The action box is drawn empty, and three separate text areas are placed inside it: a
        // small line at the top, the action (up to two lines) in the middle, and the break in the
        // bottom 26 px.
        drawBox(p, action, QString(), sansFont(13), isDefault ? colour::redFill : colour::blueFill,
                isDefault ? colour::red : colour::blue);
        drawCentredText(p, QRectF(action.left() + 2, action.top() + 3, action.width() - 4, 16),
                        QStringLiteral("извежда"), sansFont(11), colour::muted);
        drawCentredText(p, QRectF(action.left() + 2, action.top() + 20, action.width() - 4, 38),
                        branches[i].action, sansFont(13, true));
        // The default box gets no "break;" line; it is the last branch, and the join line follows
        // it directly.
        if (!isDefault)
            drawCentredText(p, QRectF(action.left() + 2, action.bottom() - 26, action.width() - 4, 22),
                            QStringLiteral("break;"), monoFont(13, true), colour::red);

        // The line from each action box down to the join line uses the same pen as the bus.
        p.save();
        p.setPen(QPen(colour::ink, 2));
        p.drawLine(QPointF(x, action.bottom()), QPointF(x, joinY));
        p.restore();
    }

    const QRectF after(cx - 110, 330, 220, 36);
    drawArrow(p, QPointF(cx, joinY), QPointF(cx, after.top()));
    drawBox(p, after, QStringLiteral("операторът след switch"), sansFont(13), colour::greyFill);
    drawTextAt(p, QPointF(cx, size.height() - 12),
               QStringLiteral("break; прекратява switch; без него се изпълнява и следващият case."),
               sansFont(12), colour::ink, Qt::AlignHCenter | Qt::AlignBottom);
}

// One month of G(8): February of `year`, whose 1st is `firstWeekDay` (Monday = 0), with the
// last day ringed and two lines of notes under it.
static void drawFebruary(QPainter &p, const QRectF &area, int year, int firstWeekDay, int days, const QString &note,
                  const QString &smallNote)
{
    p.fillRect(QRectF(area.left(), area.top(), area.width(), 24), colour::blue);
    drawCentredText(p, QRectF(area.left(), area.top(), area.width(), 24), QStringLiteral("Февруари %1").arg(year),
                    sansFont(14, true), Qt::white);

    const QStringList weekDays{QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
                               QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб"),
                               QStringLiteral("Нд")};
    // The seven-column grid of 30 px cells is centred in `area`. The day rows start 44 px below
    // the area top, under the blue title strip and the weekday header.
    const qreal cell = 30, left = area.left() + (area.width() - 7 * cell) / 2, headerTop = area.top() + 26,
                rowsTop = area.top() + 44, rowHeight = 19;
    for (int d = 0; d < 7; ++d)
        drawCentredText(p, QRectF(left + d * cell, headerTop, cell, 16), weekDays.at(d), sansFont(11, true),
                        d >= 5 ? colour::red : colour::ink);
    // Places each day by its position counted from the Monday of the first week. For 2025
    // (`firstWeekDay` 5), day 1 is slot 5 (column 5, row 0) and day 28 is slot 32 (column 4, row
    // 4). For 2024 (3), day 29 is slot 31 (column 3, row 4).
    for (int day = 1; day <= days; ++day) {
        const int slot = firstWeekDay + day - 1;
        const int column = slot % 7, row = slot / 7;
        const QRectF box(left + column * cell, rowsTop + row * rowHeight, cell, rowHeight);
        // The ring is drawn before the number so the number stays readable on top of it.
        if (day == days) {
            p.save();
            p.setPen(QPen(colour::red, 2));
            p.setBrush(colour::redFill);
            p.drawEllipse(box.center(), 11, 9);
            p.restore();
        }
        // Columns 5 and 6 are the weekend and are drawn in red, as in the header; the last day is
        // bold.
        drawCentredText(p, box, QString::number(day), sansFont(12, day == days), column >= 5 ? colour::red : colour::ink);
    }
    // Room is kept for five rows: with `firstWeekDay` at most 6 and at most 29 days, the last slot
    // is at most 34, which is row 4. The notes therefore start at the same height for both months.
    const qreal notesTop = rowsTop + 5 * rowHeight + 6;
    p.save();
    p.setPen(QPen(colour::grid, 1));
    p.drawLine(QPointF(area.left() + 8, notesTop), QPointF(area.right() - 8, notesTop));
    p.restore();
    drawTextAt(p, QPointF(area.center().x(), notesTop + 3), note, sansFont(13, true), colour::red,
               Qt::AlignHCenter | Qt::AlignTop);
    drawTextAt(p, QPointF(area.center().x(), notesTop + 22), smallNote, sansFont(12), colour::muted,
               Qt::AlignHCenter | Qt::AlignTop);
}

// G(8): February in a common year and in a leap year, and the date after its last day,
// written as the tasks print dates: day and month separated by a space.
void drawCalendar(QPainter &p, const QSize &size)
{
    // Each month takes one half of the canvas with 6 px margins. The arguments give the year, the
    // weekday of 1 February (Monday = 0), the number of days, and the two notes.
    const qreal half = size.width() / 2.0;
    // 1 February 2025 is a Saturday, 1 February 2024 a Thursday.
    drawFebruary(p, QRectF(6, 6, half - 12, size.height() - 12), 2025, 5, 28, QStringLiteral("28 2  →  1 3"),
                 QStringLiteral("2025 не е високосна: 28 дни"));
    drawFebruary(p, QRectF(half + 6, 6, half - 12, size.height() - 12), 2024, 3, 29, QStringLiteral("29 2  →  1 3"),
                 QStringLiteral("2024 е високосна: 29 дни"));
}

// G(9): nested conditions as a decision tree: where is the point (x, y)? The origin and each of
// the two axes are answers of their own, checked before the quadrants.
void drawNestedIfTree(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Вложени условия: къде е точката (x, y)?"));

    const QFont condition = monoFont(13, true);
    const QFont leaf = sansFont(13);
    const QFont yesNo = sansFont(12, true);

    struct Check
    {
        QString condition;
        QString answer;
    };
    const std::array checks{
        Check{QStringLiteral("x == 0 && y == 0"), QStringLiteral("координатно начало")},
        Check{QStringLiteral("y == 0"), QStringLiteral("върху оста Ox")},
        Check{QStringLiteral("x == 0"), QStringLiteral("върху оста Oy")},
    };
    // The checks are stacked in one column at x = 380, 62 px apart: the diamonds start at y 40,
    // 102 and 164.
    const qreal cx = 380, step = 62, diamondHeight = 46;
    // A negative value means "no check above yet", so the first check gets no incoming "no" arrow.
    qreal previousBottom = -1;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        // The checks run in array order, and the origin check has to come first: a point at the
        // origin also satisfies y == 0 and x == 0, so it would otherwise be answered as lying on
        // an axis.
        const QRectF check(cx - 110, 40 + i * step, 220, diamondHeight);
        if (previousBottom >= 0) {
            drawArrow(p, QPointF(cx, previousBottom), QPointF(cx, check.top()));
            drawTextAt(p, QPointF(cx + 8, (previousBottom + check.top()) / 2), QStringLiteral("не"), yesNo,
                       colour::red, Qt::AlignLeft | Qt::AlignVCenter);
        }
        drawDiamond(p, check, checks[i].condition, condition, colour::yellowFill);
        // The answer box is centred on the diamond's side corner, in a column at the left edge;
        // the "yes" arrow goes left into it.
        const QRectF answer(20, check.center().y() - 19, 170, 38);
        drawBox(p, answer, checks[i].answer, leaf, colour::greyFill);
        drawArrow(p, QPointF(check.left(), check.center().y()), QPointF(answer.right(), answer.center().y()));
        drawTextAt(p, QPointF((check.left() + answer.right()) / 2, check.center().y() - 4), QStringLiteral("да"),
                   yesNo, colour::green, Qt::AlignHCenter | Qt::AlignBottom);
        previousBottom = check.bottom();
    }

    // The quadrant split starts one more `step` down, at 40 + 3·62 = 226, and is reached by the
    // last "no" arrow.
    const QRectF xPositive(cx - 65, 40 + checks.size() * step, 130, diamondHeight);
    drawArrow(p, QPointF(cx, previousBottom), QPointF(cx, xPositive.top()));
    drawTextAt(p, QPointF(cx + 8, (previousBottom + xPositive.top()) / 2), QStringLiteral("не"), yesNo,
               colour::red, Qt::AlignLeft | Qt::AlignVCenter);
    drawDiamond(p, xPositive, QStringLiteral("x > 0"), condition, colour::yellowFill);

    // The level of the two y > 0 diamonds, 56 px under the x > 0 diamond; with that diamond ending
    // at 272, they span 302…354.
    const qreal levelY = xPositive.bottom() + 56;
    // The left subtree (x > 0) is centred at x 210 and the right one (x ≤ 0 after the checks
    // above) at x 490. Each is reached from the matching side corner of the x > 0 diamond.
    const std::array<qreal, 2> yNodeX{210, 490};
    for (std::size_t side = 0; side < yNodeX.size(); ++side) {
        const QRectF yPositive(yNodeX[side] - 65, levelY - 26, 130, 52);
        const qreal fromX = side == 0 ? xPositive.left() : xPositive.right();
        drawPolyArrow(p, {QPointF(fromX, xPositive.center().y()), QPointF(yNodeX[side], xPositive.center().y()),
                          QPointF(yNodeX[side], yPositive.top())});
        drawTextAt(p, QPointF((fromX + yNodeX[side]) / 2, xPositive.center().y() - 4),
                   side == 0 ? QStringLiteral("да") : QStringLiteral("не"), yesNo,
                   side == 0 ? colour::green : colour::red, Qt::AlignHCenter | Qt::AlignBottom);
        drawDiamond(p, yPositive, QStringLiteral("y > 0"), condition, colour::yellowFill);

        // x > 0: I above, IV below the x axis; x < 0: II above, III below.
        const std::array<QString, 2> names = side == 0
            ? std::array<QString, 2>{QStringLiteral("I квадрант"), QStringLiteral("IV квадрант")}
            : std::array<QString, 2>{QStringLiteral("II квадрант"), QStringLiteral("III квадрант")};
        // Answer 0 is "yes" (y > 0), placed 75 px left of the subtree centre; answer 1 is "no",
        // placed 75 px right. The leaves start 74 px below `levelY`.
        for (int answer = 0; answer < 2; ++answer) {
            const qreal leafX = yNodeX[side] + (answer == 0 ? -75 : 75);
            const QRectF box(leafX - 60, levelY + 74, 120, 38);
            drawArrow(p, QPointF(yPositive.center().x(), yPositive.bottom()), QPointF(leafX, box.top()));
            drawBox(p, box, names[answer], leaf, colour::blueFill, colour::blue);
            const QPointF middle((yPositive.center().x() + leafX) / 2, (yPositive.bottom() + box.top()) / 2);
            // The label is pushed 8 px away from the arrow and aligned toward the outside, so it
            // does not lie across the slanted arrow.
            drawTextAt(p, middle + QPointF(answer == 0 ? -8 : 8, 0),
                       answer == 0 ? QStringLiteral("да") : QStringLiteral("не"), yesNo,
                       answer == 0 ? colour::green : colour::red,
                       (answer == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
    }
}

// G(10): the conditional operator  condition ? value1 : value2.
void drawConditionalOperator(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Условна операция ?:"));

    struct Part
    {
        QString text;
        QColor colour;
    };
    const std::array parts{
        Part{QStringLiteral("условие"), colour::purple}, Part{QStringLiteral(" ? "), colour::ink},
        Part{QStringLiteral("израз1"), colour::green},   Part{QStringLiteral(" : "), colour::ink},
        Part{QStringLiteral("израз2"), colour::red},
    };
    const QFont big = monoFont(20, true);
    const QFontMetricsF metrics(big);
    // The total advance of all the parts is measured first, so that the expression can be centred
    // before any part is drawn.
    qreal total = 0;
    for (const Part &part : parts)
        total += metrics.horizontalAdvance(part.text);

    const qreal baseline = 108;
    qreal x = (size.width() - total) / 2;
    // Keeps the horizontal centre of each part so the notes and arrows can be aimed at it. Indices
    // 0, 2 and 4 are the condition and the two expressions.
    std::array<qreal, parts.size()> centres{};
    p.save();
    p.setFont(big);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const qreal w = metrics.horizontalAdvance(parts[i].text);
        p.setPen(parts[i].colour);
        p.drawText(QPointF(x, baseline), parts[i].text);
        // The parts are drawn one after another on a shared baseline, and `x` advances by each
        // part's width, so the coloured pieces join into one line of text.
        centres[i] = x + w / 2;
        x += w;
    }
    p.restore();

    // The top and bottom of the drawn line follow from the font's ascent and descent around the
    // baseline. The arrows stop 2 px before these edges.
    const qreal textTop = baseline - metrics.ascent(), textBottom = baseline + metrics.descent();
    // The true-case note sits above the expression, with its top at y 40; the arrow goes from the
    // note's returned box down to the text.
    const QRectF trueNote = drawTextAt(p, QPointF(centres[2], 40), QStringLiteral("резултат, ако\nусловието е вярно"),
                                       sansFont(12), colour::green, Qt::AlignHCenter | Qt::AlignTop);
    drawArrow(p, QPointF(centres[2], trueNote.bottom() + 2), QPointF(centres[2], textTop - 2), colour::green);
    // The other two notes hang above y 150 (bottom-aligned), under the expression, and their
    // arrows point up. Because the example box starts at 162, these notes end above it.
    const QRectF falseNote = drawTextAt(p, QPointF(centres[4], 150), QStringLiteral("резултат, ако\nусловието е невярно"),
                                        sansFont(12), colour::red, Qt::AlignHCenter | Qt::AlignBottom);
    drawArrow(p, QPointF(centres[4], falseNote.top() - 2), QPointF(centres[4], textBottom + 2), colour::red);
    const QRectF conditionNote = drawTextAt(p, QPointF(centres[0], 150), QStringLiteral("пресмята се\nпърво"),
                                            sansFont(12), colour::purple, Qt::AlignHCenter | Qt::AlignBottom);
    drawArrow(p, QPointF(centres[0], conditionNote.top() - 2), QPointF(centres[0], textBottom + 2), colour::purple);

    // An empty box used as the background of the listing; the condition is written «…» so it takes
    // the purple accent.
    const QRectF example(20, 162, size.width() - 40, 66);
    drawBox(p, example, QString(), sansFont(12), colour::greyFill, colour::muted);
    drawCode(p, example.topLeft() + QPointF(14, 6),
             {QStringLiteral("int m = «(x < 0)» ? -x : x;"), QStringLiteral("x = -5  →  m = 5"),
              QStringLiteral("x = 3   →  m = 3")},
             monoFont(14), 18, colour::ink, colour::purple);
    drawTextAt(p, QPointF(example.right() - 14, example.center().y()), QStringLiteral("абсолютна\nстойност"),
               sansFont(12), colour::muted, Qt::AlignRight | Qt::AlignVCenter);
}

// G(11): the graph of y = a·x + b crosses the x axis at x = -b/a.
void drawLinearGraph(QPainter &p, const QSize &size)
{
    const qreal a = 2, b = -4;
    const QRectF plot(34, 40, 340, 240);
    const qreal xMin = -2, xMax = 5, yMin = -5, yMax = 5;
    // Maps graph coordinates to pixels, with y upward. The plot spans 7 units over 340 px (about
    // 48.6 px per unit) and 10 units over 240 px (24 px per unit); e.g. (2, 0) maps to (34 +
    // 4/7·340, 280 − 120) ≈ (228.3, 160).
    auto toScreen = [&](qreal x, qreal y) {
        return QPointF(plot.left() + (x - xMin) / (xMax - xMin) * plot.width(),
                       plot.bottom() - (y - yMin) / (yMax - yMin) * plot.height());
    };

    drawTextAt(p, QPointF(12, 8), QStringLiteral("y = a·x + b"), sansFont(16, true), colour::ink,
               Qt::AlignLeft | Qt::AlignTop);
    drawTextAt(p, QPointF(size.width() - 12, 10), QStringLiteral("a = 2,  b = −4"), sansFont(13), colour::blue,
               Qt::AlignRight | Qt::AlignTop);

    // Grid and axes.
    p.save();
    p.setPen(QPen(colour::grid, 1));
    // One light grid line for each whole unit, from −2 to 5 across and from −5 to 5 up.
    for (int x = int(xMin); x <= int(xMax); ++x)
        p.drawLine(toScreen(x, yMin), toScreen(x, yMax));
    for (int y = int(yMin); y <= int(yMax); ++y)
        p.drawLine(toScreen(xMin, y), toScreen(xMax, y));
    p.restore();
    // The axes go 14 px past the plot edge so that their arrow heads stand clear of the last grid
    // line.
    drawArrow(p, toScreen(xMin, 0), toScreen(xMax, 0) + QPointF(14, 0), colour::ink, 1.5);
    drawArrow(p, toScreen(0, yMin), toScreen(0, yMax) - QPointF(0, 14), colour::ink, 1.5);
    drawTextAt(p, toScreen(xMax, 0) + QPointF(12, 6), QStringLiteral("x"), sansFont(13, true), colour::ink,
               Qt::AlignHCenter | Qt::AlignTop);
    drawTextAt(p, toScreen(0, yMax) + QPointF(8, -8), QStringLiteral("y"), sansFont(13, true), colour::ink,
               Qt::AlignLeft | Qt::AlignVCenter);
    // Only the inner whole numbers get labels, −1 to 4 on the x axis, and 0 is left out; a single
    // "0" is drawn once, below and left of the origin.
    for (int x = int(xMin) + 1; x < int(xMax); ++x)
        if (x != 0)
            drawTextAt(p, toScreen(x, 0) + QPointF(0, 3), QString::number(x).replace('-', QChar(0x2212)),
                       sansFont(10), colour::muted, Qt::AlignHCenter | Qt::AlignTop);
    // -4 is left out: the point (0; b) is labelled instead.
    for (int y = int(yMin) + 1; y < int(yMax); y += 1)
        if (y != 0 && y % 2 == 0 && y != int(b))
            drawTextAt(p, toScreen(0, y) + QPointF(-4, 0), QString::number(y).replace('-', QChar(0x2212)),
                       sansFont(10), colour::muted, Qt::AlignRight | Qt::AlignVCenter);
    drawTextAt(p, toScreen(0, 0) + QPointF(-4, 3), QStringLiteral("0"), sansFont(10), colour::muted,
               Qt::AlignRight | Qt::AlignTop);

    // The line, clipped to the plot.
    p.save();
    // The line is computed at the ends of the x range, where y is −8 and 6, both outside −5…5, so
    // the clip rectangle cuts it to the plot.
    p.setClipRect(plot);
    p.setPen(QPen(colour::blue, 2.5));
    p.drawLine(toScreen(xMin, a * xMin + b), toScreen(xMax, a * xMax + b));
    p.restore();

    // −b/a = 4/2 = 2, so the root point is drawn at (2, 0). The white brush fills the ring so the
    // blue line does not show through it.
    const QPointF root = toScreen(-b / a, 0);
    p.save();
    p.setPen(QPen(colour::red, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(root, 5, 5);
    p.restore();
    const QString rootText = QStringLiteral("x = −b/a = 2");
    const Qt::Alignment rootAlign = Qt::AlignLeft | Qt::AlignTop;
    const QPointF rootAnchor = root + QPointF(10, 18);
    // The padded white box behind the root label is taken from placeText() with the same anchor,
    // font and alignment as the drawTextAt() call that follows, so it covers the grid and the line
    // under the text. It has to be filled before the text is drawn.
    p.fillRect(placeText(rootAnchor, rootText, sansFont(13, true), rootAlign).adjusted(-3, -1, 3, 1), Qt::white);
    drawTextAt(p, rootAnchor, rootText, sansFont(13, true), colour::red, rootAlign);
    const QPointF intercept = toScreen(0, b);
    p.save();
    p.setPen(QPen(colour::blue, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(intercept, 4, 4);
    p.restore();
    drawTextAt(p, intercept + QPointF(10, 4), QStringLiteral("b = −4"), sansFont(12, true), colour::blue,
               Qt::AlignLeft | Qt::AlignTop);
    // The label is anchored at the point of the line where x = 3.5 (y = 3), moved 10 px left and
    // right-aligned, so it sits to the left of the line.
    drawTextAt(p, toScreen(3.5, a * 3.5 + b) + QPointF(-10, 0), QStringLiteral("y = 2x − 4"), sansFont(12),
               colour::blue, Qt::AlignRight | Qt::AlignVCenter);
}

// G(14): when three lengths make a triangle, and of which kind it is.
void drawTriangle(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Неравенство на триъгълника"));

    // A triangle with its sides named as in the task.
    const QPointF A(30, 196), B(250, 196), C(170, 60);
    // The filled triangle is drawn first, so the side labels around it lie on top. Round caps and
    // joins keep the thick outline's corners from turning into sharp points.
    p.save();
    p.setPen(QPen(colour::blue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour::blueFill);
    p.drawPolygon(QPolygonF{A, B, C});
    p.restore();
    // Each side letter sits at the midpoint of its side, moved outward from the triangle: c under
    // AB, a right of BC and b left of AC, each the side across from the vertex of the same capital
    // letter.
    drawTextAt(p, (A + B) / 2 + QPointF(0, 6), QStringLiteral("c"), monoFont(18, true), colour::blue,
               Qt::AlignHCenter | Qt::AlignTop);
    drawTextAt(p, (B + C) / 2 + QPointF(10, 0), QStringLiteral("a"), monoFont(18, true), colour::blue,
               Qt::AlignLeft | Qt::AlignVCenter);
    drawTextAt(p, (A + C) / 2 + QPointF(-10, -4), QStringLiteral("b"), monoFont(18, true), colour::blue,
               Qt::AlignRight | Qt::AlignVCenter);

    const qreal x = 300;
    drawTextAt(p, QPointF(x, 52), QStringLiteral("Триъгълник има, само ако\nвсяка страна е по-малка\nот сбора на другите две:"),
               sansFont(13), colour::ink, Qt::AlignLeft | Qt::AlignTop);
    drawCode(p, QPointF(x + 10, 112), {QStringLiteral("a < b + c"), QStringLiteral("b < a + c"), QStringLiteral("c < a + b")},
             monoFont(15, true), 22, colour::green);
    // The counterexample: 5 is not less than 1 + 2, so the third condition fails.
    drawTextAt(p, QPointF(x, 188), QStringLiteral("1 2 5:  5 > 1 + 2"), monoFont(13), colour::red,
               Qt::AlignLeft | Qt::AlignTop);
    drawTextAt(p, QPointF(x, 208), QStringLiteral("→ не е триъгълник"), sansFont(13, true), colour::red,
               Qt::AlignLeft | Qt::AlignTop);
    drawTextAt(p, QPointF(size.width() / 2.0, size.height() - 10),
               QStringLiteral("Три равни страни – равностранен, две – равнобедрен, иначе – разностранен."),
               sansFont(12), colour::muted, Qt::AlignHCenter | Qt::AlignBottom);
}

// G(15): the comparison operators (their signs and how they read) and the truth tables of the
// logical operators (1 = true, 0 = false).
void drawOperatorTables(QPainter &p, const QSize &size)
{
    const qreal top = 36, rowHeight = 26;
    // The heading is centred over the comparison table: it starts at x 14 and its columns add up
    // to 56 + 56 + 196 = 308, whose half is 154.
    drawTextAt(p, QPointF(14 + 154, 8), QStringLiteral("Операции за сравнение"), sansFont(15, true), colour::ink,
               Qt::AlignHCenter | Qt::AlignTop);
    drawTable(p, QPointF(14, top), {56, 56, 196}, rowHeight,
              {{"C++", "знак", "значение"},
               {"<", "<", "по-малко"},
               {">", ">", "по-голямо"},
               {"<=", "≤", "по-малко или равно"},
               {">=", "≥", "по-голямо или равно"},
               {"==", "=", "равно"},
               {"!=", "≠", "различно"}},
              sansFont(14, true), sansFont(15, true), colour::blueFill);

    const qreal right = size.width() - 14;
    drawTextAt(p, QPointF(right - 86, 8), QStringLiteral("Логически операции"), sansFont(15, true), colour::ink,
               Qt::AlignHCenter | Qt::AlignTop);
    // The truth table's columns add up to 172 px, so placing it at `right − 172` makes its right
    // edge line up with `right`, and the heading centred at `right − 86` lies over its middle.
    drawTable(p, QPointF(right - 172, top), {40, 40, 46, 46}, rowHeight,
              {{"a", "b", "a&&b", "a||b"}, {"0", "0", "0", "0"}, {"0", "1", "0", "1"}, {"1", "0", "0", "1"},
               {"1", "1", "1", "1"}},
              monoFont(16, true), monoFont(16), colour::blueFill);
    // The negation table is 86 px wide and starts 43 px left of the same centre line, so it sits
    // under the heading too. It starts 12 px below the five rows of the table above.
    drawTable(p, QPointF(right - 86 - 43, top + 5 * rowHeight + 12), {40, 46}, rowHeight,
              {{"a", "!a"}, {"0", "1"}, {"1", "0"}}, monoFont(16, true), monoFont(16), colour::blueFill);
    drawTextAt(p, QPointF(size.width() / 2.0, size.height() - 8),
               QStringLiteral("Сравненията дават true или false; в таблиците 1 означава true, а 0 – false."),
               sansFont(13), colour::muted, Qt::AlignHCenter | Qt::AlignBottom);
}

// W(2): the emblem of the lesson player: its name, an open book and C++.
void drawPlayerEmblem(QPainter &p, const QSize &size)
{
    const qreal w = size.width(), h = size.height();
    p.save();
    p.setPen(QPen(colour::blue, 3));
    p.setBrush(colour::blueFill);
    // A rounded frame inset by 3 px; with the 3 px pen the whole outline stays inside the canvas.
    p.drawRoundedRect(QRectF(3, 3, w - 6, h - 6), 16, 16);
    p.restore();

    drawTextAt(p, QPointF(w / 2, 14), QStringLiteral("Далп"), sansFont(36, true), colour::blue,
               Qt::AlignHCenter | Qt::AlignTop);

    // An open book: two pages bent towards the spine.
    const qreal cx = w / 2, top = 74, bottom = 138, half = 64;
    // The left page is a closed outline: from the spine top it curves up and out to the outer
    // edge, goes straight down, then curves back to the spine bottom, which lies 6 px below
    // `bottom`. The right page mirrors it around `cx`.
    QPainterPath left;
    left.moveTo(cx, top + 8);
    left.cubicTo(cx - 20, top - 4, cx - 44, top - 4, cx - half, top + 2);
    left.lineTo(cx - half, bottom);
    left.cubicTo(cx - 44, bottom - 6, cx - 20, bottom - 6, cx, bottom + 6);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(cx, top + 8);
    right.cubicTo(cx + 20, top - 4, cx + 44, top - 4, cx + half, top + 2);
    right.lineTo(cx + half, bottom);
    right.cubicTo(cx + 44, bottom - 6, cx + 20, bottom - 6, cx, bottom + 6);
    right.closeSubpath();
    p.save();
    p.setPen(QPen(colour::blue, 2));
    p.setBrush(Qt::white);
    p.drawPath(left);
    p.drawPath(right);
    // The spine line is drawn after both pages so that it lies on top of their shared edge.
    p.drawLine(QPointF(cx, top + 8), QPointF(cx, bottom + 6));
    // Lines of text on the pages.
    p.setPen(QPen(colour::muted, 2, Qt::SolidLine, Qt::RoundCap));
    // Five text lines on each page, 10 px apart from top + 14. Each line sits 1 px lower at the
    // spine end than at the outer end.
    for (int i = 0; i < 5; ++i) {
        const qreal y = top + 14 + i * 10;
        // The last left line ends 16 px earlier, and the middle right line (i == 2) ends 14 px
        // earlier, so the lines do not all have the same length.
        const qreal shortLine = (i == 4) ? 16 : 0;
        p.drawLine(QPointF(cx - half + 10, y), QPointF(cx - 12 - shortLine, y + 1));
        p.drawLine(QPointF(cx + 12, y + 1), QPointF(cx + half - 10 - (i == 2 ? 14 : 0), y));
    }
    p.restore();

    drawTextAt(p, QPointF(w / 2, h - 14), QStringLiteral("C++"), monoFont(30, true), colour::ink,
               Qt::AlignHCenter | Qt::AlignBottom);
}

} // namespace pg
