/*
 * Turns the help folder's HTML pages into searchable topics and ranks them against a query.
 * ReadHelpTopics passes each page it can open to ParseHelpTopic, which picks out title, keywords
 * and body text with regular expressions, and then sorts the result. SearchHelpTopics works only
 * on those topics in memory and keeps their order within each rank.
 */
#include "help/help_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace zelvora {

namespace {

// Folds what a reader does not tell apart when searching: letter case, and full-width against
// half-width forms ("ＣＳＶ" and "csv", "ｺﾋﾟｰ" and "コピー").
QString Folded(const QString& text) {
    // Query and page text must both pass through here, or equal words in different forms would not
    // match.
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

// Takes the first match only and collapses line breaks inside it to single spaces; no match gives
// an empty string.
QString FirstCapture(const QString& html, const QRegularExpression& pattern) {
    const QRegularExpressionMatch match = pattern.match(html);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

// The words a reader sees in the page's body.
QString BodyText(const QString& html) {
    static const QRegularExpression head(
        QStringLiteral("<head>.*?</head>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(head);
    // A space takes the tag's place so that words in neighbouring cells, as in "a</td><td>b", do
    // not run together. Entities are decoded only afterwards, or a written "&lt;b&gt;" would be
    // removed as a tag.
    text.replace(tag, QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Must come last: "&amp;lt;" then ends as the literal "&lt;" and is not decoded twice into
    // "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

}  // namespace

HelpTopic ParseHelpTopic(const QString& file, const QString& html) {
    static const QRegularExpression title(
        QStringLiteral("<title>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Matches only when name stands before content and both values are in double quotes.
    static const QRegularExpression keywords(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"keywords"\s+content\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[,、]"));

    HelpTopic topic;
    topic.file = file;
    bool isNumber = false;
    // "14001.html" gives 14001; "howto.html" is no number and gives 0, as does a negative one.
    const int context = QFileInfo(file).completeBaseName().toInt(&isNumber);
    topic.context = isNumber && context > 0 ? context : 0;
    topic.title = FirstCapture(html, title);
    topic.text = BodyText(html);
    // A page without keywords yields one empty piece from split, which the check below drops, as
    // it does the gap in "a,,b".
    for (const QString& keyword : FirstCapture(html, keywords).split(separators)) {
        if (!keyword.trimmed().isEmpty()) {
            topic.keywords.append(keyword.trimmed());
        }
    }
    return topic;
}

std::vector<HelpTopic> ReadHelpTopics(const QString& folder) {
    std::vector<HelpTopic> topics;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        if (name == QLatin1String(kHelpContentsFile)) {
            continue;
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        topics.push_back(ParseHelpTopic(name, QString::fromUtf8(file.readAll())));
    }
    std::stable_sort(topics.begin(), topics.end(), [](const HelpTopic& a, const HelpTopic& b) {
        // Pages without a number go last.
        const auto key = [](const HelpTopic& t) { return t.context > 0 ? t.context : INT_MAX; };
        // INT_MAX stands in for a missing number, so 14001.html sorts before howto.html; equal
        // keys fall back to the file name.
        return key(a) != key(b) ? key(a) < key(b) : a.file < b.file;
    });
    return topics;
}

std::vector<HelpTopic> SearchHelpTopics(const std::vector<HelpTopic>& topics,
                                        const QString& query) {
    // An empty query is contained in every title, so all topics land in the first group in their
    // given order.
    const QString wanted = Folded(query.trimmed());
    std::vector<HelpTopic> byTitle;
    std::vector<HelpTopic> byKeyword;
    std::vector<HelpTopic> byText;
    for (const HelpTopic& topic : topics) {
        // The else-if chain puts a topic in its best group only, so none is listed twice when the
        // groups are joined.
        if (Folded(topic.title).contains(wanted)) {
            byTitle.push_back(topic);
        } else if (std::any_of(topic.keywords.cbegin(), topic.keywords.cend(),
                               [&](const QString& k) { return Folded(k).contains(wanted); })) {
            byKeyword.push_back(topic);
        } else if (Folded(topic.text).contains(wanted)) {
            byText.push_back(topic);
        }
    }
    byTitle.insert(byTitle.end(), byKeyword.begin(), byKeyword.end());
    byTitle.insert(byTitle.end(), byText.begin(), byText.end());
    return byTitle;
}

}  // namespace zelvora
