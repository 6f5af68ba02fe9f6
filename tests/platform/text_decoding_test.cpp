#include "platform/text_file.h"

#include <gtest/gtest.h>

#include "platform/shift_jis.h"

namespace zelvora {
namespace {

TEST(UnknownTextTable, TellsUtf8FromCodePage932) {
    const QString japanese = QStringLiteral("登録名,住所");
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + japanese.toUtf8(), japanese},
        {"UTF-8 with a 3-byte sequence", japanese.toUtf8(), japanese},
        {"UTF-8 with a 4-byte sequence", QStringLiteral("a𠀋").toUtf8(), QStringLiteral("a𠀋")},
        {"code page 932", *shift_jis::Encode(japanese), japanese},
        {"ASCII", QByteArray("Name,Ezip"), QStringLiteral("Name,Ezip")},
        // Half-width katakana pairs of code page 932 can be valid 2-byte UTF-8 ("¬").
        {"katakana that looks like 2-byte UTF-8", QByteArray("\xC3\xAC"), QStringLiteral("ﾃｬ")},
        {"byte-order mark with 2-byte UTF-8", QByteArray("\xEF\xBB\xBF\xC3\xA9"),
         QStringLiteral("é")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUnknownText(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace zelvora
