/*
 * Reads the client's settings, answers which entities may be chosen and checks the configuration
 * before a run. The look-up statement, the count and the single look-up share the condition
 * PODE_GERAR, so they agree on the entities offered. The checks return nothing when they pass and
 * the message for the user when they refuse; VERIFICA_PASTA also asks a question and may create
 * the folder.
 */
#include "common/ExecucaoGeracao.h"

#include "common/Funcoes.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"

using data::DataSet;

namespace {

const char* ATENCAO = "Atenção";
// The entities that may be chosen: those that generate their own files here, and the own entity.
const char* PODE_GERAR = "(GERA_AUDESP = 'S' OR EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI))";

}  // namespace

const std::string ExecucaoGeracao::SQL_ENTIDADES =
    std::string("SELECT TABEMPRESA.* FROM TABEMPRESA WHERE ") + PODE_GERAR;

ExecucaoGeracao::ExecucaoGeracao(TDM& dm, LogGeracao& log) : dm_(dm), log_(log) {}

ExecucaoGeracao::~ExecucaoGeracao() = default;

std::string SALVAR_XML_EM(TDM& dm) {
    // Closed and reopened so that the exercise comes from the client row as it is now.
    dm.QrCliente.Close();
    dm.QrCliente.Open();
    // A MEXER beginning with 2011 leads to the key DIR2011. Without a client row the key is plain
    // DIR.
    const std::string ano = dm.QrCliente.IsEmpty() ? "" : texto::Trim(dm.QrCliente["MEXER"].AsString()).substr(0, 4);
    const std::string pasta = ini::IniFile::Load(ini::FindFileNoCase(dm.ExeFolder(), "AUDESP.INI"))
                                  .ReadString(dm.CNPJ_CLIENTE, "DIR" + ano, "");
    return " Salvar XML em \"" + pasta + "\"";
}

std::string ExecucaoGeracao::CAMINHO(const std::string& A, const std::string& B) const {
    std::string arquivo = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    return ini::IniFile::Load(arquivo).ReadString(A, B, "");
}

int ExecucaoGeracao::RETORNA_ENTIDADE(const std::string& E) {
    DataSet& ds = dm_.CdsEntidade;
    // Opened on first use and left open, so later calls search the rows already there.
    if (!ds.Active()) ds.Open();
    std::optional<int64_t> e = texto::Codigo(E);
    if (!e || *e == 0) return 0;
    if (!ds.Locate("EMPRESA", {*e})) return 0;
    return static_cast<int>(ds["CODAUDESP"].AsInteger());
}

// PODE_GERAR plays no part here. The inner join needs the code in both tables: a CADCLI code
// without its TABEMPRESA row gives nothing.
std::optional<EntidadeEscolhida> ExecucaoGeracao::ENTIDADE_PRINCIPAL() {
    DataSet ds("", &dm_.Conexao);
    ds.SetCommandText("SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E JOIN CADCLI C ON C.EMPRESA = E.EMPRESA");
    ds.Open();
    if (ds.IsEmpty()) return std::nullopt;
    return EntidadeEscolhida{ds["EMPRESA"].AsString(), ds["NOME"].AsString()};
}

int ExecucaoGeracao::QUANTAS_ENTIDADES() {
    return static_cast<int>(data::ToInteger(
        dm_.Conexao.Scalar(std::string("SELECT COUNT(*) FROM TABEMPRESA WHERE ") + PODE_GERAR)));
}

std::optional<EntidadeEscolhida> ExecucaoGeracao::ENTIDADE_PERMITIDA(const std::string& codigo) {
    std::optional<int64_t> e = texto::Codigo(codigo);
    // Text that is no valid code ends here, without a query.
    if (!e) return std::nullopt;
    DataSet ds("", &dm_.Conexao);
    // The parentheses inside PODE_GERAR matter here: without them the AND would bind to the first
    // half of its OR only, and the own entity could come back for any code.
    ds.SetCommandText(std::string("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :E AND ") +
                      PODE_GERAR);
    ds.SetParam("E", *e);
    ds.Open();
    if (ds.IsEmpty()) return std::nullopt;
    return EntidadeEscolhida{ds["EMPRESA"].AsString(), ds["NOME"].AsString()};
}

// ----------------------------------------------------------------------------------------------------------
// The checks of the configuration

std::optional<std::string> ExecucaoGeracao::VERIFICA_CODIGO_ENTIDADES() {
    // The query yields 1 as soon as one entity without code has a row in any of the three tables,
    // and no row otherwise, so a null result means the check passed. An entity that none of them
    // mentions may lack its code.
    if (fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM TABEMPRESA E WHERE E.CODAUDESP IS NULL AND ("
                                      "EXISTS (SELECT 1 FROM DESORC X WHERE X.EMPRESA = E.EMPRESA) OR "
                                      "EXISTS (SELECT 1 FROM DESDIS X WHERE X.EMPRESA = E.EMPRESA) OR "
                                      "EXISTS (SELECT 1 FROM DESCON X WHERE X.EMPRESA = E.EMPRESA))")))
        return std::nullopt;
    return "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
           "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!";
}

std::string ExecucaoGeracao::PASTA_XML(const std::string& ano) const {
    // For the exercise 2011 this reads the key DIR2011 in the section named by the client's CNPJ.
    return PASTA_LOCAL(CAMINHO(dm_.CNPJ_CLIENTE, "DIR" + ano));
}

std::string ExecucaoGeracao::CODIGO_MUNICIPIO() const {
    // The start 29 counts from zero: characters 30 to 33 of the setting are taken.
    return texto::Caracteres(CAMINHO(dm_.CNPJ_CLIENTE, "SIAFI_CODIGO"), 29, 4);
}

std::optional<std::string> ExecucaoGeracao::VERIFICA_MUNICIPIO(const std::string& codigo) const {
    // A code of blanks only counts as missing, which can happen when the text cut out by
    // CODIGO_MUNICIPIO is padding.
    if (!texto::Trim(codigo).empty()) return std::nullopt;
    return "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
           "município!";
}

std::optional<std::string> ExecucaoGeracao::VERIFICA_ENTIDADE_CONTABIL(const std::string& empresa) const {
    if (!texto::Trim(empresa).empty()) return std::nullopt;
    return "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
           "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle "
           "contábil!";
}

// Goes from the cheapest test to the one with an effect: no name, folder already there, the user's
// consent, creation. Nothing is written to the disk before a Yes.
std::optional<std::string> ExecucaoGeracao::VERIFICA_PASTA(const std::string& pasta, ui::Icon icone) {
    if (pasta.empty())
        return "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
               "\"Configurações Iniciais\" e  especifique!";
    // With false the call only tests for the folder; the later call with true creates it and fills
    // motivo on failure.
    if (VERIFICA_DIRETORIO(pasta, false)) return std::nullopt;
    ui::Button b = dm_.UI().Box(
        ATENCAO, "O diretório " + pasta + " onde serão salvos os arquivos XML não existe! Deseja criar?",
        icone, ui::Yes | ui::No, ui::No);
    // Any answer other than Yes cancels the run.
    if (b != ui::Yes)
        return "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!";
    std::string motivo;
    if (VERIFICA_DIRETORIO(pasta, true, &motivo)) return std::nullopt;
    // A folder that cannot be created is as good as none: the user learns why.
    return "Não foi possível criar o diretório " + pasta + " (" + motivo + ")! Operação cancelada.";
}
