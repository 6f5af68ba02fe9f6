#include "history/history_location.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#include "platform/error.h"

namespace zelvora {

namespace {

constexpr int kMaxPort = 65535;

Error UrlError(const QString& shown, const QString& reason) {
    return Error(QStringLiteral("印刷履歴の保存先 %1 を読めません: %2").arg(shown, reason));
}

int PortOf(const QString& text, const QString& shown) {
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > kMaxPort) {
        throw UrlError(shown, QStringLiteral("ポート番号は 1 から 65535 までの整数にしてください"));
    }
    return port;
}

// What libpq takes for sslmode.
const QStringList kSslModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                               QStringLiteral("prefer"),    QStringLiteral("require"),
                               QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

}  // namespace

QString HistoryLocation::Describe() const {
    if (kind == Kind::Sqlite) {
        return ShownPath(file);
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    if (!user.isEmpty()) {
        url.setUserName(user);
    }
    url.setPath(QLatin1Char('/') + database);
    QUrlQuery query;
    if (host.startsWith(QLatin1Char('/'))) {
        // A socket's folder is no host name: it goes in the query, as libpq reads it.
        url.setHost(QString());
        query.addQueryItem(QStringLiteral("host"), host);
        query.addQueryItem(QStringLiteral("port"), QString::number(port));
    } else {
        url.setHost(host);
        url.setPort(port);
    }
    if (!sslMode.isEmpty()) {
        query.addQueryItem(QStringLiteral("sslmode"), sslMode);
    }
    if (!query.isEmpty()) {
        url.setQuery(query);
    }
    // Without a user or a host name QUrl leaves out the empty authority, and with it the "//"
    // that libpq and the reader above need.
    const QString text = url.toString();
    const QString scheme = QStringLiteral("postgresql:");
    return text.startsWith(scheme + QStringLiteral("//"))
               ? text
               : scheme + QStringLiteral("//") + text.mid(scheme.size());
}

HistoryLocation ParseHistoryUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // Shown without a password, nor the query, where libpq would take one too.
    const QString shown = url.toString(QUrl::RemovePassword | QUrl::RemoveQuery);
    if (!url.isValid()) {
        // Neither the text nor QUrl's reason is shown: both may hold a password.
        throw Error(QStringLiteral("印刷履歴の保存先の URL の形が正しくありません"));
    }
    // Only the form with "//" names a server and a database: "postgresql:zelvora" or
    // "postgresql:::" would otherwise pass its path off as the database's name.
    const bool withAuthority =
        text.trimmed().mid(url.scheme().size() + 1).startsWith(QLatin1String("//")) &&
        url.path().startsWith(QLatin1Char('/'));
    if ((url.scheme() != QLatin1String("postgresql") &&
         url.scheme() != QLatin1String("postgres")) ||
        !withAuthority) {
        throw UrlError(shown, QStringLiteral("postgresql://利用者@ホスト:ポート/データベース の形で"
                                             "指定してください"));
    }
    if (!url.password().isEmpty() || url.userInfo().contains(QLatin1Char(':'))) {
        throw UrlError(shown, QStringLiteral("URL にパスワードを書かないでください。パスワードは "
                                             "~/.pgpass または環境変数 PGPASSWORD で指定します"));
    }
    if (url.hasFragment()) {
        throw UrlError(shown, QStringLiteral("URL に # 以降は書けません"));
    }
    HistoryLocation location;
    location.kind = HistoryLocation::Kind::Postgres;
    location.user = url.userName(QUrl::FullyDecoded);
    location.host = url.host(QUrl::FullyDecoded);
    if (url.port() != -1) {
        location.port = PortOf(QString::number(url.port()), shown);
    }
    location.database = url.path(QUrl::FullyDecoded).mid(1);
    if (location.database.isEmpty() || location.database.contains(QLatin1Char('/'))) {
        throw UrlError(shown, QStringLiteral("データベース名を 1 つ指定してください"));
    }
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host") && location.host.isEmpty() && !value.isEmpty()) {
            location.host = value;
        } else if (key == QLatin1String("port") && url.port() == -1) {
            location.port = PortOf(value, shown);
        } else if (key == QLatin1String("sslmode") && location.sslMode.isEmpty() &&
                   kSslModes.contains(value)) {
            location.sslMode = value;
        } else {
            throw UrlError(shown,
                           QStringLiteral("%1= は使えないか、二重に指定されています").arg(key));
        }
    }
    return location;
}

QString DefaultHistoryFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("zelvora/history.sqlite3"));
}

HistoryLocation ResolveHistoryLocation(const QString& setting) {
    const QString variable = qEnvironmentVariable(kHistoryUrlVariable).trimmed();
    if (!variable.isEmpty()) {
        return ParseHistoryUrl(variable);
    }
    return SettingLocation(setting);
}

HistoryLocation SettingLocation(const QString& setting) {
    const QString text = setting.trimmed();
    HistoryLocation location;
    if (text.isEmpty()) {
        location.file = DefaultHistoryFile();
        return location;
    }
    // An absolute path is a file: "C:/..." is a Windows path, not a URL of a scheme "c".
    if (!text.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) &&
        QDir::isAbsolutePath(text)) {
        location.file = QDir::cleanPath(QDir::fromNativeSeparators(text));
        return location;
    }
    if (!text.contains(QLatin1Char(':'))) {
        throw Error(QStringLiteral("印刷履歴の保存先 %1 を読めません: ファイルは絶対パスで、"
                                   "データベースは postgresql:// の URL で指定してください")
                        .arg(text));
    }
    return ParseHistoryUrl(text);
}

}  // namespace zelvora
