#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/shift_jis.h"

namespace zelvora {

// A temporary folder to write settings files into.
class SettingsFileTest : public testing::Test {
  protected:
    QString Path(const QString& name = QStringLiteral("doc.tvd")) const {
        return dir_.filePath(name);
    }
    // Writes text in code page 932 with CR LF line ends (lines given with "\n").
    QString WriteText(const QString& text, const QString& name = QStringLiteral("doc.tvd")) {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return WriteBytes(*shift_jis::Encode(crlf), name);
    }
    QString WriteBytes(const QByteArray& bytes, const QString& name = QStringLiteral("doc.tvd")) {
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir_;
};

}  // namespace zelvora
