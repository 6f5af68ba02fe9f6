// The address books in the office's PostgreSQL database (a private server, as the tests start
// one), beside the same book in the start-up state file: opening a book of 9,999 entries (what a
// dialog or `zelvora-cli book` does first), and one add and one delete in it (each a transaction
// and a fresh read of the book, what the dialog waits for). Goal: a command answers within the
// time the state file's book takes, or 100 ms, whichever is longer. Run it on a RelWithDebInfo
// build.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "history/history_location.h"
#include "registered/book.h"
#include "registered/office_book.h"
#include "support/private_postgres.h"

namespace zelvora {
namespace {

constexpr int kHeld = kMaxBookCount - 1;

std::vector<BookEntry> Payers(int count) {
    std::vector<BookEntry> entries;
    for (int n = 0; n < count; ++n) {
        entries.push_back({QStringLiteral("株式会社ゼルヴォラ商事 %1").arg(n),
                           {QStringLiteral("100-0001"), QStringLiteral("山田 太郎")},
                           {QStringLiteral("東京都千代田区千代田 %1").arg(n),
                            QStringLiteral("ゼルヴォラビル４階")}});
    }
    return entries;
}

struct Books {
    HistoryLocation office;
    QTemporaryDir dir;
    QString state;
};

// One database and one state file of kHeld entries for every benchmark.
Books& Filled() {
    static Books* books = [] {
        auto* made = new Books;
        const QString failure = PrivatePostgres::Start();
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "the private PostgreSQL server cannot start: %s\n",
                         failure.toUtf8().constData());
            std::exit(1);
        }
        made->office = ParseHistoryUrl(PrivatePostgres::NewDatabaseUrl());
        OfficeBook(PayersBook(), made->office).Append(Payers(kHeld));
        made->state = made->dir.filePath(QStringLiteral("zelvora.ini"));
        Book(PayersBook(), made->state).Append(Payers(kHeld));
        return made;
    }();
    return *books;
}

void BM_OpenOfficeBook(benchmark::State& state) {
    Books& books = Filled();
    for (auto _ : state) {
        const OfficeBook book(PayersBook(), books.office);
        benchmark::DoNotOptimize(book.Count());
    }
}
BENCHMARK(BM_OpenOfficeBook)->Unit(benchmark::kMillisecond);

void BM_OpenStateFileBook(benchmark::State& state) {
    Books& books = Filled();
    for (auto _ : state) {
        const Book book(PayersBook(), books.state);
        benchmark::DoNotOptimize(book.Entries().size());
    }
}
BENCHMARK(BM_OpenStateFileBook)->Unit(benchmark::kMillisecond);

// One add and one delete of the last entry: two commands.
void BM_AddAndDeleteInOfficeBook(benchmark::State& state) {
    OfficeBook book(PayersBook(), Filled().office);
    const std::vector<BookEntry> one = Payers(1);
    for (auto _ : state) {
        book.Delete(book.Append(one));
    }
}
BENCHMARK(BM_AddAndDeleteInOfficeBook)->Unit(benchmark::kMillisecond);

void BM_AddAndDeleteInStateFileBook(benchmark::State& state) {
    Book book(PayersBook(), Filled().state);
    const std::vector<BookEntry> one = Payers(1);
    for (auto _ : state) {
        book.Delete(book.Append(one));
    }
}
BENCHMARK(BM_AddAndDeleteInStateFileBook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvora

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zelvora::PrivatePostgres::Stop();
    return 0;
}
