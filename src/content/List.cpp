#include "List.h"

#include "Numbers.h"
#include "TextFile.h"

#include <QByteArrayView>
#include <algorithm>
#include <iterator>
#include <vector>

namespace content {

namespace {

// What textLess compares first: the case-folded text in Windows-1251 bytes.
QByteArray sortKey(const QString &text)
{
    return toWindows1251Replacing(text.toCaseFolded());
}

} // namespace

// The order of the lesson's code page: both texts are case-folded, turned into
// Windows-1251 bytes (characters the page lacks replaced as when saving, see
// toWindows1251Replacing) and compared byte by byte. So blanks are significant and come
// before every visible character (a heading that begins with blanks stays
// first); ASCII punctuation, digits and Latin letters come before the Cyrillic
// letters, which come last and in Bulgarian alphabetical order, as the page
// holds them. Digits compare as text: "задача 16" comes before "задача 2".
// Texts that come out the same (they differ only in case, or in characters with
// the same replacement) are ordered by their exact text, so that no two
// different texts are equal.
bool textLess(const QString &a, const QString &b)
{
    const int order = QByteArrayView(sortKey(a)).compare(sortKey(b));
    return order != 0 ? order < 0 : a < b;
}

QStringList sortedByText(const QStringList &texts)
{
    struct Keyed
    {
        QByteArray key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        keyed.push_back({sortKey(texts[i]), i});
    // The same order as textLess, with each key computed once.
    std::stable_sort(keyed.begin(), keyed.end(), [&texts](const Keyed &a, const Keyed &b) {
        const int order = QByteArrayView(a.key).compare(b.key);
        return order != 0 ? order < 0 : texts[a.index] < texts[b.index];
    });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const Keyed &k : keyed)
        sorted.append(texts[k.index]);
    return sorted;
}

List::List(std::initializer_list<QString> items, bool keptSorted) : m_sorted(keptSorted)
{
    addAll(QStringList(items));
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

void List::addAll(const QStringList &texts)
{
    if (!m_sorted) {
        m_items.append(texts);
        return;
    }
    // setItem() may have left the list out of order; then only adding one by
    // one gives the same places as before.
    if (!std::is_sorted(m_items.cbegin(), m_items.cend(), textLess)) {
        for (const QString &text : texts)
            add(text);
        return;
    }
    const QStringList sorted = sortedByText(texts);
    if (m_items.isEmpty()) {
        m_items = sorted;
        return;
    }
    // Items already there come before equal new ones, as with add().
    QStringList merged;
    merged.reserve(m_items.size() + sorted.size());
    std::merge(m_items.cbegin(), m_items.cend(), sorted.cbegin(), sorted.cend(), std::back_inserter(merged),
               textLess);
    m_items = std::move(merged);
}

void List::remove(int k)
{
    if (k >= 0 && k < count())
        m_items.removeAt(k);
}

} // namespace content
