#pragma once

// What the dialog "印刷履歴の設定" shows, checks and stores, apart from its controls.
#include <QString>

#include "settings/history_settings.h"

namespace zelvora {

// The guard's days the dialog offers: 0 switches the guard off (as print_guard takes it), ten
// years is more than any office looks back.
inline constexpr int kMinGuardDaysShown = 0;
inline constexpr int kMaxGuardDaysShown = 3650;

// The days the dialog shows: the setting's, or the history's default while it has none.
int ShownGuardDays(const HistorySettings& settings);

// Why the dialog cannot store location ("印刷履歴の保存先"), in Japanese; empty when it can.
QString LocationProblem(const QString& location);

// Whether "登録簿を印刷履歴と同じ場所に保存する" can be chosen with location in the dialog: only
// for a PostgreSQL database, which is ZELVORA_HISTORY_URL's when that is set.
bool BooksCanGoWithHistory(const QString& location);

// The settings after the dialog. An unset guard stays unset while the dialog still shows the
// default, so that the setting follows the default if that ever changes.
HistorySettings EditedHistorySettings(const HistorySettings& before, bool record, int guardDays,
                                      const QString& location);

// What "接続を確認" tells: whether the history at location (the setting's, not
// ZELVORA_HISTORY_URL's) opens, and the message, in Japanese.
struct ConnectionCheck {
    bool ok = false;
    QString message;
};
ConnectionCheck CheckHistoryConnection(const QString& location);

}  // namespace zelvora
