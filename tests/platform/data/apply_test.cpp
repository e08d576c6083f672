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
    CREATE TABLE NULUNI (COD VARCHAR(5) UNIQUE, NOME VARCHAR(20));
    CREATE TABLE SEMCHAVE2 (C INTEGER, F DOUBLE PRECISION, B BLOB SUB_TYPE TEXT);
    CREATE TABLE CONTA (ID INTEGER NOT NULL PRIMARY KEY, DEBIT NUMERIC(15,2), NOME VARCHAR(20));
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
        for (const char* t :
             {"K2", "PAI", "FILHO", "SEMCHAVE", "DATADO", "UNICO", "AUTO", "NULUNI", "SEMCHAVE2", "CONTA"})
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
        db_->Execute("INSERT INTO NULUNI VALUES (NULL, 'x')");
        db_->Execute("INSERT INTO NULUNI VALUES (NULL, 'x')");
        db_->Execute("INSERT INTO NULUNI VALUES ('B', 'x')");
        db_->Execute("INSERT INTO SEMCHAVE2 VALUES (1, 1.5, 'um')");
        db_->Execute("INSERT INTO SEMCHAVE2 VALUES (1, 2.5, 'dois')");
        db_->Execute("INSERT INTO CONTA VALUES (1, 10.50, 'CAIXA')");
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
    const char* select;       // the dataset's statement
    const char* updateTable;  // SetUpdateTable, when not nullptr
    const char* findField;    // the row to change
    Value findValue;
    const char* setField;  // nullptr: delete the row
    Value setValue;
    enum Outcome {
        Written,        // ApplyUpdates writes it, 0 errors
        Refused,        // ApplyUpdates refuses before writing anything
        UpdateFails,    // the row's change is an update error, the database as before
        RefusedAtEdit,  // the edit (or delete) itself is refused
    } outcome;
    const char* message;   // part of the error's text (Refused, UpdateFails, RefusedAtEdit)
    const char* check;     // statement whose rows must read...
    const char* expected;  // ...like this afterwards
};

const char* kK2 = "SELECT A, B, V FROM K2 ORDER BY A, B";
const char* kK2Rows = "1,1,x;1,2,y;2,1,x;3,1,x;";

TEST_F(ApplyTest, EachChangeReachesExactlyItsRowOrNothing) {
    const Change cases[] = {
        // A key column missing from the statement: nothing is written, the log is kept.
        {"edit with part of the key", "SELECT A, V FROM K2 WHERE B = 1", nullptr, "A", int64_t(1), "V",
         std::string("z"), Change::Refused, "a coluna B da chave", kK2, kK2Rows},
        {"delete with part of the key",
         "SELECT A, V FROM K2 WHERE B = 1",
         nullptr,
         "A",
         int64_t(1),
         nullptr,
         {},
         Change::Refused,
         "a coluna B da chave",
         kK2,
         kK2Rows},
        // The whole key, in another order and with an alias over another column: exactly one row.
        {"whole key", "SELECT V, B, A FROM K2", nullptr, "V", std::string("y"), "V", std::string("w"),
         Change::Written, "", kK2, "1,1,x;1,2,w;2,1,x;3,1,x;"},
        // A join that selects ID twice: the parent's row is found by the parent's ID, never the child's.
        {"join, parent's column", "SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID",
         nullptr, "ID", int64_t(10), "NOME", std::string("NOVO"), Change::Written, "",
         "SELECT ID, NOME FROM PAI", "10,NOVO;"},
        {"join, the other table's column",
         "SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID", nullptr, "ID", int64_t(10),
         "NOME_1", std::string("NAO GRAVA"), Change::RefusedAtEdit,
         "o campo NOME_1 não pode ser alterado: vem da tabela FILHO, não da tabela PAI",
         "SELECT P.NOME, F.NOME FROM PAI P, FILHO F", "PAI DEZ,FILHO;"},
        {"join, delete removes the first table's row only",
         "SELECT FILHO.*, PAI.* FROM FILHO JOIN PAI ON FILHO.PAI_ID = PAI.ID",
         nullptr,
         "ID",
         int64_t(77),
         nullptr,
         {},
         Change::Written,
         "",
         "SELECT (SELECT COUNT(*) FROM PAI), COUNT(*) FROM FILHO",
         "1,0;"},
        // The update table named as SQL names it: unquoted in any case, quoted exactly.
        {"update table in lower case", "SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID",
         "filho", "ID_1", int64_t(77), "NOME_1", std::string("NOVO"), Change::Written, "",
         "SELECT P.NOME, F.NOME FROM PAI P, FILHO F", "PAI DEZ,NOVO;"},
        {"update table quoted in lower case",
         "SELECT PAI.*, FILHO.* FROM PAI JOIN FILHO ON FILHO.PAI_ID = PAI.ID", "\"filho\"", "ID_1",
         int64_t(77), "NOME_1", std::string("NOVO"), Change::RefusedAtEdit,
         "somente leitura: nenhum campo do conjunto vem da tabela filho",
         "SELECT P.NOME, F.NOME FROM PAI P, FILHO F", "PAI DEZ,FILHO;"},
        // A table joined to itself: each field belongs to its side, never to the other side's row.
        {"self-join, key from the other side",
         "SELECT X.A, X.V, Y.B FROM K2 X JOIN K2 Y ON Y.A = X.A AND Y.B <> X.B", nullptr, "V",
         std::string("y"), "V", std::string("z"), Change::Refused, "a coluna B da chave", kK2, kK2Rows},
        {"self-join, whole key",
         "SELECT X.A, X.B, X.V, Y.V AS V2 FROM K2 X JOIN K2 Y ON Y.A = X.A AND Y.B <> X.B", nullptr, "V",
         std::string("y"), "V", std::string("z"), Change::Written, "", kK2, "1,1,x;1,2,z;2,1,x;3,1,x;"},
        {"self-join, the other side's field",
         "SELECT X.A, X.B, X.V, Y.V AS V2 FROM K2 X JOIN K2 Y ON Y.A = X.A AND Y.B <> X.B", nullptr, "V",
         std::string("y"), "V2", std::string("z"), Change::RefusedAtEdit,
         "o campo V2 não pode ser alterado: vem de Y (tabela K2), não de X (tabela K2)", kK2, kK2Rows},
        // Rows that are not each one row of one table: nothing can be changed.
        {"union", "SELECT ID, NOME FROM PAI UNION ALL SELECT ID, NOME FROM FILHO", nullptr, "ID", int64_t(77),
         "NOME", std::string("NOVO"), Change::RefusedAtEdit, "CdsAux: o conjunto é somente leitura",
         "SELECT P.NOME, F.NOME FROM PAI P, FILHO F", "PAI DEZ,FILHO;"},
        {"union, delete",
         "SELECT ID, NOME FROM PAI UNION ALL SELECT ID, NOME FROM FILHO",
         nullptr,
         "ID",
         int64_t(77),
         nullptr,
         {},
         Change::RefusedAtEdit,
         "o conjunto é somente leitura",
         "SELECT (SELECT COUNT(*) FROM PAI), COUNT(*) FROM FILHO",
         "1,1;"},
        {"grouped", "SELECT A, MAX(V) AS V FROM K2 GROUP BY A", nullptr, "A", int64_t(2), "A", int64_t(5),
         Change::RefusedAtEdit, "o conjunto é somente leitura", kK2, kK2Rows},
        // A sub-query's column placed first does not make its table the update table; it is not written.
        {"sub-query first", "SELECT (SELECT FIRST 1 NOME FROM PAI) AS NOMEPAI, FILHO.* FROM FILHO", nullptr,
         "ID", int64_t(77), "NOME", std::string("NOVO"), Change::Written, "",
         "SELECT P.NOME, F.NOME FROM PAI P, FILHO F", "PAI DEZ,NOVO;"},
        {"sub-query's column", "SELECT (SELECT FIRST 1 NOME FROM PAI) AS NOMEPAI, FILHO.* FROM FILHO",
         nullptr, "ID", int64_t(77), "NOMEPAI", std::string("NOVO"), Change::RefusedAtEdit,
         "o campo NOMEPAI não pode ser alterado: vem de uma subconsulta",
         "SELECT P.NOME, F.NOME FROM PAI P, FILHO F", "PAI DEZ,FILHO;"},
        // A table without key, two equal rows: the change would touch both and is undone.
        {"no key, two equal rows", "SELECT * FROM SEMCHAVE", nullptr, "V", std::string("dup"), "V",
         std::string("um so"), Change::UpdateFails, "e foi desfeita",
         "SELECT C, V FROM SEMCHAVE ORDER BY C, V", "1,dup;1,dup;2,one;"},
        {"no key, delete of two equal rows",
         "SELECT * FROM SEMCHAVE",
         nullptr,
         "V",
         std::string("dup"),
         nullptr,
         {},
         Change::UpdateFails,
         "e foi desfeita",
         "SELECT C, V FROM SEMCHAVE ORDER BY C, V",
         "1,dup;1,dup;2,one;"},
        {"no key, a row of its own", "SELECT * FROM SEMCHAVE", nullptr, "V", std::string("one"), "V",
         std::string("ONE"), Change::Written, "", "SELECT C, V FROM SEMCHAVE ORDER BY C, V",
         "1,dup;1,dup;2,ONE;"},
        // Rows told apart only by a DOUBLE PRECISION or a BLOB, which the WHERE leaves out.
        {"no key, rows apart by a double only", "SELECT * FROM SEMCHAVE2", nullptr, "F", 1.5, "F", 9.5,
         Change::UpdateFails, "e foi desfeita", "SELECT C, F, B FROM SEMCHAVE2 ORDER BY F",
         "1,1.5,um;1,2.5,dois;"},
        {"no key, rows apart by a blob only", "SELECT * FROM SEMCHAVE2", nullptr, "B", std::string("um"), "B",
         std::string("outro"), Change::UpdateFails, "e foi desfeita",
         "SELECT C, F, B FROM SEMCHAVE2 ORDER BY F", "1,1.5,um;1,2.5,dois;"},
        {"no key, delete of rows apart by a double only",
         "SELECT * FROM SEMCHAVE2",
         nullptr,
         "F",
         2.5,
         nullptr,
         {},
         Change::UpdateFails,
         "e foi desfeita",
         "SELECT C, F, B FROM SEMCHAVE2 ORDER BY F",
         "1,1.5,um;1,2.5,dois;"},
        // A unique key with a NULL in the row is no key for it.
        {"nullable unique key, NULL in the row", "SELECT COD, NOME FROM NULUNI", nullptr, "COD", Value{},
         "NOME", std::string("z"), Change::UpdateFails, "e foi desfeita",
         "SELECT COD, NOME FROM NULUNI ORDER BY COD", ",x;,x;B,x;"},
        {"nullable unique key, delete with NULL in the row",
         "SELECT COD, NOME FROM NULUNI",
         nullptr,
         "COD",
         Value{},
         nullptr,
         {},
         Change::UpdateFails,
         "e foi desfeita",
         "SELECT COD, NOME FROM NULUNI ORDER BY COD",
         ",x;,x;B,x;"},
        {"nullable unique key, set in the row", "SELECT COD, NOME FROM NULUNI", nullptr, "COD",
         std::string("B"), "NOME", std::string("z"), Change::Written, "",
         "SELECT COD, NOME FROM NULUNI ORDER BY COD", ",x;,x;B,z;"},
        // The update table comes from the server's description, not from the words of the statement.
        {"function with FROM before the table", "SELECT ID, EXTRACT(MONTH FROM DT) AS MES, NOME FROM DATADO",
         nullptr, "ID", int64_t(1), "NOME", std::string("ABRIL"), Change::Written, "",
         "SELECT ID, NOME FROM DATADO", "1,ABRIL;"},
        // An alias is written under its column's name.
        {"alias", "SELECT ID, NOME AS DESCRICAO FROM DATADO", nullptr, "ID", int64_t(1), "DESCRICAO",
         std::string("MAIO"), Change::Written, "", "SELECT ID, NOME FROM DATADO", "1,MAIO;"},
        // An expression has no column, even under a column's name: it cannot be changed.
        {"expression", "SELECT ID, NOME || '!' AS GRITO, NOME FROM DATADO", nullptr, "ID", int64_t(1),
         "GRITO", std::string("X!"), Change::RefusedAtEdit,
         "o campo GRITO não pode ser alterado: é uma expressão do comando", "SELECT ID, NOME FROM DATADO",
         "1,MARCO;"},
        {"sum under the column's name", "SELECT ID, DEBIT+0 AS DEBIT FROM CONTA", nullptr, "ID", int64_t(1),
         "DEBIT", std::string("1"), Change::RefusedAtEdit, "o campo DEBIT não pode ser alterado",
         "SELECT ID, DEBIT FROM CONTA", "1,10.5;"},
        {"COALESCE under the column's name", "SELECT ID, COALESCE(NOME, '') AS NOME FROM CONTA", nullptr,
         "ID", int64_t(1), "NOME", std::string("BANCO"), Change::RefusedAtEdit,
         "o campo NOME não pode ser alterado", "SELECT ID, NOME FROM CONTA", "1,CAIXA;"},
        {"CAST under the column's name", "SELECT ID, CAST(DEBIT AS NUMERIC(15,2)) AS DEBIT FROM CONTA",
         nullptr, "ID", int64_t(1), "DEBIT", std::string("1"), Change::RefusedAtEdit,
         "o campo DEBIT não pode ser alterado", "SELECT ID, DEBIT FROM CONTA", "1,10.5;"},
        {"TRIM under the column's name", "SELECT ID, TRIM(NOME) AS NOME FROM CONTA", nullptr, "ID",
         int64_t(1), "NOME", std::string("BANCO"), Change::RefusedAtEdit,
         "o campo NOME não pode ser alterado", "SELECT ID, NOME FROM CONTA", "1,CAIXA;"},
        // A unique key (no primary key) finds its row.
        {"unique key", "SELECT COD, NOME FROM UNICO", nullptr, "COD", std::string("A"), "NOME",
         std::string("ALPHA"), Change::Written, "", "SELECT COD, NOME FROM UNICO", "A,ALPHA;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        try {
            DataSet ds("CdsAux", db_);
            ds.SetCommandText(c.select);
            if (c.updateTable) ds.SetUpdateTable(c.updateTable);
            ds.Open();
            if (!ds.Locate(c.findField, {c.findValue})) {
                ADD_FAILURE() << "no row to change";
                continue;
            }
            auto change = [&] {
                if (c.setField) {
                    ds.Edit();
                    ds[c.setField] = c.setValue;
                    ds.Post();
                } else {
                    ds.Delete();
                }
            };
            std::vector<UpdateError> seen;
            ds.OnReconcileError = [&](DataSet&, const UpdateError& e) {
                seen.push_back(e);
                return ReconcileAction::Skip;
            };
            auto says = [&](const std::string& text) {
                EXPECT_NE(text.find(c.message), std::string::npos) << text;
            };
            switch (c.outcome) {
                case Change::RefusedAtEdit:
                    try {
                        change();
                        ADD_FAILURE() << "the change was taken";
                    } catch (const DataSetError& e) {
                        says(e.what());
                    }
                    ds.Cancel();
                    EXPECT_EQ(ds.ChangeCount(), 0);
                    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
                    break;
                case Change::Refused:
                    change();
                    try {
                        ds.ApplyUpdates(-1);
                        ADD_FAILURE() << "ApplyUpdates wrote";
                    } catch (const DataSetError& e) {
                        says(e.what());
                    }
                    EXPECT_EQ(ds.ChangeCount(), 1);
                    break;
                case Change::UpdateFails:
                    change();
                    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
                    EXPECT_EQ(seen.size(), 1u);
                    for (const auto& e : seen) {
                        says(e.message);
                        EXPECT_EQ(e.statement.find('\''), std::string::npos)
                            << "values are bound, never shown";
                    }
                    EXPECT_EQ(ds.ChangeCount(), 1);
                    break;
                case Change::Written:
                    change();
                    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
                    EXPECT_TRUE(seen.empty());
                    EXPECT_EQ(ds.ChangeCount(), 0);
                    break;
            }
            EXPECT_EQ(Rows(c.check), c.expected);
            EXPECT_FALSE(db_->InTransaction());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();  // one case that throws does not hide the others
        }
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
