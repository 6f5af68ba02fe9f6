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

// The font system's families as documents and font lists name them. Windows reads a font's
// family from a table that may end in a blank (Debian's OCR-B says "OCR B "), while the
// documents and fontconfig say "OCR B": the blanks are no part of the name.
QStringList TrimmedFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (QString trimmed = family.trimmed(); !trimmed.isEmpty() && !families.contains(trimmed)) {
            families.append(trimmed);
        }
    }
    return families;
}

// The family the font database lists under name, ignoring case and surrounding blanks.
QString ListedFamily(const QString& name, const QStringList& families) {
    const QString wanted = name.trimmed();
    for (const QString& family : families) {
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    return {};
}

// Under a Japanese locale the database lists "IPAゴシック" while "IPAGothic" names the same
// family: resolves such other names of an installed family to the listed one.
QString AliasedFamily(const QString& name, const QStringList& families) {
    if (QFontDatabase::hasFamily(name)) {
        const QString resolved = QFontInfo(QFont(name)).family().trimmed();
        if (families.contains(resolved)) {
            return resolved;
        }
    }
    return {};
}

// The family of the first of names that the database lists, else of the first that is another
// name of a listed family. Listed names come first: asking the font configuration for another
// name of a family takes a while, and a Windows name is drawn in its substitute anyway.
QString FirstInstalled(const QStringList& names) {
    const QStringList families = TrimmedFamilies();
    for (const auto& find : {ListedFamily, AliasedFamily}) {
        for (const QString& name : names) {
            if (QString family = find(name, families); !family.isEmpty()) {
                return family;
            }
        }
    }
    return {};
}

}  // namespace

void RegisterSubstitutions() {
    // A family listed with blanks around its name is found under the trimmed name.
    for (const QString& family : QFontDatabase::families()) {
        if (const QString trimmed = family.trimmed(); trimmed != family && !trimmed.isEmpty()) {
            QFont::insertSubstitution(trimmed, family);
        }
    }
    for (const Substitution& substitution : kSubstitutions) {
        QFont::insertSubstitutions(QString::fromUtf16(substitution.windowsName),
                                   substitution.installed);
    }
}

QString DefaultFace() {
    static const QString face = [] {
        if (const QString ipa = FirstInstalled({QStringLiteral("IPAGothic")}); !ipa.isEmpty()) {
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
    QStringList names{name};
    names += QFont::substitutes(name);
    const QString face = FirstInstalled(names);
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
    QStringList faces = TrimmedFamilies();
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

}  // namespace zelvora::fonts
