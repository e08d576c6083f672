// The balances file: the totals of a fixture journal against sums worked out by hand, the file against its
// expected text, the entity blocks of each package, and the runs that must leave no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "annual/Anuais.h"
#include "annual/GeraBalancos.h"
#include "annual/cenario/CenarioAnual.h"
#include "common/LogGeracao.h"

namespace fs = std::filesystem;
using cenario::LeArquivoXml;
using cenario::Valores;

namespace {

// The city hall's year (UG 1), each entry with what it tests. Amounts in reais.
const char* kDiario = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('112100100', 'CREDITOS A RECEBER', 'A', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('114100100', 'DEPOSITOS', 'A', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('122100100', 'VALORES', 'A', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('212160100', 'CONSIGNACOES', 'A', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('214100100', 'DEPOSITOS DE TERCEIROS', 'A', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('511100100', 'DESPESAS', 'A', 'P');
-- budget: forecast 5000 - 200 (the final closing's 999 does not count)
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, 1, '291110000', '2011-01-02', 0, 5000, 2);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, 1, '291110000', '2011-06-01', 200, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, 1, '291110000', '2011-12-31', 0, 999, 34);
-- revenue collected 3000 + 500 - 100
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (4, 1, '191140000', '2011-05-10', 3000, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (5, 1, '191150000', '2011-05-11', 500, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (6, 1, '191150000', '2011-05-12', 0, 100, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (7, 1, '191140000', '2011-12-31', 77, 0, 34);
-- appropriations 4000 + 250; commitments 3100 - 100
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (8, 1, '192110000', '2011-01-02', 4000, 0, 2);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (9, 1, '192150000', '2011-07-01', 250, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (10, 1, '292130000', '2011-04-01', 0, 3100, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (11, 1, '292130000', '2011-12-31', 100, 0, 33);
-- cash: opening 1000 - 50, then 3400 in and 2500 out
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (12, 1, '111110100', '2011-01-01', 1000, 0, 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (13, 1, '111120100', '2011-01-01', 0, 50, 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (14, 1, '111110100', '2011-05-10', 3400, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (15, 1, '111110100', '2011-08-10', 0, 2500, 4);
-- extra-budget: credits 700, 40 (2113) and 15 (2121602); the 300 of 1 January is left out; debits 200
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (16, 1, '211110100', '2011-03-10', 0, 700, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (17, 1, '211110100', '2011-01-01', 0, 300, 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (18, 1, '211310000', '2011-03-11', 0, 40, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (19, 1, '211110100', '2011-09-01', 200, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (20, 1, '212160201', '2011-04-15', 0, 15, 4);
-- flows of the F accounts: 112 nets +60 (in), 114 nets -60 (out), 122 nets 0, 21216 is left out, 214 nets
-- +10 on 1 January (flows count that day), its initial-budget entry (IE 2) does not count
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (21, 1, '112100100', '2011-02-01', 0, 100, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (22, 1, '112100100', '2011-02-02', 40, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (23, 1, '114100100', '2011-02-03', 0, 40, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (24, 1, '114100100', '2011-02-04', 100, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (25, 1, '122100100', '2011-02-05', 0, 25, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (26, 1, '122100100', '2011-02-06', 25, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (27, 1, '212160100', '2011-02-07', 0, 999, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (28, 1, '214100100', '2011-01-01', 0, 10, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (29, 1, '214100100', '2011-01-02', 0, 5, 2);
-- patrimony
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (30, 1, '121100100', '2011-03-01', 800, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (31, 1, '142110000', '2011-03-02', 100, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (32, 1, '142900000', '2011-03-03', 0, 30, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (33, 1, '221100100', '2011-03-04', 0, 2000, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (34, 1, '222110100', '2011-03-05', 0, 300, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (35, 1, '222110100', '2011-03-06', 100, 0, 4);
-- variations: active 1200 + 300 (6223307 and the initial-budget entry are left out); passive 400 - 1500 +
-- 1000 (5223307 and the final closing are left out)
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (36, 1, '411100100', '2011-04-01', 0, 1200, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (37, 1, '622100100', '2011-04-02', 0, 300, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (38, 1, '622330700', '2011-04-03', 0, 77, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (39, 1, '411100100', '2011-01-02', 0, 999, 2);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (40, 1, '331100100', '2011-04-04', 400, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (41, 1, '511100100', '2011-04-05', 0, 1500, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (42, 1, '522330700', '2011-04-06', 88, 0, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (43, 1, '521100100', '2011-12-31', 1000, 0, 33);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (44, 1, '331100100', '2011-12-31', 50, 0, 34);
-- the chamber's forecast
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (45, 2, '291110000', '2011-03-01', 0, 777, 4);
)";

// The values of the city hall's block, worked out by hand from the entries above, in the file's order.
const std::vector<std::string> kPrefeitura = {
    "4800.00",  // ReceitaPrevistaAtualizada
    "3400.00",  // TotalReceitaArrecadada
    "4250.00",  // DotacaoAtualizada
    "3000.00",  // TotalDespesaEmpenhada
    "950.00",   // SaldoExercAnterior
    "3400.00",  // TotalReceitaOrcamentaria
    "825.00",   // TotalReceitaExtraOrcamentaria: 755 credits + 70 flowing in
    "3000.00",  // TotalDespesaOrcamentaria
    "260.00",   // TotalDespesaExtraOrcamentaria: 200 debits + 60 flowing out
    "1850.00",  // SaldoExercAtual
    "1850.00",  // TotalAtivoFinanceiro: cash, and 112 and 114 cancelling out
    "870.00",   // TotalAtivoPermanente
    "830.00",   // TotalPassivoFinanceiro: 800 (2111) + 15 (2121602) + 15 (2141); no 2113
    "2200.00",  // TotalPassivoPermanente
    "1500.00",  // TotalVariacoesAtivas
    "-100.00",  // TotalVariacoesPassivas
    "1600.00",  // ResultadoEconomico
};

// Same order as kPrefeitura, entry for entry, since Totais walks this list to build what the tests
// compare with it. A name added, removed or moved here needs the same change there.
const char* kValores[] = {"ReceitaPrevistaAtualizada",
                          "TotalReceitaArrecadada",
                          "DotacaoAtualizada",
                          "TotalDespesaEmpenhada",
                          "SaldoExercAnterior",
                          "TotalReceitaOrcamentaria",
                          "TotalReceitaExtraOrcamentaria",
                          "TotalDespesaOrcamentaria",
                          "TotalDespesaExtraOrcamentaria",
                          "SaldoExercAtual",
                          "TotalAtivoFinanceiro",
                          "TotalAtivoPermanente",
                          "TotalPassivoFinanceiro",
                          "TotalPassivoPermanente",
                          "TotalVariacoesAtivas",
                          "TotalVariacoesPassivas",
                          "ResultadoEconomico"};

// The values of every block of a file, block after block.
std::vector<std::string> Totais(const std::string& texto) {
    std::vector<std::vector<std::string>> colunas;
    // One column per value name, holding that value from the blocks in file order.
    for (const char* v : kValores) colunas.push_back(Valores(texto, v));
    std::vector<std::string> r;
    // Turns the columns into rows: the 17 values of the first block, then those of the second. The
    // first name decides how many blocks there are, and a shorter column is filled with "?", so a
    // missing value shows up as a difference instead of an out-of-range read.
    for (size_t b = 0; b < colunas[0].size(); ++b)
        for (auto& c : colunas) r.push_back(b < c.size() ? c[b] : "?");
    return r;
}

// One complete run: a database with the journal, a log that records its rows, and the generator
// working on both. The tests build a new one for each case, so no case sees changes made by
// another.
struct Execucao {
    // The extra SQL is appended to the journal's script, so its UPDATE and DELETE statements find
    // the entries already in place.
    explicit Execucao(const std::string& extra = "")
        : mun(std::string(kDiario) + extra), log(*mun.dm), a(*mun.dm, log) {
        // Only the balances are ticked in Gera, so the reconciliation generator must not be
        // reached; if it is, the exception makes the test fail.
        a.GERA_CONCILIACAO = [](Anuais&) -> FimGerador {
            throw std::logic_error("reconciliation not asked for");
        };
    }
    // Keep this member order: log and a are built from mun.dm, and a also takes log, and C++
    // initialises members in the order of their declaration.
    cenario::MunicipioAnual mun;
    LogGravado log;
    Anuais a;

    // Presses the generate button with the balances ticked. Package 0 writes the isolated file and
    // 1 the joint one; entity 1 is the city hall, whose totals are in kPrefeitura.
    FimAnual Gera(int pacote, const std::string& entidade = "1") {
        EscolhasAnuais e;
        e.pacote = pacote;
        e.entidade = entidade;
        e.itens[ITEM_BALANCOS] = true;
        return a.btngerarClick(e);
    }
    std::string Arquivo(const char* pacote = "ISOLADO") const {
        // The year is fixed at 2011 because the journal's entries are dated in it. Tests also use
        // this path to put an earlier file in place before the run.
        return mun.saida + GeraBalancos::NOME_ARQUIVO(pacote, 2011);
    }
    // Flattens a log row to "count | text | image", so a whole log can be compared in one
    // expectation and a difference is readable.
    std::vector<std::string> Linhas() const {
        std::vector<std::string> r;
        for (const LinhaLog& l : log.Linhas())
            r.push_back(l.registros + " | " + l.descricao + " | " + std::to_string(l.imagem));
        return r;
    }
};

// The main case: one entity, no extra SQL, everything checked. The closing entries of 31 December
// in the journal let this run through. As an example of a sum, the final cash balance is 950 +
// 3400 - 2500 = 1850, and the economic result is 1500 - (-100) = 1600.
TEST(Balancos, IsolatedFileCarriesTheTotalsOfTheEntityWorkedOutByHand) {
    Execucao x;
    EXPECT_EQ(x.Gera(0), FimAnual::Limpa);
    EXPECT_EQ(x.mun.tela.Last().text, "Arquivos gerados com sucesso!");
    const std::string texto = LeArquivoXml(x.Arquivo());
    // Compares the amounts alone, so a wrong sum is reported apart from a change in the markup.
    EXPECT_EQ(Totais(texto), kPrefeitura);
    // Compares the whole text, which also covers header, element names and order. An intended
    // change of the format needs the expected file updated as well.
    cenario::ComparaComEsperado(texto, "balancos_isolado.xml");

    // The log: one row per section and per value, the amounts with thousands separated.
    EXPECT_EQ(x.Linhas(), (std::vector<std::string>{
                              "1 | Descritor | 1",
                              "1 | Entidade: PREFEITURA | 1",
                              "4 | BALANÇO ORÇAMENTÁRIO | 1",
                              "1 |       Receita Prevista Atualizada........: 4,800.00 | 1",
                              "1 |       Total da  Receita Arrecadada......: 3,400.00 | 1",
                              "1 |       Dotação  Utilizada....................: 4,250.00 | 1",
                              "1 |       Total da Despesa Empenhada......: 3,000.00 | 1",
                              "6 | BALANÇO FINANCEIRO | 1",
                              "1 |       Saldo do Exercício Anterior.........: 950.00 | 1",
                              "1 |       Total da Receita Orçamentária.....: 3,400.00 | 1",
                              "1 |       Total da Receita Extra Orçament..: 825.00 | 1",
                              "1 |       Total da Despesa Orçamentária...: 3,000.00 | 1",
                              "1 |       Total da Despesa Extra Orçament: 260.00 | 1",
                              "1 |       Saldo Exercício Atual................: 1,850.00 | 1",
                              "4 | BALANÇO PATRIMONIAL | 1",
                              "1 |       Total Ativo Financeiro...............: 1,850.00 | 1",
                              "1 |       Total Ativo Permanente.............: 870.00 | 1",
                              "1 |       Total Passivo Financeiro............: 830.00 | 1",
                              "1 |       Total Passivo Permanente..........: 2,200.00 | 1",
                              "3 | VARIAÇÕES PATRIMONIAIS | 1",
                              "1 |       Total das Variações Ativas..........: 1,500.00 | 1",
                              "1 |       Total das Variações Passivas.......: -100.00 | 1",
                              "1 |       Resultado Econômico................: 1,600.00 | 1",
                          }));
    // The section rows above carry the counts 4, 6, 4 and 3, which add up to the 17 values of the
    // block. The kind of file is kept in a separate field, which Linhas leaves out.
    EXPECT_EQ(x.log.Linhas()[0].nome, "Dados de Balanço");
    EXPECT_TRUE(x.log.Erros().empty());
}

}  // namespace

namespace {

// Entity blocks by package and grouping: how many, named how, covering which entities.
TEST(Balancos, EachPackageReportsItsEntitiesInBlocks) {
    // The vectors titulos, entidades and previstas run in parallel, with one element per expected
    // block in file order.
    struct Caso {
        const char* nome;
        const char* extra;
        int pacote;
        std::vector<std::string> titulos;    // the blocks' log rows
        std::vector<std::string> entidades;  // EntidadeCtb of each block
        std::vector<std::string> previstas;  // ReceitaPrevistaAtualizada of each block
        const char* tipo;
    };
    // In the first case the three entities share code 100, so their forecasts are added up: 4800 +
    // 777 + 0 = 5577. In the last, entities 1 and 3 share code 200 and entity 2 has 100; the block
    // of 200 still comes first because it holds the client's own entity. The foundation has no
    // entries, which gives the 0.00 of the second case.
    const Caso casos[] = {
        {"isolado agrupado: um bloco para as tres entidades do codigo",
         "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'; UPDATE TABEMPRESA SET CODAUDESP = 100;",
         0,
         {"Entidade(s): PREFEITURA e CÂMARA MUNICIPAL e FUNDAÇÃO CULTURAL"},
         {"100"},
         {"5577.00"},
         "Dados de Balanços Isolados"},
        {"conjunto: um bloco por entidade, tambem sem lancamentos",
         "",
         1,
         {"Entidade: PREFEITURA", "Entidade: CÂMARA MUNICIPAL", "Entidade: FUNDAÇÃO CULTURAL"},
         {"100", "200", "300"},
         {"4800.00", "777.00", "0.00"},
         "Dados de Balanços Conjuntos"},
        {"conjunto agrupado: um bloco por codigo, o da propria entidade primeiro",
         "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'; UPDATE TABEMPRESA SET CODAUDESP = 200 WHERE EMPRESA IN (1, "
         "3);"
         "UPDATE TABEMPRESA SET CODAUDESP = 100 WHERE EMPRESA = 2;",
         1,
         {"Entidade: PREFEITURA", "Entidade: CÂMARA MUNICIPAL"},
         {"200", "100"},
         {"4800.00", "777.00"},
         "Dados de Balanços Conjuntos"},
    };
    for (const Caso& c : casos) {
        // Names the case in a failure message, since the expectations below are shared by the
        // whole loop.
        SCOPED_TRACE(c.nome);
        Execucao x(c.extra);
        EXPECT_EQ(x.Gera(c.pacote), FimAnual::Limpa);
        const std::string texto = LeArquivoXml(x.Arquivo(c.pacote == 0 ? "ISOLADO" : "CONJUNTO"));
        std::vector<std::string> titulos;
        // Matches only at the start of the text, and without the colon, so that both "Entidade:"
        // and "Entidade(s):" are picked up while section and value rows are skipped.
        for (const LinhaLog& l : x.log.Linhas())
            if (l.descricao.rfind("Entidade", 0) == 0) titulos.push_back(l.descricao);
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(Valores(texto, "EntidadeCtb"), c.entidades);
        // The forecast is enough to tell the blocks apart: 4800 belongs to the city hall, 777 to
        // the chamber and 0 to the foundation.
        EXPECT_EQ(Valores(texto, "ReceitaPrevistaAtualizada"), c.previstas);
        // The one-element vector also demands that the document type occurs once, even in a file
        // with several blocks.
        EXPECT_EQ(Valores(texto, "gen:TipoDocumento"), std::vector<std::string>{c.tipo});
        // Every block carries all its values, after the one header.
        EXPECT_EQ(Totais(texto).size(), c.entidades.size() * std::size(kValores));
        // "</Descritor>" has 12 characters, so 15 leaves exactly three between the header and the
        // first block. Were both texts absent, npos + 15 would wrap round to 14 and differ from
        // npos, so the check cannot pass on an empty file.
        EXPECT_EQ(texto.find("<bal:BalancosEntidade>"), texto.find("</Descritor>") + 15);
    }
}

// The joint file speaks for the client's own entity, else for the first of type 1, else for the first that
// generates its own files, whatever the order of their codes.
TEST(Balancos, JointHeaderNamesTheOwnEntityThenTypeOneThenTheGeneratingOnes) {
    // The extra SQL sets the ranks of the candidates; entidade is the code expected in the header.
    struct Caso {
        const char* extra;
        const char* entidade;
    };
    // The first case makes entity 3 the one of type 1, yet the client's own entity 1 keeps the
    // header with code 100. The second sets the client's entity to 9, which is none of the three,
    // so type 1 decides and gives 300. The third leaves no entity of type 1 either, and the
    // chamber's 200 is expected even though 100 is the lower code.
    const Caso casos[] = {
        {"UPDATE TABEMPRESA SET TIPO = '2' WHERE EMPRESA = 1; UPDATE TABEMPRESA SET TIPO = '1' WHERE EMPRESA "
         "= 3;",
         "100"},
        {"UPDATE CADCLI SET EMPRESA = 9; UPDATE TABEMPRESA SET TIPO = '2' WHERE EMPRESA = 1;"
         "UPDATE TABEMPRESA SET TIPO = '1' WHERE EMPRESA = 3;",
         "300"},
        {"UPDATE CADCLI SET EMPRESA = 9; UPDATE TABEMPRESA SET TIPO = '2' WHERE EMPRESA = 1;", "200"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.extra);
        Execucao x(c.extra);
        // No entity is passed in, so the code expected in the header follows from the tables the
        // case has changed.
        EXPECT_EQ(x.Gera(1, ""), FimAnual::Limpa);
        EXPECT_EQ(Valores(LeArquivoXml(x.Arquivo("CONJUNTO")), "gen:Entidade"),
                  std::vector<std::string>{c.entidade});
    }
}

// The year's totals are final only with the closing entries of 31 December: of the 13th period alone is
// enough, entries of another day are not.
TEST(Balancos, WithoutClosingEntriesOnTheLastDayThereIsNoFileAndTheRunSaysSo) {
    // The single entry put back on the emptied last day, or the day before it, and whether it is
    // enough to close the year.
    struct Caso {
        const char* encerramento;
        bool gera;
    };
    // The cases vary day and IE separately: IE 32 on the 31st closes the year, IE 33 one day
    // earlier does not, and neither does an ordinary entry of IE 4 on the 31st. Sequence 90 is
    // free, as the journal ends at 45.
    const Caso casos[] = {
        {"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (90, 1, '111110100', "
         "'2011-12-31', 1, 0, 32);",
         true},
        {"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (90, 1, '111110100', "
         "'2011-12-30', 1, 0, 33);",
         false},
        {"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (90, 1, '111110100', "
         "'2011-12-31', 1, 0, 4);",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.encerramento);
        // The journal has its own closing entries on that day, so they are removed first;
        // otherwise the year would count as closed in all three cases.
        Execucao x(std::string("DELETE FROM CONDIA_TCE WHERE DATAE = '2011-12-31';") + c.encerramento);
        // Stands for the file of an earlier run; its short content is easy to recognise if the run
        // leaves it alone.
        std::ofstream(x.Arquivo(), std::ios::binary) << "<anterior/>";
        EXPECT_EQ(x.Gera(0), c.gera ? FimAnual::Limpa : FimAnual::ComErros);
        // The remaining expectations describe the refused run only.
        if (c.gera) continue;
        EXPECT_EQ(
            x.mun.Mensagens(),
            (std::vector<std::string>{"Diário não Finalizado em 31/122011!!!",
                                      "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!"}));
        // Not even the header row is logged, which shows that the closing entries are tested
        // before any section is begun.
        EXPECT_TRUE(x.log.Linhas().empty());
        // The missing file is still reported in the error list, so a reader of the log alone
        // learns of it.
        EXPECT_EQ(x.log.Erros(), std::vector<std::string>{"O arquivo BALANÇOS não foi gerado!"});
        // Compared byte by byte: the refused run may neither delete nor truncate the file that was
        // there.
        EXPECT_EQ(cenario::LeBytes(x.Arquivo()), "<anterior/>");
    }
}

// The suite may keep the journal's dates with their time of day: the closing entries of 31 December at noon
// still close the year, and every entry counts on its own day.
TEST(Balancos, EntriesWithATimeOfDayCountOnTheirDay) {
    // Adding 0.5 to a Firebird timestamp moves it by half a day, from midnight to noon. A
    // comparison with the plain date 2011-12-31 would then miss the last day: the commitment
    // reversal of 100 would drop out and TotalDespesaEmpenhada would be 3100 instead of 3000.
    Execucao x(
        "ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;"
        "UPDATE CONDIA_TCE SET DATAE = DATAE + 0.5;");
    // Prints the messages shown to the user when the run fails, because a refusal for missing
    // closing entries is the likeliest reason here.
    EXPECT_EQ(x.Gera(0), FimAnual::Limpa) << ::testing::PrintToString(x.mun.Mensagens());
    // The same totals as with plain dates, so the entries of 1 January, such as the 300 left out
    // of the extra-budget credits, must also still be recognised by their day.
    EXPECT_EQ(Totais(LeArquivoXml(x.Arquivo())), kPrefeitura);
}

// A statement that cannot be read would leave zeros in its place: there is no file, and the earlier one
// stays.
TEST(Balancos, AFailedStatementLeavesNoFileAndTheEarlierOneInPlace) {
    // Enough of the largest amounts to overflow the sum of the budget's statement.
    Execucao x(R"(
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
  WHILE (I < 9300) DO BEGIN
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE)
      VALUES (1000 + :I, 1, '291110000', '2011-06-01', 0, 9999999999999.99, 4);
    I = I + 1;
  END
END^
SET TERM ; ^
)");
    // In cents the 9300 entries come to about 9.3e18, just above the signed 64-bit limit of about
    // 9.22e18. With 9200 the sum would still fit, so the loop count must not be lowered much.
    std::ofstream(x.Arquivo(), std::ios::binary) << "<anterior/>";
    EXPECT_EQ(x.Gera(0), FimAnual::ComErros);
    EXPECT_EQ(cenario::LeBytes(x.Arquivo()), "<anterior/>");
    // ASSERT rather than EXPECT, because the next lines index both elements and would read past
    // the end of a shorter list.
    ASSERT_EQ(x.log.Erros().size(), 2u);
    // Only the prefix is fixed; what follows it is not pinned here.
    EXPECT_EQ(x.log.Erros()[0].rfind("ERRO: ", 0), 0u);
    EXPECT_EQ(x.log.Erros()[1], "O arquivo BALANÇOS não foi gerado!");
    // The run got as far as writing log rows before it failed, unlike the refusal for missing
    // closing entries, and its last row carries the error image.
    EXPECT_EQ(x.log.Linhas().back().imagem, IMAGEM_ERRO);
    EXPECT_EQ(x.mun.tela.Last().text, "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!");
}

// Two ways to end without a new file: the user cancels, or the target cannot be opened. The first
// run sits in a block of its own, so its database and log are gone before the second is set up.
TEST(Balancos, ACancelOrAFileThatCannotBeWrittenLeaveTheEarlierFile) {
    {
        Execucao x;
        std::ofstream(x.Arquivo(), std::ios::binary) << "<anterior/>";
        // "Cancela&r" pressed while the patrimonial balance is summed.
        x.log.AoProcessar = [](LogGravado& l) {
            // The hook may be called before the first row exists, and back() on an empty list is
            // undefined, hence the test. Waiting for this section places the cancel in the middle
            // of the run, after the budget and financial sections have been logged.
            if (!l.Linhas().empty() && l.Linhas().back().descricao == "BALANÇO PATRIMONIAL")
                l.PedeCancelamento();
        };
        EXPECT_EQ(x.Gera(0), FimAnual::Cancelada);
        // Two sections were already summed by then, so this also shows that results do not reach
        // the target before the run is complete.
        EXPECT_EQ(cenario::LeBytes(x.Arquivo()), "<anterior/>");
        EXPECT_EQ(x.mun.Mensagens(), std::vector<std::string>{"Operação Cancelada!!!"});
        // The request is cleared when the run ends; left set, it would be seen by the next run on
        // the same log.
        EXPECT_FALSE(x.log.CANCELA());
        EXPECT_FALSE(x.a.EmAndamento());
    }
    // The court's collector holds the file (here: something that is not a file stands in its place).
    Execucao x;
    // A folder with the file's name cannot be opened for writing, which brings about the failure
    // without a second process.
    fs::create_directory(x.Arquivo());
    std::vector<bool> andamento;
    // Records each change of the running state, so the order and number of the calls can be
    // checked afterwards.
    x.a.AoExecutar = [&](bool e) { andamento.push_back(e); };
    // The user gets the message below and the exception still reaches the caller; the test needs
    // both.
    EXPECT_THROW(x.Gera(0), std::exception);
    EXPECT_EQ(x.mun.tela.Last().text,
              "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
    // Exactly one start and one end: the state is reset on the way out of the exception too,
    // without which the generator would seem busy for good.
    EXPECT_EQ(andamento, (std::vector<bool>{true, false}));
    EXPECT_FALSE(x.a.EmAndamento());
    // The obstacle is still there, so the run did not remove what stood at the path to make room
    // for its file.
    EXPECT_TRUE(fs::is_directory(x.Arquivo()));
}

TEST(Balancos, AmountsOfTheLogHaveThousandsSeparated) {
    struct Caso {
        // The amount as a whole number of cents; with scale 2 below, 99999 stands for 999.99.
        int64_t centavos;
        const char* texto;
    };
    // The value -5 has a whole part of 0, where a sign taken from the integer quotient would be
    // lost. 99999 and 100000 lie on either side of the first separator, and the last case needs
    // three separators with groups made of zeros only.
    for (const Caso& c : std::vector<Caso>{{0, "0.00"},
                                           {-5, "-0.05"},
                                           {99999, "999.99"},
                                           {100000, "1,000.00"},
                                           {-123456789, "-1,234,567.89"},
                                           {100000000000, "1,000,000,000.00"}})
        EXPECT_EQ(FORMATA_VALOR_LOG(fb::Decimal{c.centavos, 2}), c.texto);
}

}  // namespace
