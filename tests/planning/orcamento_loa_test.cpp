// What the budget-law files change in the suite's budget data: the deductions of revenue 9510 and the class
// of the reserve of contingency, checked in the database after each run.
#include <gtest/gtest.h>

#include "database/TDM.h"
#include "planning/OrcamentoLOA.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Suite.h"
#include "platform/ui/UserInterface.h"

using namespace cenario_planejamento;

namespace {

class OrcamentoLOATest : public SuitePlanejamento {
  protected:
    void SetUp() override { inst_->Executa(kReceita9510); }
    static std::string Deducoes() { return Deducoes9510(*inst_); }
    static std::string Total9510() { return cenario_planejamento::Total9510(*inst_); }
    ui::ScriptedUi tela_;
    TDM dm_{inst_->ExeFolder(), tela_};
};

TEST_F(OrcamentoLOATest, DeductionsOnceWithTheRateOfTheYear) {
    ASSERT_TRUE(DEDUCOES_RECEITA(dm_, "2011"));
    // 20 %, negative, to the cent; the sources that are not transfers of the fund are left alone.
    EXPECT_EQ(Deducoes(),
              "9510.00.00.00.00>1721.01.05.00.00:002/0002=-66.67;"
              "9510.00.00.00.00>1722.01.01.00.00:001/0001=-200.01;"
              "9510.00.00.00.00>7721.36.00.00.00:003/0003=-2.00");
    EXPECT_EQ(Total9510(), "-268.68");
    EXPECT_TRUE(tela_.shown.empty());

    // Once per database: a changed forecast does not bring them back.
    inst_->Executa("UPDATE RECORC SET TOTOR = 9000 WHERE CODRE = '1722.01.01.00.00';");
    EXPECT_FALSE(DEDUCOES_RECEITA(dm_, "2011"));
    EXPECT_EQ(Total9510(), "-268.68");
    EXPECT_NE(Deducoes().find("=-200.01"), std::string::npos);
}

TEST_F(OrcamentoLOATest, RatesOfTheYearsBeforeTheFund) {
    struct Caso {
        const char* ano;
        const char* deducoes;
        const char* total;
    } casos[] = {
        // 2008: 18.33 % of the larger transfers, 13.33 % of the others.
        {"2008",
         "9510.00.00.00.00>1721.01.05.00.00:002/0002=-44.43;"
         "9510.00.00.00.00>1722.01.01.00.00:001/0001=-183.31;"
         "9510.00.00.00.00>7721.36.00.00.00:003/0003=-1.83",
         "-229.57"},
        {"2007",
         "9510.00.00.00.00>1721.01.05.00.00:002/0002=0.00;"
         "9510.00.00.00.00>1722.01.01.00.00:001/0001=0.00;"
         "9510.00.00.00.00>7721.36.00.00.00:003/0003=0.00",
         "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        SetUp();
        ASSERT_TRUE(DEDUCOES_RECEITA(dm_, c.ano));
        EXPECT_EQ(Deducoes(), c.deducoes);
        EXPECT_EQ(Total9510(), c.total);
    }
}

TEST_F(OrcamentoLOATest, NothingWithoutA9510Forecast) {
    inst_->Executa("DELETE FROM RECORC WHERE CODRE STARTING WITH '9510';");
    EXPECT_FALSE(DEDUCOES_RECEITA(dm_, "2011"));
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM RECORC_DEDUCOES"), "0");
}

TEST_F(OrcamentoLOATest, ARefusedRowRollsEverythingBack) {
    // The same transfer in a second entity: its deduction would repeat the key of the first one.
    inst_->Executa(
        "INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES "
        "('1722.01.01.00.00', 2, '001', '0001', 50);");
    EXPECT_FALSE(DEDUCOES_RECEITA(dm_, "2011"));
    // The refused row's own error (the data module's handler), then the box of the deductions.
    ASSERT_EQ(tela_.shown.size(), 2u);
    EXPECT_EQ(tela_.Last().text, "Erro ao Verificar as Deduções!!!");
    EXPECT_EQ(tela_.Last().title, "Erro");
    EXPECT_EQ(tela_.Last().icon, ui::Icon::Error);
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM RECORC_DEDUCOES"), "0");
    EXPECT_EQ(Total9510(), "0.00");
    EXPECT_FALSE(dm_.TRANSACAO());
    EXPECT_EQ(dm_.CdsRecorc.ChangeCount(), 0);
    EXPECT_EQ(dm_.CdsDescontos.ChangeCount(), 0);

    // Nothing of the refused run stays behind to be written by the next one.
    inst_->Executa("DELETE FROM RECORC WHERE EMPRESA = 2;");
    ASSERT_TRUE(DEDUCOES_RECEITA(dm_, "2011"));
    EXPECT_EQ(Total9510(), "-268.68");
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM RECORC_DEDUCOES"), "3");
}

TEST_F(OrcamentoLOATest, AnErrorInsideTheTransactionRollsItBack) {
    // A failure half-way leaves nothing written and nothing pending in the sets.
    inst_->Executa("UPDATE RECORC SET TOTOR = NULL WHERE CODRE = '1721.01.05.00.00';");
    dm_.CdsDescontos.OnNewRecord = [](data::DataSet&) { throw std::runtime_error("falha simulada"); };
    EXPECT_THROW(DEDUCOES_RECEITA(dm_, "2011"), std::runtime_error);
    dm_.CdsDescontos.OnNewRecord = nullptr;
    EXPECT_FALSE(dm_.TRANSACAO());
    EXPECT_EQ(dm_.CdsRecorc.ChangeCount(), 0);
    EXPECT_EQ(dm_.CdsDescontos.ChangeCount(), 0);
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM RECORC_DEDUCOES"), "0");
    EXPECT_EQ(Total9510(), "0.00");
}

TEST_F(OrcamentoLOATest, ReserveOfContingencyTakesItsClassAndAgainWithoutHarm) {
    Alteracao a(
        *inst_,
        "DELETE FROM TABCATEC WHERE CATEGORIA = '9';\n"
        "INSERT INTO DESORC (EMPRESA, FICHA, CATEC, DESDOBRO) VALUES (1, 901, '9.9.99.99.99', '99');\n"
        "INSERT INTO DESORC (EMPRESA, FICHA, CATEC, DESDOBRO) VALUES (1, 902, '3.3.90.39.00', '99');\n"
        "INSERT INTO DESDIS (EMPRESA, FICHA, CATEC, DESDOBRO) VALUES (1, 903, '9.9.99.99.99', NULL);\n",
        "DELETE FROM DESORC WHERE FICHA IN (901, 902);\nDELETE FROM DESDIS WHERE FICHA = 903;\n"
        "DELETE FROM TABCATEC WHERE CATEGORIA = '9';\n");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        CORRIGE_RESERVA_CONTINGENCIA(dm_);
        EXPECT_EQ(
            inst_->Valor("SELECT LIST(CATEGORIA || GRUPO || MODALIDADE || ELEMENTO || DESDOBRO || ' ' || "
                         "CATEC || ' ' || NOME) FROM TABCATEC WHERE CATEGORIA = '9'"),
            "99999900 9.9.99.99.00 RESERVA DE CONTINGÊNCIA");
        EXPECT_EQ(
            inst_->Valor("SELECT LIST(FICHA || ':' || DESDOBRO) FROM (SELECT FICHA, DESDOBRO FROM DESORC "
                         "WHERE FICHA IN (901, 902) UNION ALL SELECT FICHA, DESDOBRO FROM DESDIS WHERE "
                         "FICHA = 903 ORDER BY 1)"),
            "901:00,902:99,903:00");
    }
}

TEST_F(OrcamentoLOATest, NoReserveLinesNoClass) {
    Alteracao a(*inst_, "DELETE FROM TABCATEC WHERE CATEGORIA = '9';\n", "");
    CORRIGE_RESERVA_CONTINGENCIA(dm_);
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM TABCATEC WHERE CATEGORIA = '9'"), "0");
}

}  // namespace
