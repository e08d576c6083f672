/*
 * Answers the questions of a trial-balance review with SQL over the balances (CONPLA_TCE_MES), the
 * chart (CONPLA_TCE) and the journal (CONDIA_TCE). A Visao carries the chosen entities and drives
 * the WHERE clause of MES_ABERTURA, VISUALIZAR and CONTAS_SEM_PLANO. For an opening view
 * MES_ABERTURA comes first, since VISUALIZAR takes a month already settled. GRUPO_ENTIDADE reopens
 * the shared dm_.QrCliente, and Ano does so when ANO_EXERCICIO is empty, so its cursor position
 * does not survive them.
 */
#include "annual/review/RevisaoBalancete.h"

#include <cstdlib>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace revisao {

namespace {

// A SUM over no rows is NULL and counts as zero; otherwise 12.34 becomes 1234.
int64_t Centavos(data::DataSet& q, const std::string& campo) {
    return q[campo].IsNull() ? 0 : q[campo].AsDecimal(2).units;
}

int64_t Codigo(const std::string& entidade) { return std::atoll(entidade.c_str()); }

// The SQL must give the balances table the alias A. The entity is named beside the subselect, so
// its rows still come when TABEMPRESA does not list it under that code.
std::string CondicaoEntidade(const Visao& v) {
    return v.mesmoCodigo ? "(A.UG = :UG OR A.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD))"
                         : "A.UG = :UG";
}

// COD is bound even when the SQL has no :COD, so SetParam has to accept names absent from the
// text.
void Parametros(data::DataSet& q, const Visao& v) {
    q.SetParam("UG", Codigo(v.entidade));
    q.SetParam("COD", int64_t(v.codaudesp));
}

}  // namespace

std::string LinhaBalancete::CC() const {
    std::string digitos = SO_NUMEROS(especific);
    return especific.empty() ? "" : "(" + digitos + ")";
}

RevisaoBalancete::RevisaoBalancete(TDM& dm) : dm_(dm) {}

int RevisaoBalancete::Ano() {
    if (!dm_.ANO_EXERCICIO.empty()) return std::atoi(dm_.ANO_EXERCICIO.c_str());
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    return static_cast<int>(dm_.QrCliente["MEXER"].AsInteger());
}

GrupoEntidade RevisaoBalancete::GRUPO_ENTIDADE(int tipo, const std::string& entidade) {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    GrupoEntidade g;
    if (!dm_.ESTADO_SP() || tipo != 0 || dm_.QrCliente["ADP_TIPOBALANC"].AsString() == "G") return g;
    int64_t propria = dm_.QrCliente["EMPRESA"].AsInteger();
    auto codigoDe = [&](int64_t empresa) {
        data::DataSet q("QrAux", &dm_.Conexao);
        q.SetCommandText("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E");
        q.SetParam("E", empresa);
        q.Open();
        return q.Eof() ? 0 : static_cast<int>(q["CODAUDESP"].AsInteger());
    };
    int64_t e = Codigo(entidade);
    g.codaudesp = codigoDe(e);
    // Another entity is compared with the client's code: 120 against 120 is equal. The client's
    // own entity would match itself, so it needs a second entity with the same code; without one
    // the comparison value is 0 and code 120 is not equal.
    int comparacao = 0;
    if (e != propria) {
        comparacao = codigoDe(propria);
    } else {
        data::DataSet q("QrAux", &dm_.Conexao);
        q.SetCommandText("SELECT COUNT(*) AS N FROM TABEMPRESA WHERE CODAUDESP = :C AND EMPRESA <> :E");
        q.SetParam("C", int64_t(g.codaudesp));
        q.SetParam("E", e);
        q.Open();
        comparacao = q["N"].AsInteger() > 0 ? g.codaudesp : 0;
    }
    g.codigosIguais = g.codaudesp == comparacao;
    return g;
}

Abertura RevisaoBalancete::MES_ABERTURA(const Visao& v) {
    data::DataSet q("AUX", &dm_.Conexao);
    q.SetCommandText(
        "SELECT SUM(CASE WHEN A.MES = -1 THEN 1 ELSE 0 END) AS XML, "
        "SUM(CASE WHEN A.MES = 0 THEN 1 ELSE 0 END) AS ATUAL FROM CONPLA_TCE_MES A WHERE A.MES IN (-1, 0) "
        "AND " +
        CondicaoEntidade(v));
    Parametros(q, v);
    q.Open();
    bool xml = q["XML"].AsInteger() > 0, atual = q["ATUAL"].AsInteger() > 0;
    // Month -1 is chosen outright only when month 0 has no rows. With both present the user is
    // asked up to the exercise of 2009; from 2010 month 0 wins.
    if (!xml) return Abertura::Atual;
    if (!atual) return Abertura::XmlCarregado;
    return Ano() > 2009 ? Abertura::Atual : Abertura::Perguntar;
}

std::vector<LinhaBalancete> RevisaoBalancete::VISUALIZAR(const Visao& v, int mes, Totais& totais) {
    const std::string colunas = "B.GRUPO, B.TIPO, B.D_C, B.TITCO, B.ESPECIFIC";
    const std::string junta =
        " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE A.MES = :MES";
    std::string sql;
    std::string condTotais;
    if (v.tipo == 0) {
        sql = "SELECT A.MES, A.UG, A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, " + colunas +
              junta + " AND " + CondicaoEntidade(v) + " ORDER BY 3, 2";
        condTotais = CondicaoEntidade(v);
    } else {
        // Each account gets its units' rows plus a summed row under UG 0; stored UG 0 rows are
        // left out so that they cannot mix with it. Columns 3 and 2 order by account, then unit:
        // units 1 and 2 with 100.00 and 50.00 follow a UG 0 row of 150.00.
        sql = "SELECT A.MES, A.UG, A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, " + colunas +
              junta +
              " AND A.UG <> 0 UNION ALL SELECT A.MES, 0, A.BALCO, SUM(A.SALDO_INICIAL), SUM(A.CREDI), "
              "SUM(A.DEBIT), "
              "SUM(A.SALDO_FINAL), " +
              colunas + junta + " AND A.UG <> 0 GROUP BY A.MES, A.BALCO, " + colunas + " ORDER BY 3, 2";
        condTotais = "A.UG <> 0";
    }
    data::DataSet q("cdsbalancete", &dm_.Conexao);
    q.SetCommandText(sql);
    q.SetParam("MES", int64_t(mes));
    Parametros(q, v);
    q.Open();
    std::vector<LinhaBalancete> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaBalancete l;
        // Fields are read by position, so these indexes must follow both SELECT lists, where
        // credit (4) precedes debit (5).
        l.mes = static_cast<int>(q.Fields(0).AsInteger());
        l.ug = q.Fields(1).AsInteger();
        l.balco = q.Fields(2).AsString();
        l.saldoInicial = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsDecimal(2).units;
        l.credito = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsDecimal(2).units;
        l.debito = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsDecimal(2).units;
        l.saldoFinal = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsDecimal(2).units;
        l.grupo = q.Fields(7).AsString();
        l.tipo = q.Fields(8).AsString();
        l.dc = q.Fields(9).AsString();
        l.titco = q.Fields(10).AsString();
        l.especific = q.Fields(11).AsString();
        linhas.push_back(std::move(l));
    }
    // Adding up the rows above would not do: title accounts would repeat their analytic accounts,
    // and in a joint view the UG 0 rows would double the units.
    data::DataSet s("SQLSALDOS", &dm_.Conexao);
    s.SetCommandText(
        "SELECT SUM(A.SALDO_INICIAL) AS SI, SUM(A.CREDI) AS C, SUM(A.DEBIT) AS D, "
        "SUM(A.SALDO_FINAL) AS SF" +
        junta + " AND B.TIPO = 'A' AND " + condTotais);
    s.SetParam("MES", int64_t(mes));
    Parametros(s, v);
    s.Open();
    totais = {Centavos(s, "SI"), Centavos(s, "C"), Centavos(s, "D"), Centavos(s, "SF")};
    return linhas;
}

std::vector<std::string> RevisaoBalancete::CONTAS_SEM_PLANO(const Visao& v) {
    std::string cond;
    // The rule of CondicaoEntidade for the alias C; a change to one must reach the other.
    if (v.tipo == 0)
        cond = v.mesmoCodigo
                   ? " AND (C.UG = :UG OR C.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD))"
                   : " AND C.UG = :UG";
    data::DataSet q("AUX", &dm_.Conexao);
    // Journal rows without a chart account leave the LEFT JOIN with P.BALCO NULL. Balances on such
    // accounts do not show in VISUALIZAR either, because its INNER JOIN drops them.
    q.SetCommandText(
        "SELECT C.BALCO, C.SEQUENCIA, C.UG FROM CONDIA_TCE C LEFT JOIN CONPLA_TCE P ON C.BALCO = P.BALCO "
        "WHERE P.BALCO IS NULL" +
        cond + " ORDER BY C.UG, C.SEQUENCIA");
    q.SetParam("UG", Codigo(v.entidade));
    q.SetParam("COD", int64_t(v.codaudesp));
    q.Open();
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back("CONTA N.º " + q["BALCO"].AsString() +
                         " NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º " + q["SEQUENCIA"].AsString() +
                         " - UG " + q["UG"].AsString() + ")");
    return linhas;
}

std::optional<std::pair<fb::Date, fb::Date>> RevisaoBalancete::PERIODO_RAZAO(int m) {
    int ano = Ano();
    if (m == 0) return std::make_pair(fb::Date{ano, 1, 1}, fb::Date{ano, 1, 1});
    if (m == 1) return std::make_pair(fb::Date{ano, 1, 2}, fb::Date{ano, 1, 31});
    if (m <= 12) return std::make_pair(fb::Date{ano, m, 1}, fb::Date{ano, m, ULTIMO_DIA_MES(m, ano)});
    data::DataSet q("qrAtualiza", &dm_.Conexao);
    q.SetCommandText("SELECT MIN(DATAE) AS DATAE FROM CONDIA_TCE WHERE " +
                     dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") + " BETWEEN CAST(:IE1 AS INTEGER) AND 34");
    q.SetParam("IE1", int64_t(m == 13 ? 32 : 34));
    q.Open();
    // MIN over no matching rows still returns one row, holding NULL, so the value is tested and
    // not Eof.
    if (q["DATAE"].IsNull()) {
        dm_.UI().Box("Atenção",
                     m == 13
                         ? "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível "
                           "calcular o balancete!"
                         : "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível "
                           "calcular o balancete!",
                     ui::Icon::Warning);
        return std::nullopt;
    }
    return std::make_pair(fb::Date{ano, 1, 1}, q["DATAE"].AsDate());
}

}  // namespace revisao
