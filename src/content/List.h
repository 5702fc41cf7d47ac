#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace content {

// Text order of the lists that keep their items sorted: the order of the
// lesson's code page (Windows-1251), case-insensitive, so Latin comes before
// Cyrillic and Cyrillic is in Bulgarian alphabetical order; blanks count (a
// heading that begins with blanks stays first) and digits compare as text.
bool textLess(const QString &a, const QString &b);

// `texts` in text order; texts that are the same keep their order. Each text
// is turned into its sort key once, so a long list costs n log n comparisons
// of keys, not of texts converted again for every comparison.
QStringList sortedByText(const QStringList &texts);

// An ordered list of text items numbered from 0. Reading beyond the end gives an
// empty item; writing the item number equal to the count appends. A list kept
// sorted places every added item by text order.
class List
{
public:
    explicit List(bool keptSorted = false) : m_sorted(keptSorted) {}
    List(std::initializer_list<QString> items, bool keptSorted = false);

    int count() const { return int(m_items.size()); }
    QString item(int k) const;
    double number(int k) const;
    const QStringList &items() const { return m_items; }
    bool keptSorted() const { return m_sorted; }

    // Writes item k; k equal to the count appends, a larger k first pads the
    // list with empty items. A negative k is ignored.
    void setItem(int k, const QString &text);
    // Appends, or inserts in text order when the list is kept sorted; returns
    // the position of the new item.
    int add(const QString &text);
    // Adds every text as add() one after another would, but a list kept
    // sorted is sorted once rather than searched for every item.
    void addAll(const QStringList &texts);
    void remove(int k);
    void clear() { m_items.clear(); }

private:
    QStringList m_items;
    bool m_sorted = false;
};

} // namespace content
