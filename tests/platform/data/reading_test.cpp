// Reading: forward-only scans beside the writers, read-only transactions, counts, the statement cache, and
// how values read (exact decimals, NULL told apart on request).
#include <gtest/gtest.h>

#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Values.h"

using namespace data;

namespace {

// Builds one database for the whole suite and keeps one Database open on it, so the tests share
// rows as well as the connection. A test that writes to M has to roll back or put the old values
// back, since the counts checked elsewhere (42 rows in all, 10 in group 1, 2 in group 9) rest on
// the rows loaded here.
class ReadingTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        std::string file = dir_->Str() + "/r.fdb";
        {
            // The creating attachment lives only in this inner block, so it is gone before the
            // suite's own Database connects to the same file.
            fb::Attachment att = fb::Attachment::Create(fixtures::Params(file));
            fixtures::RunScript(att, R"(
                CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER, VALOR NUMERIC(18,4),
                                TXT VARCHAR(10), DT DATE, FLAG BOOLEAN);
            )");
        }
        db_ = new Database;
        db_->Params = fixtures::Params(file);
        // The load is one transaction, committed at the end: the forward-only readers work in
        // transactions of their own and see only what is committed.
        db_->StartTransaction();
        // GRUPO cycles through 1, 2, 3, 0, giving each of those groups 10 rows. VALOR is i * 12345
        // units at scale 4, so row 3 holds 37035 units, which is 3.7035.
        for (int i = 1; i <= 40; ++i)
            db_->Execute("INSERT INTO M (ID, GRUPO, VALOR) VALUES (:I, :G, :V)",
                         {{"I", int64_t(i)}, {"G", int64_t(i % 4)}, {"V", fb::Decimal{i * 12345, 4}}});
        // Rows 100 and 101 are a pair: the first holds zero, empty text and FALSE, the second
        // leaves the same columns NULL. Group 9 is theirs alone, so a test can select just the
        // two.
        db_->Execute(
            "INSERT INTO M (ID, GRUPO, VALOR, TXT, DT, FLAG) VALUES (100, 9, 0, '', '2011-02-28', FALSE)");
        db_->Execute("INSERT INTO M (ID, GRUPO) VALUES (101, 9)");
        db_->Commit();
    }
    static void TearDownTestSuite() {
        // The connection goes first because its database file lies inside the directory that dir_
        // stands for.
        delete db_;
        delete dir_;
    }
    static fixtures::TempDir* dir_;
    static Database* db_;
};
fixtures::TempDir* ReadingTest::dir_;
Database* ReadingTest::db_;

// The scan has to keep its place although the same connection starts and ends four writing
// transactions around it. If the reader shared the writers' transaction, the first Rollback at row
// 10 would end the scan with it.
TEST_F(ReadingTest, AForwardOnlyScanOutlivesTheWritersCommitsAndRollbacks) {
    DataSet scan("QrGeral", db_);
    scan.SetUnidirectional(true);
    scan.SetCommandText("SELECT ID FROM M WHERE ID <= 40 ORDER BY ID");
    scan.Open();
    int n = 0;
    for (; !scan.Eof(); scan.Next()) {
        ++n;
        if (n % 10 == 0) {  // the writers work and end their transactions while the scan is half read
            db_->StartTransaction();
            db_->Execute("UPDATE M SET TXT = 'lido' WHERE ID = :I", {{"I", int64_t(n)}});
            // Rows 20 and 40 are committed, rows 10 and 30 rolled back, which is why exactly 2
            // rows carry the text afterwards.
            if (n % 20 == 0)
                db_->Commit();
            else
                db_->Rollback();
        }
    }
    EXPECT_EQ(n, 40);
    EXPECT_EQ(ToInteger(db_->Scalar("SELECT COUNT(*) FROM M WHERE TXT = 'lido'")), 2);
    // These rows started with TXT NULL; the two committed updates are undone because the table is
    // shared by the suite.
    db_->Execute("UPDATE M SET TXT = NULL WHERE ID <= 40");
}

TEST_F(ReadingTest, ReadersRunInReadOnlyTransactions) {
    // What the server says of the transactions of this connection while a scan is open, seen from the
    // writers' transaction.
    DataSet scan("QrGeral", db_);
    scan.SetUnidirectional(true);
    scan.SetCommandText("SELECT ID FROM M");
    scan.Open();
    // Opened before the monitoring query so that the query runs in this transaction and can leave
    // itself out through CURRENT_TRANSACTION. What remains for this connection is the scan's
    // transaction.
    db_->StartTransaction();
    DataSet mon("QrAux", db_);
    mon.SetCommandText(
        "SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
        "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION");
    mon.Open();
    // One row means the open scan accounts for a single transaction besides the writers'. The
    // assertion stops the test here if there is none, as the next line reads a field of that row.
    ASSERT_EQ(mon.RecordCount(), 1);
    EXPECT_EQ(mon["MON$READ_ONLY"].AsInteger(), 1);
    mon.Close();
    db_->Rollback();
    // Nothing can be written through a reader's transaction by mistake.
    fb::Transaction reader = db_->Attachment().Start(fb::Attachment::Access::ReadOnly);
    EXPECT_THROW(db_->Attachment().Execute(reader, "UPDATE M SET TXT = 'x' WHERE ID = 1"), fb::Error);
}

// A read row by row: the columns named as a dataset names its fields, every row in the statement's order,
// the writers' own rows seen inside their transaction; a statement that fails leaves the connection usable,
// and what the row handler throws reaches the caller as it was thrown.
TEST_F(ReadingTest, EachRowReadsEveryRowInOrderInTheWritersTransaction) {
    std::vector<std::string> nomes;
    std::vector<std::pair<int64_t, std::string>> lidas;
    // Runs the same read each time it is called, so the calls differ only in the transaction state
    // around them. Rows are appended, hence the clearing first; NULL is recorded as a marker to
    // keep it apart from empty text.
    auto le = [&] {
        nomes.clear();
        lidas.clear();
        db_->EachRow(
            "SELECT ID, GRUPO AS ID, TXT FROM M WHERE GRUPO = :G ORDER BY 1 DESC", {{"G", int64_t(9)}},
            [&](const std::vector<std::string>& n) { nomes = n; },
            [&](const std::vector<fb::Value>& v) {
                // Leaves only this row's handler when it fails, which is enough to keep the
                // indexes below within the vector.
                ASSERT_EQ(v.size(), 3u);
                lidas.emplace_back(ToInteger(v[0]), fb::IsNull(v[2]) ? "<NULL>" : ToText(v[2]));
            });
    };
    le();
    // Both of the first two columns are called ID in the SQL; the second is reported as ID_1, so
    // names stay distinct.
    EXPECT_EQ(nomes, (std::vector<std::string>{"ID", "ID_1", "TXT"}));
    EXPECT_EQ(lidas, (std::vector<std::pair<int64_t, std::string>>{{101, "<NULL>"}, {100, ""}}));

    // Row 102 is not committed when it is read, so seeing it shows that EachRow joins the open
    // transaction. After the rollback the same read is back to two rows.
    db_->StartTransaction();
    db_->Execute("INSERT INTO M (ID, GRUPO, TXT) VALUES (102, 9, 'novo')");
    le();
    EXPECT_EQ(lidas.size(), 3u);
    EXPECT_EQ(lidas.front(), (std::pair<int64_t, std::string>{102, "novo"}));
    db_->Rollback();
    le();
    EXPECT_EQ(lidas.size(), 2u);

    EXPECT_ANY_THROW(db_->EachRow("SELECT NAO_HA FROM M", {}, nullptr, [](const std::vector<fb::Value>&) {}));
    // Deliberately unrelated to std::exception: it can be caught by this type only if EachRow lets
    // it through without wrapping it.
    struct Parou {};
    int vistas = 0;
    EXPECT_THROW(db_->EachRow("SELECT ID FROM M ORDER BY ID", {}, nullptr,
                              [&](const std::vector<fb::Value>&) {
                                  if (++vistas == 2) throw Parou{};
                              }),
                 Parou);
    // The throw came on the second row and no third was delivered.
    EXPECT_EQ(vistas, 2);
    // Run after both failures, this shows the connection still works, and 40 + 2 rows shows that
    // nothing was left behind.
    EXPECT_EQ(ToInteger(db_->Scalar("SELECT COUNT(*) FROM M")), 42);
}

TEST_F(ReadingTest, RecordCountOfAForwardOnlyReadIsTheStatementsRowCount) {
    DataSet scan("QrGeral", db_);
    scan.SetUnidirectional(true);
    scan.SetCommandText("SELECT ID FROM M WHERE GRUPO = :G ORDER BY ID");
    scan.SetParam("G", int64_t(1));
    scan.Open();
    // Group 1 holds IDs 1, 5, 9 up to 37, ten rows. The count is complete while the scan stands on
    // the first of them and does not move with Next, so it is not a tally of rows fetched.
    EXPECT_EQ(scan.RecordCount(), 10);
    scan.Next();
    EXPECT_EQ(scan.RecordCount(), 10);
    DataSet empty("QrGeral", db_);
    empty.SetUnidirectional(true);
    // A statement that opens with WITH instead of SELECT must be countable too; no ID is below 0,
    // so the count is 0 and the scan starts at its end.
    empty.SetCommandText("WITH X AS (SELECT * FROM M) SELECT * FROM X WHERE ID < 0");
    empty.Open();
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_TRUE(empty.Eof());
}

TEST_F(ReadingTest, TheStatementCacheKeepsABoundedNumberAndFreesWhatItDrops) {
    auto serverStatements = [] {
        return ToInteger(
            db_->Scalar("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    };
    int64_t before = serverStatements();
    // The number is written into the text, making 400 different statements; as a parameter it
    // would be one statement prepared once.
    for (int i = 0; i < 400; ++i) db_->Scalar("SELECT " + std::to_string(i) + " FROM RDB$DATABASE");
    EXPECT_EQ(db_->PreparedCount(), Database::kPreparedKept);
    int64_t after = serverStatements();
    // Compares what the server itself holds, not just the cache's own count: dropped entries that
    // were not freed there would push this towards 400.
    EXPECT_LE(after, static_cast<int64_t>(Database::kPreparedKept) + 2);
    EXPECT_GE(after, before);
    // A statement in use survives being dropped from the cache.
    auto held = db_->Prepared("SELECT ID FROM M WHERE ID = ?");
    // Numbering from 1000 avoids the texts of the first loop, so these are all new entries that
    // press on the cache.
    for (int i = 0; i < 300; ++i) db_->Scalar("SELECT " + std::to_string(1000 + i) + " FROM RDB$DATABASE");
    held->Bind(0, int64_t(7));
    // Another statement runs between the binding and the opening of the held one; the bound 7 must
    // still be there at Open.
    EXPECT_EQ(ToInteger(db_->Scalar("SELECT 7 FROM RDB$DATABASE")), 7);
    fb::Transaction t = db_->Attachment().Start(fb::Attachment::Access::ReadOnly);
    fb::Cursor c = held->Open(t);
    std::vector<fb::Value> row;
    ASSERT_TRUE(c.Fetch(row));
    EXPECT_EQ(std::get<int64_t>(row[0]), 7);
}

TEST_F(ReadingTest, DecimalsReadAtTheirOwnScaleAndNullCanBeToldApart) {
    DataSet ds("CdsAux", db_);
    // One row for each situation, in this order: an ordinary value, zeros and empties, NULLs.
    ds.SetCommandText("SELECT * FROM M WHERE ID IN (3, 100, 101) ORDER BY ID");
    ds.Open();
    EXPECT_EQ(ds["VALOR"].AsDecimal().ToString(), "3.7035");  // NUMERIC(18,4): four decimals, not two
    EXPECT_EQ(ds["VALOR"].AsDecimal(2).ToString(), "3.70");
    EXPECT_EQ(ds["ID"].AsDecimal().ToString(), "3");
    ds.Next();  // zeros and empty text
    EXPECT_EQ(ds["VALOR"].DecimalOrNull()->ToString(), "0.0000");
    EXPECT_EQ(ds["TXT"].StringOrNull(), std::optional<std::string>(""));
    EXPECT_EQ(ds["DT"].DateOrNull(), (std::optional<fb::Date>(fb::Date{2011, 2, 28})));
    EXPECT_EQ(ds["FLAG"].BooleanOrNull(), std::optional<bool>(false));
    ds.Next();  // NULLs: the ordinary readings say "" and 0, the strict ones say NULL
    EXPECT_EQ(ds["TXT"].AsString(), "");
    EXPECT_EQ(ds["VALOR"].AsDecimal().units, 0);
    EXPECT_FALSE(ds["TXT"].StringOrNull());
    EXPECT_FALSE(ds["VALOR"].DecimalOrNull());
    // On the NULL row GRUPO does have a value, so the strict readings are also checked for not
    // answering NULL too often.
    EXPECT_FALSE(ds["GRUPO"].IsNull());
    EXPECT_EQ(ds["GRUPO"].IntegerOrNull(), std::optional<int64_t>(9));
    EXPECT_FALSE(ds["DT"].DateOrNull());
    EXPECT_FALSE(ds["DT"].DateTimeOrNull());
    EXPECT_FALSE(ds["VALOR"].FloatOrNull());
    EXPECT_FALSE(ds["FLAG"].BooleanOrNull());
}

TEST_F(ReadingTest, ACursorEndsWithItsTransactionAndSaysSo) {
    fb::Attachment& att = db_->Attachment();
    fb::Transaction t = att.Start(fb::Attachment::Access::ReadOnly);
    fb::Statement st = att.Prepare(t, "SELECT ID FROM M ORDER BY ID");
    fb::Cursor c = st.Open(t);
    std::vector<fb::Value> row;
    ASSERT_TRUE(c.Fetch(row));
    // The cursor was opened in this transaction and ends with it. Fetch must then raise an error,
    // since returning false would look like a normal end of the rows.
    t.Commit();
    EXPECT_THROW(c.Fetch(row), fb::Error);
    // A statement whose connection closed refuses to run instead of using freed handles.
    Database other;
    other.Params = db_->Params;
    // Nothing opened this Database beforehand; asking for its attachment is what connects it.
    fb::Transaction ot = other.Attachment().Start();
    fb::Statement os = other.Attachment().Prepare(ot, "SELECT COUNT(*) FROM M");
    other.Close();
    EXPECT_FALSE(ot.Active());
    EXPECT_THROW(os.Open(ot), fb::Error);
    // A transaction that was never started, given to a statement whose connection is gone: Execute
    // refuses just as Open does.
    fb::Transaction fresh;
    EXPECT_THROW(os.Execute(fresh), fb::Error);
}

}  // namespace
