#include "content/List.h"
#include "content/Numbers.h"

#include <gtest/gtest.h>

using content::List;

struct NumberCase
{
    const char *text;
    double value;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" reads " << c.value;
}

class LeadingNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStartOfAnItem)
{
    EXPECT_DOUBLE_EQ(content::leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Items, LeadingNumber,
                         ::testing::Values(NumberCase{"01 ", 1}, NumberCase{"0 564", 0}, NumberCase{"", 0},
                                           NumberCase{"   42abc", 42}, NumberCase{"30.16", 30.16},
                                           NumberCase{"-7", -7}, NumberCase{" 96", 96},
                                           NumberCase{"1 - няма", 1}, NumberCase{"няма", 0},
                                           NumberCase{"2009/10/28", 2009}, NumberCase{".5", 0.5},
                                           NumberCase{"-", 0}, NumberCase{"1.2.3", 1.2}));

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour)
{
    const std::pair<double, long long> cases[] = {{30.16, 30}, {30.6, 31}, {30.5, 30}, {31.5, 32},
                                                  {-2.5, -2}, {0.49, 0}, {2.5000001, 3}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(content::roundHalfEven(value), rounded) << value;
}

TEST(List, ReadsBeyondTheEndAsEmptyAndZero)
{
    List list{QStringLiteral("heading"), QStringLiteral("5")};
    EXPECT_EQ(list.item(2), QString());
    EXPECT_EQ(list.item(-1), QString());
    EXPECT_EQ(list.number(7), 0.0);
    EXPECT_EQ(list.number(1), 5.0);
}

TEST(List, WritingAtTheCountAppendsAndBeyondPads)
{
    List list{QStringLiteral("a")};
    list.setItem(1, QStringLiteral("b"));
    EXPECT_EQ(list.items(), QStringList({"a", "b"}));
    list.setItem(0, QStringLiteral("A"));
    EXPECT_EQ(list.items(), QStringList({"A", "b"}));
    list.setItem(4, QStringLiteral("e"));
    EXPECT_EQ(list.items(), QStringList({"A", "b", "", "", "e"}));
    list.setItem(-1, QStringLiteral("ignored"));
    EXPECT_EQ(list.count(), 5);
}

TEST(List, KeptSortedPlacesEveryAddedItemByText)
{
    List list(true);
    list.add(QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен"));
    list.add(QStringLiteral("003 3. Често срещани грешки"));
    list.add(QStringLiteral("001 1. Директива #define"));
    list.add(QStringLiteral("002 2. Директиви"));
    EXPECT_TRUE(list.item(0).startsWith(QString(21, QLatin1Char(' '))));
    EXPECT_EQ(list.item(1), QStringLiteral("001 1. Директива #define"));
    EXPECT_EQ(list.item(3), QStringLiteral("003 3. Често срещани грешки"));
}

TEST(List, SortedOrderIsAlphabeticalInBulgarianAndTextualForNumbers)
{
    List list(true);
    for (const char *t : {"Условен оператор", "Макрос", "бюджет", "Ябълка", "Сложност 1 за задача 2",
                          "Сложност 1 за задача 16", "аз"})
        list.add(QString::fromUtf8(t));
    EXPECT_EQ(list.items(), QStringList({"аз", "бюджет", "Макрос", "Сложност 1 за задача 16",
                                         "Сложност 1 за задача 2", "Условен оператор", "Ябълка"}));
}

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
