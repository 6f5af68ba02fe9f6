/*
 * Holds the dialog's rules as plain functions over settings and location text, without any widget.
 * An Error thrown while a location is resolved or opened ends here and comes back as a message or
 * as false.
 */
#include "history_window/history_settings_values.h"

#include "history/print_history.h"
#include "platform/error.h"

namespace zelvora {

int ShownGuardDays(const HistorySettings& settings) {
    return settings.guardDays.value_or(kDefaultGuardDays);
}

QString LocationProblem(const QString& location) {
    try {
        SettingLocation(location);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

bool BooksCanGoWithHistory(const QString& location) {
    try {
        return ResolveHistoryLocation(location).kind == HistoryLocation::Kind::Postgres;
    } catch (const Error&) {
        return false;
    }
}

HistorySettings EditedHistorySettings(const HistorySettings& before, bool record, int guardDays,
                                      const QString& location) {
    HistorySettings after = before;
    after.record = record;
    // With no days stored, 90 shown and 90 returned stores nothing, while 30 stores 30; once days
    // are stored, the value returned is kept even if it equals the default.
    if (before.guardDays || guardDays != ShownGuardDays(before)) {
        after.guardDays = guardDays;
    }
    after.location = location.trimmed();
    return after;
}

ConnectionCheck CheckHistoryConnection(const QString& location) {
    try {
        // A real open, with what PrintHistory does on opening, such as creating a new database; it
        // is closed again on return.
        const PrintHistory history(SettingLocation(location));
        return {
            true,
            QStringLiteral("印刷履歴 %1 に接続できました。").arg(history.Location().Describe())};
    } catch (const Error& error) {
        return {false, error.message()};
    }
}

}  // namespace zelvora
