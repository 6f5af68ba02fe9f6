// The INI reader on arbitrary text: reading any key never fails, the text it would save reads
// back to the same text, a key's line is the line that holds it, and a written value always
// reads back as written.
#include "fuzz_support.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    const QString text = DecodeUnknownText(fuzz::Bytes(data, size));
    IniFile ini(QStringLiteral("fuzz.ini"), text);
    const QString saved = ini.Text();
    fuzz::Require(IniFile(QStringLiteral("fuzz.ini"), saved).Text() == saved);

    // Section and key names taken from the text itself, so that existing entries are hit.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString section = QStringLiteral("S");
    for (const QString& line : lines.mid(0, 64)) {
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        ini.ReadString(section, key, QString());
        ini.ReadInteger(section, key, 0);
        const int at = ini.LineOf(section, key);
        fuzz::Require((at > 0) == ini.HasKey(section, key));
        if (at > 0) {
            const QStringList now = ini.Text().split(QStringLiteral("\r\n"));
            fuzz::Require(at <= now.size());
            const QString held = now.at(at - 1);
            fuzz::Require(held.contains(QLatin1Char('=')) &&
                          held.left(held.indexOf(QLatin1Char('='))).trimmed().toCaseFolded() ==
                              key.toCaseFolded());
        }
        if (section.isEmpty() || key.isEmpty() || key.contains(QLatin1Char('[')) ||
            key.contains(QLatin1Char('\r')) || section.contains(QLatin1Char(']'))) {
            continue;
        }
        ini.WriteString(section, key, QStringLiteral("v=1"));
        fuzz::Require(ini.ReadString(section, key, QString()) == QStringLiteral("v=1"));
    }
    return 0;
}
