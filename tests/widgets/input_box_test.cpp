// The small box that asks for one line of text, shown for real.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include "widgets/dialog_seams.h"

namespace zelvora {
namespace {

// The box is wide enough for its whole title beside the title bar's buttons, and gives back
// what was typed, or nothing when cancelled.
TEST(InputBoxTest, ShowsItsWholeTitleAndGivesBackTheAnswer) {
    const QString title = QStringLiteral("登録払込人－新規登録");
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        int width = 0;
        int titleWidth = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            box->setTextValue(QStringLiteral("本社"));
            accept ? box->accept() : box->reject();
        });
        const std::optional<QString> answer =
            dialogs::AskText(nullptr, title, QStringLiteral("登録名を入力して下さい。"));
        EXPECT_GE(width, titleWidth + 150);
        EXPECT_EQ(answer, accept ? std::optional<QString>(QStringLiteral("本社")) : std::nullopt);
    }
}

}  // namespace
}  // namespace zelvora
