// One drawing function for each picture of the lesson "Цикли".
// Each one paints on an already prepared white canvas of the given size.
#pragma once

#include <QPainter>
#include <QSize>

namespace pg::cikli {

void drawLoopKinds(QPainter &p, const QSize &size);        // G(1)  the topic
void drawWhileDoWhileFlow(QPainter &p, const QSize &size); // G(2)  point 1
void drawForOrder(QPainter &p, const QSize &size);         // G(3)  point 2
void drawFencePosts(QPainter &p, const QSize &size);       // G(4)  point 3
void drawEndlessLoop(QPainter &p, const QSize &size);      // G(5)
void drawDigitsTrace(QPainter &p, const QSize &size);      // G(6)
void drawNestedGrid(QPainter &p, const QSize &size);       // G(7)
void drawBreakContinue(QPainter &p, const QSize &size);    // G(8)
void drawStarTriangle(QPainter &p, const QSize &size);     // G(9)
void drawSemicolonAfterFor(QPainter &p, const QSize &size); // G(10)
void drawRunningMaximum(QPainter &p, const QSize &size);   // G(11)
void drawFactorialGrowth(QPainter &p, const QSize &size);  // G(14)
void drawInputLoops(QPainter &p, const QSize &size);       // G(15)

} // namespace pg::cikli
