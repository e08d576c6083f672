/*
 * Turns the planning data into one XML file, from the choice of file name to the save. A run first
 * checks its mode, then opens the XML frame and writes the laws, then has the loaders fill the
 * shared sets CdsPrograma and CdsAcao, and last walks those sets to write programs and actions.
 * The summary set must stay in insert state while the loaders run, because they store their totals
 * in it. Data missing from the registers is logged as an error and the run goes on, so a file can
 * be saved with logged errors.
 */
#include "planning/CadastroPlanejamento.h"

#include <stdexcept>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "planning/FuncoesInicial.h"
#include "planning/MolduraPlanejamento.h"
#include "planning/PecasPlanejamento.h"
#include "planning/model/CadastroPlanejamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

using namespace planejamento;
using data::DataSet;
using fb::Value;

namespace {

// Strips blanks and tabs at both ends, no other characters. Text made of nothing else comes back
// empty, which is how the checks below recognise a field that was not filled in.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx): "Ação"
// takes 6 bytes and counts as 4. The minimum length of an action's indicator depends on this.
size_t Comprimento(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// A null date gives empty text, so a law without a date is written as its number followed by a
// bare slash.
std::string Ano(const Value& data) { return fb::IsNull(data) ? "" : std::to_string(data::ToDate(data).year); }

const char* MENU_ACOES =
    "Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial";

// One LeisDecretos entry.
void Lei(TXMLCadastroPlanejamento& raiz, const std::string& tipo, const std::string& numero,
         const Value& publicacao, const Value& vigencia, const std::string& descricao) {
    // The element is added before its fields are filled. A null date reaches it as empty text,
    // because DATA_XML returns that for null.
    TXMLLeisDecretos_t l = raiz.LeisDecretos().Add();
    TXMLLegislacaoMunicipalComDatas_t_aux leg = l.Legislacao();
    leg.Tipo(tipo);
    leg.Numero(numero);
    leg.DataPublicacao(DATA_XML(publicacao));
    leg.DataVigencia(DATA_XML(vigencia));
    l.Descricao(descricao);
}

// State of a single run. It keeps references into the PecasPlanejamento it was given, which must
// outlive it.
class Gerador {
  public:
    Gerador(PecasPlanejamento& p, char tipo, const std::string& mes)
        : p_(p), dm_(p.DM()), log_(p.Log()), tipo_(tipo), mes_(mes) {}

    bool Executa();

  private:
    void Cancela() const { p_.VERIFICA_CANCELAMENTO(); }
    void LeisIniciais(TXMLCadastroPlanejamento& raiz);
    void LeisAlteradas(TXMLCadastroPlanejamento& raiz);
    void Programas(TXMLCadastroPlanejamento& raiz);
    void Acoes(TXMLCadastroPlanejamento& raiz);

    PecasPlanejamento& p_;
    TDM& dm_;
    LogGeracao& log_;
    // 'I', 'R' or 'A'; Executa rejects anything else before the other methods read it.
    char tipo_;
    std::string mes_;
    std::string loa_;  // the budget law as "number/year"
};

bool Gerador::Executa() {
    std::string arquivo;
    // The name is settled before the frame is opened or any set is touched, so a wrong mode or
    // quadrimester throws with nothing started.
    switch (tipo_) {
        case 'I':
            arquivo = "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML";
            break;
        case 'R':
            arquivo = "AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML";
            break;
        case 'A': {
            // The third quadrimester's file has always been named without its Q; the court receives it so.
            static const char* quadrimestres[] = {"01QUAD", "02QUAD", "03UAD"};
            // The range check protects the array index below: 2 picks entry 1 and gives
            // "AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML".
            int q = p_.Quadrimestre();
            if (q < 1 || q > 3)
                throw std::invalid_argument("o quadrimestre da atualização não foi informado");
            arquivo = std::string("AUDESP_CADASTRO_PLANEJAMENTO_") + quadrimestres[q - 1] + ".XML";
            break;
        }
        default:
            throw std::invalid_argument(std::string("tipo de cadastro do planejamento inválido: ") + tipo_);
    }
    // Read before the laws are written, since LeisAlteradas uses it both as a query parameter and
    // for comparison. Law 1234 dated in 2023 becomes "1234/2023".
    loa_ = data::ToText(
        dm_.Conexao.Scalar("SELECT FIRST 1 LEI || '/' || EXTRACT(YEAR FROM DTLEI) FROM PARAMORC"));

    MolduraPlanejamento m(p_, Peca::CADASTRO_PLANEJAMENTO, arquivo, "", [this] { Cancela(); });
    TXMLCadastroPlanejamento raiz(m.Raiz());
    if (tipo_ == 'I')
        LeisIniciais(raiz);
    else
        LeisAlteradas(raiz);

    // Append leaves the new summary row in insert state, the state the loaders demand when they
    // store counts and totals. Posting before both have run would make the second one throw.
    DataSet& sumario = dm_.Sumario;
    sumario.Close();
    sumario.CreateDataSet();
    sumario.Append();
    Cancela();
    CARREGA_PROGRAMAS_PPA(dm_, "CADASTRO", tipo_, mes_, p_.Ano);
    Cancela();
    CARREGA_ACOES_CADASTRO(dm_, "CADASTRO", tipo_, mes_, p_.Ano, [this] { Cancela(); });
    sumario.Post();

    // Both methods read what the two loaders left in the shared sets, so they cannot move above
    // the loading.
    Programas(raiz);
    Acoes(raiz);
    Cancela();
    // Reached when nothing threw. Errors that were merely logged do not prevent the save.
    m.SALVA();
    return true;
}

void Gerador::LeisIniciais(TXMLCadastroPlanejamento& raiz) {
    log_.ProgressoSecao(3);
    log_.Insere("Leis/Decretos");
    // The log's error list covers the whole run; remembering its size here lets the closing image
    // reflect this section's errors alone.
    const size_t antes = log_.Erros().size();
    struct Fonte {
        const char* sql;
        const char* descricao;
        const char* ausente;
    };
    // The budget law, the LDO's and the plan's, each as first registered; the plan's law is in force from its
    // publication.
    static const Fonte fontes[] = {
        {"SELECT FIRST 1 LEI, DTLEI, DTPUBLICACAO AS DTPUBL, DTVIGENCIA AS DTVIGE FROM PARAMORC",
         "Lei Orçamentária Anual - Inicial", "MÓDULO ORÇAMENTO: LEI ORÇAMENTÁRIA ANUAL NÃO INFORMADA!"},
        {"SELECT FIRST 1 LEI, DTLEI, DTPUBL, VIGINI AS DTVIGE FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND "
         "TIPO_LANC = "
         "'NV' ORDER BY CODLEI",
         "Lei de Diretrizes Orçamentárias - Inicial", "MÓDULO PPA/LDO: LEI DA LDO NÃO INFORMADA!"},
        {"SELECT FIRST 1 LEI, DTLEI, DTPUBL, DTPUBL AS DTVIGE FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND "
         "TIPO_LANC = "
         "'NV' ORDER BY CODLEI",
         "Plano Plurianual - Inicial", "MÓDULO PPA/LDO: LEI DO PPA NÃO INFORMADA!"},
    };
    int feito = 0;
    for (const Fonte& f : fontes) {
        DataSet ds("", &dm_.Conexao);
        ds.SetCommandText(f.sql);
        ds.Open();
        // A law that is not registered is reported and left out of the XML, and the loop goes on
        // to the next. Progress advances in both cases, so it still reaches 3.
        if (ds.IsEmpty()) {
            log_.Erro(f.ausente);
        } else {
            Lei(raiz, "03", ds["LEI"].AsString() + "/" + Ano(ds["DTLEI"].AsValue()), ds["DTPUBL"].AsValue(),
                ds["DTVIGE"].AsValue(), f.descricao);
        }
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(log_.Erros().size() > antes ? IMAGEM_ERRO : IMAGEM_GERADO);
}

// Writes the laws of a resend or of a quadrimester. A resend takes the rows marked in
// LEGIS_AUDESP; an update gathers laws and decrees from several tables in one query. Finding no
// rows is not an error here.
void Gerador::LeisAlteradas(TXMLCadastroPlanejamento& raiz) {
    DataSet ds("", &dm_.Conexao);
    // Stays false for a resend, whose query has no PARTE column.
    bool primeiro = false;
    if (tipo_ == 'R') {
        ds.SetCommandText(
            "SELECT TIPO, NUMERO, ANO, DTPUBL, DTVIGE, DESCRICAO FROM LEGIS_AUDESP WHERE REENVIO = 'S' ORDER "
            "BY ANO, "
            "NUMERO");
    } else {
        // Month "08" of 2024, for example, gives 1 May to 31 August 2024, both ends included by
        // the BETWEEN conditions.
        fb::Date inicio, fim;
        PERIODO_QUADRIMESTRE(mes_, p_.Ano, inicio, fim);
        // The first quadrimester differs in more than part 4. Part 1 takes its dates from the law
        // and no description, so UNION merges several decrees under one law into one row; later
        // quadrimesters use each decree's date and history, so the same law can appear more than
        // once. Part 3 drops its lower bound, so plan changes from before January are included
        // too.
        primeiro = mes_ == "04";
        // PARTE: 1 the laws that authorised the quadrimester's decrees (not the budget law, not a plan law),
        // 2 the decrees, 3 the plan's change laws, 4 (first quadrimester) the plan's own law.
        std::string sql =
            "SELECT 1 AS PARTE, D.LEI AS NUMERO, EXTRACT(YEAR FROM D.DTLEI) AS ANO, " +
            std::string(primeiro
                            ? "D.DTLEI AS DTPUBL, D.DTLEI AS DTVIGE, CAST(NULL AS VARCHAR(250)) AS DESCRICAO "
                            : "D.DTLAN AS DTPUBL, D.DTLAN AS DTVIGE, D.HISTORICO AS DESCRICAO ") +
            "FROM CADDECRETO D WHERE D.DTLAN BETWEEN :INI AND :FIM AND TRIM(COALESCE(D.LEI, '')) <> '' "
            "AND (D.LEI || '/' || EXTRACT(YEAR FROM D.DTLEI)) IS DISTINCT FROM :LOA "
            "AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO C WHERE C.LEI = D.LEI AND EXTRACT(YEAR FROM C.DTLEI) "
            "= "
            "EXTRACT(YEAR FROM D.DTLEI)) "
            "UNION SELECT 2, D.DECRETO, EXTRACT(YEAR FROM D.DTLAN), D.DATAPUB, D.DTLAN, D.HISTORICO FROM "
            "CADDECRETO D "
            "WHERE D.DTLAN BETWEEN :INI AND :FIM "
            "UNION SELECT 3, C.LEI, EXTRACT(YEAR FROM C.DTLEI), C.DTPUBL, C.DTINIALT, SUBSTRING(C.JUSTIFICA "
            "FROM 1 FOR "
            "250) FROM PPA_CADASTRO C WHERE C.MODULO = 'ALT' AND C.DTINIALT <= :FIM " +
            std::string(primeiro ? "" : "AND C.DTINIALT >= :INI ") +
            "AND (C.LEI || '/' || EXTRACT(YEAR FROM C.DTLEI)) IS DISTINCT FROM :LOA " +
            std::string(
                primeiro ? "UNION SELECT 4, C.LEI, EXTRACT(YEAR FROM C.DTLEI), C.DTPUBL, C.DTPUBL, NULL FROM "
                           "PPA_CADASTRO C WHERE C.MODULO = 'PPA' "
                         : "") +
            "ORDER BY 3, 2";
        ds.SetCommandText(sql);
        ds.SetParam("INI", inicio);
        ds.SetParam("FIM", fim);
        // An unknown budget law is passed as null. With IS DISTINCT FROM, a null parameter differs
        // from every non-null law number, so no such law is dropped; a plain <> would yield
        // unknown and discard them all.
        ds.SetParam("LOA", loa_.empty() ? Value() : Value(loa_));
    }
    ds.Open();
    log_.ProgressoSecao(ds.RecordCount());
    log_.Insere("Legislacao");
    int feito = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::string tipo, descricao;
        if (tipo_ == 'R') {
            tipo = PRIMEIROS(ds["TIPO"].AsString(), 2);
            descricao = ds["DESCRICAO"].AsString();
        } else {
            // Part 2, the decrees, is coded "06" and the law parts "03". The fixed descriptions
            // fill in for parts 1 and 4 of the first quadrimester, where the query returns null.
            int64_t parte = ds["PARTE"].AsInteger();
            tipo = parte == 2 ? "06" : "03";
            descricao = parte == 1 && primeiro ? "Alteração do Orçamento Inicial"
                        : parte == 4           ? "Lei Inicial do Plano Plurianual"
                                               : ds["DESCRICAO"].AsString();
        }
        // Resent rows, decrees and the plan's own law can still match loa_ here; the query has
        // already removed the budget law from parts 1 and 3.
        const std::string numero = ds["NUMERO"].AsString(), ano = ds["ANO"].AsString();
        // The budget law keeps the text it has in the budget parameters.
        const std::string texto = numero + "/" + ano == loa_ ? loa_ : NUMERO_LEI(numero, ano);
        Lei(raiz, tipo, texto, ds["DTPUBL"].AsValue(), ds["DTVIGE"].AsValue(), descricao);
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(IMAGEM_GERADO);
}

// Writes one Programa per row of CdsPrograma, with its indicators nested inside. Type and
// classification come from TABPROGRAMA, which is opened once and searched in memory instead of
// being queried for every program.
void Gerador::Programas(TXMLCadastroPlanejamento& raiz) {
    DataSet& programas = dm_.CdsPrograma;
    log_.ProgressoSecao(programas.RecordCount());
    log_.Insere("Programa");
    const size_t antes = log_.Erros().size();
    DataSet CdsFindProg("CdsFindProg", &dm_.Conexao);
    CdsFindProg.SetCommandText("SELECT * FROM TABPROGRAMA");
    CdsFindProg.Open();
    CdsFindProg.SetIndexFieldNames("PROGRAMA");
    int feito = 0;
    for (programas.First(); !programas.Eof(); programas.Next()) {
        Cancela();
        log_.Imagem(IMAGEM_PREENCHENDO);
        const std::string programa = programas["PROGRAMA"].AsString();
        const std::string nome = programas["NOMEPROGRAMA"].AsString();
        TXMLPrograma_t pr = raiz.Programa().Add();
        pr.NumeroPrograma(programa);
        if (CdsFindProg.Locate("PROGRAMA", {programa})) {
            // "A" becomes "1" and any other non-blank type "2". A blank type is logged and its
            // element is not set.
            const std::string tipo = Trim(CdsFindProg["TIPO"].AsString());
            if (!tipo.empty())
                pr.TipoPrograma(tipo == "A" ? "1" : "2");
            else
                log_.Erro("Tipo do Programa nº " + programa + " inválido!!!");
            // Unlike the type, a missing classification is still written, as "0", besides being
            // logged.
            const std::string classif = CdsFindProg["CLASSIF"].AsString();
            if (!Trim(classif).empty()) {
                pr.ClassificacaoPrograma(classif);
            } else {
                log_.Erro("Classificação do Programa nº " + programa + " não informado!!!");
                log_.Erro(
                    "Entre no Módulo PPA/LDO clique no \"Menu Tabelas Auxiliares > 5 - Programas\" e efetue "
                    "o "
                    "acerto!!!");
                pr.ClassificacaoPrograma("0");
            }
        } else {
            log_.Erro("Tipo do Programa nº " + programa + " não encontrado!!!");
        }
        // The cut to 100 characters applies to the original text, before accents are removed.
        pr.NomePrograma(REMOVE_ACENTOS(PRIMEIROS(nome, 100)));
        const std::string objetivo = REMOVE_ACENTOS(PRIMEIROS(programas["OBJETIVO"].AsString(), 300));
        pr.ObjetivoPrograma(objetivo);
        // The field has already been written at this point, blank or not. The test looks at the
        // converted text, so an objective that conversion leaves blank also counts as missing.
        if (Trim(objetivo).empty())
            log_.Erro("MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:" + programa + "-" + nome);
        const std::string justificativa =
            REMOVE_ACENTOS(PRIMEIROS(programas["JUSTIFICATIVA"].AsString(), 1000));
        pr.JustificativaPrograma(justificativa);
        if (Trim(justificativa).empty())
            log_.Erro("MÓDULO PPA:JUSTIFICATIVA DO PROGRAMA NÃO INFORMADO - PROGRAMA:" + programa + "-" +
                      nome);

        // The indicators are loaded into a shared set that every call empties, so they must be
        // written before the next program. A resend asks for mode 'A'; with no month, the loader
        // then falls back to the start of the exercise.
        const int64_t codprog = programas["CODPROG"].AsInteger();
        if (tipo_ == 'I')
            CARREGA_METAS_PPA(dm_, "CADASTRO", codprog, 'I', "", "");
        else
            CARREGA_METAS_PPA(dm_, "CADASTRO", codprog, 'A', mes_, p_.Ano);
        DataSet& metas = dm_.CdsMetasPPA;
        // The loader discards indicators whose values are all zero, so this error also covers a
        // program that has indicators but no figures. One blank Indicador is written in their
        // place, and the loop below then runs zero times.
        if (metas.IsEmpty()) {
            log_.Erro("MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA " + programa);
            TXMLIndicador_t ind = pr.Indicador().Add();
            ind.NomeIndicador("");
            ind.UnidadeMedida("");
        }
        for (metas.First(); !metas.Eof(); metas.Next()) {
            TXMLIndicador_t ind = pr.Indicador().Add();
            ind.NomeIndicador(REMOVE_ACENTOS(PRIMEIROS(metas["INDICADOR"].AsString(), 100)));
            ind.UnidadeMedida(REMOVE_ACENTOS(PRIMEIROS(metas["UNIDADEMEDIDA"].AsString(), 100)));
        }
        log_.AvancaSecao(++feito);
        log_.ProcessaMensagens();
    }
    log_.Imagem(log_.Erros().size() > antes ? IMAGEM_ERRO : IMAGEM_GERADO);
}

// Writes one Acao per row of CdsAcao, where the loader has already kept a single row per PROJATIV.
void Gerador::Acoes(TXMLCadastroPlanejamento& raiz) {
    DataSet& acoes = dm_.CdsAcao;
    log_.ProgressoSecao(acoes.RecordCount());
    log_.Insere("Ações");
    log_.Imagem(IMAGEM_PREENCHENDO);
    const size_t antes = log_.Erros().size();
    for (acoes.First(); !acoes.Eof(); acoes.Next()) {
        Cancela();
        const std::string projativ = acoes["PROJATIV"].AsString();
        const std::string indicador = acoes["INDICADOR"].AsString(),
                          unidade = acoes["UNIDADEMEDIDA"].AsString();
        TXMLAcaoCad_t a = raiz.Acao().Add();
        TXMLAcaoGoverno_t_gen governo = a.AcaoGoverno();
        governo.NumeroAcao(projativ);
        governo.TipoAcao(acoes["TIPOACAO"].AsString());
        a.NomeAcao(REMOVE_ACENTOS(acoes["NOME"].AsString()));
        // Both the original and the converted text are kept: the first is quoted in messages and
        // tells a field that was never filled from one that conversion emptied.
        const std::string meta = REMOVE_ACENTOS(indicador);
        a.MetaAcao(meta);
        // Three separate faults: too short ("Km" has 2 characters, below the minimum of 5), blank
        // after conversion though the original was not, and never filled in. The element keeps the
        // converted text in all three.
        const std::string i = Trim(meta);
        if (!i.empty() && Comprimento(i) < 5)
            log_.Erro("ERRO: Indicador da Ação (" + indicador + ") deve possuir no mínimo 5 caracteres!" +
                      MENU_ACOES + " e informe outro indicador para o (Projativ " + projativ + ")");
        else if (i.empty() && !Trim(indicador).empty())
            log_.Erro("ERRO: Indicador da Ação inválido(" + indicador + ")!" + MENU_ACOES +
                      " e informe outro indicador para o (Projativ " + projativ + ")");
        else if (i.empty())
            log_.Erro(std::string("ERRO: Indicador da Ação não pode ser vazio! ") + MENU_ACOES +
                      " - (Projativ " + projativ + ")");
        // The same check as for the indicator, but without a minimum length.
        const std::string medida = REMOVE_ACENTOS(unidade);
        a.UnidadeMedidaAcao(medida);
        if (Trim(medida).empty()) {
            if (!Trim(unidade).empty())
                log_.Erro("ERRO: Unidade de Medida da Ação inválido(" + unidade + ")!" + MENU_ACOES +
                          " e informe outra Unidade de Medida para o Projativ " + projativ);
            else
                log_.Erro(std::string("ERRO: Unidade de Medida da Ação não pode ser vazio! ") + MENU_ACOES +
                          " - (Projativ " + projativ + ")");
        }
    }
    log_.Imagem(log_.Erros().size() > antes ? IMAGEM_ERRO : IMAGEM_GERADO);
}

}  // namespace

bool CadastroPlanejamento::CADASTRO_PLANEJAMENTO(PecasPlanejamento& p, char TIPO, const std::string& MES) {
    return Gerador(p, TIPO, MES).Executa();
}
