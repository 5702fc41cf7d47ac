/*
 * Tests content::List, a list of strings that reads positions outside it as empty text and zero,
 * pads when written past its end, and can keep itself sorted. It also tests the free helpers that
 * List relies on: leadingNumber, roundHalfEven, textLess and sortedByText. A sorted list places
 * each added item by textLess, so most tests here pin that order down, through single pairs, a
 * strict-order check over every triple, and every insertion order of a few terms. addAll is held
 * to give exactly the places that repeated add gives.
 */
#include "content/List.h"
#include "content/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

using content::List;

// One leadingNumber case: the item's text as UTF-8 and the number expected from it.
struct NumberCase
{
    const char *text;
    double value;
};

// Found by gtest through argument-dependent lookup, so a failing case prints as its quoted text
// and value rather than as raw struct bytes.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" reads " << c.value;
}

class LeadingNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStartOfAnItem)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so a parsed "30.16" matches the
    // literal 30.16.
    EXPECT_DOUBLE_EQ(content::leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Leading blanks are skipped ("   42abc" gives 42), and reading stops at the first character that
// cannot extend the number ("1.2.3" gives 1.2, "2009/10/28" gives 2009). Text with no number at
// its start, including "" and a lone "-", gives 0, and ".5" reads as a fraction.
INSTANTIATE_TEST_SUITE_P(Items, LeadingNumber,
                         ::testing::Values(NumberCase{"01 ", 1}, NumberCase{"0 564", 0}, NumberCase{"", 0},
                                           NumberCase{"   42abc", 42}, NumberCase{"30.16", 30.16},
                                           NumberCase{"-7", -7}, NumberCase{" 96", 96},
                                           NumberCase{"1 - няма", 1}, NumberCase{"няма", 0},
                                           NumberCase{"2009/10/28", 2009}, NumberCase{".5", 0.5},
                                           NumberCase{"-", 0}, NumberCase{"1.2.3", 1.2}));

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour)
{
    // Only exact halves go to the even neighbour: 30.5 gives 30 and 31.5 gives 32, and -2.5 gives
    // -2. Anything off the half rounds to the nearest, so 2.5000001 gives 3.
    const std::pair<double, long long> cases[] = {{30.16, 30}, {30.6, 31}, {30.5, 30}, {31.5, 32},
                                                  {-2.5, -2}, {0.49, 0}, {2.5000001, 3}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(content::roundHalfEven(value), rounded) << value;
}

TEST(List, ReadsBeyondTheEndAsEmptyAndZero)
{
    // Two items, so the valid positions are 0 and 1; position 1 holds the text "5".
    List list{QStringLiteral("heading"), QStringLiteral("5")};
    // Both past the end and below zero read as a null QString rather than failing.
    EXPECT_EQ(list.item(2), QString());
    EXPECT_EQ(list.item(-1), QString());
    // number() reads the item's text as a number, and a missing item counts as 0.
    EXPECT_EQ(list.number(7), 0.0);
    EXPECT_EQ(list.number(1), 5.0);
}

// setItem at the current count appends, and setItem past it fills the gap with empty items. Trace:
// with 2 items, setItem(4) adds "" at 2 and 3, then "e" at 4, giving 5 items.
TEST(List, WritingAtTheCountAppendsAndBeyondPads)
{
    List list{QStringLiteral("a")};
    list.setItem(1, QStringLiteral("b"));
    EXPECT_EQ(list.items(), QStringList({"a", "b"}));
    list.setItem(0, QStringLiteral("A"));
    EXPECT_EQ(list.items(), QStringList({"A", "b"}));
    list.setItem(4, QStringLiteral("e"));
    EXPECT_EQ(list.items(), QStringList({"A", "b", "", "", "e"}));
    // A negative position changes nothing, so the count stays 5.
    list.setItem(-1, QStringLiteral("ignored"));
    EXPECT_EQ(list.count(), 5);
}

TEST(List, KeptSortedPlacesEveryAddedItemByText)
{
    // true makes the list kept sorted, so add() places each item by textLess instead of appending
    // it.
    List list(true);
    // Twenty-one leading blanks make a heading that sorts ahead of every numbered line, whatever
    // its letters.
    list.add(QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен"));
    list.add(QStringLiteral("003 3. Често срещани грешки"));
    list.add(QStringLiteral("001 1. Директива #define"));
    list.add(QStringLiteral("002 2. Директиви"));
    EXPECT_TRUE(list.item(0).startsWith(QString(21, QLatin1Char(' '))));
    EXPECT_EQ(list.item(1), QStringLiteral("001 1. Директива #define"));
    EXPECT_EQ(list.item(3), QStringLiteral("003 3. Често срещани грешки"));
}

// Digits compare as text, so "16" comes before "2" because '1' < '2'. Lower- and upper-case words
// interleave by letter, not by case.
TEST(List, SortedOrderIsAlphabeticalInBulgarianAndTextualForNumbers)
{
    List list(true);
    for (const char *t : {"Условен оператор", "Макрос", "бюджет", "Ябълка", "Сложност 1 за задача 2",
                          "Сложност 1 за задача 16", "аз"})
        list.add(QString::fromUtf8(t));
    EXPECT_EQ(list.items(), QStringList({"аз", "бюджет", "Макрос", "Сложност 1 за задача 16",
                                         "Сложност 1 за задача 2", "Условен оператор", "Ябълка"}));
}

// '#' comes before letters, Latin comes before Cyrillic, and case is ignored within Latin, so
// "ifdef" comes before "Undef".
TEST(List, SortedOrderPutsLatinBeforeCyrillic)
{
    List list(true);
    for (const char *t : {"Макрос", "defined", "Блок", "#if", "Директива", "Undef", "ifdef"})
        list.add(QString::fromUtf8(t));
    EXPECT_EQ(list.items(), QStringList({"#if", "defined", "ifdef", "Undef", "Блок", "Директива", "Макрос"}));
}

// A pair in which `before` must compare strictly less than `after`.
struct OrderCase
{
    QString before;
    QString after;
};

// toStdString gives UTF-8, so the Cyrillic texts print readably when a case fails.
void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << '"' << c.before.toStdString() << "\" before \"" << c.after.toStdString() << '"';
}

class TextOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(TextOrder, PutsTheFirstBeforeTheSecond)
{
    // Checking both directions proves the pair is strictly ordered, not merely equal under
    // textLess.
    EXPECT_TRUE(content::textLess(GetParam().before, GetParam().after));
    EXPECT_FALSE(content::textLess(GetParam().after, GetParam().before));
}

// Texts equal but for case fall back to their exact text with upper case first, as "ABC" before
// "abc" and "Блок" before "блок" show.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TextOrder,
    ::testing::Values(
        OrderCase{QStringLiteral("defined"), QStringLiteral("Блок")},             // Latin before Cyrillic
        OrderCase{QStringLiteral("Zeta"), QStringLiteral("аз")},
        OrderCase{QStringLiteral("#if"), QStringLiteral("defined")},              // punctuation before letters
        OrderCase{QStringLiteral("#if"), QStringLiteral("Блок")},
        OrderCase{QStringLiteral("9"), QStringLiteral("a")},
        OrderCase{QStringLiteral("abc"), QStringLiteral("ABD")},                  // case-insensitive
        OrderCase{QStringLiteral("блок"), QStringLiteral("Директива")},
        OrderCase{QStringLiteral("Шапка"), QStringLiteral("щом")},
        OrderCase{QStringLiteral("ABC"), QStringLiteral("abc")},                  // equal but for case: exact text
        OrderCase{QStringLiteral("Блок"), QStringLiteral("блок")},
        OrderCase{QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен"), QStringLiteral("!")},  // heading
        OrderCase{QString(21, QLatin1Char(' ')) + QStringLiteral("Я"), QStringLiteral("001 1. Директива")},
        OrderCase{QStringLiteral("а б"), QStringLiteral("аб")},                   // blanks count
        OrderCase{QStringLiteral("Сложност 1 за задача 16"), QStringLiteral("Сложност 1 за задача 2")},
        OrderCase{QStringLiteral("съм"), QStringLiteral("сьомга")},               // ъ ь ю я
        OrderCase{QStringLiteral("сьомга"), QStringLiteral("сюжет")},
        OrderCase{QStringLiteral("щъркел"), QStringLiteral("ъгъл")},
        OrderCase{QStringLiteral("юг"), QStringLiteral("ябълка")},
        OrderCase{QStringLiteral("и"), QStringLiteral("ѝ")},                      // ѝ sorts as и, then by text
        OrderCase{QStringLiteral("Ѝ"), QStringLiteral("й")},
        OrderCase{QStringLiteral("a😀"), QStringLiteral("aa")},                   // an emoji sorts as "?"
        OrderCase{QStringLiteral("?"), QStringLiteral("😀")}));

// std::sort and sorted insertion need a strict weak order. On these 17 texts the test checks that
// no text is less than itself, that of any two different texts exactly one is less, and that the
// order is transitive over all 4913 triples.
TEST(TextOrder, IsAStrictOrderOfDifferentTexts)
{
    const QStringList texts = {QString(),
                               QStringLiteral(" "),
                               QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен"),
                               QStringLiteral("#if"),
                               QStringLiteral("?"),
                               QStringLiteral("😀"),
                               QStringLiteral("💡"),
                               QStringLiteral("defined"),
                               QStringLiteral("Defined"),
                               QStringLiteral("ёж"),
                               QStringLiteral("Ёж"),
                               QStringLiteral("и"),
                               QStringLiteral("И"),
                               QStringLiteral("ѝ"),
                               QStringLiteral("Ѝ"),
                               QStringLiteral("и\u0300"),
                               QStringLiteral("ябълка")};
    for (const QString &a : texts) {
        EXPECT_FALSE(content::textLess(a, a)) << a.toStdString();
        for (const QString &b : texts) {
            if (a != b)
                EXPECT_NE(content::textLess(a, b), content::textLess(b, a)) << a.toStdString() << " / " << b.toStdString();
            for (const QString &c : texts)
                if (content::textLess(a, b) && content::textLess(b, c))
                    EXPECT_TRUE(content::textLess(a, c)) << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
        }
    }
}

// A default List keeps insertion order, and remove() at a position outside the list (5 or -1)
// leaves it unchanged.
TEST(List, UnsortedListKeepsInsertionOrderAndRemoveIgnoresBadNumbers)
{
    List list;
    list.add(QStringLiteral("b"));
    list.add(QStringLiteral("a"));
    list.remove(5);
    list.remove(-1);
    EXPECT_EQ(list.items(), QStringList({"b", "a"}));
    list.remove(0);
    EXPECT_EQ(list.items(), QStringList({"a"}));
}

// Terms that differ only in case fold to the same text; their exact text then
// decides (upper case first), so a kept-sorted list comes out the same
// whatever order they are added in.
TEST(List, TermsDifferingOnlyInCaseSortTheSameWhateverTheOrderAdded)
{
    // Five terms give 120 insertion orders, all of which must yield the same list.
    QStringList terms = {QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("Abc"), QStringLiteral("abd"),
                         QStringLiteral("ABB")};
    const QStringList expected = {QStringLiteral("ABB"), QStringLiteral("ABC"), QStringLiteral("Abc"),
                                  QStringLiteral("abc"), QStringLiteral("abd")};
    // next_permutation only visits every order when it starts from the sorted sequence.
    std::sort(terms.begin(), terms.end());
    do {
        List list(true);
        for (const QString &t : terms)
            list.add(t);
        // The joined terms name the insertion order that failed.
        EXPECT_EQ(list.items(), expected) << terms.join(QLatin1Char(' ')).toStdString();
    } while (std::next_permutation(terms.begin(), terms.end()));
    // The same rule checked on textLess directly: exact text, upper case first.
    EXPECT_TRUE(content::textLess(QStringLiteral("ABC"), QStringLiteral("abc")));
    EXPECT_FALSE(content::textLess(QStringLiteral("abc"), QStringLiteral("ABC")));
}

// Filling a list at once must give exactly the places that adding the items
// one by one gives, whatever is in the list already.
TEST(List, AddingAllAtOnceGivesThePlacesOfAddingOneByOne)
{
    const QString heading = QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен");
    // The batch holds a duplicate ("Макрос"), a null QString, the heading and case variants, so
    // addAll must place repeats and empties just as add does.
    const QStringList batch = {QStringLiteral("Макрос"), QStringLiteral("abc"), QStringLiteral("ABC"),
                               QStringLiteral("Сложност 1 за задача 16"), QStringLiteral("Сложност 1 за задача 2"),
                               QStringLiteral("#if"), QStringLiteral("Макрос"), QString(), heading,
                               QStringLiteral("аз")};
    struct Case
    {
        const char *what;
        bool keptSorted;
        QStringList before;   // added one by one first
        int overwrite = -1;   // then this item is written, as setItem() may leave it out of order
    };
    // Both kinds of list, empty and already filled, plus a sorted list left out of order.
    const Case cases[] = {
        {"empty sorted list", true, {}},
        {"sorted list with items", true, {QStringLiteral("Блок"), QStringLiteral("abc"), QStringLiteral("zz")}},
        {"sorted list put out of order", true, {QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("z")}, 0},
        {"unsorted list", false, {QStringLiteral("z"), QStringLiteral("a")}},
    };
    for (const Case &c : cases) {
        // Names the case in any failure message raised inside this iteration.
        SCOPED_TRACE(c.what);
        List oneByOne(c.keptSorted);
        List atOnce(c.keptSorted);
        for (const QString &t : c.before) {
            oneByOne.add(t);
            atOnce.add(t);
        }
        // "Ябълка" sorts after Latin "m" and "z", so writing it at position 0 leaves the sorted
        // list out of order before the batch arrives.
        if (c.overwrite >= 0) {
            oneByOne.setItem(c.overwrite, QStringLiteral("Ябълка"));
            atOnce.setItem(c.overwrite, QStringLiteral("Ябълка"));
        }
        for (const QString &t : batch)
            oneByOne.add(t);
        // Compared item for item with the one-by-one list, positions included.
        atOnce.addAll(batch);
        EXPECT_EQ(atOnce.items(), oneByOne.items());
    }
}

TEST(List, SortedByTextIsTheOrderOfTextLess)
{
    // "abc" appears twice, so sortedByText must keep duplicates.
    const QStringList texts = {QStringLiteral("Условен"), QStringLiteral("abc"), QStringLiteral("ABC"),
                               QStringLiteral("  две"),   QStringLiteral("#if"), QStringLiteral("Ябълка"),
                               QStringLiteral("задача 2"), QStringLiteral("задача 16"), QStringLiteral("abc")};
    const QStringList sorted = content::sortedByText(texts);
    ASSERT_EQ(sorted.size(), texts.size());
    // Same elements with the same counts: nothing dropped or doubled.
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), texts.begin()));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), content::textLess));
    // The two leading blanks put "  две" ahead of "#if", and "Ябълка" falls last as the final
    // Cyrillic letter.
    EXPECT_EQ(sorted.first(), QStringLiteral("  две"));
    EXPECT_EQ(sorted.last(), QStringLiteral("Ябълка"));
}
