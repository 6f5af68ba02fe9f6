// A program that claims one slip in a history and waits, to be killed by a test before it can
// settle it. Arguments: the history's location (a file or a URL), the account, the amount.
// Writes the claim's id on a line of its own once the claim is made.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "history/print_history.h"
#include "platform/error.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: claim_and_wait LOCATION ACCOUNT AMOUNT\n");
        return 2;
    }
    using namespace zelvora;
    std::unique_ptr<PrintHistory> history;
    try {
        history = std::make_unique<PrintHistory>(SettingLocation(args[1]));
        SlipRecord slip;
        slip.CheckBox1 = true;
        const QStringList account = args[2].split(QLatin1Char('-'));
        slip.Ekouza1 = account.value(0);
        slip.Ekouza2 = account.value(1);
        slip.Ekouza3 = account.value(2);
        slip.CheckBox2 = true;
        slip.SEkingaku = args[3];
        std::vector<ClaimConflict> conflicts;
        const std::vector<qint64> claims =
            history->Claim({PrintedSlip{slip, PrintPositions{}, QStringLiteral("Office"), 1}},
                           NewJobName(), {}, GuardSince(30), conflicts);
        std::printf("%lld\n", claims.empty() ? 0LL : static_cast<long long>(claims.front()));
        std::fflush(stdout);
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    // Holds the history open until killed (or its input closes).
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
