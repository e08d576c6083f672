#include "annual/Anuais.h"

#include "annual/GeraBalancos.h"
#include "annual/GeraConciliacao.h"
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;
using fb::Value;

namespace {

const char* ATENCAO = "Atenção";

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Characters [inicio, inicio + n) of a UTF-8 text (0-based, counted in characters, not bytes).
std::string Caracteres(const std::string& s, size_t inicio, size_t n) {
    size_t i = 0, ch = 0, a = std::string::npos;
    while (i <= s.size()) {
        if (ch == inicio && a == std::string::npos) a = i;
        if (ch == inicio + n || i == s.size()) break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++ch;
    }
    if (a == std::string::npos) return {};
    return s.substr(a, std::min(i, s.size()) - a);
}

// A code typed or read as text, as the integer the code columns hold; nothing when it is not one.
std::optional<int64_t> Codigo(const std::string& e) {
    std::string t = Trim(e);
    if (t.empty() || t.size() > 18 || !E_NUMERICO(t)) return std::nullopt;
    return std::stoll(t);
}

}  // namespace

const char* Anuais::SQL_ENTIDADES =
    "SELECT TABEMPRESA.* FROM TABEMPRESA WHERE (GERA_AUDESP = 'S' OR EMPRESA = "
    "(SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI))";

Anuais::Anuais(TDM& dm, LogGeracao& log) : dm_(dm), log_(log) {
    GERA_BALANCOS = [](Anuais& a) { return GeraBalancos(a).GERA_BALANCOS(); };
    GERA_CONCILIACAO = [](Anuais& a) { return GeraConciliacao(a).GERA_CONCILIACAO(); };
}

Anuais::~Anuais() = default;

std::string Anuais::TextoPacote() const {
    return escolhas_.pacote >= 0 && escolhas_.pacote <= 1 ? PACOTES_ANUAIS[escolhas_.pacote] : "";
}

int Anuais::AnoExercicio() const { return static_cast<int>(data::ToInteger(Value(Caracteres(ANO, 0, 4)))); }

void Anuais::RecarregaCliente() {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
}

std::string Anuais::FILTRO_ENTIDADE(const std::string& coluna, std::map<std::string, Value>& p) const {
    if (GERA_CODIGO_AUDESP) {
        p["COD"] = Codigo(CODAUDESP) ? Value(*Codigo(CODAUDESP)) : Value();
        return coluna + " IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)";
    }
    p["EMP"] = Codigo(ENTIDADE) ? Value(*Codigo(ENTIDADE)) : Value();
    return coluna + " = :EMP";
}

// ----------------------------------------------------------------------------------------------------------
// Settings and codes

std::string Anuais::CAMINHO(const std::string& A, const std::string& B) const {
    std::string arquivo = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    return ini::IniFile::Load(arquivo).ReadString(A, B, "");
}

int Anuais::RETORNA_ENTIDADE(const std::string& E) {
    DataSet& ds = dm_.CdsEntidade;
    if (!ds.Active()) ds.Open();
    std::optional<int64_t> e = Codigo(E);
    if (!e || *e == 0) return 0;
    if (!ds.Locate("EMPRESA", {*e})) return 0;
    return static_cast<int>(ds["CODAUDESP"].AsInteger());
}

bool Anuais::VALIDA_BANCO(std::string& E) { return Mensais::VALIDA_BANCO(E); }

std::string Anuais::RETORNA_NOME_MES(int MES) {
    static const char* const nomes[] = {"JANEIRO",  "FEVEREIRO", "MARCO",       "ABRIL",    "MAIO",
                                        "JUNHO",    "JULHO",     "AGOSTO",      "SETEMBRO", "OUTUBRO",
                                        "NOVEMBRO", "DEZEMBRO",  "ENCERRAMENTO"};
    return MES >= 1 && MES <= 13 ? nomes[MES - 1] : "";
}

// ----------------------------------------------------------------------------------------------------------
// The window's entity choice

void Anuais::FormShow() {
    if (!dm_.QrCliente.Active()) dm_.QrCliente.Open();
    GERA_CODIGO_AUDESP = !dm_.QrCliente.IsEmpty() && Trim(dm_.QrCliente["ADP_TIPOBALANC"].AsString()) == "G";
}

std::optional<EntidadeAnual> Anuais::ENTIDADE_PRINCIPAL() {
    DataSet ds("", &dm_.Conexao);
    ds.SetCommandText("SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E JOIN CADCLI C ON C.EMPRESA = E.EMPRESA");
    ds.Open();
    if (ds.IsEmpty()) return std::nullopt;
    return EntidadeAnual{ds["EMPRESA"].AsString(), ds["NOME"].AsString()};
}

int Anuais::QUANTAS_ENTIDADES() {
    return static_cast<int>(data::ToInteger(
        dm_.Conexao.Scalar("SELECT COUNT(*) FROM TABEMPRESA WHERE (GERA_AUDESP = 'S' OR EMPRESA = (SELECT "
                           "FIRST 1 CADCLI.EMPRESA FROM CADCLI))")));
}

std::optional<EntidadeAnual> Anuais::ENTIDADE_PERMITIDA(const std::string& codigo) {
    std::optional<int64_t> e = Codigo(codigo);
    if (!e) return std::nullopt;
    DataSet ds("", &dm_.Conexao);
    ds.SetCommandText(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :E AND (GERA_AUDESP = 'S' OR EMPRESA = (SELECT "
        "FIRST 1 CADCLI.EMPRESA FROM CADCLI))");
    ds.SetParam("E", *e);
    ds.Open();
    if (ds.IsEmpty()) return std::nullopt;
    return EntidadeAnual{ds["EMPRESA"].AsString(), ds["NOME"].AsString()};
}

// ----------------------------------------------------------------------------------------------------------
// The run

FimAnual Anuais::btngerarClick(const EscolhasAnuais& escolhas) {
    if (emAndamento_) return FimAnual::Recusada;  // the button is hidden while a run is in progress
    ui::UserInterface& tela = dm_.UI();
    auto recusa = [&](const std::string& texto) {
        tela.Box(ATENCAO, texto, ui::Icon::Warning);
        return FimAnual::Recusada;
    };

    escolhas_ = escolhas;
    log_.Limpa();
    log_.MostraPagina(LogGeracao::LOG_ARQUIVOS);
    log_.LimpaCancelamento();
    ERROGERAL = false;

    RecarregaCliente();
    DataSet& cli = dm_.QrCliente;
    ANO = cli.IsEmpty() ? "" : Trim(cli["MEXER"].AsString());
    DATAINI = "01.01." + ANO;
    DATAFIM = "31.12." + ANO;

    if (escolhas_.pacote < 0 || escolhas_.pacote > 1)
        return recusa("Selecione o tipo de pacote a ser gerado!!!");
    ENTIDADE = Trim(escolhas_.entidade);
    if (!Conjunto() && ENTIDADE.empty())
        return recusa("Selecione a Entidade para Gerar o Movimento Isolado!!!");
    // The joint package has no reconciliation file: the window does not offer it.
    if (Conjunto()) escolhas_.itens[ITEM_CONCILIACAO] = false;

    GERA_CODIGO_AUDESP = !cli.IsEmpty() && Trim(cli["ADP_TIPOBALANC"].AsString()) == "G";
    CODAUDESP.clear();
    if (GERA_CODIGO_AUDESP && !ENTIDADE.empty())
        CODAUDESP =
            data::ToText(dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E",
                                            {{"E", Codigo(ENTIDADE) ? Value(*Codigo(ENTIDADE)) : Value()}}));

    if (!fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM TABEMPRESA E WHERE E.CODAUDESP IS NULL AND ("
                                       "EXISTS (SELECT 1 FROM DESORC X WHERE X.EMPRESA = E.EMPRESA) OR "
                                       "EXISTS (SELECT 1 FROM DESDIS X WHERE X.EMPRESA = E.EMPRESA) OR "
                                       "EXISTS (SELECT 1 FROM DESCON X WHERE X.EMPRESA = E.EMPRESA))")))
        return recusa(
            "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
            "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!");

    DIRETORIO_XML = PASTA_LOCAL(CAMINHO(dm_.CNPJ_CLIENTE, "DIR" + ANO));
    SIAFI = Caracteres(CAMINHO(dm_.CNPJ_CLIENTE, "SIAFI_CODIGO"), 29, 4);
    if (Trim(SIAFI).empty())
        return recusa(
            "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
            "município!");
    if (cli.IsEmpty() || Trim(cli["EMPRESA"].AsString()).empty())
        return recusa(
            "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
            "\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente a "
            "este controle contábil!");
    TCE = std::to_string(RETORNA_ENTIDADE(ENTIDADE));
    if (DIRETORIO_XML.empty())
        return recusa(
            "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
            "\"Configurações Iniciais\" e  especifique!");
    if (!dm_.diretorio(DIRETORIO_XML, false)) {
        ui::Button b = tela.Box(
            ATENCAO,
            "O diretório " + DIRETORIO_XML + " onde serão salvos os arquivos XML não existe! Deseja criar?",
            ui::Icon::None, ui::Yes | ui::No, ui::No);
        // A folder that cannot be created is as good as none.
        if (b != ui::Yes || !VERIFICA_DIRETORIO(DIRETORIO_XML, true))
            return recusa(
                "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
    }

    log_.Limpa();
    const bool balancos = escolhas_.itens[ITEM_BALANCOS], conciliacao = escolhas_.itens[ITEM_CONCILIACAO];
    log_.ProgressoTotal((balancos ? 1 : 0) + (conciliacao ? 1 : 0));
    // The items of the court's site produce nothing here: a run of them alone would write nothing.
    if (!balancos && !conciliacao) return recusa("Nenhuma opção foi selecionada para Geração do XML!!!");

    if (conciliacao) {
        std::map<std::string, Value> p;
        std::string sql =
            "SELECT COUNT(*) FROM DESCON B WHERE B.XML_CONCILIA = 'S' AND " + FILTRO_ENTIDADE("B.EMPRESA", p);
        if (data::ToInteger(dm_.Conexao.Scalar(sql, p)) == 0) {
            tela.Plain(
                "Nenhuma conta foi selecionada para a geração do Arquivo de Conciliação Bancária!!!\r"
                "Clique no botão \"Conciliação Bancária\" e selecione as Contas necessárias!!!");
            return FimAnual::Recusada;
        }
    }

    emAndamento_ = true;
    if (AoExecutar) AoExecutar(true);
    // However the run ends, the window comes back and a pending cancel request is withdrawn with its message.
    auto restaura = [&] {
        emAndamento_ = false;
        try {
            if (AoExecutar) AoExecutar(false);
        } catch (...) {
        }
        if (log_.CANCELA()) {
            log_.LimpaCancelamento();
            tela.Box(ATENCAO, "Operação Cancelada!!!", ui::Icon::Warning);
            return true;
        }
        return false;
    };

    bool cancelado = false;
    // A file the run wanted and did not get is an error of the run, with its line in "Log Erros".
    auto gera = [&](std::function<FimGerador(Anuais&)>& gerador, int item) {
        FimGerador f = gerador(*this);
        if (f == FimGerador::Cancelado) cancelado = true;
        if (f == FimGerador::Falhou) {
            ERROGERAL = true;
            log_.Erro(std::string("O arquivo ") + ARQUIVOS_ANUAIS[item] + " não foi gerado!");
        }
    };
    try {
        if (balancos) gera(GERA_BALANCOS, ITEM_BALANCOS);
        if (conciliacao && !cancelado) gera(GERA_CONCILIACAO, ITEM_CONCILIACAO);
    } catch (...) {
        restaura();
        throw;
    }
    if (!cancelado) {
        if (ERROGERAL) {
            tela.Box(ATENCAO, "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!",
                     ui::Icon::Error);
            log_.MostraPagina(LogGeracao::LOG_ERROS);
        } else {
            tela.Box(ATENCAO, "Arquivos gerados com sucesso!", ui::Icon::Information);
        }
    }
    if (restaura() || cancelado) return FimAnual::Cancelada;
    return ERROGERAL ? FimAnual::ComErros : FimAnual::Limpa;
}
