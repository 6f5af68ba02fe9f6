#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace zelvora {

// One town that a postal code names. Several towns, even in several cities, may share a code;
// the town is empty where the code covers the whole city or the rest of it.
struct PostalAddress {
    QString code;  // seven ASCII digits
    QString prefecture;
    QString city;
    QString town;

    QString Address() const { return prefecture + city + town; }
    bool operator==(const PostalAddress&) const = default;
};

// The contents of a postal data file (written by scripts/postal_convert.py): UTF-8 text,
// compressed as qCompress() does, listing the cities and then the towns sorted by code.
class PostalData {
  public:
    // Throws Error naming source (and the line) when bytes are not such a file.
    static PostalData Parse(const QByteArray& bytes, const QString& source);

    // Every town for code (seven ASCII digits), in the file's order.
    std::vector<PostalAddress> Find(const QString& code) const;

  private:
    struct City {
        QString prefecture;
        QString name;
    };
    // A code (or a five-digit prefix that stands for every code starting with it) and its town.
    struct Entry {
        quint32 key;
        quint32 city;         // index into cities_
        qsizetype townStart;  // the town's UTF-8 bytes in text_
        qsizetype townSize;
    };
    void Append(std::vector<PostalAddress>& found, const std::vector<Entry>& entries, quint32 key,
                const QString& code) const;

    QByteArray text_;
    std::vector<City> cities_;
    std::vector<Entry> codes_;
    std::vector<Entry> prefixes_;
};

// A postal data file, read on the first lookup and kept.
class PostalDirectory {
  public:
    explicit PostalDirectory(QString path);
    ~PostalDirectory();

    // The data that comes with the program.
    static const PostalDirectory& Installed();

    // Every town for a postal code as NormalizePostalCode() accepts it; none for a code that
    // is not in the data or text that is no code. Throws Error when the file cannot be read.
    std::vector<PostalAddress> Lookup(const QString& text) const;

  private:
    const PostalData& Data() const;

    QString path_;
    mutable std::unique_ptr<PostalData> data_;
    mutable QString loadError_;
};

}  // namespace zelvora
