#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/shift_jis.h"

namespace zelvora {

namespace {

constexpr qint64 kReadPiece = 64 * 1024;

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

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

TextFileResult ReadTextFile(const QString& path, qint64 maxBytes) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto tooLarge = [&] {
        return TextFileResult{{},
                              QStringLiteral("%1 は大きすぎるため読み込めません（%2 MiB まで）")
                                  .arg(shown)
                                  .arg(maxBytes / (1024 * 1024))};
    };
    const auto unreadable = [&](const QFile& file) {
        return TextFileResult{
            {}, QStringLiteral("%1 を読み込めません: %2").arg(shown, file.errorString())};
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadable(file);
    }
    if (file.size() > maxBytes) {
        return tooLarge();
    }
    // Sized for the file, not for the limit: a read of the limit would claim that much memory
    // for every small file. A file that grows meanwhile, or a device that does not know its
    // size, goes on in pieces up to one byte past the limit.
    QByteArray bytes = file.read(std::min(file.size(), maxBytes) + 1);
    while (bytes.size() <= maxBytes && file.error() == QFileDevice::NoError) {
        const QByteArray more =
            file.read(std::min<qint64>(kReadPiece, maxBytes + 1 - bytes.size()));
        if (more.isEmpty()) {
            break;
        }
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError) {
        return unreadable(file);
    }
    if (bytes.size() > maxBytes) {
        return tooLarge();
    }
    return TextOfFileBytes(std::move(bytes), shown);
}

}  // namespace zelvora
