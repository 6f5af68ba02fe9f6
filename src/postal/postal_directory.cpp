/*
 * Unpacks a table of cities and postal codes, checks it line by line and answers lookups by binary
 * search. Lookup() normalizes the text, Data() loads the file on first need, and Find() gathers
 * the towns from two sorted lists, one keyed by five-digit prefixes and one by full codes. Town
 * names stay as byte ranges in the unpacked text, which PostalData therefore keeps, and are
 * decoded when found.
 */
#include "postal/postal_directory.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QtEndian>
#include <algorithm>

#include "platform/error.h"
#include "postal/postal_code.h"

namespace zelvora {

namespace {

const QByteArray kFormatLine = QByteArrayLiteral("zelvora-postal\t1");
// The real data is about 3.3 MB unpacked; a larger size in the header means a damaged file,
// which must not make qUncompress() allocate gigabytes.
constexpr quint32 kMaxUnpackedSize = 64 * 1024 * 1024;

Error FormatError(const QString& source) {
    return Error(
        QStringLiteral("郵便番号データ %1 の形式が正しくありません").arg(ShownPath(source)));
}

Error LineError(const QString& source, qsizetype line) {
    return Error(QStringLiteral("郵便番号データ %1 の %2 行目が正しくありません")
                     .arg(ShownPath(source))
                     .arg(line));
}

// The number that digits spells, when it is exactly length ASCII digits.
std::optional<quint32> Digits(QByteArrayView digits, qsizetype length) {
    if (digits.size() != length) {
        return std::nullopt;
    }
    // The callers ask for 5 or 7 digits, so the value cannot overflow. Leading zeros vanish:
    // "00001" and "0000001" both give 1, which is why prefixes and full codes are kept in separate
    // lists.
    quint32 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<quint32>(c - '0');
    }
    return value;
}

}  // namespace

PostalData PostalData::Parse(const QByteArray& bytes, const QString& source) {
    // qCompress() puts the unpacked size in the first four bytes, big-endian. The length test must
    // come first, or the read could run past the end.
    if (bytes.size() < 4 || qFromBigEndian<quint32>(bytes.constData()) > kMaxUnpackedSize) {
        throw FormatError(source);
    }
    PostalData data;
    data.text_ = qUncompress(bytes);
    const QByteArray& text = data.text_;
    // Data that fails to unpack comes back empty and is refused here too. Including the line break
    // makes the whole first line count: a version "12" does not pass for "1".
    if (!text.startsWith(kFormatLine + '\n')) {
        throw FormatError(source);
    }

    QHash<quint32, quint32> cityIndex;  // city code -> index into cities_
    qsizetype lineNumber = 1;
    qsizetype lineStart = kFormatLine.size() + 1;
    while (lineStart < text.size()) {
        ++lineNumber;
        const qsizetype end = text.indexOf('\n', lineStart);
        if (end < 0) {
            throw LineError(source, lineNumber);  // a cut-off file: every line ends with a break
        }
        const QByteArrayView line(text.constData() + lineStart, end - lineStart);
        lineStart = end + 1;

        QList<QByteArrayView> fields;
        // Empty fields are kept: a line ending in a tab yields an empty last field, which is how a
        // "Z" line gives a code without a town.
        for (qsizetype from = 0;;) {
            const qsizetype tab = line.indexOf('\t', from);
            fields.append(line.sliced(from, (tab < 0 ? line.size() : tab) - from));
            if (tab < 0) {
                break;
            }
            from = tab + 1;
        }
        if (fields.size() != 4) {
            throw LineError(source, lineNumber);
        }
        // "C" lines hold a five-digit city code, the prefecture and the city's name. A repeated
        // city code is an error, since towns refer to cities by it.
        if (fields[0] == "C") {
            const std::optional<quint32> code = Digits(fields[1], 5);
            if (!code || fields[2].isEmpty() || fields[3].isEmpty() || cityIndex.contains(*code)) {
                throw LineError(source, lineNumber);
            }
            // The size before push_back() is the index the new city is about to get, so this line
            // must stay ahead of the next.
            cityIndex.insert(*code, static_cast<quint32>(data.cities_.size()));
            data.cities_.push_back({QString::fromUtf8(fields[2]), QString::fromUtf8(fields[3])});
        } else if (fields[0] == "Z") {
            // "Z" lines hold a postal code or five-digit prefix, a city code and the town. The
            // city must already have been listed, as its index is looked up at once.
            const std::optional<quint32> city = Digits(fields[2], 5);
            const auto known = city ? cityIndex.constFind(*city) : cityIndex.constEnd();
            // Digits() wants the exact length, so at most one of these two is set, and it decides
            // which list the entry joins.
            const std::optional<quint32> code = Digits(fields[1], 7);
            const std::optional<quint32> prefix = Digits(fields[1], 5);
            if (known == cityIndex.constEnd() || (!code && !prefix)) {
                throw LineError(source, lineNumber);
            }
            // Kept as an offset, not a pointer, so that it stays valid wherever a copied or moved
            // PostalData holds its text.
            const qsizetype townStart = fields[3].data() - text.constData();
            const Entry entry{code ? *code : *prefix, *known, townStart, fields[3].size()};
            (code ? data.codes_ : data.prefixes_).push_back(entry);
        } else {
            throw LineError(source, lineNumber);
        }
    }

    // The converter writes sorted lines; sorting again costs little and keeps a code's towns in
    // the file's order either way.
    const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // Append() searches both lists with equal_range(), which needs them ordered by key.
    std::stable_sort(data.codes_.begin(), data.codes_.end(), byKey);
    std::stable_sort(data.prefixes_.begin(), data.prefixes_.end(), byKey);
    return data;
}

void PostalData::Append(std::vector<PostalAddress>& found, const std::vector<Entry>& entries,
                        quint32 key, const QString& code) const {
    // The comparison reads nothing but the key, so the other fields of the probe may be 0. An
    // unknown key gives an empty range and adds nothing.
    const auto [first, last] =
        std::equal_range(entries.begin(), entries.end(), Entry{key, 0, 0, 0},
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (auto entry = first; entry != last; ++entry) {
        const City& city = cities_[entry->city];
        // The code stored is the full one asked for, even when a prefix matched.
        found.push_back({code, city.prefecture, city.name,
                         QString::fromUtf8(text_.constData() + entry->townStart, entry->townSize)});
    }
}

std::vector<PostalAddress> PostalData::Find(const QString& code) const {
    // Characters outside Latin-1 turn into "?", which Digits() refuses, so full-width digits find
    // nothing here; Lookup() normalizes them beforehand.
    const std::optional<quint32> key = Digits(QByteArrayView(code.toLatin1()), 7);
    std::vector<PostalAddress> found;
    // For 1234567 the prefix searched is 1234567 / 100 = 12345.
    if (key) {
        // Towns given for the first five digits come first, as the source lists them.
        Append(found, prefixes_, *key / 100, code);
        Append(found, codes_, *key, code);
    }
    return found;
}

PostalDirectory::PostalDirectory(QString path) : path_(std::move(path)) {}

PostalDirectory::~PostalDirectory() = default;

const PostalDirectory& PostalDirectory::Installed() {
    // Constructing it just stores the resource path; reading waits for the first lookup that needs
    // data.
    static const PostalDirectory installed(QStringLiteral(":/postal/postal.dat"));
    return installed;
}

const PostalData& PostalDirectory::Data() const {
    if (!data_) {
        // A file that failed once fails again; its message is kept instead of reading again.
        if (!loadError_.isEmpty()) {
            throw Error(loadError_);
        }
        try {
            QFile file(path_);
            if (!file.open(QIODevice::ReadOnly)) {
                throw Error(QStringLiteral("郵便番号データ %1 を読めません").arg(ShownPath(path_)));
            }
            // data_ is assigned after Parse() has succeeded, so a failure leaves it null and the
            // next call reaches the kept message.
            data_ = std::make_unique<PostalData>(PostalData::Parse(file.readAll(), path_));
        } catch (const Error& error) {
            loadError_ = error.message();
            throw;
        }
    }
    return *data_;
}

std::vector<PostalAddress> PostalDirectory::Lookup(const QString& text) const {
    const std::optional<QString> code = NormalizePostalCode(text);
    // Text that is no postal code returns before Data() is called, so it neither loads the file
    // nor throws a load error.
    return code ? Data().Find(*code) : std::vector<PostalAddress>{};
}

}  // namespace zelvora
