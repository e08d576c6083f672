/*
 * Exercises DataSet against a temporary database and, in some tests, purely in memory. The
 * database tests share one Database, and two of its tables are put back to a known state before
 * each test, so a test may write freely and count on the same four rows. An edit goes through Edit
 * or Append, field assignment and Post, which records it in the set's change log; ApplyUpdates
 * then carries the log to the database. The writing tests therefore check both sides: ChangeCount
 * for the log, and a query on the connection for what was really stored.
 */
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include "fixtures/FixtureDb.h"
#include "platform/data/Database.h"

using namespace data;

namespace {

class DataSetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        std::string file = dir_->Str() + "/d.fdb";
        // The connection that creates the file is closed at once; the tests work through db_,
        // which connects on its first statement because Open is never called.
        fixtures::CreateDatabase(file).Close();
        db_ = new Database;
        db_->Params = fixtures::Params(file);
    }
    static void TearDownTestSuite() {
        // The connection goes before the directory that holds its file.
        delete db_;
        delete dir_;
    }
    void SetUp() override {
        // Both tables are emptied, also the one that is not refilled: a later test reads
        // TABUNIDADE without a WHERE and needs its own row to be the only one.
        db_->Execute("DELETE FROM TABORGAO");
        db_->Execute("DELETE FROM TABUNIDADE");
        // A 0 in the last place stands for NULL, so SAUDE is the row without a CODAUDESP.
        for (auto [p, o, n, c] : {std::tuple{"01", "01", "CAMARA", 10},
                                  {"02", "01", "GABINETE", 20},
                                  {"02", "02", "SAUDE", 0},
                                  {"02", "03", "EDUCAÇÃO", 30}})
            db_->Execute("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES (:P, :O, :N, :C)",
                         {{"P", p}, {"O", o}, {"N", n}, {"C", c ? Value(int64_t(c)) : Value()}});
    }
    // The condition is pasted into the statement as it is, so it must be SQL text written in the
    // test. std::get throws if the count comes back as another type.
    int64_t Count(const std::string& where) {
        return std::get<int64_t>(db_->Scalar("SELECT COUNT(*) FROM TABORGAO WHERE " + where));
    }
    // One edit that the database accepts, then an insert whose key exists already.
    static void GoodEditAndDuplicateKey(DataSet& ds) {
        ds.SetCommandText("SELECT * FROM TABORGAO ORDER BY PODER, ORGAO");
        ds.Open();
        ds.Locate("NOME", {std::string("SAUDE")});
        ds.Edit();
        ds["NOME"] = std::string("ALTERADO");
        ds.Post();
        // Post takes this row although 01/01 is CAMARA's key: the clash shows only when
        // ApplyUpdates sends the insert. The log then holds two changes, the edit and this insert.
        ds.Append();
        ds["PODER"] = std::string("01");
        ds["ORGAO"] = std::string("01");
        ds.Post();
    }
    static fixtures::TempDir* dir_;
    static Database* db_;
};
fixtures::TempDir* DataSetTest::dir_;
Database* DataSetTest::db_;

TEST_F(DataSetTest, ReadsFieldsByNameAndNavigates) {
    DataSet ds("QrAux", db_);
    ds.SetCommandText("SELECT * FROM TABORGAO WHERE PODER = :PODER ORDER BY ORGAO");
    // The name is given in lower case on purpose: it must still reach :PODER.
    ds.SetParam("poder", std::string("02"));
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 3);
    std::vector<std::string> names;
    for (ds.First(); !ds.Eof(); ds.Next()) names.push_back(ds.FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"GABINETE", "SAUDE", "EDUCAÇÃO"}));
    // First and then Next lead to the second row by ORGAO, SAUDE, whose CODAUDESP is NULL.
    ds.First();
    ds.Next();
    EXPECT_TRUE(ds["CODAUDESP"].IsNull());
    EXPECT_EQ(ds["CODAUDESP"].AsInteger(), 0);  // NULL reads as 0
    EXPECT_EQ(ds["CODAUDESP"].AsString(), "");
    try {
        ds.FieldByName("NAOEXISTE");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "QrAux: Field 'NAOEXISTE' not found");
    }
    ds.Close();
    EXPECT_THROW(ds["NOME"].AsString(), DataSetError);
}

TEST_F(DataSetTest, LocateFilterAndIndexOrder) {
    DataSet ds("CDS_UO", db_);
    ds.SetCommandText("SELECT * FROM TABORGAO");
    ds.Open();
    // Field names are parted by semicolons and paired with the values in order: PODER 02 and ORGAO
    // 03.
    EXPECT_TRUE(ds.Locate("PODER;ORGAO", {std::string("02"), std::string("03")}));
    EXPECT_EQ(ds["NOME"].AsString(), "EDUCAÇÃO");
    // The two options are case folding and partial key, which together let "gab" find GABINETE;
    // without them the same search misses.
    EXPECT_TRUE(ds.Locate("NOME", {std::string("gab")}, {true, true}));
    EXPECT_EQ(ds["ORGAO"].AsString(), "01");
    EXPECT_FALSE(ds.Locate("NOME", {std::string("gab")}));

    ds.SetIndexFieldNames("NOME");
    ds.First();
    EXPECT_EQ(ds["NOME"].AsString(), "CAMARA");
    // The last argument makes the index descending, so SAUDE, last by name, comes first.
    ds.AddIndex("idxNOMEDec", "NOME", true);
    ds.SetIndexName("idxNOMEDec");
    ds.First();
    EXPECT_EQ(ds["NOME"].AsString(), "SAUDE");

    std::string wanted = "01";  // a typed value, never text of the filter
    // The filter holds wanted by reference, and wanted dies before ds does, so the filter must be
    // cleared before the test ends. ORGAO 01 belongs to CAMARA and GABINETE, hence two rows.
    ds.SetFilter([&](DataSet& d) { return d["ORGAO"].AsString() == wanted; });
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.ClearFilter();
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST_F(DataSetTest, PostedAndDeletedRowsKeepTheOrderAndPosition) {
    // With no Database given, the set lives in memory: its fields are declared by hand and
    // CreateDataSet takes the place of a statement.
    DataSet ds("Mem");
    ds.AddField({"K", FieldType::String});
    ds.CreateDataSet();
    ds.SetIndexFieldNames("K");
    for (const char* k : {"M", "C", "X", "A"}) {
        ds.Append();
        ds["K"] = std::string(k);
        ds.Post();
        EXPECT_EQ(ds["K"].AsString(), k);  // the posted row is the current one
    }
    // Walks the view from the top and leaves the set at its end, so whatever follows has to
    // position itself again.
    auto all = [&] {
        std::string out;
        for (ds.First(); !ds.Eof(); ds.Next()) out += ds["K"].AsString();
        return out;
    };
    EXPECT_EQ(all(), "ACMX");
    // Changing the key of a posted row must move it: C leaves second place and, as Z, becomes the
    // last.
    ds.Locate("K", {std::string("C")});
    ds.Edit();
    ds["K"] = std::string("Z");
    ds.Post();
    EXPECT_EQ(all(), "AMXZ");
    ds.First();
    ds.Next();
    ds.Delete();  // M goes; X becomes current
    EXPECT_EQ(ds["K"].AsString(), "X");
    EXPECT_EQ(all(), "AXZ");
    // Four inserts less the deleted M make three. The edit of C to Z adds nothing, because that
    // row is still an insert in the log.
    EXPECT_EQ(ds.ChangeCount(), 3);  // the discarded insert left no trace
}

TEST_F(DataSetTest, ApplyUpdatesWritesInsertsEditsAndDeletes) {
    DataSet ds("CdsAux", db_);
    ds.SetCommandText("SELECT * FROM TABORGAO ORDER BY PODER, ORGAO");
    ds.Open();
    ds.Locate("NOME", {std::string("SAUDE")});
    ds.Edit();
    ds["CODAUDESP"] = int64_t(99);
    ds.Post();
    ds.Locate("NOME", {std::string("CAMARA")});
    ds.Delete();
    ds.Append();
    ds["PODER"] = std::string("03");
    ds["ORGAO"] = std::string("01");
    ds["NOME"] = std::string("AUTARQUIA");
    ds.Post();
    // One edit, one delete and one insert. The row count at the end is again four: one row went
    // and one came.
    EXPECT_EQ(ds.ChangeCount(), 3);
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(Count("CODAUDESP = 99 AND NOME = 'SAUDE'"), 1);
    EXPECT_EQ(Count("NOME = 'CAMARA'"), 0);
    // CODAUDESP was never set on the new row and must arrive as NULL, not as 0.
    EXPECT_EQ(Count("NOME = 'AUTARQUIA' AND CODAUDESP IS NULL"), 1);
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST_F(DataSetTest, FailedRowGoesToReconcileAndNoLimitKeepsTheRest) {
    DataSet ds("CdsEntidade", db_);
    ds.SetCommandText("SELECT * FROM TABORGAO ORDER BY PODER, ORGAO");
    ds.Open();
    ds.Append();  // duplicate key: fails
    ds["PODER"] = std::string("01");
    ds["ORGAO"] = std::string("01");
    ds.Post();
    ds.Locate("NOME", {std::string("SAUDE")});
    ds.Edit();
    ds["NOME"] = std::string("SAUDE PUBLICA");
    ds.Post();
    std::vector<std::string> seen;
    // During the call the set's fields show the failed row, which is how the handler can tell its
    // key. The list compared below also proves that it ran just once.
    ds.OnReconcileError = [&](DataSet& d, const UpdateError& e) {
        seen.push_back(d["PODER"].AsString() + d["ORGAO"].AsString() + ":" + std::to_string(e.codes.at(0)));
        return ReconcileAction::Skip;
    };
    // -1 sets no limit on failures, and the result is the number of rows that failed.
    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"0101:335544665"}));
    EXPECT_EQ(Count("NOME = 'SAUDE PUBLICA'"), 1);  // its own transaction committed the good row
    EXPECT_EQ(ds.ChangeCount(), 1);                 // the failed row stays in the log
}

TEST_F(DataSetTest, FailureWithinLimitZeroRollsBackItsOwnTransaction) {
    DataSet ds("CdsAux", db_);
    GoodEditAndDuplicateKey(ds);
    // With a limit of 0 a single failure undoes the whole batch: the edit the database had
    // accepted is rolled back, and both changes stay in the log for another try.
    EXPECT_EQ(ds.ApplyUpdates(0), 1);
    EXPECT_EQ(Count("NOME = 'ALTERADO'"), 0);
    EXPECT_EQ(ds.ChangeCount(), 2);
}

TEST_F(DataSetTest, InsideCallersTransactionAFailureKeepsEveryRowInTheLog) {
    DataSet ds("CdsAux", db_);
    GoodEditAndDuplicateKey(ds);
    db_->StartTransaction();
    // The edit succeeds, but inside a transaction that belongs to the caller. ApplyUpdates cannot
    // know how that will end, so it must not drop the edit from the log; in a transaction of its
    // own, the same -1 leaves only the failed row.
    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
    db_->Rollback();
    EXPECT_EQ(ds.ChangeCount(), 2);  // the caller rolled back: nothing is forgotten
    EXPECT_EQ(Count("NOME = 'ALTERADO'"), 0);
}

TEST_F(DataSetTest, JoinedAndCalculatedColumnsAreNeverWritten) {
    db_->Execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02','01','01','UNIDADE')");
    DataSet ds("CDS_UE", db_);
    // The set writes to U; O only lends the name of the ORGAO through the join.
    ds.SetCommandText(
        "SELECT U.PODER, U.ORGAO, U.UNIDADE, U.CODAUDESP, O.NOME AS NOMEORGAO FROM TABUNIDADE U "
        "JOIN TABORGAO O ON O.PODER = U.PODER AND O.ORGAO = U.ORGAO");
    ds.AddField({"PODER", FieldType::String, 2});
    ds.AddField({"ORGAO", FieldType::String, 2});
    ds.AddField({"UNIDADE", FieldType::String, 2});
    ds.AddField({"CODAUDESP", FieldType::Integer});
    ds.AddField({"NOMEORGAO", FieldType::String, 60});
    // UE is not a column of the statement. The calculated mark is what keeps Open from rejecting
    // it as a field not found. Its size is three codes of two characters.
    FieldDef calc{"UE", FieldType::String, 6};
    calc.calculated = true;
    ds.AddField(calc);
    // Only here may UE be assigned; the same assignment from outside is refused further down.
    ds.OnCalcFields = [](DataSet& d) {
        d["UE"] = d["PODER"].AsString() + d["ORGAO"].AsString() + d["UNIDADE"].AsString();
    };
    ds.Open();
    EXPECT_EQ(ds["UE"].AsString(), "020101");
    ds.Edit();
    ds["CODAUDESP"] = int64_t(5);
    // Neither would be written: each is refused when it is set, naming the field and why.
    try {
        ds["NOMEORGAO"] = std::string("NAO GRAVA");
        ADD_FAILURE();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(),
                     "CDS_UE: o campo NOMEORGAO não pode ser alterado: vem de O (tabela TABORGAO), não de U "
                     "(tabela TABUNIDADE), que o conjunto grava");
    }
    try {
        ds["UE"] = std::string("X");
        ADD_FAILURE();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "CDS_UE: o campo UE não pode ser alterado: é um campo calculado");
    }
    // The two refused assignments leave the edit open and intact, so this Post still carries
    // CODAUDESP = 5.
    ds.Post();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(std::get<int64_t>(db_->Scalar("SELECT CODAUDESP FROM TABUNIDADE")), 5);
    EXPECT_EQ(Count("NOME = 'NAO GRAVA'"), 0);
}

TEST_F(DataSetTest, DeclaredFieldsAreCheckedAgainstTheStatement) {
    DataSet ds("cdsbalancete", db_);
    ds.SetCommandText("SELECT PODER FROM TABORGAO");
    ds.AddField({"PODER", FieldType::String, 2});
    ds.AddField({"BALCO", FieldType::String, 18});
    try {
        ds.Open();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "cdsbalancete: Field 'BALCO' not found");
    }
    // Here the name exists but the type does not fit: PODER is text and is declared as Integer.
    DataSet typed("Q", db_);
    typed.SetCommandText("SELECT PODER FROM TABORGAO");
    typed.AddField({"PODER", FieldType::Integer});
    EXPECT_THROW(typed.Open(), DataSetError);
}

TEST_F(DataSetTest, RequiredFieldAndEditModeMessages) {
    DataSet ds("Mem");
    // The last value marks the field as required; the two numbers before it are size and scale.
    ds.AddField({"A", FieldType::String, 10, 0, true});
    ds.CreateDataSet();
    ds.Append();
    try {
        ds.Post();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Field 'A' must have a value");
    }
    // The failed Post left the insert pending. Cancel drops it, so the next assignment happens
    // outside any edit and must throw.
    ds.Cancel();
    EXPECT_THROW(ds["A"] = std::string("x"), DataSetError);
    // With a post-error handler the post is abandoned silently and the record stays in edit.
    std::string told;
    ds.OnPostError = [&](DataSet&, const std::string& e) { told = e; };
    ds.Append();
    // With a handler set, the message goes to it and the caller gets Abort instead of
    // DataSetError.
    EXPECT_THROW(ds.Post(), Abort);
    EXPECT_EQ(told, "Field 'A' must have a value");
    EXPECT_EQ(ds.GetState(), State::Insert);
}

TEST_F(DataSetTest, ForwardOnlyReadStreamsRows) {
    DataSet ds("QrGeral", db_);
    // Set before Open. Rows can then only be read onwards, so the names are gathered with Next
    // alone and Prior throws.
    ds.SetUnidirectional(true);
    ds.SetCommandText("SELECT NOME FROM TABORGAO ORDER BY NOME");
    ds.Open();
    std::vector<std::string> names;
    while (!ds.Eof()) {
        names.push_back(ds["NOME"].AsString());
        ds.Next();
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names.front(), "CAMARA");
    EXPECT_THROW(ds.Prior(), DataSetError);
}

TEST_F(DataSetTest, InMemorySetSavesAndLoadsItsDataPacket) {
    fixtures::TempDir dir;
    std::string file = dir.Str() + "/lista.xml";
    {
        DataSet ds("cdsRecente");
        ds.AddField({"ARQUIVO", FieldType::String, 255});
        ds.AddField({"DATAHORA", FieldType::DateTime});
        ds.AddField({"VALOR", FieldType::Decimal, 0, 2});
        ds.CreateDataSet();
        ds.Append();
        // Accents, quotes, an ampersand and angle brackets have to survive being written as XML
        // and read back.
        ds["ARQUIVO"] = std::string("/saída/a \"b\" & <c>.xml");
        ds["DATAHORA"] = fb::Timestamp{{2011, 5, 6}, 7, 8, 9, 0};
        ds["VALOR"] = 1.005;
        ds.Post();
        ds.SaveToFile(file);
    }
    // No fields are declared here: names, types and scale all come from the file.
    DataSet back("cdsRecente");
    back.LoadFromFile(file);
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back["ARQUIVO"].AsString(), "/saída/a \"b\" & <c>.xml");
    EXPECT_EQ(back["DATAHORA"].AsDateTime(), (fb::Timestamp{{2011, 5, 6}, 7, 8, 9, 0}));
    // As a double, 1.005 lies slightly below its written value and would round to 1.00 if taken
    // exactly; the two-decimal field must give 1.01.
    EXPECT_EQ(back["VALOR"].AsDecimal(2).ToString(), "1.01");
}

TEST(ParseParams, NamesOutsideLiteralsAndCommentsOnly) {
    // Only :a and :B_2 are parameters. Their names come out in upper case and in order of
    // appearance, each replaced by a question mark, while the quoted text, the quoted identifier
    // and both comments stay untouched.
    ParsedSql p = ParseParams("SELECT ':X' AS A, \"B:C\" FROM T /* :Y */ WHERE A = :a AND B = :B_2 -- :Z\n");
    EXPECT_EQ(p.names, (std::vector<std::string>{"A", "B_2"}));
    EXPECT_EQ(p.sql, "SELECT ':X' AS A, \"B:C\" FROM T /* :Y */ WHERE A = ? AND B = ? -- :Z\n");
}

}  // namespace
