#pragma once

// Where the print history is kept: the SQLite file of the user's own data folder, or an office's
// PostgreSQL database that every PC shares.
#include <QString>

namespace zelvora {

struct HistoryLocation {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString file;  // Sqlite: the database file

    // Postgres: as libpq takes them; an empty user or host leaves libpq its own default, a host
    // that starts with "/" is the folder of the server's socket. Never a password: libpq reads
    // it from ~/.pgpass or PGPASSWORD itself.
    QString user;
    QString host;
    int port = 5432;
    QString database;
    // Whether the connection must be encrypted ("sslmode" as libpq takes it: "require",
    // "verify-full", ...), with libpq's usual client files; empty for libpq's default.
    QString sslMode;

    // The file's path or the URL (without a password), for messages.
    QString Describe() const;
    bool operator==(const HistoryLocation&) const = default;
};

// The environment variable that points the history at a database, over the setting.
inline constexpr char kHistoryUrlVariable[] = "ZELVORA_HISTORY_URL";

// Reads "postgresql://USER@HOST:PORT/DATABASE" or
// "postgresql://USER@/DATABASE?host=/socket/dir&port=N" ("postgres://" too). Throws Error with a
// Japanese message for anything else, and for a URL that holds a password (a password kept in a
// settings file would be readable by anyone who can read the file); the message never repeats
// the password.
HistoryLocation ParseHistoryUrl(const QString& url);

// history.sqlite3 in the user's data folder ($XDG_DATA_HOME/zelvora).
QString DefaultHistoryFile();

// Where the setting "印刷履歴の保存先" points: the default file when it is empty, the file it
// names when it is an absolute path, else the database of its URL (as ParseHistoryUrl). A
// relative path is refused: it would name another file from every folder the program starts in.
// Throws Error with a Japanese message.
HistoryLocation SettingLocation(const QString& setting);

// ZELVORA_HISTORY_URL when set, else SettingLocation(setting). The variable wins so that an
// administrator can point one session elsewhere without changing the user's settings. Throws Error
// for a URL that cannot be read.
HistoryLocation ResolveHistoryLocation(const QString& setting = QString());

}  // namespace zelvora
