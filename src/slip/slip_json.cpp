#include "slip/slip_json.h"

#include <QJsonArray>
#include <utility>

#include "slip/slip_fields.h"

namespace zelvora {

QJsonObject SlipJson(const SlipRecord& slip, const PrintPositions& positions) {
    QJsonObject json;
    for (const SlipField& field : SlipFields()) {
        QJsonValue value;
        switch (field.kind) {
            case SlipFieldKind::Flag:
                value = slip.*field.flag;
                break;
            case SlipFieldKind::Choice:
                value = slip.*field.choice;
                break;
            case SlipFieldKind::Lines:
                value = QJsonArray::fromStringList(slip.*field.lines);
                break;
            case SlipFieldKind::Line:
            case SlipFieldKind::Font:
            case SlipFieldKind::Size:
                value = slip.*field.text;
                break;
        }
        json.insert(field.Name(), value);
    }
    // The whole-print shift as the renderer reads it.
    json.insert(QStringLiteral("LeftRightOffset"), IntegerOr(slip.SEleftright, 0));
    json.insert(QStringLiteral("TopBottomOffset"), IntegerOr(slip.SEtopbottom, 0));

    const std::pair<const char*, QString> items[] = {
        {"SEkanyuLleft", positions.SEkanyuLleft},
        {"SEkanyuLright", positions.SEkanyuLright},
        {"SEkanyuLtop", positions.SEkanyuLtop},
        {"SEkanyuLbottom", positions.SEkanyuLbottom},
        {"SEkouza1", positions.SEkouza1},
        {"SEharaiLleft", positions.SEharaiLleft},
        {"SEharaiLright", positions.SEharaiLright},
        {"SEharaiLtop", positions.SEharaiLtop},
        {"SEharaiLbottom", positions.SEharaiLbottom},
        {"SEzipleft", positions.SEzipleft},
        {"SEziptop", positions.SEziptop},
        {"SEharainameLeft", positions.SEharainameLeft},
        {"SEharainameRight", positions.SEharainameRight},
        {"SEharainameTop", positions.SEharainameTop},
        {"SEharainameBottom", positions.SEharainameBottom},
        {"SEkingakLeft", positions.SEkingakLeft},
        {"SEkingakRight", positions.SEkingakRight},
        {"SEkingakTop", positions.SEkingakTop},
        {"SEkingakBottom", positions.SEkingakBottom},
        {"SEtokushu", positions.SEtokushu},
    };
    for (const auto& [name, value] : items) {
        json.insert(QLatin1String(name), value);
    }
    return json;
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
            case SlipFieldKind::Line:
            case SlipFieldKind::Font:
            case SlipFieldKind::Size:
                if (value.isString()) {
                    slip.*field.text = value.toString();
                }
                break;
        }
    }
    return slip;
}

}  // namespace zelvora
