// Locate and FindKey: indexed look-ups must find exactly what a scan of the view in order finds, through
// edits, appends, deletes, filters and orders.
#include <gtest/gtest.h>

#include <random>

#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

using namespace data;

namespace {

void Fill(DataSet& ds, const std::vector<std::tuple<int64_t, std::string, int64_t>>& rows) {
    for (auto& [k, nome, n] : rows) {
        ds.Append();
        ds["K"] = k;
        ds["NOME"] = nome;
        ds["N"] = n;
        ds.Post();
    }
}

void Memory(DataSet& ds) {
    ds.AddField({"K", FieldType::Integer});
    ds.AddField({"NOME", FieldType::String, 40});
    ds.AddField({"N", FieldType::Integer});
    ds.AddField({"V", FieldType::Decimal, 0, 2});
    ds.CreateDataSet();
}

TEST(Locate, CasesOfValuesOptionsAndOrder) {
    DataSet ds("Mem");
    Memory(ds);
    Fill(ds, {{1, "CÂMARA MUNICIPAL", 5},
              {2, "prefeitura", 7},
              {3, "Câmara", 5},
              {4, "SAÚDE", 9},
              {5, "saúde", 9},
              {6, "", 0}});
    ds.Append();  // a NULL name
    ds["K"] = int64_t(7);
    ds.Post();
    struct Case {
        const char* fields;
        std::vector<Value> values;
        LocateOptions opts;
        int64_t expect;  // K of the row found, 0: none
    } cases[] = {
        {"NOME", {std::string("Câmara")}, {}, 3},
        {"NOME", {std::string("câmara")}, {}, 0},
        {"NOME", {std::string("câmara")}, {true, false}, 3},  // accented letters fold too
        {"NOME", {std::string("câmara")}, {true, true}, 1},   // the first of the prefix in view order
        {"NOME", {std::string("CÂMARA M")}, {false, true}, 1},
        {"NOME", {std::string("SAUDE")}, {true, false}, 0},  // folding keeps the accent
        {"NOME", {std::string("saúde")}, {true, false}, 4},
        {"NOME", {std::string("")}, {}, 6},  // empty text is not NULL
        {"NOME", {Value{}}, {}, 7},          // NULL finds NULL
        {"N;NOME", {int64_t(9), std::string("saúde")}, {}, 5},
        {"N", {std::string("7")}, {}, 2},     // the value taken as the field's type
        {"N", {std::string("sete")}, {}, 0},  // cannot be one: not found
        {"N", {fb::Decimal{700, 2}}, {}, 2},  // 7.00 equals 7
        {"N", {int64_t(8)}, {}, 0},
    };
    for (auto& c : cases) {
        ds.First();
        ds.Next();  // a miss must not move the current row
        bool found = ds.Locate(c.fields, c.values, c.opts);
        SCOPED_TRACE(std::string(c.fields) + " -> " + std::to_string(c.expect));
        EXPECT_EQ(found, c.expect != 0);
        EXPECT_EQ(ds["K"].AsInteger(), c.expect ? c.expect : 2);
    }
    // With an order of other fields the first match is the first in that order.
    ds.SetIndexFieldNames("NOME");
    ASSERT_TRUE(ds.Locate("N", {int64_t(5)}));
    EXPECT_EQ(ds["K"].AsInteger(), 1);  // "CÂMARA MUNICIPAL" < "Câmara"
    ds.AddIndex("desc", "K", true);
    ds.SetIndexName("desc");
    ASSERT_TRUE(ds.Locate("N", {int64_t(9)}));
    EXPECT_EQ(ds["K"].AsInteger(), 5);
    EXPECT_EQ(ds.RecNo(), 3);  // 7, 6, 5
    // FindKey looks up on the fields of the order.
    ds.SetIndexFieldNames("N;NOME");
    ASSERT_TRUE(ds.FindKey({int64_t(9), std::string("SAÚDE")}));
    EXPECT_EQ(ds["K"].AsInteger(), 4);
    ASSERT_TRUE(ds.FindKey({int64_t(7)}));
    EXPECT_EQ(ds["K"].AsInteger(), 2);
    EXPECT_FALSE(ds.FindKey({int64_t(6)}));
    ds.SetIndexFieldNames("");
    EXPECT_THROW(ds.FindKey({int64_t(1)}), DataSetError);
}

// The reference: a scan of the view in order, comparing as Locate does.
int64_t Scan(DataSet& ds, const std::vector<std::string>& fields, const std::vector<Value>& values,
             LocateOptions o) {
    for (ds.First(); !ds.Eof(); ds.Next()) {
        bool ok = true;
        for (size_t k = 0; k < fields.size() && ok; ++k) {
            const Value& have = ds[fields[k]].AsValue();
            auto h = std::get_if<std::string>(&have);
            auto w = std::get_if<std::string>(&values[k]);
            ok = o.partialKey && h && w ? StartsWith(*h, *w, o.caseInsensitive)
                                        : CompareValues(have, values[k], o.caseInsensitive) == 0;
        }
        if (ok) return ds["K"].AsInteger();
    }
    return 0;
}

TEST(Locate, FindsWhatAScanFindsThroughEditsAppendsDeletesFiltersAndOrders) {
    std::mt19937 rng(20110331);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::vector<std::string> names = {"ação", "AÇÃO", "acao", "Ágda", "água", "zé", "ZÉ", "b", ""};
    DataSet ds("Mem");
    Memory(ds);
    int64_t nextK = 1;
    for (int i = 0; i < 300; ++i) {
        ds.Append();
        ds["K"] = nextK++;
        ds["NOME"] = names[pick(static_cast<int>(names.size()))];
        ds["N"] = int64_t(pick(12));
        ds["V"] = fb::Decimal{pick(5) * 50, 2};
        ds.Post();
    }
    ds.AddIndex("desc", "N;NOME", true);
    const std::vector<std::vector<std::string>> lists = {
        {"N"}, {"NOME"}, {"N", "NOME"}, {"V"}, {"NOME", "N"}};
    int lookups = 0, found = 0;
    for (int step = 0; step < 1500; ++step) {
        switch (pick(10)) {
            case 0: {  // edit a row's values
                ds.SetRecNo(1 + pick(std::max(1, ds.RecordCount())));
                if (ds.IsEmpty()) break;
                ds.Edit();
                ds["N"] = int64_t(pick(12));
                ds["NOME"] = names[pick(static_cast<int>(names.size()))];
                ds.Post();
                break;
            }
            case 1:
                ds.Append();
                ds["K"] = nextK++;
                ds["NOME"] = names[pick(static_cast<int>(names.size()))];
                ds["N"] = int64_t(pick(12));
                ds.Post();
                break;
            case 2:
                if (!ds.IsEmpty()) {
                    ds.SetRecNo(1 + pick(ds.RecordCount()));
                    ds.Delete();
                }
                break;
            case 3: {
                int mode = pick(5);
                if (mode == 0)
                    ds.ClearFilter();
                else if (mode == 1)
                    ds.SetFilter([](DataSet& d) { return d["N"].AsInteger() % 3 != 0; });
                else if (mode == 2)
                    ds.SetIndexFieldNames(pick(2) ? "NOME;K" : "N");
                else if (mode == 3)
                    ds.SetIndexName("desc");
                else
                    ds.SetIndexFieldNames("");
                // Whatever the order, the view follows it value by value.
                std::vector<std::pair<std::string, bool>> order;
                if (mode == 2) order = {{ds.IndexFieldNames() == "N" ? "N" : "NOME", false}};
                if (mode == 3) order = {{"N", true}, {"NOME", true}};
                std::vector<Value> prev;
                for (ds.First(); !ds.Eof(); ds.Next()) {
                    std::vector<Value> cur;
                    for (auto& [f, desc] : order) cur.push_back(ds[f].AsValue());
                    for (size_t k = 0; k < cur.size() && !prev.empty(); ++k) {
                        int c = CompareValues(prev[k], cur[k]);
                        if (order[k].second) c = -c;
                        ASSERT_LE(c, 0) << "step " << step << ": out of order at " << order[k].first;
                        if (c < 0) break;
                    }
                    prev = cur;
                }
                break;
            }
            default: {
                const auto& fields = lists[pick(static_cast<int>(lists.size()))];
                std::vector<Value> values;
                std::string joined;
                for (auto& f : fields) {
                    joined += (joined.empty() ? "" : ";") + f;
                    if (f == "N")
                        values.push_back(int64_t(pick(12)));
                    else if (f == "V")
                        values.push_back(fb::Decimal{pick(5) * 5, 1});
                    else
                        values.push_back(
                            names[pick(static_cast<int>(names.size()))].substr(0, pick(3) ? 99 : 1));
                }
                LocateOptions o{pick(2) == 1, fields.size() == 1 && pick(3) == 0};
                int64_t expect = Scan(ds, fields, values, o);
                ds.First();
                bool hit = ds.Locate(joined, values, o);
                ++lookups;
                found += hit;
                ASSERT_EQ(hit, expect != 0) << "step " << step << " " << joined;
                if (hit) {
                    ASSERT_EQ(ds["K"].AsInteger(), expect) << "step " << step << " " << joined;
                }
            }
        }
    }
    EXPECT_GT(found, lookups / 4);  // the walk found rows often enough to mean something
    EXPECT_LT(found, lookups);
}

TEST(Locate, AnIndexOverKeysThatShareTheirFirstBytesFollowsThousandsOfChanges) {
    // Every name begins the same way, so the index tells rows apart only after those bytes; then more changes
    // than the index keeps beside its build make it build again.
    DataSet ds("Mem");
    Memory(ds);
    const int n = 6000;
    auto name = [](int i) { return "PREFEITURA MUNICIPAL DE VAROZA " + std::to_string(100000 + i * 7 % n); };
    for (int i = 0; i < n; ++i) Fill(ds, {{i + 1, name(i), i % 5}});
    auto check = [&](const char* when) {
        const std::vector<std::pair<std::string, bool>> probes = {
            {name(17), false},
            {name(n - 1), false},
            {"PREFEITURA MUNICIPAL DE VAROZA 10001", true},  // longer than what every key shares
            {"PREF", true},                                  // shorter
            {"PREFEITURA MUNICIPAL DE VAROZA", false},       // all of it, but no key is only that
            {"PREFEITURA A", false},                         // below inside the shared part
            {"PREFEITURA Z", true},                          // above inside it
            {"ZZ", false},
        };
        for (const auto& [probe, partial] : probes) {
            SCOPED_TRACE(std::string(when) + ": " + probe);
            LocateOptions o{false, partial};
            int64_t expect = Scan(ds, {"NOME"}, {probe}, o);
            ds.First();
            EXPECT_EQ(ds.Locate("NOME", {probe}, o), expect != 0);
            if (expect) {
                EXPECT_EQ(ds["K"].AsInteger(), expect);
            }
        }
    };
    check("built");
    for (int i = 0; i < n - 500; ++i) {  // renamed, each to a name another row had
        ds.SetRecNo(i + 1);
        ds.Edit();
        ds["NOME"] = name(i + 3);
        ds.Post();
        if (i == 100) check("a few changes");
    }
    check("many changes");
}

}  // namespace
