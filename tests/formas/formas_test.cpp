// The same exercise in both forms the suite may give its columns (fixtures::Forma): the journal's entry kind
// as a number or as text of two characters, its amounts as NUMERIC or as DOUBLE PRECISION with NULL on the
// side a line does not use, its dates as DATE or as TIMESTAMP with times of day, months, years and local
// codes as text or as numbers. Every run here is made once on each form and must give the same files, the
// same findings and the same stored rows; each monthly file is also valid against the project's schemas.
//
// The exercise is the synthetic one of the benchmarks at a small scale: every current-account kind, the
// registers, commitments and the closing entries of 31 December.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExercicioSintetico.h"
#include "annual/Anuais.h"
#include "annual/GeraBalancos.h"
#include "annual/review/Inconsistencias.h"
#include "annual/review/Razao.h"
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/Amostra.h"
#include "fixtures/Esquema.h"
#include "fixtures/FixtureDb.h"
#include "monthly/BalanceteAUDESP.h"
#include "monthly/Construtores.h"
#include "monthly/Mensais.h"
#include "monthly/TabelasContaCorrente.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;
using fixtures::Forma;

namespace {

const int kAno = 2011;
const char* kCnpj = "46.523.015/0001-35";

// The exercise of each form, built once per process; every run works on a copy. The sample adds to the
// exercise the accounting module's rows, the budget and the planning, so that a whole year runs clean.
const std::string& Modelo(Forma forma, bool amostra = false) {
    static fixtures::TempDir pasta;
    static std::map<std::pair<Forma, bool>, std::string> arquivos;
    static std::mutex trava;
    std::lock_guard<std::mutex> l(trava);
    auto it = arquivos.find({forma, amostra});
    if (it != arquivos.end()) return it->second;
    fixtures::MOTOR_DOS_TESTES();
    const std::string arquivo = (pasta.Path() / (std::string(forma == Forma::Suite ? "SUITE" : "ALTERNATIVA") +
                                                 (amostra ? "_AMOSTRA" : "") + ".FDB"))
                                    .string();
    fb::Attachment att = fixtures::CreateDatabase(arquivo, forma);
    if (amostra)
        fixtures::PREENCHE_AMOSTRA(att, kAno);
    else
        bench::GERA_EXERCICIO(att, bench::Escala{"formas", 3000, 60}, kAno);
    fixtures::DadosNaForma(att, forma);
    att.Close();
    return arquivos[{forma, amostra}] = arquivo;
}

// An installation over a copy of the form's exercise: zunt.ini, AUDESP.INI (output folder, municipality,
// the namespace of the project's schemas) and the data module.
struct Instalacao {
    explicit Instalacao(Forma forma, bool amostra = false) : inst(kAno, false) {
        fs::copy_file(Modelo(forma, amostra), inst.DatabaseFile(), fs::copy_options::overwrite_existing);
        saida = (inst.Dir().Path() / "saida").string() + "/";
        fs::create_directories(saida);
        std::ofstream a(fs::path(inst.ExeFolder()) / "AUDESP.INI", std::ios::binary | std::ios::trunc);
        a << "[" << kCnpj << "]\r\nDIR" << kAno << "=" << saida
          << "\r\nSIAFI_CODIGO=VAROZA                       6101\r\nSIAFI_ITEM=0\r\n"
          << "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n";
        a.close();
        dm = std::make_unique<TDM>(inst.ExeFolder(), tela);
        dm->CNPJ_CLIENTE = kCnpj;
    }
    fixtures::Installation inst;
    std::string saida;
    ui::ScriptedUi tela;  // every question answered with its default button
    std::unique_ptr<TDM> dm;

    void Executa(const std::string& sql) { fixtures::RunScript(dm->Conexao.Attachment(), sql); }
};

// What a run left: its files (name -> bytes), its findings and the rows it stored, each made comparable.
struct Resultado {
    std::map<std::string, std::string> arquivos;
    std::vector<std::string> achados, linhas;
    std::string fim;
};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every row of a query as one line of text. Months, years and entity codes are read as numbers (the forms
// keep "03" or 3); amounts as exact decimals.
void Linhas(TDM& dm, const std::string& rotulo, const std::string& sql, std::vector<std::string>& out) {
    data::DataSet q("", &dm.Conexao);
    q.SetCommandText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        std::string l = rotulo;
        for (size_t i = 0; i < q.FieldCount(); ++i) l += "|" + data::ToText(q.Fields(i).AsValue());
        out.push_back(l);
    }
    q.Close();
}

// The columns of a working table, with its month, year and entity read as numbers and its row number left
// out (the sequence gives it).
std::string ColunasComparaveis(TDM& dm, const std::string& tabela) {
    data::DataSet q("", &dm.Conexao);
    q.SetCommandText(
        "SELECT TRIM(RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
        "ORDER BY RDB$FIELD_POSITION");
    q.SetParam("T", tabela);
    q.Open();
    std::string colunas;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string c = q["NOME"].AsString();
        if (c == "CODIGO") continue;
        colunas += (colunas.empty() ? "" : ", ") +
                   (c == "MES" || c == "EXERC" || c == "ENTIDADE_ZUNT" ? "CAST(" + c + " AS INTEGER)" : c);
    }
    q.Close();
    return colunas;
}

void LinhasGuardadas(TDM& dm, int mes, std::vector<std::string>& out) {
    Linhas(
        dm, "CONPLA_TCE_MES",
        "SELECT MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = " +
            std::to_string(mes) + " ORDER BY UG, BALCO",
        out);
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE) {
        const std::string tabela(t.tabela);
        const std::string colunas = ColunasComparaveis(dm, tabela);
        Linhas(dm, tabela,
               "SELECT " + colunas + " FROM " + tabela +
                   " WHERE CAST(MES AS INTEGER) = " + std::to_string(mes) + " ORDER BY " + colunas,
               out);
    }
    Linhas(dm, "DESCRITOR",
           "SELECT CAST(ENTIDADE_ZUNT AS INTEGER), CAST(MES AS INTEGER), CAST(EXERC AS INTEGER), TIPO FROM "
           "DESCRITOR ORDER BY 1, 2, 3, 4",
           out);
}

void Arquivos(const std::string& saida, Resultado& r) {
    for (const auto& a : fs::directory_iterator(saida))
        r.arquivos[a.path().filename().string()] = Bytes(a.path());
}

// The project's schema of a monthly file, by its name and month.
std::string Esquema(const std::string& arquivo, int mes) {
    const std::string sufixo = mes == 13 ? "_13" : mes == 14 ? "_14" : "";
    if (arquivo.find("Cadastros-Contabeis") != std::string::npos)
        return "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD";
    if (arquivo.find("CONTA-CONTABIL") != std::string::npos)
        return "dadoscontabeis/AUDESP_CONTASCONTABEIS" + sufixo + "_2011_A.XSD";
    if (arquivo.find("CONTAS-CORRENTES") != std::string::npos)
        return "dadoscontabeis/AUDESP_CONTASCORRENTES" + sufixo + "_2011_A.XSD";
    return "";
}

const char* kFins[] = {"recusada", "cancelada", "com-achados", "limpa", "erro-descritor"};

// The monthly package of entity 1 on an installation made already (all documents; month 14 without
// registers).
Resultado PacoteMensal(Instalacao& x, int mes, int pacote) {
    Resultado r;
    // Month 14 has no registers, and its Contas Correntes comes first: a finding there would keep the trial
    // balance back, so each document has its own run.
    std::vector<std::array<bool, 3>> execucoes = {{true, true, true}};
    if (mes == 14) execucoes = {{false, false, true}, {false, true, false}};
    for (const std::array<bool, 3>& documentos : execucoes) {
        LogGeracao log(*x.dm);
        Mensais m(*x.dm, log, GERADORES_MENSAIS());
        EscolhasMensais e;
        e.empresa = "1";
        e.mes = mes;
        e.pacote = pacote;
        e.documentos = documentos;
        r.fim += std::string(kFins[static_cast<int>(m.btngerarClick(e).fim)]) + " ";
        r.achados.insert(r.achados.end(), log.Erros().begin(), log.Erros().end());
    }
    Arquivos(x.saida, r);
    LinhasGuardadas(*x.dm, mes, r.linhas);
    return r;
}

// The other two entities delivered their month: their files are registered and their trial balance is there.
void OutrasEntregaram(Instalacao& x, int mes) {
    const std::string mm = (mes < 10 ? "0" : "") + std::to_string(mes);
    for (const char* e : {"2", "3"}) {
        for (const char* tipo : {"CADASTRO", "CONTABIL", "CORRENTE"})
            x.Executa(std::string("INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('") + e +
                      "', '" + mm + "', '2011', '" + tipo + "');");
        BalanceteAUDESP b(*x.dm);
        b.CALCULA_BALANCETE(mes, 0, e);
    }
}

// The monthly package of entity 1; the joint package after the other entities delivered their month.
Resultado Mensal(Forma forma, int mes, int pacote) {
    Instalacao x(forma);
    if (pacote == 1) OutrasEntregaram(x, mes);
    Resultado r = PacoteMensal(x, mes, pacote);
    for (const auto& [nome, bytes] : r.arquivos) {
        const std::string esquema = Esquema(nome, mes);
        EXPECT_FALSE(esquema.empty()) << nome;
        if (!esquema.empty()) {
            EXPECT_TRUE(fixtures::ValidoNoEsquema(x.saida + nome, esquema));
        }
    }
    return r;
}

// The annual balances file, isolated or joint.
Resultado Balancos(Instalacao& x, int pacote) {
    LogGeracao log(*x.dm);
    Anuais a(*x.dm, log);
    EscolhasAnuais e;
    e.pacote = pacote;
    e.entidade = "1";
    e.itens[ITEM_BALANCOS] = true;
    Resultado r;
    r.fim = std::to_string(static_cast<int>(a.btngerarClick(e)));
    r.achados = log.Erros();
    Arquivos(x.saida, r);
    return r;
}

Resultado Balancos(Forma forma, int pacote) {
    Instalacao x(forma);
    return Balancos(x, pacote);
}

// The isolated annual run and the review's checks of March both end with the finding.
void AnualERevisaoNomeiam(Instalacao& x, const std::string& achado) {
    Resultado r = Balancos(x, 0);
    EXPECT_EQ(r.fim, std::to_string(static_cast<int>(FimAnual::ComErros)));
    EXPECT_NE(std::find(r.achados.begin(), r.achados.end(), achado), r.achados.end());
    revisao::Inconsistencias chk(*x.dm);
    std::vector<std::string> memo;
    EXPECT_TRUE(chk.INCONSISTENCIAS({3, 0, "1", false, 0}, memo));
    EXPECT_NE(std::find(memo.begin(), memo.end(), achado), memo.end());
}

// The review of the month's trial balance: computed from the journal (each entity, and consolidated), then
// its totals and its consistency checks.
Resultado Revisao(Forma forma, int mes) {
    Instalacao x(forma);
    BalanceteAUDESP b(*x.dm);
    for (const char* e : {"1", "2", "3"}) b.CALCULA_BALANCETE(mes, 0, e);
    b.CALCULA_BALANCETE(mes, 2, "");
    Resultado r;
    LinhasGuardadas(*x.dm, mes, r.linhas);
    revisao::Inconsistencias chk(*x.dm);
    for (const revisao::Visao& v :
         {revisao::Visao{mes, 0, "1", false, 0}, revisao::Visao{mes, 2, "", false, 0}}) {
        const revisao::Totais t = chk.SALDOS(v);
        r.linhas.push_back("TOTAIS|" + std::to_string(v.tipo) + "|" + std::to_string(t.saldoInicial) + "|" +
                           std::to_string(t.credito) + "|" + std::to_string(t.debito) + "|" +
                           std::to_string(t.saldoFinal));
        std::vector<std::string> memo;
        r.fim += chk.INCONSISTENCIAS(v, memo) ? "achados " : "sem-achados ";
        r.achados.insert(r.achados.end(), memo.begin(), memo.end());
    }
    return r;
}

// The ledger of the Prefeitura for one month, every account: each account's line, then its entries'.
void LinhasDoRazao(Instalacao& x, int mes, Resultado& r) {
    revisao::Razao razao(*x.dm);
    revisao::FiltroRazao f;
    f.empresa = "1";
    f.de = fb::Date{kAno, mes, 1};
    f.ate = FIM_DO_MES_DE_REFERENCIA(mes, kAno);
    for (const revisao::ContaRazao& c : razao.LANCAMENTOS(f)) {
        r.linhas.push_back(c.balco + "|" + c.natureza + "|" + c.titco + "|" + std::to_string(c.saldoAnterior) +
                           "|" + std::to_string(c.debitos) + "|" + std::to_string(c.creditos));
        for (const revisao::LancamentoRazao& l : c.lancamentos)
            r.linhas.push_back(std::to_string(l.ug) + "|" + l.datae + "|" + l.discri + "|" +
                               std::to_string(l.debito) + "|" + std::to_string(l.credito) + "|" +
                               std::to_string(l.saldo) + l.dc);
    }
}

// The month's ledger, and the number of entries booked on title accounts.
Resultado Razao(Forma forma, int mes) {
    Instalacao x(forma);
    Resultado r;
    LinhasDoRazao(x, mes, r);
    int titulos = 0;
    revisao::LANCAMENTOS_EM_TITULOS(*x.dm, &titulos);
    r.fim = std::to_string(titulos);
    return r;
}

struct Caso {
    enum Tipo { Mensal, Balancos, Revisao, Razao } tipo;
    int mes;     // 1 to 14 (Mensal, Revisao)
    int pacote;  // 0 isolated, 1 joint (Mensal, Balancos)
};

std::string Nome(const Caso& c) {
    const std::string pacote = c.pacote ? "conjunto" : "isolado";
    switch (c.tipo) {
        case Caso::Mensal:
            return "mensal_" + pacote + "_mes_" + std::to_string(c.mes);
        case Caso::Balancos:
            return "balancos_" + pacote;
        case Caso::Revisao:
            return "revisao_mes_" + std::to_string(c.mes);
        case Caso::Razao:
            return "razao_mes_" + std::to_string(c.mes);
    }
    return "?";
}

void PrintTo(const Caso& c, std::ostream* os) { *os << Nome(c); }

std::vector<Caso> Casos() {
    std::vector<Caso> c;
    for (int mes = 1; mes <= 14; ++mes) c.push_back({Caso::Mensal, mes, 0});
    for (int mes = 1; mes <= 14; ++mes) c.push_back({Caso::Mensal, mes, 1});
    c.push_back({Caso::Balancos, 0, 0});
    c.push_back({Caso::Balancos, 0, 1});
    for (int mes : {1, 6, 12, 13, 14}) c.push_back({Caso::Revisao, mes, 0});
    for (int mes : {3, 12}) c.push_back({Caso::Razao, mes, 0});
    return c;
}

Resultado Executa(const Caso& c, Forma forma) {
    switch (c.tipo) {
        case Caso::Mensal:
            return Mensal(forma, c.mes, c.pacote);
        case Caso::Balancos:
            return Balancos(forma, c.pacote);
        case Caso::Revisao:
            return Revisao(forma, c.mes);
        case Caso::Razao:
            return Razao(forma, c.mes);
    }
    return {};
}

// The alternative form is what the suite below relies on: each changed column has its other type, and the
// journal has lines with NULL on one side and entries with a time of day.
TEST(FormaAlternativa, HasTheOtherTypeOfEachColumnNullSidesAndTimesOfDay) {
    Instalacao x(Forma::Alternativa);
    auto valor = [&](const std::string& sql) { return data::ToInteger(x.dm->Conexao.Scalar(sql)); };
    // The engine's codes of the types: 7 SMALLINT, 8 INTEGER, 14 CHAR, 27 DOUBLE PRECISION, 37 VARCHAR.
    const std::map<std::string, int64_t> codigos = {
        {"SMALLINT", 7},     {"INTEGER", 8},           {"CHAR(2)", 14},  {"VARCHAR(2)", 37},
        {"VARCHAR(10)", 37}, {"DOUBLE PRECISION", 27}, {"TIMESTAMP", 35}, {"CHAR(18)", 14}};
    for (const fixtures::TrocaDeTipo& t : fixtures::FORMA_ALTERNATIVA) {
        std::string tabela = t.tabela;
        if (tabela.back() == '*') tabela = tabela.substr(0, tabela.size() - 1) + "DISPONIBILIDADE";
        if (tabela == "ADP_CAD_DISPONIBILIDADE") tabela = "ADP_CAD_FORNECEDOR";
        EXPECT_EQ(valor("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                        "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '" +
                        tabela + "' AND R.RDB$FIELD_NAME = '" + t.coluna + "'"),
                  codigos.at(std::string(t.para).substr(0, std::string(t.para).find(" NOT NULL"))))
            << tabela << "." << t.coluna;
    }
    EXPECT_GT(valor("SELECT COUNT(*) FROM CONDIA_TCE WHERE DEBIT IS NULL AND CREDI > 0"), 0);
    EXPECT_GT(valor("SELECT COUNT(*) FROM CONDIA_TCE WHERE CREDI IS NULL AND DEBIT > 0"), 0);
    EXPECT_GT(valor("SELECT COUNT(*) FROM CONDIA_TCE WHERE EXTRACT(HOUR FROM DATAE) = 23"), 0);
    EXPECT_GT(valor("SELECT COUNT(*) FROM CONDIA_TCE WHERE CHAR_LENGTH(TRIM(IE)) = 1"), 0);
}

// An entry kind kept as text that is not a number ("X1") stops nothing: the run names the line (table,
// column, key, value) in Portuguese among its findings, leaves it out of every document and writes the same
// files as without the line.
TEST(FormaAlternativa, EntryKindThatIsNotANumberIsNamedAndTheLineLeftOut) {
    const char* marco =
        "SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE DATAE >= '2011-03-01' AND DATAE < '2011-04-01' "
        "AND IE = 4 AND UG = 1 ORDER BY SEQUENCIA";
    auto comLinha = [&](const std::string& mudanca, std::string* codigo) {
        auto x = std::make_unique<Instalacao>(Forma::Alternativa);
        const std::string c = data::ToText(x->dm->Conexao.Scalar(marco));
        if (codigo) *codigo = c;
        x->Executa("UPDATE CADCLI SET TRAVADIARIO = NULL; " + mudanca + " WHERE SEQUENCIA = " + c + ";");
        return x;
    };
    std::string codigo;
    auto ilegivel = comLinha("UPDATE CONDIA_TCE SET IE = 'X1'", &codigo);
    ASSERT_FALSE(codigo.empty());
    Resultado r = PacoteMensal(*ilegivel, 3, 0);
    auto sem = comLinha("DELETE FROM CONDIA_TCE", nullptr);
    Resultado semLinha = PacoteMensal(*sem, 3, 0);

    // The trial balance is written (the line left out unbalances it: a finding, which keeps the current
    // accounts back as any finding of that document does).
    bool contabil = false;
    for (const auto& [nome, bytes] : r.arquivos)
        contabil = contabil || nome.find("CONTA-CONTABIL") != std::string::npos;
    EXPECT_TRUE(contabil) << r.fim;
    const std::string achado =
        "CONDIA_TCE.IE (tipo de lançamento) com o valor \"X1\", que não é um número "
        "inteiro, no lançamento de CONTROLE " +
        codigo + ": o registro ficou fora do cálculo.";
    EXPECT_NE(std::find(r.achados.begin(), r.achados.end(), achado), r.achados.end());
    for (const std::string& a : r.achados) {
        EXPECT_EQ(a.find("conversion"), std::string::npos) << a;
        EXPECT_EQ(a.rfind("ERRO: ", 0), std::string::npos) << a;
    }
    EXPECT_EQ(r.fim, "com-achados ");
    // The annual run and the review's checks name the same line.
    AnualERevisaoNomeiam(*ilegivel, achado);
    EXPECT_EQ(r.linhas, semLinha.linhas);
    ASSERT_EQ(r.arquivos.size(), semLinha.arquivos.size());
    for (const auto& [nome, bytes] : r.arquivos) EXPECT_TRUE(bytes == semLinha.arquivos[nome]) << nome;
}

// The check of entry kinds reads only the lines the run reads: an unreadable kind of another entity or of a
// later month leaves the run clean, one of the period's last second is the run's own. A kind left blank meets
// no comparison either: it is named by its entry number, and the monthly run, the annual run and the review's
// checks end with findings.
TEST(FormaAlternativa, OnlyTheRunsOwnLinesAreCheckedAndABlankKindIsNamed) {
    enum Execucao { MensalDeMarco, AnualDaPrefeitura, RevisaoDeMarco, RevisaoDaCamaraEmMarco };
    const char* const nomes[] = {"mensal de março", "anual da Prefeitura", "revisão de março",
                                 "revisão da Câmara em março"};
    struct Caso {
        const char* nome;
        const char* linha;  // which line of kind 4 gets the unreadable kind
        const char* ie;
        const char* data;   // the line's new date and time, or none
        std::vector<std::pair<Execucao, bool>> nomeiam;  // each run, and whether it names the line
    };
    const char* camaraEmMarco = "UG = 2 AND DATAE >= '2011-03-01' AND DATAE < '2011-04-01'";
    const char* prefeituraEmMarco = "UG = 1 AND DATAE >= '2011-03-01' AND DATAE < '2011-04-01'";
    const char* prefeituraEmAbril = "UG = 1 AND DATAE >= '2011-04-01' AND DATAE < '2011-05-01'";
    const Caso casos[] = {
        {"de outra entidade", camaraEmMarco, "X1", nullptr,
         {{MensalDeMarco, false}, {AnualDaPrefeitura, false}, {RevisaoDeMarco, false}}},
        {"de um mês posterior", prefeituraEmAbril, "X1", nullptr,
         {{MensalDeMarco, false}, {RevisaoDeMarco, false}, {AnualDaPrefeitura, true}}},
        {"no último segundo do mês", prefeituraEmMarco, "X1", "2011-03-31 23:59:59",
         {{MensalDeMarco, true}, {RevisaoDeMarco, true}}},
        {"em branco", prefeituraEmMarco, "  ", nullptr,
         {{MensalDeMarco, true}, {AnualDaPrefeitura, true}, {RevisaoDeMarco, true}, {RevisaoDaCamaraEmMarco, false}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Instalacao x(Forma::Alternativa);
        const std::string sequencia = data::ToText(x.dm->Conexao.Scalar(
            std::string("SELECT FIRST 1 SEQUENCIA FROM CONDIA_TCE WHERE ") + c.linha + " AND IE = 4 ORDER BY SEQUENCIA"));
        ASSERT_FALSE(sequencia.empty());
        x.Executa("UPDATE CADCLI SET TRAVADIARIO = NULL; UPDATE CONDIA_TCE SET IE = '" + std::string(c.ie) + "'" +
                  (c.data ? std::string(", DATAE = '") + c.data + "'" : std::string()) +
                  " WHERE SEQUENCIA = " + sequencia + ";");
        const std::string valor = data::Trim(c.ie);
        const std::string achado = "CONDIA_TCE.IE (tipo de lançamento) " +
                                   (valor.empty() ? std::string("vazio")
                                                  : "com o valor \"" + valor + "\", que não é um número inteiro,") +
                                   " no lançamento de CONTROLE " + sequencia + ": o registro ficou fora do cálculo.";
        for (const auto& [execucao, nomeia] : c.nomeiam) {
            SCOPED_TRACE(nomes[execucao]);
            std::vector<std::string> achados;
            std::string fim;
            if (execucao == MensalDeMarco) {
                Resultado r = PacoteMensal(x, 3, 0);
                achados = r.achados;
                fim = r.fim;
                EXPECT_EQ(fim, nomeia ? "com-achados " : "limpa ") << ::testing::PrintToString(achados);
            } else if (execucao == AnualDaPrefeitura) {
                Resultado r = Balancos(x, 0);
                achados = r.achados;
                if (nomeia) {
                    EXPECT_EQ(r.fim, std::to_string(static_cast<int>(FimAnual::ComErros)));
                }
            } else {
                revisao::Inconsistencias chk(*x.dm);
                const bool camara = execucao == RevisaoDaCamaraEmMarco;
                const bool comAchados = chk.INCONSISTENCIAS({3, 0, camara ? "2" : "1", false, 0}, achados);
                if (nomeia) {
                    EXPECT_TRUE(comAchados);
                }
            }
            const bool achou = std::find(achados.begin(), achados.end(), achado) != achados.end();
            EXPECT_EQ(achou, nomeia) << achado << "\n" << ::testing::PrintToString(achados);
            // No other line's kind is named either.
            for (const std::string& a : achados) {
                if (a != achado) {
                    EXPECT_EQ(a.find("CONDIA_TCE.IE"), std::string::npos) << a;
                }
            }
        }
    }
}

// The sample exercise with the journal exactly as the suite's other form keeps it (keyed on its entry number,
// entry kind as text, amounts as DOUBLE PRECISION, dates with a time of day) and in the first form: the year
// run as the accounting office runs it, every month in turn isolated and then joint, then the annual
// balances. Every run ends clean on both forms, and the review's checks of the year and the ledger then
// say the same on both.
TEST(FormaAlternativa, TheSampleYearRunsCleanMonthByMonthIsolatedAndJointThenTheAnnualReviewAndLedger) {
    auto ano = [](Forma forma) {
        Instalacao x(forma, true);
        Resultado r;
        auto achados = [](const Resultado& p) { return ::testing::PrintToString(p.achados); };
        for (int mes = 1; mes <= 14; ++mes) {
            SCOPED_TRACE("mês " + std::to_string(mes));
            const std::string limpa = mes == 14 ? "limpa limpa " : "limpa ";
            Resultado isolado = PacoteMensal(x, mes, 0);
            EXPECT_EQ(isolado.fim, limpa) << achados(isolado);
            OutrasEntregaram(x, mes);
            Resultado conjunto = PacoteMensal(x, mes, 1);
            EXPECT_EQ(conjunto.fim, limpa) << achados(conjunto);
        }
        for (int pacote : {0, 1}) {
            Resultado balancos = Balancos(x, pacote);
            EXPECT_EQ(balancos.fim, std::to_string(static_cast<int>(FimAnual::Limpa))) << achados(balancos);
        }
        revisao::Inconsistencias chk(*x.dm);
        for (int mes : {3, 12, 13, 14}) {
            std::vector<std::string> memo;
            r.fim += chk.INCONSISTENCIAS({mes, 0, "1", false, 0}, memo) ? "achados " : "sem-achados ";
            r.achados.insert(r.achados.end(), memo.begin(), memo.end());
        }
        LinhasDoRazao(x, 3, r);
        return r;
    };
    const Resultado suite = ano(Forma::Suite), alternativa = ano(Forma::Alternativa);
    EXPECT_EQ(suite.fim, alternativa.fim);
    EXPECT_EQ(suite.achados, alternativa.achados);
    EXPECT_FALSE(alternativa.linhas.empty());
    EXPECT_EQ(suite.linhas, alternativa.linhas);
}

class Formas : public ::testing::TestWithParam<Caso> {};

TEST_P(Formas, SameFilesFindingsAndStoredRowsOnBothForms) {
    const Caso& c = GetParam();
    Resultado suite = Executa(c, Forma::Suite);
    Resultado alternativa = Executa(c, Forma::Alternativa);
    // A run that wrote nothing would compare equal to another that wrote nothing.
    if (c.tipo == Caso::Mensal || c.tipo == Caso::Balancos) {
        ASSERT_FALSE(suite.arquivos.empty()) << suite.fim;
    } else {
        ASSERT_FALSE(suite.linhas.empty());
    }
    if (c.tipo == Caso::Mensal) {
        EXPECT_EQ(suite.arquivos.size(), 3u - (c.mes == 14 ? 1u : 0u)) << suite.fim;
        for (const std::string& a : suite.achados) EXPECT_NE(a.rfind("ERRO: ", 0), 0u) << a;
        // The exercise has nothing to find: every run registers its files.
    }
    EXPECT_EQ(suite.fim, alternativa.fim);
    EXPECT_EQ(suite.achados, alternativa.achados);
    EXPECT_EQ(suite.linhas, alternativa.linhas);
    ASSERT_EQ(suite.arquivos.size(), alternativa.arquivos.size());
    for (const auto& [nome, bytes] : suite.arquivos) {
        auto it = alternativa.arquivos.find(nome);
        ASSERT_NE(it, alternativa.arquivos.end()) << nome;
        EXPECT_TRUE(bytes == it->second) << nome << " differs between the forms";
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Formas, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return Nome(i.param); });

}  // namespace
