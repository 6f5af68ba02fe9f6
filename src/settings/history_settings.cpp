#include "settings/history_settings.h"

#include <QDir>
#include <algorithm>

#include "platform/ini_file.h"

namespace zelvora {

namespace {

const QString kSection = QStringLiteral("History");
const QString kRecordKey = QStringLiteral("Record");
const QString kGuardDaysKey = QStringLiteral("GuardDays");
const QString kLocationKey = QStringLiteral("Location");
const QString kBooksKey = QStringLiteral("BooksWithHistory");

// More than enough for any office: a month's count past this is a typo.
constexpr int kMaxGuardDays = 36500;

}  // namespace

HistorySettings ReadHistorySettings(const IniFile& ini) {
    HistorySettings settings;
    settings.record = ini.ReadBool(kSection, kRecordKey, true);
    // A value that is not a count of days leaves the default: a typo must not switch the guard
    // off.
    if (const int days = ini.ReadInteger(kSection, kGuardDaysKey, -1); days >= 0) {
        settings.guardDays = std::min(days, kMaxGuardDays);
    }
    settings.location = ini.ReadString(kSection, kLocationKey, QString()).trimmed();
    settings.booksWithHistory = ini.ReadBool(kSection, kBooksKey, false);
    return settings;
}

void WriteHistorySettings(IniFile& ini, const HistorySettings& settings) {
    ini.WriteBool(kSection, kRecordKey, settings.record);
    if (settings.guardDays) {
        ini.WriteInteger(kSection, kGuardDaysKey, *settings.guardDays);
    }
    if (!settings.location.isEmpty()) {
        // A file is kept as the user's system writes paths (read back either way); a URL as is.
        const bool file =
            !settings.location.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) &&
            QDir::isAbsolutePath(settings.location);
        ini.WriteString(kSection, kLocationKey,
                        file ? QDir::toNativeSeparators(settings.location) : settings.location);
    }
    if (settings.booksWithHistory || ini.HasKey(kSection, kBooksKey)) {
        ini.WriteBool(kSection, kBooksKey, settings.booksWithHistory);
    }
}

}  // namespace zelvora
