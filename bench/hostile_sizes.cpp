// Time and peak memory of loading and saving hostile settings documents: a 200 MiB document,
// one 50 MiB line, and 10^6 keys; and of importing hostile payer files: 10 MiB of carriage
// returns (refused past the import's lines), and 10,000 address lines of 1,000 characters
// (taken whole); and of reading a payers book CSV whose one address has 5,000,000 short lines
// (refused at its line count). One case per run, so that the peak memory is the case's own.
//   zelvora_bench_hostile_sizes big|line|keys|payer-cr|payer-lines|book-lines FOLDER
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "platform/error.h"
#include "registered/book_csv.h"
#include "settings/settings_document.h"
#include "slip/print_positions.h"
#include "text/text_import.h"

namespace {

// Writes the input file of one case, which main then loads or imports under a timer while
// getrusage gives the peak memory. Payer and book cases are only read; the settings cases are
// loaded and then saved back to the same path. Each case prints one line of results, and its file
// is removed afterwards.
void WriteCase(const QString& name, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    if (name == QLatin1String("big")) {
        // One line is 1,011 bytes, so the loop below writes 207,434 of them, all with the same
        // key, though Maddres says 3.
        const QByteArray line = "Line00=#" + QByteArray(1000, 'x') + "#\r\n";
        file.write("[TabSheet4]\r\nMaddres=3\r\n");
        for (qint64 written = 0; written < 200LL * 1024 * 1024; written += line.size()) {
            file.write(line);
        }
    } else if (name == QLatin1String("payer-cr")) {
        file.write(QByteArray(10 * 1024 * 1024, '\r'));
    } else if (name == QLatin1String("payer-lines")) {
        file.write("100-0001\r\n");
        const QByteArray line = QByteArray(1000, 'x') + "\r\n";
        for (int n = 0; n < 10000; ++n) {
            file.write(line);
        }
        file.write("\r\n");
    } else if (name == QLatin1String("book-lines")) {
        file.write("登録名,郵便番号,名前,住所\r\nP,100-0001,名前,\"a");
        // Starts at 1 because the header write already put the address's first line, "a", after
        // the opening quote. The line breaks stay inside the quotes, so all 5,000,000 lines belong
        // to one field.
        for (int n = 1; n < 5000000; ++n) {
            file.write("\r\na");
        }
        file.write("\"\r\n");
    } else if (name == QLatin1String("line")) {
        file.write("[TabSheet4]\r\nEname=");
        file.write(QByteArray(50 * 1024 * 1024, 'x'));
        file.write("\r\n");
    } else {
        // Here the announced count matches the keys that follow, Line0 to Line999999.
        file.write("[TabSheet4]\r\nMaddres=1000000\r\n");
        for (int n = 0; n < 1000000; ++n) {
            file.write("Line" + QByteArray::number(n) + "=#a#\r\n");
        }
    }
}

// The highest resident size the process has reached so far, which Linux gives in KiB. It never
// falls when memory is freed.
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s big|line|keys|payer-cr|payer-lines|book-lines FOLDER\n",
                     argv[0]);
        return 2;
    }
    const QString name = QString::fromLatin1(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/") + name +
                         (name.startsWith(QLatin1String("payer"))  ? ".txt"
                          : name.startsWith(QLatin1String("book")) ? ".csv"
                                                                   : ".tvd");
    WriteCase(name, path);
    // Taken after the file is written, so it includes what writing cost, such as the 50 MiB buffer
    // of the line case. A load that stays below this mark doesn't show in the final peak.
    const long before = PeakKiB();
    if (name.startsWith(QLatin1String("payer")) || name.startsWith(QLatin1String("book"))) {
        QElapsedTimer timer;
        timer.start();
        QString outcome;
        try {
            outcome = name.startsWith(QLatin1String("book"))
                          ? QStringLiteral("%1 entries")
                                .arg(zelvora::ReadBookCsv(zelvora::PayersBook(), path, 0).size())
                          : QStringLiteral("%1 address lines")
                                .arg(zelvora::ImportPayerFile(path).Maddres.size());
        } catch (const zelvora::Error& e) {
            // A refusal is a result too: its message takes the place of the count, and its time is
            // printed the same way.
            outcome = e.message();
        }
        std::printf("%s: file %lld bytes, import %lld ms (%s), peak %ld MiB (%ld MiB before)\n",
                    argv[1], static_cast<long long>(QFile(path).size()),
                    static_cast<long long>(timer.elapsed()), outcome.toUtf8().constData(),
                    PeakKiB() / 1024, before / 1024);
        QFile::remove(path);
        return 0;
    }

    QElapsedTimer timer;
    timer.start();
    zelvora::SettingsState state;
    // A failed load comes back as text, empty on success, whereas the import and the save throw.
    // The save below runs either way, with whatever the state then holds.
    const QString error = zelvora::LoadSettings(path, state, QSize(1024, 768));
    // restart gives the load's time and sets the clock to zero, so the later elapsed covers the
    // save alone.
    const qint64 loadMs = timer.restart();
    QString saveResult = QStringLiteral("saved");
    try {
        zelvora::SaveSettings(path, state, zelvora::PrintPositions::Standard());
    } catch (const zelvora::Error& e) {
        saveResult = e.message();
    }
    const qint64 saveMs = timer.elapsed();
    // The size is read after the save, so it is that of the file as the save left it, not
    // necessarily of the one loaded.
    std::printf(
        "%s: file %lld bytes, load %lld ms (%s), save %lld ms (%s), peak %ld MiB "
        "(%ld MiB before loading)\n",
        argv[1], static_cast<long long>(QFile(path).size()), static_cast<long long>(loadMs),
        error.isEmpty() ? "ok" : error.toUtf8().constData(), static_cast<long long>(saveMs),
        saveResult.toUtf8().constData(), PeakKiB() / 1024, before / 1024);
    QFile::remove(path);
    return 0;
}
