// The expressions of the columns whose type the suite chooses: every form of an entry kind (SMALLINT,
// INTEGER, CHAR(2), VARCHAR(2)) compares as a number, takes bound limits of any size, and a kind that is
// empty or a text that is not a number is left out of every comparison; amounts of either form
// are summed exactly and each sum rounded once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/ColunasAbertas.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

class ColunasAbertasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        // The same kinds in each form; row 6 holds a text that is no number, row 7 nothing.
        fixtures::RunScript(att, R"(
            CREATE TABLE FORMAS (K INTEGER, S SMALLINT, I INTEGER, C CHAR(2), V VARCHAR(2),
              D DOUBLE PRECISION, N NUMERIC(15,2));
            INSERT INTO FORMAS VALUES (1, 4, 4, '4', '4', 0.1, 0.10);
            INSERT INTO FORMAS VALUES (2, 31, 31, '31', '31', 0.2, 0.20);
            INSERT INTO FORMAS VALUES (3, 32, 32, '32', '32', NULL, NULL);
            INSERT INTO FORMAS VALUES (4, 4, 4, '04', ' 4', 1234.56, 1234.56);
            INSERT INTO FORMAS VALUES (5, 34, 34, '34', '34', 0.7, 0.70);
            INSERT INTO FORMAS VALUES (6, NULL, NULL, 'X1', 'X1', NULL, NULL);
            INSERT INTO FORMAS VALUES (7, NULL, NULL, NULL, NULL, NULL, NULL);
        )");
        att.Close();
    }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    // The keys of the rows the condition takes, in order, joined by ",".
    std::string Chaves(TDM& dm, const std::string& condicao, const std::map<std::string, fb::Value>& p = {}) {
        data::DataSet q("", &dm.Conexao);
        q.SetCommandText("SELECT K FROM FORMAS WHERE " + condicao + " ORDER BY K");
        for (const auto& [n, v] : p) q.SetParam(n, v);
        q.Open();
        std::string r;
        for (q.First(); !q.Eof(); q.Next()) r += (r.empty() ? "" : ",") + q["K"].AsString();
        return r;
    }
    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
};
fixtures::Installation* ColunasAbertasTest::inst_;

TEST_F(ColunasAbertasTest, EveryFormOfAnEntryKindComparesAsANumber) {
    TDM dm(inst_->ExeFolder(), ui_);
    const std::map<std::string, fb::Value> limites = {{"A", int64_t(-32768)}, {"B", int64_t(31)}};
    for (const char* coluna : {"S", "I", "C", "V"}) {
        SCOPED_TRACE(coluna);
        const std::string ie = dm.Colunas.INTEIRO("FORMAS", coluna, coluna);
        EXPECT_EQ(Chaves(dm, ie + " < 32"), "1,2,4");
        EXPECT_EQ(Chaves(dm, ie + " IN (32, 34)"), "3,5");
        // A bound value of any size (the computation binds -32768) never takes the column's type.
        EXPECT_EQ(Chaves(dm, ie + " BETWEEN CAST(:A AS INTEGER) AND CAST(:B AS INTEGER)", limites), "1,2,4");
        EXPECT_EQ(Chaves(dm, dm.Colunas.IGUAL("FORMAS", coluna, coluna, "M"), {{"M", std::string("04")}}),
                  "1,4");
    }
    EXPECT_FALSE(dm.Colunas.Texto("FORMAS", "S"));
    EXPECT_TRUE(dm.Colunas.Texto("FORMAS", "V"));
    // A number keeps the column itself, so that its index still serves.
    EXPECT_EQ(dm.Colunas.INTEIRO("FORMAS", "I", "F.I"), "F.I");
}

// Amounts are summed, then the sum is rounded once: lines with a third decimal add up to their exact sum.
TEST_F(ColunasAbertasTest, ASumIsRoundedOnceNotLineByLine) {
    TDM dm(inst_->ExeFolder(), ui_);
    struct Caso {
        std::vector<const char*> linhas;
        int64_t centavos;  // the sum rounded once (line by line it would be one cent less, or zero)
    };
    const Caso casos[] = {{{"33.333", "33.333", "33.334"}, 10000},
                          {{"-0.004", "-0.004", "-0.004"}, -1},
                          {{"0.0049", "0.0001"}, 1},
                          {{"1234567.891", "0.004"}, 123456790}};
    dm.Conexao.Execute("CREATE TABLE TERCOS (K INTEGER, D DOUBLE PRECISION)");
    for (const Caso& c : casos) {
        dm.Conexao.Execute("DELETE FROM TERCOS");
        for (const char* v : c.linhas) dm.Conexao.Execute(std::string("INSERT INTO TERCOS VALUES (1, ") + v + ")");
        EXPECT_EQ(data::ToDecimal(dm.Conexao.Scalar("SELECT " + SOMA_SQL("D") + " FROM TERCOS"), 2).units,
                  c.centavos)
            << c.linhas.front();
        EXPECT_EQ(data::ToDecimal(dm.Conexao.Scalar("SELECT " + ARREDONDA_SQL("SUM(" + VALOR_SQL("D") + ")") +
                                                    " FROM TERCOS GROUP BY K"),
                                  2)
                      .units,
                  c.centavos)
            << c.linhas.front();
    }
}

TEST_F(ColunasAbertasTest, AmountsSumToTheSameCentsInBothFormsWithNullAsZero) {
    TDM dm(inst_->ExeFolder(), ui_);
    for (const char* coluna : {"D", "N"}) {
        SCOPED_TRACE(coluna);
        EXPECT_EQ(data::ToText(dm.Conexao.Scalar("SELECT " + SOMA_SQL(coluna) + " FROM FORMAS")), "1235.56");
        const fb::Value nada = dm.Conexao.Scalar("SELECT " + SOMA_SQL(coluna) + " FROM FORMAS WHERE K = 7");
        ASSERT_FALSE(fb::IsNull(nada));
        EXPECT_EQ(data::ToDecimal(nada, 2).units, 0);
    }
}

}  // namespace
