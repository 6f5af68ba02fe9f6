#include <gtest/gtest.h>

#include "history/payee_key.h"

namespace zelvora {
namespace {

SlipRecord Slip(bool subscriber, const char* account, const char* name, const char* zip,
                const char* amount) {
    SlipRecord slip;
    slip.CheckBox1 = subscriber;
    const QStringList parts = QString::fromUtf8(account).split(QLatin1Char('-'));
    slip.Ekouza1 = parts.value(0);
    slip.Ekouza2 = parts.value(1);
    slip.Ekouza3 = parts.value(2);
    slip.Ename = QString::fromUtf8(name);
    slip.Ezip = QString::fromUtf8(zip);
    slip.SEkingaku = QString::fromUtf8(amount);
    return slip;
}

TEST(PayeeKeyTest, NamesThePayeeTheSlipPrints) {
    const struct {
        SlipRecord slip;
        const char* payee;
        const char* amount;
    } cases[] = {
        // The account when the subscriber block prints, whatever the recipient says.
        {Slip(true, "00120-3-12345", "山田太郎", "100-0001", "5000"), "account:00120-3-12345",
         "5000"},
        {Slip(true, "００１２０-３-１２３４５", "", "", "０５０００"), "account:00120-3-12345",
         "5000"},
        // Else the recipient, blanks and widths aside.
        {Slip(false, "00120-3-12345", "山田　太郎", "〒100-0001", "5,000"),
         "recipient:山田太郎|1000001", "5000"},
        {Slip(false, "", "ﾔﾏﾀﾞ Taro", "1000001", "0"), "recipient:ヤマダTaro|1000001", "0"},
        // A slip that names nobody is never held against another.
        {Slip(true, "--", "山田太郎", "", "5000"), "", "5000"},
        {Slip(false, "00120-3-12345", " 　", "", ""), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payee);
        EXPECT_EQ(PayeeKey(c.slip), QString::fromUtf8(c.payee));
        EXPECT_EQ(AmountKey(c.slip), QString::fromUtf8(c.amount));
    }
}

TEST(PayeeKeyTest, SearchTextHoldsNamesAddressAccountAndAmountInOneWidth) {
    SlipRecord slip = Slip(true, "00120-3-12345", "Ｙａｍａｄａ", "100-0001", "5000");
    slip.Ekanyu = {QStringLiteral("株式会社"), QStringLiteral("ゼルヴォラ")};
    slip.Maddres = {QStringLiteral("東京都千代田区")};
    const QString text = SearchText(slip);
    for (const char* found : {"yamada", "ゼルヴォラ", "千代田", "00120-3-12345", "12345", "5000"}) {
        EXPECT_TRUE(text.contains(SearchKey(QString::fromUtf8(found)))) << found;
    }
    EXPECT_TRUE(text.contains(SearchKey(QStringLiteral("ＹＡＭＡＤＡ"))));
    // The postal code and the fonts are not what a search is after.
    EXPECT_FALSE(text.contains(QStringLiteral("100-0001")));
}

}  // namespace
}  // namespace zelvora
