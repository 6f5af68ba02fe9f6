#include "slip/slip_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <utility>

#include "slip/slip_fields.h"

namespace zelvora {

namespace {

// Appends text as a JSON string: quotes, backslashes and control characters escaped.
void AppendString(QString& out, const QString& text) {
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'"' || code == u'\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (code < 0x20) {
            out += QStringLiteral("\\u%1").arg(static_cast<int>(code), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

void AppendKey(QString& out, const char* name) {
    // A size above 1 means that something follows the opening brace, so a comma is due. This works
    // only while out holds one flat object from its very first character. The name is not escaped,
    // so it must be plain ASCII without quotes or backslashes.
    if (out.size() > 1) {
        out += QLatin1Char(',');
    }
    out += QLatin1Char('"');
    out += QLatin1String(name);
    out += QStringLiteral("\":");
}

}  // namespace

// Written as text, not built as a QJsonObject: the print history writes one for every slip of a
// batch, and inserting each member into an object costs several times as much as the slip's
// page takes to record.
QByteArray SlipJsonText(const SlipRecord& slip, const PrintPositions& positions) {
    QString out;
    out.reserve(2048);
    out += QLatin1Char('{');
    for (const SlipField& field : SlipFields()) {
        AppendKey(out, field.name);
        switch (field.kind) {
            case SlipFieldKind::Flag:
                out += slip.*field.flag ? QLatin1String("true") : QLatin1String("false");
                break;
            case SlipFieldKind::Choice:
                out += QString::number(slip.*field.choice);
                break;
            case SlipFieldKind::Lines: {
                out += QLatin1Char('[');
                const QStringList& lines = slip.*field.lines;
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i > 0) {
                        out += QLatin1Char(',');
                    }
                    AppendString(out, lines.at(i));
                }
                out += QLatin1Char(']');
                break;
            }
            case SlipFieldKind::Size:
                AppendString(out, QString::number(slip.*field.number));  // as the field shows it
                break;
            case SlipFieldKind::Line:
            case SlipFieldKind::Font:
                AppendString(out, slip.*field.text);
                break;
        }
    }
    // The whole-print shift as the renderer reads it.
    AppendKey(out, "LeftRightOffset");
    out += QString::number(slip.SEleftright);
    AppendKey(out, "TopBottomOffset");
    out += QString::number(slip.SEtopbottom);

    // As texts, as the window's fields hold them.
    for (const PositionField& position : PositionFields()) {
        AppendKey(out, position.name);
        AppendString(out, QString::number(positions.*position.member));
    }
    out += QLatin1Char('}');
    return out.toUtf8();
}

QJsonObject SlipJson(const SlipRecord& slip, const PrintPositions& positions) {
    // Parsing the text costs more than writing it alone, but keeps both forms the same by
    // construction.
    return QJsonDocument::fromJson(SlipJsonText(slip, positions)).object();
}

SlipRecord SlipFromJson(const QJsonObject& json) {
    SlipRecord slip;
    for (const SlipField& field : SlipFields()) {
        const QJsonValue value = json.value(field.Name());
        switch (field.kind) {
            case SlipFieldKind::Flag:
                if (value.isBool()) {
                    slip.*field.flag = value.toBool();
                }
                break;
            case SlipFieldKind::Choice:
                if (value.isDouble()) {
                    slip.*field.choice = value.toInt();
                }
                break;
            case SlipFieldKind::Lines:
                if (value.isArray()) {
                    QStringList lines;
                    for (const QJsonValue line : value.toArray()) {
                        lines << line.toString();
                    }
                    slip.*field.lines = lines;
                }
                break;
            case SlipFieldKind::Size:
                if (value.isString()) {
                    field.SetText(slip, value.toString());
                }
                break;
            case SlipFieldKind::Line:
            case SlipFieldKind::Font:
                if (value.isString()) {
                    slip.*field.text = value.toString();
                }
                break;
        }
    }
    return slip;
}

}  // namespace zelvora
