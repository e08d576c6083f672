/*
 * Runs the yearly generation: it checks the choices and settings, calls the balances generator and
 * then the reconciliation generator, and turns their outcomes into one result. The checks in
 * btngerarClick also fill the fields the generators read from this object, so those assignments
 * must come before the first generator call. A refusal returns before the run is marked as in
 * progress; once the generators start, a normal, cancelled or failing end goes through the same
 * restoring step. FILTRO_ENTIDADE relies on the grouping flag and entity codes already set for the
 * run.
 */
#include "annual/Anuais.h"

#include "annual/GeraBalancos.h"
#include "annual/GeraConciliacao.h"
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "monthly/TiposIlegiveis.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;
using fb::Value;

namespace {

const char* ATENCAO = "Atenção";

using texto::Caracteres;
using texto::Codigo;
using texto::Trim;

}  // namespace

Anuais::Anuais(TDM& dm, LogGeracao& log) : ExecucaoGeracao(dm, log) {
    // Each default builds a new generator object for the call, so nothing kept in that object
    // carries over to the next run.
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

// ----------------------------------------------------------------------------------------------------------
// The run

FimAnual Anuais::btngerarClick(const EscolhasAnuais& escolhas) {
    // Returning before any assignment keeps the choices and values that the generators of the
    // current run are still reading.
    if (emAndamento_) return FimAnual::Recusada;  // the button is hidden while a run is in progress
    ui::UserInterface& tela = dm_.UI();
    auto recusa = [&](const std::string& texto) {
        tela.Box(ATENCAO, texto, ui::Icon::Warning);
        return FimAnual::Recusada;
    };

    escolhas_ = escolhas;
    log_.Limpa();
    log_.MostraPagina(LogGeracao::LOG_ARQUIVOS);
    // A cancel request left over from before this press would otherwise stop the new run.
    log_.LimpaCancelamento();
    ERROGERAL = false;

    // Reopened even if already active, so that the year and the grouping flag below come from a
    // new read of the client row rather than from the one FormShow opened.
    RecarregaCliente();
    DataSet& cli = dm_.QrCliente;
    ANO = cli.IsEmpty() ? "" : Trim(cli["MEXER"].AsString());
    DATAINI = "01.01." + ANO;
    DATAFIM = "31.12." + ANO;

    if (escolhas_.pacote < 0 || escolhas_.pacote > 1)
        return recusa("Selecione o tipo de pacote a ser gerado!!!");
    ENTIDADE = Trim(escolhas_.entidade);
    // The joint package may go on without an entity; an isolated one has nothing to filter by
    // without it.
    if (!Conjunto() && ENTIDADE.empty())
        return recusa("Selecione a Entidade para Gerar o Movimento Isolado!!!");
    // The joint package has no reconciliation file: the window does not offer it.
    if (Conjunto()) escolhas_.itens[ITEM_CONCILIACAO] = false;

    GERA_CODIGO_AUDESP = !cli.IsEmpty() && Trim(cli["ADP_TIPOBALANC"].AsString()) == "G";
    // Cleared first, so that a run without grouping or without an entity does not inherit the code
    // of an earlier run.
    CODAUDESP.clear();
    if (GERA_CODIGO_AUDESP && !ENTIDADE.empty())
        CODAUDESP =
            data::ToText(dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E",
                                            {{"E", Codigo(ENTIDADE) ? Value(*Codigo(ENTIDADE)) : Value()}}));

    if (auto m = VERIFICA_CODIGO_ENTIDADES()) return recusa(*m);
    DIRETORIO_XML = PASTA_XML(ANO);
    SIAFI = CODIGO_MUNICIPIO();
    if (auto m = VERIFICA_MUNICIPIO(SIAFI)) return recusa(*m);
    if (auto m = VERIFICA_ENTIDADE_CONTABIL(cli.IsEmpty() ? "" : cli["EMPRESA"].AsString()))
        return recusa(*m);
    TCE = std::to_string(RETORNA_ENTIDADE(ENTIDADE));
    if (auto m = VERIFICA_PASTA(DIRETORIO_XML, ui::Icon::None)) return recusa(*m);

    log_.Limpa();
    const bool balancos = escolhas_.itens[ITEM_BALANCOS], conciliacao = escolhas_.itens[ITEM_CONCILIACAO];
    log_.ProgressoTotal((balancos ? 1 : 0) + (conciliacao ? 1 : 0));
    // The items of the court's site produce nothing here: a run of them alone would write nothing.
    if (!balancos && !conciliacao) return recusa("Nenhuma opção foi selecionada para Geração do XML!!!");

    if (conciliacao) {
        std::map<std::string, Value> p;
        // FILTRO_ENTIDADE fills p while the text is being built, so the query can be run only
        // afterwards. The 'S' marks counted here are those set in ConfConcilia; with none, the
        // whole press is refused, even if the balances were ticked too.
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
        // Lowered before the callback and the message, so a failure in either does not leave later
        // presses refused.
        emAndamento_ = false;
        // An error of the callback is swallowed because this step also runs inside the catch
        // below, where a new exception would take the place of the generator's own.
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
        // A failure marks the run but lets the next generator go on; a cancel is remembered in
        // cancelado and stops what follows. The item number also indexes ARQUIVOS_ANUAIS, so it
        // must match the generator passed.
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
        // Journal lines of the exercise (of the run's entity, or of every entity in the joint package) whose
        // entry kind is empty or a text that is not a number were left out of the files: each is named, and
        // the run does not end as clean.
        if (!cancelado) {
            std::map<std::string, Value> p;
            // For the joint package the condition is always true and p stays empty, as there is no
            // parameter to bind.
            const std::string entidade = Conjunto() ? "1 = 1" : FILTRO_ENTIDADE("UG", p);
            if (REGISTRA_TIPOS_ILEGIVEIS(log_, dm_, entidade, p, fb::Date{AnoExercicio(), 12, 31}))
                ERROGERAL = true;
        }
    } catch (...) {
        // The result is ignored here: even with a cancel pending, the original exception goes on
        // to the caller.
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
    // restaura stands first because the short circuit would skip it if cancelado were tested
    // before it. It also returns true for a request that no generator acted on, so a run whose
    // generators all finished can still end as Cancelada, which takes precedence over ComErros.
    if (restaura() || cancelado) return FimAnual::Cancelada;
    return ERROGERAL ? FimAnual::ComErros : FimAnual::Limpa;
}
