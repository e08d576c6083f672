// ApplyUpdates against a real database: which rows a change reaches, what it refuses, what comes back, and
// what the change log keeps while the writing transaction is open.
#include <gtest/gtest.h>

#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Values.h"

using namespace data;

namespace {

const char* kTables = R"(
    CREATE TABLE K2 (A INTEGER NOT NULL, B INTEGER NOT NULL, V VARCHAR(20), PRIMARY KEY (A, B));
    CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));
    CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI_ID INTEGER, NOME VARCHAR(20));
    CREATE TABLE SEMCHAVE (C INTEGER, V VARCHAR(20));
    CREATE TABLE DATADO (ID INTEGER NOT NULL PRIMARY KEY, DT DATE, NOME VARCHAR(20));
    CREATE TABLE UNICO (COD VARCHAR(5) NOT NULL UNIQUE, NOME VARCHAR(20));
    CREATE GENERATOR G_AUTO;
    CREATE TABLE AUTO (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));
    SET TERM ^ ;
    CREATE TRIGGER AUTO_BI FOR AUTO BEFORE INSERT AS
    BEGIN
      IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(G_AUTO, 1);
    END^
    SET TERM ; ^
)";

class ApplyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        std::string file = dir_->Str() + "/a.fdb";
        {
            fb::Attachment att = fb::Attachment::Create(fixtures::Params(file));
            fixtures::RunScript(att, kTables);
        }
        db_ = new Database;
        db_->Params = fixtures::Params(file);
    }
    static void TearDownTestSuite() {
        delete db_;
        delete dir_;
    }
    void SetUp() override {
        for (const char* t : {"K2", "PAI", "FILHO", "SEMCHAVE", "DATADO", "UNICO", "AUTO"})
            db_->Execute(std::string("DELETE FROM ") + t);
        db_->Execute("INSERT INTO K2 VALUES (1, 1, 'x')");
        db_->Execute("INSERT INTO K2 VALUES (2, 1, 'x')");
        db_->Execute("INSERT INTO K2 VALUES (3, 1, 'x')");
        db_->Execute("INSERT INTO K2 VALUES (1, 2, 'y')");
        db_->Execute("INSERT INTO PAI VALUES (10, 'PAI DEZ')");
        db_->Execute("INSERT INTO FILHO VALUES (77, 10, 'FILHO')");
        db_->Execute("INSERT INTO SEMCHAVE VALUES (1, 'dup')");
        db_->Execute("INSERT INTO SEMCHAVE VALUES (1, 'dup')");
        db_->Execute("INSERT INTO SEMCHAVE VALUES (2, 'one')");
        db_->Execute("INSERT INTO DATADO VALUES (1, '2011-03-15', 'MARCO')");
        db_->Execute("INSERT INTO UNICO VALUES ('A', 'ALFA')");
    }
    // The table's rows as text, in a fixed order: what a change left in the database.
    static std::string Rows(const std::string& select) {
        DataSet q("Q", db_);
        q.SetCommandText(select);
        q.Open();
        std::string out;
        for (; !q.Eof(); q.Next()) {
            for (size_t i = 0; i < q.FieldCount(); ++i) out += (i ? "," : "") + q.Fields(i).AsString();
            out += ";";
        }
        return out;
    }
    static fixtures::TempDir* dir_;
    static Database* db_;
};
fixtures::TempDir* ApplyTest::dir_;
Database* ApplyTest::db_;

// One change through a dataset: the row found by a field's value is edited (or deleted), then applied.
struct Change {
    const char* name;
    const char* select;     // the dataset's statement
    const char* findField;  // the row to change
    Value findValue;
    const char* setField;  // nullptr: delete the row
    Value setValue;
    enum Outcome { Written, Refused, UpdateFails } outcome;
    const char* check;     // statement whose rows must read...
    const char* expected;  // ...like this afterwards
};

TEST_F(ApplyTest, EachChangeReachesExactlyItsRowOrNothing) {
    const Change cases[] = {
        // A key column missing from the statement: nothing is written, the log is kept.
        {"edit with part of the key", "SELECT A, V FROM K2 WHERE B = 1", "A", int64_t(1), "V",
         std::string("z"), Change::Refused, "SELECT A, B, V FROM K2 ORDER BY A, B",
         "1,1,x;1,2,y;2,1,x;3,1,x;"},
        {"delete with part of the key",
         "SELECT A, V FROM K2 WHERE B = 1",
         "A",
         int64_t(1),
         nullptr,
         {},
         Change::Refused,
         "SELECT A, B, V FROM K2 ORDER BY A, B",
         "1,1,x;1,2,y;2,1,x;3,1,x;"},
        // The whole key, in another order and with an alias over another column: exactly one row.
        {"whole key", "SELECT V, B, A FROM K2", "V", std::string("y"), "V", std::string("w"), Change::Written,
         "SELECT A, B, V FROM K2 ORDER BY A, B", "1,1,x;1,2,w;2,1,x;3,1,x;"},
        // A join that selects ID twice: the parent's row is found by the parent's ID, never the child's.
        {"join, parent's column", "SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID", "ID",
         int64_t(10), "NOME", std::string("NOVO"), Change::Written, "SELECT ID, NOME FROM PAI", "10,NOVO;"},
        {"join, child's column is not written",
         "SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID", "ID", int64_t(10), "NOME_1",
         std::string("NAO GRAVA"), Change::Written, "SELECT P.NOME, F.NOME FROM PAI P, FILHO F",
         "PAI DEZ,FILHO;"},
        {"join, delete removes the first table's row only",
         "SELECT FILHO.*, PAI.* FROM FILHO JOIN PAI ON FILHO.PAI_ID = PAI.ID",
         "ID",
         int64_t(77),
         nullptr,
         {},
         Change::Written,
         "SELECT (SELECT COUNT(*) FROM PAI), COUNT(*) FROM FILHO",
         "1,0;"},
        // A table without key, two equal rows: the change would touch both and is undone.
        {"no key, two equal rows", "SELECT * FROM SEMCHAVE", "V", std::string("dup"), "V",
         std::string("um so"), Change::UpdateFails, "SELECT C, V FROM SEMCHAVE ORDER BY C, V",
         "1,dup;1,dup;2,one;"},
        {"no key, delete of two equal rows",
         "SELECT * FROM SEMCHAVE",
         "V",
         std::string("dup"),
         nullptr,
         {},
         Change::UpdateFails,
         "SELECT C, V FROM SEMCHAVE ORDER BY C, V",
         "1,dup;1,dup;2,one;"},
        {"no key, a row of its own", "SELECT * FROM SEMCHAVE", "V", std::string("one"), "V",
         std::string("ONE"), Change::Written, "SELECT C, V FROM SEMCHAVE ORDER BY C, V",
         "1,dup;1,dup;2,ONE;"},
        // The update table comes from the server's description, not from the words of the statement.
        {"function with FROM before the table", "SELECT ID, EXTRACT(MONTH FROM DT) AS MES, NOME FROM DATADO",
         "ID", int64_t(1), "NOME", std::string("ABRIL"), Change::Written, "SELECT ID, NOME FROM DATADO",
         "1,ABRIL;"},
        // An alias is written under its column's name.
        {"alias", "SELECT ID, NOME AS DESCRICAO FROM DATADO", "ID", int64_t(1), "DESCRICAO",
         std::string("MAIO"), Change::Written, "SELECT ID, NOME FROM DATADO", "1,MAIO;"},
        // An expression has no column: it is never written.
        {"expression", "SELECT ID, NOME || '!' AS GRITO, NOME FROM DATADO", "ID", int64_t(1), "GRITO",
         std::string("X!"), Change::Written, "SELECT ID, NOME FROM DATADO", "1,MARCO;"},
        // A unique key (no primary key) finds its row.
        {"unique key", "SELECT COD, NOME FROM UNICO", "COD", std::string("A"), "NOME", std::string("ALPHA"),
         Change::Written, "SELECT COD, NOME FROM UNICO", "A,ALPHA;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        DataSet ds("CdsAux", db_);
        ds.SetCommandText(c.select);
        ds.Open();
        ASSERT_TRUE(ds.Locate(c.findField, {c.findValue}));
        if (c.setField) {
            ds.Edit();
            ds[c.setField] = c.setValue;
            ds.Post();
        } else {
            ds.Delete();
        }
        std::vector<UpdateError> seen;
        ds.OnReconcileError = [&](DataSet&, const UpdateError& e) {
            seen.push_back(e);
            return ReconcileAction::Skip;
        };
        switch (c.outcome) {
            case Change::Refused:
                EXPECT_THROW(ds.ApplyUpdates(-1), DataSetError);
                EXPECT_EQ(ds.ChangeCount(), 1);
                break;
            case Change::UpdateFails:
                EXPECT_EQ(ds.ApplyUpdates(-1), 1);
                ASSERT_EQ(seen.size(), 1u);
                EXPECT_NE(seen[0].statement.find("SEMCHAVE"), std::string::npos) << seen[0].statement;
                EXPECT_EQ(seen[0].statement.find("dup"), std::string::npos);  // values are bound, never shown
                EXPECT_EQ(ds.ChangeCount(), 1);
                break;
            case Change::Written:
                EXPECT_EQ(ds.ApplyUpdates(-1), 0);
                EXPECT_TRUE(seen.empty());
                EXPECT_EQ(ds.ChangeCount(), 0);
                break;
        }
        EXPECT_EQ(Rows(c.check), c.expected);
        EXPECT_FALSE(db_->InTransaction());
    }
}

TEST_F(ApplyTest, AJoinNamesTheSecondIdApartAndWritesTheFirstTable) {
    DataSet ds("CdsAux", db_);
    ds.SetCommandText("SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID");
    ds.Open();
    std::vector<std::string> names;
    for (size_t i = 0; i < ds.FieldCount(); ++i) names.push_back(ds.Fields(i).FieldName());
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "NOME", "ID_1", "PAI_ID", "NOME_1"}));
    EXPECT_EQ(ds["ID"].AsInteger(), 10);
    EXPECT_EQ(ds["ID_1"].AsInteger(), 77);
}

TEST_F(ApplyTest, AnInsertReadsBackTheKeyTheDatabaseGaveIt) {
    DataSet ds("CdsTabela", db_);
    ds.SetCommandText("SELECT * FROM AUTO WHERE CODIGO = -1");
    ds.Open();
    for (const char* nome : {"PRIMEIRO", "SEGUNDO"}) {
        ds.Append();
        ds["CODIGO"] = int64_t(0);  // the trigger numbers the row
        ds["NOME"] = std::string(nome);
        ds.Post();
    }
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    ds.First();
    int64_t first = ds["CODIGO"].AsInteger();
    EXPECT_GT(first, 0);
    ds.Next();
    EXPECT_EQ(ds["CODIGO"].AsInteger(), first + 1);
    // A later edit of the row finds it by the key it really has.
    ds.Edit();
    ds["NOME"] = std::string("ALTERADO");
    ds.Post();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(Rows("SELECT NOME FROM AUTO ORDER BY CODIGO"), "PRIMEIRO;ALTERADO;");
    EXPECT_TRUE(ds.FindField("CODIGO"));
    EXPECT_TRUE(ds.Locate("CODIGO", {first + 1}));
}

TEST_F(ApplyTest, RowsWrittenInTheCallersTransactionStayInTheLogUntilItCommits) {
    auto edit = [](DataSet& ds) {
        ds.Locate("V", {std::string("y")});
        ds.Edit();
        ds["V"] = std::string("editado");
        ds.Post();
        ds.Locate("A;B", {int64_t(3), int64_t(1)});
        ds.Delete();
        ds.Append();
        ds["A"] = int64_t(9);
        ds["B"] = int64_t(9);
        ds["V"] = std::string("novo");
        ds.Post();
    };
    const std::string before = "1,1,x;1,2,y;2,1,x;3,1,x;";
    const std::string after = "1,1,x;1,2,editado;2,1,x;9,9,novo;";
    DataSet ds("CdsAux", db_);
    ds.SetCommandText("SELECT * FROM K2");
    ds.Open();
    edit(ds);

    // A clean apply, then the caller rolls back (another writer of the same save failed): nothing is lost.
    db_->StartTransaction();
    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(ds.ChangeCount(), 0);  // written, waiting for the commit
    db_->Rollback();
    EXPECT_EQ(Rows("SELECT A, B, V FROM K2 ORDER BY A, B"), before);
    EXPECT_EQ(ds.ChangeCount(), 3);
    EXPECT_EQ(ds.RecordCount(), 4);

    // Applied twice in one transaction (more edits in between), then committed: each change written once.
    db_->StartTransaction();
    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
    ds.Locate("V", {std::string("novo")});
    ds.Edit();
    ds["V"] = std::string("novo2");
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 1);
    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
    db_->Commit();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(Rows("SELECT A, B, V FROM K2 ORDER BY A, B"), "1,1,x;1,2,editado;2,1,x;9,9,novo2;");

    // Written, then edited again and deleted, then rolled back: the insert and its delete cancel out.
    SetUp();
    DataSet again("CdsAux", db_);
    again.SetCommandText("SELECT * FROM K2");
    again.Open();
    edit(again);
    db_->StartTransaction();
    EXPECT_EQ(again.ApplyUpdates(-1), 0);
    EXPECT_EQ(Rows("SELECT A, B, V FROM K2 ORDER BY A, B"), after);
    again.Locate("V", {std::string("novo")});
    again.Delete();
    again.Locate("V", {std::string("editado")});
    again.Edit();
    again["V"] = std::string("outra vez");
    again.Post();
    db_->Rollback();
    EXPECT_EQ(again.ChangeCount(), 2);  // the edit (now "outra vez") and the delete of 3,1
    EXPECT_EQ(again.ApplyUpdates(-1), 0);
    EXPECT_EQ(Rows("SELECT A, B, V FROM K2 ORDER BY A, B"), "1,1,x;1,2,outra vez;2,1,x;");
}

TEST_F(ApplyTest, AKeyOfTheCallersChoiceThatIsNotUniqueIsGuarded) {
    // The key the caller declares (InKey) is the WHERE; it is not a key of the table, so a change that
    // would reach two rows is undone.
    DataSet ds("CdsCatec", db_);
    ds.SetCommandText("SELECT B, A, V FROM K2");
    ds.Open();
    ds.SetProviderFlags("B", InUpdate | InWhere | InKey);
    ds.Locate("A;B", {int64_t(2), int64_t(1)});
    ds.Edit();
    ds["V"] = std::string("so um?");
    ds.Post();
    int errors = 0;
    ds.OnReconcileError = [&](DataSet&, const UpdateError&) {
        ++errors;
        return ReconcileAction::Skip;
    };
    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
    EXPECT_EQ(Rows("SELECT A, B, V FROM K2 ORDER BY A, B"), "1,1,x;1,2,y;2,1,x;3,1,x;");
}

}  // namespace
