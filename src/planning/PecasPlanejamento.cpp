/*
 * Checks and runs the generation of the planning files chosen in the window, and gives the
 * generators their code lookups and validations. btngerarClick stores the choices, VERIFICACOES
 * either refuses them or fills the year, folder and codes, and EXECUTA then takes the chosen items
 * in a fixed order. Generators are called through GERA, which turns a false result, a cancel or an
 * exception into a finding or an outcome. The lookups report a missing code to the shared log and
 * return 0 instead of throwing, so one run can gather many findings. The closing message is chosen
 * from that log and the outcome.
 */
#include "planning/PecasPlanejamento.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "planning/FuncoesInicial.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;
using fb::Value;

namespace {

const char* ATENCAO = "Atenção";

using texto::Trim;

using texto::Caracteres;

// Uses local time, so the day changes at local midnight. The C fields count years from 1900 and
// months from 0: 124, 2 and 5 become 5 March 2024.
fb::Date DataDeHoje() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The items in the order the run takes them.
constexpr int ORDEM_ITENS[] = {ITEM_CADASTRO, ITEM_REENVIO, ITEM_PPA, ITEM_LDO, ITEM_LOA};

// Starts with a blank because NAO_GERADO appends it straight after its own words.
const char* NAO_DISPONIVEL = " ainda não está disponível nesta versão do sistema!";

}  // namespace

// DataDeHoje is handed over uncalled, so the date is worked out when Hoje is called and not when
// this object is built.
PecasPlanejamento::PecasPlanejamento(TDM& dm, LogGeracao& log, GeradoresPlanejamento geradores)
    : Hoje(DataDeHoje), dm_(dm), log_(log), geradores_(std::move(geradores)) {}

PecasPlanejamento::~PecasPlanejamento() = default;

// ----------------------------------------------------------------------------------------------------------
// The window's rules

EstadoItens PecasPlanejamento::COMBOTIPOChange(int tipo) {
    EstadoItens e;
    // Each change starts again from the standard texts with everything enabled, so nothing is left
    // over from the type chosen before.
    for (size_t k = 0; k < e.textos.size(); ++k) {
        e.textos[k] = ITENS_PLANEJAMENTO[k];
        e.habilitados[k] = true;
    }
    // Type 1 is the update package, the one that needs a quadrimester. With no type chosen (-1)
    // the month stays hidden too and the PPA item is disabled.
    e.mostraMes = tipo == 1;
    if (tipo != 1) {
        // No initial PPA file is produced.
        e.habilitados[ITEM_PPA] = false;
        e.textos[ITEM_PPA] = ITEM_PPA_INICIAL;
    }
    return e;
}

// Only asks that some type be chosen; VERIFICACOES later insists on 0 or 1.
bool PecasPlanejamento::RzCheckList1Change(int tipo) {
    if (tipo >= 0) return true;
    dm_.UI().Box(ATENCAO, "Especifique primeiramente o tipo de pacote!", ui::Icon::Warning);
    return false;
}

// ----------------------------------------------------------------------------------------------------------
// Values and services

std::string PecasPlanejamento::MES() const {
    // Gives the closing month of the quadrimester: choice 1, May to August, becomes "08". Without
    // a valid choice the result is empty, which VERIFICACOES rules out for updates but not for
    // initial packages.
    switch (escolhas_.quadrimestre) {
        case 0:
            return "04";
        case 1:
            return "08";
        case 2:
            return "12";
        default:
            return {};
    }
}

std::string PecasPlanejamento::CAMINHO_ARQUIVO(const std::string& arquivo) const {
    // DIRETORIO_XML is filled by VERIFICACOES, so a path asked for before that would lack the
    // folder.
    return JUNTA_CAMINHO(DIRETORIO_XML, arquivo);
}

std::string PecasPlanejamento::CAMINHO(const std::string& A, const std::string& B) const {
    // The file is located and loaded at each call, so a changed setting is seen by the next run
    // without a restart. A missing key comes back as an empty string.
    std::string arquivo = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    return ini::IniFile::Load(arquivo).ReadString(A, B, "");
}

// Translates the accounting entity into its AUDESP code. A result of 0 means a finding was logged,
// and callers that cannot go on with 0 have to test for it.
int PecasPlanejamento::RETORNA_ENTIDADE(const std::string& E, const std::string& MODULO) {
    DataSet& ds = dm_.CdsEntidade;
    if (!ds.Active()) ds.Open();
    // The search below relies on its order of tests: text that is not numeric, or longer than 18
    // digits, never reaches stoll. Any 18-digit number fits in 64 bits, while 19 digits may not.
    // The messages keep the value as it was received.
    std::string e = Trim(E);
    if (e.empty()) {
        log_.Erro(MODULO + " SEM ESPECIFICAÇÃO DA ENTIDADE CONTÁBIL");
        return 0;
    }
    // An entity without its AUDESP code is as good as one not configured: the files would carry entity 0.
    if (e.size() <= 18 && E_NUMERICO(e) && ds.Locate("EMPRESA", {int64_t(std::stoll(e))}) &&
        !ds["CODAUDESP"].IsNull())
        return static_cast<int>(ds["CODAUDESP"].AsInteger());
    log_.Erro(MODULO + "-> ENTIDADE: " + E + " NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS");
    return 0;
}

// A unit that is absent and one that has no AUDESP code give the same finding and the same 0. An
// empty code gets no message of its own here, unlike in RETORNA_ENTIDADE.
int PecasPlanejamento::RETORNA_UO(const std::string& E, const std::string& MODULO) {
    DataSet& ds = dm_.CDS_UO;
    if (!ds.Active()) ds.Open();
    if (ds.Locate("UO", {Trim(E)}) && !ds["CODAUDESP"].IsNull())
        return static_cast<int>(ds["CODAUDESP"].AsInteger());
    log_.Erro(MODULO + "-> UO:" + E + " NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS");
    return 0;
}

int PecasPlanejamento::RETORNA_UE(const std::string& E, const std::string& MODULO) {
    DataSet& ds = dm_.CDS_UE;
    if (!ds.Active()) ds.Open();
    // "0203" is tried as it is and then as "0203" with two blanks. The size test also protects the
    // subtraction, which is unsigned and would wrap for codes longer than six characters.
    std::string ue = Trim(E);
    // CODLO is a CHAR column: a shorter code is stored padded with blanks.
    bool achou = ds.Locate("CODLO", {ue}) ||
                 (ue.size() < 6 && ds.Locate("CODLO", {ue + std::string(6 - ue.size(), ' ')}));
    // A row that was found but has no code falls through to the same finding as a row that was not
    // found.
    if (achou && !ds["CODAUDESP"].IsNull()) return static_cast<int>(ds["CODAUDESP"].AsInteger());
    log_.Erro(MODULO + "-> UE " + E + " NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS");
    return 0;
}

// The value is returned unchanged on every path; an invalid function shows up only in the log, so
// callers can write the result directly.
std::string PecasPlanejamento::VALIDA_FUNCAO(const std::string& MODULO, const std::string& FUNCAO) {
    static const char* VALIDAS =
        " (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, "
        "25, 26, 27, "
        "28, 99)!";
    // Blank text is settled first, with its own message, and never reaches the conversion to a
    // number.
    if (Trim(FUNCAO).empty()) {
        log_.Imagem(IMAGEM_PROBLEMA);
        log_.Erro("ERRO: MÓDULO " + MODULO +
                  " - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " + VALIDAS);
        return FUNCAO;
    }
    int64_t f = data::ToInteger(Value(Trim(FUNCAO)));
    // 28 and 99 pass, while 0 and 29 to 98 are reported.
    if ((f < 1 || f > 28) && f != 99) {
        log_.Imagem(IMAGEM_PROBLEMA);
        log_.Erro("ERRO: MÓDULO " + MODULO + " - FUNÇÃO INVÁLIDA PARA AUDESP ->" + FUNCAO + VALIDAS);
    }
    return FUNCAO;
}

// Accepts any action code as it stands and logs nothing.
std::string PecasPlanejamento::VALIDA_ACAO(const std::string&, const std::string& ACAO) { return ACAO; }

bool PecasPlanejamento::VERIFICA_CODIGO_APLICACAO(const std::string& X, const std::string& ONDE) {
    static const std::set<int64_t> aceitos = {0,   1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220,
                                              221, 230, 231, 240, 241, 250, 251, 252, 253, 260, 261, 262, 263,
                                              300, 310, 311, 320, 330, 340, 400, 410, 411, 420, 430, 440, 450,
                                              460, 470, 500, 510, 511, 600, 610, 611, 612, 620};
    // The comparison is made on the number after trimming, so "110" and " 110 " match the same
    // entry.
    if (aceitos.count(data::ToInteger(Value(Trim(X))))) return true;
    log_.Imagem(IMAGEM_ERRO);
    log_.Erro(ONDE + " GRUPO DO CODIGO DE APLICAÇÃO = " + X);
    return false;
}

// Meant to be called by generators between steps: the exception unwinds to GERA, which starts no
// later item.
void PecasPlanejamento::VERIFICA_CANCELAMENTO() const {
    if (log_.CANCELA()) throw data::Abort();
}

std::string SOMENTE_NUMEROS(const std::string& texto) { return SO_NUMEROS(texto); }

// Points and signs are dropped along with everything else: "-1.234,56" becomes "1234,56".
std::string SOMENTE_NUMEROS_VIRGULA(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || c == ',') r += c;
    return r;
}

std::string NUMERO_LEI(const std::string& numero, const std::string& ano) {
    // What follows a "/" typed in the number is its year, which the register keeps apart.
    std::string digitos = SO_NUMEROS(numero.substr(0, numero.find('/')));
    // "s/n" ends here, since only the "s" before the slash is examined and it holds no digit.
    if (digitos.empty()) throw data::ConversionError("'" + numero + "' não é um número de lei válido");
    // Leading zeros are removed before padding so that equal numbers are written alike: "45" and
    // "00045" with year 2021 both give "0045/2021". A number made only of zeros is kept as a
    // single "0" and then padded. The year comes from the argument, so "1.234/2020" with 2021
    // gives "1234/2021".
    size_t zeros = digitos.find_first_not_of('0');
    digitos = zeros == std::string::npos ? "0" : digitos.substr(zeros);
    return ZEROS_ESQUERDA(4, digitos) + "/" + ano;
}

// ----------------------------------------------------------------------------------------------------------
// The run

bool PecasPlanejamento::Para(ResultadoPlanejamento& r, FimPlanejamento fim, const std::string& texto,
                             FocoPlanejamento foco) {
    // Shows the reason, records the outcome and the field to focus, and returns false so that a
    // check can refuse in a single return statement.
    dm_.UI().Box(ATENCAO, texto, ui::Icon::Warning);
    r = {fim, foco};
    return false;
}

ResultadoPlanejamento PecasPlanejamento::btngerarClick(const EscolhasPlanejamento& escolhas) {
    // Messages are processed during a run, so another click can arrive before this call has
    // returned. It must not touch escolhas_, which the first run is still reading.
    if (emAndamento_) return {};  // the button is hidden while a run is in progress
    emAndamento_ = true;
    escolhas_ = escolhas;
    // Tells the guard below whether AoExecutar(true) still awaits its matching false. The guard
    // holds a reference, so it sees the value at the moment of exit.
    bool executando = false;
    // However the run ends: the window is restored and the cancel request withdrawn.
    struct Restaura {
        PecasPlanejamento& p;
        bool& executando;
        // Runs on refusal, normal end and exception alike. Errors from AoExecutar are swallowed,
        // because an exception leaving a destructor would terminate the program.
        ~Restaura() {
            p.emAndamento_ = false;
            try {
                if (executando && p.AoExecutar) p.AoExecutar(false);
            } catch (...) {
            }
            p.log_.LimpaCancelamento();
        }
    } restaura{*this, executando};

    // The outcome starts as success and is only changed when something goes wrong.
    ResultadoPlanejamento r{FimPlanejamento::Sucesso, FocoPlanejamento::Nenhum};
    log_.MostraPagina(LogGeracao::LOG_ARQUIVOS);
    // Dropped before messages are processed, so that a cancel left from earlier does not stop this
    // run.
    log_.LimpaCancelamento();
    log_.ProcessaMensagens();
    if (!VERIFICACOES(r)) return r;

    // Cleared only after the checks pass: a refused run keeps the earlier log, together with
    // whatever the checks added to it.
    log_.Limpa();
    // Set before the callback, so the window is restored even if the callback itself throws.
    executando = true;
    if (AoExecutar) AoExecutar(true);
    EXECUTA(r);
    // Reset before the call, so the guard does not repeat it.
    executando = false;
    if (AoExecutar) AoExecutar(false);

    // The closing message speaks of this run only: a stop or an error has already said what happened.
    ui::UserInterface& tela = dm_.UI();
    // A cancel outranks any other outcome. It has to be read here, because the guard withdraws the
    // request on return.
    if (log_.CANCELA()) {
        tela.Box(ATENCAO, "Operação Cancelada pelo Usuário!", ui::Icon::Warning);
        r.fim = FimPlanejamento::Cancelada;
    } else if (r.fim != FimPlanejamento::Sucesso) {
        // Interrompida or Erro: their message was shown.
    } else if (log_.TemErros()) {
        tela.Box(ATENCAO, "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!",
                 ui::Icon::Warning);
        log_.MostraPagina(LogGeracao::LOG_ERROS);
        r.fim = FimPlanejamento::ComErros;
    } else {
        tela.Box("OK", "Arquivos gerados com sucesso!", ui::Icon::Information);
    }
    return r;
}

// Goes from the choices, which cost nothing to test, to the database and then to the settings.
// Success leaves Ano, DIRETORIO_XML, CODIGO_SIAFI and CODIGO_ENTIDADE_AUDESP filled for the
// generators; a refusal may leave only some of them renewed.
bool PecasPlanejamento::VERIFICACOES(ResultadoPlanejamento& r) {
    const auto& itens = escolhas_.itens;
    if (std::none_of(itens.begin(), itens.end(), [](bool b) { return b; }))
        return Para(r, FimPlanejamento::Recusada,
                    "Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!",
                    FocoPlanejamento::Itens);
    // Without a package type, or the quadrimester of an update, the items would write nothing: asked for
    // before any file.
    if (escolhas_.tipo < 0 || escolhas_.tipo > 1)
        return Para(r, FimPlanejamento::Recusada, "Especifique primeiramente o tipo de pacote!",
                    FocoPlanejamento::Tipo);
    // An initial package passes without a quadrimester.
    if (!Inicial() && (escolhas_.quadrimestre < 0 || escolhas_.quadrimestre > 2))
        return Para(r, FimPlanejamento::Recusada, "Informe o Quadrimestre de referência!",
                    FocoPlanejamento::Mes);

    // The queries select the constant 1, so a null scalar means that no row matched.
    auto existe = [&](const std::string& sql) { return !fb::IsNull(dm_.Conexao.Scalar(sql)); };
    // Only entities that appear in DESORC, DESDIS or DESCON need a code; one registered but unused
    // does not block the run.
    if (existe(
            "SELECT FIRST 1 1 FROM TABEMPRESA E WHERE E.CODAUDESP IS NULL AND (EXISTS (SELECT 1 FROM DESORC "
            "X "
            "WHERE X.EMPRESA = E.EMPRESA) OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EMPRESA = E.EMPRESA) OR "
            "EXISTS (SELECT 1 FROM DESCON X WHERE X.EMPRESA = E.EMPRESA))"))
        return Para(
            r, FimPlanejamento::Recusada,
            "Existem empresas sem especificação do codigo Audesp fornecido pelo TCE. Entre na opção "
            "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!");
    // Rows of DESDIS count only when EXTRA is 'N', so a unit used solely by other rows may lack
    // its code.
    if (existe(
            "SELECT FIRST 1 1 FROM TABORGAO O WHERE O.CODAUDESP IS NULL AND (EXISTS (SELECT 1 FROM DESORC X "
            "WHERE X.PODER = O.PODER AND X.ORGAO = O.ORGAO) OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA "
            "= "
            "'N' AND X.PODER = O.PODER AND X.ORGAO = O.ORGAO))"))
        return Para(
            r, FimPlanejamento::Recusada,
            "Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo TCE. Entre na "
            "opção \"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades "
            "Orçamentárias existentes!");
    // The same rule as for the budget units, matched on CODLO alone.
    if (existe("SELECT FIRST 1 1 FROM TABUNIDADE U WHERE U.CODAUDESP IS NULL AND (EXISTS (SELECT 1 FROM "
               "DESORC X "
               "WHERE X.CODLO = U.CODLO) OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA = 'N' AND X.CODLO = "
               "U.CODLO))"))
        return Para(
            r, FimPlanejamento::Recusada,
            "Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. Entre na "
            "opção \"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades "
            "Executoras existentes!");

    try {
        // QrGeral is a shared query, so it is closed and its parameters are cleared before the new
        // text is opened.
        DataSet& q = dm_.QrGeral;
        q.Close();
        q.SetCommandText("SELECT MEXER FROM CADCLI");
        q.ClearParams();
        q.Open();
        // Has to come before the folder lookup below, whose key contains the year.
        Ano = PRIMEIROS(Trim(q["MEXER"].AsString()), 4);
        q.Close();
    } catch (const std::exception& e) {
        // A failed read refuses the run, since the year is needed from here on.
        log_.Erro(std::string("ERRO: ") + e.what());
        return Para(r, FimPlanejamento::Recusada, e.what());
    }

    DataSet& cli = dm_.QrCliente;
    cli.Close();
    cli.Open();
    // No row and a blank entity are treated alike.
    const std::string empresa = cli.IsEmpty() ? "" : Trim(cli["EMPRESA"].AsString());
    if (empresa.empty())
        return Para(r, FimPlanejamento::Recusada,
                    "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
                    "\"Parametros\" "
                    "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle "
                    "contábil!");

    // The folder is kept per client and per year: with Ano "2024" the key is DIR2024, so each new
    // year needs its own entry.
    DIRETORIO_XML = CAMINHO(dm_.CNPJ_CLIENTE, "DIR" + Ano);
    CODIGO_SIAFI = Caracteres(CAMINHO(dm_.CNPJ_CLIENTE, "SIAFI_CODIGO"), 29, 4);
    // A failed lookup has already logged its finding by the time the zero is tested below.
    const int entidade = RETORNA_ENTIDADE(empresa, "MODULO CONTAS:");
    CODIGO_ENTIDADE_AUDESP = std::to_string(entidade);
    // A file with gen:Entidade 0 would be refused by the court: the run stops here instead.
    if (entidade == 0)
        return Para(
            r, FimPlanejamento::Recusada,
            "A entidade contábil " + empresa +
                " não possui o codigo Audesp fornecido pelo TCE. Entre na opção \"Configurações Iniciais\" e "
                "informe o codigo Audesp da entidade!");
    if (Trim(CODIGO_SIAFI).empty())
        return Para(
            r, FimPlanejamento::Recusada,
            "O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e informe!");
    if (DIRETORIO_XML.empty())
        return Para(
            r, FimPlanejamento::Recusada,
            "O diretório onde serão salvos os arquivos XML não foi especificado! Entre em \"configurações "
            "Iniciais\" e especifique!");
    if (!dm_.diretorio(PASTA_LOCAL(DIRETORIO_XML), false))
        return Para(r, FimPlanejamento::Recusada,
                    "O diretório " + DIRETORIO_XML + " onde serão salvos os arquivos XML não existe!");
    return true;
}

// Separates an item that has no generator from one whose generator ran and wrote nothing.
void PecasPlanejamento::NAO_GERADO(const char* item, bool semGerador) {
    if (semGerador)
        log_.Erro(std::string("O arquivo ") + item + " não foi gerado: o gerador deste arquivo" +
                  NAO_DISPONIVEL);
    else
        log_.Erro(std::string("O arquivo ") + item + " não foi gerado!");
}

bool PecasPlanejamento::GERA(const char* item, ResultadoPlanejamento& r,
                             const std::function<bool()>& gerador) {
    // Remembered so that the general finding is added only when the generator failed without
    // logging a reason of its own.
    size_t erros = log_.Erros().size();
    try {
        bool gerado = gerador();
        // A file that was not written is never reported as a success.
        if (!gerado && log_.Erros().size() == erros && !log_.CANCELA()) NAO_GERADO(item, false);
        // A file that was not written does not stop the run; only a cancel makes this false. That
        // is why callers treat false as the end of the run, not as a failed item.
        return !log_.CANCELA();
    } catch (const data::Abort&) {
        // The cancel request (or a silent stop): no file for this item, no later item.
        if (!log_.CANCELA()) r.fim = FimPlanejamento::Interrompida;
        // Under a cancel the outcome is left alone, because btngerarClick sets Cancelada itself.
        return false;
    } catch (const std::exception& e) {
        // The error stays on the row that was being filled and in the findings, and is shown; the run ends.
        log_.Imagem(IMAGEM_ERRO);
        log_.Erro(std::string("ERRO: ") + e.what());
        MOSTRA_ERRO_GERACAO(dm_, std::current_exception());
        // Tells btngerarClick that the message has been shown, so no closing box follows.
        r.fim = FimPlanejamento::Erro;
        return false;
    }
}

// Relies on VERIFICACOES having passed. A return ends the whole run, while a break inside the
// switch only moves on to the next item; files already written stay.
void PecasPlanejamento::EXECUTA(ResultadoPlanejamento& r) {
    const std::string mes = MES();
    for (int item : ORDEM_ITENS) {
        if (!escolhas_.itens[item]) continue;
        // A cancel pressed while the last file was written stops the run before its next item.
        log_.ProcessaMensagens();
        // Leaves without an outcome, since btngerarClick checks for the cancel itself.
        if (log_.CANCELA()) return;
        switch (item) {
            case ITEM_CADASTRO:
            case ITEM_REENVIO: {
                // A resend is 'R' for both package types; otherwise the type follows the package,
                // 'I' for initial and 'A' for update.
                const char tipo = item == ITEM_REENVIO ? 'R' : Inicial() ? 'I' : 'A';
                // An initial package carries no month, even if a quadrimester was left selected.
                const std::string m = Inicial() ? "" : mes;
                const char* nome = item == ITEM_REENVIO ? "CADASTROS (REENVIO)" : "CADASTROS PLANEJAMENTO";
                // A missing generator is logged as a finding and the remaining items still run.
                if (!geradores_.cadastro) {
                    NAO_GERADO(nome, true);
                    break;
                }
                if (!GERA(nome, r,
                          [&] { return geradores_.cadastro->CADASTRO_PLANEJAMENTO(*this, tipo, m); }))
                    return;
                break;
            }
            case ITEM_PPA:
                // No initial PPA file is produced (the item is disabled for an initial package).
                if (Inicial()) break;
                if (!geradores_.ppa) {
                    NAO_GERADO("PPA", true);
                    break;
                }
                if (!GERA("PPA", r, [&] { return geradores_.ppa->PPA_ATUAL(*this, mes); })) return;
                break;
            case ITEM_LDO: {
                // The PPA/LDO module must be present beside the program. Without it the run stops
                // here, so a chosen LOA is not generated either.
                if (!std::filesystem::exists(ini::FindFileNoCase(dm_.ExeFolder(), "DELQ81.EXE"))) {
                    Para(
                        r, FimPlanejamento::Interrompida,
                        "Geração do Arquivo XML não Permitida!!!\rEfetue a Atualização do Módulo PPA/LDO!!!");
                    return;
                }
                // Rows in PPAPROG with none in PPA_PROGRAMA mean that the conversion is still to
                // be done. If both tables are empty the check passes.
                if (!fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM PPAPROG")) &&
                    fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM PPA_PROGRAMA"))) {
                    Para(r, FimPlanejamento::Interrompida,
                         "Geração do Arquivo XML não Permitida!!!\rEntre no Módulo PPA\\LDO e efetue a "
                         "Conversão dos "
                         "Dados!!!");
                    return;
                }
                if (!geradores_.ldo) {
                    NAO_GERADO("LDO", true);
                    break;
                }
                bool ok;
                // The reminder about the fiscal targets is shown before the initial file is
                // generated, while they can still be corrected.
                if (Inicial()) {
                    dm_.UI().Plain(
                        "Efetue a conferencia das Metas Fiscais no Módulo PPA/LDO > Menu LDO > Digitação da "
                        "LDO > "
                        "Metas Fiscais, pois, após o armazenamento da LDO Inicial o mesmo não poderá ser "
                        "alterado!");
                    ok = GERA("LDO", r, [&] { return geradores_.ldo->LDO_INICIAL(*this); });
                } else {
                    ok = GERA("LDO", r, [&] { return geradores_.ldo->LDO_ATUAL(*this, mes); });
                }
                if (!ok) return;
                break;
            }
            case ITEM_LOA: {
                // The entity check applies to updates only; for an initial package the query is
                // not even sent.
                if (!Inicial() &&
                    !fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM CADCLI WHERE EMPRESA IS NULL"))) {
                    Para(r, FimPlanejamento::Interrompida,
                         "Entre no Módulo Orçamento, Menu Parâmetros > Informações da Entidade e informe a "
                         "Entidade!!!");
                    return;
                }
                if (!geradores_.loa) {
                    NAO_GERADO("LOA", true);
                    break;
                }
                bool ok = Inicial() ? GERA("LOA", r, [&] { return geradores_.loa->LOA_INICIAL(*this); })
                                    : GERA("LOA", r, [&] { return geradores_.loa->LOA_ATUAL(*this, mes); });
                if (!ok) return;
                break;
            }
            default:
                break;
        }
    }
}
