// The budget-law (LOA) file updated per quadrimester: the appropriations of the year's expense lines (DESDIS)
// with their alterations (DESALD) dated up to the quadrimester's last day, counted from the year's start, and
// the statement of the alterations by decree. Without any decree up to that day the file is a negative
// declaration.
#include <cstdio>
#include <set>
#include <stdexcept>
#include <utility>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "planning/FuncoesInicial.h"
#include "planning/FuncoesLOA.h"
#include "planning/LOAPlanejamento.h"
#include "planning/MolduraPlanejamento.h"
#include "planning/OrcamentoLOA.h"
#include "planning/PecasPlanejamento.h"
#include "planning/model/LOAAtualizada.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace planejamento;
using data::DataSet;
using fb::Value;

namespace {

// The expense lines the file counts ("live" lines): lines of the budget (EXTRA 'N') with an appropriation,
// or with an alteration up to the end. Each with its balance: the appropriation plus its alterations up to
// the end. A line without either adds nothing to any sum, so summing balances over these lines gives the
// appropriations of the lines plus every alteration of the budget's lines up to the end.
const char* LINHAS =
    "SELECT D.FICHA, D.EMPRESA, D.PODER, D.ORGAO, D.UNIDADE, D.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
    "D.PROJATIV, COALESCE(D.DOTAC, 0) + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A WHERE A.FICHA = D.FICHA "
    "AND A.DTLAN <= :FIM), 0) AS SALDOLINHA FROM DESDIS D WHERE D.EXTRA = 'N' AND (COALESCE(D.DOTAC, 0) <> 0 "
    "OR EXISTS (SELECT 1 FROM DESALD A WHERE A.FICHA = D.FICHA AND A.DTLAN <= :FIM))";

// The plan's actions that match a budget action: the AUDESP codes of the entity and of both units, function,
// subfunction, program code and project/activity.
const char* ACOES_PPA =
    " JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA JOIN TABORGAO "
    "O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO JOIN TABUNIDADE U ON U.PODER = A.PODER AND U.ORGAO = "
    "A.ORGAO AND U.UNIDADE = A.UNIDADE WHERE E.CODAUDESP = :UG AND O.CODAUDESP = :UO AND U.CODAUDESP = :UE "
    "AND A.FUNCAO = :FUNCAO AND A.SUBFUNCAO = :SUBFUNCAO AND P.PROGRAMA = :PROGRAMA AND A.PROJATIV = "
    ":PROJATIV";

// The six amounts of the statement of alterations over the DESALD rows (A) with their lines (D):
// supplementary credits (lines with an appropriation) and special credits (lines without), by source:
// annulment (IE 1, and the reductions of IE 2 and 3), excess of revenue (IE 2), financial surplus (IE 3).
std::string SeisValores() {
    std::string r;
    for (const char* dotac : {"<> 0", "= 0"}) {
        const std::string d = std::string(" AND COALESCE(D.DOTAC, 0) ") + dotac;
        const std::string n = dotac[0] == '<' ? "SUP" : "ESP";
        if (!r.empty()) r += ", ";
        r += "COALESCE(SUM(CASE WHEN A.IE = 1" + d +
             " AND A.VALOR > 0 THEN A.VALOR END), 0) - "
             "COALESCE(SUM(CASE WHEN A.IE IN (2, 3)" +
             d + " AND A.VALOR < 0 THEN A.VALOR END), 0) AS " + n +
             "ANULACAO, COALESCE(SUM(CASE WHEN A.IE = 2" + d + " AND A.VALOR > 0 THEN A.VALOR END), 0) AS " +
             n + "EXCESSO, COALESCE(SUM(CASE WHEN A.IE = 3" + d +
             " AND A.VALOR > 0 THEN A.VALOR END), 0) AS " + n + "SUPERAVIT";
    }
    return "SELECT " + r + " FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE ";
}

class Gerador {
  public:
    Gerador(PecasPlanejamento& p, const std::string& mes) : p_(p), dm_(p.DM()), log_(p.Log()), mes_(mes) {}
    bool Executa();

  private:
    void Gera();
    void Leis(TXMLLOAConteudoAtualizado_t c);
    void Sumario(TXMLLOAConteudoAtualizado_t c);
    template <class Lista>
    void Programas(Lista lista, bool continuados);
    template <class P>
    void Acoes(P pr, const std::string& programa);
    void Quadro18(TXMLLOAConteudoAtualizado_t c);

    PecasPlanejamento& p_;
    TDM& dm_;
    LogGeracao& log_;
    std::string mes_;
    fb::Date fim_;
    std::string campo_, meta_;  // the LDO's year in the plan: its year column and its goal column
    std::string leiLOA_;        // the budget law as typed, "/" and its year
};

bool Gerador::Executa() {
    try {
        Gera();
        return true;
    } catch (const data::Abort&) {
        throw;
    } catch (const std::exception& e) {
        log_.Imagem(IMAGEM_ERRO);
        log_.Erro(std::string("ERRO: ") + e.what());
        MOSTRA_ERRO_GERACAO(dm_, std::current_exception());
        return false;
    }
}

void Gerador::Gera() {
    fb::Date inicio;
    if (!PERIODO_QUADRIMESTRE(mes_, p_.Ano, inicio, fim_))
        throw std::invalid_argument("o quadrimestre da atualização não foi informado");
    campo_ = CAMPO_ANO_PPA(dm_, "CAMPO");
    meta_ = CAMPO_ANO_PPA(dm_, "META");
    log_.ArquivoAtual(ARQUIVO_PECA(Peca::LOA_ATUALIZADA, p_.Ano, p_.Quadrimestre()));
    dm_.UI().ProcessMessages();

    log_.ProgressoSecao(1);
    CORRIGE_RESERVA_CONTINGENCIA(dm_);
    MolduraPlanejamento m(p_, Peca::LOA_ATUALIZADA, {}, mes_);
    TXMLLOAAtualizada_t raiz(m.Raiz());

    DataSet lei("", &dm_.Conexao);
    lei.SetCommandText("SELECT LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PARAMORC");
    lei.Open();
    leiLOA_ = lei.IsEmpty() ? "/" : lei["LEI"].AsString() + "/" + lei["ANOLEI"].AsString();

    const Value decretos =
        dm_.Conexao.Scalar("SELECT COUNT(*) FROM CADDECRETO WHERE DTLAN <= :FIM", {{"FIM", fim_}});
    if (data::ToInteger(decretos) == 0) {
        log_.Insere("DeclaracaoNegativa");
        raiz.DeclaracaoNegativa("Nenhum dado a declarar");
        log_.Imagem(IMAGEM_GERADO);
        m.SALVA();
        return;
    }

    TXMLLOAConteudoAtualizado_t c = raiz.LOAConteudoAtualizado();
    Leis(c);
    Sumario(c);
    Programas(c.ProgramaContinuadoAnual(), true);
    Programas(c.ProgramaNaoContinuado(), false);
    Quadro18(c);
    m.SALVA();
}

// The budget law, the laws that authorised the decrees up to the end and the decrees, by year and number.
void Gerador::Leis(TXMLLOAConteudoAtualizado_t c) {
    DataSet q("", &dm_.Conexao);
    q.SetCommandText(
        "SELECT C.LEI AS NUMERO, EXTRACT(YEAR FROM C.DTLEI) AS ANO, '03' AS TIPO FROM CADDECRETO C WHERE "
        "C.DTLAN <= :FIM AND C.LEI || '/' || EXTRACT(YEAR FROM C.DTLEI) <> :LOA UNION SELECT LEI, "
        "EXTRACT(YEAR "
        "FROM DTLEI), '03' FROM PARAMORC UNION SELECT DECRETO, EXTRACT(YEAR FROM DTLAN), '06' FROM "
        "CADDECRETO "
        "WHERE DTLAN <= :FIM ORDER BY 2, 1");
    q.SetParam("FIM", fim_);
    q.SetParam("LOA", leiLOA_);
    q.Open();
    log_.ProgressoSecao(q.RecordCount());
    log_.Insere("Legislacao");
    int feito = 0;
    std::set<std::pair<std::string, std::string>> escritas;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string numero = q["NUMERO"].AsString();
        const std::string ano = q["ANO"].AsString();
        const std::string tipo = q["TIPO"].AsString();
        // The budget law keeps its text as typed; the other numbers take the four-digit form ("0007/2011").
        const std::string texto = numero + "/" + ano == leiLOA_ ? leiLOA_ : NUMERO_LEI(numero, ano);
        // One law typed in two ways ("20" and "20/2011" of 2011) is one law of the file.
        if (escritas.insert({tipo, texto}).second) {
            TXMLLegislacaoMunicipal_t_aux l = c.Legislacao().Add();
            l.Tipo(tipo);
            l.Numero(texto);
        }
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(IMAGEM_GERADO);
}

void Gerador::Sumario(TXMLLOAConteudoAtualizado_t c) {
    log_.ProgressoSecao(3);
    log_.Insere("SumarioLOA");
    TXMLSumarioLOA_t s = c.SumarioLOA();
    const Value qtd = dm_.Conexao.Scalar(
        "SELECT COUNT(DISTINCT L.PROGRAMA) FROM (" + std::string(LINHAS) + ") L", {{"FIM", fim_}});
    s.QuantidadeProgramas(data::ToInteger(qtd));
    log_.AvancaSecao(1);
    const Value total = dm_.Conexao.Scalar(
        "SELECT CAST((SELECT COALESCE(SUM(DOTAC), 0) FROM DESDIS WHERE EXTRA = 'N') + (SELECT "
        "COALESCE(SUM(VALOR), 0) FROM DESALD WHERE DTLAN <= :FIM) AS NUMERIC(15, 2)) FROM RDB$DATABASE",
        {{"FIM", fim_}});
    const std::string valor = VALOR_PLANO(data::ToFloat(total));
    s.DespesaTotalProgramas(valor);
    log_.AvancaSecao(2);
    s.DespesaTotalAcoes(valor);
    log_.AvancaSecao(3);
    log_.Imagem(IMAGEM_GERADO);
}

// Continued programs: every type but 'A' (a blank or unknown type is a continued program, as in the initial
// LOA); non-continued: type 'A'.
template <class Lista>
void Gerador::Programas(Lista lista, bool continuados) {
    const std::string sql =
        "SELECT L.PROGRAMA, T.NOME, T.TIPO, (SELECT FIRST 1 X.EMPRESA FROM DESDIS X WHERE X.PROGRAMA = "
        "L.PROGRAMA AND X.EXTRA = 'N' ORDER BY X.FICHA) AS EMPRESA, (SELECT FIRST 1 X.CODLO FROM DESDIS X "
        "WHERE "
        "X.PROGRAMA = L.PROGRAMA AND X.EXTRA = 'N' ORDER BY X.FICHA) AS CODLO, CAST(SUM(L.SALDOLINHA) AS "
        "NUMERIC(15, 2)) AS SALDO FROM (" +
        std::string(LINHAS) + ") L JOIN TABPROGRAMA T ON T.PROGRAMA = L.PROGRAMA WHERE " +
        (continuados ? "COALESCE(T.TIPO, '') <> 'A'" : "T.TIPO = 'A'") +
        " GROUP BY L.PROGRAMA, T.NOME, T.TIPO ORDER BY L.PROGRAMA";
    if (!log_.sql(continuados ? "ProgramaContinuadoLOA" : "ProgramaNaoContinuadoLOA", sql, {{"FIM", fim_}}))
        return;
    bool erro = false;
    if (continuados) {
        // Budget programs that get no element: their amounts count in the summary all the same.
        DataSet sem("", &dm_.Conexao);
        sem.SetCommandText("SELECT DISTINCT L.PROGRAMA FROM (" + std::string(LINHAS) +
                           ") L WHERE NOT EXISTS (SELECT 1 FROM TABPROGRAMA T WHERE T.PROGRAMA = L.PROGRAMA) "
                           "ORDER BY 1");
        sem.SetParam("FIM", fim_);
        sem.Open();
        for (sem.First(); !sem.Eof(); sem.Next()) {
            erro = true;
            log_.Erro(
                "LOA->PROGRAMA " + sem["PROGRAMA"].AsString() +
                " SEM CADASTRO NA TABELA DE PROGRAMAS! SEUS VALORES ESTÃO NO SUMÁRIO, MAS O PROGRAMA NÃO "
                "FOI ENVIADO!");
        }
        const std::string fora = ANO_LDO_FORA_DO_PPA(dm_);
        if (!fora.empty()) {
            erro = true;
            log_.Erro(fora);
        }
    }
    // The section's rows are read once: the statements of each program run on other datasets.
    DataSet& q = dm_.QrGeral;
    const std::pair<const char*, const char*> colunas = COLUNAS_INDICADOR(campo_, true);
    int feito = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string programa = q["PROGRAMA"].AsString();
        auto pr = lista.Add();
        pr.CodigoPrograma(programa);
        const std::string prefixo = "MODULO LOA: PROGRAMA:" + programa + "-" + q["NOME"].AsString();
        const std::string codlo = q["CODLO"].AsString();
        TXMLEntidadeOrcamentaria_t_gen e = pr.EntidadeOrcamentaria();
        e.Orgao(p_.RETORNA_ENTIDADE(q["EMPRESA"].AsString(), prefixo));
        e.UO(p_.RETORNA_UO(codlo.substr(0, 4), prefixo));
        e.UE(p_.RETORNA_UE(codlo.substr(0, 6), prefixo));
        pr.CustoAnualPrograma(VALOR_PLANO(q["SALDO"].AsFloat()));

        CARREGA_METAS_PROGRAMA(dm_, programa, fim_);
        DataSet& metas = dm_.CdsMetasPPA;
        if (metas.IsEmpty()) {
            log_.Erro("MODULO CONTAS:(PROGRAMA) " + programa + " NÃO POSSUI INDICADOR NA LDO.");
            erro = true;
            auto ind = pr.IndicadorAnual().Add();
            ind.NomeIndicador("");
            ind.IndiceRecente("0");
            ind.IndiceFuturo("0");
        }
        for (metas.First(); !metas.Eof(); metas.Next()) {
            auto ind = pr.IndicadorAnual().Add();
            ind.NomeIndicador(REMOVE_ACENTOS(metas["INDICADOR"].AsString()));
            ind.IndiceRecente(INDICE_PLANO(metas[colunas.first], 10));
            ind.IndiceFuturo(INDICE_PLANO(metas[colunas.second], 10));
        }
        Acoes(pr, programa);
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(erro ? IMAGEM_ERRO : IMAGEM_GERADO);
}

template <class P>
void Gerador::Acoes(P pr, const std::string& programa) {
    DataSet a("", &dm_.Conexao);
    a.SetCommandText(
        "SELECT L.PROGRAMA, E.CODAUDESP AS UG, O.CODAUDESP AS UO, U.CODAUDESP AS UE, L.FUNCAO, L.SUBFUNCAO, "
        "L.PROJATIV, CAST(SUM(L.SALDOLINHA) AS NUMERIC(15, 2)) AS SALDO FROM (" +
        std::string(LINHAS) +
        ") L JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA JOIN TABORGAO O ON O.PODER = L.PODER AND O.ORGAO = "
        "L.ORGAO JOIN TABUNIDADE U ON U.PODER = L.PODER AND U.ORGAO = L.ORGAO AND U.UNIDADE = L.UNIDADE "
        "WHERE "
        "L.PROGRAMA = :PROGRAMA GROUP BY L.PROGRAMA, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, L.FUNCAO, "
        "L.SUBFUNCAO, L.PROJATIV ORDER BY 2, 3, 4, 5, 6, 7");
    a.SetParam("FIM", fim_);
    a.SetParam("PROGRAMA", programa);
    a.Open();

    // The plan's goal for the LDO's year: the matching actions in force up to the end, less those excluded
    // by then, plus their changes in force by then. Outside the plan's years there is no goal column.
    DataSet meta("", &dm_.Conexao);
    const bool comMeta = meta_ == "META1" || meta_ == "META2" || meta_ == "META3" || meta_ == "META4";
    if (comMeta)
        meta.SetCommandText(
            "SELECT CAST(COALESCE((SELECT SUM(A." + meta_ + ") FROM PPA_ACOES A" + ACOES_PPA +
            " AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO C WHERE "
            "C.CODLEI = A.CODLEI AND C.DTINIALT <= :FIM))) AND NOT EXISTS (SELECT 1 FROM PPA_ACAOALT X JOIN "
            "PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE X.CODACAO = A.CODACAO AND X.SITUACAO = 'EX' AND "
            "C.DTINIALT <= :FIM)), 0) + COALESCE((SELECT SUM(X." +
            meta_ +
            ") FROM PPA_ACAOALT X JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI JOIN PPA_ACOES A ON A.CODACAO = "
            "X.CODACAO" +
            ACOES_PPA + " AND C.DTINIALT <= :FIM), 0) AS NUMERIC(15, 2)) AS SALDOMETA FROM RDB$DATABASE");
    for (a.First(); !a.Eof(); a.Next()) {
        TXMLAcaoDoProgramaLOA_t acao = pr.AcaoDoProgramaLOA().Add();
        TXMLEntidadeOrcamentaria_t_gen e = acao.EntidadeOrcamentaria();
        e.Orgao(a["UG"].AsInteger());
        e.UO(a["UO"].AsInteger());
        e.UE(a["UE"].AsInteger());
        acao.FuncaoGoverno(a["FUNCAO"].AsString());
        acao.SubfuncaoGoverno(a["SUBFUNCAO"].AsString());
        acao.CodigoAcao(a["PROJATIV"].AsString());
        double quantidade = 0;
        if (comMeta) {
            meta.Close();
            for (const char* k : {"UG", "UO", "UE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
                meta.SetParam(k, a[k].AsValue());
            meta.SetParam("FIM", fim_);
            meta.Open();
            if (!meta.IsEmpty()) quantidade = meta["SALDOMETA"].AsFloat();
        }
        TXMLMFCF_t mf = acao.MFCFAno();
        // A physical goal: a plain number, without fixed decimals (1500, 12.5).
        mf.QuantidadeMetaFisica(DECIMAL_PLANO(quantidade, 15));
        mf.ValorCustoFinanceiro(VALOR_PLANO(a["SALDO"].AsFloat()));
    }
}

// The statement of the alterations by decree (annex 18), when any alteration up to the end has a decree.
void Gerador::Quadro18(TXMLLOAConteudoAtualizado_t c) {
    DataSet d("", &dm_.Conexao);
    d.SetCommandText(
        "SELECT C.DECRETO, EXTRACT(YEAR FROM A.DTLAN) AS ANO, C.HISTORICO FROM DESALD A JOIN CADDECRETO C ON "
        "C.DECRETO = A.DECRETO JOIN DESDIS D ON D.FICHA = A.FICHA WHERE (D.CREDITO <> 'EX' OR D.CREDITO IS "
        "NULL) AND ((A.IE = 1 AND A.VALOR > 0) OR A.IE IN (2, 3)) AND A.DTLAN <= :FIM GROUP BY C.DECRETO, "
        "EXTRACT(YEAR FROM A.DTLAN), C.HISTORICO ORDER BY 2, 1");
    d.SetParam("FIM", fim_);
    d.Open();
    if (d.IsEmpty()) return;

    TXMLQuadroAnexo18_t q = c.QuadroAnexo18();
    log_.Insere("Quadro18-ReceitaPrevista");
    const Value receita = dm_.Conexao.Scalar(
        "SELECT CAST((SELECT COALESCE(SUM(TOTOR), 0) FROM RECDIS WHERE EXTRA = 'N') + (SELECT "
        "COALESCE(SUM(VALOR), 0) FROM RECALP WHERE DTLAN <= :FIM) AS NUMERIC(15, 2)) FROM RDB$DATABASE",
        {{"FIM", fim_}});
    q.ReceitaPrevista(VALOR_PLANO(data::ToFloat(receita)));
    log_.Imagem(IMAGEM_GERADO);

    log_.Insere("Quadro18-PercentualAutorizadoSuplementacao");
    const Value perce = dm_.Conexao.Scalar("SELECT FIRST 1 PERCE FROM PARAMORC");
    if (fb::IsNull(perce)) {
        log_.Erro(
            "PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO NÃO INFORMADO, ENTRE NO MÓDULO ORÇAMENTO > PARAMETROS "
            "> "
            "ORÇAMENTARIO E EFETUE A CORREÇÃO.");
        q.PercentualAutorizadoSuplementacao("0");
        log_.Imagem(IMAGEM_ERRO);
    } else {
        q.PercentualAutorizadoSuplementacao(VALOR_PLANO(data::ToFloat(perce)));
        log_.Imagem(IMAGEM_GERADO);
    }

    log_.ProgressoSecao(d.RecordCount());
    log_.Insere("Quadro18-DemonstrativoAltOrcam");
    const std::string seis = SeisValores();
    DataSet v("", &dm_.Conexao);
    v.SetCommandText(seis + "A.DECRETO = :DECRETO");
    int feito = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        TXMLDemonstrativoAltOrcam_t dem = q.DemonstrativoAltOrcam().Add();
        TXMLLegislacaoMunicipal_t_aux l = dem.Legislacao();
        l.Tipo("06");
        l.Numero(NUMERO_LEI(d["DECRETO"].AsString(), ZEROS_ESQUERDA(4, d["ANO"].AsString())));
        dem.Finalidade(REMOVE_ACENTOS(d["HISTORICO"].AsString()));
        // The decree's amounts: all its alterations, whatever their date and credit.
        v.Close();
        v.SetParam("DECRETO", d["DECRETO"].AsValue());
        v.Open();
        dem.SuplementacaoAnulacao(VALOR_PLANO(v["SUPANULACAO"].AsFloat()));
        dem.SuplementacaoExcesso(VALOR_PLANO(v["SUPEXCESSO"].AsFloat()));
        dem.SuplementacaoSuperavit(VALOR_PLANO(v["SUPSUPERAVIT"].AsFloat()));
        dem.EspecialAnulacao(VALOR_PLANO(v["ESPANULACAO"].AsFloat()));
        dem.EspecialExcesso(VALOR_PLANO(v["ESPEXCESSO"].AsFloat()));
        dem.EspecialSuperavit(VALOR_PLANO(v["ESPSUPERAVIT"].AsFloat()));
        log_.AvancaSecao(++feito);
    }
    // The totals: every alteration up to the end, with or without a decree.
    DataSet t("", &dm_.Conexao);
    t.SetCommandText(seis + "A.DTLAN <= :FIM");
    t.SetParam("FIM", fim_);
    t.Open();
    q.TotalSuplementacaoAnulacao(VALOR_PLANO(t["SUPANULACAO"].AsFloat()));
    q.TotalSuplementacaoExcesso(VALOR_PLANO(t["SUPEXCESSO"].AsFloat()));
    q.TotalSuplementacaoSuperavit(VALOR_PLANO(t["SUPSUPERAVIT"].AsFloat()));
    q.TotalEspecialAnulacao(VALOR_PLANO(t["ESPANULACAO"].AsFloat()));
    q.TotalEspecialExcesso(VALOR_PLANO(t["ESPEXCESSO"].AsFloat()));
    q.TotalEspecialSuperavit(VALOR_PLANO(t["ESPSUPERAVIT"].AsFloat()));
    log_.Imagem(IMAGEM_GERADO);
}

}  // namespace

bool LOAPlanejamento::LOA_ATUAL(PecasPlanejamento& p, const std::string& MES) {
    return Gerador(p, MES).Executa();
}
