// The dataset layer on growing row counts: n rows appended to a working table and written by ApplyUpdates in
// one transaction (statements prepared once), then read back buffered and forward-only. Prints seconds and
// rows per second for each step and the peak memory of the process.
//
//   bench_datasets [rows ...]     (default: 10000 100000)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

const char* kTable = R"(
    CREATE TABLE ADP_BENCH (
      CODIGO INTEGER NOT NULL PRIMARY KEY, ENTIDADE_ZUNT INTEGER, ENTIDADE_AUDESP INTEGER, MES CHAR(2), EXERC INTEGER,
      CONTACONTABIL VARCHAR(18), SALDOINICIAL NUMERIC(15,2), NATINICIAL CHAR(1), MOVIMENTOCREDITO NUMERIC(15,2),
      MOVIMENTODEBITO NUMERIC(15,2), SALDOFINAL NUMERIC(15,2), NATFINAL CHAR(1), CODIGOAPLICACAO VARCHAR(10),
      NOMECREDOR VARCHAR(120));
)";

void Run(int n) {
    fixtures::TempDir dir;
    std::string file = dir.Str() + "/bench.fdb";
    {
        fb::Attachment att = fixtures::CreateDatabase(file);
        fixtures::RunScript(att, kTable);
    }
    data::Database db;
    db.Params = fixtures::Params(file);
    data::DataSet ds("CdsTabela", &db);
    ds.SetCommandText("SELECT * FROM ADP_BENCH");
    ds.Open();
    auto t = Clock::now();
    for (int i = 1; i <= n; ++i) {
        ds.Append();
        ds["CODIGO"] = int64_t(i);
        ds["ENTIDADE_ZUNT"] = int64_t(1);
        ds["ENTIDADE_AUDESP"] = int64_t(3141);
        ds["MES"] = std::string("03");
        ds["EXERC"] = int64_t(2011);
        ds["CONTACONTABIL"] = "1111" + std::to_string(10000 + i % 90000);
        ds["SALDOINICIAL"] = fb::Decimal{int64_t(i) * 137 % 100000000, 2};
        ds["NATINICIAL"] = std::string(i % 2 ? "D" : "C");
        ds["MOVIMENTOCREDITO"] = fb::Decimal{int64_t(i) * 31 % 1000000, 2};
        ds["MOVIMENTODEBITO"] = fb::Decimal{int64_t(i) * 17 % 1000000, 2};
        ds["SALDOFINAL"] = fb::Decimal{int64_t(i) * 151 % 100000000, 2};
        ds["NATFINAL"] = std::string("D");
        ds["CODIGOAPLICACAO"] = std::string("1100000");
        ds["NOMECREDOR"] = "FORNECEDOR DE MATERIAIS Nº " + std::to_string(i);
        ds.Post();
    }
    double append = Since(t);
    t = Clock::now();
    db.StartTransaction();
    int errors = ds.ApplyUpdates(0);
    db.Commit();
    double apply = Since(t);
    ds.Close();

    t = Clock::now();
    ds.Open();
    double sum = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) sum += ds["SALDOFINAL"].AsFloat();
    double buffered = Since(t);
    int count = ds.RecordCount();
    ds.Close();

    data::DataSet fwd("QrGeral", &db);
    fwd.SetUnidirectional(true);
    fwd.SetCommandText("SELECT * FROM ADP_BENCH");
    t = Clock::now();
    fwd.Open();
    int rows = 0;
    for (; !fwd.Eof(); fwd.Next()) ++rows;
    double forward = Since(t);
    std::printf("%8d rows  append %6.2fs  apply %6.2fs (%7.0f rows/s, %d errors)  read buffered %6.2fs (%d)  "
                "read forward %6.2fs (%d)  peak %7.1f MiB\n",
                n, append, apply, n / apply, errors, buffered, count, forward, rows, PeakMiB());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 100000};
    for (int n : sizes) Run(n);
}
