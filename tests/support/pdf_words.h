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

// A page's words with their boxes to a hundredth of a point, one line a word: pages compared as
// text say where they differ.
inline QString Described(const QList<Word>& page) {
    QString text;
    for (const Word& word : page) {
        text += QStringLiteral("%1 %2 %3 %4 %5\n")
                    .arg(word.text)
                    .arg(word.xMin, 0, 'f', 2)
                    .arg(word.yMin, 0, 'f', 2)
                    .arg(word.xMax, 0, 'f', 2)
                    .arg(word.yMax, 0, 'f', 2);
    }
    return text;
}

}  // namespace zelvora
