#pragma once

// The print history's settings in the start-up state file (section "History"): whether the
// window records its prints, how far back the guard against paying twice looks, where the
// history is kept, and whether the address books are kept there too.
#include <QString>
#include <optional>

namespace zelvora {

class IniFile;

struct HistorySettings {
    bool record = true;            // "印刷履歴を記録する": on for a new user
    std::optional<int> guardDays;  // "GuardDays"; unset: the history's own default
    QString location;  // "印刷履歴の保存先": a file or a URL; empty for the default
    // "登録簿を印刷履歴と同じ場所に保存する": the address books in the history's database; off for
    // a new user, and of use only when the history is kept in PostgreSQL.
    bool booksWithHistory = false;
    bool operator==(const HistorySettings&) const = default;
};

HistorySettings ReadHistorySettings(const IniFile& ini);
// Writes the keys that hold a value: an unset guard or location stays absent, and so does the
// books' switch until it is first turned on.
void WriteHistorySettings(IniFile& ini, const HistorySettings& settings);

}  // namespace zelvora
