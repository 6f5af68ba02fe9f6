// Fills a print history with COUNT prints, as 10,000-slip jobs would record them, for
// bench/cli_history_list.sh:
//   zelvora_bench_history_fill FILE COUNT
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <vector>

#include "history/print_history.h"
#include "platform/error.h"

// Parses the two arguments, opens the history FILE names, then builds and records the prints one
// job at a time, so memory holds at most one job's slips. A count that is missing, negative or not
// a number ends with the usage text and 2, before the history is opened; an error from the history
// ends with 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool ok = false;
    const int count = arguments.size() == 3 ? arguments.at(2).toInt(&ok) : 0;
    if (!ok || count < 0) {
        std::fputs("usage: zelvora_bench_history_fill FILE COUNT\n", stderr);
        return 2;
    }
    constexpr int kJob = 10000;
    try {
        zelvora::HistoryLocation location;
        location.file = arguments.at(1);
        zelvora::PrintHistory history(location);
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
        for (int first = 0; first < count; first += kJob) {
            std::vector<zelvora::PrintedSlip> job;
            // The last job is cut short when the count is no multiple of kJob: 25,000 gives jobs
            // of 10,000, 10,000 and 5,000.
            for (int i = first; i < std::min(count, first + kJob); ++i) {
                zelvora::SlipRecord slip;
                slip.CheckBox1 = true;
                slip.Ekouza1 = QStringLiteral("00120");
                slip.Ekouza2 = QString::number(i % 10);
                // Differs for every i, so no two prints share an account number.
                slip.Ekouza3 = QString::number(1000000 + i);
                slip.Ekanyu = {QStringLiteral("ゼルボラ商店 %1").arg(i), QStringLiteral("経理部")};
                slip.CheckBox2 = true;
                slip.SEkingaku = QString::number(1000 + i);
                job.push_back({slip, zelvora::PrintPositions{}, QStringLiteral("Office"), 1});
            }
            // Jobs are dated one hour apart from 365 days ago: the third, first = 20,000, gets
            // start plus 7,200 seconds.
            history.Record(job, start.addSecs(first / kJob * 3600));
        }
    } catch (const zelvora::Error& error) {
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
