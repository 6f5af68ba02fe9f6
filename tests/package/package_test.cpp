// The Debian package unpacked as dpkg installs it: Debian's validators find no error in it, the
// files it installs fit together, and the installed programs run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <map>

#include "package/package_support.h"
#include "platform/shift_jis.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

// Both commands run as separate processes with the same temporary home, so the last check covers
// whatever either of them leaves there. The document's own name is Japanese, so the path handed to
// each program is not plain ASCII.
TEST(PackageTest, TheInstalledCliRendersAndShowsADocument) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString document = home.filePath(QStringLiteral("東京.tvd"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes on disk are Shift_JIS with CRLF line ends. The # at each end of Line00 belongs to
    // the file format and not to the text, which is why show is expected to give the name without
    // them.
    file.write(*shift_jis::Encode(
        QStringLiteral("[TabSheet1]\r\nEkanyucount=1\r\nLine00=#ゼルボラ商会#\r\n"
                       "[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=12345\r\n")));
    // The data may still sit in QFile's buffer; closing writes it out before another process opens
    // the file.
    file.close();
    const QString cli = Installed(QStringLiteral("bin/zelvora-cli"));

    const Result show = RunTool(cli, {QStringLiteral("show"), document}, FreshUser(home));
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    // Output that is not JSON gives an empty object here, so the comparisons below fail instead of
    // crashing.
    const QJsonObject json = QJsonDocument::fromJson(show.out.toUtf8()).object();
    // A field made of counted lines is shown as an array even when it has one line, while the
    // amount below is a string: QJsonValue compares types too, so the number 12345 would not
    // match.
    EXPECT_EQ(json.value(QStringLiteral("Ekanyu")), QJsonArray{QStringLiteral("ゼルボラ商会")});
    EXPECT_EQ(json.value(QStringLiteral("SEkingaku")), QJsonValue(QStringLiteral("12345")));

    const QString pdf = home.filePath(QStringLiteral("slip.pdf"));
    // One slip asked for in two copies has to come out as two pages in a single PDF.
    const Result render = RunTool(cli,
                                  {QStringLiteral("render"), document, QStringLiteral("-o"), pdf,
                                   QStringLiteral("--copies"), QStringLiteral("2")},
                                  FreshUser(home));
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    EXPECT_EQ(PdfPages(pdf), 2);
    // Reading is all the command line does: the user's configuration stays untouched.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral(".config/zelvora"))));
}

// kVersion is the reference, compared with each place in the form that place uses. If it were
// 1.2.3, the program would print "zelvora 1.2.3", the package version could be 1.2.3-1 and the
// changelog would then open with "zelvora (1.2.3-1)".
TEST(PackageTest, EveryPlaceNamesTheSameVersion) {
    QTemporaryDir home;
    const Result app = RunTool(Installed(QStringLiteral("bin/zelvora")),
                               {QStringLiteral("--version")}, FreshUser(home));
    EXPECT_EQ(app.exitCode, 0) << app.err.toStdString();
    EXPECT_EQ(app.out, QStringLiteral("zelvora %1\n").arg(kVersion));
    const Result cli = RunTool(Installed(QStringLiteral("bin/zelvora-cli")),
                               {QStringLiteral("--version")}, FreshUser(home));
    EXPECT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    EXPECT_EQ(cli.out, QStringLiteral("zelvora-cli %1\n").arg(kVersion));

    // A Debian version is the program's version, a hyphen and a packaging revision. Including the
    // hyphen in the prefix keeps 1.2 from matching 1.20-1.
    const QString packageVersion = ControlField(QStringLiteral("Version"));
    EXPECT_TRUE(packageVersion.startsWith(kVersion + QLatin1Char('-')))
        << packageVersion.toStdString();
    const QString changelog =
        Gunzipped(Installed(QStringLiteral("share/doc/zelvora/changelog.Debian.gz")));
    // The newest changelog entry stands first, so looking at the start is enough; it must carry
    // the whole package version, revision included.
    EXPECT_TRUE(changelog.startsWith(QStringLiteral("zelvora (%1)").arg(packageVersion)))
        << changelog.left(80).toStdString();
    const QString metainfo =
        ReadText(Installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
    // Only the first release element counts. With no match, value(0) gives an empty string and the
    // comparison fails without reading past the list.
    EXPECT_EQ(Captured(metainfo, QStringLiteral("<release version=\"([^\"]*)\"")).value(0),
              kVersion);
    for (const QString& page : ManualPages()) {
        SCOPED_TRACE(page.toStdString());
        // The quotes are part of the text searched for, so a page that says 1.2.30 does not pass
        // for 1.2.3.
        EXPECT_TRUE(Gunzipped(page).contains(QStringLiteral("\"Zelvora %1\"").arg(kVersion)));
    }
}

// Each manual page, English and Japanese, and --help name the same commands and options: each
// explains every one that the other names.
TEST(PackageTest, ManualPagesAndTheHelpNameTheSameCommandsAndOptions) {
    QTemporaryDir home;
    for (const QString& page : ManualPages()) {
        SCOPED_TRACE(page.toStdString());
        // For zelvora-cli.1.gz, completeBaseName gives "zelvora-cli.1" and chopping two characters
        // leaves "zelvora-cli". Directories play no part, so a translated page of the same name
        // leads to the same program.
        const QString program = QFileInfo(page).completeBaseName().chopped(2);  // "NAME.1.gz"
        const Result help = RunTool(Installed(QStringLiteral("bin/") + program),
                                    {QStringLiteral("--help")}, FreshUser(home));
        ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
        // An option counts only at the start, after a blank or after an opening bracket, so
        // "[--copies N]" gives "--copies" while a hyphen inside a word gives nothing.
        QStringList options = Captured(help.out, QStringLiteral("(?:^|[\\s\\[])(--?[a-z][a-z-]*)"));
        // Guards the comparison below: if the pattern stopped matching, two empty lists would be
        // equal and the test would pass for nothing.
        ASSERT_GE(options.size(), 4) << help.out.toStdString();
        QString manual = Gunzipped(page);
        // Manual pages write a literal hyphen as "\-". This must come before the search, which
        // would otherwise not find "\-\-copies".
        manual.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        QStringList explained =
            Captured(manual, QStringLiteral("(?:^|[\\s\\[|\"])(--?[a-z][a-z-]*)"));
        // The two texts may repeat options and order them differently. Without duplicates and
        // sorted, they are equal only if neither side has an option that the other lacks.
        options.removeDuplicates();
        explained.removeDuplicates();
        options.sort();
        explained.sort();
        EXPECT_EQ(explained.join(' ').toStdString(), options.join(' ').toStdString());

        // Commands: a usage line of the help, a line of the manual's synopsis each.
        const QString name = QRegularExpression::escape(program);
        // A usage line such as "  zelvora-cli render" gives "render". Duplicates stay in here, so
        // a command with two usage lines needs two synopsis lines as well.
        QStringList commands =
            Captured(help.out, QStringLiteral("(?:^|\\n)  %1 ([a-z]+)").arg(name));
        QStringList synopsis =
            Captured(manual, QStringLiteral("(?:^|\\n)\\.B %1 ([a-z]+)\\n").arg(name));
        commands.sort();
        synopsis.sort();
        EXPECT_EQ(synopsis.join(' ').toStdString(), commands.join(' ').toStdString());
    }
}

TEST(PackageTest, TheMenuEntryIconAndFileTypeBelongTogether) {
    auto entry =
        DesktopEntry(Installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId)));
    // Exec holds the program followed by its arguments: "zelvora %f" gives "zelvora".
    const QString program = entry[QStringLiteral("Exec")].section(QLatin1Char(' '), 0, 0);
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/") + program)).isExecutable())
        << program.toStdString();
    // The desktop replaces %f with the one file being opened; without it, opening a document from
    // the file manager would start the program without that document.
    EXPECT_TRUE(entry[QStringLiteral("Exec")].endsWith(QStringLiteral(" %f")));
    // Icon is a bare name without directory or extension, which the icon theme resolves; the same
    // name must therefore exist in both directories checked here.
    const QString icon = Installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg")
                                       .arg(entry[QStringLiteral("Icon")]));
    EXPECT_TRUE(QSvgRenderer(icon).isValid()) << icon.toStdString();
    // The icon theme's one required size, besides the scalable icon.
    const QImage fixedIcon(Installed(QStringLiteral("share/icons/hicolor/48x48/apps/%1.png")
                                         .arg(entry[QStringLiteral("Icon")])));
    // An image that is absent or unreadable has size 0 x 0, so this also checks that the file
    // loads.
    EXPECT_EQ(fixedIcon.size(), QSize(48, 48));
    // The window's class is the name the program was started by: it ties the window to this
    // entry although the entry's name differs.
    EXPECT_EQ(entry[QStringLiteral("StartupWMClass")], program);

    const QString mimeXml = ReadText(Installed(QStringLiteral("share/mime/packages/zelvora.xml")));
    const QStringList defined = Captured(mimeXml, QStringLiteral("<mime-type type=\"([^\"]+)\""));
    // The list in a desktop entry usually ends with a semicolon, which would otherwise add an
    // empty last element. The comparison heeds order, so the entry, the MIME definitions and the
    // metainfo must list their types in the same sequence.
    const QStringList handled =
        entry[QStringLiteral("MimeType")].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    EXPECT_EQ(handled, defined);
    const QString metainfo =
        ReadText(Installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
    // Comparing the whole list also rules out a second launchable.
    EXPECT_EQ(Captured(metainfo, QStringLiteral("<launchable type=\"desktop-id\">([^<]+)<")),
              QStringList{kAppId + QStringLiteral(".desktop")});
    EXPECT_EQ(Captured(metainfo, QStringLiteral("<mediatype>([^<]+)<")), defined);
}

// Removing the package leaves nothing behind: everything is a file under /usr that dpkg owns,
// no script of the package's own creates more, and the fonts the slip needs come with it.
TEST(PackageTest, ItInstallsOnlyFilesUnderUsrAndDependsOnTheFonts) {
    const QString package = Package();
    const Result contents = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), package});
    ASSERT_EQ(contents.exitCode, 0) << contents.err.toStdString();
    const QStringList lines = contents.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A listing that came out nearly empty would let the loop below pass without checking much.
    EXPECT_GE(lines.size(), 10);
    for (const QString& line : lines) {
        // The path is the last field of a listing line, so "drwxr-xr-x root/root 0 ... ./usr/"
        // gives "./usr/". The line of a symbolic link ends with its target, so a link would be
        // judged by that. The bare "./" is the entry for the root directory itself.
        const QString path = line.section(QLatin1Char(' '), -1);
        EXPECT_TRUE(path == QStringLiteral("./") || path.startsWith(QStringLiteral("./usr/")))
            << line.toStdString();
    }

    QTemporaryDir control;
    ASSERT_TRUE(control.isValid());
    const QString controlDir = control.filePath(QStringLiteral("DEBIAN"));
    ASSERT_EQ(
        RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), package, controlDir}).exitCode,
        0);
    // Maintainer scripts such as postinst would appear here as further files, so an exact list
    // shows that there are none.
    QStringList members = QDir(controlDir).entryList(QDir::Files);
    members.sort();
    EXPECT_EQ(members, (QStringList{QStringLiteral("control"), QStringLiteral("md5sums")}));

    const QStringList depends = ControlField(QStringLiteral("Depends")).split(QStringLiteral(", "));
    // The fonts the slip prints in, and Qt's translations for its own dialogs in Japanese.
    for (const char* needed :
         {"fonts-ipafont-gothic", "fonts-ipafont-mincho", "fonts-ocr-b", "qt6-translations-l10n"}) {
        // Whole elements are compared, so a dependency written with a version or an alternative,
        // as in "fonts-ocr-b (>= 1)", would not be found.
        EXPECT_TRUE(depends.contains(QString::fromLatin1(needed))) << needed;
    }
    // Qt's libraries, found by dpkg-shlibdeps.
    EXPECT_TRUE(depends.filter(QRegularExpression(QStringLiteral("^libqt6widgets6"))).size() == 1)
        << depends.join(QStringLiteral(", ")).toStdString();
}

TEST(PackageTest, DebianValidatorsFindNoErrors) {
    const QString desktop = Installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    // The validators report through their exit codes. appstreamcli is kept off the network so that
    // the result does not depend on a connection, and lintian is told to fail on errors, which
    // lets its warnings pass.
    const struct {
        const char* tool;
        const char* package;  // the Debian package that brings the tool
        QStringList arguments;
    } checks[] = {
        {"desktop-file-validate", "desktop-file-utils", {desktop}},
        {"appstreamcli",
         "appstream",
         {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), Root()}},
        {"lintian", "lintian", {QStringLiteral("--fail-on"), QStringLiteral("error"), Package()}},
    };
    QStringList missing;
    for (const auto& check : checks) {
        SCOPED_TRACE(check.tool);
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(check.tool));
        // A tool that is not installed is noted and passed over, so the remaining validators still
        // run.
        if (tool.isEmpty()) {
            missing << QStringLiteral("%1 (Debian package %2)")
                           .arg(QString::fromLatin1(check.tool),
                                QString::fromLatin1(check.package));
            continue;
        }
        const Result result = RunTool(tool, check.arguments);
        // Both output streams go into the message, whichever of them a validator writes its
        // findings to.
        EXPECT_EQ(result.exitCode, 0) << (result.out + result.err).toStdString();
    }
    // Skipping waits until the available tools have run. A failure recorded in the loop still
    // counts, since GoogleTest reports a test with failures as failed even when it also skips.
    if (!missing.isEmpty()) {
        GTEST_SKIP() << "not installed: " << missing.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace
}  // namespace zelvora
