// The address pop-up under the main window's postal code field, and its menu command.
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/main_window_fixture.h"
#include "postal/postal_popup.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// Starts a real main window for each test and drives the postal code field with key events,
// because the list opens for typed text and not for text set by the program.
class PostalPopupTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        window_->show();
        window_->activateWindow();
        // Focus counts only in an active window, so without this wait the later hasFocus() check
        // could fail by chance. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        zip_ = Find<QLineEdit>(*window_, "Ezip");
        address_ = Find<QPlainTextEdit>(*window_, "Maddres");
        list_ = Find<PostalPopup>(*zip_, "PostalPopup")->List();
        zip_->setFocus();
    }

    // A hidden list yields no rows even if its model still holds some, so an empty result means
    // that the user sees no offer.
    QStringList Offered() const {
        QStringList rows;
        if (list_->isVisible()) {
            for (int row = 0; row < list_->model()->rowCount(); ++row) {
                rows << list_->model()->index(row, 0).data().toString();
            }
        }
        return rows;
    }

    // Types text into the postal code field, key by key (an input method's characters too).
    void Type(const QString& text) {
        zip_->clear();
        for (const QChar c : text) {
            // Each character travels as the event's text under an unknown key, which lets
            // full-width digits through. sendEvent returns after the event is handled, so the
            // event can live on the stack and the list is up to date when Type ends.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(zip_, &press);
        }
    }

    // Owns the widgets that the three pointers below refer to; they are valid only while the
    // window lives.
    std::unique_ptr<MainWindow> window_;
    QLineEdit* zip_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
    QAbstractItemView* list_ = nullptr;
};

// Six digits offer nothing and the seventh opens the list, so the lookup follows each key without
// a separate command.
TEST_F(PostalPopupTest, TypedCodeOffersItsAddressAndEnterFillsTheEmptyFirstLine) {
    Type(QStringLiteral("100000"));
    EXPECT_TRUE(Offered().isEmpty());
    QTest::keyClicks(zip_, QStringLiteral("1"));
    EXPECT_EQ(Offered(), QStringList{QStringLiteral("東京都千代田区千代田")});
    EXPECT_TRUE(address_->toPlainText().isEmpty()) << "nothing filled before a choice";

    QTest::keyClick(list_, Qt::Key_Return);
    EXPECT_FALSE(list_->isVisible());
    EXPECT_EQ(address_->toPlainText(), QStringLiteral("東京都千代田区千代田"));
    EXPECT_EQ(zip_->text(), QStringLiteral("1000001"));
    EXPECT_EQ(Find<QLabel>(*window_, "Ladno")->text(), QStringLiteral("1 行"));
    EXPECT_TRUE(Shown().empty());
    // The street follows the town.
    EXPECT_TRUE(address_->hasFocus());
    EXPECT_EQ(address_->textCursor().position(), address_->toPlainText().size());
}

TEST_F(PostalPopupTest, OneOfSeveralTownsIsChosenByKeyOrClick) {
    Type(QStringLiteral("260-0822"));
    ASSERT_EQ(Offered(), (QStringList{QStringLiteral("千葉県千葉市中央区蘇我"),
                                      QStringLiteral("千葉県千葉市中央区蘇我町")}));
    // The first row is already current when the list opens, so one Down reaches the second town.
    QTest::keyClick(list_, Qt::Key_Down);
    QTest::keyClick(list_, Qt::Key_Return);
    EXPECT_EQ(address_->toPlainText(), QStringLiteral("千葉県千葉市中央区蘇我町"));

    // With the first line empty again, the second choice fills it without a question.
    address_->clear();
    zip_->setFocus();
    Type(QStringLiteral("2600822"));
    ASSERT_EQ(Offered().size(), 2);
    const QRect second = list_->visualRect(list_->model()->index(1, 0));
    // visualRect() gives viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(address_->toPlainText(), QStringLiteral("千葉県千葉市中央区蘇我町"));
}

TEST_F(PostalPopupTest, FirstLineWithTextIsReplacedOnlyWhenTheUserAgrees) {
    address_->setPlainText(QStringLiteral("旧住所\n山田ビル 3 階"));
    // Refusal comes first because it leaves the old text in place for the second round, which then
    // replaces the first line and keeps the building line.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Queued before Enter is pressed, since the question is asked and answered while that key
        // is handled.
        dialogs::testing::PushAnswer(yes);
        zip_->setFocus();
        Type(QStringLiteral("１００－０００１"));
        ASSERT_EQ(Offered().size(), 1);
        QTest::keyClick(list_, Qt::Key_Enter);
        // Must return only the dialogs shown since the last call, or the second round would count
        // two.
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, Kind::Question);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("旧住所")));
        EXPECT_EQ(address_->toPlainText(),
                  yes ? QStringLiteral("東京都千代田区千代田\n山田ビル 3 階")
                      : QStringLiteral("旧住所\n山田ビル 3 階"));
    }
    // The same address again needs no question.
    zip_->setFocus();
    // The first line now equals the offered address, so there is nothing to lose by writing it.
    Type(QStringLiteral("1000001"));
    QTest::keyClick(list_, Qt::Key_Return);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PostalPopupTest, NothingIsOfferedForOtherTextOrTextTheProgramSets) {
    Type(QStringLiteral("1000001"));
    ASSERT_FALSE(Offered().isEmpty());
    // Sent to the list but meant for the field: the open list must pass on editing keys, which
    // turns 1000001 into 100000 and closes the offer.
    QTest::keyClick(list_, Qt::Key_Backspace);  // typing goes on in the field
    EXPECT_EQ(zip_->text(), QStringLiteral("100000"));
    EXPECT_TRUE(Offered().isEmpty());

    Type(QStringLiteral("9999999"));
    EXPECT_TRUE(Offered().isEmpty());

    // Changes only the postal code of the current slip, so the code reaches the field through
    // ApplySlip and not through typing.
    SlipRecord slip = window_->CurrentSlip();
    slip.Ezip = QStringLiteral("1000001");
    window_->ApplySlip(slip);
    EXPECT_TRUE(Offered().isEmpty());

    Type(QStringLiteral("1000001"));
    QTest::keyClick(list_, Qt::Key_Escape);
    EXPECT_TRUE(Offered().isEmpty());
    EXPECT_TRUE(address_->toPlainText().isEmpty());
}

// Unlike typing, the command fills a single match at once and opens the list only for several.
// Failures come as an error dialog: text that is no code is told about the 7 digits, while a
// well-formed unknown code is named.
TEST_F(PostalPopupTest, MenuCommandFillsOneAddressOffersSeveralAndExplainsTheRest) {
    auto* command = Find<QAction>(*window_, "Mzipaddres");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("郵便番号から住所を入力(&Z)"));

    const struct {
        const char* zip;
        const char* error;  // nullptr: none
    } failures[] = {
        {"", "7 桁"},
        {"12345", "7 桁"},
        {"999-9999", "999-9999"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.zip);
        zip_->setText(QString::fromUtf8(c.zip));
        command->trigger();
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, Kind::Error);
        EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8(c.error)))
            << shown[0].text.toStdString();
        EXPECT_TRUE(address_->toPlainText().isEmpty());
    }

    zip_->setText(QStringLiteral("〒100-0001"));
    command->trigger();
    EXPECT_EQ(address_->toPlainText(), QStringLiteral("東京都千代田区千代田"));
    EXPECT_TRUE(Shown().empty());

    // Clears the address of the previous step, so the check below shows that two matches fill
    // nothing until one is chosen.
    address_->clear();
    zip_->setText(QStringLiteral("2600822"));
    command->trigger();
    EXPECT_EQ(Offered().size(), 2);
    EXPECT_TRUE(address_->toPlainText().isEmpty());
    // Return without an arrow key takes the first row.
    QTest::keyClick(list_, Qt::Key_Return);
    EXPECT_EQ(address_->toPlainText(), QStringLiteral("千葉県千葉市中央区蘇我"));
}

}  // namespace
}  // namespace zelvora
