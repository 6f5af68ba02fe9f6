// Qt's own print dialog speaks Japanese throughout once the program's translations are in.
#include "app/japanese_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

namespace zelvora {
namespace {

TEST(JapaneseTranslations, LeaveNoEnglishInThePrintDialog) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the print dialog on Windows is the system's own, with no Qt controls";
#endif
    InstallJapaneseTranslations();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);

    // Words of English: the file dialog's "..." and the like are no words.
    static const QRegularExpression kEnglish(QStringLiteral("[A-Za-z]{3,}"));
    QStringList texts;
    for (const QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
    }
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(kEnglish)) << text.toStdString();
    }
    // The printer properties dialog's last tab.
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesDialog", "Advanced"),
              QStringLiteral("詳細設定"));
    // Other programs' words are left alone.
    EXPECT_EQ(QCoreApplication::translate("SomeWindow", "Advanced"), QStringLiteral("Advanced"));
}

}  // namespace
}  // namespace zelvora
