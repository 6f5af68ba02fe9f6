/*
 * Decides where an address book is kept and opens it there. The settings, given by the caller or
 * read from the state file, go through OfficeBooksLocation; a location leads to an OfficeBook,
 * nothing to a Book on the state file. A failure on the way is thrown, never answered with the
 * other store.
 */
#include "registered/book_store.h"

#include "platform/error.h"
#include "platform/ini_file.h"
#include "registered/office_book.h"

namespace zelvora {

std::optional<HistoryLocation> OfficeBooksLocation(const HistorySettings& settings) {
    if (!settings.booksWithHistory) {
        return std::nullopt;
    }
    const HistoryLocation location = ResolveHistoryLocation(settings.location);
    if (location.kind != HistoryLocation::Kind::Postgres) {
        throw Error(
            QStringLiteral("「登録簿を印刷履歴と同じ場所に保存する」が選ばれていますが、"
                           "印刷履歴の保存先 %1 は PostgreSQL のデータベースではありません。"
                           "保存先をデータベースにするか、設定 → 印刷履歴の設定でこの選択を"
                           "外してください")
                .arg(location.Describe()));
    }
    return location;
}

std::unique_ptr<BookStore> OpenBook(const BookLayout& layout, const QString& statePath,
                                    const HistorySettings& settings) {
    if (const std::optional<HistoryLocation> office = OfficeBooksLocation(settings)) {
        return std::make_unique<OfficeBook>(layout, *office);
    }
    return std::make_unique<Book>(layout, statePath);
}

std::unique_ptr<BookStore> OpenBook(const BookLayout& layout, const QString& statePath) {
    return OpenBook(layout, statePath, ReadStateHistorySettings(statePath));
}

HistorySettings ReadStateHistorySettings(const QString& statePath) {
    const IniFile ini(statePath);
    // Checked before any setting is read: an unreadable file must not pass for one without
    // settings, which could select the wrong store.
    if (!ini.loadError().isEmpty()) {
        throw Error(ini.loadError());
    }
    return ReadHistorySettings(ini);
}

}  // namespace zelvora
