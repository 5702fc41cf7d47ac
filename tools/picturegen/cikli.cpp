/*
 * Paints the lesson's pictures about loops, one function per picture G(n), each into a QPainter
 * over a canvas of the given size. Each picture is a title, code listings, flow charts, tables or
 * a number line, laid out at fixed pixel positions. The drawing itself goes through the helpers of
 * painting.h and the pg::colour names. In code lines, parts written «like this» take the second
 * colour passed to drawCode or drawConsole. The pictures share nothing but the two console
 * colours. Every change to pen or brush sits between save() and restore(), so no picture leaves
 * the painter changed for the next.
 */
#include "cikli.h"

#include "painting.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <initializer_list>

namespace pg::cikli {
namespace {

// The plain and the «marked» text colours of drawConsole, and nothing else.
const QColor consoleText{0xe5, 0xe7, 0xeb};
const QColor consoleAccent{0xf8, 0x71, 0x71};

// A dark terminal window with lines of output; parts written «like this» are drawn in red.
void drawConsole(QPainter &p, const QRectF &r, const QStringList &lines, qreal lineHeight = 20)
{
    // The save and restore keep NoPen and the terminal brush from reaching drawCode and the
    // caller.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(pg::colour::terminal);
    p.drawRoundedRect(r, 5, 5);
    p.restore();
    // Text starts 10 px in and 8 px down from the window's corner. Callers that pass 24 or 22 for
    // lineHeight size the window to match: the star console is 22 + 5 * 24 high for five lines.
    drawCode(p, r.topLeft() + QPointF(10, 8), lines, monoFont(13), lineHeight, consoleText, consoleAccent);
}

// Notes one under another, left-aligned at x; each note gives its own top.
struct Note
{
    // An absolute y, not a distance from the note before. drawNotes stacks nothing, so callers
    // space the tops themselves (184, 204, 224 for 12-point text).
    qreal top;
    QString text;
    QFont font;
    QColor colour;
};

// Each note is anchored at its top-left corner on the common x.
void drawNotes(QPainter &p, qreal x, std::initializer_list<Note> notes)
{
    for (const Note &note : notes)
        drawTextAt(p, QPointF(x, note.top), note.text, note.font, note.colour, Qt::AlignLeft | Qt::AlignTop);
}

// The "да" / "не" beside a branch of a flow chart.
void drawYes(QPainter &p, QPointF anchor, Qt::Alignment align)
{
    // `align` sets on which side of the anchor the word falls: AlignLeft puts it to the right of a
    // vertical arrow, and AlignRight to the left of a branch going left.
    drawTextAt(p, anchor, QStringLiteral("да"), sansFont(12, true), pg::colour::green, align);
}

void drawNo(QPainter &p, QPointF anchor, Qt::Alignment align)
{
    // The red counterpart of drawYes, same font, for the "false" branch.
    drawTextAt(p, anchor, QStringLiteral("не"), sansFont(12, true), pg::colour::red, align);
}

// A filled mark for a right (true) or wrong (false) value.
void drawMark(QPainter &p, QPointF centre, bool right)
{
    // A check mark in green for true, and a cross in red for false.
    drawTextAt(p, centre, right ? QStringLiteral("✓") : QStringLiteral("✗"), sansFont(16, true),
               right ? pg::colour::green : pg::colour::red);
}

} // namespace

using namespace pg::colour;

// G(1): the three loop statements side by side, each printing 123, and when each checks its
// condition.
void drawLoopKinds(QPainter &p, const QSize &size)
{
    // Three equal panels for while, do … while and for. Each holds the same program printing 123,
    // the time its condition is tested, and how often the body runs.
    drawTitle(p, size, QStringLiteral("Три оператора за цикъл в C++"));

    // check and times are the two note lines under the code, and fill tints the panel's heading.
    struct Kind
    {
        QString name;
        QStringList code;
        QString check;
        QString times;
        QColor fill;
    };
    // The array's type and size are deduced from the three initialisers, so kinds.size() is 3.
    const std::array kinds{
        Kind{QStringLiteral("while"),
             {QStringLiteral("int i = 1;"), QStringLiteral("«while (i <= 3)» {"), QStringLiteral("    cout << i;"),
              QStringLiteral("    ++i;"), QStringLiteral("}")},
             QStringLiteral("условието – преди тялото"), QStringLiteral("тялото – 0 или повече пъти"), blueFill},
        Kind{QStringLiteral("do … while"),
             {QStringLiteral("int i = 1;"), QStringLiteral("do {"), QStringLiteral("    cout << i;"),
              QStringLiteral("    ++i;"), QStringLiteral("} «while (i <= 3)»;")},
             QStringLiteral("условието – след тялото"), QStringLiteral("тялото – поне веднъж"), yellowFill},
        Kind{QStringLiteral("for"),
             {QStringLiteral("«for (int i = 1; i <= 3; ++i)»"), QStringLiteral("    cout << i;")},
             QStringLiteral("условието – преди тялото"), QStringLiteral("тялото – 0 или повече пъти"), greenFill},
    };

    const qreal gap = 14, top = 40, height = 206;
    // Width left after the 16 px margins and two gaps, split three ways: a 620 px canvas gives
    // (620 - 32 - 28) / 3 ≈ 186.7 px per panel.
    const qreal width = (size.width() - 2 * 16 - 2 * gap) / kinds.size();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const QRectF panel(16 + i * (width + gap), top, width, height);
        // The rectangle drawPanel returns is the area under the heading, in which the code and
        // notes are placed.
        const QRectF body = drawPanel(p, panel, kinds[i].name, kinds[i].fill);
        drawCode(p, body.topLeft() + QPointF(10, 6), kinds[i].code, monoFont(12), 19, ink, purple);
        // Notes always sit under room for five lines at 19 px (6 + 95 + 8 below the body's top).
        // So the two-line for panel lines up with the five-line ones.
        const qreal notesTop = body.top() + 6 + 5 * 19 + 8;
        p.save();
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(body.left() + 8, notesTop), QPointF(body.right() - 8, notesTop));
        p.restore();
        drawTextAt(p, QPointF(body.left() + 10, notesTop + 8), kinds[i].check, sansFont(12), ink,
                   Qt::AlignLeft | Qt::AlignTop);
        drawTextAt(p, QPointF(body.left() + 10, notesTop + 28), kinds[i].times, sansFont(12), ink,
                   Qt::AlignLeft | Qt::AlignTop);
        // 8, 28 and 50 px under the dividing line: when the condition is tested, how often the
        // body runs, and the same output for all three.
        drawTextAt(p, QPointF(body.left() + 10, notesTop + 50), QStringLiteral("извежда: 123"), sansFont(12, true),
                   green, Qt::AlignLeft | Qt::AlignTop);
    }
    drawCaption(p, size, QStringLiteral("Тялото се повтаря, докато условието е вярно. Всяко изпълнение на тялото е итерация."));
}

// One flow chart of G(2) in `area`: the loop with the condition before the body (while) or
// after it (do … while).
static void drawLoopChart(QPainter &p, const QRectF &area, bool conditionFirst)
{
    // Lays out two fixed slots of 150 × 60 at 66 and 150 px below the top of `area`. The diamond
    // fills one slot whole and the body box is inset in the other; conditionFirst decides which
    // slot is upper.
    const qreal cx = area.center().x();
    drawTextAt(p, QPointF(cx, area.top()),
               conditionFirst ? QStringLiteral("while (условие) { … }") : QStringLiteral("do { … } while (условие);"),
               monoFont(13, true), ink, Qt::AlignHCenter | Qt::AlignTop);
    drawTextAt(p, QPointF(cx, area.top() + 20),
               conditionFirst ? QStringLiteral("цикъл с предусловие") : QStringLiteral("цикъл с постусловие"),
               sansFont(12), muted, Qt::AlignHCenter | Qt::AlignTop);

    // Where the entry arrow starts. Both back arrows end at entry + 10 on this line, so the loop
    // joins the path just above the upper shape.
    const qreal entry = area.top() + 44;
    const QRectF first(cx - 75, area.top() + 66, 150, 60);   // the upper shape
    const QRectF second(cx - 75, area.top() + 150, 150, 60); // the lower shape
    // The body is inset 15 px and 8 px in its slot, giving a 120 × 44 box narrower than the
    // diamond.
    const QRectF body = conditionFirst ? QRectF(second.left() + 15, second.top() + 8, 120, 44)
                                       : QRectF(first.left() + 15, first.top() + 8, 120, 44);
    const QRectF condition = conditionFirst ? first : second;
    drawArrow(p, QPointF(cx, entry), QPointF(cx, first.top()));
    drawDiamond(p, condition, QStringLiteral("условие"), sansFont(14), yellowFill);
    drawBox(p, body, QStringLiteral("тяло"), sansFont(13, true), greenFill, green);

    const qreal loopX = area.left() + 14;
    // The "next statement" box is 36 px high, with its top 40 px above the area's bottom. Both
    // branches that leave the loop end on it.
    const QRectF next(cx - 80, area.bottom() - 40, 160, 36);
    // In the while chart, "да" leads down into the body. The body goes on 16 px below itself, left
    // to loopX and up to the entry line. "не" runs along the right edge to the side of the next
    // box.
    if (conditionFirst) {
        drawArrow(p, QPointF(cx, condition.bottom()), QPointF(cx, body.top()));
        drawYes(p, QPointF(cx + 6, (condition.bottom() + body.top()) / 2), Qt::AlignLeft | Qt::AlignVCenter);
        // After the body, back to the condition.
        drawPolyArrow(p, {QPointF(cx, body.bottom()), QPointF(cx, body.bottom() + 16), QPointF(loopX, body.bottom() + 16),
                          QPointF(loopX, entry + 10), QPointF(cx - 4, entry + 10)});
        // "не": past the loop.
        const qreal outX = area.right() - 14;
        drawPolyArrow(p, {QPointF(condition.right(), condition.center().y()), QPointF(outX, condition.center().y()),
                          QPointF(outX, next.center().y()), QPointF(next.right(), next.center().y())});
        drawNo(p, QPointF(condition.right() + 8, condition.center().y() - 4), Qt::AlignLeft | Qt::AlignBottom);
    } else {
        // In the do … while chart, the body leads down to the condition. "да" goes back left and
        // up to the entry line, and "не" goes straight down to the next box.
        drawArrow(p, QPointF(cx, body.bottom()), QPointF(cx, condition.top()));
        // "да": back to the body.
        drawPolyArrow(p, {QPointF(condition.left(), condition.center().y()), QPointF(loopX, condition.center().y()),
                          QPointF(loopX, entry + 10), QPointF(cx - 4, entry + 10)});
        drawYes(p, QPointF(condition.left() - 8, condition.center().y() - 4), Qt::AlignRight | Qt::AlignBottom);
        drawArrow(p, QPointF(cx, condition.bottom()), QPointF(cx, next.top()));
        drawNo(p, QPointF(cx + 6, (condition.bottom() + next.top()) / 2), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Drawn last for both kinds, after all arrows that end on it.
    drawBox(p, next, QStringLiteral("следващ оператор"), sansFont(13), greyFill);
}

// G(2): while checks its condition before the body, do … while after it.
void drawWhileDoWhileFlow(QPainter &p, const QSize &size)
{
    // Each chart gets half the width less 30 px. The left one ends 20 px before the divider at
    // `half` and the right one begins 20 px after it, so the line sits in the middle of the gap.
    const qreal half = size.width() / 2.0;
    drawLoopChart(p, QRectF(10, 8, half - 30, size.height() - 16), true);
    p.save();
    p.setPen(QPen(grid, 2));
    p.drawLine(QPointF(half, 12), QPointF(half, size.height() - 12));
    p.restore();
    drawLoopChart(p, QRectF(half + 20, 8, half - 30, size.height() - 16), false);
}

// G(3): the parts of a for loop, the order in which they run, and a trace of i.
void drawForOrder(QPainter &p, const QSize &size)
{
    // The for header is drawn in coloured pieces, each numbered by when it runs, with the body
    // under it, a list of the steps and a trace table of i.
    drawTitle(p, size, QStringLiteral("Как се изпълнява цикълът for"));

    struct Part
    {
        QString text;
        QColor colour;
        // The badge numbers are the run order: 1 for the start, 2 for the condition and 4 for the
        // change. The body's 3 is added apart, after its line.
        int badge; // 0: no badge
    };
    const std::array parts{
        Part{QStringLiteral("for ("), ink, 0},         Part{QStringLiteral("int i = 1"), green, 1},
        Part{QStringLiteral("; "), ink, 0},            Part{QStringLiteral("i <= 3"), yellow, 2},
        Part{QStringLiteral("; "), ink, 0},            Part{QStringLiteral("++i"), blue, 4},
        Part{QStringLiteral(")"), ink, 0},
    };
    const QFont big = monoFont(18, true);
    const QFontMetricsF metrics(big);
    const qreal left = 40, baseline = 88;
    qreal x = left;
    p.save();
    p.setFont(big);
    // Each piece is drawn where the last one ended, moved on by its own advance in the same font,
    // so the coloured parts read as one unbroken line of code.
    for (const Part &part : parts) {
        const qreal w = metrics.horizontalAdvance(part.text);
        p.setPen(part.colour);
        p.drawText(QPointF(x, baseline), part.text);
        if (part.badge > 0)
            drawNumberBadge(p, QPointF(x + w / 2, baseline - metrics.ascent() - 12), part.badge, part.colour);
        x += w;
        p.setFont(big);
    }
    p.restore();
    const qreal bodyBaseline = baseline + 30;
    // Four spaces in the same monospace font, so the body is indented as in source text.
    const qreal indent = metrics.horizontalAdvance(QStringLiteral("    "));
    p.save();
    p.setFont(big);
    p.setPen(red);
    p.drawText(QPointF(left + indent, bodyBaseline), QStringLiteral("cout << i;"));
    p.restore();
    // Badge 3 sits 16 px past the end of "cout << i;", raised to the middle of the letters.
    drawNumberBadge(p, QPointF(left + indent + metrics.horizontalAdvance(QStringLiteral("cout << i;")) + 16,
                               bodyBaseline - metrics.ascent() / 2 + 2),
                    3, red);

    // The order of the steps.
    const QStringList steps{
        QStringLiteral("начало – веднъж, преди всичко"),
        QStringLiteral("условие – преди всяка итерация"),
        QStringLiteral("тяло – ако условието е вярно"),
        QStringLiteral("промяна – след тялото, после пак 2"),
    };
    // The same colours as the pieces they name: green start, yellow condition, red body, blue
    // change.
    const std::array<QColor, 4> stepColours{green, yellow, red, blue};
    const qreal stepsTop = 150;
    for (int i = 0; i < steps.size(); ++i) {
        drawNumberBadge(p, QPointF(50, stepsTop + 12 + i * 28), i + 1, stepColours[std::size_t(i)]);
        drawTextAt(p, QPointF(68, stepsTop + 12 + i * 28), steps.at(i), sansFont(13), ink,
                   Qt::AlignLeft | Qt::AlignVCenter);
    }
    // For i from 1 to 3 the run is 1, then 2 3 4 three times, then 2 once more: at i = 4 the
    // condition is false and the loop ends.
    drawTextAt(p, QPointF(40, size.height() - 10), QStringLiteral("поредност: 1 2 3 4 2 3 4 2 3 4 2 – край"),
               monoFont(13, true), muted, Qt::AlignLeft | Qt::AlignBottom);

    // The trace of i.
    drawTextAt(p, QPointF(size.width() - 16 - 220 / 2.0, 40), QStringLiteral("Проследяване"), sansFont(13, true),
               ink, Qt::AlignHCenter | Qt::AlignTop);
    // Three columns of 50 + 80 + 90 = 220 px, placed 16 px from the right edge. The heading above
    // is centred at half of that width. The last row is i = 4, where the condition fails.
    drawTable(p, QPointF(size.width() - 16 - 220, 64), {50, 80, 90}, 26,
              {{"i", "i <= 3", "извежда"}, {"1", "да", "1"}, {"2", "да", "2"}, {"3", "да", "3"}, {"4", "не", "край"}},
              sansFont(13, true), monoFont(14), yellowFill);
}

// G(4): the fence: 10 spans of 1 metre need 11 posts.
void drawFencePosts(QPainter &p, const QSize &size)
{
    // Posts are numbered 0 to 10 along a 10-span fence, showing that the count of posts is one
    // more than the count of spans.
    drawTitle(p, size, QStringLiteral("Грешка с единица: колко кола има оградата?"));

    const int spans = 10;
    const qreal left = 50, right = size.width() - 50.0, ground = 130, postHeight = 56;
    // On a 620 px canvas the fence runs from 50 to 570, so each span is 520 / 10 = 52 px.
    const qreal step = (right - left) / spans;
    p.save();
    // Rails between the posts.
    p.setPen(QPen(yellow, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, ground - 18), QPointF(right, ground - 18));
    p.drawLine(QPointF(left, ground - 40), QPointF(right, ground - 40));
    p.setPen(QPen(muted, 2));
    p.drawLine(QPointF(left - 20, ground), QPointF(right + 20, ground));
    p.restore();
    // The loop runs to k == spans inclusive, giving 11 posts. The two end posts (0 and 10) are
    // filled and labelled in red.
    for (int k = 0; k <= spans; ++k) {
        const qreal x = left + k * step;
        p.save();
        p.setPen(QPen(ink, 1.5));
        p.setBrush(k == 0 || k == spans ? redFill : yellowFill);
        p.drawRect(QRectF(x - 5, ground - postHeight, 10, postHeight));
        p.restore();
        drawTextAt(p, QPointF(x, ground + 4), QString::number(k), sansFont(12, k == 0 || k == spans),
                   k == 0 || k == spans ? red : ink, Qt::AlignHCenter | Qt::AlignTop);
    }
    // The length of the fence.
    const qreal dimY = ground + 34;
    p.save();
    p.setPen(QPen(blue, 1.5));
    p.drawLine(QPointF(left, dimY), QPointF(right, dimY));
    p.drawLine(QPointF(left, dimY - 6), QPointF(left, dimY + 6));
    p.drawLine(QPointF(right, dimY - 6), QPointF(right, dimY + 6));
    p.restore();
    const QString length = QStringLiteral("10 метра, колове през 1 метър: 11 кола и 10 участъка");
    // A white patch the size of the label, widened by 6 px on each side, is painted first. It
    // hides the dimension line under the text.
    p.fillRect(placeText(QPointF(size.width() / 2.0, dimY), length, sansFont(13, true), Qt::AlignCenter)
                   .adjusted(-6, 0, 6, 0),
               Qt::white);
    drawTextAt(p, QPointF(size.width() / 2.0, dimY), length, sansFont(13, true), blue);

    // The two loops differ only in the «marked» condition: k <= 10 runs 11 times, once per post,
    // and k < 10 runs 10 times, once per span.
    drawCode(p, QPointF(50, dimY + 22),
             {QStringLiteral("for (int k = 0; «k <= 10»; ++k)   // 11 кола: 0, 1, …, 10"),
              QStringLiteral("for (int k = 0; «k < 10»; ++k)    // 10 участъка: 0, 1, …, 9")},
             monoFont(13), 22, ink, red);
    // From 0 to 10 that is 10 - 0 + 1 = 11 numbers, the posts above.
    drawCaption(p, size, QStringLiteral("От a до b включително има b - a + 1 цели числа."));
}

// G(5): i = 0, 3, 6, 9, 12, … jumps over 10, so i != 10 never becomes false.
void drawEndlessLoop(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Безкраен цикъл: i прескача 10"));
    drawCode(p, QPointF(40, 38), {QStringLiteral("for (int i = 0; «i != 10»; i += 3)")}, monoFont(15, true), 24, ink,
             red);

    const qreal left = 40, right = size.width() - 40.0, axisY = 150;
    // A number line from 0 to 18. On a 620 px canvas, unit = (540 - 30) / 18 ≈ 28.3 px; the 30 px
    // left over keep the arrow head clear of 18.
    const int last = 18;
    const qreal unit = (right - left - 30) / last;
    const auto at = [&](int v) { return QPointF(left + v * unit, axisY); };
    drawArrow(p, QPointF(left - 10, axisY), QPointF(right, axisY), muted, 1.5);
    for (int v = 0; v <= last; ++v) {
        p.save();
        p.setPen(QPen(muted, 1));
        p.drawLine(at(v) + QPointF(0, -4), at(v) + QPointF(0, 4));
        p.restore();
        // Only multiples of 3 and 10 get a number, and 10 is the one in red.
        if (v % 3 == 0 || v == 10)
            drawTextAt(p, at(v) + QPointF(0, 8), QString::number(v), sansFont(12, v == 10 || v % 3 == 0),
                       v == 10 ? red : ink, Qt::AlignHCenter | Qt::AlignTop);
    }
    // The jumps of i.
    for (int v = 0; v < last; v += 3) {
        QPainterPath hop;
        hop.moveTo(at(v) + QPointF(2, -6));
        hop.quadTo((at(v) + at(v + 3)) / 2 + QPointF(0, -44), at(v + 3) + QPointF(-4, -10));
        p.save();
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hop);
        p.restore();
        drawArrow(p, at(v + 3) + QPointF(-8, -16), at(v + 3) + QPointF(-2, -7), blue, 2);
    }
    // Dots on every value i takes, 0, 3, …, 18, seven in all.
    for (int v = 0; v <= last; v += 3) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(at(v), 5, 5);
        p.restore();
    }
    // A hollow red ring on 10 marks the value that i steps over.
    p.save();
    p.setPen(QPen(red, 2.5));
    p.setBrush(Qt::white);
    p.drawEllipse(at(10), 7, 7);
    p.restore();
    drawTextAt(p, at(10) + QPointF(0, 28), QStringLiteral("i никога не е 10"), sansFont(12, true), red,
               Qt::AlignHCenter | Qt::AlignTop);
    drawTextAt(p, QPointF(right - 6, axisY - 34), QStringLiteral("…"), sansFont(18, true), blue,
               Qt::AlignRight | Qt::AlignBottom);

    drawCaption(p, size, QStringLiteral("Условието i != 10 е вярно завинаги и цикълът не спира."), sansFont(13), ink, 30);
    // With i < 10, i runs 0, 3, 6, 9. At 12 the test is false, so 12 is where the loop stops.
    drawCaption(p, size, QStringLiteral("С условие i < 10 цикълът спира при i = 12."), sansFont(13, true), green);
}

// G(6): a trace table of the loop that counts and sums the digits of 2026.
void drawDigitsTrace(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Проследяване на цикъла: цифрите на 2026"));

    // The panel is 22 + 12 px more than eight code lines at 20 px, to leave room for its heading
    // and padding.
    const QRectF listing(16, 40, 236, 22 + 12 + 8 * 20);
    const QRectF body = drawPanel(p, listing, QStringLiteral("програма"), greyFill);
    drawCode(p, body.topLeft() + QPointF(10, 6),
             {QStringLiteral("int n = 2026;"), QStringLiteral("int count = 0, sum = 0;"),
              QStringLiteral("while («n > 0») {"), QStringLiteral("    sum += n % 10;"), QStringLiteral("    n /= 10;"),
              QStringLiteral("    ++count;"), QStringLiteral("}"), QStringLiteral("cout << count << ' ' << sum;")},
             monoFont(12), 20, ink, purple);

    // Six columns, 344 px wide, rows 28 px. Each row is one pass of the loop: 2026 gives digit 6
    // and n = 202, then 2, 0 and 2. The sum goes 6, 8, 8, 10, the count reaches 4, and n ends at
    // 0.
    drawTable(p, QPointF(270, 40), {74, 58, 48, 56, 54, 54}, 28,
              {{"итерация", "n % 10", "sum", "count", "n", "n > 0"},
               {"преди", "", "0", "0", "2026", "да"},
               {"1", "6", "6", "1", "202", "да"},
               {"2", "2", "8", "2", "20", "да"},
               {"3", "0", "8", "3", "2", "да"},
               {"4", "2", "10", "4", "0", "не"}},
              sansFont(12, true), monoFont(14), yellowFill);
    // Placed 12 px under the table's six rows: 40 + 6 * 28 + 12.
    drawTextAt(p, QPointF(270, 40 + 6 * 28 + 12), QStringLiteral("При n = 0 условието е невярно:\nцикълът спира."),
               sansFont(13), red, Qt::AlignLeft | Qt::AlignTop);
    drawCaption(p, size, QStringLiteral("Програмата извежда 4 10: числото има 4 цифри и сумата им е 10."));
}

// G(7): nested loops: for every row i the inner loop runs over all the columns j.
void drawNestedGrid(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Вложени цикли: i – ред, j – колона"));

    // Each cell shows i * j large and, in its corner, its place in the run order (i - 1) * columns
    // + j. For i = 2, j = 3 that is 6 and 7.
    const int rows = 3, columns = 4;
    // rowPitch is 16 px more than cellHeight, to leave a lane between rows for the blue arrow back
    // to the row's start.
    const qreal cell = 62, cellHeight = 46, rowPitch = 62, left = 120, top = 70;
    for (int j = 1; j <= columns; ++j)
        drawTextAt(p, QPointF(left + (j - 0.5) * cell, top - 8), QStringLiteral("j = %1").arg(j), monoFont(13, true),
                   green, Qt::AlignHCenter | Qt::AlignBottom);
    for (int i = 1; i <= rows; ++i) {
        const qreal y = top + (i - 1) * rowPitch;
        drawTextAt(p, QPointF(left - 14, y + cellHeight / 2), QStringLiteral("i = %1").arg(i), monoFont(13, true), blue,
                   Qt::AlignRight | Qt::AlignVCenter);
        for (int j = 1; j <= columns; ++j) {
            const QRectF box(left + (j - 1) * cell, y, cell, cellHeight);
            p.save();
            p.setPen(QPen(muted, 1));
            // Rows alternate between blue and grey by whether i is odd or even.
            p.setBrush(i % 2 == 1 ? blueFill : greyFill);
            p.drawRect(box);
            p.restore();
            drawCentredText(p, box.adjusted(0, 4, 0, 0), QString::number(i * j), sansFont(18, true));
            drawTextAt(p, box.topLeft() + QPointF(4, 2), QString::number((i - 1) * columns + j), sansFont(10), muted,
                       Qt::AlignLeft | Qt::AlignTop);
        }
        // The inner loop runs along the row ...
        drawArrow(p, QPointF(left + 8, y + cellHeight - 7), QPointF(left + columns * cell - 8, y + cellHeight - 7),
                  green, 1.5);
        // ... then the outer loop moves to the next row.
        if (i < rows)
            drawPolyArrow(p,
                          {QPointF(left + columns * cell - 8, y + cellHeight + 1),
                           QPointF(left + columns * cell - 8, y + cellHeight + 8),
                           QPointF(left + 8, y + cellHeight + 8), QPointF(left + 8, y + rowPitch - 1)},
                          blue, 1.5);
    }

    const qreal codeX = left + columns * cell + 40;
    // The outer loop's listing keeps its second line empty. The inner for is drawn on its own at
    // 70 + 20 = 90, filling that line, so it can take green while the outer one takes blue.
    drawCode(p, QPointF(codeX, 70),
             {QStringLiteral("«for (int i = 1; i <= 3; ++i)» {"), QString(), QStringLiteral("        cout << i * j << ' ';"),
              QStringLiteral("    cout << endl;"), QStringLiteral("}")},
             monoFont(12), 20, ink, blue);
    drawCode(p, QPointF(codeX, 90), {QStringLiteral("    «for (int j = 1; j <= 4; ++j)»")}, monoFont(12), 20, ink,
             green);
    // The three notes are 20 px apart, starting under the five code lines.
    drawNotes(p, codeX,
              {{184, QStringLiteral("външен цикъл: редовете"), sansFont(12, true), blue},
               {204, QStringLiteral("вътрешен цикъл: колоните"), sansFont(12, true), green},
               {224, QStringLiteral("малките числа: редът на\nизпълнение"), sansFont(12), muted}});
    // Three rows of four columns: the inner body runs 3 * 4 = 12 times, as the small run-order
    // numbers 1 to 12 show.
    drawCaption(p, size, QStringLiteral("Тялото на вътрешния цикъл се изпълнява 3 * 4 = 12 пъти."));
}

// G(8): where continue and break lead in a for loop.
void drawBreakContinue(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("break и continue в цикъла for"));

    // All the loop's shapes stand on x = 230 from top to bottom. The "after the loop" box is off
    // to the right, level with the condition's centre.
    const qreal cx = 230;
    const QRectF start(cx - 70, 40, 140, 32);
    const QRectF condition(cx - 80, 92, 160, 54);
    const QRectF skip(cx - 80, 170, 160, 54);
    const QRectF stop(cx - 80, 248, 160, 54);
    const QRectF print(cx - 70, 324, 140, 32);
    const QRectF change(cx - 70, 380, 140, 32);
    const QRectF after(430, condition.center().y() - 18, 150, 36);

    drawBox(p, start, QStringLiteral("int i = 1"), monoFont(13, true), greyFill);
    drawArrow(p, QPointF(cx, start.bottom()), QPointF(cx, condition.top()));
    drawDiamond(p, condition, QStringLiteral("i <= 10"), monoFont(13, true), yellowFill);
    drawArrow(p, QPointF(cx, condition.bottom()), QPointF(cx, skip.top()));
    drawYes(p, QPointF(cx + 6, (condition.bottom() + skip.top()) / 2), Qt::AlignLeft | Qt::AlignVCenter);
    drawDiamond(p, skip, QStringLiteral("i % 3 == 0"), monoFont(12, true), yellowFill);
    drawArrow(p, QPointF(cx, skip.bottom()), QPointF(cx, stop.top()));
    drawNo(p, QPointF(cx + 6, (skip.bottom() + stop.top()) / 2), Qt::AlignLeft | Qt::AlignVCenter);
    drawDiamond(p, stop, QStringLiteral("i > 7"), monoFont(13, true), yellowFill);
    drawArrow(p, QPointF(cx, stop.bottom()), QPointF(cx, print.top()));
    drawNo(p, QPointF(cx + 6, (stop.bottom() + print.top()) / 2), Qt::AlignLeft | Qt::AlignVCenter);
    drawBox(p, print, QStringLiteral("cout << i"), monoFont(13, true), greenFill, green);
    drawArrow(p, QPointF(cx, print.bottom()), QPointF(cx, change.top()));
    drawBox(p, change, QStringLiteral("++i"), monoFont(13, true), blueFill, blue);

    // After the change, back to the condition.
    const qreal backX = 30;
    // The back arrow runs in the outer lane at x = 30, from the change box to the condition.
    drawPolyArrow(p, {QPointF(change.left(), change.center().y()), QPointF(backX, change.center().y()),
                      QPointF(backX, condition.center().y()), QPointF(condition.left(), condition.center().y())});
    // continue: straight to the change.
    const qreal continueX = 80;
    // The continue arrow runs in a lane at x = 80, inside the back arrow. It enters the change box
    // 8 px below its top so it stays apart from the back arrow, which leaves at the box's middle.
    drawPolyArrow(p, {QPointF(skip.left(), skip.center().y()), QPointF(continueX, skip.center().y()),
                      QPointF(continueX, change.top() + 8), QPointF(change.left(), change.top() + 8)},
                  blue, 2.5);
    drawYes(p, QPointF(skip.left() - 6, skip.center().y() - 4), Qt::AlignRight | Qt::AlignBottom);
    drawTextAt(p, QPointF(continueX + 6, (skip.bottom() + stop.top()) / 2), QStringLiteral("continue"),
               monoFont(13, true), blue, Qt::AlignLeft | Qt::AlignVCenter);
    // The condition is false: the loop ends.
    drawArrow(p, QPointF(condition.right(), condition.center().y()), QPointF(after.left(), after.center().y()));
    drawNo(p, QPointF(condition.right() + 8, condition.center().y() - 4), Qt::AlignLeft | Qt::AlignBottom);
    drawBox(p, after, QStringLiteral("след цикъла"), sansFont(13), greyFill);
    // break: out of the loop at once.
    drawPolyArrow(p, {QPointF(stop.right(), stop.center().y()), QPointF(after.center().x(), stop.center().y()),
                      QPointF(after.center().x(), after.bottom())},
                  red, 2.5);
    drawYes(p, QPointF(stop.right() + 8, stop.center().y() - 4), Qt::AlignLeft | Qt::AlignBottom);
    drawTextAt(p, QPointF(after.center().x() + 8, (after.bottom() + stop.center().y()) / 2), QStringLiteral("break"),
               monoFont(13, true), red, Qt::AlignLeft | Qt::AlignVCenter);

    drawTextAt(p, QPointF(size.width() - 16, 320),
               QStringLiteral("continue: към промяната\nна брояча и нова итерация"), sansFont(12), blue,
               Qt::AlignRight | Qt::AlignTop);
    drawTextAt(p, QPointF(size.width() - 16, 364), QStringLiteral("break: веднага след цикъла"), sansFont(12), red,
               Qt::AlignRight | Qt::AlignTop);
    // 3 and 6 are left out by continue, and at 8 the break ends the loop. 9 is never reached,
    // though its continue test is the earlier one.
    drawTextAt(p, QPointF(size.width() - 16, 392), QStringLiteral("извежда: 1 2 4 5 7"), sansFont(12, true), green,
               Qt::AlignRight | Qt::AlignTop);
}

// G(9): a triangle of stars drawn by nested loops: row i has i stars.
void drawStarTriangle(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Фигура от знаци с вложени цикли"));

    // The «marked» inner condition j <= i is what makes each row one star longer.
    drawCode(p, QPointF(20, 50),
             {QStringLiteral("int n = 5;"), QStringLiteral("for (int i = 1; i <= n; ++i) {"),
              QStringLiteral("    for (int j = 1; «j <= i»; ++j)"), QStringLiteral("        cout << '*';"),
              QStringLiteral("    cout << endl;"), QStringLiteral("}")},
             monoFont(13), 22, ink, red);
    drawTextAt(p, QPointF(20, 50 + 6 * 22 + 14), QStringLiteral("Вътрешният цикъл зависи от i:\nна ред i – i звездички."),
               sansFont(13), ink, Qt::AlignLeft | Qt::AlignTop);

    // 22 + 5 * 24 px: five output lines at the 24 px pitch passed to drawConsole.
    const QRectF console(300, 50, 160, 22 + 5 * 24);
    drawConsole(p, console,
                {QStringLiteral("*"), QStringLiteral("**"), QStringLiteral("***"), QStringLiteral("****"),
                 QStringLiteral("*****")},
                24);
    // Each "i = n" label is right-aligned in the window and centred on its output line. It uses
    // drawConsole's 8 px top inset plus half a line: top + 8 + (i - 0.5) * 24.
    for (int i = 1; i <= 5; ++i)
        drawTextAt(p, QPointF(console.right() - 10, console.top() + 8 + (i - 0.5) * 24), QStringLiteral("i = %1").arg(i),
                   monoFont(12), QColor(0x9c, 0xa3, 0xaf), Qt::AlignRight | Qt::AlignVCenter);
    // Rows 1 to 5 add up to 1 + 2 + 3 + 4 + 5 = 15 stars.
    drawCaption(p, size, QStringLiteral("Общо 1 + 2 + 3 + 4 + 5 = 15 звездички."), sansFont(13), muted);
}

// G(10): a semicolon after for (…) is the loop's whole body.
void drawSemicolonAfterFor(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Точка и запетая след for"));

    const QRectF listing(16, 42, 280, 22 + 12 + 6 * 22);
    // The returned body rectangle gives the corner from which the code lines start.
    const QRectF body = drawPanel(p, listing, QStringLiteral("prog.cpp"), greyFill);
    const QPointF codeTop = body.topLeft() + QPointF(10, 6);
    p.fillRect(QRectF(codeTop.x() - 4, codeTop.y() + 1 * 22 + 1, 260, 20), redFill);
    drawCode(p, codeTop,
             {QStringLiteral("int i;"), QStringLiteral("for (i = 1; i <= 3; ++i)«;»"), QStringLiteral("{"),
              QStringLiteral("    cout << i << ' ';"), QStringLiteral("}"), QStringLiteral("return 0;")},
             monoFont(13), 22, ink, red);

    drawBox(p, QRectF(320, 42, 264, 60),
            QStringLiteral("Тялото на цикъла е празният\nоператор ; – той се повтаря 3 пъти."), sansFont(12), redFill,
            red);
    drawBox(p, QRectF(320, 114, 264, 60),
            QStringLiteral("Блокът { } не е част от цикъла:\nизпълнява се веднъж, при i = 4."), sansFont(12),
            yellowFill, yellow);
    // The empty loop leaves i at 4, and the block then prints it once.
    drawConsole(p, QRectF(320, 186, 264, 50), {QStringLiteral("$ ./prog"), QStringLiteral("4")});
    drawCaption(p, size, QStringLiteral("С -Wall g++ предупреждава: this 'for' clause does not guard..."), sansFont(12), muted);
}

// G(11): the running maximum of a sequence of negative numbers, and why it does not start from 0.
void drawRunningMaximum(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Най-голямото от въведените числа"));

    // All-negative numbers, where starting from 0 would give the wrong largest value.
    const std::array<int, 5> numbers{-5, -2, -8, -1, -3};
    const qreal cell = 70, left = 150, inputY = 50, maxY = 120, boxHeight = 38;
    drawTextAt(p, QPointF(left - 14, inputY + boxHeight / 2), QStringLiteral("въведено x"), sansFont(13, true), ink,
               Qt::AlignRight | Qt::AlignVCenter);
    drawTextAt(p, QPointF(left - 14, maxY + boxHeight / 2), QStringLiteral("biggest"), monoFont(14, true), blue,
               Qt::AlignRight | Qt::AlignVCenter);
    // biggest starts from the first number, and k == 0 also counts as larger, so the first box is
    // green. The running values are −5, −2, −2, −1, −1.
    int biggest = numbers[0];
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const bool larger = k == 0 || numbers[k] > biggest;
        if (larger)
            biggest = numbers[k];
        const qreal x = left + k * cell;
        // The Unicode minus sign takes the hyphen's place in the shown numbers only.
        const QString minus = QString(QChar(0x2212));
        drawBox(p, QRectF(x + 6, inputY, cell - 12, boxHeight), QString::number(numbers[k]).replace('-', minus),
                sansFont(16, true), larger ? greenFill : greyFill, larger ? green : muted);
        // A green, thicker arrow where x became the new biggest, and a thin grid-coloured one
        // where biggest stayed.
        drawArrow(p, QPointF(x + cell / 2, inputY + boxHeight + 2), QPointF(x + cell / 2, maxY - 2), larger ? green : grid,
                  larger ? 2 : 1.5);
        drawBox(p, QRectF(x + 6, maxY, cell - 12, boxHeight), QString::number(biggest).replace('-', minus),
                sansFont(16, true), blueFill, blue);
        // From the second column on, a short arrow links each biggest box to the one before,
        // showing it is carried over.
        if (k > 0)
            drawArrow(p, QPointF(x - 4, maxY + boxHeight / 2), QPointF(x + 4, maxY + boxHeight / 2), blue, 1.5);
    }
    drawCode(p, QPointF(40, 186),
             {QStringLiteral("int biggest = «първото число»;"), QStringLiteral("if (x > biggest) biggest = x;")},
             monoFont(13), 22, ink, green);
    drawCaption(p, size, QStringLiteral("С начална стойност 0 отговорът би бил 0 – число, което не е въведено."), sansFont(12), red);
}

// G(14): n! grows fast: from 13! on it does not fit in int.
void drawFactorialGrowth(QPainter &p, const QSize &size)
{
    drawTitle(p, size, QStringLiteral("Произведението расте бързо: n! = 1 * 2 * … * n"));

    drawTable(p, QPointF(16, 40), {44, 196, 56, 92}, 26,
              {{"n", "n!", "int", "long long"},
               {"5", "120", "да", "да"},
               {"10", "3628800", "да", "да"},
               {"12", "479001600", "да", "да"},
               {"13", "6227020800", "не", "да"},
               {"20", "2432902008176640000", "не", "да"},
               {"21", "51090942171709440000", "не", "не"}},
              sansFont(13, true), monoFont(13), blueFill);
    const qreal right = 16 + 44 + 196 + 56 + 92 + 24;
    drawNotes(p, right,
              {{44, QStringLiteral("Побира ли се в типа?"), sansFont(12, true), ink},
               {72, QStringLiteral("Най-голямото int:"), sansFont(12), ink},
               {90, QStringLiteral("2147483647"), monoFont(13, true), red},
               {118, QStringLiteral("Най-голямото long long:"), sansFont(12), ink},
               {136, QStringLiteral("9223372036854775807"), monoFont(12, true), red},
               {168, QStringLiteral("„не“ – препълване:\nрезултатът е грешен"), sansFont(12), red}});
    drawCaption(p, size, QStringLiteral("Началната стойност на произведението е 1, а не 0."));
}

// G(15): do … while repeats the input until the value is allowed; while stops at the stop value 0.
void drawInputLoops(QPainter &p, const QSize &size)
{
    // Two equal panels side by side: input checked with do … while on the left, and input ended by
    // a stop value with while on the right.
    const qreal half = size.width() / 2.0;
    const QRectF left(12, 10, half - 18, size.height() - 20);
    const QRectF right(half + 6, 10, half - 18, size.height() - 20);

    const QRectF leftBody = drawPanel(p, left, QStringLiteral("Въвеждане с проверка: do … while"), yellowFill);
    // Three prompts at 22 px in an 84 px window. The first two answers, «7» and «1», are marked as
    // the rejected ones.
    drawConsole(p, QRectF(leftBody.left() + 10, leftBody.top() + 10, leftBody.width() - 20, 84),
                {QStringLiteral("Оценка от 2 до 6: «7»"), QStringLiteral("Оценка от 2 до 6: «1»"),
                 QStringLiteral("Оценка от 2 до 6: 5")},
                22);
    const qreal marksX = leftBody.right() - 28;
    // Each mark sits 28 px from the panel's right edge, on the height of its console line. Only
    // the third, 5, gets a check, as the only answer between 2 and 6.
    for (int k = 0; k < 3; ++k)
        drawMark(p, QPointF(marksX, leftBody.top() + 18 + 8 + k * 22), k == 2);
    drawCode(p, QPointF(leftBody.left() + 10, leftBody.top() + 106),
             {QStringLiteral("do {"), QStringLiteral("    cin >> mark;"), QStringLiteral("} while («mark < 2 || mark > 6»);")},
             monoFont(12), 20, ink, red);
    drawTextAt(p, QPointF(leftBody.center().x(), leftBody.bottom() - 8), QStringLiteral("повтаря, докато стойността\nе недопустима"),
               sansFont(12), muted, Qt::AlignHCenter | Qt::AlignBottom);

    const QRectF rightBody = drawPanel(p, right, QStringLiteral("Стоп-стойност 0: while"), greenFill);
    // The stop value 0 comes last. The running sums shown are 5, 13 and 10, and the 0 column shows
    // "стоп" instead, as adding 0 changes nothing.
    const std::array<int, 4> input{5, 8, -3, 0};
    // Four equal columns across the panel's width less 10 px on each side.
    const qreal cell = (rightBody.width() - 20) / input.size();
    int sum = 0;
    for (std::size_t k = 0; k < input.size(); ++k) {
        const qreal x = rightBody.left() + 10 + k * cell;
        const bool stopValue = input[k] == 0;
        drawBox(p, QRectF(x + 6, rightBody.top() + 14, cell - 12, 34),
                QString::number(input[k]).replace('-', QChar(0x2212)), sansFont(15, true),
                stopValue ? redFill : greyFill, stopValue ? red : muted);
        sum += input[k];
        drawTextAt(p, QPointF(x + cell / 2, rightBody.top() + 58),
                   stopValue ? QStringLiteral("стоп") : QStringLiteral("sum = %1").arg(sum), monoFont(12, true),
                   stopValue ? red : blue, Qt::AlignHCenter | Qt::AlignTop);
    }
    drawCode(p, QPointF(rightBody.left() + 10, rightBody.top() + 106),
             {QStringLiteral("cin >> x;"), QStringLiteral("while («x != 0») {"), QStringLiteral("    sum += x;"),
              QStringLiteral("    cin >> x;"), QStringLiteral("}")},
             monoFont(12), 20, ink, red);
    // Set beside the loop's condition line: the while tests x before adding it, so the 0 is never
    // summed.
    drawTextAt(p, QPointF(rightBody.right() - 10, rightBody.top() + 126), QStringLiteral("0 не се\nсъбира"),
               sansFont(12), muted, Qt::AlignRight | Qt::AlignTop);
}

} // namespace pg::cikli
