#pragma once

// The words of a PDF with their boxes, as pdftotext (poppler-utils) reads them back.
#include <gtest/gtest.h>

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace zelvora {

struct Word {
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
    QString text;
};

// pdftotext's word boxes, page by page.
inline QList<QList<Word>> WordsOf(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<QList<Word>> pages;
    for (const QString& page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        QList<Word> words;
        for (const QRegularExpressionMatch& m : word.globalMatch(page)) {
            words.append({m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
        }
        pages.append(words);
    }
    return pages;
}

}  // namespace zelvora
