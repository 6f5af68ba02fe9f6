#pragma once

// What a program writes on its standard streams, as tests compare it.
#include <QByteArray>
#include <QString>

namespace zelvora {

// text with the line ends a program of this system writes on its standard streams ("\r\n" on
// Windows, whose C library writes them so in text mode).
inline QByteArray NativeLineEnds(QByteArray text) {
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}

inline QString WithoutNativeLineEnds(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
#ifdef Q_OS_WIN
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
#endif
    return text;
}

}  // namespace zelvora
