#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/error.h"
#include "platform/shift_jis.h"

namespace zelvora {

namespace {

constexpr qint64 kReadPiece = 64 * 1024;

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Lines begun so far, as the import texts split them: CR LF, LF or a lone CR ends a line. In
// UTF-8 and in code page 932 alike no byte of another character is a CR or an LF.
struct LineCounter {
    qsizetype count = 0;
    bool afterCr = false;
    bool open = false;  // a line has begun that no break has ended yet

    void Count(QByteArrayView bytes) {
        for (const char c : bytes) {
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                count += open ? 0 : 1;
                open = false;
            } else if (!open) {
                open = true;
                ++count;
            }
        }
    }
};

std::optional<QString> StrictUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return text;
}

// A lead byte of a 3- or 4-byte sequence; in valid UTF-8 it always starts one.
bool HasLongSequence(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return (static_cast<quint8>(c) & 0xF0) >= 0xE0; });
}

}  // namespace

QString DecodeUnknownText(const QByteArray& bytes, bool* undecodable) {
    bool lost = false;
    QString text;
    if (bytes.startsWith(kUtf8Mark)) {
        // The mark settles it: an invalid sequence reads as U+FFFD rather than turning the
        // whole text into code page 932 mojibake.
        const QByteArrayView rest = QByteArrayView(bytes).sliced(kUtf8Mark.size());
        const std::optional<QString> strict = StrictUtf8(rest);
        lost = !strict;
        text = strict ? *strict : QString::fromUtf8(rest);
    } else if (const std::optional<QString> utf8 =
                   HasLongSequence(bytes) ? StrictUtf8(bytes) : std::nullopt) {
        text = *utf8;
    } else {
        // Code page 932 has no U+FFFD of its own: each one stands for an invalid sequence.
        text = shift_jis::Decode(bytes);
        lost = text.contains(QChar::ReplacementCharacter);
    }
    if (undecodable != nullptr) {
        *undecodable = lost;
    }
    return text;
}

TextFileResult TextOfFileBytes(QByteArray bytes, const QString& shownName) {
    if (bytes.contains('\0')) {
        return {{}, QStringLiteral("%1 はテキストファイルではありません").arg(shownName)};
    }
    TextFileResult result;
    result.text = DecodeUnknownText(std::exchange(bytes, QByteArray()), &result.undecodable);
    return result;
}

QString NotRegularFileText(const QString& shownName) {
    return QStringLiteral("%1 は通常のファイルではありません").arg(shownName);
}

TextPieces::TextPieces(QByteArray bytes, const QString& shownName) : bytes_(std::move(bytes)) {
    if (bytes_.contains('\0')) {
        error_ = QStringLiteral("%1 はテキストファイルではありません").arg(shownName);
        bytes_.clear();
        return;
    }
    const bool marked = bytes_.startsWith(kUtf8Mark);
    start_ = marked ? kUtf8Mark.size() : 0;
    if (!marked && !HasLongSequence(bytes_)) {
        encoding_ = Encoding::Cp932;
        return;
    }
    // Valid UTF-8 throughout, checked a piece at a time: a line feed ends every sequence.
    constexpr qsizetype kChecked = 1024 * 1024;
    for (qsizetype from = start_; from < bytes_.size();) {
        const qsizetype feed = bytes_.indexOf('\n', std::min(from + kChecked, bytes_.size()));
        const qsizetype to = feed < 0 ? bytes_.size() : feed + 1;
        if (!StrictUtf8(QByteArrayView(bytes_).sliced(from, to - from))) {
            // The mark settles it: invalid sequences read as U+FFFD.
            encoding_ = marked ? Encoding::LenientUtf8 : Encoding::Cp932;
            return;
        }
        from = to;
    }
}

QString TextPieces::Decode(qsizetype from, qsizetype to) const {
    const QByteArrayView piece = QByteArrayView(bytes_).sliced(from, to - from);
    if (encoding_ == Encoding::Cp932) {
        return shift_jis::Decode(piece.toByteArray());
    }
    if (from == start_) {
        // As the whole text is read: a byte-order mark at its start is no character.
        if (encoding_ == Encoding::LenientUtf8) {
            return QString::fromUtf8(piece);
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8.decode(piece);
    }
    // Within the text a byte-order mark is a character, at a piece's start too.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(piece);
}

FileBytesResult ReadFileBytes(const QString& path, qint64 maxBytes, qsizetype maxLines) {
    const QString shown = ShownPath(path);
    const auto tooLarge = [&] {
        return FileBytesResult{{},
                               QStringLiteral("%1 は大きすぎるため読み込めません（%2 MiB まで）")
                                   .arg(shown)
                                   .arg(maxBytes / (1024 * 1024))};
    };
    const auto unreadable = [&](const QFile& file) {
        return FileBytesResult{
            {}, QStringLiteral("%1 を読み込めません: %2").arg(shown, file.errorString())};
    };
    // A FIFO or a device would hold the read for ever, or never end: refused before it is
    // opened (opening a FIFO waits for a writer).
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        return {{}, NotRegularFileText(shown)};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadable(file);
    }
    if (file.size() > maxBytes) {
        return tooLarge();
    }
    // Sized for the file, not for the limit: a read of the limit would claim that much memory
    // for every small file. A file that grows meanwhile, or a device that does not know its
    // size, goes on in pieces up to one byte past the limit. With a bound on the lines, pieces
    // from the start, so that no more than a piece past the bound is read.
    QByteArray bytes = maxLines < 0 ? file.read(std::min(file.size(), maxBytes) + 1) : QByteArray();
    LineCounter lines;
    lines.Count(bytes);
    while (bytes.size() <= maxBytes && file.error() == QFileDevice::NoError &&
           (maxLines < 0 || lines.count <= maxLines)) {
        const QByteArray more =
            file.read(std::min<qint64>(kReadPiece, maxBytes + 1 - bytes.size()));
        if (more.isEmpty()) {
            break;
        }
        lines.Count(more);
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError) {
        return unreadable(file);
    }
    if (bytes.size() > maxBytes) {
        return tooLarge();
    }
    if (maxLines >= 0 && lines.count > maxLines) {
        return {{},
                QStringLiteral("%1 は行が多すぎるため読み込めません（%2 行まで）")
                    .arg(shown)
                    .arg(maxLines)};
    }
    return {std::move(bytes), {}};
}

TextFileResult ReadTextFile(const QString& path, qint64 maxBytes, qsizetype maxLines) {
    FileBytesResult read = ReadFileBytes(path, maxBytes, maxLines);
    if (!read.error.isEmpty()) {
        return {{}, read.error};
    }
    return TextOfFileBytes(std::move(read.bytes), ShownPath(path));
}

QString LineBreaksAsNewlines(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) {
        return text;
    }
    // Qt's replace moves the rest of the text again for every few breaks it takes out.
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar c = text.at(at);
        if (c != QLatin1Char('\r')) {
            result.append(c);
            continue;
        }
        result.append(QLatin1Char('\n'));
        if (at + 1 < size && text.at(at + 1) == QLatin1Char('\n')) {
            ++at;
        }
    }
    return result;
}

}  // namespace zelvora
