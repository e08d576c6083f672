// The dataset layer against the raw Firebird layer beneath it, side by side, on a working table of n rows:
//   insert: a prepared INSERT bound row by row (raw), Append and Post of n rows with the ApplyUpdates that
//   writes them (timed together: that is what a generator pays), the bulk insert path;
//   fetch:  the raw cursor (the client library's own interface: fetch into its message buffer, read one
//   column there), a buffered dataset, a forward-only dataset (each reading one column of every row);
//   look-up: 17,000 keyed look-ups (FindKey on the order's fields, Locate on others) in the n rows, each with
//   the building of what it searches (the order's sort, the Locate index), beside a hash map of the same
//   values built and searched the same way.
// Prints rows (or look-ups) per second of CPU time, the ratios the layer must keep, and the peak memory.
//
//   bench_datasets [rows ...]     (default: 50000 200000)
//
// Targets: forward-only fetch >= 0.9 x the raw cursor; Append, Post and ApplyUpdates >= 0.8 x the prepared
// INSERT; at 200,000 rows the Locate index built plus 17,000 look-ups in it under 0.1 s.
#include <firebird/Interface.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "fixtures/FixtureDb.h"
#include "platform/data/BulkInsert.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"

namespace {

// Times are the CPU time of the thread that does the work (the embedded engine works in it too): the other
// processes of a busy machine do not blur the comparison.
struct Clock {
    using time_point = double;
    static double now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
};
double Since(double t) { return Clock::now() - t; }
double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

const char* kColumns[] = {"CODIGO",
                          "ENTIDADE_ZUNT",
                          "ENTIDADE_AUDESP",
                          "MES",
                          "EXERC",
                          "CONTACONTABIL",
                          "SALDOINICIAL",
                          "NATINICIAL",
                          "MOVIMENTOCREDITO",
                          "MOVIMENTODEBITO",
                          "SALDOFINAL",
                          "NATFINAL",
                          "CODIGOAPLICACAO",
                          "NOMECREDOR"};
constexpr size_t kCount = sizeof kColumns / sizeof kColumns[0];

std::string Table(const std::string& name) {
    return std::string("CREATE TABLE ") + name +
           " (CODIGO INTEGER NOT NULL PRIMARY KEY, ENTIDADE_ZUNT INTEGER, ENTIDADE_AUDESP INTEGER, MES "
           "CHAR(2), "
           "EXERC INTEGER, CONTACONTABIL VARCHAR(18), SALDOINICIAL NUMERIC(15,2), NATINICIAL CHAR(1), "
           "MOVIMENTOCREDITO NUMERIC(15,2), MOVIMENTODEBITO NUMERIC(15,2), SALDOFINAL NUMERIC(15,2), "
           "NATFINAL CHAR(1), CODIGOAPLICACAO VARCHAR(10), NOMECREDOR VARCHAR(120));";
}

// The row i of the working table, as a generator writes it.
std::vector<fb::Value> Row(int i) {
    return {int64_t(i),
            int64_t(1 + i % 3),
            int64_t(3141),
            std::string(i % 12 < 9 ? "0" : "1") + std::to_string(1 + i % 12 % 9),
            int64_t(2011),
            "1111" + std::to_string(10000 + i % 90000),
            fb::Decimal{int64_t(i) * 137 % 100000000, 2},
            std::string(i % 2 ? "D" : "C"),
            fb::Decimal{int64_t(i) * 31 % 1000000, 2},
            fb::Decimal{int64_t(i) * 17 % 1000000, 2},
            fb::Decimal{int64_t(i) * 151 % 100000000, 2},
            std::string("D"),
            std::string("1100000"),
            "FORNECEDOR DE MATERIAIS Nº " + std::to_string(i)};
}

struct Figures {
    double rawInsert = 0, apply = 0, append = 0, bulk = 0, block = 0;
    double rawFetch = 0, buffered = 0, forward = 0;
    double findKey = 0, locate = 0, orderBuild = 0, locateBuild = 0, hashBuild = 0, hash = 0;
    int found = 0;
};

// The floor of a read: the statement run through the client library's own interface, each row fetched into
// its message buffer and one NUMERIC(15,2) column read there. Returns the sum of that column.
double RawRead(fb::Attachment& att, const std::string& select, unsigned column) {
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IAttachment* a = att.Raw();
    ITransaction* t = a->startTransaction(&st, 0, nullptr);
    IStatement* s = a->prepare(&st, t, 0, select.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = s->getOutputMetadata(&st);
    std::vector<unsigned char> buffer(meta->getMessageLength(&st));
    unsigned offset = meta->getOffset(&st, column), nullOffset = meta->getNullOffset(&st, column);
    double scale = 1;
    for (int k = meta->getScale(&st, column); k < 0; ++k) scale *= 10;
    IResultSet* rs = s->openCursor(&st, t, nullptr, nullptr, meta, 0);
    double sum = 0;
    while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
        if (*reinterpret_cast<short*>(&buffer[nullOffset])) continue;
        int64_t units;
        std::memcpy(&units, &buffer[offset], sizeof units);
        sum += static_cast<double>(units) / scale;
    }
    rs->close(&st);
    meta->release();
    s->free(&st);
    t->commit(&st);
    st.dispose();
    return sum;
}

void Line(const char* what, double rate, double reference, const char* unit) {
    if (reference > 0)
        std::printf("  %-34s %11.0f %s/s   %5.2fx\n", what, rate, unit, rate / reference);
    else
        std::printf("  %-34s %11.0f %s/s\n", what, rate, unit);
}

// Answers whether every look-up found its row; the speed targets are printed, not answered: they are measures.
bool Run(int n) {
    fixtures::TempDir dir;
    std::string file = dir.Str() + "/bench.fdb";
    {
        // Without forced writes: the figures compare the layers' work, not the disk's.
        fb::CreateParams create;
        create.forcedWrites = false;
        fb::Attachment att = fb::Attachment::Create(fixtures::Params(file), create);
        fixtures::RunScript(att, Table("RAW") + Table("APPLY") + Table("BULK") + Table("BLOCO"));
    }
    std::vector<std::vector<fb::Value>> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) rows.push_back(Row(i));
    std::string cols, marks;
    for (auto c : kColumns) {
        cols += (cols.empty() ? "" : ", ") + std::string(c);
        marks += marks.empty() ? "?" : ", ?";
    }

    data::Database db;
    db.Params = fixtures::Params(file);
    Figures f;

    // --- insert ------------------------------------------------------------------------------------------
    // The rows go in chunks, the ways taking turns chunk by chunk (each into its own table, in its own
    // transaction), so that every way meets the same conditions of the machine and of the database file.
    const size_t chunk = 10000;
    fb::Attachment& att = db.Attachment();
    fb::Statement raw;
    {
        fb::Transaction t = att.Start(fb::Attachment::Access::ReadOnly);
        raw = att.Prepare(t, "INSERT INTO RAW (" + cols + ") VALUES (" + marks + ")");
    }
    data::DataSet cds("CdsTabela", &db);
    cds.SetCommandText("SELECT * FROM APPLY WHERE CODIGO = -1");
    cds.Open();
    std::vector<std::string> names(std::begin(kColumns), std::end(kColumns));
    double rawTime = 0, applyTime = 0, appendTime = 0, bulkTime = 0, blockTime = 0;
    int errors = 0;
    auto bulk = [&](const char* table, size_t perBatch, size_t from, size_t to) {
        db.StartTransaction();
        // perBatch 32: the batches of a server connection, tried here on the embedded engine.
        data::BulkInsert ins(db, table, names, perBatch);
        for (size_t i = from; i < to; ++i) {
            for (size_t c = 0; c < kCount; ++c) ins.Set(c, rows[i][c]);
            ins.Post();
        }
        ins.Flush();
        db.Commit();
    };
    for (size_t from = 0, turn = 0; from < rows.size(); from += chunk, ++turn) {
        size_t to = std::min(rows.size(), from + chunk);
        for (size_t k = 0; k < 4; ++k) {
            auto t0 = Clock::now();
            switch ((turn + k) % 4) {
                case 0: {
                    fb::Transaction t = att.Start();
                    for (size_t i = from; i < to; ++i) {
                        for (size_t c = 0; c < kCount; ++c) raw.Bind(c, rows[i][c]);
                        raw.Execute(t);
                    }
                    t.Commit();
                    rawTime += Since(t0);
                    break;
                }
                case 1: {
                    for (size_t i = from; i < to; ++i) {
                        cds.Append();
                        for (size_t c = 0; c < kCount; ++c) cds.Fields(c).SetValue(rows[i][c]);
                        cds.Post();
                    }
                    appendTime += Since(t0);
                    t0 = Clock::now();
                    db.StartTransaction();
                    errors += cds.ApplyUpdates(-1);
                    db.Commit();
                    applyTime += Since(t0);
                    break;
                }
                case 2:
                    bulk("BULK", 1, from, to);
                    bulkTime += Since(t0);
                    break;
                case 3:
                    bulk("BLOCO", 32, from, to);
                    blockTime += Since(t0);
                    break;
            }
        }
    }
    cds.Close();  // its rows are not needed any more
    if (errors) std::printf("  ApplyUpdates: %d errors\n", errors);
    f.rawInsert = n / rawTime;
    f.apply = n / (appendTime + applyTime);
    f.append = n / appendTime;
    f.bulk = n / bulkTime;
    f.block = n / blockTime;

    // --- fetch (best of three runs each) ----------------------------------------------------------------
    const std::string select = "SELECT * FROM APPLY";
    double sumRaw = 0, sumBuffered = 0, sumForward = 0;
    for (int round = 0; round < 3; ++round) {
        {
            auto t0 = Clock::now();
            sumRaw = RawRead(att, select, 10);
            f.rawFetch = std::max(f.rawFetch, n / Since(t0));
        }
        {
            data::DataSet ds("CdsAux", &db);
            ds.SetCommandText(select);
            auto t0 = Clock::now();
            ds.Open();
            data::Field& saldo = ds["SALDOFINAL"];
            double sum = 0;
            for (ds.First(); !ds.Eof(); ds.Next()) sum += std::get<fb::Decimal>(saldo.AsValue()).ToDouble();
            f.buffered = std::max(f.buffered, n / Since(t0));
            sumBuffered = sum;
        }
        {
            data::DataSet ds("QrGeral", &db);
            ds.SetUnidirectional(true);
            ds.SetCommandText(select);
            auto t0 = Clock::now();
            ds.Open();
            data::Field& saldo = ds["SALDOFINAL"];
            double sum = 0;
            for (; !ds.Eof(); ds.Next()) sum += std::get<fb::Decimal>(saldo.AsValue()).ToDouble();
            f.forward = std::max(f.forward, n / Since(t0));
            sumForward = sum;
        }
    }
    if (sumRaw != sumBuffered || sumRaw != sumForward) std::printf("  the three reads disagree!\n");

    // --- look-ups -------------------------------------------------------------------------------------
    const int lookups = 17000;
    {
        data::DataSet ds("CdsTabAnt", &db);
        ds.SetCommandText("SELECT * FROM APPLY ORDER BY CODIGO");
        ds.Open();
        std::mt19937 rng(2011);
        std::vector<std::vector<fb::Value>> byOrder, byOther;
        for (int i = 0; i < lookups; ++i) {
            const auto r = Row(1 + static_cast<int>(rng() % static_cast<unsigned>(n)));
            byOrder.push_back({r[4], r[3], r[5], r[1], r[0]});
            byOther.push_back({r[5], r[1], r[0]});
        }
        // Each look-up structure is built at its first use (the order's sort, the Locate index at the first
        // Locate): timed with the look-ups, and apart as well.
        auto t0 = Clock::now();
        ds.SetIndexFieldNames("EXERC;MES;CONTACONTABIL;ENTIDADE_ZUNT;CODIGO");
        f.orderBuild = Since(t0);
        for (const auto& key : byOrder) f.found += ds.FindKey(key);
        f.findKey = Since(t0);
        t0 = Clock::now();
        f.found += ds.Locate("CONTACONTABIL;ENTIDADE_ZUNT;CODIGO", byOther.back()) ? 0 : -1;
        f.locateBuild = Since(t0);
        for (const auto& key : byOther) f.found += ds.Locate("CONTACONTABIL;ENTIDADE_ZUNT;CODIGO", key);
        f.locate = Since(t0);
        // The same values in a hash map from their text to the row, built from the dataset's rows and
        // searched for the same keys.
        auto text = [](const fb::Value& a, const fb::Value& b, const fb::Value& c) {
            return std::get<std::string>(a) + '\x1f' + std::to_string(std::get<int64_t>(b)) + '\x1f' +
                   std::to_string(std::get<int64_t>(c));
        };
        t0 = Clock::now();
        std::unordered_map<std::string, int> map;
        map.reserve(static_cast<size_t>(n));
        data::Field &conta = ds["CONTACONTABIL"], &entidade = ds["ENTIDADE_ZUNT"], &codigo = ds["CODIGO"];
        for (ds.First(); !ds.Eof(); ds.Next())
            map.emplace(text(conta.AsValue(), entidade.AsValue(), codigo.AsValue()), ds.RecNo());
        f.hashBuild = Since(t0);
        int hits = 0;
        for (const auto& key : byOther) hits += map.count(text(key[0], key[1], key[2])) ? 1 : 0;
        f.hash = Since(t0);
        if (hits != lookups) std::printf("  the hash map missed %d keys!\n", lookups - hits);
    }

    std::printf("%d rows\n insert\n", n);
    Line("prepared INSERT (raw)", f.rawInsert, 0, "rows");
    Line("Append, Post and ApplyUpdates", f.apply, f.rawInsert, "rows");
    Line("  (Append and Post alone)", f.append, 0, "rows");
    Line("BulkInsert, a row per statement", f.bulk, f.rawInsert, "rows");
    Line("BulkInsert, EXECUTE BLOCK of 32", f.block, f.rawInsert, "rows");
    std::printf(" fetch\n");
    Line("raw cursor", f.rawFetch, 0, "rows");
    Line("dataset, buffered", f.buffered, f.rawFetch, "rows");
    Line("dataset, forward-only", f.forward, f.rawFetch, "rows");
    std::printf(" look-up (%d in %d rows, %d found)\n", lookups, n, f.found);
    auto lookup = [&](const char* what, double built, double total) {
        std::printf("  %-34s %7.3f s (built in %.3f s, searched in %.3f s)\n", what, total, built,
                    total - built);
    };
    lookup("order's sort + 17,000 FindKey", f.orderBuild, f.findKey);
    lookup("Locate index + 17,000 Locate", f.locateBuild, f.locate);
    lookup("hash map + 17,000 finds", f.hashBuild, f.hash);
    std::printf(" peak memory %.1f MiB\n", PeakMiB());

    const bool found = f.found == 2 * lookups;
    bool ok = f.forward >= 0.9 * f.rawFetch && f.apply >= 0.8 * f.rawInsert && found;
    // The Locate index exists for the look-ups alone; the order's sort is the view's order as well.
    if (n >= 200000) ok = ok && f.locate < 0.1;
    std::printf(" targets: %s\n\n", ok ? "met" : "NOT MET");
    if (!found) std::printf(" WRONG: the look-ups found %d of %d rows\n\n", f.found, 2 * lookups);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {50000, 200000};
    // Ends non-zero only when a look-up went wrong: a missed speed target is read in the figures.
    bool ok = true;
    for (int n : sizes) ok = Run(n) && ok;
    return ok ? 0 : 1;
}
