/*
 * Builds and saves the initial budget-law document of one exercise. Executa first adjusts the
 * budget tables, then opens the document frame, fills in the law, the summary and the programs,
 * and saves last. The sections share the data module's datasets, so their order matters: the
 * summary step runs the loaders before the program step walks the program and action sets. Data
 * problems become findings in the log and the document is still saved, while an exception skips
 * the save and makes the run return false. The free functions at the end relate the LDO's year to
 * the plan's years.
 */
#include "planning/LOAPlanejamento.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "planning/FuncoesInicial.h"
#include "planning/FuncoesLOA.h"
#include "planning/MolduraPlanejamento.h"
#include "planning/OrcamentoLOA.h"
#include "planning/PecasPlanejamento.h"
#include "planning/model/LOAInicial.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace planejamento;
using data::DataSet;
using fb::Value;

namespace {

// Strips spaces and tabs only, at both ends. A blank string gives an empty one; the early return
// is needed because the length calculation below requires at least one other character. For "  A "
// both positions are 2, so the length is 2 - 2 + 1 = 1 and the result is "A".
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Serves programs and actions alike, so the current row of either dataset must carry ORGAO, UO and
// UE.
void Entidade(TXMLEntidadeOrcamentaria_t_gen e, DataSet& ds) {
    e.Orgao(ds["ORGAO"].AsInteger());
    e.UO(ds["UO"].AsInteger());
    e.UE(ds["UE"].AsInteger());
}

// State of a single run. It keeps references into the PecasPlanejamento it is given, which must
// therefore outlive it; LOA_INICIAL uses it as a temporary for exactly one Executa.
class Gerador {
  public:
    explicit Gerador(PecasPlanejamento& p) : p_(p), dm_(p.DM()), log_(p.Log()) {}
    bool Executa();

  private:
    void Lei(TXMLLOAConteudo_t& c);
    void Sumario(TXMLLOAConteudo_t& c);
    void Programas(TXMLLOAConteudo_t& c);
    template <class P>
    void UmPrograma(P pr, bool continuado, const std::string& programa, bool& erro);

    PecasPlanejamento& p_;
    TDM& dm_;
    LogGeracao& log_;
    std::string campo_;  // the LDO's year within the plan: "ANO1" to "ANO4", anything else outside it
};

bool Gerador::Executa() {
    campo_ = CAMPO_ANO_PPA(dm_, "CAMPO");
    log_.ArquivoAtual(ARQUIVO_PECA(Peca::LOA_INICIAL, p_.Ano, 0));
    dm_.UI().ProcessMessages();
    try {
        // Both corrections write to the budget tables and so come before the sections that read
        // them. The result is ignored on purpose of flow: false also means there was nothing to
        // deduct, and a refused write reaches the findings through the log passed in.
        DEDUCOES_RECEITA(dm_, p_.Ano, &log_);
        CORRIGE_RESERVA_CONTINGENCIA(dm_);
        log_.ProgressoSecao(1);
        // The frame owns the document that raiz and conteudo write into, so it has to stay in
        // scope until SALVA.
        MolduraPlanejamento m(p_, Peca::LOA_INICIAL);
        TXMLLOAInicial_t raiz(m.Raiz());
        TXMLLOAConteudo_t conteudo = raiz.LOAConteudo();
        Lei(conteudo);
        Sumario(conteudo);
        Programas(conteudo);

        // Budget lines whose functional code the LDO does not hold.
        DataSet& aux = dm_.CdsAux;
        aux.Close();
        aux.SetCommandText(
            "SELECT D.FICHA, D.EMPRESA, D.CODLO, D.CFPRO, D.CATEC FROM DESORC D WHERE NOT EXISTS (SELECT 1 "
            "FROM "
            "PPA_ACOES A JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG WHERE P.LDO = 'S' AND A.EMPRESA = "
            "D.EMPRESA AND A.PODER = D.PODER AND A.ORGAO = D.ORGAO AND A.UNIDADE = D.UNIDADE AND A.PROJATIV "
            "= "
            "D.PROJATIV AND A.FUNCAO = D.FUNCAO AND A.SUBFUNCAO = D.SUBFUNCAO AND P.PROGRAMA = D.PROGRAMA) "
            "ORDER "
            "BY D.FICHA");
        aux.ClearParams();
        aux.Open();
        // Each unmatched line is only reported. The loop neither stops the run nor changes the
        // result, so Executa can return true with findings in the log.
        for (aux.First(); !aux.Eof(); aux.Next())
            log_.Erro("ERRO: Funcional da Ficha: " + aux["FICHA"].AsString() +
                      " (Empresa: " + aux["EMPRESA"].AsString() + ", " + "CODLO: " + aux["CODLO"].AsString() +
                      ", CFPRO: " + aux["CFPRO"].AsString() + ") não consta na LDO do exercício!!! ");
        m.SALVA();
        return true;
    } catch (const std::exception& e) {
        // The cancel request, which the budget programs' load polls, ends up here too: reported like any
        // other error, no file; the request stays pending, so the run ends as cancelled after this item.
        log_.Imagem(IMAGEM_ERRO);
        log_.Erro(std::string("ERRO: ") + e.what());
        MOSTRA_ERRO_GERACAO(dm_, std::current_exception());
        return false;
    }
}

void Gerador::Lei(TXMLLOAConteudo_t& c) {
    DataSet& q = dm_.QrGeral;
    q.Close();
    // Number and year are joined in the query: law 1234 dated in 2024 gives "1234/2024". Only the
    // first row is used.
    q.SetCommandText("SELECT LEI || '/' || EXTRACT(YEAR FROM DTLEI) AS LEI FROM PARAMORC");
    q.ClearParams();
    q.Open();
    // Without a row the law element is left out and a finding is logged, but Executa carries on
    // with the summary and the programs.
    if (q.IsEmpty()) {
        log_.Insere("Leis/Decretos");
        log_.Erro("ERRO: Lei da LOA não cadastrada!");
        log_.Imagem(IMAGEM_ERRO);
        return;
    }
    const std::string lei = q["LEI"].AsString();
    log_.Insere("Lei: " + lei);
    log_.Imagem(IMAGEM_GERADO);
    TXMLLegislacaoMunicipal_t_aux l = c.Legislacao().Add();
    l.Tipo("03");
    l.Numero(lei);
}

void Gerador::Sumario(TXMLLOAConteudo_t& c) {
    DataSet& s = dm_.Sumario;
    s.Close();
    s.CreateDataSet();
    s.Append();
    // The single totals row is still being inserted while both loaders run, and it is posted only
    // after them. The action total starts from an explicit zero, so it holds a number before the
    // action loader is called.
    s["TOTALACAO"] = 0.0;
    CARREGA_PROGRAMAS_LOA(dm_, [this] { p_.VERIFICA_CANCELAMENTO(); });
    CARREGA_ACOES_LOA(dm_);
    s.Post();
    log_.ProgressoSecao(1);
    log_.Insere("SumarioLOA");
    TXMLSumarioLOA_t sum = c.SumarioLOA();
    sum.QuantidadeProgramas(static_cast<int>(s["QTDPROGRAMAS"].AsFloat()));
    sum.DespesaTotalProgramas(VALOR_PLANO(s["TOTALPROGRAMA"].AsFloat()));
    sum.DespesaTotalAcoes(VALOR_PLANO(s["TOTALACAO"].AsFloat()));
    log_.Imagem(IMAGEM_GERADO);
}

// Runs the checks on the whole budget first, then writes one element per row of CdsPrograma. The
// flag erro gathers every finding on the way and only decides the image at the end; no finding
// here keeps a program out.
void Gerador::Programas(TXMLLOAConteudo_t& c) {
    DataSet& programas = dm_.CdsPrograma;
    log_.ProgressoSecao(programas.RecordCount());
    log_.Insere("ProgramaLOA");
    bool erro = false;

    DataSet& q = dm_.qrAtualiza;
    q.Close();
    // DISTINCT gives one finding per program, however many budget lines use it.
    q.SetCommandText(
        "SELECT DISTINCT D.PROGRAMA FROM DESORC D WHERE NOT EXISTS (SELECT 1 FROM PPA_PROGRAMA P WHERE "
        "P.PROGRAMA = D.PROGRAMA AND P.LDO = 'S') ORDER BY D.PROGRAMA");
    q.ClearParams();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string pr = q["PROGRAMA"].AsString();
        erro = true;
        log_.Erro(
            "LOA->PROGRAMA " + pr +
            " NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS DO PPA E IMPORTE PARA "
            "A LDO!(PROGRAMA " +
            pr + ")");
    }
    // A budget program without a register row gets no element, though its amounts count in the summary.
    q.Close();
    q.SetCommandText(PROGRAMAS_SEM_CADASTRO_SQL());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        erro = true;
        log_.Erro(
            "LOA->PROGRAMA " + q["PROGRAMA"].AsString() +
            " SEM CADASTRO NA TABELA DE PROGRAMAS! SEUS VALORES ESTÃO NO SUMÁRIO, MAS O PROGRAMA NÃO FOI "
            "ENVIADO!");
    }
    const std::string fora = ANO_LDO_FORA_DO_PPA(dm_);
    if (!fora.empty()) {
        erro = true;
        log_.Erro(fora);
    }

    // Opened once and searched again for each program below, by the program code it is indexed on.
    DataSet CdsFindProg("CdsFindProg", &dm_.Conexao);
    CdsFindProg.SetCommandText("SELECT * FROM TABPROGRAMA");
    CdsFindProg.Open();
    CdsFindProg.SetIndexFieldNames("PROGRAMA");
    int feito = 0;
    for (programas.First(); !programas.Eof(); programas.Next()) {
        const std::string programa = programas["PROGRAMA"].AsString();
        std::string tipo;
        if (!CdsFindProg.Locate("PROGRAMA", {programa})) {
            log_.Erro("Tipo do Programa n.º " + programa + " não encontrado!!!");
            erro = true;
        } else {
            tipo = Trim(CdsFindProg["TIPO"].AsString());
            if (tipo.empty()) {
                log_.Erro("Tipo do Programa n.º " + programa + " inválido!!!");
                erro = true;
            }
        }
        // Only type "A" goes to the non-continued list. Any other type does not, and neither does
        // a missing or blank one: tipo is then empty, the finding is already logged, and the
        // program is written as a continued one.
        if (tipo == "A")
            UmPrograma(c.ProgramaNaoContinuado().Add(), false, programa, erro);
        else
            UmPrograma(c.ProgramaContinuadoAnual().Add(), true, programa, erro);
        log_.AvancaSecao(++feito);
    }
    dm_.CdsDadosAcao.ClearFilter();
    log_.Imagem(erro ? IMAGEM_ERRO : IMAGEM_GERADO);
}

// A template because the two program lists have different element types that offer the same child
// elements. CdsPrograma must stand on the program's row, since the entity and the yearly cost are
// read from its current record.
template <class P>
void Gerador::UmPrograma(P pr, bool continuado, const std::string& programa, bool& erro) {
    DataSet& programas = dm_.CdsPrograma;
    pr.CodigoPrograma(programa);
    Entidade(pr.EntidadeOrcamentaria(), programas);
    pr.CustoAnualPrograma(VALOR_PLANO(programas["TOTALPROG"].AsFloat()));

    // The goals are loaded again for each program, with 1 January of the exercise as the date: for
    // "2025" that is 2025-01-01. A year that does not start with a number makes stoi throw, which
    // ends the run in Executa's catch.
    CARREGA_METAS_PROGRAMA(dm_, programa, fb::Date{std::stoi(p_.Ano), 1, 1});
    const std::pair<const char*, const char*> colunas = COLUNAS_INDICADOR(campo_, continuado);
    const char* recente = colunas.first;
    const char* futuro = colunas.second;
    DataSet& metas = dm_.CdsMetasPPA;
    // Writes one indicator from the current goal row, or a placeholder when vazio is set, in which
    // case no field of metas is read. Either way an empty name is a finding, so a goal row without
    // a name is reported just like a program without goals.
    auto indicador = [&](bool vazio) {
        TXMLIndicadorAnualLoaIni_t ind = pr.IndicadorAnual().Add();
        const std::string nome = vazio ? std::string() : metas["INDICADOR"].AsString();
        ind.NomeIndicador(REMOVE_ACENTOS(nome));
        ind.IndiceRecente(vazio ? "0" : INDICE_PLANO(metas[recente], 10));
        ind.IndiceFuturo(vazio ? "0" : INDICE_PLANO(metas[futuro], 10));
        if (nome.empty()) {
            log_.Erro(
                "ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu PPA > 03 - "
                "Programas "
                "e informe!(Programa " +
                programa + ")");
            erro = true;
        }
    };
    // A program without goals still gets one indicator, with an empty name and "0" for both
    // indices, plus its finding. The loop below then has no rows to visit.
    if (metas.IsEmpty()) indicador(true);
    for (metas.First(); !metas.Eof(); metas.Next()) indicador(false);

    DataSet& acoes = dm_.CdsDadosAcao;
    // The filter keeps its own copy of the program code and narrows the shared action set to this
    // program. It is cleared after the loop so that later readers see all actions again.
    acoes.SetFilter([programa](DataSet& ds) { return ds["PROGRAMA"].AsString() == programa; });
    for (acoes.First(); !acoes.Eof(); acoes.Next()) {
        TXMLAcaoDoProgramaLOA_t a = pr.AcaoDoProgramaLOA().Add();
        Entidade(a.EntidadeOrcamentaria(), acoes);
        a.FuncaoGoverno(p_.VALIDA_FUNCAO("LOA", acoes["FUNCAO"].AsString()));
        a.SubfuncaoGoverno(acoes["SUBFUNCAO"].AsString());
        a.CodigoAcao(p_.VALIDA_ACAO("LOA", acoes["PROJATIV"].AsString()));
        TXMLMFCF_t mf = a.MFCFAno();
        mf.QuantidadeMetaFisica(VALOR_PLANO(acoes["META1"].AsFloat()));
        mf.ValorCustoFinanceiro(VALOR_PLANO(acoes["VALOR1"].AsFloat()));
    }
    acoes.ClearFilter();
}

}  // namespace

std::string ANO_LDO_FORA_DO_PPA(TDM& dm) {
    // The same laws as CAMPO_ANO_PPA, which places the columns: the finding and the file never disagree.
    const std::optional<LEI_BASE_PPA> ldo = LEI_BASE(dm, "LDO");
    const std::optional<LEI_BASE_PPA> ppa = LEI_BASE(dm, "PPA");
    const char* consequencia =
        " Os índices dos programas continuados foram tomados do índice recente e do índice final do PPA.";
    std::string falta;
    // The two laws are checked separately and their texts appended, so one finding can name both.
    // The years are dereferenced only after this, when both are known to be present.
    if (!ldo)
        falta += " A LDO não está cadastrada no Módulo PPA/LDO!";
    else if (!ldo->ANOINI)
        falta += " A LDO cadastrada no Módulo PPA/LDO está sem o ano inicial!";
    if (!ppa)
        falta += " O PPA não está cadastrado no Módulo PPA/LDO!";
    else if (!ppa->ANOINI)
        falta += " O PPA cadastrado no Módulo PPA/LDO está sem o ano inicial!";
    if (!falta.empty()) return "ERRO:" + falta + consequencia;
    const int64_t a = *ldo->ANOINI, i = *ppa->ANOINI;
    // The plan spans four years, both ends included. With a plan starting in 2022, an LDO of 2025
    // passes (2025 <= 2022 + 3), while 2026 is reported as outside "2022 a 2025".
    if (a >= i && a <= i + 3) return {};
    return "ERRO: O ano da LDO (" + std::to_string(a) + ") não está entre os anos do PPA (" +
           std::to_string(i) + " a " + std::to_string(i + 3) + ")!" + consequencia;
}

bool LOAPlanejamento::LOA_INICIAL(PecasPlanejamento& p) { return Gerador(p).Executa(); }

// The names returned are string literals, so the pair stays valid after campo is gone.
std::pair<const char*, const char*> COLUNAS_INDICADOR(const std::string& campo, bool continuado) {
    if (continuado) {
        if (campo == "ANO1") return {"INDICER", "ANO1"};
        if (campo == "ANO2") return {"ANO1", "ANO2"};
        if (campo == "ANO3") return {"ANO2", "ANO3"};
        if (campo == "ANO4") return {"ANO3", "ANO4"};
    }
    return {"INDICER", "INDICEF"};
}
