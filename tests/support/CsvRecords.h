#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The records of a CSV text with ";" between fields and CR LF between records
// (RFC 4180 quoting; no field may hold a line break), each as its fields.
inline std::vector<QStringList> csvRecords(const QString &text)
{
    std::vector<QStringList> records;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"')
                fields.last() += line[++i];
            else if (line[i] == u'"')
                quoted = !quoted;
            else if (line[i] == u';' && !quoted)
                fields << QString();
            else
                fields.last() += line[i];
        }
        records.push_back(fields);
    }
    return records;
}
