#include <gtest/gtest.h>

#include <initializer_list>

#include "Diario.h"
#include "database/TDM.h"
#include "monthly/BalanceteAUDESP.h"
#include "platform/ui/UserInterface.h"

namespace {

using namespace balancete_teste;

const std::initializer_list<const char*> kPaisCaixa = {"111110100", "111110000", "111000000", "110000000",
                                                       "100000000"};
const std::initializer_list<const char*> kRamoFornecedores = {"211110101", "211110100", "211110000",
                                                              "211000000", "210000000", "200000000"};
const std::initializer_list<const char*> kRamoDespesa = {"511000000", "510000000", "500000000"};

void Poe(Linhas& l, std::initializer_list<const char*> contas, const Valores& v) {
    for (const char* c : contas) l[c] = v;
}

// Rows that lie in the table before each test: other entities' loaded rows, the consolidated rows, and rows
// of earlier computations that a new one must replace.
const char* kLinhasAnteriores = R"(
    DELETE FROM CONPLA_TCE_MES;
    INSERT INTO CONPLA_TCE_MES VALUES (2, 3, '111110101', 11, 1, 2, 12);
    INSERT INTO CONPLA_TCE_MES VALUES (2, 3, '211110101', -11, 2, 1, -12);
    INSERT INTO CONPLA_TCE_MES VALUES (13, 3, '111110101', 5, 0, 0, 5);
    INSERT INTO CONPLA_TCE_MES VALUES (2, 0, '111110101', 99, 0, 0, 99);
    INSERT INTO CONPLA_TCE_MES VALUES (2, 1, '211110102', 123, 0, 0, 123);
    INSERT INTO CONPLA_TCE_MES VALUES (2, 2, '211110102', 321, 0, 0, 321);
    INSERT INTO CONPLA_TCE_MES VALUES (3, 7, '111110101', 1, 0, 0, 1);
    INSERT INTO CONPLA_TCE_MES VALUES (3, 7, '100000000', 1, 0, 0, 1);
    UPDATE CADCLI SET EST = 'SP', ADP_TIPOBALANC = 'I';
)";

class CalculaBalancete : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, EST, MEXER, EMPRESA, ADP_TIPOBALANC) VALUES ('PREFEITURA', 'SP', 2011, 1, 'I');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'FUNDO SOCIAL', 100);
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'CAMARA', 300);
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (7, 'AUTARQUIA', 700);
            -- The database refuses trial-balance rows of this account.
            ALTER TABLE CONPLA_TCE_MES ADD CONSTRAINT CK_CONTA_RECUSADA CHECK (BALCO <> '777777777');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (71, 7, '111110101', '2011-03-05', 10, 0, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (72, 7, '777777777', '2011-03-05', 0, 10, 4);
            -- A line posted on a synthetic account that has analytic accounts below it.
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (81, 8, '111110100', '2011-04-10', 5, 0, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (82, 8, '111110101', '2011-04-10', 7, 0, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (83, 8, '211110101', '2011-04-10', 0, 12, 4);
        )");
        fixtures::RunScript(att, kPlano);
        fixtures::RunScript(att, kDiario);
    }
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kLinhasAnteriores);
    }

    Linhas Le(int mes, int ug) {
        fb::Attachment att = inst_->Connect();
        return LeLinhas(att, mes, ug);
    }

    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
};
fixtures::Installation* CalculaBalancete::inst_;

struct CasoMes {
    int mes;
    Linhas esperado;
};

std::vector<CasoMes> CasosDeMeses() {
    std::vector<CasoMes> casos;
    {
        // The opening day: nothing before it; its movement is the entries of 1 January.
        Linhas l;
        Poe(l, {"111110101"}, {"0.00", "0.00", "1050.00", "1050.00"});
        Poe(l, kPaisCaixa, {"0.00", "0.00", "1050.00", "1050.00"});
        Poe(l, kRamoFornecedores, {"0.00", "1050.00", "0.00", "-1050.00"});
        casos.push_back({0, l});
    }
    {
        // January: the entries of 1 January (kinds 1 and 4) are its opening balance, not its movement.
        Linhas l;
        Poe(l, {"111110101"}, {"1050.00", "210.00", "0.00", "840.00"});
        Poe(l, {"111110102"}, {"0.00", "0.00", "10.00", "10.00"});
        Poe(l, kPaisCaixa, {"1050.00", "210.00", "10.00", "850.00"});
        Poe(l, kRamoFornecedores, {"-1050.00", "0.00", "200.00", "-850.00"});
        casos.push_back({1, l});
    }
    {
        // An account missing from the chart has its own row and no parents; an account whose parent columns
        // stop above it is counted once.
        Linhas l;
        Poe(l, {"111110101"}, {"840.00", "0.00", "70.00", "910.00"});
        Poe(l, {"111110102"}, {"10.00", "25.00", "0.00", "-15.00"});
        Poe(l, kPaisCaixa, {"850.00", "25.00", "70.00", "895.00"});
        Poe(l, kRamoFornecedores, {"-850.00", "70.00", "0.00", "-920.00"});
        Poe(l, {"999999999"}, {"0.00", "0.00", "7.00", "7.00"});
        Poe(l, kRamoDespesa, {"0.00", "0.00", "25.00", "25.00"});
        casos.push_back({2, l});
    }
    {
        // December leaves out the closing entries of 31 December (kinds 32 to 34).
        Linhas l;
        Poe(l, {"111110101"}, {"910.00", "0.00", "30.00", "940.00"});
        Poe(l, {"111110102"}, {"-15.00", "0.00", "0.00", "-15.00"});
        Poe(l, kPaisCaixa, {"895.00", "0.00", "30.00", "925.00"});
        Poe(l, kRamoFornecedores, {"-920.00", "30.00", "0.00", "-950.00"});
        Poe(l, {"999999999"}, {"7.00", "0.00", "0.00", "7.00"});
        Poe(l, kRamoDespesa, {"25.00", "0.00", "0.00", "25.00"});
        casos.push_back({12, l});
    }
    {
        // Partial closing: every routine entry up to the closing date, then the entries of kinds 32 and 33.
        Linhas l;
        Poe(l, {"111110101"}, {"940.00", "0.00", "5.00", "945.00"});
        Poe(l, {"111110102"}, {"-15.00", "3.00", "0.00", "-18.00"});
        Poe(l, kPaisCaixa, {"925.00", "3.00", "5.00", "927.00"});
        Poe(l, kRamoFornecedores, {"-950.00", "5.00", "0.00", "-955.00"});
        Poe(l, {"999999999"}, {"7.00", "0.00", "0.00", "7.00"});
        Poe(l, kRamoDespesa, {"25.00", "0.00", "3.00", "28.00"});
        casos.push_back({13, l});
    }
    {
        // Final closing: every entry up to kind 33, then the entries of kind 34.
        Linhas l;
        Poe(l, {"111110101"}, {"945.00", "955.00", "0.00", "-10.00"});
        Poe(l, {"111110102"}, {"-18.00", "0.00", "0.00", "-18.00"});
        Poe(l, kPaisCaixa, {"927.00", "955.00", "0.00", "-28.00"});
        Poe(l, kRamoFornecedores, {"-955.00", "0.00", "955.00", "0.00"});
        Poe(l, {"999999999"}, {"7.00", "0.00", "0.00", "7.00"});
        Poe(l, kRamoDespesa, {"28.00", "0.00", "0.00", "28.00"});
        casos.push_back({14, l});
    }
    return casos;
}

TEST_F(CalculaBalancete, MonthsOfOneEntityLeaveOtherUnitsAlone) {
    Linhas ug2 = Le(2, 2), ug3 = Le(2, 3), ug3m13 = Le(13, 3), ug0 = Le(2, 0);
    ASSERT_EQ(ug3.size(), 2u);
    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    b.DECIDE_MESMO_CODAUDESP = true;
    for (const CasoMes& caso : CasosDeMeses()) {
        SCOPED_TRACE("mês " + std::to_string(caso.mes));
        ui_.waitSteps.clear();
        ASSERT_TRUE(b.CALCULA_BALANCETE(caso.mes, 0, "1"));
        EXPECT_EQ(Le(caso.mes, 1), caso.esperado);
        EXPECT_EQ(ui_.waitSteps, std::vector<std::string>{"Calculando..."});
    }
    EXPECT_FALSE(b.CALCULA_MESMO_CODAUDESP);
    EXPECT_TRUE(ui_.shown.empty());
    // Other units' rows of the same months, loaded or computed, are as they were.
    EXPECT_EQ(Le(2, 2), ug2);
    EXPECT_EQ(Le(2, 3), ug3);
    EXPECT_EQ(Le(13, 3), ug3m13);
    EXPECT_EQ(Le(2, 0), ug0);

    // A second computation of the same month gives the same rows (the earlier ones are replaced).
    ASSERT_TRUE(b.CALCULA_BALANCETE(2, 0, "1"));
    EXPECT_EQ(Le(2, 1), CasosDeMeses()[2].esperado);

    // The working set shows the rows with their chart columns and the current-account kinds.
    b.cdsbalancete.Close();
    b.cdsbalancete.SetCommandText(std::string(BalanceteAUDESP::SQL_BALANCETE) +
                                  " WHERE A.MES = 2 AND A.UG = 1");
    b.cdsbalancete.Open();
    EXPECT_EQ(b.cdsbalancete.RecordCount(), 16);  // 999999999 is not in the chart
    ASSERT_TRUE(b.cdsbalancete.Locate("BALCO;UG", {std::string("111110102"), int64_t(1)}));
    EXPECT_EQ(b.cdsbalancete["TITCO"].AsString(), "CAIXA B");
    EXPECT_EQ(b.cdsbalancete["CC"].AsString(), "(18)");
    EXPECT_EQ(b.cdsbalancete["SALDO_FINAL"].AsDecimal(2).ToString(), "-15.00");
    ASSERT_TRUE(b.cdsbalancete.Locate("BALCO;UG", {std::string("111110100"), int64_t(1)}));
    EXPECT_EQ(b.cdsbalancete["CC"].AsString(), "");
}

TEST_F(CalculaBalancete, EveryUnitAndConsolidated) {
    Linhas ug1, ug2, ug0;
    ug1 = CasosDeMeses()[2].esperado;
    Poe(ug2, {"111110102"}, {"300.00", "40.00", "0.00", "260.00"});
    Poe(ug2, kPaisCaixa, {"300.00", "40.00", "0.00", "260.00"});
    Poe(ug2, kRamoFornecedores, {"-300.00", "0.00", "40.00", "-260.00"});
    Poe(ug0, {"111110101"}, {"840.00", "0.00", "70.00", "910.00"});
    Poe(ug0, {"111110102"}, {"310.00", "65.00", "0.00", "245.00"});
    Poe(ug0, kPaisCaixa, {"1150.00", "65.00", "70.00", "1155.00"});
    Poe(ug0, kRamoFornecedores, {"-1150.00", "70.00", "40.00", "-1180.00"});
    Poe(ug0, {"999999999"}, {"0.00", "0.00", "7.00", "7.00"});
    Poe(ug0, kRamoDespesa, {"0.00", "0.00", "25.00", "25.00"});

    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    Linhas consolidadoAnterior = Le(2, 0);
    ASSERT_TRUE(b.CALCULA_BALANCETE(2, 1, ""));
    EXPECT_EQ(Le(2, 1), ug1);
    EXPECT_EQ(Le(2, 2), ug2);
    EXPECT_EQ(Le(2, 0), consolidadoAnterior);
    EXPECT_EQ(Le(3, 7), (Linhas{{"100000000", {"1.00", "0.00", "0.00", "1.00"}},
                                {"111110101", {"1.00", "0.00", "0.00", "1.00"}}}));  // another month

    ASSERT_TRUE(b.CALCULA_BALANCETE(2, 2, ""));
    EXPECT_EQ(Le(2, 0), ug0);
    EXPECT_EQ(Le(2, 1), ug1);
    EXPECT_EQ(Le(2, 2), ug2);
    EXPECT_TRUE(ui_.shown.empty());
}

// Units that share the AUDESP code of the client's own entity are computed together when the client groups
// its trial balances by that code; otherwise the entity alone.
TEST_F(CalculaBalancete, UnitsOfTheSameAudespCode) {
    struct Caso {
        const char* est;
        const char* tipoBalanc;
        bool decide, mesmo;  // the computation decides, or the caller says mesmo
        bool esperaMesmo;
    };
    const Caso casos[] = {
        {"SP", "G", true, false, true},  // grouped by the client's option
        {"SP", "I", true, true, false},  // not grouped: the caller's value is not kept
        {"MG", "G", true, true, false},  // another state
        {"MG", "I", false, true, true},  // the review window's choice holds
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.est) + " " + c.tipoBalanc + (c.decide ? " decide" : " chamador"));
        SetUp();
        {
            fb::Attachment att = inst_->Connect();
            fixtures::RunScript(att, std::string("UPDATE CADCLI SET EST = '") + c.est +
                                         "', ADP_TIPOBALANC = '" + c.tipoBalanc + "';");
        }
        Linhas ug2 = Le(2, 2), ug3 = Le(2, 3);
        TDM dm(inst_->ExeFolder(), ui_);
        BalanceteAUDESP b(dm);
        b.DECIDE_MESMO_CODAUDESP = c.decide;
        b.CALCULA_MESMO_CODAUDESP = c.mesmo;
        b.CODAUDESP = 100;
        ASSERT_TRUE(b.CALCULA_BALANCETE(2, 0, "1"));
        EXPECT_EQ(b.CALCULA_MESMO_CODAUDESP, c.esperaMesmo);
        EXPECT_EQ(Le(2, 1), CasosDeMeses()[2].esperado);
        if (c.esperaMesmo) {
            EXPECT_EQ(Le(2, 2).size(), 12u);
            EXPECT_EQ(Le(2, 2).count("211110102"), 0u);  // the stale row is gone
            EXPECT_EQ(Le(2, 2).at("111110102"), (Valores{"300.00", "40.00", "0.00", "260.00"}));
        } else {
            EXPECT_EQ(Le(2, 2), ug2);
        }
        EXPECT_EQ(Le(2, 3), ug3);
    }
}

TEST_F(CalculaBalancete, RefusedRowLeavesTheMonthAsItWas) {
    Linhas antes = Le(3, 7);
    ASSERT_EQ(antes.size(), 2u);
    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    EXPECT_FALSE(b.CALCULA_BALANCETE(3, 0, "7"));
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().kind, ui::Kind::Plain);
    EXPECT_EQ(ui_.Last().text.rfind("Atenção: O seguinte erro ocorreu: \r\r", 0), 0u);
    EXPECT_NE(ui_.Last().text.find("CK_CONTA_RECUSADA"), std::string::npos);
    EXPECT_EQ(ui_.Last().text.substr(ui_.Last().text.size() - 26), "\r\rOperação Cancelada !!!");
    EXPECT_EQ(Le(3, 7), antes);
    EXPECT_FALSE(dm.TRANSACAO());

    // The connection is usable afterwards: another month is computed and committed.
    EXPECT_TRUE(b.CALCULA_BALANCETE(2, 0, "1"));
    EXPECT_EQ(Le(2, 1), CasosDeMeses()[2].esperado);
}

// A synthetic account's row sums every line of its branch once: its own lines and its descendants'.
TEST_F(CalculaBalancete, LinesOnASyntheticAccountCountOnce) {
    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    ASSERT_TRUE(b.CALCULA_BALANCETE(4, 0, "8"));
    Linhas l;
    Poe(l, {"111110101"}, {"0.00", "0.00", "7.00", "7.00"});
    Poe(l, kPaisCaixa, {"0.00", "0.00", "12.00", "12.00"});
    Poe(l, kRamoFornecedores, {"0.00", "12.00", "0.00", "-12.00"});
    EXPECT_EQ(Le(4, 8), l);
}

TEST_F(CalculaBalancete, BadArgumentsAreRefusedBeforeAnything) {
    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    Linhas antes = Le(2, 1);
    EXPECT_THROW(b.CALCULA_BALANCETE(15, 0, "1"), std::invalid_argument);
    EXPECT_THROW(b.CALCULA_BALANCETE(2, 3, "1"), std::invalid_argument);
    EXPECT_THROW(b.CALCULA_BALANCETE(2, 0, ""), std::invalid_argument);
    EXPECT_THROW(b.CALCULA_BALANCETE(2, 0, "1 OR 1=1"), std::invalid_argument);
    EXPECT_EQ(Le(2, 1), antes);
}

// The client, the chart and the journal of these tests, with the changes a test makes to them.
void PreparaExercicio(fb::Attachment& att, const std::string& mudancas) {
    fixtures::RunScript(
        att, "INSERT INTO CADCLI (CLNT1, EST, MEXER, EMPRESA) VALUES ('PREFEITURA', 'SP', 2011, 1);");
    fixtures::RunScript(att, kPlano);
    fixtures::RunScript(att, kDiario);
    fixtures::RunScript(att, mudancas);
}

// A journal without closing entries and a chart without parent levels: the computation stops, says why, and
// the month's rows stay as they were.
class BalanceteInterrompido : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        PreparaExercicio(att, R"(
            DELETE FROM CONDIA_TCE WHERE IE = 34;
            INSERT INTO CONPLA_TCE_MES VALUES (13, 1, '111110101', 7, 0, 0, 7);
            INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '111110101', 8, 0, 0, 8);
            INSERT INTO CONPLA_TCE_MES VALUES (2, 1, '111110101', 9, 0, 0, 9);
        )");
    }
    static void TearDownTestSuite() { delete inst_; }
    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
};
fixtures::Installation* BalanceteInterrompido::inst_;

TEST_F(BalanceteInterrompido, ClosingMonthsWithoutFinalEntries) {
    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    EXPECT_FALSE(BalanceteAUDESP::DATA_ENCERRAMENTO(dm).has_value());
    struct Caso {
        int mes;
        const char* texto;
    } casos[] = {
        {13,
         "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o "
         "balancete!"},
        {14,
         "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
         "balancete!"},
    };
    for (const Caso& c : casos) {
        ui_.shown.clear();
        EXPECT_FALSE(b.CALCULA_BALANCETE(c.mes, 0, "1"));
        ASSERT_EQ(ui_.shown.size(), 1u);
        EXPECT_EQ(ui_.Last().title, "Atenção");
        EXPECT_EQ(ui_.Last().text, c.texto);
        EXPECT_EQ(ui_.Last().icon, ui::Icon::Warning);
        fb::Attachment att = inst_->Connect();
        ASSERT_EQ(LeLinhas(att, c.mes, 1).size(), 1u);
    }
}

TEST_F(BalanceteInterrompido, ChartWithoutParentLevels) {
    {
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, "UPDATE CONPLA_TCE SET N1 = '' WHERE BALCO = '511000000';");
    }
    TDM dm(inst_->ExeFolder(), ui_);
    BalanceteAUDESP b(dm);
    EXPECT_FALSE(b.CALCULA_BALANCETE(2, 0, "1"));
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "Calculo cancelado! Plano de contas desatualizado!");
    EXPECT_EQ(ui_.Last().text,
              "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Audesp, no "
              "menu plano "
              "de contas, opção atualizar plano, e efetue a atualização! ");
    fb::Attachment att = inst_->Connect();
    EXPECT_EQ(LeLinhas(att, 2, 1), (Linhas{{"111110101", {"9.00", "0.00", "0.00", "9.00"}}}));
    fixtures::RunScript(att, "UPDATE CONPLA_TCE SET N1 = '500000000' WHERE BALCO = '511000000';");
}

}  // namespace

namespace {

// The suite may keep the journal's dates with their time of day: an entry of the month's last day in the
// afternoon is still the month's, and the closing entries of 31 December at ten still close the year.
TEST(CalculaBalanceteHorario, EntriesWithATimeOfDayCountOnTheirDay) {
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        PreparaExercicio(att, R"(
            ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;
            UPDATE CONDIA_TCE SET DATAE = DATAE + 0.6;
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    BalanceteAUDESP b(dm);
    b.DECIDE_MESMO_CODAUDESP = true;
    EXPECT_EQ(BalanceteAUDESP::DATA_ENCERRAMENTO(dm), (fb::Date{2011, 12, 31}));
    for (const CasoMes& caso : CasosDeMeses()) {
        SCOPED_TRACE("mês " + std::to_string(caso.mes));
        ASSERT_TRUE(b.CALCULA_BALANCETE(caso.mes, 0, "1"));
        fb::Attachment att = inst.Connect();
        EXPECT_EQ(LeLinhas(att, caso.mes, 1), caso.esperado);
    }
    EXPECT_TRUE(tela.shown.empty());
}

}  // namespace

namespace {

// Two entities that close on different days: the city hall on 31 December, the chamber on the 30th (its run
// has not cleaned its entries yet). Each computation takes the closing date of the entities it covers, the
// trial balance as the current accounts do; the chamber's closing entries are its month 14's movement.
TEST(CalculaBalanceteEncerramento, EachEntityClosesOnItsOwnDay) {
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        PreparaExercicio(att, R"(
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (35, 2, '211110101', '2011-12-30', 260, 0, 34);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (36, 2, '111110102', '2011-12-30', 0, 260, 34);
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    struct Caso {
        const char* nome;
        std::string entidades;
        std::map<std::string, fb::Value> parametros;
        fb::Date data;
    } casos[] = {
        {"city hall", " AND CONDIA_TCE.UG = :U", {{"U", int64_t(1)}}, {2011, 12, 31}},
        {"chamber", " AND CONDIA_TCE.UG = :U", {{"U", int64_t(2)}}, {2011, 12, 30}},
        {"every entity", "", {}, {2011, 12, 31}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(BalanceteAUDESP::DATA_ENCERRAMENTO(dm, c.entidades, c.parametros), c.data);
    }

    BalanceteAUDESP b(dm);
    ASSERT_TRUE(b.CALCULA_BALANCETE(14, 0, "2"));
    fb::Attachment att = inst.Connect();
    Linhas camara = LeLinhas(att, 14, 2);
    ASSERT_TRUE(camara.count("111110102"));
    EXPECT_EQ(camara["111110102"], (Valores{"260.00", "260.00", "0.00", "0.00"}));
}

}  // namespace

namespace {

// Amounts kept as DOUBLE PRECISION (the suite's other form of the journal) may carry a third decimal: each
// account's movement is the sum of its lines rounded once, so three debits of 33.333, 33.333 and 33.334 make
// the 100.00 of the credit they balance (line by line they would make 99.99).
TEST(CalculaBalanceteDecimais, LinesWithAThirdDecimalAddUpToTheirExactSum) {
    fixtures::Installation inst(2011, fixtures::Forma::Alternativa);
    {
        fb::Attachment att = inst.Connect();
        PreparaExercicio(att, R"(
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (41, 1, '111110101', '2011-03-02', 33.333, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (42, 1, '111110101', '2011-03-03', 33.333, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (43, 1, '111110101', '2011-03-04', 33.334, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (44, 1, '211110101', '2011-03-04', NULL, 100, 4);
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    BalanceteAUDESP b(dm);
    ASSERT_TRUE(b.CALCULA_BALANCETE(3, 0, "1"));
    fb::Attachment att = inst.Connect();
    Linhas marco = LeLinhas(att, 3, 1);
    // Opening balances of March: 1000 + 50 - 200 - 10 + 70 = 910 in cash, 920 owed to suppliers.
    EXPECT_EQ(marco["111110101"], (Valores{"910.00", "0.00", "100.00", "1010.00"}));
    EXPECT_EQ(marco["211110101"], (Valores{"-920.00", "100.00", "0.00", "-1020.00"}));
}

}  // namespace
