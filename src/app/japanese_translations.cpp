/*
 * Supplies Japanese for Qt's own dialogs through two translators owned by the application object.
 * A lookup reaches the small built-in table first and falls through to Qt's qtbase catalogue when
 * the table has no answer.
 */
#include "app/japanese_translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelvora {

namespace {

// Texts of Qt's print dialogs that its Japanese translation does not cover.
class PrintDialogTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    // No catalogue is loaded into this translator, so the base class would call it empty and Qt
    // would skip the language-change event on installing it.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        const QByteArray where(context != nullptr ? context : "");
        // Short texts such as "Off" or "Pages" may occur in other contexts, which must keep their
        // own translation.
        if (!where.contains("Print") && !where.contains("PageSetup") && !where.contains("Cups")) {
            return {};
        }
        static const QHash<QByteArray, QString> texts = {
            {"Advanced", QStringLiteral("詳細設定")},
            {"Double Sided Printing", QStringLiteral("両面印刷")},
            {"Off", QStringLiteral("しない")},
            {"Long side binding", QStringLiteral("長辺とじ")},
            {"Short side binding", QStringLiteral("短辺とじ")},
            {"Pages", QStringLiteral("ページ指定")},
            {"There are conflicts in some options. Please fix them.",
             QStringLiteral("いくつかのオプションが矛盾しています。直してください。")},
        };
        // An unlisted text yields a null string, which makes Qt ask the next translator.
        return texts.value(QByteArray(sourceText));
    }
};

}  // namespace

void InstallJapaneseTranslations() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    auto* qt = new QTranslator(app);
    // If loading fails, the table below is still installed.
    if (qt->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    }
    // Installed last, asked first.
    QCoreApplication::installTranslator(new PrintDialogTexts(app));
}

}  // namespace zelvora
