/*
 * Runs the database layer against a real database file that the suite creates once, holding one
 * table and one procedure that doubles its argument. Each database test that needs a transaction
 * starts its own on the shared attachment, prepares statements in it and reads rows back through a
 * cursor. The round-trip test commits, so its rows 1 and 2 stay in the table afterwards; the
 * inserts of the other tests end with their transactions. The last two tests need no database and
 * check decimal rounding and day arithmetic.
 */
#include <gtest/gtest.h>

#include "fixtures/FixtureDb.h"
#include "platform/fb/Connection.h"

using namespace fb;

namespace {

// The folder and attachment are static because gtest builds a new fixture object for each test,
// while the suite set-up runs once for them all.
class ConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        att_ = new Attachment(Attachment::Create(fixtures::Params(dir_->Str() + "/t.fdb")));
        // SET TERM changes the terminator to ^ so that the semicolon inside the procedure body
        // does not end the statement.
        fixtures::RunScript(*att_, R"(
            CREATE TABLE T (
              ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, B BIGINT, N NUMERIC(15,2), N4 DECIMAL(18,4),
              D DOUBLE PRECISION, C CHAR(5), V VARCHAR(40), DT DATE, TS TIMESTAMP,
              TXT BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0);
            SET TERM ^ ;
            CREATE PROCEDURE DOBRA (X NUMERIC(15,2)) RETURNS (Y NUMERIC(15,2)) AS BEGIN Y = X * 2; END^
            SET TERM ; ^
        )");
    }
    static void TearDownTestSuite() {
        // The attachment is closed before the folder holding its database file is removed.
        delete att_;
        delete dir_;
    }
    static fixtures::TempDir* dir_;
    static Attachment* att_;
};
fixtures::TempDir* ConnectionTest::dir_;
Attachment* ConnectionTest::att_;

TEST_F(ConnectionTest, EveryColumnTypeRoundTripsExactly) {
    // The explicit length keeps the leading zero byte; built from the literal alone, the string
    // would be empty.
    std::string bin("\x00\x01\xff\x7f", 4);
    // 100000 bytes do not fit a 16-bit length, so the text cannot travel as a single blob segment.
    std::string longText(100000, 'x');
    {
        Transaction t = att_->Start();
        Statement ins = att_->Prepare(t, "INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating
        // point would show. A Decimal is given as units and scale: 123456789012345 with scale 2 is
        // 1234567890123.45.
        ins.BindAll({int64_t(1), int64_t(-7), int64_t(9007199254740993), Decimal{123456789012345, 2},
                     Decimal{-5, 4}, 0.1, std::string("ção"), std::string("São João, 1,5 km"),
                     Date{2012, 2, 29}, Timestamp{{2011, 12, 31}, 23, 59, 58, 0}, longText, Bytes{bin}});
        EXPECT_EQ(ins.Execute(t), 1);
        ins.BindAll({int64_t(2), Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}});
        ins.Execute(t);
        t.Commit();
    }
    Transaction t = att_->Start();
    Statement sel = att_->Prepare(t, "SELECT * FROM T ORDER BY ID");
    ASSERT_EQ(sel.Columns().size(), 12u);
    EXPECT_EQ(sel.Columns()[3].scale, 2);
    EXPECT_EQ(sel.Columns()[6].length, 5);
    EXPECT_EQ(sel.Columns()[6].relation, "T");
    Cursor c = sel.Open(t);
    std::vector<Value> row;
    ASSERT_TRUE(c.Fetch(row));
    EXPECT_EQ(std::get<int64_t>(row[1]), -7);
    EXPECT_EQ(std::get<int64_t>(row[2]), 9007199254740993);
    EXPECT_EQ(std::get<Decimal>(row[3]).units, 123456789012345);
    EXPECT_EQ(std::get<Decimal>(row[3]).ToString(), "1234567890123.45");
    EXPECT_EQ(std::get<Decimal>(row[4]).ToString(), "-0.0005");
    EXPECT_DOUBLE_EQ(std::get<double>(row[5]), 0.1);
    EXPECT_EQ(std::get<std::string>(row[6]), "ção  ");  // CHAR keeps its blanks, counted in characters
    EXPECT_EQ(std::get<std::string>(row[7]), "São João, 1,5 km");
    EXPECT_EQ(std::get<Date>(row[8]), (Date{2012, 2, 29}));
    EXPECT_EQ(std::get<Timestamp>(row[9]), (Timestamp{{2011, 12, 31}, 23, 59, 58, 0}));
    EXPECT_EQ(std::get<std::string>(row[10]), longText);
    EXPECT_EQ(std::get<Bytes>(row[11]).data, bin);
    ASSERT_TRUE(c.Fetch(row));
    // Starts at 1 because column 0 is the key, which is not null.
    for (size_t i = 1; i < row.size(); ++i) EXPECT_TRUE(IsNull(row[i])) << "column " << i;
    EXPECT_FALSE(c.Fetch(row));
}

TEST_F(ConnectionTest, ServerErrorsKeepCodeTextAndStatementButNoValues) {
    Transaction t = att_->Start();
    Statement ins = att_->Prepare(t, "INSERT INTO T (ID, V) VALUES (?, ?)");
    ins.BindAll({int64_t(50), std::string("segredo")});
    ins.Execute(t);
    try {
        // The bound values stay with the statement, so running it again inserts key 50 a second
        // time.
        ins.Execute(t);
        FAIL() << "duplicate key accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), 335544665);  // unique key violation
        EXPECT_NE(e.Text().find("PRIMARY or UNIQUE KEY"), std::string::npos);
        EXPECT_EQ(e.Context(), "INSERT INTO T (ID, V) VALUES (?, ?)");
        EXPECT_EQ(e.Text().find("segredo"), std::string::npos);
    }
    try {
        // An unknown table already fails in Prepare, before anything is executed.
        att_->Prepare(t, "SELECT * FROM NAO_EXISTE");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.Text()).find("Table unknown"), std::string::npos);
    }
    // The transaction survives a failed statement.
    EXPECT_TRUE(t.Active());
}

TEST_F(ConnectionTest, TextTooLongForColumnIsRefusedNotCut) {
    Transaction t = att_->Start();
    Statement ins = att_->Prepare(t, "INSERT INTO T (ID, C) VALUES (?, ?)");
    ins.BindAll({int64_t(60), std::string("123456")});
    // Six characters for a CHAR(5): binding accepts them and the error comes from Execute.
    EXPECT_THROW(ins.Execute(t), Error);
}

TEST_F(ConnectionTest, TransactionScopeRollsBackUnlessCommitted) {
    {
        Transaction t = att_->Start();
        // Nothing commits this insert, so leaving the block must undo it.
        att_->Execute(t, "INSERT INTO T (ID) VALUES (70)");
    }
    Transaction t = att_->Start();
    Statement count = att_->Prepare(t, "SELECT COUNT(*) FROM T WHERE ID = ?");
    count.Bind(0, int64_t(70));
    Cursor c = count.Open(t);
    std::vector<Value> row;
    ASSERT_TRUE(c.Fetch(row));
    EXPECT_EQ(std::get<int64_t>(row[0]), 0);
}

TEST_F(ConnectionTest, ExecuteProcedureReturnsOutputs) {
    Transaction t = att_->Start();
    Statement p = att_->Prepare(t, "EXECUTE PROCEDURE DOBRA(?)");
    p.Bind(0, Decimal{1050, 2});
    p.Execute(t);
    ASSERT_EQ(p.Outputs().size(), 1u);
    EXPECT_EQ(std::get<Decimal>(p.Outputs()[0]).ToString(), "21.00");
    // Prepared once, run again with another value.
    p.Bind(0, int64_t(3));
    // An integer bound to a NUMERIC(15,2) parameter counts as whole units: 3 means 3.00 and gives
    // 6.00, not 0.06.
    p.Execute(t);
    EXPECT_EQ(std::get<Decimal>(p.Outputs()[0]).ToString(), "6.00");
}

TEST_F(ConnectionTest, MissingDatabaseFails) {
    EXPECT_THROW(Attachment::Connect(fixtures::Params(dir_->Str() + "/nao.fdb")), Error);
}

// 1.005 is stored slightly below its decimal text, so rounding the binary value would give 1.00;
// rounding the text gives 1.01. 2.125 is an exact tie, which rounding to even would turn into
// 2.12. Negative zero must print without a sign.
TEST(Decimal, FromDoubleRoundsHalfAwayFromZeroOnTheDecimalText) {
    struct Case {
        double v;
        int scale;
        const char* expect;
    } cases[] = {{2.125, 2, "2.13"}, {-2.125, 2, "-2.13"}, {0.1, 2, "0.10"}, {1.005, 2, "1.01"},
                 {1234567.891, 2, "1234567.89"}, {0.0049, 2, "0.00"}, {0.005, 2, "0.01"}, {-0.0, 2, "0.00"},
                 {99.995, 2, "100.00"}, {12, 0, "12"}};
    for (auto& c : cases) EXPECT_EQ(Decimal::FromDouble(c.v, c.scale).ToString(), c.expect) << c.v;
}

TEST(Date, DayNumbersRoundTrip) {
    Date d{2011, 12, 31};
    EXPECT_EQ(Date::FromDayNumber(d.DayNumber() + 1), (Date{2012, 1, 1}));
    // The day before 1 March is the 29th in 2012, a leap year; the same date in 2011 is not valid.
    EXPECT_EQ(Date::FromDayNumber(Date{2012, 3, 1}.DayNumber() - 1), (Date{2012, 2, 29}));
    EXPECT_FALSE((Date{2011, 2, 29}.Valid()));
}

}  // namespace
