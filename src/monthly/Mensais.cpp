/*
 * Drives one monthly run from the window's choices to the registered files. btngerarClick calls
 * PREPARA, which copies the choices, fills the settings that the builders read back from this
 * object and refuses an incomplete run; EXECUTA then calls the builders document by document, and
 * FINALIZA turns the outcome into a message and a result. The steps communicate through the log: a
 * finding written by one step can stop a later document and keeps FINALIZA from registering
 * anything. The DESCRITOR table holds which entity has which document for a month; its rows are
 * deleted before a document is built and written again only after a run without findings.
 */
#include "monthly/Mensais.h"

#include <set>
#include <stdexcept>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "monthly/TabelasContaCorrente.h"
#include "monthly/TiposIlegiveis.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;
using fb::Value;

namespace {

using texto::Caracteres;
using texto::Codigo;
using texto::Trim;

std::string DoisDigitos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The kind of each document in DESCRITOR, and the document's name in the findings.
constexpr const char* TIPO_DESCRITOR[3] = {"CADASTRO", "CONTABIL", "CORRENTE"};
// Indexed by document like TIPO_DESCRITOR, escolhas_.documentos and gerados_: 0 registers, 1 trial
// balance, 2 current accounts. The order must stay the same in all of them.
constexpr const char* NOME_DOCUMENTO[3] = {"CADASTROS-CONTABEIS", "CONTA-CONTABIL", "CONTA-CORRENTE"};

const char* ATENCAO = "Atenção";

}  // namespace

Mensais::Mensais(TDM& dm, LogGeracao& log, GeradoresMensais geradores)
    : ExecucaoGeracao(dm, log), geradores_(std::move(geradores)), CdsDescritor("CdsDescritor", &dm.Conexao) {
    // Skip lets the update go on past a rejected row; the message is kept because FINALIZA shows
    // it as the detail of its error box.
    CdsDescritor.OnReconcileError = [this](DataSet&, const data::UpdateError& e) {
        erroDescritor_ = e.message;
        return data::ReconcileAction::Skip;
    };
}

Mensais::~Mensais() = default;

std::string Mensais::MM() const { return DoisDigitos(escolhas_.mes); }

// Months run from 1 to 14, 13 and 14 being closing periods, so month 3 reads entry 2 of the table.
// A month outside the range gives an empty text instead of reading past the array.
std::string Mensais::TextoMes() const {
    return escolhas_.mes >= 1 && escolhas_.mes <= 14 ? MESES_MENSAIS[escolhas_.mes - 1] : "";
}

std::string Mensais::TextoPacote() const {
    return escolhas_.pacote >= 0 && escolhas_.pacote <= 1 ? PACOTES_MENSAIS[escolhas_.pacote] : "";
}

// Closing before opening forces a new read of the client row. The exercise is copied to mexer_,
// which AnoExercicio and the DESCRITOR queries use, so it has to be refreshed here before they
// run.
void Mensais::RecarregaCliente() {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    mexer_ = dm_.QrCliente.IsEmpty() ? "" : Trim(dm_.QrCliente["MEXER"].AsString());
}

int Mensais::AnoExercicio() const {
    std::string ano = Caracteres(mexer_, 0, 4);
    int64_t n = data::ToInteger(Value(ano));  // a year that is not a number stops the run with its error
    return static_cast<int>(n);
}

fb::Date Mensais::FIM_REFERENCIA() const { return FIM_DO_MES_DE_REFERENCIA(escolhas_.mes, AnoExercicio()); }

// ----------------------------------------------------------------------------------------------------------
// Settings and codes

int Mensais::RETORNA_ENTIDADE_ZUNT(const std::string& E) {
    DataSet& ds = dm_.CdsEntidade;
    if (!ds.Active()) ds.Open();
    std::optional<int64_t> e = Codigo(E);
    // A code that cannot be read, or zero, means no entity and gives 0 without a search.
    if (!e || *e == 0) return 0;
    int resultado = 0;
    try {
        // The first search sees only entities of TIPO 1, so that one of them wins when several
        // share the AUDESP code; the filter is dropped for a second search only when none matches.
        ds.SetFilter([](DataSet& d) { return Trim(d["TIPO"].AsString()) == "1"; });
        if (ds.Locate("CODAUDESP", {*e})) {
            resultado = static_cast<int>(ds["EMPRESA"].AsInteger());
        } else {
            ds.ClearFilter();
            if (ds.Locate("CODAUDESP", {*e})) resultado = static_cast<int>(ds["EMPRESA"].AsInteger());
        }
    } catch (...) {
        // The dataset belongs to the data module and is shared: a filter left on after an error
        // would hide entities from its next user.
        ds.ClearFilter();
        throw;
    }
    ds.ClearFilter();
    return resultado;
}

// An unknown unit is reported to the user in a box and gives 0, so a caller has to treat 0 as not
// found; no exception is raised.
int Mensais::RETORNA_UO(const std::string& E) {
    DataSet& ds = dm_.CDS_UO;
    if (!ds.Active()) ds.Open();
    std::string uo = Trim(E);
    if (ds.Locate("UO", {uo})) return static_cast<int>(ds["CODAUDESP"].AsInteger());
    dm_.UI().Box(ATENCAO, "UNIDADE ORÇAMENTÁRIA " + uo + " NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!",
                 ui::Icon::Warning);
    return 0;
}

// The code is tried as given and then padded to six characters: "123" is looked up again as "123"
// followed by three blanks. A code found neither way shows a box and gives 0.
int Mensais::RETORNA_UE(const std::string& E) {
    DataSet& ds = dm_.CDS_UE;
    if (!ds.Active()) ds.Open();
    ds.First();
    std::string ue = Trim(E);
    // CODLO is a CHAR column: a shorter code is stored padded with blanks.
    if (ds.Locate("CODLO", {ue}) ||
        (ue.size() < 6 && ds.Locate("CODLO", {ue + std::string(6 - ue.size(), ' ')})))
        return static_cast<int>(ds["CODAUDESP"].AsInteger());
    dm_.UI().Box(ATENCAO, "UNIDADE EXECUTORA " + ue + " NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!",
                 ui::Icon::Warning);
    return 0;
}

// ----------------------------------------------------------------------------------------------------------
// The window's entity choice

ResultadoMensal Mensais::btngerarClick(const EscolhasMensais& escolhas) {
    if (emAndamento_) return {};  // the button is hidden while a run is in progress
    // A request to cancel left from before this run is not this run's.
    log_.LimpaCancelamento();
    // A refusal returns before emAndamento_ is set and before the window is told of a run, so
    // there is nothing to restore.
    ResultadoMensal r = PREPARA(escolhas);
    if (r.fim != FimMensal::Limpa) return r;

    emAndamento_ = true;
    // FINALIZA registers the documents flagged here, so flags of an earlier run must not survive
    // into this one.
    gerados_ = {};
    // However the run ends: the window is restored and the request to cancel withdrawn.
    struct Restaura {
        // Being a destructor, this also runs when EXECUTA or FINALIZA throws. The callback's own
        // exceptions are swallowed because one leaving a destructor would end the program.
        Mensais& m;
        ~Restaura() {
            m.emAndamento_ = false;
            m.log_.LimpaCancelamento();
            try {
                if (m.AoExecutar) m.AoExecutar(false);
            } catch (...) {
            }
        }
    } restaura{*this};
    if (AoExecutar) AoExecutar(true);
    EXECUTA();
    r.fim = FINALIZA();
    return r;
}

ResultadoMensal Mensais::PREPARA(const EscolhasMensais& escolhas) {
    ui::UserInterface& tela = dm_.UI();
    // Each refusal shows its text and returns the field the window should focus, so a check can
    // end PREPARA in a single return.
    auto recusa = [&](const std::string& texto, FocoMensal foco = FocoMensal::Nenhum) {
        tela.Box(ATENCAO, texto, ui::Icon::Warning);
        return ResultadoMensal{FimMensal::Recusada, foco};
    };
    // The choices are copied, so unticking a document below does not change the caller's. Month 14
    // with only the registers ticked therefore ends in the refusal for no document marked.
    escolhas_ = escolhas;
    // There is no Cadastros Contábeis file of the final closing.
    if (escolhas_.mes == 14) escolhas_.documentos[0] = false;
    BALANCETE_CONJUNTO = escolhas_.pacote == 1;
    CALCULA_ENTIDADE = escolhas_.pacote >= 0;
    BALANCETE_CONSOLIDADO = false;
    gravatabela = escolhas_.pacote >= 0;

    // Has to come before the first use of AnoExercicio, which takes the year from the value loaded
    // here.
    RecarregaCliente();
    EMPRESA_SELECIONADA = Trim(escolhas_.empresa);
    if (EMPRESA_SELECIONADA.empty()) return recusa("Selecione a Entidade para Gerar o Movimento Isolado!!!");

    DataSet& cli = dm_.QrCliente;
    CAMPO_ENTIDADE_AUDESP = " CONDIA_TCE.UG ";
    // "G" makes the run work for all entities sharing one AUDESP code instead of the selected
    // entity alone. CONDICAO_UG and ENTIDADES_DO_PACOTE both branch on this flag.
    GERA_CODIGO_AUDESP = Trim(cli["ADP_TIPOBALANC"].AsString()) == "G";
    CODAUDESP.clear();
    if (GERA_CODIGO_AUDESP) {
        CAMPO_ENTIDADE_AUDESP = " TABEMPRESA.CODAUDESP ";
        CODAUDESP = data::ToText(dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E",
                                                    {{"E", data::ToInteger(Value(EMPRESA_SELECIONADA))}}));
    }

    // The entity's closing-period entries not dated 31 December are removed before anything else is checked.
    // The journal may keep the time of day: the day is the range [31 December, 1 January).
    {
        // The map is filled in two stages: the dates here, the entity's value by CONDICAO_UG while
        // the text is built. The statement must therefore be complete before it is executed with
        // p.
        std::map<std::string, Value> p = {{"FIM", fb::Date{AnoExercicio(), 12, 31}},
                                          {"APOS", fb::Date{AnoExercicio() + 1, 1, 1}}};
        std::string sql =
            "DELETE FROM CONDIA_TCE WHERE " + dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") +
            " IN (33, 34) AND (DATAE < :FIM OR DATAE >= :APOS) AND " + CONDICAO_UG("UG", p);
        ALTERA_DIARIO([&] { dm_.Conexao.Execute(sql, p); });
    }

    // FindField is used because the column may be absent from the client table; without it the
    // option counts as off.
    data::Field* carrega = cli.FindField("CARREGA_XML");
    CARREGA_XML_ATIVO = carrega && Trim(carrega->AsString()) == "S";

    // The total is the number of log sections that the ticked documents will go through: all three
    // give 9 + 2 + 34 = 45. A builder that gains or loses a section needs its number changed here.
    log_.ProgressoTotal((escolhas_.documentos[0] ? 9 : 0) + (escolhas_.documentos[1] ? 2 : 0) +
                        (escolhas_.documentos[2] ? 34 : 0));
    log_.MostraPagina(LogGeracao::LOG_ARQUIVOS);

    try {
        DataSet& q = dm_.QrGeral;
        q.Close();
        q.SetCommandText("SELECT MEXER FROM CADCLI");
        q.ClearParams();
        q.Open();
        Ano = Caracteres(Trim(q["MEXER"].AsString()), 0, 4);
        q.Close();
    } catch (const std::exception& e) {
        log_.Erro(std::string("ERRO: ") + e.what());
        return recusa(e.what());
    }

    auto existe = [&](const std::string& sql) { return !fb::IsNull(dm_.Conexao.Scalar(sql)); };
    if (auto m = VERIFICA_CODIGO_ENTIDADES()) return recusa(*m);
    // Only units that are in use block the run: those with a row in DESORC, or a DESDIS row with
    // EXTRA = 'N'. An unused unit may stay without a code.
    if (existe("SELECT FIRST 1 1 FROM TABORGAO O WHERE O.CODAUDESP IS NULL AND ("
               "EXISTS (SELECT 1 FROM DESORC X WHERE X.PODER = O.PODER AND X.ORGAO = O.ORGAO) OR "
               "EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA = 'N' AND X.PODER = O.PODER AND X.ORGAO = "
               "O.ORGAO))"))
        return recusa(
            "Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo TCE. Entre na "
            "opção "
            "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Orçamentárias "
            "existentes!");
    if (existe("SELECT FIRST 1 1 FROM TABUNIDADE U WHERE U.CODAUDESP IS NULL AND ("
               "EXISTS (SELECT 1 FROM DESORC X WHERE X.CODLO = U.CODLO) OR "
               "EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA = 'N' AND X.CODLO = U.CODLO))"))
        return recusa(
            "Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. Entre na "
            "opção "
            "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Executoras "
            "existentes!");

    DIRETORIO_XML = PASTA_XML(Ano);
    CODIGO_SIAFI = CODIGO_MUNICIPIO();
    if (auto m = VERIFICA_MUNICIPIO(CODIGO_SIAFI)) return recusa(*m);
    ANULA_REPNUM = Trim(cli["ANULAREPNUM"].AsString()) == "S";
    if (auto m = VERIFICA_ENTIDADE_CONTABIL(cli["EMPRESA"].AsString())) return recusa(*m);
    CODIGO_ENTIDADE_AUDESP = std::to_string(RETORNA_ENTIDADE(EMPRESA_SELECIONADA));
    if (auto m = VERIFICA_PASTA(DIRETORIO_XML, ui::Icon::Warning)) return recusa(*m);

    // The builders' steps stop when the log holds findings, so those of an earlier run have to go
    // before EXECUTA starts.
    log_.Limpa();
    if (escolhas_.pacote < 0) return recusa("Informe o tipo de pacote a ser gerado!", FocoMensal::Pacote);
    // Without a month or a document the builders would have nothing to write; a run that wrote nothing must
    // not register files nor move the lock.
    if (escolhas_.mes < 1 || escolhas_.mes > 14)
        return recusa("Informe o mês de referência!", FocoMensal::Mes);
    if (!escolhas_.documentos[0] && !escolhas_.documentos[1] && !escolhas_.documentos[2])
        return recusa("Marque os arquivos que deseja gerar!", FocoMensal::Documentos);
    // December needs at least one closing entry dated 31 December. The upper bound is exclusive, 1
    // January of the next year, so an entry stored with a time such as 18:30 on the 31st still
    // counts.
    if (escolhas_.mes == 12 &&
        fb::IsNull(dm_.Conexao.Scalar(
            "SELECT FIRST 1 1 FROM CONDIA_TCE WHERE " + dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") +
                " IN (33, 34) AND DATAE >= :FIM AND DATAE < :APOS",
            {{"FIM", fb::Date{AnoExercicio(), 12, 31}}, {"APOS", fb::Date{AnoExercicio() + 1, 1, 1}}})))
        return recusa("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!");

    FILTRO_DETALHAMENTO = {};
    VERIFICA_DETALHAMENTO = escolhas_.mes >= 12;
    // Only December restricts the detail to accounts beginning with 295; months 13 and 14 keep the
    // check on but leave the filter empty, as it was reset above.
    if (escolhas_.mes == 12) FILTRO_DETALHAMENTO.texto = " AND CONDIA_TCE.BALCO LIKE '295%' ";
    return {FimMensal::Limpa, FocoMensal::Nenhum};
}

// Returns the condition and puts its value into p under COD or EMP. Both must go to the same
// statement, and a caller must not use these names for values of its own.
std::string Mensais::CONDICAO_UG(const std::string& coluna, std::map<std::string, Value>& p) const {
    if (GERA_CODIGO_AUDESP) {
        // Without a code the parameter is null, and since an SQL comparison with null is not true,
        // the condition then selects no rows.
        p["COD"] = CODAUDESP.empty() ? Value() : Value(data::ToInteger(Value(CODAUDESP)));
        return coluna + " IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)";
    }
    p["EMP"] = data::ToInteger(Value(EMPRESA_SELECIONADA));
    return coluna + " = :EMP";
}

void Mensais::EXECUTA() {
    GERA_CADASTROS();
    RecarregaCliente();
    // In month 14 the trial balance comes last because its builder reads the month's
    // current-account tables to decide which accounts with all amounts zero stay in the file. In
    // the other months the trial balance goes first.
    if (escolhas_.mes == 14) {
        if (!log_.CANCELA() && escolhas_.documentos[2]) GERA_CONTA_CORRENTE();
        if (!log_.CANCELA() && escolhas_.documentos[1]) GERA_CONTA_CONTABIL();
    } else {
        if (!log_.CANCELA() && escolhas_.documentos[1]) GERA_CONTA_CONTABIL();
        if (!log_.CANCELA() && escolhas_.documentos[2]) GERA_CONTA_CORRENTE();
    }
    // Both checks also run after a cancel; FINALIZA looks at the cancel first, so their findings
    // do not change that result.
    VERIFICA_SALDO_ZERO_DETALHADO();
    VERIFICA_TIPOS_ILEGIVEIS();
}

// Journal lines of the run (its entity or entities, up to the period's end) whose entry kind is empty or a
// text that is not a number were left out of every document (no comparison of the kind takes them): the run
// names each one and ends with findings, so that nothing is registered as sent.
void Mensais::VERIFICA_TIPOS_ILEGIVEIS() {
    std::map<std::string, Value> p;
    const std::string entidade = CONDICAO_UG("UG", p);
    if (REGISTRA_TIPOS_ILEGIVEIS(log_, dm_, entidade, p, FIM_REFERENCIA())) log_.Erro("");
}

void Mensais::NAO_GERADO(int documento, bool semGerador) {
    if (semGerador)
        log_.Erro(
            std::string("O arquivo ") + NOME_DOCUMENTO[documento] +
            " não foi gerado: o gerador deste arquivo ainda não está disponível nesta versão do sistema!");
    else
        log_.Erro(std::string("O arquivo ") + NOME_DOCUMENTO[documento] + " não foi gerado!");
}

// The month (:M) and exercise (:X) of the register's rows, compared as numbers: the suite keeps them as
// text ("03") or as numbers.
std::string Mensais::MES_EXERCICIO_DESCRITOR(const std::string& alias) {
    // The alias is a prefix with its dot, such as "D.", or empty when the query has a single
    // table. The caller must bind :M and :X.
    return dm_.Colunas.MES_EXERCICIO("DESCRITOR", alias, "M", "X");
}

void Mensais::APAGA_DESCRITOR(const std::string& tipo, bool doGrupo) {
    std::map<std::string, Value> p = {{"M", MM()}, {"X", mexer_}, {"T", tipo}};
    std::string entidade;
    // The whole code's rows go only when the caller asks for the group and the run works by code;
    // otherwise just the selected entity's row goes. The entity is kept as text in DESCRITOR,
    // hence the cast of the numeric key and the TRIM.
    if (doGrupo && GERA_CODIGO_AUDESP) {
        p["COD"] = CODAUDESP.empty() ? Value() : Value(data::ToInteger(Value(CODAUDESP)));
        entidade =
            "TRIM(ENTIDADE_ZUNT) IN (SELECT CAST(EMPRESA AS VARCHAR(10)) FROM TABEMPRESA WHERE CODAUDESP = "
            ":COD)";
    } else {
        p["E"] = EMPRESA_SELECIONADA;
        entidade = "TRIM(ENTIDADE_ZUNT) = :E";
    }
    dm_.Conexao.Execute("DELETE FROM DESCRITOR WHERE " + entidade + " AND " + MES_EXERCICIO_DESCRITOR("") +
                            " AND TIPO = :T",
                        p);
}

void Mensais::GERA_CADASTROS() {
    if (log_.CANCELA() || !escolhas_.documentos[0]) return;
    // The registration goes before the file is built: if the builder fails or the user cancels,
    // the document no longer counts as generated for the month.
    APAGA_DESCRITOR("CADASTRO", true);
    GeradorCadastros* g = geradores_.cadastros.get();
    if (!g) {
        NAO_GERADO(0, true);
        return;
    }
    gerados_[0] = g->cadastros(*this, false);
    if (!gerados_[0] && !log_.CANCELA()) NAO_GERADO(0, false);

    // Registers marked for resending in this month: the resend file is offered.
    const std::string R = std::to_string(escolhas_.mes);
    // One marked row in any of the eight tables is enough. The mark is compared with the month
    // without a leading zero, "3" for March, unlike MM(), which gives "03".
    bool marcado = false;
    for (const char* t : {"DESFOR", "DESCON", "VINCODIGO", "CONTRATOS", "CADCONV", "CONTRATOSADITAMENTO",
                          "CADCONVADITAMENTO", "DESPES"}) {
        if (!fb::IsNull(dm_.Conexao.Scalar(std::string("SELECT FIRST 1 1 FROM ") + t + " WHERE REENVIO = :R",
                                           {{"R", R}}))) {
            marcado = true;
            break;
        }
    }
    if (!marcado) return;
    // No is the default button, so the resend file is built only on an explicit Yes.
    if (dm_.UI().Box(ATENCAO,
                     "Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente ao Mês de " +
                         TextoMes() + "?",
                     ui::Icon::Warning, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // The result is not kept in gerados_ because the resend file has no row of its own in
    // DESCRITOR. A failure still counts as a finding, so the run is not registered.
    if (!g->cadastros(*this, true) && !log_.CANCELA())
        log_.Erro(std::string("O arquivo de reenvio ") + NOME_DOCUMENTO[0] + " não foi gerado!");
}

// Writes a finding for each other entity delivering its own files that has no DESCRITOR row of
// this type for the month. It returns nothing: the caller sees the result through TemErros.
void Mensais::VERIFICA_ENTIDADES_CONJUNTO(const std::string& tipo, bool incluiSemCodigo) {
    std::map<std::string, Value> p = {{"FIM", FIM_REFERENCIA()}, {"X", mexer_}, {"M", MM()}, {"T", tipo}};
    std::string sql =
        "SELECT E.EMPRESA, E.NOME, E.GERA_AUDESP FROM TABEMPRESA E WHERE " + ENTREGA_PROPRIA("E") +
        " AND E.EMPRESA <> (SELECT FIRST 1 C.EMPRESA FROM CADCLI C) AND (E.DATA_EXT IS NULL OR E.DATA_EXT >= "
        ":FIM) ";
    // In SQL a null code compared with <> is not true, so entities without a code drop out of the
    // plain comparison; the variant with IS NULL keeps them in the check.
    if (GERA_CODIGO_AUDESP) {
        p["COD"] = CODAUDESP.empty() ? Value() : Value(data::ToInteger(Value(CODAUDESP)));
        sql += incluiSemCodigo ? "AND (E.CODAUDESP IS NULL OR E.CODAUDESP <> :COD) "
                               : "AND E.CODAUDESP <> :COD ";
    }
    sql +=
        "AND NOT EXISTS (SELECT 1 FROM DESCRITOR D WHERE TRIM(D.ENTIDADE_ZUNT) = CAST(E.EMPRESA AS "
        "VARCHAR(10)) AND " +
        MES_EXERCICIO_DESCRITOR("D.") + " AND D.TIPO = :T) ORDER BY E.EMPRESA";
    DataSet ds("", &dm_.Conexao);
    ds.SetCommandText(sql);
    for (auto& [k, v] : p) ds.SetParam(k, v);
    ds.Open();
    const std::string documento = tipo == "CONTABIL" ? "XML Conta-Contábil" : "XML Conta-Corrente";
    for (ds.First(); !ds.Eof(); ds.Next()) {
        bool geraAqui = Trim(ds["GERA_AUDESP"].AsString()) == "S";
        log_.Erro(documento + " Isolado da Entidade " + ds["EMPRESA"].AsString() + "-" +
                  ds["NOME"].AsString() +
                  (geraAqui ? " não foi gerado para o Mês de Referencia"
                            : " não foi carregado para o Mês de Referencia"));
    }
}

void Mensais::GERA_CONTA_CONTABIL() {
    if (BALANCETE_CONJUNTO) VERIFICA_ENTIDADES_CONJUNTO("CONTABIL", false);
    // Findings of earlier steps stop this document too, not just those of the joint check above.
    // The return comes before the delete, so the existing registration stays.
    if (log_.TemErros()) {
        log_.MostraPagina(LogGeracao::LOG_ERROS);
        return;
    }
    APAGA_DESCRITOR("CONTABIL", true);
    GeradorContasContabeis* g = geradores_.contasContabeis.get();
    if (!g) {
        NAO_GERADO(1, true);
        return;
    }
    gerados_[1] = g->ContasContabeis(*this);
    if (!gerados_[1] && !log_.CANCELA()) NAO_GERADO(1, false);
}

void Mensais::GERA_CONTA_CORRENTE() {
    RecarregaCliente();
    // Looks for any document registered for month 14 of the year before: a run of 2024 searches
    // for exercise 2023, month 14.
    bool anterior = !fb::IsNull(dm_.Conexao.Scalar(
        "SELECT FIRST 1 1 FROM DESCRITOR WHERE TRIM(ENTIDADE_ZUNT) = :E AND " + MES_EXERCICIO_DESCRITOR(""),
        {{"E", EMPRESA_SELECIONADA}, {"X", std::to_string(AnoExercicio() - 1)}, {"M", std::string("14")}}));
    // CONSIDERA_ANOANT set to "N" waives the requirement; any other value, an empty one included,
    // demands the earlier year's registration.
    if (!anterior && Trim(dm_.QrCliente["CONSIDERA_ANOANT"].AsString()) != "N") {
        dm_.UI().Box(
            ATENCAO,
            "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram "
            "carregados!",
            ui::Icon::Warning);
        if (CarregaXmlAnoAnterior) CarregaXmlAnoAnterior();
        // The loader took the place of the file: the run must not end as if the file had been written.
        log_.Erro(
            "O arquivo CONTA-CORRENTE não foi gerado: carregue os XMLs (Conta-Corrente) da Entidade "
            "referente ao "
            "exercício anterior!");
        return;
    }
    if (BALANCETE_CONJUNTO) VERIFICA_ENTIDADES_CONJUNTO("CORRENTE", true);
    if (log_.TemErros()) {
        log_.MostraPagina(LogGeracao::LOG_ERROS);
        return;
    }
    // Unlike the other two documents, only the selected entity's row is removed, even when the run
    // works by AUDESP code.
    APAGA_DESCRITOR("CORRENTE", false);
    GeradorContasCorrentes* g = geradores_.contasCorrentes.get();
    if (!g) {
        NAO_GERADO(2, true);
        return;
    }
    gerados_[2] = g->contasCorrentes(*this);
    if (!gerados_[2] && !log_.CANCELA()) NAO_GERADO(2, false);
}

// For month 13, looks for accounts whose journal balance is zero while a current-account table
// still holds a closing balance for them. With debits and credits of 500.00 each and a detail row
// of 20.00, the account is reported. The finding makes the run end with errors, so nothing is
// registered.
void Mensais::VERIFICA_SALDO_ZERO_DETALHADO() {
    if (escolhas_.mes != 13) return;
    std::map<std::string, Value> p = {{"ANO", int64_t(AnoExercicio())},
                                      {"EMP", data::ToInteger(Value(EMPRESA_SELECIONADA))}};
    DataSet zeradas("", &dm_.Conexao);
    // Kinds below 34 leave the final-closing entries out of the sum, so the balance is the one
    // before that closing.
    zeradas.SetCommandText(
        "SELECT BALCO FROM CONDIA_TCE WHERE " + dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") +
        " < 34 AND EXTRACT(YEAR FROM DATAE) = :ANO AND UG = :EMP AND ("
        "BALCO LIKE '11%' OR BALCO LIKE '12%' OR BALCO LIKE '14%' OR BALCO LIKE '1931302%' OR BALCO LIKE "
        "'195%' OR "
        "BALCO LIKE '199%' OR BALCO LIKE '21%' OR BALCO LIKE '222%' OR BALCO LIKE '23%' OR BALCO LIKE '24%' "
        "OR "
        "BALCO LIKE '2931302%' OR BALCO LIKE '295%' OR BALCO LIKE '299%') GROUP BY BALCO, UG "
        "HAVING " +
        SOMA_SQL("DEBIT") + " - " + SOMA_SQL("CREDI") +
        " = 0 "
        "ORDER BY BALCO, UG");
    for (auto& [k, v] : p) zeradas.SetParam(k, v);
    zeradas.Open();
    std::vector<std::string> contas;
    for (zeradas.First(); !zeradas.Eof(); zeradas.Next()) contas.push_back(Trim(zeradas["BALCO"].AsString()));
    zeradas.Close();
    if (contas.empty()) return;

    const std::string linha(126, '=');
    bool relatou = false;
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE) {
        DataSet ds("", &dm_.Conexao);
        const std::string tabela(t.tabela);
        ds.SetCommandText("SELECT DISTINCT CONTACONTABIL FROM " + tabela + " WHERE " +
                          dm_.Colunas.MES_EXERCICIO(tabela, "", "M", "X") +
                          " AND ENTIDADE_ZUNT = :EMP AND SALDOFINAL <> 0");
        ds.SetParam("M", int64_t(13));
        ds.SetParam("X", mexer_);
        ds.SetParam("EMP", p["EMP"]);
        ds.Open();
        std::set<std::string> detalhadas;
        for (ds.First(); !ds.Eof(); ds.Next()) detalhadas.insert(Trim(ds["CONTACONTABIL"].AsString()));
        for (const std::string& conta : contas) {
            if (!detalhadas.count(conta)) continue;
            // The ruler is written before the first account only, and once more after the last
            // table, so a run without differences adds nothing to the log.
            if (!relatou) log_.Erro(linha);
            relatou = true;
            log_.Erro("CONTA CONTÁBIL " + conta +
                      " COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE SER ZERADA ANTES DE ENVIAR O "
                      "ENCERRAMENTO "
                      "13. ");
        }
    }
    if (relatou) log_.Erro(linha);
}

// The entities that receive a DESCRITOR row for each written file: the selected one, or every one
// sharing its AUDESP code.
std::vector<std::string> Mensais::ENTIDADES_DO_PACOTE() {
    if (!GERA_CODIGO_AUDESP) return {EMPRESA_SELECIONADA};
    std::vector<std::string> r;
    DataSet ds("", &dm_.Conexao);
    ds.SetCommandText("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD ORDER BY EMPRESA");
    ds.SetParam("COD", CODAUDESP.empty() ? Value() : Value(data::ToInteger(Value(CODAUDESP))));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) r.push_back(ds["EMPRESA"].AsString());
    return r;
}

FimMensal Mensais::FINALIZA() {
    ui::UserInterface& tela = dm_.UI();
    // A cancel is tested before the findings, so a cancelled run is reported as such even when it
    // also logged errors. Neither case registers files or reaches the lock.
    if (log_.CANCELA()) {
        tela.Box(ATENCAO, "Operação cancelada pelo usuário!", ui::Icon::Warning);
        return FimMensal::Cancelada;
    }
    if (log_.TemErros()) {
        tela.Box(ATENCAO, "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!",
                 ui::Icon::Warning);
        log_.MostraPagina(LogGeracao::LOG_ERROS);
        return FimMensal::ComErros;
    }
    RecarregaCliente();
    // Only the files this run wrote are registered (a clean run wrote every file it was asked for).
    erroDescritor_.clear();
    bool ok = true;
    if (gerados_[0] || gerados_[1] || gerados_[2]) {
        Gravacao g(dm_);
        CdsDescritor.Close();
        // Loads the rows of all entities and types for the month, so that the loop below can tell
        // what is already there and append only the rest.
        CdsDescritor.SetCommandText("SELECT * FROM DESCRITOR WHERE " + MES_EXERCICIO_DESCRITOR(""));
        CdsDescritor.SetParam("M", MM());
        CdsDescritor.SetParam("X", mexer_);
        CdsDescritor.Open();
        std::vector<std::string> entidades = ENTIDADES_DO_PACOTE();
        for (int d = 0; d < 3; ++d) {
            if (!gerados_[d]) continue;
            for (const std::string& e : entidades) {
                bool existe = false;
                // Avoids a second row for the same entity and type. This matters for current
                // accounts, where rows of the other entities of the code were not deleted
                // beforehand.
                for (CdsDescritor.First(); !CdsDescritor.Eof() && !existe; CdsDescritor.Next())
                    existe = Trim(CdsDescritor["ENTIDADE_ZUNT"].AsString()) == e &&
                             Trim(CdsDescritor["TIPO"].AsString()) == TIPO_DESCRITOR[d];
                if (existe) continue;
                CdsDescritor.Append();
                CdsDescritor["ENTIDADE_ZUNT"] = e;
                CdsDescritor["MES"] = MM();
                CdsDescritor["EXERC"] = mexer_;
                CdsDescritor["TIPO"] = std::string(TIPO_DESCRITOR[d]);
                CdsDescritor.Post();
            }
        }
        g.Aplica(CdsDescritor);
        ok = g.Conclui();
        CdsDescritor.Close();
    }
    // The files are already in the folder at this point; only their registration failed, and the
    // lock is left alone.
    if (!ok) {
        ui::Message m{ui::Kind::Box,   "Erro", "Erro ao Gravar a Tabela Descritor!",
                      ui::Icon::Error, ui::Ok, ui::Ok,
                      erroDescritor_};
        tela.Show(m);
        return FimMensal::ErroDescritor;
    }
    tela.Box(ATENCAO, "Arquivos gerados com sucesso!", ui::Icon::Warning);
    // Comes last, so that the lock moves only after a run without findings whose registration
    // succeeded.
    TRAVA_DIARIO();
    return FimMensal::Limpa;
}
