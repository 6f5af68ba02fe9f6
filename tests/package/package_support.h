// What the package tests share: the package and the root it is unpacked into, and running a
// tool on them.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace zelvora {

// Gives the tests paths into the package and the output of tools run on it. Root and Installed
// lead into the unpacked tree, Package finds the .deb beside that tree, and ControlField and
// Gunzipped pass through RunTool to read packed content. The folder, application id and version
// are macros that the build must define as string literals. Trouble is reported with EXPECT, which
// records a failure in the running test but still returns, so a caller that depends on a result
// has to check it.
inline const QString kAppId = QStringLiteral(ZELVORA_APP_ID);
inline const QString kVersion = QStringLiteral(ZELVORA_VERSION);

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Arguments reach the program as a list with no shell between, so spaces and quotes in a path need
// no escaping. The wait lasts up to 240000 ms, four minutes, and gathers both output channels
// meanwhile, so a long listing cannot block on a full pipe.
inline Result RunTool(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(240000)) << program.toStdString();
    Result result;
    // An exit code means something only after a normal exit. A crash becomes -1, so a test that
    // expects 0 fails on it.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

inline QString Root() {
    return QStringLiteral(ZELVORA_PACKAGE_DIR "/root");
}

// A file the package installs, by its path under /usr.
inline QString Installed(const QString& path) {
    return Root() + QStringLiteral("/usr/") + path;
}

inline QString Package() {
    const QDir dir(QStringLiteral(ZELVORA_PACKAGE_DIR));
    const QStringList debs = dir.entryList({QStringLiteral("*.deb")}, QDir::Files);
    // A second .deb left in the folder would make it unclear which one belongs to the tree under
    // Root().
    EXPECT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
    return debs.isEmpty() ? QString() : dir.filePath(debs.first());
}

inline QString ControlField(const QString& field) {
    return RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), Package(), field})
        .out.trimmed();
}

inline QString ReadText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

inline QString Gunzipped(const QString& path) {
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    return RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), path}).out;
}

// The environment of a user who has just installed the package: no display, an empty home.
inline QProcessEnvironment FreshUser(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), home.path());
    // An inherited XDG_CONFIG_HOME would take precedence over HOME and lead the program out of the
    // temporary home.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    return environment;
}

// The keys of a desktop entry's main group.
inline std::map<QString, QString> DesktopEntry(const QString& path) {
    std::map<QString, QString> keys;
    for (const QString& line : ReadText(path).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Group headings and blank lines have no equals sign and are passed over. The cut is at
        // the first one, so a value may contain more.
        if (equals > 0) {
            keys[line.left(equals)] = line.mid(equals + 1);
        }
    }
    return keys;
}

// Returns the first group of each match, in text order and with duplicates kept. Other groups in
// the pattern should be non-capturing; no match gives an empty list.
inline QStringList Captured(const QString& text, const QString& pattern) {
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) {
        found << it.next().captured(1);
    }
    return found;
}

// The installed manual pages: English in man1, Japanese in ja/man1.
inline QStringList ManualPages() {
    QStringList pages;
    for (const char* folder : {"share/man/man1", "share/man/ja/man1"}) {
        for (const char* program : {"zelvora", "zelvora-cli"}) {
            pages << Installed(QStringLiteral("%1/%2.1.gz")
                                   .arg(QString::fromLatin1(folder), QString::fromLatin1(program)));
        }
    }
    return pages;
}

}  // namespace zelvora
