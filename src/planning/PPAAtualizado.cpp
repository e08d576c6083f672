/*
 * Builds the XML of the PPA as updated for one quadrimester and reports how it went through the
 * shared log. PPA_ATUAL wraps a Gerador, whose Executa works out the period, opens the frame,
 * fills the laws, summary, programs and revenues in that order, and saves last. Programas and
 * Receitas walk sets of the shared TDM without loading them, so they have to follow Sumario, where
 * those loads are called. Missing register data is logged and replaced by zeros or blanks, so the
 * file is still completed, while an exception ends it before the save.
 */
#include "planning/PPAAtualizado.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "model/Documento.h"
#include "planning/FuncoesInicial.h"
#include "planning/FuncoesPPA.h"
#include "planning/MolduraPlanejamento.h"
#include "planning/PecasPlanejamento.h"
#include "planning/model/PPAAtualizado.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace planejamento;
using data::DataSet;

namespace {

// Gives the program set its order back however the walk ends.
class OrdemProgramas {
  public:
    // The old index name and field list are both read in the initializers, before the body
    // replaces the order.
    explicit OrdemProgramas(DataSet& ds) : ds_(ds), nome_(ds.IndexName()), campos_(ds.IndexFieldNames()) {
        ds_.SetIndexFieldNames("PROGRAMA");
    }
    // A named index takes precedence; the field list is put back only when no name was in use, and
    // an empty list then clears the order.
    ~OrdemProgramas() {
        if (!nome_.empty())
            ds_.SetIndexName(nome_);
        else
            ds_.SetIndexFieldNames(campos_);
    }
    // A copy would restore the order a second time, possibly in the middle of a walk.
    OrdemProgramas(const OrdemProgramas&) = delete;
    OrdemProgramas& operator=(const OrdemProgramas&) = delete;

  private:
    // Held by reference, so the set has to outlive this object.
    DataSet& ds_;
    std::string nome_, campos_;
};

class Gerador {
  public:
    Gerador(PecasPlanejamento& p, const std::string& mes) : p_(p), dm_(p.DM()), log_(p.Log()), mes_(mes) {}
    void Executa();

  private:
    void Leis(TXMLPPAConteudoAtualizado_t c);
    void Sumario(TXMLPPAConteudoAtualizado_t c);
    void Programas(TXMLPPAConteudoAtualizado_t c);
    void Receitas(TXMLPPAConteudoAtualizado_t c);

    PecasPlanejamento& p_;
    TDM& dm_;
    LogGeracao& log_;
    std::string mes_;
    // Set by Executa before any section runs; Leis uses the end date to choose the laws.
    fb::Date inicio_, fim_;
};

void Gerador::Executa() {
    // An empty or unknown month stops here, before the frame exists. PPA_ATUAL turns the exception
    // into a logged error and a false result.
    if (!PERIODO_QUADRIMESTRE(mes_, p_.Ano, inicio_, fim_))
        throw std::invalid_argument("o quadrimestre da atualização não foi informado");
    MolduraPlanejamento m(p_, Peca::PPA_ATUALIZADO, {}, mes_);
    TXMLPPAAtualizado_t raiz(m.Raiz());
    TXMLPPAConteudoAtualizado_t c = raiz.PPAConteudoAtualizado();
    Leis(c);
    Sumario(c);
    Programas(c);
    Receitas(c);
    // Reached only if no section threw, so a half-filled document is not saved.
    m.SALVA();
}

void Gerador::Leis(TXMLPPAConteudoAtualizado_t c) {
    DataSet ds("", &dm_.Conexao);
    // Alterations count only if they began by the end of the quadrimester, while the laws of the
    // PPA itself have no date limit. UNION also drops repeated pairs of number and date, so a law
    // registered under both modules is written once.
    ds.SetCommandText(
        "SELECT LEI, DTLEI FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND DTINIALT <= :FIM UNION SELECT LEI, "
        "DTLEI "
        "FROM PPA_CADASTRO WHERE MODULO = 'PPA'");
    ds.SetParam("FIM", fim_);
    ds.Open();
    struct Lei {
        int ano;
        std::string numero;  // as written
        bool semNumero, semData;
        std::string lei;
    };
    std::vector<Lei> leis;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        Lei l{};
        l.lei = ds["LEI"].AsString();
        l.semNumero = l.lei.empty();
        l.semData = ds["DTLEI"].IsNull();
        // Year 0 marks a law without a date and sorts it ahead of the dated ones.
        l.ano = l.semData ? 0 : data::ToDate(ds["DTLEI"].AsValue()).year;
        // A law without a number still gets an entry, such as "0/2024" when Ano is 2024. A number
        // typed without digits makes NUMERO_LEI throw, which ends the whole file.
        if (l.semNumero)
            l.numero = "0/" + p_.Ano;
        else
            l.numero = NUMERO_LEI(l.lei, l.semData ? p_.Ano : std::to_string(l.ano));
        leis.push_back(l);
    }
    // By year and number, so that the file is the same at every run.
    std::stable_sort(leis.begin(), leis.end(), [](const Lei& a, const Lei& b) {
        if (a.ano != b.ano) return a.ano < b.ano;
        // This compares text, which agrees with numeric order while the numbers are padded to the
        // same width: "0012/2021" comes before "0100/2021".
        return a.numero < b.numero;
    });
    log_.ProgressoSecao(static_cast<int>(leis.size()));
    log_.Insere("Legislacao");
    log_.Imagem(IMAGEM_GERADO);
    bool erro = false;
    int feito = 0;
    for (const Lei& l : leis) {
        auto leg = c.Legislacao().Add();
        leg.Tipo("03");
        // The number is tested first, so a law lacking both number and date yields a single
        // message. Either way the entry is written below.
        if (l.semNumero) {
            log_.Erro(
                "ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - "
                "Lei "
                "do PPA e informe!");
            erro = true;
        } else if (l.semData) {
            log_.Erro("ERRO: A data da Lei nº " + l.lei +
                      " do PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e "
                      "informe!");
            erro = true;
        }
        leg.Numero(l.numero);
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(erro ? IMAGEM_ERRO : IMAGEM_GERADO);
}

void Gerador::Sumario(TXMLPPAConteudoAtualizado_t c) {
    DataSet& s = dm_.Sumario;
    s.Close();
    s.CreateDataSet();
    // The new row stays open while the three loaders run and is posted after them; the totals
    // written below are read from it.
    s.Append();
    CARREGA_PROGRAMAS_PPA(dm_, "PPA", 'A', mes_, p_.Ano);
    CARREGA_EXECUCAO_ACOES_PPA(dm_, "PPA", 'A', mes_, p_.Ano);
    CARREGA_RECEITAS_PPA(dm_);
    s.Post();
    log_.ProgressoSecao(4);
    log_.Insere("Sumario");
    log_.Imagem(IMAGEM_PREENCHENDO);
    TXMLSumarioPPAAT_t su = c.SumarioPPA();
    // The count is read as a float, so it is rounded: 11.9999999 gives 12, where a plain cast
    // would give 11.
    su.QuantidadeProgramas(static_cast<int64_t>(std::llround(s["QTDPROGRAMAS"].AsFloat())));
    log_.AvancaSecao(1);
    su.PrevisaoTotalReceitas(VALOR_PLANO(s["TOTALRECEITA"].AsFloat()));
    log_.AvancaSecao(2);
    su.DespesaTotalProgramas(VALOR_PLANO(s["TOTALPROGRAMA"].AsFloat()));
    log_.AvancaSecao(3);
    su.DespesaTotalAcoes(VALOR_PLANO(s["TOTALACAO"].AsFloat()));
    log_.AvancaSecao(4);
    log_.Imagem(IMAGEM_GERADO);
}

void Gerador::Programas(TXMLPPAConteudoAtualizado_t c) {
    DataSet& programas = dm_.CdsPrograma;
    DataSet& acoes = dm_.CdsDadosAcao;
    OrdemProgramas ordem(programas);
    log_.ProgressoSecao(programas.RecordCount());
    log_.Insere("ProgramaPPA");
    // The entity and unit lookups log their failures and just return 0. Comparing the number of
    // findings before and after the walk is how this section learns that one failed.
    const size_t antes = log_.Erros().size();
    int feito = 0;
    static const char* metas[] = {"META1", "META2", "META3", "META4"};
    static const char* valores[] = {"VALOR1", "VALOR2", "VALOR3", "VALOR4"};
    for (programas.First(); !programas.Eof(); programas.Next()) {
        const std::string programa = programas["PROGRAMA"].AsString();
        const std::string nome = programas["NOMEPROGRAMA"].AsString();
        const std::string local = programas["LOCAL"].AsString();
        auto pr = c.ProgramaContinuado().Add();
        pr.CodigoPrograma(programa);
        auto ent = pr.EntidadeOrcamentaria();
        // The place code holds both levels: for "020301" the UO is looked up as "0203" and the UE
        // as "020301".
        if (!local.empty()) {
            const std::string ctx = "MODULO PPA: PROGRAMA:" + programa + "-" + nome;
            ent.Orgao(p_.RETORNA_ENTIDADE(programas["EMPRESA"].AsString(), ctx));
            ent.UO(p_.RETORNA_UO(PRIMEIROS(local, 4), ctx));
            ent.UE(p_.RETORNA_UE(PRIMEIROS(local, 6), ctx));
        } else {
            log_.Erro("MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:" + programa + "-" + nome);
            ent.Orgao(0);
            ent.UO(0);
            ent.UE(0);
        }
        pr.CustoTotalPrograma(VALOR_PLANO(programas["TOTALPROG"].AsFloat()));

        // Loaded again for each program, so the indicators have to be written before the walk
        // moves on to the next one.
        CARREGA_METAS_PPA(dm_, "PPA", programas["CODPROG"].AsInteger(), 'A', mes_, p_.Ano);
        DataSet& m = dm_.CdsMetasPPA;
        // A program without indicators gets one blank entry with zero values. The loop that
        // follows then has no rows to visit.
        if (m.IsEmpty()) {
            log_.Erro("ERRO: Não foi encontrado nenhum indicador para o Programa n.º " + programa +
                      "! Entre no módulo PPA/LDO no menu PPA > 03 - Programas e informe!");
            auto ind = pr.IndicadorPlurianual().Add();
            ind.NomeIndicador("");
            ind.IndiceRecente("0");
            ind.IndiceFuturo("0");
            ind.QuantidadeAno1("0");
            ind.QuantidadeAno2("0");
            ind.QuantidadeAno3("0");
            ind.QuantidadeAno4("0");
        }
        for (m.First(); !m.Eof(); m.Next()) {
            auto ind = pr.IndicadorPlurianual().Add();
            ind.NomeIndicador(REMOVE_ACENTOS(PRIMEIROS(m["INDICADOR"].AsString(), 100)));
            ind.IndiceRecente(INDICE_PLANO(m["INDICER"], 15));
            ind.IndiceFuturo(INDICE_PLANO(m["INDICEF"], 15));
            ind.QuantidadeAno1(DECIMAL_PLANO(m["ANO1"].AsFloat(), 15));
            ind.QuantidadeAno2(DECIMAL_PLANO(m["ANO2"].AsFloat(), 15));
            ind.QuantidadeAno3(DECIMAL_PLANO(m["ANO3"].AsFloat(), 15));
            ind.QuantidadeAno4(DECIMAL_PLANO(m["ANO4"].AsFloat(), 15));
            log_.ProcessaMensagens();
        }

        // The program's actions, in the set's (functional key) order.
        for (acoes.First(); !acoes.Eof(); acoes.Next()) {
            if (acoes["PROGRAMA"].AsString() != programa) continue;
            const std::string projativ = acoes["PROJATIV"].AsString();
            const std::string unidorc = acoes["UNIDORC"].AsString();
            auto a = pr.AcaoDoProgramaPPA().Add();
            auto ea = a.EntidadeOrcamentaria();
            // A unit made only of blanks counts as missing.
            if (unidorc.find_first_not_of(' ') != std::string::npos) {
                const std::string ctx = "PROGRAMA:" + programa + " AÇÃO:" + projativ;
                ea.Orgao(p_.RETORNA_ENTIDADE(acoes["EMPRESA"].AsString(), ctx));
                ea.UO(p_.RETORNA_UO(PRIMEIROS(unidorc, 4), ctx));
                ea.UE(p_.RETORNA_UE(PRIMEIROS(unidorc, 6), ctx));
            } else {
                log_.Erro("MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:" + programa +
                          " AÇÃO:" + projativ);
                ea.Orgao(0);
                ea.UO(0);
                ea.UE(0);
            }
            a.CodigoAcao(p_.VALIDA_ACAO("PPA - Programa:" + programa, projativ));
            // The order here must match the column lists above: index 2 puts META3 and VALOR3 into
            // the third year.
            TXMLMFCF_t anos[] = {a.MFCFAno1(), a.MFCFAno2(), a.MFCFAno3(), a.MFCFAno4()};
            for (int k = 0; k < 4; ++k) {
                anos[k].QuantidadeMetaFisica(DECIMAL_PLANO(acoes[metas[k]].AsFloat(), 15));
                anos[k].ValorCustoFinanceiro(VALOR_PLANO(acoes[valores[k]].AsFloat()));
            }
        }
        log_.ProcessaMensagens();
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(log_.Erros().size() > antes ? IMAGEM_ERRO : IMAGEM_GERADO);
}

void Gerador::Receitas(TXMLPPAConteudoAtualizado_t c) {
    DataSet& r = dm_.CdsReceita;
    log_.ProgressoSecao(r.RecordCount());
    log_.Insere("EstimativaReceitaPPA");
    log_.Imagem(IMAGEM_PREENCHENDO);
    int feito = 0;
    static const char* anos[] = {"ANO1", "ANO2", "ANO3", "ANO4"};
    for (r.First(); !r.Eof(); r.Next()) {
        auto e = c.EstimativaReceitasPPA().Add();
        auto rec = e.Receita();
        rec.Tipo(r["TIPO"].AsString());
        rec.Codigo(r["CODIGO"].AsString());
        // A row with -1500 in the first year is written as 1500, so this mark is all that tells
        // the reader it is a deduction.
        e.ReceitaDeducao(r["RECEITADEDUCAO"].AsString());
        // The deduction is told by ReceitaDeducao, never by a sign.
        const std::string v[4] = {
            VALOR_PLANO(std::fabs(r[anos[0]].AsFloat())), VALOR_PLANO(std::fabs(r[anos[1]].AsFloat())),
            VALOR_PLANO(std::fabs(r[anos[2]].AsFloat())), VALOR_PLANO(std::fabs(r[anos[3]].AsFloat()))};
        e.ValorAno1(v[0]);
        e.ValorAno2(v[1]);
        e.ValorAno3(v[2]);
        e.ValorAno4(v[3]);
        log_.AvancaSecao(++feito);
    }
    log_.Imagem(IMAGEM_GERADO);
}

}  // namespace

// Returns true once the file is saved. On failure it returns false with the error already logged,
// which keeps GERA from adding its general "not generated" finding.
bool PPAAtualizado::PPA_ATUAL(PecasPlanejamento& p, const std::string& MES) {
    try {
        Gerador(p, MES).Executa();
        return true;
    } catch (const data::Abort&) {
        // Passed on so that GERA ends the run; returning false here would let the later items go
        // ahead.
        throw;
    } catch (const std::exception& e) {
        // This file is not written; the run goes on with its next item.
        p.Log().Imagem(IMAGEM_ERRO);
        p.Log().Erro(std::string("ERRO: ") + e.what());
        MOSTRA_ERRO_GERACAO(p.DM(), std::current_exception());
        return false;
    }
}
