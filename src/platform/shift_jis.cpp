#include "platform/shift_jis.h"

#include <QList>

#include "platform/error.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace zelvora::shift_jis {

namespace {

bool IsLeadByte(quint8 b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(quint8 b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

[[noreturn]] void ThrowNoConverter() {
    throw Error(QStringLiteral("Shift-JIS（コードページ 932）の変換がこのシステムにありません。"));
}

#ifdef Q_OS_WIN

// The system's own code page 932 tables: Qt for Windows has no ICU.
constexpr UINT kCodePage = 932;

bool ConverterAvailable() {
    return IsValidCodePage(kCodePage) != 0;
}

// The characters the bytes stand for, or nothing when any of them stands for none.
std::optional<QString> DecodeExactly(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return QString();
    }
    const int size = static_cast<int>(bytes.size());
    const int length =
        MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                        reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

// A run of bytes at or above 0x80 split into characters (pairs and single bytes); a sequence
// that is no character becomes U+FFFD, as ICU's converter does.
QString DecodeRun(QByteArrayView run) {
    if (std::optional<QString> whole = DecodeExactly(run)) {
        return *whole;
    }
    QString text;
    qsizetype i = 0;
    while (i < run.size()) {
        const bool pair = IsLeadByte(static_cast<quint8>(run.at(i))) && i + 1 < run.size() &&
                          IsTrailByte(static_cast<quint8>(run.at(i + 1)));
        const qsizetype length = pair ? 2 : 1;
        text.append(
            DecodeExactly(run.sliced(i, length)).value_or(QString(QChar::ReplacementCharacter)));
        i += length;
    }
    return text;
}

// Without best fit: a character with no code page 932 form is refused, never given a look-alike.
std::optional<QByteArray> EncodeRun(QStringView run) {
    const auto* wide = reinterpret_cast<const wchar_t*>(run.utf16());
    const int size = static_cast<int>(run.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0,
                                           nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, nullptr,
                        &usedDefault);
    if (usedDefault) {
        return std::nullopt;
    }
    return bytes;
}

#else

constexpr const char* kCodecName = "windows-31j";
constexpr char16_t kSubstitute = u'\x1a';  // what the converter puts for a bad byte sequence

bool ConverterAvailable() {
    return QStringDecoder(kCodecName).isValid() && QStringEncoder(kCodecName).isValid();
}

// run holds no byte below 0x80 and ends where a character ends.
QString DecodeRun(QByteArrayView run) {
    QStringDecoder decoder(kCodecName);
    QString text = decoder.decode(run);
    // The run holds no 0x1A byte, so every SUB stands for an invalid sequence.
    text.replace(QChar(kSubstitute), QChar::ReplacementCharacter);
    return text;
}

std::optional<QByteArray> EncodeRun(QStringView run) {
    QStringEncoder encoder(kCodecName);
    QByteArray bytes = encoder.encode(run);
    bytes.append(encoder.encode(QStringView()));
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return bytes;
}

#endif

// Asked once: a converter that is missing would decode every Japanese character to nothing,
// and a file rewritten from that would lose its text for good.
void RequireConverterOnce() {
    static const bool available = ConverterAvailable();
    if (!available) {
        ThrowNoConverter();
    }
}

}  // namespace

void RequireConverter() {
    RequireConverterOnce();
}

// Bytes and characters below 0x80 are taken as they are: the converter swaps some control codes
// (0x1A and 0x7F among them), which would make a file change on every round trip. Only the runs
// of other bytes go through the converter.
QString Decode(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const auto b = static_cast<quint8>(bytes.at(i));
        if (b < 0x80) {
            text.append(QChar(b));
            ++i;
            continue;
        }
        const qsizetype begin = i;
        bool leadAlone = false;  // the run ends with a lead byte whose trail byte is missing
        while (i < size && static_cast<quint8>(bytes.at(i)) >= 0x80) {
            const bool lead = IsLeadByte(static_cast<quint8>(bytes.at(i)));
            const bool pair =
                lead && i + 1 < size && IsTrailByte(static_cast<quint8>(bytes.at(i + 1)));
            leadAlone = lead && !pair;
            i += pair ? 2 : 1;
        }
        RequireConverterOnce();
        const qsizetype end = leadAlone ? i - 1 : i;
        text.append(DecodeRun(QByteArrayView(bytes).sliced(begin, end - begin)));
        if (leadAlone) {
            // A lead byte whose trail byte is missing stands for no character.
            text.append(QChar::ReplacementCharacter);
        }
    }
    return text;
}

std::optional<QByteArray> Encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes.append(static_cast<char>(c));
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < size && text.at(i).unicode() >= 0x80) {
            ++i;
        }
        RequireConverterOnce();
        const std::optional<QByteArray> run = EncodeRun(QStringView(text).sliced(begin, i - begin));
        if (!run) {
            return std::nullopt;
        }
        bytes.append(*run);
    }
    return bytes;
}

bool CanEncode(const QString& text) {
    return Encode(text).has_value();
}

QString UnencodableCharacters(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            length = 2;
        }
        const QString character = text.mid(i, length);
        if (!CanEncode(character) && !result.contains(character)) {
            result.append(character);
        }
        i += length - 1;
    }
    return result;
}

int ByteLength(const QString& text) {
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) {
            length += 1;  // ASCII and half-width katakana are single bytes
        } else {
            length += 2;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
                ++i;
            }
        }
    }
    return length;
}

}  // namespace zelvora::shift_jis
