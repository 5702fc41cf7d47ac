#include "List.h"

#include "Numbers.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace content {

bool textLess(const QString &a, const QString &b)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    const int order = collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

List::List(std::initializer_list<QString> items, bool keptSorted) : m_sorted(keptSorted)
{
    for (const QString &text : items)
        add(text);
}

QString List::item(int k) const
{
    return (k >= 0 && k < count()) ? m_items.at(k) : QString();
}

double List::number(int k) const
{
    return leadingNumber(item(k));
}

void List::setItem(int k, const QString &text)
{
    if (k < 0)
        return;
    while (count() < k)
        m_items.append(QString());
    if (k == count())
        m_items.append(text);
    else
        m_items[k] = text;
}

int List::add(const QString &text)
{
    if (!m_sorted) {
        m_items.append(text);
        return count() - 1;
    }
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), text, textLess);
    const int position = int(at - m_items.begin());
    m_items.insert(position, text);
    return position;
}

void List::remove(int k)
{
    if (k >= 0 && k < count())
        m_items.removeAt(k);
}

} // namespace content
