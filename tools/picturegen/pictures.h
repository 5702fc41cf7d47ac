// One drawing function for each picture of the lesson "Условно компилиране" (lessons/uslovno).
// Each one paints on an already prepared white canvas of the given size.
#pragma once

#include <QPainter>
#include <QSize>

namespace pg {

void drawBuildChain(QPainter &p, const QSize &size);          // G(1)  the topic
void drawDefineSubstitution(QPainter &p, const QSize &size);  // G(2)  point 1
void drawKeptLines(QPainter &p, const QSize &size);           // G(3)  point 2
void drawMissingEndif(QPainter &p, const QSize &size);        // G(4)  point 3
void drawIncludeGuard(QPainter &p, const QSize &size);        // G(5)
void drawIfElseFlow(QPainter &p, const QSize &size);          // G(6)  the short if and if – else
void drawSwitchDiagram(QPainter &p, const QSize &size);       // G(7)
void drawCalendar(QPainter &p, const QSize &size);            // G(8)
void drawNestedIfTree(QPainter &p, const QSize &size);        // G(9)
void drawConditionalOperator(QPainter &p, const QSize &size); // G(10)
void drawLinearGraph(QPainter &p, const QSize &size);         // G(11)
void drawTriangle(QPainter &p, const QSize &size);            // G(14)
void drawOperatorTables(QPainter &p, const QSize &size);      // G(15)
void drawPlayerEmblem(QPainter &p, const QSize &size);        // W(2)  the sponsor picture

} // namespace pg
