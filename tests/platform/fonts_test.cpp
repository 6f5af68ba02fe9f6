// The faces a settings document names are found as the font system lists them: by another name
// of theirs, by the Windows face they stand in for, and with the blanks that Windows reads around
// some families (Debian's OCR-B is "OCR B " there) taken off, so that no document loses a face.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QSet>

namespace zelvora {
namespace {

TEST(FontsTest, ADocumentsFaceIsTheInstalledFamilyWithoutBlanks) {
    const struct {
        const char* name;
        const char* installed;  // nullptr: a Japanese face, listed under the locale's own name
    } cases[] = {
        {"OCRB", "OCR B"},      {"OCR B", "OCR B"},         {" OCR B ", "OCR B"},
        {"ocr b", "OCR B"},     {"ＭＳ ゴシック", nullptr}, {"MS Mincho", nullptr},
        {"IPAGothic", nullptr}, {"No Such Face", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString face = fonts::InstalledFaceFor(QString::fromUtf8(c.name));
        if (c.installed != nullptr) {
            EXPECT_EQ(face, QString::fromUtf8(c.installed));
        } else {
            EXPECT_TRUE(fonts::InstalledFaces().contains(face)) << face.toStdString();
        }
        if (!face.isEmpty()) {
            // The name found draws in that face, blanks or not in the system's own list.
            EXPECT_EQ(QFontInfo(QFont(face)).family().trimmed(), face);
        }
    }
}

TEST(FontsTest, TheFontListNamesEveryFamilyOnceAndWithoutBlanks) {
    const QStringList faces = fonts::InstalledFaces();
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_TRUE(faces.contains(QStringLiteral("OCR B")));
    QSet<QString> seen;
    for (const QString& face : faces) {
        EXPECT_EQ(face, face.trimmed());
        EXPECT_FALSE(face.isEmpty());
        EXPECT_FALSE(seen.contains(face)) << face.toStdString();
        seen.insert(face);
    }
}

}  // namespace
}  // namespace zelvora
