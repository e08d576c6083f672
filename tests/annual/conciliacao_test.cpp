// The bank reconciliation file: the rebuild of the working tables from the database's reconciliation, the
// file against its expected text, the balance check and the accounts marked as delivered, the complement, the
// negative declaration, and every failure leaving the database and the earlier file as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "annual/Anuais.h"
#include "annual/GeraConciliacao.h"
#include "annual/cenario/CenarioAnual.h"
#include "common/LogGeracao.h"

namespace fs = std::filesystem;
using cenario::LeArquivoXml;
using cenario::Valores;

namespace {

// The city hall's bank accounts:
//   123456  Banco do Brasil, agency 0123-4, numbers derived from the code; moved in the journal;
//   77001X  bank 104 with the numbers kept for the court, no agency check digit; an opening balance;
//   55501 and 55502  two local accounts of one bank account (the same numbers kept for the court), found in
//           the journal by those numbers;
//   3111X   a chart account of 3111 (never reconciled); 99999 nothing to reconcile; 66666 not selected;
//   88888   the chamber's.
const char* kContas = R"(
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA, RECUR)
  VALUES (1, '123456', '001', '0123-4', '111120100', 0, 'S', 'MOVIMENTO');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA, CONTA_XML, DV_CONTA_XML,
  AGENCIA_XML, DVAGENCIA_XML, RECUR) VALUES (1, '77001X', '104', '999', '111120200', 150, 'S', '0099887', '3', '04321', ' ', 'FUNDEB');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, BALCO, SALDOINICIAL, XML_CONCILIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML,
  DVAGENCIA_XML, RECUR) VALUES (1, '55501', '237', '111120300', 0, 'S', '5550', '9', '1111', '1', 'SAUDE A');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, BALCO, SALDOINICIAL, XML_CONCILIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML,
  DVAGENCIA_XML, RECUR) VALUES (1, '55502', '237', '111120300', 0, 'S', '5550', '9', '1111', '1', 'SAUDE B');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA)
  VALUES (1, '3111X', '001', '1', '311100000', 10, 'S');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA)
  VALUES (1, '99999', '001', '1', '111120400', 0, 'S');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (1, '66666', '001', '1', '111120500', 0);
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA)
  VALUES (2, '88888', '001', '1', '111120600', 0, 'S');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, 1, '111120100', '2011-05-02', 10, 0, 4, '123456');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA_XML) VALUES (2, 1, '111120300', '2011-05-03', 10, 0, 4, '5550');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (3, 1, '311100000', '2011-05-04', 10, 0, 4, '3111X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (4, 1, '111120500', '2011-05-05', 10, 0, 4, '66666');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (5, 2, '111120600', '2011-05-06', 10, 0, 4, '88888');
)";

// The database's reconciliation at 31 December: each account's balances (bank 0, accounts 5) and its
// adjusting items. 123456: 1000 + a credit in the accounts of 100 = 1100. 77001X: 2000 and a group-2 item
// whose raw amount is -50 (it becomes a credit of 50) = 2050. 55501 and 55502 together: 700 on the bank,
// 680 in the accounts and a credit on the bank of 20.
const char* kConcilia = R"(
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '123456', 0, 1000);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '123456', 5, 1100);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, DTLAN, NOME, NOMEGRUPO, CREDI, DEBIT)
  VALUES ('2011-12-31', '123456', 1, '2011-12-20', 'TARIFA 1,5% DO BANCO', 'CREDITOS NAO LANCADOS', 150, 50);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '77001X', 0, 2000);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '77001X', 5, 2050);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, DTLAN, NOMEGRUPO, CREDI, DEBIT)
  VALUES ('2011-12-31', '77001X', 2, '2011-12-28', 'DEBITOS NAO LANCADOS', 50, NULL);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '55501', 0, 300);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '55501', 5, 300);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '55502', 0, 400);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '55502', 5, 380);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, DTLAN, NOME, CREDI, DEBIT)
  VALUES ('2011-12-31', '55502', 4, '2011-12-29', 'DEPOSITO NAO CONTABILIZADO', 12.5, 0);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, DTLAN, NOME, CREDI, DEBIT)
  VALUES ('2011-12-31', '55502', 4, '2011-12-29', 'DEPOSITO NAO CONTABILIZADO', 7.5, 0);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '3111X', 0, 10);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '99999', 0, 0);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '66666', 0, 5);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '88888', 0, 5);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2010-12-31', '123456', 0, 999);
)";

// An earlier run's rows of 123456 (replaced by this run) and of 99999 (left alone: this run does not list
// it).
const char* kAnteriores = R"(
INSERT INTO ADP_CONCILIA (CONTA_ZUNT, EXERC, BANCO, CONTA_XML, SALDO_BANCO, SALDO_CONTABIL)
  VALUES ('123456', '2011', '001', '1', 1, 1);
INSERT INTO ADP_CONCILIAMOV (CODMOV, CONTA_ZUNT, EXERC, TIPO_TAG, HISTORICO, DATA, VALOR)
  VALUES (0, '123456', '2011', 2, 'ANTIGO', '2011-11-30', 3);
INSERT INTO ADP_CONCILIA (CONTA_ZUNT, EXERC, BANCO, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, SALDO_BANCO, SALDO_CONTABIL)
  VALUES ('99999', '2011', '001', '9999', '9', '00001', 5, 5);
)";

struct Conciliacao {
    explicit Conciliacao(const std::string& extra = "")
        : mun(std::string(kContas) + kConcilia + kAnteriores + extra), log(*mun.dm), a(*mun.dm, log) {
        a.GERA_BALANCOS = [](Anuais&) -> FimGerador { throw std::logic_error("balances not asked for"); };
    }
    cenario::MunicipioAnual mun;
    LogGravado log;
    Anuais a;

    FimAnual Gera(const std::string& entidade = "1") {
        EscolhasAnuais e;
        e.pacote = 0;
        e.entidade = entidade;
        e.itens[ITEM_CONCILIACAO] = true;
        return a.btngerarClick(e);
    }
    std::string Arquivo(bool complemento = false) const {
        return mun.saida + GeraConciliacao::NOME_ARQUIVO(complemento, "2011", "1");
    }
    // What the run may change in the database.
    std::string Banco() {
        return mun.Valores(
                   "SELECT CONTA_ZUNT || ' ' || EXERC || ' ' || COALESCE(BANCO, '-') || ' ' || "
                   "COALESCE(CONTA_XML, '-') || ' ' || COALESCE(DV_CONTA_XML, '-') || ' ' || "
                   "COALESCE(AGENCIA_XML, '-') || ' ' || COALESCE(DV_AGENCIA_XML, '-') || ' ' || "
                   "SALDO_BANCO || ' ' || SALDO_CONTABIL FROM ADP_CONCILIA ORDER BY CONTA_ZUNT") +
               " | " +
               mun.Valores(
                   "SELECT CONTA_ZUNT || ' ' || TIPO_TAG || ' ' || HISTORICO || ' ' || DATA || ' ' || VALOR "
                   "FROM ADP_CONCILIAMOV ORDER BY CONTA_ZUNT, TIPO_TAG") +
               " | " + Marcas();
    }
    std::string Marcas() {
        return mun.Valores(
            "SELECT TRIM(CONTA) || '=' || COALESCE(XML_CONCILIA, '-') FROM DESCON ORDER BY CONTA");
    }
};

const char* kMarcasIniciais = "123456=S,3111X=S,55501=S,55502=S,66666=-,77001X=S,88888=S,99999=S";

TEST(Conciliacao, CleanRunRebuildsTheAccountsWritesTheFileAndMarksThemDelivered) {
    Conciliacao c;
    EXPECT_EQ(c.Gera(), FimAnual::Limpa);
    EXPECT_EQ(c.mun.tela.Last().text, "Arquivos gerados com sucesso!");
    EXPECT_TRUE(c.log.Erros().empty());
    const std::string texto = LeArquivoXml(c.Arquivo());
    cenario::ComparaComEsperado(texto, "conciliacao.xml");

    // The working tables: the listed accounts rebuilt (derived numbers, numbers kept for the court, a
    // negative item moved to the other kind of its side, items of one description and day summed), the rows
    // of an account not listed left as they were.
    EXPECT_EQ(c.mun.Valores("SELECT CONTA_ZUNT || ' ' || EXERC || ' ' || COALESCE(BANCO, '-') || ' ' || "
                            "COALESCE(CONTA_XML, '-') || ' ' || COALESCE(DV_CONTA_XML, '-') || ' ' || "
                            "COALESCE(AGENCIA_XML, '-') || ' ' || COALESCE(DV_AGENCIA_XML, '-') || ' ' || "
                            "SALDO_BANCO || ' ' || SALDO_CONTABIL FROM ADP_CONCILIA ORDER BY CONTA_ZUNT"),
              "123456 2011 001 12345 6 00123 4 1000.00 1100.00,"
              "55501 2011 237 5550 9 1111 1 300.00 300.00,"
              "55502 2011 237 5550 9 1111 1 400.00 380.00,"
              "77001X 2011 104 0099887 3 04321 - 2000.00 2050.00,"
              "99999 2011 001 9999 9 00001 - 5.00 5.00");
    EXPECT_EQ(
        c.mun.Valores("SELECT CONTA_ZUNT || ' ' || TIPO_TAG || ' ' || HISTORICO || ' ' || DATA || ' ' || "
                      "VALOR FROM ADP_CONCILIAMOV ORDER BY CONTA_ZUNT"),
        "123456 1 TARIFA 1,5% DO BANCO 2011-12-20 100.00,"
        "55502 3 DEPOSITO NAO CONTABILIZADO 2011-12-29 20.00,"
        "77001X 1 DEBITOS NAO LANCADOS 2011-12-28 50.00");
    // Every reported account is delivered; the others keep their state.
    EXPECT_EQ(c.Marcas(), "123456=G,3111X=S,55501=G,55502=G,66666=-,77001X=G,88888=S,99999=S");

    std::vector<std::string> linhas;
    for (const LinhaLog& l : c.log.Linhas())
        linhas.push_back(l.nome + " | " + l.registros + " | " + l.descricao + " | " +
                         std::to_string(l.imagem));
    EXPECT_EQ(linhas, (std::vector<std::string>{"Conciliação Bancária | 1 | Descritor | 1",
                                                "Conciliação Bancária | 4 | DomicilioBancario | 1"}));

    // The next file, of an account selected again, is a complement.
    c.mun.Executa("UPDATE DESCON SET XML_CONCILIA = 'S' WHERE CONTA = '123456';");
    EXPECT_EQ(c.Gera(), FimAnual::Limpa);
    const std::string complemento = LeArquivoXml(c.Arquivo(true));
    EXPECT_EQ(Valores(complemento, "gen:TipoDocumento"),
              std::vector<std::string>{"Complemento de Conciliações Bancárias"});
    EXPECT_EQ(Valores(complemento, "gen:ContaCorrente"), std::vector<std::string>{"12345"});
    EXPECT_EQ(c.log.Linhas()[0].nome, "Complemento de Conciliação Bancária");
    EXPECT_EQ(LeArquivoXml(c.Arquivo()), texto);  // the first file stays
}

// A file with findings is written all the same, and delivers no account of the run.
TEST(Conciliacao, FindingsKeepEveryAccountOfTheRunUndelivered) {
    struct Caso {
        const char* nome;
        const char* extra;
        std::vector<std::string> achados;
        const char* elemento;  // an element of the file that shows the finding's account
        std::vector<std::string> valores;
    };
    const Caso casos[] = {
        {"contas que nao fecham",
         "UPDATE FIXTURE_CONCILIA SET SALDO = 1090 WHERE CONTA = '123456' AND GRUPO = 5;",
         {"Erro: Existe uma diferença de 10 na Conciliação Bancária da Conta: 123456."},
         "SaldoContabil",
         {"1090.00", "2050.00", "680.00"}},
        {"diferenca de centavos",
         "UPDATE FIXTURE_CONCILIA SET CREDI = 12.4 WHERE CONTA = '55502' AND CREDI = 12.5;",
         {"Erro: Existe uma diferença de 0.1 na Conciliação Bancária da Conta: 55501.",
          "Erro: Existe uma diferença de 0.1 na Conciliação Bancária da Conta: 55502."},
         "Valor",
         {"100.00", "50.00", "19.90"}},
        {"banco fora da lista",
         "UPDATE DESCON SET BANCO = '002' WHERE CONTA = '77001X';",
         {"ERRO: MÓDULO CONTAS - CONTA CORRENTE - 77001X BANCO INVÁLIDO->999"},
         "gen:Banco",
         {"001", "237"}},
        {"lancamento depois do exercicio",
         "UPDATE FIXTURE_CONCILIA SET DTLAN = '2012-01-05' WHERE CONTA = '123456' AND GRUPO = 1;",
         {"Erro: A data de lançamento não pode ser superior ao exercício (Conta: 123456)"},
         "Data",
         {"2012-01-05", "2011-12-28", "2011-12-29"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Conciliacao c(k.extra);
        EXPECT_EQ(c.Gera(), FimAnual::ComErros);
        EXPECT_EQ(c.mun.tela.Last().text,
                  "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!");
        EXPECT_EQ(c.log.Erros(), k.achados);
        const std::string texto = LeArquivoXml(c.Arquivo());
        EXPECT_EQ(Valores(texto, k.elemento), k.valores);
        // The account of a bank not in the list is reported with an empty bank code.
        EXPECT_EQ(texto.find("<gen:Banco/>") != std::string::npos, k.valores.size() == 2);
        EXPECT_EQ(c.Marcas(), kMarcasIniciais);
        EXPECT_EQ(c.log.Linhas().back().imagem, IMAGEM_ERRO);
    }
}

// Selected accounts with nothing to reconcile: the file declares it, and only that (no earlier rows).
TEST(Conciliacao, NothingToReconcileGivesTheNegativeDeclarationAlone) {
    Conciliacao c("UPDATE DESCON SET XML_CONCILIA = NULL WHERE CONTA <> '99999';");
    const std::string antes = c.Banco();
    EXPECT_EQ(c.Gera(), FimAnual::Limpa);
    const std::string texto = LeArquivoXml(c.Arquivo());
    EXPECT_EQ(Valores(texto, "cb:DeclaracaoNegativa"), std::vector<std::string>{"Nenhum dado a declarar"});
    EXPECT_EQ(texto.find("cb:Conciliacao"), std::string::npos);
    EXPECT_EQ(texto.find("</cb:Descritor>\n  <cb:DeclaracaoNegativa>"), texto.find("</cb:Descritor>"));
    EXPECT_EQ(c.Banco(), antes);
    EXPECT_EQ(c.log.Linhas().back().registros, "0");
}

// However the run stops, the database and the earlier file are as they were: the working tables (with the
// rows of 123456 the rebuild deleted first), the accounts' marks.
TEST(Conciliacao, EveryFailureLeavesTheDatabaseAndTheEarlierFileAsTheyWere) {
    struct Caso {
        const char* nome;
        const char* extra;
        std::function<void(Conciliacao&)> prepara;
        FimAnual fim;
        std::vector<std::string> mensagens;  // the last ones shown, in order
    };
    const Caso casos[] = {
        {"a lista de contas nao pode ser lida",
         "SET TERM ^ ;\n"
         "ALTER PROCEDURE CONCILIA (DATA DATE) RETURNS (CONTA VARCHAR(20), GRUPO INTEGER, SALDO "
         "NUMERIC(15,2), "
         "DTLAN DATE, NOME VARCHAR(300), NOMEGRUPO VARCHAR(60), CREDI NUMERIC(15,2), DEBIT NUMERIC(15,2)) AS "
         "DECLARE X INTEGER; BEGIN X = 1 / 0; SUSPEND; END^\nSET TERM ; ^\n",
         nullptr,
         FimAnual::ComErros,
         {"Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!"}},
        {"a reconstrucao nao pode ser gravada",
         "UPDATE FIXTURE_CONCILIA SET NOME = 'TARIFA' || LPAD('', 260, '-') WHERE CONTA = '55502';",
         nullptr,
         FimAnual::ComErros,
         {"Erro ao Gerar o XML!!!!", "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!"}},
        {"cancelada depois de apagar as linhas da primeira conta",
         "",
         [](Conciliacao& c) {
             c.log.AoProcessar = [](LogGravado& l) {
                 if (l.Secao().feito == 1) l.PedeCancelamento();
             };
         },
         FimAnual::Cancelada,
         {"Operação Cancelada!!!"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Conciliacao c(k.extra);
        if (k.prepara) k.prepara(c);
        std::ofstream(c.Arquivo(), std::ios::binary) << "<anterior/>";
        const std::string antes = c.Banco();
        EXPECT_EQ(c.Gera(), k.fim);
        EXPECT_EQ(cenario::LeBytes(c.Arquivo()), "<anterior/>");
        EXPECT_EQ(c.Banco(), antes);
        std::vector<std::string> m = c.mun.Mensagens();
        ASSERT_GE(m.size(), k.mensagens.size());
        EXPECT_EQ(std::vector<std::string>(m.end() - static_cast<long>(k.mensagens.size()), m.end()),
                  k.mensagens);
        if (k.fim == FimAnual::ComErros) {
            EXPECT_EQ(c.log.Erros().back(), "O arquivo CONCILIAÇÃO BANCÁRIA não foi gerado!");
        }
        EXPECT_FALSE(c.mun.dm->Conexao.InTransaction());
    }

    // The file cannot be written (the court's collector holds it): nothing is delivered, nothing rebuilt.
    Conciliacao c;
    fs::create_directory(c.Arquivo());
    const std::string antes = c.Banco();
    EXPECT_THROW(c.Gera(), std::exception);
    EXPECT_EQ(c.mun.tela.Last().text,
              "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
    EXPECT_EQ(c.Banco(), antes);
    EXPECT_FALSE(c.mun.dm->Conexao.InTransaction());
}

// With grouping by AUDESP code, the accounts of every entity of the code go into the entity's file.
TEST(Conciliacao, GroupingTakesTheAccountsOfEveryEntityOfTheCode) {
    Conciliacao c(
        "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'; UPDATE TABEMPRESA SET CODAUDESP = 100 WHERE EMPRESA = 2;"
        "INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '88888', 5, 5);");
    EXPECT_EQ(c.Gera(), FimAnual::Limpa);
    EXPECT_EQ(Valores(LeArquivoXml(c.Arquivo()), "gen:ContaCorrente"),
              (std::vector<std::string>{"12345", "8888", "0099887", "5550"}));
    EXPECT_EQ(c.Marcas(), "123456=G,3111X=S,55501=G,55502=G,66666=-,77001X=G,88888=G,99999=S");
}

}  // namespace
