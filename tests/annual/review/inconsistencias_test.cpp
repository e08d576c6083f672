/*
 * Runs the trial balance checks on small hand-made balances and compares the lines they write with
 * the expected ones. The parameterized test loads the chart of accounts once, then for each case
 * empties the movement tables, inserts the rows of that case and calls INCONSISTENCIAS with a view
 * and a memo. It looks at the returned flag, the order of the expected lines, the texts that must
 * be absent and the flag for differing payables. Two separate tests use installations of their
 * own, because they damage a commitment number or change a column's type. The last one checks how
 * amounts are written.
 */
#include "annual/review/Inconsistencias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/ui/UserInterface.h"

namespace {

// A chart with one analytic account of each system and nature the checks look at.
const char* kPlano = R"(
    INSERT INTO CADCLI (CLNT1, EST, MEXER, EMPRESA, ADP_TIPOBALANC) VALUES ('PREFEITURA', 'SP', 2011, 1, 'I');
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 200);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('111000000', 'DISPONIVEL', NULL, 'S', 'F');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('113110101', 'CAIXA', 'D', 'A', 'F');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('211110101', 'FORNECEDORES', 'C', 'A', 'F');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('311000000', 'DESPESA', 'D', 'A', 'P');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('411000000', 'RECEITA', 'C', 'A', 'P');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('522000000', 'PREVISAO', 'D', 'A', 'O');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('522330101', 'CREDITO INICIAL', 'D', 'A', 'O');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('622000000', 'EXECUCAO', 'C', 'A', 'O');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('191100000', 'COMPENSADO A', 'D', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('291100000', 'COMPENSADO B', 'C', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('195100000', 'CONTROLE A', 'D', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('295100000', 'CONTROLE B', 'C', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('192410101', 'A EMPENHAR', 'D', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('292410101', 'EMPENHADO', 'C', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('199110601', 'ADIANTAMENTOS', 'D', 'A', 'C');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('111110101', 'BANCO', 'D', 'A', 'F');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('400000000', 'RECEITA REALIZADA', 'C', 'A', 'P');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('195110000', 'RP PROCESSADOS', 'C', 'A', 'P');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('299110601', 'ADIANT. CONCEDIDOS', 'C', 'A', 'C');
)";

// One balance and what the checks must say about it. The strings are SQL fragments pasted into the
// script of the test, so quotes and separators have to be valid there as they stand.
struct Caso {
    // More than a label. It becomes part of the test's name, so it must stay unique once its
    // punctuation and spaces turn into underscores, and the word "restos" in it makes the test
    // expect ERRO_SALDO_RESTOS to be true. Renaming a case can therefore change what is checked.
    const char* nome;
    // Some rules depend on the state: the same 100 against 80 in accounts 191100000 and 291100000
    // is reported for 'SP' and passes without a line for 'MG'.
    const char* estado;
    int ano;
    // Month, package and entity. {2, 0, "1"} is February of entity 1 alone, and the 999 of entity
    // 2 in the first case is ignored. {2, 1, ""} is the joint view: 30 of debit from entity 1
    // meets 20 of credit from entity 2, while the 10 under UG 0 is left out, hence C->20.00
    // D->30.00. Months 13 and 14 are used by the closing cases, and month 0 holds further opening
    // rows read along with January.
    revisao::Visao visao;
    // Each row must end in a newline, the last one too, because the loop that cuts them continues
    // one character after the newline it found.
    const char* linhas;  // rows of CONPLA_TCE_MES: "MES, UG, 'BALCO', SI, C, D, SF" per line
    // True when at least one rule is broken. With false the memo must also come back empty, so
    // such a case needs no expected lines.
    bool resultado;
    std::vector<std::string> esperadas;  // lines that must appear, in this order
    // Looked for as a piece of any line, unlike esperadas, which must equal whole lines. This is
    // how a case shows that a neighbouring rule kept quiet, as with "SALDOS INICIAIS" when only
    // the movements differ.
    std::vector<std::string> ausentes;   // texts no line may hold
    // Complete statements, each with its semicolon, since an UPDATE follows them directly. They
    // give the other side of a comparison: in the treasury case only the 450 of February for
    // account 001 counts, as the 1000 is from March and account 002 belongs to entity 2. Against
    // 500 in the balance the difference is -50.00. In the matching case 600 of credit less 100 of
    // debit gives the same 500.
    const char* modulo = "";             // rows of the accounting module and the journal
};

// Has to be defined above kCasos, which copies it while being initialized: objects at namespace
// scope in one source file are initialized in the order they are written.
const std::string k47_4_1 = "************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************";
const std::string k47_4_3 = "************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************";

// Commitments of 2010 and their journal documents: 12 agrees (80), 13 has 30 in the journal against 50, the
// unprocessed 14 (20) has none; the module's processed payables (130) differ from the trial balance's 110.
const char* kRestosPorEmpenho =
    "INSERT INTO DESDIS (EMPRESA, FICHA, RPROC, EXTRA) VALUES (1, 5, 'S', 'N');\n"
    "INSERT INTO DESDIS (EMPRESA, FICHA, RPROC, EXTRA) VALUES (1, 6, 'N', 'N');\n"
    "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM, VAPAG) VALUES (1, '12', 2010, 5, "
    "'2010-05-01', 80, 0);\n"
    "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM, VAPAG) VALUES (2, '13', 2010, 5, "
    "'2010-06-01', 50, 0);\n"
    "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM, VAPAG) VALUES (3, '14', 2010, 6, "
    "'2010-07-01', 20, 0);\n"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NDOC, ANO_DOC) VALUES "
    "(901, 1, '195110000', '2011-01-01', 80, 0, 0, '0012', 2010);\n"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NDOC, ANO_DOC) VALUES "
    "(902, 1, '195110000', '2011-01-01', 40, 10, 0, '13', 2010);\n"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NDOC, ANO_DOC) VALUES "
    "(903, 2, '195110000', '2011-01-01', 999, 0, 0, '12', 2010);\n"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NDOC, ANO_DOC) VALUES "
    "(904, 1, '195110000', '2011-01-05', 5, 0, 0, '12', 2010);\n";

// Debits add and credits subtract, so each row keeps SF = SI - C + D; the first one is 100 - 10 +
// 30 = 120. A new case should keep that and also balance its rows against each other, or the
// general sum rules add lines of their own. That is why the pair of 100 and 80 comes with a third
// row of -20 in account 299110601: debit and credit are then both 100, and only the pair's rule is
// left to complain.
const std::vector<Caso> kCasos = {
    {"balanceado",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '113110101', 100, 10, 30, 120\n2, 1, '211110101', -100, 30, 10, -120\n"
     "2, 1, '522000000', 50, 0, 0, 50\n2, 1, '622000000', -50, 0, 0, -50\n"
     "2, 2, '113110101', 0, 0, 999, 999\n",  // another entity's row stays out of the view
     false,
     {},
     {""}},
    {"movimento desigual",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '113110101', 0, 0, 30, 30\n2, 1, '211110101', 0, 25, 0, -25\n",
     true,
     {"SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->25.00 D->30.00",
      "SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:5.00"},
     {"SALDOS INICIAIS"}},
    {"saldo invertido",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '113110101', 0, 1234567.5, 0, -1234567.5\n2, 1, '211110101', 0, 0, 1234567.5, 1234567.5\n",
     true,
     {"", "", k47_4_1,
      "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! ",
      std::string(72, '*'), "->CONTA \"113110101-CAIXA\" NATUREZA ->D SALDO FINAL:-1,234,567.50",
      std::string(74, '-'), "->CONTA \"211110101-FORNECEDORES\" NATUREZA ->C SALDO FINAL:1,234,567.50",
      std::string(74, '-'),
      "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS "
      "SEUS "
      "LANÇAMENTOS ESTÃO CORRETOS!",
      " "},
     {"SOMATÓRIA"}},
    {"par 47.4.3 com saldos diferentes",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '191100000', 0, 0, 100, 100\n2, 1, '291100000', 0, 80, 0, -80\n"
     "2, 1, '299110601', 0, 20, 0, -20\n",
     true,
     {k47_4_3, "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS \"191100000\",\"291100000\" DEVEM SER IDÊNTICOS",
      "191100000  =>SALDO FINAL= 100.00 COMPENSADO A", "291100000  =>SALDO FINAL= 80.00 COMPENSADO B", " "},
     {"COMPENSADO\" DEVEM"}},
    {"par 47.4.3 da conta de controle 295100000 com 195100000",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '195100000', 0, 0, 100, 100\n2, 1, '295100000', 0, 80, 0, -80\n"
     "2, 1, '299110601', 0, 20, 0, -20\n",
     true,
     {k47_4_3, "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS \"195100000\",\"295100000\" DEVEM SER IDÊNTICOS",
      "195100000  =>SALDO FINAL= 100.00 CONTROLE A", "295100000  =>SALDO FINAL= 80.00 CONTROLE B", " "},
     {"COMPENSADO\" DEVEM"}},
    {"par 47.4.3 de outro estado",
     "MG",
     2011,
     {2, 0, "1"},
     "2, 1, '191100000', 0, 0, 100, 100\n2, 1, '291100000', 0, 80, 0, -80\n"
     "2, 1, '299110601', 0, 20, 0, -20\n",
     false,
     {},
     {""}},
    {"par 47.4.3 com uma conta so",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '191100000', 0, 0, 100, 100\n2, 1, '299110601', 0, 100, 0, -100\n",
     false,
     {},
     {""}},
    {"47.4.6 credito em conta a empenhar",
     "SP",
     2011,
     {3, 0, "1"},
     "3, 1, '192410101', 0, 40, 40, 0\n",
     true,
     {"************ VALIDAÇÃO: 47.4.6 (IMPEDITIVO) **************",
      "->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO "
      "CONTAS=\"192410101\","
      "\"192410102\"",
      "192410101  =>CREDITO= 40.00 A EMPENHAR", " "},
     {"47.4.7"}},
    {"sistema compensado desbalanceado",
     "MG",
     2011,
     {2, 0, "1"},
     "2, 1, '191100000', 10, 0, 5, 15\n2, 1, '113110101', -10, 5, 0, -15\n",
     true,
     {std::string(26, '-') + "VALIDAÇÃO 9.5.6 (INDICATIVO)" + std::string(48, '-'),
      "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:10.00",
      std::string(26, '-') + "VALIDAÇÃO 9.5.5 (IMPEDITIVO)" + std::string(48, '-'),
      "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"COMPENSADO\" DEVEM SER IGUAIS! O VALOR "
      "ATUAL É: "
      "C->0.00 D->5.00",
      std::string(26, '-') + "VALIDAÇÃO 9.5.7 (INDICATIVO)" + std::string(48, '-'),
      "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:15.00"},
     {"FINANCEIRO"}},
    {"abertura de janeiro",
     "SP",
     2011,
     {1, 0, "1"},
     "1, 1, '522000000', 70, 0, 0, 70\n1, 1, '622000000', -70, 0, 0, -70\n"
     "0, 1, '311000000', 0, 0, 0, 0\n0, 1, '411000000', 12.34, 0, 0, 12.34\n"
     "0, 1, '522330101', 5, 0, 0, 5\n0, 2, '311000000', 9, 0, 0, 9\n",
     true,
     {std::string(26, '-') + "VALIDAÇÃO 9.5.14 (IMPEDITIVO)" + std::string(48, '-'),
      "A CONTA 522000000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->70.00",
      std::string(26, '-') + "VALIDAÇÃO 9.5.14 (IMPEDITIVO)" + std::string(48, '-'),
      "A CONTA 622000000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->-70.00",
      std::string(26, '-') + "VALIDAÇÃO 9.5.14 (IMPEDITIVO)" + std::string(48, '-'),
      "A CONTA 411000000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->12.34"},
     {"311000000", "522330101"}},
    {"encerramento final",
     "SP",
     2011,
     {14, 0, "1"},
     "14, 1, '522000000', 0, 0, 3, 3\n14, 1, '113110101', 0, 3, 0, -3\n",
     true,
     {std::string(26, '-') + "VALIDAÇÃO 9.5.14 (IMPEDITIVO)" + std::string(48, '-'),
      "A CONTA 522000000 DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->3.00",
      "---------------VALIDAÇÃO 9.5.14 (IMPEDITIVO)---------------------------------------------",
      "A CONTA 522000000 DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->3.00"},
     {}},
    {"adiantamentos em dezembro",
     "SP",
     2011,
     {12, 0, "1"},
     "12, 1, '199110601', 0, 0, 15, 15\n12, 1, '299110601', 0, 15, 0, -15\n",
     true,
     {"************ ALERTA DO ZUNT ********************************************",
      "->CONTA \"199110601-ADIANTAMENTOS\" NATUREZA ->D SALDO FINAL:15.00"},
     {}},
    {"conjunto soma as entidades",
     "SP",
     2011,
     {2, 1, ""},
     "2, 1, '113110101', 0, 0, 30, 30\n2, 2, '211110101', 0, 20, 0, -20\n2, 0, '211110101', 0, 10, 0, -10\n",
     true,
     {"SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->20.00 D->30.00"},
     {}},
    {"disponibilidade diferente da tesouraria",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '111110101', 0, 0, 500, 500\n2, 1, '211110101', 0, 500, 0, -500\n",
     true,
     {"", "", "************ ALERTA DO ZUNT *************************************************",
      "A CONTA 111100000 DE DISPONIBILIDADE FINANCEIRA ESTÁ COM DIFERENÇA!*", std::string(77, '*'),
      "        A CONTA 111100000 DE DISPONIBILIDADE FINANCEIRA DEVERIA ESTAR COM SEU SALDO ",
      "        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!", "        DISPONIVEL NO CONTAS=450.00",
      "        DISPONIVEL NO DIÁRIO=500.00", "        DIFERENÇA = -50.00"},
     {},
     "INSERT INTO DESCON (EMPRESA, CONTA) VALUES (1, '001');\n"
     "INSERT INTO DESCON (EMPRESA, CONTA) VALUES (2, '002');\n"
     "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('001', '2011-02-10', 0, 450);\n"
     "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('001', '2011-03-01', 0, 1000);\n"
     "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('002', '2011-02-01', 0, 50);\n"},
    {"disponibilidade igual a tesouraria",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '111110101', 0, 0, 500, 500\n2, 1, '211110101', 0, 500, 0, -500\n",
     false,
     {},
     {""},
     "INSERT INTO DESCON (EMPRESA, CONTA) VALUES (1, '001');\n"
     "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('001', '2011-02-10', 100, 600);\n"},
    {"receita diferente do modulo",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '400000000', 0, 300, 0, -300\n2, 1, '113110101', 0, 0, 300, 300\n",
     true,
     {"************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************",
      "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO DE "
      "RECEITAS ATÉ O "
      "PERIODO DO MÓDULO CONTAS",
      "-> SALDO FINAL NO MÊS 02 DE RECEITAS NO DIÁRIO => 300.00",
      "-> SALDO FINAL EM 28.02.2011 DE RECEITAS ARRECADAS NO CONTAS => 250.00", "-> DIFERENÇA = 50.00",
      "OBS: Tire o Balancete da Receita em 28.02.2011 no módulo contas e confronte com o saldo final da "
      "conta "
      "400000000 do balancete de verificação do díario no Mês 02",
      " "},
     {"RESTOS"},
     "INSERT INTO RECDIS (EMPRESA, FICHA, EXTRA) VALUES (1, 7, 'N');\n"
     "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (7, 250, '2011-02-10');\n"
     "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (7, 99, '2011-03-10');\n"},
    {"restos processados diferentes do modulo",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '195110000', 0, 100, 0, -100\n2, 1, '113110101', 0, 0, 100, 100\n",
     true,
     {"************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************",
      "-> SALDO FINAL NO MÊS 02 DE RP PROCESSADO DIÁRIO => -100.00",
      "-> SALDO FINAL EM 28.02.2011 DE RP PROCESSADO CONTAS => 80.00", "-> DIFERENÇA = 180.00"},
     {"NÃO PROCESSADOS"},
     "INSERT INTO DESDIS (EMPRESA, FICHA, RPROC, EXTRA) VALUES (1, 5, 'S', 'N');\n"
     "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VAPAG) VALUES (1, 5, '2010-05-01', 80, 0);\n"},
    {"restos por empenho diferentes na abertura",
     "SP",
     2011,
     {1, 0, "1"},
     "1, 1, '195110000', 110, 0, 0, 110\n1, 1, '211110101', -110, 0, 0, -110\n",
     true,
     {"-> SALDO FINAL NO MÊS 01 DE RP PROCESSADO DIÁRIO => 110.00",
      "",
      "",
      std::string(67, '*'),
      "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM 01.01.2011",
      "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195110000/195150000!*",
      std::string(67, '*'),
      "->CONTA \"195110000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:13/2010",
      "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 30.00  NO \"CONTAS\"-> PROC: 50.00 ",
      std::string(74, '-'),
      "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195110000!*",
      "->CONTA \"195110000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:13/2010",
      "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 30.00  NO \"CONTAS\"-> PROC: 50.00 ",
      std::string(94, '*'),
      "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM 01.01.2011",
      "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195120000/195150000!*",
      std::string(94, '*'),
      "->CONTA \"195120000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:14/2010",
      "  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": 0.00  NO \"CONTAS\"-> NÃO PROC: 20.00 ",
      std::string(94, '-'),
      "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM 01.01.2011",
      "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*",
      std::string(67, '*'),
      "->RESTOS A PAGAR EMPENHO:13/2010",
      "  SALDO A PAGAR NO \"DIARIO\": 30.00  NO \"CONTAS\"-> : 50.00 ",
      std::string(74, '-'),
      "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM 01.01.2011",
      "->RESTOS A PAGAR EMPENHO:13/2010",
      "  SALDO A PAGAR NO \"DIARIO\": 30.00  NO \"CONTAS\"-> : 50.00 ",
      std::string(74, '-'),
      "->RESTOS A PAGAR EMPENHO:14/2010",
      "  SALDO A PAGAR NO \"DIARIO\": 0.00  NO \"CONTAS\"-> : 20.00 ",
      std::string(74, '-')},
     // Commitment 12 agrees with its journal document 0012 once the other entity's entry and the entry after
     // 1 January are left out; the unprocessed commitment 14 has no journal document to list.
     {"EMPENHO:12/", "EMPENHO:0012/", "195120000/195150000\"-RESTOS"},
     kRestosPorEmpenho},
    {"restos por empenho fora da abertura",
     "SP",
     2011,
     {2, 0, "1"},
     "2, 1, '195110000', 110, 0, 0, 110\n2, 1, '211110101', -110, 0, 0, -110\n",
     true,
     {"-> SALDO FINAL NO MÊS 02 DE RP PROCESSADO DIÁRIO => 110.00"},
     {"EMPENHO:"},
     kRestosPorEmpenho},
    {"finalizacao a refazer",
     "SP",
     2011,
     {13, 0, "1"},
     "13, 1, '113110101', 0, 0, 0, 0\n",
     true,
     {std::string(74, '-'),
      "ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE-SP NOS BALANCETES DE FINALIZAÇÃO "},
     {},
     "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES "
     "(900, 1, '113110101', '2011-12-31', 0, 0, 34, '4.0.0.2');\n"},
    {"movimento no 14o mes",
     "SP",
     2011,
     {14, 0, "1"},
     "14, 1, '113110101', 0, 7, 7, 0\n",
     true,
     {"************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************",
      "->CONTA \"113110101-CAIXA\" NATUREZA ->D MOV CREDITO:7.00 MOV DEBITO :7.00", std::string(74, '-')},
     {"ATENÇÃO"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The cases share one installation, and each must clear what the one before it left. GoogleTest
// builds a new fixture object for each case, so ordinary members such as ui_ start afresh while
// inst_ lives on.
class Inconsistencias : public ::testing::TestWithParam<Caso> {
  protected:
    // Runs once, before the first case. Only the chart, the entities and the client record are
    // loaded here; the test changes the client record and leaves the other two alone.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kPlano);
    }
    static void TearDownTestSuite() { delete inst_; }
    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
};
// Static storage makes this null until the set-up fills it, so the delete in TearDownTestSuite
// does nothing if the installation could not be built.
fixtures::Installation* Inconsistencias::inst_;

TEST_P(Inconsistencias, EscreveAsLinhasDaRegraQuebrada) {
    const Caso& c = GetParam();
    // Empties each table a case may fill, then adds the module's rows, then sets state and year.
    // The state is written for every case, not just the 'MG' ones, because the client record is
    // shared and would otherwise keep the value of the case before.
    std::string script =
        "DELETE FROM CONPLA_TCE_MES;\nDELETE FROM ORDCAI;\nDELETE FROM DESCON;\nDELETE FROM RECEIT;\n"
        "DELETE FROM RECDIS;\nDELETE FROM DESPES;\nDELETE FROM DESDIS;\nDELETE FROM CONDIA_TCE;\n" +
        std::string(c.modulo) + "UPDATE CADCLI SET EST = '" + std::string(c.estado) +
        "', MEXER = " + std::to_string(c.ano) + ";\n";
    std::string linhas = c.linhas;
    // Cuts the text at each newline and wraps the piece in an INSERT. The statement names no
    // columns, so the values must follow the order of the table itself: month, entity, account,
    // opening balance, credit, debit, final balance. Credit comes before debit, which is easy to
    // swap when adding a row.
    for (size_t i = 0, j; i < linhas.size(); i = j + 1) {
        j = linhas.find('\n', i);
        script += "INSERT INTO CONPLA_TCE_MES VALUES (" + linhas.substr(i, j - i) + ");\n";
    }
    {
        // The inner block destroys this attachment before TDM is built, so the data is written and
        // the writer gone when the checks start to read.
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, script);
    }
    TDM dm(inst_->ExeFolder(), ui_);
    // The qualification is needed: inside this test the bare name means the fixture class.
    revisao::Inconsistencias chk(dm);
    // Starts with an old line on purpose. The cases that expect no result also expect an empty
    // memo, so they fail if INCONSISTENCIAS adds to the list instead of clearing it first.
    std::vector<std::string> memo{"de uma checagem anterior"};
    bool r = chk.INCONSISTENCIAS(c.visao, memo);
    std::string tudo;
    for (auto& l : memo) tudo += l + "\n";
    EXPECT_EQ(r, c.resultado) << tudo;
    // Compares the whole list, so a second wait step in the same run would fail too.
    EXPECT_EQ(ui_.waitSteps, std::vector<std::string>{"Calculando..."});  // the wait window while it runs
    // Only a payables balance that differs from the accounting module opens the per-commitment comparison.
    EXPECT_EQ(chk.ERRO_SALDO_RESTOS, std::string(c.nome).find("restos") != std::string::npos);
    if (!c.resultado) {
        EXPECT_TRUE(memo.empty()) << tudo;
    }
    // Position just after the last match. The expected lines need not be adjacent, but they must
    // come in order, and a text listed twice must be found twice: the closing case expects the
    // 3.00 left in account 522000000 from two separate checks.
    size_t pos = 0;
    for (auto& e : c.esperadas) {
        auto it = std::find(memo.begin() + long(pos), memo.end(), e);
        // An ASSERT and not an EXPECT, because after a miss the next search would start beyond the
        // end of the memo.
        ASSERT_NE(it, memo.end()) << "falta: [" << e << "]\n" << tudo;
        pos = size_t(it - memo.begin()) + 1;
    }
    for (auto& a : c.ausentes) {
        // An empty text is found at position 0 of any string, so without this skip it would make
        // every written line a failure.
        if (a.empty()) continue;
        for (auto& l : memo) {
            EXPECT_EQ(l.find(a), std::string::npos) << l;
        }
    }
}

// Turns each case name into the ending of its test name. GoogleTest takes only letters, digits and
// underscores there, so "par 47.4.3 com uma conta so" becomes "par_47_4_3_com_uma_conta_so".
INSTANTIATE_TEST_SUITE_P(Casos, Inconsistencias, ::testing::ValuesIn(kCasos), [](const auto& info) {
    std::string n;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold outside ASCII.
    for (char ch : std::string(info.param.nome)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// A payables query that fails tells the user, keeps the lines written before it and goes on to the caller.
TEST(RestosPorEmpenho, FalhaDaConsultaAvisaEPropaga) {
    // Has its own installation, so the damaged commitment number cannot reach the cases that share
    // inst_.
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att,
                            std::string(kPlano) + kRestosPorEmpenho +
                                "INSERT INTO CONPLA_TCE_MES VALUES (1, 1, '195110000', 0, 0, 110, 110);\n"
                                "INSERT INTO CONPLA_TCE_MES VALUES (1, 1, '211110101', 0, 110, 0, -110);\n"
                                // a commitment number that is not a number cannot meet the journal's
                                "UPDATE DESPES SET NEMPG = 'X13' WHERE PKEMP = 2;\n");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    revisao::Inconsistencias chk(dm);
    std::vector<std::string> memo;
    // January is needed here, since the comparison by commitment belongs to the opening month. The
    // balance has 110 of processed payables against 80 + 50 = 130 in the module, so the comparison
    // is started and then fails on 'X13'.
    EXPECT_ANY_THROW(chk.INCONSISTENCIAS({1, 0, "1"}, memo));
    // Stops the test when nothing was shown, because the next line reads the last message.
    ASSERT_FALSE(tela.shown.empty());
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves the database's own error text free.
    EXPECT_EQ(tela.Last().text.rfind("O seguinte erro ocorreu:", 0), 0u) << tela.Last().text;
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************"),
              memo.end());
    // The flag is raised by the difference in the totals, ahead of the failing query, and the
    // exception does not take it back.
    EXPECT_TRUE(chk.ERRO_SALDO_RESTOS);
}

// The suite may keep the journal's dates with their time of day: the opening documents of 1 January at noon
// are still those of the opening day.
TEST(RestosPorEmpenho, DocumentosComHoraContamNoSeuDia) {
    // Altering the column would change the journal for any other test, so this one too works on an
    // installation of its own.
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att,
                            std::string(kPlano) + kRestosPorEmpenho +
                                "INSERT INTO CONPLA_TCE_MES VALUES (1, 1, '195110000', 110, 0, 0, 110);\n"
                                "INSERT INTO CONPLA_TCE_MES VALUES (1, 1, '211110101', -110, 0, 0, -110);\n");
        // The column must become a TIMESTAMP first, as a DATE cannot hold a time. Adding 0.5 then
        // moves each entry half a day: 1 January becomes 1 January at noon, and the entry of 5
        // January stays outside the opening day.
        fixtures::RunScript(att,
                            "ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;\n"
                            "UPDATE CONDIA_TCE SET DATAE = DATAE + 0.5;\n");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    revisao::Inconsistencias chk(dm);
    std::vector<std::string> memo;
    // The result is not looked at, because the differing totals make it true either way. What
    // matters is the amounts: if noon fell outside the opening day, commitment 13 would show 0.00
    // in the journal instead of 40 - 10 = 30, and commitment 12 would be listed with its 80
    // missing.
    chk.INCONSISTENCIAS({1, 0, "1"}, memo);
    std::string tudo;
    for (auto& l : memo) tudo += l + "\n";
    // Commitment 13 has 30 of its 50 in the journal; 12 agrees (80) and is not listed.
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 30.00  NO \"CONTAS\"-> PROC: 50.00 "),
              memo.end())
        << tudo;
    EXPECT_EQ(tudo.find("EMPENHO:12/"), std::string::npos) << tudo;
}

// The amount is a whole number of cents: the last two digits become the decimals, and commas split
// the rest in threes, so 123456789 gives 1,234,567.89.
TEST(ValorFormatado, MilharesEDecimais) {
    EXPECT_EQ(revisao::Valor(0), "0.00");
    // The case where the sign is easily lost: -5 cents has a whole part of zero, which carries no
    // minus, so the sign has to be written separately.
    EXPECT_EQ(revisao::Valor(-5), "-0.05");
    EXPECT_EQ(revisao::Valor(123456789), "1,234,567.89");
    EXPECT_EQ(revisao::Valor(-100000), "-1,000.00");
}

}  // namespace
