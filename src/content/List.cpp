#include "List.h"

#include "Numbers.h"
#include "TextFile.h"

#include <QByteArrayView>
#include <algorithm>

namespace content {

// The order of the lesson's code page: both texts are case-folded, turned into
// Windows-1251 bytes (characters the page lacks replaced as when saving, see
// toWindows1251) and compared byte by byte. So blanks are significant and come
// before every visible character (a heading that begins with blanks stays
// first); ASCII punctuation, digits and Latin letters come before the Cyrillic
// letters, which come last and in Bulgarian alphabetical order, as the page
// holds them. Digits compare as text: "задача 16" comes before "задача 2".
// Texts that come out the same (they differ only in case, or in characters with
// the same replacement) are ordered by their exact text, so that no two
// different texts are equal.
bool textLess(const QString &a, const QString &b)
{
    const int order = QByteArrayView(toWindows1251(a.toCaseFolded())).compare(toWindows1251(b.toCaseFolded()));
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
