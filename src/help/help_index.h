#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zelvora {

// One page of the program's help, as the contents and the keyword search know it.
struct HelpTopic {
    QString file;     // file name inside the help folder, such as "14001.html"
    int context = 0;  // the help context number it answers, 0 for pages reached by link only
    QString title;
    QStringList keywords;
    QString text;  // the page's words without markup, for searching
};

// Reads a page's title (its <title>), keywords (the comma-separated content of
// <meta name="keywords">) and the text of its body. A page named after a number answers that
// help context.
HelpTopic ParseHelpTopic(const QString& file, const QString& html);

// Every page in folder except the contents page: those answering a context number first, in
// the order of their numbers, then the others by file name. A page that cannot be read is left
// out.
std::vector<HelpTopic> ReadHelpTopics(const QString& folder);

// The topics whose title, one of whose keywords or whose text holds query, without regard to
// letter case or to full-width and half-width forms: those matched by their title first, then
// by a keyword, then by the text, each group in the order of topics. An empty query gives every
// topic.
std::vector<HelpTopic> SearchHelpTopics(const std::vector<HelpTopic>& topics, const QString& query);

// File names of the help's fixed pages.
inline constexpr char kHelpContentsFile[] = "contents.html";
inline constexpr char kHelpHowToUseFile[] = "howto.html";

}  // namespace zelvora
