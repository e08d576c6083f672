/*
 * Builds the initial LDO document and the one updated for a quadrimester, and logs each part as it
 * goes. Both run inside Protegido and follow the same path: the document frame, the laws, the
 * program count, the fiscal goals, the prioritised programs and, last, SALVA, so an error in an
 * earlier step leaves nothing saved. The program loaders pass their results through the data
 * module: the count in the current Sumario row and the programs in CdsPrograma, so loading must
 * come before both are read.
 */
#include "planning/LDO.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "planning/FuncoesInicial.h"
#include "planning/FuncoesPPA.h"
#include "planning/MetasFiscais.h"
#include "planning/MolduraPlanejamento.h"
#include "planning/PecasPlanejamento.h"
#include "planning/model/LDO.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace planejamento;
using data::DataSet;

namespace {

const char* SEM_NUMERO =
    "ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e "
    "informe!";

// The LDO law as the files write it, unpadded: the number as typed (without a year typed after a "/") and
// the year of its date: "12" and "12/2010" of 2010 both give "12/2010".
std::string NumeroLeiLDO(const std::string& lei, const fb::Value& data) {
    // Without a "/", find gives npos and substr keeps the whole text. Trailing blanks go
    // afterwards, so "12 /2010" also becomes "12".
    std::string numero = lei.substr(0, lei.find('/'));
    while (!numero.empty() && numero.back() == ' ') numero.pop_back();
    // A law without a date keeps the slash with nothing after it: "12/".
    return numero + "/" + (fb::IsNull(data) ? "" : std::to_string(data::ToDate(data).year));
}

// The prioritised programs: the codes in the file and one log row per program.
void Priorizados(LogGeracao& log, DataSet& programas, TXMLLDOConteudo_t c) {
    log.ProgressoSecao(programas.RecordCount());
    log.Insere("ListaProgramaPriorizados");
    // Keeps the heading's row, because the Insere calls below add a row per program and the
    // closing image belongs to the heading.
    const int linha = log.i();
    log.Imagem(IMAGEM_PREENCHENDO);
    int feito = 0;
    for (programas.First(); !programas.Eof(); programas.Next()) {
        c.ListaProgramasPriorizados().CodigoPrograma().Add().SetText(programas["PROGRAMA"].AsString());
        log.AvancaSecao(++feito);
    }
    log.ProgressoSecao(1);
    for (programas.First(); !programas.Eof(); programas.Next()) {
        log.Insere("        Programa: " + programas["PROGRAMA"].AsString() + " " +
                   programas["NOMEPROGRAMA"].AsString());
        log.Imagem(IMAGEM_GERADO);
    }
    log.Imagem(static_cast<size_t>(linha), IMAGEM_GERADO);
}

// Recreates the summary set and leaves a new row in insert state for the program loader to write
// its totals into. The caller posts that row before reading it.
void Sumario(TDM& dm) {
    DataSet& s = dm.Sumario;
    s.Close();
    s.CreateDataSet();
    s.Append();
}

// Runs one file under the generators' own error handler: on an error the row gets the error image, the
// findings the error, a box shows it, and no file is written.
bool Protegido(PecasPlanejamento& p, const std::function<void()>& gera) {
    try {
        gera();
        return true;
    } catch (const data::Abort&) {
        // This handler must stay ahead of the general one, so that a cancel request reaches the
        // run instead of turning into an ordinary error with a false answer.
        throw;
    } catch (const std::exception& e) {
        p.Log().Imagem(IMAGEM_ERRO);
        p.Log().Erro(std::string("ERRO: ") + e.what());
        MOSTRA_ERRO_GERACAO(p.DM(), std::current_exception());
        return false;
    }
}

}  // namespace

bool LDO::LDO_INICIAL(PecasPlanejamento& p) {
    return Protegido(p, [&p] {
        TDM& dm = p.DM();
        LogGeracao& log = p.Log();
        MolduraPlanejamento m(p, Peca::LDO_INICIAL);
        TXMLLDOInicial_t raiz(m.Raiz());
        TXMLLDOConteudo_t c = raiz.LDOConteudo();

        log.ProgressoSecao(1);
        DataSet ds("", &dm.Conexao);
        ds.SetCommandText(
            "SELECT FIRST 1 LEI, DTLEI FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV' ORDER BY "
            "CODLEI");
        ds.Open();
        // A missing law is only a finding here: the document goes on without a Legislacao entry,
        // is saved, and the method still answers true.
        if (ds.IsEmpty()) {
            log.Insere("Leis/Decretos");
            log.Erro("ERRO: Lei da LDO não cadastrada!");
            log.Imagem(IMAGEM_ERRO);
        } else {
            const std::string lei = NumeroLeiLDO(ds["LEI"].AsString(), ds["DTLEI"].AsValue());
            log.Insere("Lei: " + lei);
            log.Imagem(IMAGEM_GERADO);
            auto leg = c.Legislacao().Add();
            leg.Tipo("03");
            leg.Numero(lei);
        }

        Sumario(dm);
        CARREGA_PROGRAMAS_LDO(dm);
        dm.Sumario.Post();
        // The count is read as a float, so it is rounded rather than cut: 11.9999 would still give
        // 12.
        const int64_t qtd = std::llround(dm.Sumario["QTDPROGRAMAS"].AsFloat());
        log.Insere("Quantidade de Programas: " + std::to_string(qtd));
        c.SumarioLDO().QuantidadeProgramas(qtd);
        log.Imagem(IMAGEM_GERADO);

        METAS_FISCAIS(p, c.MetasFiscais(), 4);
        Priorizados(log, dm.CdsPrograma, c);
        m.SALVA();
    });
}

bool LDO::LDO_ATUAL(PecasPlanejamento& p, const std::string& MES) {
    TDM& dm = p.DM();
    // The period: from the LDO's start of validity (first quadrimester) or the quadrimester's first day, to
    // its last day.
    fb::Date inicio, fim;
    if (!PERIODO_QUADRIMESTRE(MES, p.Ano, inicio, fim))
        throw std::invalid_argument("o quadrimestre da atualização não foi informado");
    DataSet ldo("", &dm.Conexao);
    ldo.SetCommandText("SELECT LEI, DTLEI, VIGINI FROM PPA_CADASTRO WHERE MODULO = 'LDO' ORDER BY CODLEI");
    ldo.Open();
    // A missing start of validity is only noted here and thrown inside Protegido, where it becomes
    // a log finding and a false answer. It matters for "04" alone; the other quadrimesters keep
    // their own first day.
    bool semInicio = false;
    if (MES == "04") {
        if (ldo.IsEmpty() || ldo["VIGINI"].IsNull())
            semInicio = true;
        else
            inicio = data::ToDate(ldo["VIGINI"].AsValue());
    }
    // Stays empty without an LDO row. It then matches no law below, since NumeroLeiLDO puts a "/"
    // in every result.
    const std::string leiLDO =
        ldo.IsEmpty() ? "" : NumeroLeiLDO(ldo["LEI"].AsString(), ldo["DTLEI"].AsValue());

    return Protegido(p, [&] {
        LogGeracao& log = p.Log();
        MolduraPlanejamento m(p, Peca::LDO_ATUALIZADA, {}, MES);
        TXMLLDOAtualizada_t raiz(m.Raiz());
        if (semInicio)
            throw std::runtime_error(
                "A Lei da LDO ou o início de sua vigência não foi cadastrado! Entre no módulo PPA/LDO e "
                "informe!");
        TXMLLDOConteudo_t c = raiz.LDOConteudoAtualizado();

        DataSet ds("", &dm.Conexao);
        // The period limits the alterations only, both days included; the LDO's own law is listed
        // whatever its date.
        ds.SetCommandText(
            "SELECT MODULO, LEI, DTLEI FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND DTINIALT BETWEEN :INI AND "
            ":FIM "
            "UNION SELECT MODULO, LEI, DTLEI FROM PPA_CADASTRO WHERE MODULO = 'LDO'");
        ds.SetParam("INI", inicio);
        ds.SetParam("FIM", fim);
        ds.Open();
        struct Lei {
            int ano;
            std::string numero;
            bool semNumero;
        };
        std::vector<Lei> leis;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const std::string lei = ds["LEI"].AsString();
            // Year 0 stands for a law without a date: it sorts first, and NUMERO_LEI then gets the
            // year of the exercise instead.
            Lei l{ds["DTLEI"].IsNull() ? 0 : data::ToDate(ds["DTLEI"].AsValue()).year, {}, lei.empty()};
            if (l.semNumero) {
                l.numero = "0/" + p.Ano;
            } else {
                // Comparing the normalised forms lets an alteration typed "12" match an LDO law
                // typed "12/2010" when both are dated 2010.
                const std::string propria = NumeroLeiLDO(lei, ds["DTLEI"].AsValue());
                // The LDO's own law keeps its text; the others are written with four digits at least.
                if (ds["MODULO"].AsString() == "LDO" || propria == leiLDO)
                    l.numero = propria;
                else
                    l.numero = NUMERO_LEI(lei, l.ano ? std::to_string(l.ano) : p.Ano);
            }
            leis.push_back(l);
        }
        // The query sets no order, so it is made here: by year, then by number as text. Padding
        // keeps "0007/2011" ahead of "0012/2011", but an unpadded LDO law "12/2010" comes after
        // "0120/2010".
        std::stable_sort(leis.begin(), leis.end(), [](const Lei& a, const Lei& b) {
            return a.ano != b.ano ? a.ano < b.ano : a.numero < b.numero;
        });
        log.ProgressoSecao(static_cast<int>(leis.size()));
        log.Insere("Legislacao");
        log.Imagem(IMAGEM_GERADO);
        // A law without a number is still written, as "0/" and the exercise's year. The flag only
        // turns the Legislacao row's image to error once the loop is done.
        bool erro = false;
        for (const Lei& l : leis) {
            auto leg = c.Legislacao().Add();
            leg.Tipo("03");
            if (l.semNumero) {
                log.Erro(SEM_NUMERO);
                erro = true;
            }
            leg.Numero(l.numero);
        }
        log.Imagem(erro ? IMAGEM_ERRO : IMAGEM_GERADO);

        log.Insere("SumarioLDOAtualizado");
        log.Imagem(IMAGEM_PREENCHENDO);
        Sumario(dm);
        CARREGA_PROGRAMAS_PPA(dm, "LDO", 'A', MES, p.Ano);
        dm.Sumario.Post();
        c.SumarioLDO().QuantidadeProgramas(std::llround(dm.Sumario["QTDPROGRAMAS"].AsFloat()));
        log.Imagem(IMAGEM_GERADO);

        METAS_FISCAIS(p, c.MetasFiscais(), 6);
        Priorizados(log, dm.CdsPrograma, c);
        m.SALVA();
    });
}
