#include "monthly/cenario/CenarioMensal.h"

#include <fstream>
#include <mutex>
#include <stdexcept>

#include "platform/data/Values.h"

namespace fs = std::filesystem;

namespace cenario {

namespace {

// TRAVADIARIO is set by the last statement, after the journal rows are in, since several of them
// are dated before 28 February. Every Municipio starts from these rows, so a change here reaches
// all its scenarios; what one test needs goes into the constructor's extra script.
const char* kDados = R"(
INSERT INTO VERSAO (NROSCRIPT) VALUES (3711);
INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, TRAVA)
  VALUES ('PREFEITURA MUNICIPAL DE VAROZA', 'PRAÇA CENTRAL, 1', '46.523.015/0001-35', 'SP', 2011, 1, 'I', 'N',
  '2011-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', '1', 100, 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (2, 'CÂMARA MUNICIPAL', '2', 200, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (3, 'FUNDAÇÃO CULTURAL', '3', 300, 'N');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE', 10);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '01', '00', 'GABINETE', 0, '020100');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '01', '01', 'SECRETARIA', 11, '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, '02', '01', '01', '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, '02', '01', '01', '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (3, '02', '01', '01', '020101');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('111110100', 'CAIXA', 'A');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, 1, '111110100', '2011-01-01', 1000, 0, 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, 1, '111110100', '2011-03-15', 0, 250, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, 1, '111110100', '2011-01-15', 10, 0, 33);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (4, 1, '111110100', '2011-12-30', 0, 10, 34);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (5, 1, '111110100', '2011-12-31', 5, 0, 33);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (6, 2, '111110100', '2011-01-15', 7, 0, 33);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (7, 1, '111110100', '2011-01-15', 3, 0, 32);
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)";

// The database every scenario starts from, built once per process.
const std::string& Modelo() {
    static fixtures::TempDir pasta;
    static std::string arquivo;
    static std::once_flag feito;
    // If the script throws, call_once leaves the flag unset and the next caller tries again. The
    // attachment is closed before the path is returned, so the copying starts after this
    // connection has let go of the file.
    std::call_once(feito, [] {
        arquivo = (pasta.Path() / "MODELO.FDB").string();
        fb::Attachment att = fixtures::CreateDatabase(arquivo);
        fixtures::RunScript(att, kDados);
        att.Close();
    });
    return arquivo;
}

}  // namespace

// The order matters: the extra script runs while dm is still null, so Executa uses a connection of
// its own and closes it, and TDM is constructed over data and an AUDESP.INI that are already
// complete.
Municipio::Municipio(const std::string& extra) {
    fs::copy_file(Modelo(), inst.DatabaseFile(), fs::copy_options::overwrite_existing);
    // The trailing slash is part of the value written to the INI: GeradoresTeste::Executa joins
    // DIRETORIO_XML and the file name without adding a separator.
    saida = (inst.Dir().Path() / "saida").string() + "/";
    fs::create_directories(saida);
    EscreveIni(saida);
    if (!extra.empty()) Executa(extra);
    dm = std::make_unique<TDM>(inst.ExeFolder(), tela);
    dm->CNPJ_CLIENTE = kCnpj;
}

void Municipio::EscreveIni(const std::string& dir, const std::string& siafi) {
    // Truncating replaces the whole file, so a second call leaves only its own section. Binary
    // mode keeps the explicit \r\n from being translated again.
    std::ofstream out(fs::path(inst.ExeFolder()) / "AUDESP.INI", std::ios::binary | std::ios::trunc);
    out << "[" << kCnpj << "]\r\nDIR2011=" << dir << "\r\nSIAFI_CODIGO=" << siafi << "\r\nSIAFI_ITEM=0\r\n";
}

void Municipio::Executa(const std::string& script) {
    if (dm && dm->Conexao.Connected()) {
        // The program's own connection holds the file: the statements go through it.
        fixtures::RunScript(dm->Conexao.Attachment(), script);
        return;
    }
    fb::Attachment att = inst.Connect();
    fixtures::RunScript(att, script);
    att.Close();
}

// Rows holding 1, NULL and 3 give "1,<NULL>,3"; a query without rows gives an empty string. Order
// is whatever the query yields, so a test comparing several rows needs an ORDER BY.
std::string Municipio::Valores(const std::string& sql) {
    std::string r;
    auto junta = [&](fb::Attachment& att) {
        fb::Transaction t = att.Start();
        fb::Statement st = att.Prepare(t, sql);
        fb::Cursor c = st.Open(t);
        std::vector<fb::Value> linha;
        // A flag rather than a test of r being empty: a first row with empty text followed by "A"
        // must give ",A", not "A".
        bool primeira = true;
        while (c.Fetch(linha)) {
            r += (primeira ? "" : ",") +
                 (fb::IsNull(linha[0]) ? std::string("<NULL>") : data::ToText(linha[0]));
            primeira = false;
        }
        t.Commit();
    };
    if (dm && dm->Conexao.Connected()) {
        junta(dm->Conexao.Attachment());
    } else {
        fb::Attachment att = inst.Connect();
        junta(att);
        att.Close();
    }
    return r;
}

std::vector<std::string> Municipio::Mensagens() const {
    std::vector<std::string> r;
    for (const ui::Message& m : tela.shown) r.push_back(m.text);
    return r;
}

// ----------------------------------------------------------------------------------------------------------

namespace {

// One method serves two scripted actions: reenvio selects both the name recorded and the Acao
// played, so a resend shows up as "reenvio" in the calls.
class Cadastros : public GeradorCadastros {
  public:
    explicit Cadastros(GeradoresTeste& g) : g_(g) {}
    bool cadastros(Mensais& m, bool reenvio) override {
        return g_.Executa(reenvio ? "reenvio" : "cadastros", reenvio ? g_.reenvio : g_.cadastros, m);
    }

  private:
    GeradoresTeste& g_;
};

class Contabeis : public GeradorContasContabeis {
  public:
    explicit Contabeis(GeradoresTeste& g) : g_(g) {}
    bool ContasContabeis(Mensais& m) override { return g_.Executa("contabeis", g_.contabeis, m); }

  private:
    GeradoresTeste& g_;
};

class Correntes : public GeradorContasCorrentes {
  public:
    explicit Correntes(GeradoresTeste& g) : g_(g) {}
    bool contasCorrentes(Mensais& m) override { return g_.Executa("correntes", g_.correntes, m); }

  private:
    GeradoresTeste& g_;
};

}  // namespace

// A false argument leaves that builder unset in the result. The adapters hold references to this
// object, which must therefore outlive the run and stay where it is.
GeradoresMensais GeradoresTeste::Geradores(bool comCadastros, bool comContabeis, bool comCorrentes) {
    GeradoresMensais g;
    if (comCadastros) g.cadastros = std::make_unique<Cadastros>(*this);
    if (comContabeis) g.contasContabeis = std::make_unique<Contabeis>(*this);
    if (comCorrentes) g.contasCorrentes = std::make_unique<Correntes>(*this);
    return g;
}

bool GeradoresTeste::Executa(const std::string& nome, Acao& a, Mensais& m) {
    // Recorded before anything can throw or cancel, so a builder that fails still counts as
    // called. For month 3 of entity 1, valores gets "cadastros 3 1 2011".
    chamadas.push_back(nome);
    valores.push_back(nome + " " + std::to_string(m.Mes()) + " " + m.EMPRESA_SELECIONADA + " " + m.Ano);
    m.Log().ArquivoAtual(nome + ".XML");
    m.Log().ProgressoSecao(1);
    m.Log().Insere("Descritor");
    // Runs with the section already in the log but before this builder's findings are added.
    if (a.durante) a.durante(m);
    for (const std::string& l : a.achados) m.Log().Erro(l);
    // The cancel request comes before the throw, so an Acao with both set leaves the request in
    // the log and then raises the exception.
    if (a.cancela) m.Log().PedeCancelamento();
    if (a.lanca) throw std::runtime_error("falha de " + nome);
    // Findings alone don't stop the file: it is written, the section gets IMAGEM_ERRO and the
    // answer is still true.
    if (a.cancela || !a.escreve) return false;
    std::string arquivo =
        m.DIRETORIO_XML + m.TextoPacote() + "_" + m.Ano + "_" + m.MM() + "_" + nome + ".XML";
    std::ofstream(arquivo, std::ios::binary) << "<x/>";
    arquivos.push_back(arquivo);
    m.Log().Imagem(a.achados.empty() ? IMAGEM_GERADO : IMAGEM_ERRO);
    return true;
}

}  // namespace cenario
