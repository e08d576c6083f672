// Text through an attachment in the database's own character set (ISO8859_1), converted by the connection
// layer, against the same text through a UTF8 attachment, converted by the engine: what is stored and what is
// read must be the same bytes either way.
#include <gtest/gtest.h>

#include "fixtures/FixtureDb.h"
#include "platform/fb/Connection.h"

using namespace fb;

namespace {

// Every character of ISO8859_1 above ASCII, as UTF-8.
std::string Latin1Alto() {
    std::string s;
    // ISO8859_1 codes equal the Unicode code points, so counting from 0xA0 to 0xFF gives all 96
    // characters; 0x80 to 0x9F are control codes and are left out.
    for (unsigned c = 0xA0; c <= 0xFF; ++c) {
        // These code points take two bytes in UTF-8: the top bits go into the first, the low six
        // into the second. For é, 0xE9, that gives 0xC3 and 0xA9.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The usual fixture parameters with only the character set changed, so the two kinds of attachment
// differ in nothing else.
ConnectParams Propria(const std::string& file) {
    ConnectParams p = fixtures::Params(file);
    p.charset = kDatabaseCharset;
    return p;
}

// Shares just a database file between the tests; each opens the attachments it needs, since the
// character set is chosen when connecting. Columns N and O are declared NONE and OCTETS so that
// raw bytes are covered beside converted text.
class CharsetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        base_ = dir_->Str() + "/t.fdb";
        Attachment att = Attachment::Create(fixtures::Params(base_));
        fixtures::RunScript(att, R"(
            CREATE TABLE X (ID INTEGER NOT NULL PRIMARY KEY, C CHAR(6), V VARCHAR(200), B BLOB SUB_TYPE 1,
              N VARCHAR(20) CHARACTER SET NONE, O CHAR(3) CHARACTER SET OCTETS);
        )");
    }
    static void TearDownTestSuite() { delete dir_; }
    static fixtures::TempDir* dir_;
    static std::string base_;
};
fixtures::TempDir* CharsetTest::dir_;
std::string CharsetTest::base_;

// Reads the first row of a query in a transaction of its own, which is not committed and ends on
// return, so it suits reading only. It sees what other attachments have already committed.
std::vector<Value> Linha(Attachment& att, const std::string& sql, const std::vector<Value>& p = {}) {
    Transaction t = att.Start();
    Statement s = att.Prepare(t, sql);
    if (!p.empty()) s.BindAll(p);
    Cursor c = s.Open(t);
    std::vector<Value> row;
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // With no row the test goes on with whatever the vector holds.
    EXPECT_TRUE(c.Fetch(row)) << sql;
    return row;
}

TEST_F(CharsetTest, TheDatabasesOwnSetStoresAndReadsTheSameBytesAsUtf8) {
    Attachment utf8 = Attachment::Connect(fixtures::Params(base_));
    Attachment propria = Attachment::Connect(Propria(base_));
    EXPECT_EQ(utf8.Charset(), "UTF8");
    EXPECT_EQ(propria.Charset(), "ISO8859_1");

    // texto is 109 characters but 210 bytes in UTF-8, so it fits VARCHAR(200) only if the limit
    // counts characters. curto is shorter than its CHAR(6), to show the padding.
    const std::string curto = "çãéº", texto = "Ação nº 1º é " + Latin1Alto(), blob = "Histórico: " + texto;
    // Row 1 written through UTF8, row 2 through the database's own set, the same values.
    int id = 0;
    for (Attachment* a : {&utf8, &propria}) {
        Transaction t = a->Start();
        Statement ins = a->Prepare(t, "INSERT INTO X VALUES (?, ?, ?, ?, ?, ?)");
        // The id grows before use, giving 1 for the UTF8 attachment and 2 for the other.
        ins.BindAll({int64_t(++id), curto, texto, blob, std::string("ação"), Bytes{"\xe7\x01\xff"}});
        ins.Execute(t);
        t.Commit();
    }
    // The stored bytes, whichever attachment wrote them: ISO8859_1 in the columns (the raw NONE column as it
    // was sent), the text blob as a UTF8 attachment writes it.
    const std::string cru =
        "SELECT CAST(C AS CHAR(6) CHARACTER SET OCTETS), CAST(V AS VARCHAR(200) CHARACTER SET OCTETS), "
        "OCTET_LENGTH(B), HASH(B), CAST(N AS VARCHAR(20) CHARACTER SET OCTETS) FROM X WHERE ID = ?";
    std::vector<Value> primeira = Linha(utf8, cru, {int64_t(1)});
    // Fixes the reference itself: one byte per letter and two blanks up to six. Without it, two
    // rows stored wrongly in the same way would still agree.
    EXPECT_EQ(std::get<Bytes>(primeira[0]).data, "\xe7\xe3\xe9\xba  ");
    for (Attachment* a : {&utf8, &propria}) {
        EXPECT_EQ(Linha(*a, cru, {int64_t(1)}), primeira) << a->Charset();
        EXPECT_EQ(Linha(*a, cru, {int64_t(2)}), primeira) << a->Charset();
    }

    // Read through either attachment, both rows give the same values, as UTF-8.
    for (Attachment* a : {&utf8, &propria}) {
        for (int64_t linha : {1, 2}) {
            std::vector<Value> r = Linha(*a, "SELECT C, V, B, N, O FROM X WHERE ID = ?", {linha});
            SCOPED_TRACE(a->Charset() + " row " + std::to_string(linha));
            // Four letters and two blanks make the six characters of the column, ten bytes in
            // UTF-8.
            EXPECT_EQ(std::get<std::string>(r[0]), curto + "  ");  // CHAR keeps its blanks, in characters
            EXPECT_EQ(std::get<std::string>(r[1]), texto);
            EXPECT_EQ(std::get<std::string>(r[2]), blob);
            EXPECT_EQ(std::get<std::string>(r[3]), "ação");
            EXPECT_EQ(std::get<Bytes>(r[4]).data, "\xe7\x01\xff");
        }
    }
}

TEST_F(CharsetTest, StatementsNamesAndLiteralsKeepTheirAccents) {
    for (const ConnectParams& p : {fixtures::Params(base_), Propria(base_)}) {
        Attachment a = Attachment::Connect(p);
        SCOPED_TRACE(a.Charset());
        {
            Transaction t = a.Start();
            // Both passes insert key 10 and commit it, so the second has to remove the row of the
            // first.
            a.Execute(t, "DELETE FROM X WHERE ID = 10");
            a.Execute(t, "INSERT INTO X (ID, V, B) VALUES (10, 'Ação nº 1º', 'Descrição é')");
            t.Commit();
        }
        Transaction t = a.Start();
        // Puts accented text in a quoted alias, in a literal to compare with and in one to append:
        // the statement text itself has to be converted, not only the bound values.
        Statement s = a.Prepare(t, "SELECT V AS \"AÇÃO\", B, UPPER(V) || 'ã' FROM X WHERE V = 'Ação nº 1º'");
        EXPECT_EQ(s.Columns()[0].name, "AÇÃO");
        // A blob column reports length 0, and a text column its length in characters, 200 under
        // either character set, not the bytes needed to carry them.
        EXPECT_EQ(s.Columns()[1].length, 0);
        EXPECT_EQ(s.Columns()[0].length, 200);
        Cursor c = s.Open(t);
        std::vector<Value> r;
        ASSERT_TRUE(c.Fetch(r));
        EXPECT_EQ(std::get<std::string>(r[0]), "Ação nº 1º");
        EXPECT_EQ(std::get<std::string>(r[1]), "Descrição é");
        // The engine raises ç and ã but leaves º, and the ã appended after UPPER stays in lower
        // case.
        EXPECT_EQ(std::get<std::string>(r[2]), "AÇÃO Nº 1ºã");
    }
}

TEST_F(CharsetTest, TextTheDatabaseCannotHoldIsRefused) {
    for (const ConnectParams& p : {fixtures::Params(base_), Propria(base_)}) {
        Attachment a = Attachment::Connect(p);
        SCOPED_TRACE(a.Charset());
        Transaction t = a.Start();
        Statement ins = a.Prepare(t, "INSERT INTO X (ID, V) VALUES (?, ?)");
        // The euro sign does not exist in ISO8859_1. Binding accepts the text and the error comes
        // at Execute, as the same fb::Error whether the engine or the connection layer does the
        // converting.
        ins.BindAll({int64_t(20), std::string("R$ 5 €")});
        EXPECT_THROW(ins.Execute(t), Error);
        // Blob text is held to the same rule. The transaction is still usable after the first
        // refusal, and nothing is committed, so the next pass can use the same keys.
        Statement blob = a.Prepare(t, "INSERT INTO X (ID, B) VALUES (?, ?)");
        blob.BindAll({int64_t(21), std::string("R$ 5 €")});
        EXPECT_THROW(blob.Execute(t), Error);
    }
}

TEST_F(CharsetTest, ADatabaseOfAnotherSetIsAttachedInUtf8) {
    const std::string outra = dir_->Str() + "/utf8.fdb";
    CreateParams c;
    c.defaultCharset = "UTF8";
    {
        // The database's own set is requested but the database is UTF8, and the attachment reports
        // UTF8. The euro sign stored next is a character that ISO8859_1 could not carry.
        Attachment a = Attachment::Create(Propria(outra), c);
        EXPECT_EQ(a.Charset(), "UTF8");
        fixtures::RunScript(a, "CREATE TABLE Y (V VARCHAR(10)); INSERT INTO Y VALUES ('€ ção');");
    }
    // The first attachment has gone out of scope; connecting to an existing file must settle on
    // UTF8 just as creating it did.
    Attachment a = Attachment::Connect(Propria(outra));
    EXPECT_EQ(a.Charset(), "UTF8");
    EXPECT_EQ(std::get<std::string>(Linha(a, "SELECT V FROM Y")[0]), "€ ção");
}

}  // namespace
