// Procedures, EXECUTE BLOCK and the bulk insert path against a real database.
#include <gtest/gtest.h>

#include "fixtures/FixtureDb.h"
#include "platform/data/BulkInsert.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Values.h"

using namespace data;

namespace {

// Checks the ways of running statements other than a plain query, over one database shared by the
// suite. Table W is emptied before each test, so a test can count on finding only its own rows,
// while the procedures stay as created. CONTAS and SEM_ENTRADA return a single set of outputs and
// are executed; SERIE suspends once per row and is selected from.
class StatementsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        std::string file = dir_->Str() + "/s.fdb";
        {
            fb::Attachment att = fb::Attachment::Create(fixtures::Params(file));
            // The procedure bodies contain semicolons, so SET TERM makes ^ the end of a statement
            // while they are created and then restores the semicolon.
            fixtures::RunScript(att, R"(
                CREATE TABLE W (CODIGO INTEGER NOT NULL, MES CHAR(2), CONTA VARCHAR(18), SALDO NUMERIC(15,2),
                                NOME VARCHAR(40), DT DATE);
                SET TERM ^ ;
                CREATE PROCEDURE CONTAS (A NUMERIC(15,2), B INTEGER)
                  RETURNS (SOMA NUMERIC(15,2), PRODUTO NUMERIC(18,2), TEXTO VARCHAR(20)) AS
                BEGIN
                  SOMA = A + B; PRODUTO = A * B; TEXTO = 'feito';
                END^
                CREATE PROCEDURE SEM_ENTRADA RETURNS (N INTEGER) AS BEGIN N = 42; END^
                CREATE PROCEDURE SERIE (ATE INTEGER) RETURNS (N INTEGER, DOBRO INTEGER) AS
                BEGIN
                  N = 1;
                  WHILE (N <= ATE) DO BEGIN DOBRO = 2 * N; SUSPEND; N = N + 1; END
                END^
                SET TERM ; ^
            )");
        }
        db_ = new Database;
        db_->Params = fixtures::Params(file);
    }
    static void TearDownTestSuite() {
        // Closed before the directory that holds its file is deleted.
        delete db_;
        delete dir_;
    }
    // Runs without StartTransaction, so it must be called while no test transaction is open;
    // otherwise the delete would share that transaction's fate.
    void SetUp() override { db_->Execute("DELETE FROM W"); }
    static fixtures::TempDir* dir_;
    static Database* db_;
};
fixtures::TempDir* StatementsTest::dir_;
Database* StatementsTest::db_;

TEST_F(StatementsTest, ExecuteProcedureGivesEveryOutputByName) {
    // Arguments go by position: 10.50 and 3 give the sum 13.50 and the product 31.50, both at
    // scale 2.
    Record r = db_->ExecuteProcedure("CONTAS", {fb::Decimal{1050, 2}, int64_t(3)});
    EXPECT_EQ(r.names, (std::vector<std::string>{"SOMA", "PRODUTO", "TEXTO"}));
    // Looked up in lower case although the server reports SOMA: names match whatever their case,
    // and an unknown one throws instead of yielding NULL.
    EXPECT_EQ(std::get<fb::Decimal>(r["soma"]).ToString(), "13.50");
    EXPECT_EQ(std::get<fb::Decimal>(r["PRODUTO"]).ToString(), "31.50");
    EXPECT_EQ(ToText(r["TEXTO"]), "feito");
    EXPECT_THROW(r["NADA"], DataSetError);
    // With no inputs the argument list can be left out.
    EXPECT_EQ(ToInteger(db_->ExecuteProcedure("SEM_ENTRADA")["N"]), 42);
    // The name is a name, never a piece of SQL.
    EXPECT_THROW(db_->ExecuteProcedure("CONTAS(1,2); DELETE FROM W"), DataSetError);
}

TEST_F(StatementsTest, ASelectableProcedureReadsAsADatasetAndIsNeverWritten) {
    DataSet ds("CdsAux", db_);
    ds.SetCommandText("SELECT * FROM SERIE(:ATE) ORDER BY N DESC");
    ds.SetParam("ATE", int64_t(4));
    ds.Open();
    // SERIE(4) yields N from 1 to 4. Sorted downwards, the first row is N = 4 with DOBRO = 8.
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds["DOBRO"].AsInteger(), 8);
    try {
        // The refusal comes at Edit, before any value can be changed, because the source is a
        // procedure and not a table. Reaching the next line means that no exception was thrown,
        // hence the explicit failure.
        ds.Edit();
        ADD_FAILURE();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(),
                     "CdsAux: o conjunto é somente leitura: SERIE não é uma tabela do banco de dados");
    }
    // The refused Edit must leave the dataset as it was: still browsing, with no pending change.
    EXPECT_EQ(ds.GetState(), State::Browse);
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_F(StatementsTest, ExecuteBlockBodyKeepsItsOwnNames) {
    // :N and :I of the body are the block's variables; :ATE and :MES of the header are parameters.
    db_->Execute(
        "EXECUTE BLOCK (ATE INTEGER = :ATE, MES CHAR(2) = :MES) AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (:I <= :ATE) DO BEGIN INSERT INTO W (CODIGO, MES) VALUES (:I, :MES); I = :I + 1; END END",
        {{"ATE", int64_t(5)}, {"MES", std::string("03")}});
    // The header's ATE of 5 drove the loop and its MES of '03' reached each row, so five matching
    // rows prove that both were bound and the body's names left alone.
    EXPECT_EQ(ToInteger(db_->Scalar("SELECT COUNT(*) FROM W WHERE MES = '03'")), 5);
    DataSet ds("QrGeral", db_);
    ds.SetUnidirectional(true);
    // A block with RETURNS and SUSPEND gives rows, so it can be read like a query. DE occurs in
    // the header and in the body, and only the header's is a parameter.
    ds.SetCommandText(
        "EXECUTE BLOCK (DE INTEGER = :DE) RETURNS (CODIGO INTEGER, TEXTO VARCHAR(10)) AS BEGIN "
        "FOR SELECT CODIGO FROM W WHERE CODIGO >= :DE ORDER BY CODIGO INTO :CODIGO DO BEGIN "
        "TEXTO = 'n:' || :CODIGO; SUSPEND; END END");
    ds.SetParam("DE", int64_t(4));
    ds.Open();
    std::vector<std::string> got;
    for (; !ds.Eof(); ds.Next()) got.push_back(ds["TEXTO"].AsString());
    // The block before left CODIGO 1 to 5; from 4 upwards that leaves two rows.
    EXPECT_EQ(got, (std::vector<std::string>{"n:4", "n:5"}));
}

// A colon name becomes a question mark in a plain query and in the header of EXECUTE BLOCK. In a
// block's body, in a comment and in DDL it stays as it is, because there the server resolves it or
// ignores it. Keywords are recognised in lower case, and after leading blanks or a comment.
TEST(ParseParams, BlocksAndDdlPassAsWritten) {
    struct Case {
        const char* sql;
        const char* sent;
        std::vector<std::string> names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "B"}},
        {"execute block (x int = :x, y varchar(5) = :Y) returns (z int) as begin z = :x; suspend; end",
         "execute block (x int = ?, y varchar(5) = ?) returns (z int) as begin z = :x; suspend; end",
         {"X", "Y"}},
        {"EXECUTE BLOCK AS DECLARE V INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :V; END",
         "EXECUTE BLOCK AS DECLARE V INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :V; END",
         {}},
        {"/* :C */ EXECUTE BLOCK (P BLOB = :P) AS BEGIN END",
         "/* :C */ EXECUTE BLOCK (P BLOB = ?) AS BEGIN END",
         {"P"}},
        {"CREATE PROCEDURE P (A INT) AS BEGIN INSERT INTO T VALUES (:A); END",
         "CREATE PROCEDURE P (A INT) AS BEGIN INSERT INTO T VALUES (:A); END",
         {}},
        {"  recreate trigger T1 for T before insert as begin new.a = :x; end",
         "  recreate trigger T1 for T before insert as begin new.a = :x; end",
         {}},
        {"SELECT CAST(:A AS INTEGER) AS X FROM RDB$DATABASE",
         "SELECT CAST(? AS INTEGER) AS X FROM RDB$DATABASE",
         {"A"}},
    };
    for (auto& c : cases) {
        // Names come back in upper case and in the order of the question marks, so :b is listed as
        // B and the list can be used to bind by position.
        ParsedSql p = ParseParams(c.sql);
        EXPECT_EQ(p.sql, c.sent) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST_F(StatementsTest, BulkInsertWritesEveryRowExactlyInTheCallersTransaction) {
    struct Way {
        const char* name;
        size_t rowsPerBatch;
        // 23 rows go one at a time. 100 rows in batches of 7 make 14 full batches (98 rows) and a
        // rest of 2, which only the final Flush can send.
        int rows;
    } ways[] = {{"one statement per row", 1, 23}, {"EXECUTE BLOCK batches with a rest", 7, 100}};
    for (auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Called by hand because the framework calls it once per test, not per pass; the second
        // pass would otherwise count the first one's 23 rows too.
        SetUp();
        db_->StartTransaction();
        BulkInsert ins(*db_, "W", {"CODIGO", "MES", "CONTA", "SALDO", "NOME", "DT"}, w.rowsPerBatch);
        EXPECT_EQ(ins.RowsPerBatch(), w.rowsPerBatch);
        for (int i = 1; i <= w.rows; ++i) {
            ins.Set(0, int64_t(i));
            // Columns can be set by position, counted from 0, or by name in any case; both reach
            // the same row under construction.
            ins.Set("mes", std::string("03"));
            ins.Set(2, "1111" + std::to_string(i));
            // Row i holds -1.01 times i: negative, and with cents that differ from row to row, so
            // a lost sign, scale or row shows up in the total.
            ins.Set(3, fb::Decimal{-int64_t(i) * 101, 2});
            // A column that was not set goes in as NULL. Row 3 therefore must not inherit the name
            // given to row 2, so Post has to clear the values it took.
            if (i % 3) ins.Set(4, std::string("AÇÃO Nº ") + std::to_string(i));  // every third left NULL
            // The remainder keeps the day between 1 and 28; row 23 gets 24 March and row 100 gets
            // 17 March.
            ins.Set(5, fb::Date{2011, 3, 1 + i % 28});
            ins.Post();
        }
        // Needed before Commit: rows still waiting for a full batch would otherwise be missing
        // from the transaction.
        ins.Flush();
        EXPECT_EQ(ins.Written(), w.rows);
        db_->Commit();
        EXPECT_EQ(ToInteger(db_->Scalar("SELECT COUNT(*) FROM W")), w.rows);
        // The sum of 1 to n is n(n + 1) / 2, so 23 rows give 276 * -1.01 = -278.76 and 100 rows
        // give 5050 * -1.01 = -5100.50.
        EXPECT_EQ(ToText(db_->Scalar("SELECT SUM(SALDO) FROM W")),
                  ToText(fb::Decimal{-101 * int64_t(w.rows) * (w.rows + 1) / 2, 2}));
        // Integer division matches the multiples of 3: 7 among 23 rows, 33 among 100.
        EXPECT_EQ(ToInteger(db_->Scalar("SELECT COUNT(*) FROM W WHERE NOME IS NULL")), w.rows / 3);
        EXPECT_EQ(ToText(db_->Scalar("SELECT NOME FROM W WHERE CODIGO = 2")), "AÇÃO Nº 2");
        EXPECT_EQ(ToText(db_->Scalar("SELECT DT FROM W WHERE CODIGO = :C", {{"C", int64_t(w.rows)}})),
                  ToText(fb::Date{2011, 3, 1 + w.rows % 28}));
    }
}

TEST_F(StatementsTest, BulkInsertNeedsATransactionAndIsUndoneWithIt) {
    BulkInsert ins(*db_, "W", {"CODIGO"});
    ins.Set(0, int64_t(1));
    // Setting values needs no transaction, but Post does, and it refuses instead of starting one
    // itself.
    EXPECT_THROW(ins.Post(), DataSetError);
    db_->StartTransaction();
    ins.Add({int64_t(1)});
    ins.Add({int64_t(2)});
    // Two values for a single column: the number of values has to match the columns given to the
    // constructor.
    EXPECT_THROW(ins.Add({int64_t(3), int64_t(4)}), DataSetError);
    // The same BulkInsert is used again after this, so the object is not tied to one transaction.
    db_->Rollback();
    EXPECT_EQ(ToInteger(db_->Scalar("SELECT COUNT(*) FROM W")), 0);
    db_->StartTransaction();
    EXPECT_THROW(ins.Add({Value{}}), fb::Error);  // CODIGO is NOT NULL: the server's refusal comes through
    db_->Rollback();
    // The table and column names become part of the SQL text and cannot be bound as parameters, so
    // the constructor accepts plain names only. It throws with no transaction open and no row
    // given.
    EXPECT_THROW(BulkInsert(*db_, "W; DROP TABLE W", {"CODIGO"}), DataSetError);
    EXPECT_THROW(BulkInsert(*db_, "W", {"CODIGO) VALUES (1); --"}), DataSetError);
}

}  // namespace
