/*
 * Lets the user edit the history settings in a modal dialog and adds the menu items that lead to
 * it. The dialog keeps a copy of the settings it was given, holds changes only in its controls and
 * turns them back into settings on request; the rules for days and locations come from the value
 * functions. OK passes a check of the location first, and the caller's settings are overwritten
 * only after an accepted dialog that changed something. The menu's switch writes to the same
 * settings object.
 */
#include "history_window/history_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "help/help_topics.h"
#include "history/history_location.h"
#include "history_window/history_settings_values.h"
#include "widgets/dialog_seams.h"
#include "widgets/menu_items.h"

namespace zelvora {

namespace {

QLabel* Note(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// A field's caption, whose letter goes to the field.
QLabel* Caption(const char* text, QWidget* field) {
    // The field must already have its parent and object name, since both are taken from it here.
    // The buddy is set by hand because the form rows below get a layout as their field, and for a
    // layout QFormLayout sets none.
    auto* label = new QLabel(QString::fromUtf8(text), field->parentWidget());
    label->setObjectName(field->objectName() + QStringLiteral("Caption"));
    label->setBuddy(field);
    return label;
}

}  // namespace

HistorySettingsDialog::HistorySettingsDialog(const HistorySettings& settings, QWidget* parent)
    : QDialog(parent), before_(settings) {
    setObjectName(QStringLiteral("HistorySettingsDialog"));
    setWindowTitle(QStringLiteral("印刷履歴の設定"));

    record_ = new QCheckBox(QStringLiteral("印刷履歴を記録する(&R)"), this);
    record_->setObjectName(QStringLiteral("HistoryRecord"));
    record_->setChecked(settings.record);

    guardDays_ = new QSpinBox(this);
    guardDays_->setObjectName(QStringLiteral("HistoryGuardDays"));
    // A longer period stored by hand is shown as it is, not cut down unasked.
    guardDays_->setRange(kMinGuardDaysShown,
                         std::max(kMaxGuardDaysShown, ShownGuardDays(settings)));
    guardDays_->setSuffix(QStringLiteral(" 日"));
    // Shown in place of the number at the range's minimum, which is 0, the value that switches the
    // guard off.
    guardDays_->setSpecialValueText(QStringLiteral("確認しない"));
    // Set after the range, as a spin box clamps a value to the range it has at that moment: a
    // stored 5000 days widens the range to 0 to 5000 and stays 5000, while 90 leaves the usual top
    // of 3650.
    guardDays_->setValue(ShownGuardDays(settings));

    location_ = new QLineEdit(settings.location, this);
    location_->setObjectName(QStringLiteral("HistoryLocation"));
    location_->setPlaceholderText(QDir::toNativeSeparators(DefaultHistoryFile()));
    location_->setClearButtonEnabled(true);
    // Room for a whole path or server address, as the default file's path is shown.
    location_->setMinimumWidth(location_->fontMetrics().averageCharWidth() * 56);
    auto* check = new QPushButton(QStringLiteral("接続を確認(&T)"), this);
    check->setObjectName(QStringLiteral("CheckHistoryLocation"));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
    // start the connection check instead of pressing OK.
    check->setAutoDefault(false);

    books_ = new QCheckBox(QStringLiteral("登録簿を印刷履歴と同じ場所に保存する(&B)"), this);
    books_->setObjectName(QStringLiteral("HistoryKeepsBooks"));
    books_->setChecked(settings.booksWithHistory);
    // Only a database can be shared by the office's PCs: the switch follows the location typed.
    const auto offerBooks = [this] {
        // Only disabled, not unticked: while an address is being retyped the tick survives, and it
        // counts again once the text names a PostgreSQL database.
        books_->setEnabled(BooksCanGoWithHistory(location_->text()));
    };
    // Called once directly, because the stored location was put into the field before the signal
    // is connected.
    offerBooks();
    connect(location_, &QLineEdit::textChanged, this, offerBooks);

    auto* days = new QHBoxLayout;
    days->addWidget(guardDays_);
    days->addStretch(1);
    auto* where = new QHBoxLayout;
    where->addWidget(location_, 1);
    where->addWidget(check);
    auto* form = new QFormLayout;
    form->addRow(Caption("同じ払出書の確認期間(&D):", guardDays_), days);
    form->addRow(Note("HistoryGuardDaysNote",
                      QStringLiteral("印刷の前に、この日数のうちに同じ受取人へ同じ金額の払出書を"
                                     "印刷していないかを印刷履歴で確かめます。0 日にすると確かめ"
                                     "ません。"),
                      this));
    form->addRow(Caption("印刷履歴の保存先(&L):", location_), where);
    form->addRow(Note("HistoryLocationNote",
                      QStringLiteral("空欄のときはこの PC のファイルに保存します。ほかのファイルは"
                                     "絶対パスで、事務所で共有する PostgreSQL のデータベースは "
                                     "postgresql://利用者@サーバー:5432/データベース の形で指定し"
                                     "ます。パスワードは ~/.pgpass または環境変数 PGPASSWORD で指"
                                     "定し、ここには書きません。"),
                      this));
    // The variable wins over the setting: say so, lest the user wonder why nothing changes.
    const QString variable = qEnvironmentVariable(kHistoryUrlVariable).trimmed();
    // With the variable set, the switch for the books follows the variable's place, while OK and
    // the connection check still judge the text typed here.
    if (!variable.isEmpty()) {
        form->addRow(Note("HistoryVariableNote",
                          QStringLiteral("環境変数 %1 が設定されているため、この PC では保存先の"
                                         "代わりにそちらを使います。")
                              .arg(QString::fromLatin1(kHistoryUrlVariable)),
                          this));
    }

    form->addRow(books_);
    form->addRow(
        Note("HistoryKeepsBooksNote",
             QStringLiteral("保存先が PostgreSQL のデータベースのときに選べます。登録払込人と"
                            "登録加入者をこの PC の状態ファイルではなくそのデータベースに"
                            "保存し、事務所の PC で共有します。この PC の登録を移すには "
                            "zelvora-cli book payers --to-office と zelvora-cli book "
                            "subscribers --to-office を実行します。"),
             this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("HistorySettingsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("HistorySettingsOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("HistorySettingsCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(record_);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());

    connect(check, &QPushButton::clicked, this, &HistorySettingsDialog::CheckConnection);
    connect(buttons, &QDialogButtonBox::accepted, this, &HistorySettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Starts from before_, so settings the dialog has no control for pass through unchanged. Nothing
// is checked here; a location that names no history is held back by accept().
HistorySettings HistorySettingsDialog::Edited() const {
    HistorySettings edited = EditedHistorySettings(before_, record_->isChecked(),
                                                   guardDays_->value(), location_->text());
    // A switch that cannot be used with the location given is off.
    edited.booksWithHistory = books_->isEnabled() && books_->isChecked();
    return edited;
}

void HistorySettingsDialog::accept() {
    if (const QString problem = LocationProblem(location_->text()); !problem.isEmpty()) {
        dialogs::ShowError(this, problem);
        // The return skips QDialog::accept(), so what was entered is kept and can be corrected in
        // this field.
        location_->setFocus();
        return;
    }
    QDialog::accept();
}

void HistorySettingsDialog::CheckConnection() {
    setCursor(Qt::WaitCursor);  // a server that does not answer takes a while
    // Blocks the window until the place answers. A failed open comes back as a result and not as
    // an Error, so the cursor is restored before either message is shown.
    const ConnectionCheck check = CheckHistoryConnection(location_->text());
    unsetCursor();
    if (check.ok) {
        dialogs::ShowInformation(this, check.message);
    } else {
        dialogs::ShowError(this, check.message);
    }
}

bool EditHistorySettings(QWidget* parent, HistorySettings& settings) {
    HistorySettingsDialog dialog(settings, parent);
    // An OK without changes counts like a cancel: settings is not touched and the caller gets
    // false.
    if (dialogs::ExecModal(dialog) != QDialog::Accepted || dialog.Edited() == settings) {
        return false;
    }
    settings = dialog.Edited();
    return true;
}

QAction* AddHistoryMenuItems(QMenu* menu, QWidget* window, HistorySettings& settings) {
    QAction* record = menu->addAction(QStringLiteral("印刷履歴を記録する(&R)"));
    record->setObjectName(QStringLiteral("Mrecordhistory"));
    record->setCheckable(true);
    record->setChecked(true);
    // Holds settings by reference, with menu as the context object, so the connection ends with
    // the menu.
    QObject::connect(record, &QAction::toggled, menu,
                     [&settings](bool on) { settings.record = on; });
    AddMenuItem(menu, "Mhistorysettings", QStringLiteral("印刷履歴の設定(&H)..."),
                QStringLiteral("印刷履歴の記録、同じ払出書の確認期間、保存先を設定します。"),
                help_topic::kPrintHistory, menu, [window, record, &settings] {
                    if (EditHistorySettings(window, settings)) {
                        // If the value differs from the switch, this fires toggled, which writes
                        // the same value back into settings; otherwise nothing fires.
                        record->setChecked(settings.record);
                    }
                });
    return record;
}

}  // namespace zelvora
