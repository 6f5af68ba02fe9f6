#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

namespace zelvora::fonts {

namespace {

struct Substitution {
    const char16_t* windowsName;
    QStringList installed;
};

const Substitution kSubstitutions[] = {
    {u"ＭＳ ゴシック", {QStringLiteral("IPAGothic")}},
    {u"MS Gothic", {QStringLiteral("IPAGothic")}},
    {u"ＭＳゴシック", {QStringLiteral("IPAGothic")}},
    {u"ＭＳ 明朝", {QStringLiteral("IPAMincho")}},
    {u"MS Mincho", {QStringLiteral("IPAMincho")}},
    {u"ＭＳ Ｐゴシック", {QStringLiteral("IPAPGothic")}},
    {u"OCRB", {QStringLiteral("OCR B")}},
};

QString InstalledFamily(const QString& name) {
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    // Under a Japanese locale the database lists "IPAゴシック" while "IPAGothic" names the same
    // family: resolve such other names of an installed family to the listed one.
    if (QFontDatabase::hasFamily(name)) {
        const QString resolved = QFontInfo(QFont(name)).family();
        if (families.contains(resolved)) {
            return resolved;
        }
    }
    return {};
}

}  // namespace

void RegisterSubstitutions() {
    for (const Substitution& substitution : kSubstitutions) {
        QFont::insertSubstitutions(QString::fromUtf16(substitution.windowsName),
                                   substitution.installed);
    }
}

QString DefaultFace() {
    static const QString face = [] {
        if (const QString ipa = InstalledFamily(QStringLiteral("IPAGothic")); !ipa.isEmpty()) {
            return ipa;
        }
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& family : japanese) {
            if (family.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ||
                family.contains(QLatin1String("Sans"), Qt::CaseInsensitive)) {
                return family;
            }
        }
        return japanese.isEmpty() ? QFont().defaultFamily() : japanese.first();
    }();
    return face;
}

QString InstalledFaceFor(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    // The installed fonts do not change while the program runs, and each look-up lists them all
    // and may load a font: the window asks for the same few names many times as it starts.
    // Only the GUI thread draws text, so only it asks.
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(name); found != known.cend()) {
        return *found;
    }
    QString face = InstalledFamily(name);
    if (face.isEmpty()) {
        for (const QString& substitute : QFont::substitutes(name)) {
            face = InstalledFamily(substitute);
            if (!face.isEmpty()) {
                break;
            }
        }
    }
    known.insert(name, face);
    return face;
}

QString DisplayFamily(const QString& name) {
    const QString installed = InstalledFaceFor(name);
    return installed.isEmpty() ? name : installed;
}

QFont WindowFont(QFont base) {
    base.setFamily(DisplayFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    return base;
}

void UseWindowFontThroughout() {
    QGuiApplication::setFont(WindowFont(QGuiApplication::font()));
}

QStringList InstalledFaces() {
    QStringList faces = QFontDatabase::families();
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

}  // namespace zelvora::fonts
