/*
 * Sets up the municipality that the loading scenarios run against and writes the XML documents
 * they load. A model database is built once per process, and each Municipio copies it into its own
 * installation, adds the collector and an AUDESP.INI pointing to it, runs the extra SQL and then
 * creates the TDM. A scenario fills a document with one of the free functions, saves it with Grava
 * and gives the returned path to Carrega, which drives a CarregaXml over dm. Questions and
 * messages pass through tela, while Valores and Retrato read the database back as text for
 * comparison.
 */
#include "incorporation/cenario/CenarioCarga.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "common/SalvaXml.h"
#include "incorporation/MapaCarga.h"
#include "model/monthly/Amostra.h"
#include "platform/data/Values.h"

namespace fs = std::filesystem;

namespace cenario_carga {

namespace {

const char* kBase = "http://tribunal.example";

// Entities 3 and 4 differ in GERA_AUDESP but not in CODAUDESP, so a lookup by 12345 alone matches
// two rows.
const char* kDados = R"(
INSERT INTO VERSAO (NROSCRIPT) VALUES (3711);
INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT)
  VALUES ('PREFEITURA MUNICIPAL DE VAROZA', 'PRAÇA CENTRAL, 1', '46.523.015/0001-35', 'SP', 2011, 1, 'I', 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', '1', 100, 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (2, 'CÂMARA MUNICIPAL', '2', 200, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (3, 'FUNDAÇÃO CULTURAL', '3', 12345, 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (4, 'FUNDO DE PREVIDÊNCIA', '3', 12345, 'S');
)";

// The database every scenario starts from, built once per process.
const std::string& Modelo() {
    // Static, so the folder and the model file in it last until the process ends and later
    // scenarios can still copy them.
    static fixtures::TempDir pasta;
    static std::string arquivo;
    static std::once_flag feito;
    std::call_once(feito, [] {
        arquivo = (pasta.Path() / "MODELO.FDB").string();
        fb::Attachment att = fixtures::CreateDatabase(arquivo);
        fixtures::RunScript(att, kDados);
        // Callers copy the database as a plain file, so it is closed first; a copy taken while it
        // is open could miss pages not yet written.
        att.Close();
    });
    return arquivo;
}

// The collector: "Coletor.bat" and the schema tree of the tests, with each exercise file of 2011 also under
// its 2010 name (the closing files of the year before).
void InstalaColetor(const std::string& coletor) {
    fs::create_directories(coletor);
    std::ofstream(coletor + "Coletor.bat") << "@echo off\r\n";
    fs::path xsd = fs::path(coletor) / "cfg" / "Parametros" / "xsd";
    fs::create_directories(xsd);
    // With ZUNT_TEST_DATA unset the source is the relative path "xsd", and the copy throws if the
    // working directory has no such folder.
    fs::copy(fs::path(DADOS_DE_TESTE()) / "xsd", xsd, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(xsd)) {
        std::string nome = e.path().filename().string();
        // The loop adds files to the tree it is walking, and the iterator may or may not visit
        // them. Their names carry 2010, so they fail this test and are not copied again.
        size_t p = nome.find("_2011_A.XSD");
        if (p != std::string::npos)
            fs::copy_file(e.path(), e.path().parent_path() / (nome.substr(0, p) + "_2010_A.XSD"));
    }
}

// Rows become text before any sorting, so ordena gives a stable order without knowing the table's
// key. A query without rows gives an empty string.
std::string Linhas(fb::Attachment& att, const std::string& sql, bool ordena = false) {
    std::vector<std::string> linhas;
    fb::Transaction t = att.Start();
    {
        // The inner block destroys the cursor and the statement before their transaction is
        // committed.
        fb::Statement st = att.Prepare(t, sql);
        fb::Cursor c = st.Open(t);
        std::vector<fb::Value> linha;
        while (c.Fetch(linha)) {
            std::string l;
            for (size_t i = 0; i < linha.size(); ++i)
                l += (i ? "|" : "") + (fb::IsNull(linha[i]) ? std::string("<NULL>") : data::ToText(linha[i]));
            linhas.push_back(l);
        }
    }
    t.Commit();
    if (ordena) std::sort(linhas.begin(), linhas.end());
    std::string r;
    for (size_t i = 0; i < linhas.size(); ++i) r += (i ? "," : "") + linhas[i];
    return r;
}

}  // namespace

std::string DADOS_DE_TESTE() {
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    // An unset variable comes back as a null pointer, from which a std::string must not be built.
    return dados ? dados : "";
}

Municipio::Municipio(const std::string& extra) {
    fs::copy_file(Modelo(), inst.DatabaseFile(), fs::copy_options::overwrite_existing);
    coletor = (inst.Dir().Path() / "coletor").string() + "/";
    arquivos = (inst.Dir().Path() / "entidades").string() + "/";
    fs::create_directories(arquivos);
    InstalaColetor(coletor);
    // Binary mode keeps each "\r\n" as written on Windows. The temporary stream closes at the end
    // of the statement, so the file is complete before the TDM is created.
    std::ofstream(fs::path(inst.ExeFolder()) / "AUDESP.INI", std::ios::binary)
        << "[PATH]\r\nFILEPRODUCAO2011=" << coletor << "\r\n";
    // dm is still null here, so Executa opens and closes a connection of its own, and the extra
    // rows are in place when the TDM is constructed.
    if (!extra.empty()) Executa(extra);
    dm = std::make_unique<TDM>(inst.ExeFolder(), tela);
}

Municipio::~Municipio() = default;

void Municipio::Executa(const std::string& script) {
    if (dm && dm->Conexao.Connected()) {
        fixtures::RunScript(dm->Conexao.Attachment(), script);
        return;
    }
    fb::Attachment att = inst.Connect();
    fixtures::RunScript(att, script);
    att.Close();
}

// Rows keep the order in which the database returns them, so a query expected to give several
// needs its own ORDER BY.
std::string Municipio::Valores(const std::string& sql) {
    if (dm && dm->Conexao.Connected()) return Linhas(dm->Conexao.Attachment(), sql);
    fb::Attachment att = inst.Connect();
    std::string r = Linhas(att, sql);
    att.Close();
    return r;
}

std::string Municipio::Retrato() {
    std::vector<std::string> tabelas = {"DESCRITOR", "CONPLA_TCE_MES"};
    // Taking the names from the loader's own maps means a table added there enters the snapshot
    // without a change here.
    for (const auto& m : carga::MAPAS_CADASTROS()) tabelas.push_back(m.tabela);
    for (const auto& m : carga::MAPAS_CONTAS_CORRENTES()) tabelas.push_back(m.tabela);
    auto retrata = [&](fb::Attachment& att) {
        std::string r;
        for (const std::string& t : tabelas) r += t + ": " + Linhas(att, "SELECT * FROM " + t, true) + "\n";
        return r;
    };
    if (dm && dm->Conexao.Connected()) return retrata(dm->Conexao.Attachment());
    fb::Attachment att = inst.Connect();
    std::string r = retrata(att);
    att.Close();
    return r;
}

std::vector<std::string> Municipio::Mensagens() const {
    std::vector<std::string> r;
    for (const ui::Message& m : tela.shown) r.push_back(m.text);
    return r;
}

// Of the choice only anoAnterior is read. Neither Inserir nor Excluir has been called on the
// returned loader, so the caller picks the operation.
std::unique_ptr<CarregaXml> Municipio::Carregador(const Escolha& e) {
    auto c = std::make_unique<CarregaXml>(*dm);
    if (e.anoAnterior) {
        c->Tag = 2;
        c->XMLANTERIOR = true;
    }
    return c;
}

CarregaXml::Resultado Municipio::Carrega(const Escolha& e) {
    auto c = Carregador(e);
    c->Inserir();
    c->ArqRef = e.tipo;
    // mes counts from 1 and MesRef from 0: month 3 becomes 2, and closing period 13 becomes 12.
    c->MesRef = e.mes - 1;
    c->EdtEntidade = e.entidade;
    c->LblEntidade = "ENTIDADE " + e.entidade;
    c->EdtLocal = e.arquivo;
    tela.answers = e.respostas;
    CarregaXml::Resultado r = c->Confirma();
    // Leftover answers are dropped so that they cannot reply to a later operation's questions.
    tela.answers.clear();
    return r;
}

CarregaXml::Resultado Municipio::Exclui(int tipo, int mes, const std::string& entidade, bool anoAnterior) {
    Escolha e;
    e.anoAnterior = anoAnterior;
    auto c = Carregador(e);
    c->Excluir();
    c->ArqRef = tipo;
    c->MesRef = mes - 1;
    c->EdtEntidade = entidade;
    c->LblEntidade = "ENTIDADE " + entidade;
    // A single Yes is queued, against the three that a load has by default.
    tela.answers = {ui::Yes};
    CarregaXml::Resultado r = c->Confirma();
    tela.answers.clear();
    return r;
}

// ---- documents --------------------------------------------------------------------------------------------

std::string Grava(Municipio& m, const TXMLDocument& doc, const std::string& nome, int mes) {
    std::string arquivo = m.arquivos + nome;
    // Only months 13 and 14 get a suffix. It goes to SALVA_XML alone; the returned path is the
    // same for every month.
    SALVA_XML(*m.dm, doc, arquivo, mes == 13 ? "_13" : mes == 14 ? "_14" : "");
    return arquivo;
}

// Texts not assigned here keep the defaults of TextosCadastros.
void CADASTROS(TXMLDocument& doc, int ano, int entidade) {
    // Another entity's file: its texts as that entity wrote them, accents and all.
    mensal::amostra::TextosCadastros t;
    t.ano = ano;
    t.entidade = entidade;
    t.fundeb = "FUNDEB 60% MAGISTÉRIO";
    t.logradouro = "RUA DA CONCEIÇÃO 10";
    t.cidade = "SÃO JOSÉ";
    t.inscricao = "ASSOCIAÇÃO DE MORADORES";
    t.empenho = "0125";
    t.historico = "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE";
    t.orgaoConcedente = "SECRETARIA ESTADUAL DA SAÚDE";
    t.tipoFavorecido = "02";
    t.favorecido = "98765432100";
    t.objetoConvenio = "REFORMA DA UNIDADE BÁSICA DE SAÚDE";
    t.aditivoConvenio = std::string(300, 'P');
    t.aditivoContrato = "ACRÉSCIMO DE 25% NO VALOR";
    t.operacaoAditivoContrato = "ALTERACAO";
    mensal::amostra::CADASTROS(doc, kBase, t);
}

void CONTAS_CONTABEIS(TXMLDocument& doc, int mes, int linhas, int ano, int entidade) {
    using namespace mensal;
    TXMLBalanceteContabilGeral_t raiz = CRIA_CONTAS_CONTABEIS(doc, kBase, ano, mes);
    TXMLDescritorContabil_t d = raiz.Descritor();
    d.AnoExercicio(std::to_string(ano));
    d.TipoDocumento("BALANCETE-ISOLADO-CONTA-CONTABIL");
    d.Entidade(entidade);
    d.Municipio("6789");
    d.DataCriacaoXML(std::to_string(ano) + "-12-20");
    d.MesExercicio(mes);
    for (int i = 0; i < linhas; ++i) {
        TXMLMovimentoMensal_t mm = raiz.MovimentoMensal().Add();
        TXMLCodigoContabil_t codigo(mm.AddChild("CodigoContabil"));
        // Consecutive codes keep the accounts distinct: row 0 is 111110100, row 2 is 111110102.
        codigo.ContaContabil(std::to_string(111110100 + i));
        codigo.EntidadeCtb(entidade);
        TXMLMovimentoContabil_t mov(mm.AddChild("MovimentoContabil"));
        // Credit and debit natures in turn, and a zero opening balance of credit nature.
        int64_t inicial = i % 3 == 2 ? 0 : 1000050 + i * 1001;
        mov.SaldoInicial(fb::Decimal{inicial, 2});
        // Row 2 opens at zero as a debit and row 5 at zero as a credit, so linhas must be at least
        // 6 to include the latter.
        mov.NatInicial(i % 2 ? "C" : "D");
        mov.MovimentoCredito(fb::Decimal{20025 + i, 2});
        // Every fourth row has a negative debit, the first being row 3.
        mov.MovimentoDebito(fb::Decimal{i % 4 == 3 ? -500 : 300010, 2});
        // Row 0 adds up: 10000.50 + 3000.10 - 200.25 = 12800.35. After that the final balance just
        // grows by 0.07 a row and is not derived from the movements.
        mov.SaldoFinal(fb::Decimal{1280035 + i * 7, 2});
        mov.NatFinal(i % 3 ? "C" : "D");
    }
}

void CONTAS_CORRENTES(TXMLDocument& doc, int mes, int porTipo, int ano) {
    mensal::TXMLListaContasCorrentes_t cc = mensal::amostra::CONTAS_CORRENTES(doc, kBase, ano, mes);
    // n tells apart the records of one kind; with porTipo at 0 no record is added here.
    for (const auto& t : mensal::TIPOS_CONTA_CORRENTE())
        for (int n = 0; n < porTipo; ++n) mensal::amostra::REGISTRO(cc, t.tipo, n);
}

}  // namespace cenario_carga
