// A turn of the event loop while the providers' database is read parses one 32 KiB piece;
// beside it, the floor of reading it at all: the whole file parsed in one go. The file is
// the installed database where there is one, else the test's small database repeated to the
// real one's size (~360 KB).
#include <benchmark/benchmark.h>

#include <QFile>

#include "modemmanager/provider_database.h"
#include "modemmanager/provider_parser.h"

namespace {

using movira::modemmanager::ProviderDatabase;
using movira::modemmanager::ProviderParser;

QByteArray database_bytes() {
    QFile installed(ProviderDatabase::installed_path);
    if (installed.open(QIODevice::ReadOnly)) return installed.readAll();
    QFile fixture(MOVIRA_FIXTURES "/modemmanager/serviceproviders.xml");
    if (!fixture.open(QIODevice::ReadOnly)) return {};
    const QByteArray whole = fixture.readAll();
    const qsizetype first = whole.indexOf("<country");
    const qsizetype end = whole.lastIndexOf("</serviceproviders>");
    QByteArray bytes = whole.left(first);
    while (bytes.size() < 360 * 1024) bytes += whole.mid(first, end - first);
    return bytes + "</serviceproviders>\n";
}

const QByteArray& bytes() {
    static const QByteArray kept = database_bytes();
    return kept;
}

// Each piece of the file in its turn, as the loop parses them.
void BM_OnePiece(benchmark::State& state) {
    const qsizetype piece = static_cast<qsizetype>(ProviderDatabase::piece_size);
    const qsizetype pieces = (bytes().size() + piece - 1) / piece;
    for (auto _ : state) {
        ProviderParser parser;
        for (qsizetype at = 0; at < bytes().size(); at += piece)
            parser.add(QByteArrayView(bytes().mid(at, piece)));
        parser.finish();
        benchmark::DoNotOptimize(parser.take().size());
    }
    // A piece's time is the inverse of items_per_second.
    state.SetItemsProcessed(state.iterations() * pieces);
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_OnePiece)->Unit(benchmark::kMillisecond);

void BM_WholeFileAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        ProviderParser parser;
        parser.add(QByteArrayView(bytes()));
        parser.finish();
        benchmark::DoNotOptimize(parser.take().size());
    }
    state.counters["bytes"] = static_cast<double>(bytes().size());
}
BENCHMARK(BM_WholeFileAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
