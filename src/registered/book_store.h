#pragma once

// Where a PC's address books are kept: the start-up state file, or the office's PostgreSQL
// database beside the print history when the setting "登録簿を印刷履歴と同じ場所に保存する" is on.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "history/history_location.h"
#include "registered/book.h"
#include "settings/history_settings.h"

namespace zelvora {

// Opens a book for a dialog or a command.
using BookOpener = std::function<std::unique_ptr<BookStore>(const BookLayout&)>;

// The database that keeps the books when settings say so, else nothing. Throws Error when the
// setting is on but the history's location (ZELVORA_HISTORY_URL's when set) is no PostgreSQL
// database or cannot be read: the books must then not silently be the state file's.
std::optional<HistoryLocation> OfficeBooksLocation(const HistorySettings& settings);

// The book where settings keep it: the office's database, else the state file at statePath.
// Throws Error when it cannot be opened; a database that cannot be reached is never replaced by
// the state file.
std::unique_ptr<BookStore> OpenBook(const BookLayout& layout, const QString& statePath,
                                    const HistorySettings& settings);
// The same with the settings that the state file at statePath holds.
std::unique_ptr<BookStore> OpenBook(const BookLayout& layout, const QString& statePath);

// The history's settings in the state file at statePath (a missing file holds a new user's).
// Throws Error when the file exists but cannot be read.
HistorySettings ReadStateHistorySettings(const QString& statePath);

}  // namespace zelvora
