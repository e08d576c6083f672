// The choice of the reconciled accounts: which accounts are listed, the toggle of one account, the four
// commands (and the accounts they reach beyond the list), grouping by AUDESP code, a failed command.
#include "annual/ConfConcilia.h"

#include <gtest/gtest.h>

#include "annual/cenario/CenarioAnual.h"

namespace {

// The city hall's accounts 1001 (moved), 1002 (selected, opening balance), 1003 (delivered, moved by the
// numbers kept for the court), 3111A (a 3111 chart account), 1004 (nothing to reconcile); the chamber's 2001
// and the foundation's 3001 (an entity that does not generate its own files).
const char* kContas = R"(
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (1, '1001', '104', '1', '111120100', 0);
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA) VALUES (1, '1002', '001', '1', '111120100', 5, 'S');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA, CONTA_XML) VALUES (1, '1003', '001', '1', '111120100', 0, 'G', '77');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (1, '3111A', '001', '1', '311100000', 5);
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (1, '1004', '001', '1', '111120100', 0.001);
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (2, '2001', '001', '1', '111120100', 5);
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (3, '3001', '001', '1', '111120100', 5);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, 1, '111120100', '2011-05-02', 10, 0, 4, '1001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA_XML) VALUES (2, 1, '111120100', '2011-05-02', 10, 0, 4, '77');
)";

struct Escolha {
    explicit Escolha(const std::string& extra = "", const std::string& ent = "1")
        : mun(std::string(kContas) + extra), c(*mun.dm) {
        c.ent = ent;
        c.FormShow();
    }
    cenario::MunicipioAnual mun;
    ConfConcilia c;

    // The listed accounts with their states.
    std::string Lista() {
        std::string r;
        for (c.cdsDescon.First(); !c.cdsDescon.Eof(); c.cdsDescon.Next())
            r += (r.empty() ? "" : ",") + c.cdsDescon["CONTA"].AsString() + "=" +
                 (c.cdsDescon["XML_CONCILIA"].IsNull() ? "-" : c.cdsDescon["XML_CONCILIA"].AsString());
        return r;
    }
    // Every account of the database with its state.
    std::string Todas() {
        return mun.Valores(
            "SELECT TRIM(CONTA) || '=' || COALESCE(XML_CONCILIA, '-') FROM DESCON ORDER BY CONTA");
    }
    void Vai(const char* conta) { ASSERT_TRUE(c.cdsDescon.Locate("CONTA", {std::string(conta)})); }
};

TEST(ConfConcilia, ListsTheEntitysAccountsWithSomethingToReconcile) {
    Escolha e;
    EXPECT_EQ(e.Lista(), "1002=S,1003=G,1001=-");
    EXPECT_EQ(Escolha("", "2").Lista(), "2001=-");
    // An entity that does not generate its own files has nothing to choose.
    EXPECT_EQ(Escolha("", "3").Lista(), "");
    // With grouping by AUDESP code, every entity of the code.
    Escolha g(
        "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'; UPDATE TABEMPRESA SET CODAUDESP = 100 WHERE EMPRESA = 2;");
    EXPECT_EQ(g.Lista(), "1002=S,1003=G,2001=-,1001=-");
    EXPECT_TRUE(g.c.SELECIONA_TODAS());
    EXPECT_EQ(g.Todas(), "1001=S,1002=S,1003=G,1004=S,2001=S,3001=-,3111A=S");
}

TEST(ConfConcilia, OneAccountIsSelectedOrReleasedButADeliveredOneWaitsForItsUnlocking) {
    Escolha e;
    e.Vai("1001");
    e.c.ALTERNA_CONTA();
    EXPECT_EQ(e.Lista(), "1002=S,1003=G,1001=S");
    e.Vai("1002");
    e.c.ALTERNA_CONTA();
    EXPECT_EQ(e.Lista(), "1002=-,1003=G,1001=S");
    e.Vai("1003");
    e.c.ALTERNA_CONTA();
    EXPECT_EQ(e.Lista(), "1002=-,1003=G,1001=S");

    // Unlocking asks first; No leaves it.
    e.mun.tela.answers = {ui::No};
    EXPECT_FALSE(e.c.DESBLOQUEIA_CONTA());
    EXPECT_EQ(e.mun.tela.Last().text, "Deseja realmente desbloquear a conta para nova geração do XML?");
    EXPECT_EQ(e.mun.tela.Last().defaultButton, ui::No);
    EXPECT_EQ(e.Lista(), "1002=-,1003=G,1001=S");
    e.mun.tela.answers = {ui::Yes};
    e.Vai("1003");
    EXPECT_TRUE(e.c.DESBLOQUEIA_CONTA());
    EXPECT_EQ(e.c.cdsDescon["CONTA"].AsString(), "1003");  // the row stays the current one
    e.c.ALTERNA_CONTA();
    EXPECT_EQ(e.Lista(), "1002=-,1003=S,1001=S");
    EXPECT_EQ(e.Todas(), "1001=S,1002=-,1003=S,1004=-,2001=-,3001=-,3111A=-");
}

// The commands reach every account of the entity, also those the list does not show.
TEST(ConfConcilia, CommandsReachEveryAccountOfTheEntity) {
    Escolha e;
    e.Vai("1001");
    EXPECT_TRUE(e.c.SELECIONA_TODAS());
    EXPECT_EQ(e.Todas(), "1001=S,1002=S,1003=G,1004=S,2001=-,3001=-,3111A=S");
    EXPECT_EQ(e.c.cdsDescon.RecNo(), 1);
    EXPECT_TRUE(e.c.DESMARCA_TODAS());
    EXPECT_EQ(e.Todas(), "1001=-,1002=-,1003=G,1004=-,2001=-,3001=-,3111A=-");
    e.mun.Executa("UPDATE DESCON SET XML_CONCILIA = 'G' WHERE CONTA IN ('3111A', '1004');");
    e.mun.tela.answers = {ui::Yes};
    EXPECT_TRUE(e.c.DESBLOQUEIA_TODAS());
    EXPECT_EQ(e.mun.tela.Last().text,
              "Deseja realmente desbloquear todas as contas para nova geração do XML?");
    // The 3111 accounts are not the reconciliation's: they stay.
    EXPECT_EQ(e.Todas(), "1001=-,1002=-,1003=-,1004=-,2001=-,3001=-,3111A=G");
    EXPECT_EQ(e.Lista(), "1002=-,1003=-,1001=-");
}

TEST(ConfConcilia, AFailedCommandChangesNothingAndSaysSo) {
    // The suite refuses to select the account 1004 (as a rule of its own would).
    Escolha e(R"(
CREATE EXCEPTION E_CONTA_RECUSADA 'conta recusada';
SET TERM ^ ;
CREATE TRIGGER DESCON_RECUSA FOR DESCON BEFORE UPDATE AS
BEGIN
  IF (NEW.CONTA = '1004' AND NEW.XML_CONCILIA = 'S') THEN EXCEPTION E_CONTA_RECUSADA;
END^
SET TERM ; ^
)");
    const std::string antes = e.Todas();
    EXPECT_FALSE(e.c.SELECIONA_TODAS());
    EXPECT_EQ(e.mun.tela.Last().text, "Erro ao selecionar as Contas!!!!");
    EXPECT_EQ(e.Todas(), antes);
    EXPECT_FALSE(e.mun.dm->Conexao.InTransaction());

    EXPECT_FALSE(e.c.LOCALIZA("1004"));
    EXPECT_EQ(e.mun.tela.Last().text, "Conta não localizada!!!");
    EXPECT_TRUE(e.c.LOCALIZA("1003"));
    EXPECT_EQ(e.c.cdsDescon["CONTA"].AsString(), "1003");
}

}  // namespace
