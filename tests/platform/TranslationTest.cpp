/*
 * Checks that once installBulgarianTranslation succeeds, the standard Yes and No buttons read in
 * Bulgarian and the default QLocale is Bulgarian.
 */
#include "platform/Translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Translation, QtsOwnButtonsSpeakBulgarian)
{
    ASSERT_TRUE(platform::installBulgarianTranslation(*QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok);
    // The mnemonic '&' is stripped, so only the words themselves are compared.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Не"));
    EXPECT_EQ(QLocale().language(), QLocale::Bulgarian);
}
