/*
 * Loads the plan's actions, revenues and LDO programs from the PPA tables into the data module's
 * sets. Actions are merged by functional key and then raised or lowered by the alterations in
 * force; revenues are translated through a fixed category table; programs are priced from their
 * actions for one year of the plan. Each fill recreates its target set first and writes its totals
 * to Sumario, which the caller must hold in edit or insert. The queries run in local sets on the
 * module's connection, so the module's other working sets are left alone.
 */
#include "planning/FuncoesPPA.h"

#include <map>
#include <stdexcept>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "planning/FuncoesInicial.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

using data::DataSet;
using fb::Value;

namespace {

// Any filter left by an earlier walk is removed, since the fills count and total the set by
// walking it afterwards.
void Recria(DataSet& ds) {
    ds.Close();
    ds.ClearFilter();
    ds.CreateDataSet();
}

// Does not put the row in edit itself: the caller owns both Edit and Post.
void GravaSumario(TDM& dm, const char* campo, double valor) {
    data::State s = dm.Sumario.GetState();
    if (s != data::State::Edit && s != data::State::Insert)
        throw std::logic_error("o sumário do planejamento deve estar em edição");
    dm.Sumario[campo] = valor;
}

// The functional key of an action row of PPA_ACOES A with its program P.
const char* FUNCIONAL =
    "(A.EMPRESA || '.' || SUBSTRING(COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || COALESCE(A.UNIDADE, "
    "'') "
    "FROM 1 FOR 6) || '.' || P.PROGRAMA || '.' || A.PROJATIV)";

// The revenue categories of the plan and their AUDESP codes; deduction "2" for the deduction from current
// transfers.
struct Categoria {
    // Matched against PPA_RECEITA.CODIGO; must be unique in the table.
    int codigo;
    const char* audesp;
    // "1" makes the amounts count in TOTALRECEITA; rows with "2" are stored but not totalled.
    const char* deducao;
};
// Keep in step with the IN list of CARREGA_RECEITAS_PPA: a code found only here is never fetched,
// and one found only there is skipped. Codes 17 and 59 share "17000000" and differ only in the
// deduction mark.
const Categoria CATEGORIAS[] = {
    {2, "11000000", "1"},  {6, "12000000", "1"},  {9, "13000000", "1"},  {14, "14000000", "1"},
    {15, "15000000", "1"}, {16, "16000000", "1"}, {17, "17000000", "1"}, {39, "19000000", "1"},
    {45, "21000000", "1"}, {49, "22000000", "1"}, {50, "23000000", "1"}, {51, "24000000", "1"},
    {58, "25000000", "1"}, {59, "17000000", "2"},
};

}  // namespace

// The arguments are checked before the set is recreated, so a rejected call leaves CdsDadosAcao as
// it was. CARREGA_ACOES_LOA fills the same set, and each call replaces the rows of the other.
void CARREGA_EXECUCAO_ACOES_PPA(TDM& dm, const std::string& tipo, char modo, const std::string& mes,
                                const std::string& ano) {
    // tipo becomes a column name in the statement and cannot be bound as a parameter, so this
    // check must stay ahead of the SQL.
    if (tipo != "PPA" && tipo != "LDO")
        throw std::invalid_argument("tipo de peça do planejamento inválido: " + tipo);
    if (modo != 'A') throw std::invalid_argument(std::string("modo do planejamento inválido: ") + modo);
    fb::Date inicio, fim;
    // Only the last day is used afterwards: month "08" of 2024 gives 2024-08-31 as the cut-off.
    if (!PERIODO_QUADRIMESTRE(mes, ano, inicio, fim))
        throw std::invalid_argument("o quadrimestre da atualização não foi informado");

    DataSet& set = dm.CdsDadosAcao;
    Recria(set);

    // The entries of the plan and those of laws in force at the quadrimester's end, without the actions
    // excluded by then; a law that is not registered makes no entry count.
    const std::string excluida =
        "EXISTS (SELECT 1 FROM PPA_ACAOALT X JOIN PPA_CADASTRO LX ON LX.CODLEI = X.CODLEI WHERE X.CODACAO = "
        "A.CODACAO AND X.SITUACAO = 'EX' AND LX.DTINIALT <= :FIM)";
    // The order by key and then CODACAO makes the lowest CODACAO of a key come first; that action
    // supplies the descriptive fields of the merged row. Actions whose PROJATIV has no TABPROJATIV
    // row are dropped by the join.
    const std::string sql =
        std::string("SELECT ") + FUNCIONAL +
        " AS FUNCIONAL, P.PROGRAMA, A.EMPRESA, A.CODACAO, COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || "
        "COALESCE(A.UNIDADE, '') AS UNIDORC, A.PROJATIV, A.META1, A.META2, A.META3, A.META4, A.ANO1, A.ANO2, "
        "A.ANO3, A.ANO4 FROM PPA_ACOES A JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV "
        "JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI "
        "WHERE P." +
        tipo + " = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND L.DTINIALT <= :FIM)) AND NOT " +
        excluida + " ORDER BY 1, A.CODACAO";
    DataSet ds("", &dm.Conexao);
    ds.SetCommandText(sql);
    ds.SetParam("FIM", fim);
    ds.Open();
    // Positions hold only while rows are just appended; sorting or filtering the set during the
    // fill would make them point at other rows.
    std::map<std::string, int> linhas;  // key -> RecNo
    static const char* metas[] = {"META1", "META2", "META3", "META4"};
    static const char* anos[] = {"ANO1", "ANO2", "ANO3", "ANO4"};
    static const char* valores[] = {"VALOR1", "VALOR2", "VALOR3", "VALOR4"};
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // EMPRESA 1, unit text 010203, PROGRAMA 0005 and PROJATIV 2001 give "1.010203.0005.2001".
        // The key takes at most six characters of the unit text, while UNIDORC is selected uncut.
        const std::string chave = ds["FUNCIONAL"].AsString();
        auto it = linhas.find(chave);
        // Another action with a known key is added to its row: META1 of 10 and then 5 leaves one
        // row with 15. The plan's ANO1 to ANO4 go into VALOR1 to VALOR4.
        if (it != linhas.end()) {
            set.SetRecNo(it->second);
            set.Edit();
            for (int k = 0; k < 4; ++k) {
                set[metas[k]] = set[metas[k]].AsFloat() + ds[metas[k]].AsFloat();
                set[valores[k]] = set[valores[k]].AsFloat() + ds[anos[k]].AsFloat();
            }
        } else {
            set.Append();
            GRAVA_CAMPO(set, "EMPRESA", ds["EMPRESA"].AsValue());
            GRAVA_CAMPO(set, "UNIDORC", ds["UNIDORC"].AsValue());
            GRAVA_CAMPO(set, "PROGRAMA", ds["PROGRAMA"].AsValue());
            GRAVA_CAMPO(set, "PROJATIV", ds["PROJATIV"].AsValue());
            GRAVA_CAMPO(set, "FUNCIONAL", Value(chave));
            GRAVA_CAMPO(set, "CODACAO", ds["CODACAO"].AsValue());
            for (int k = 0; k < 4; ++k) {
                set[metas[k]] = ds[metas[k]].AsFloat();
                set[valores[k]] = ds[anos[k]].AsFloat();
            }
        }
        set.Post();
        // Read after Post, once the new row has its place in the set. The iterator still tells a
        // new key from a known one because the map has not changed since the lookup.
        if (it == linhas.end()) linhas[chave] = set.RecNo();
    }

    // What the alterations in force at the quadrimester's end add, by functional key.
    DataSet alt("", &dm.Conexao);
    alt.SetCommandText(
        std::string("SELECT ") + FUNCIONAL +
        " AS FUNCIONAL, SUM(X.META1) AS META1, SUM(X.META2) AS META2, SUM(X.META3) AS META3, "
        "SUM(X.META4) AS META4, CAST(SUM(X.ANO1) AS NUMERIC(14,2)) AS ANO1, CAST(SUM(X.ANO2) AS "
        "NUMERIC(14,2)) AS ANO2, CAST(SUM(X.ANO3) AS NUMERIC(14,2)) AS ANO3, CAST(SUM(X.ANO4) AS "
        "NUMERIC(14,2)) AS ANO4 FROM PPA_ACAOALT X JOIN PPA_CADASTRO LX ON LX.CODLEI = X.CODLEI "
        "JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
        "WHERE X.SITUACAO = 'AL' AND LX.DTINIALT <= :FIM GROUP BY 1");
    alt.SetParam("FIM", fim);
    alt.Open();
    for (alt.First(); !alt.Eof(); alt.Next()) {
        auto it = linhas.find(alt["FUNCIONAL"].AsString());
        // The alterations are not filtered by kind, so keys without a loaded row are expected here
        // and passed over.
        if (it == linhas.end()) continue;
        set.SetRecNo(it->second);
        set.Edit();
        for (int k = 0; k < 4; ++k) {
            // Alterations are differences, not new values: 100 with an alteration of -20 becomes
            // 80.
            set[metas[k]] = set[metas[k]].AsFloat() + alt[metas[k]].AsFloat();
            set[valores[k]] = set[valores[k]].AsFloat() + alt[anos[k]].AsFloat();
        }
        set.Post();
    }

    // Summed only now so that the alterations are included; the total covers all four years of
    // every row.
    double total = 0;
    for (set.First(); !set.Eof(); set.Next())
        for (const char* v : valores) total += set[v].AsFloat();
    GravaSumario(dm, "QTDDADOSACAO", set.RecordCount());
    GravaSumario(dm, "TOTALACAO", total);
    set.First();
}

// Rows are not merged, so a category appears once for each of its PPA_RECEITA rows of type 'C'. No
// law date is applied.
void CARREGA_RECEITAS_PPA(TDM& dm) {
    DataSet& set = dm.CdsReceita;
    Recria(set);
    DataSet ds("", &dm.Conexao);
    ds.SetCommandText(
        "SELECT A.CODIGO, B.DESCRICAO, B.NIVEL, A.ADM, CAST(A.ANO1 AS NUMERIC(14,2)) AS ANO1, CAST(A.ANO2 AS "
        "NUMERIC(14,2)) AS ANO2, CAST(A.ANO3 AS NUMERIC(14,2)) AS ANO3, CAST(A.ANO4 AS NUMERIC(14,2)) AS "
        "ANO4 "
        "FROM PPA_RECEITA A INNER JOIN PPA_CADREC B ON B.CODIGO = A.CODIGO WHERE A.CODIGO IN "
        "(2,6,9,14,15,16,17,39,45,49,50,51,58,59) AND A.TIPO = 'C' ORDER BY A.CODIGO, A.ADM, 5, 6, 7, 8");
    ds.Open();
    double total = 0;
    static const char* anos[] = {"ANO1", "ANO2", "ANO3", "ANO4"};
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int64_t codigo = ds["CODIGO"].AsInteger();
        const Categoria* c = nullptr;
        for (const Categoria& x : CATEGORIAS)
            if (x.codigo == codigo) c = &x;
        if (!c) continue;
        set.Append();
        set["CODIGO"] = std::string(c->audesp);
        set["RECEITADEDUCAO"] = std::string(c->deducao);
        // Any ADM other than "D" is written as INDIRETA.
        set["TIPO"] = std::string(ds["ADM"].AsString() == "D" ? "DIRETA" : "INDIRETA");
        for (const char* a : anos) {
            set[a] = ds[a].AsFloat();
            // With 1000 under code 17 and 200 under code 59, the total is 1000: the deduction is
            // neither added nor subtracted.
            if (c->deducao[0] == '1') total += ds[a].AsFloat();
        }
        set.Post();
    }
    set.First();
    GravaSumario(dm, "TOTALRECEITA", total);
}

void CARREGA_PROGRAMAS_LDO(TDM& dm) {
    // The year column is one of four fixed names, never a text from elsewhere.
    const std::string campo = CAMPO_ANO_PPA(dm, "CAMPO");
    // Without a matching year column the programs are still listed, but TOTALPROG is not set and
    // TOTALPROGRAMA is 0.
    const bool temAno = campo == "ANO1" || campo == "ANO2" || campo == "ANO3" || campo == "ANO4";
    // The cut-off is the exercise start itself: MEXER 2024 gives 2024-01-01, a year later than the
    // one CARREGA_ACOES_LOA uses.
    const fb::Date inicio{
        static_cast<int>(data::ToInteger(dm.Conexao.Scalar("SELECT FIRST 1 MEXER FROM CADCLI"))), 1, 1};

    DataSet& set = dm.CdsPrograma;
    Recria(set);
    const std::string emVigor =
        "EXISTS (SELECT 1 FROM PPA_CADASTRO LV WHERE LV.CODLEI = %s.CODLEI AND "
        "LV.DTINIALT <= :INICIO)";
    // Replaces the single %s with the alias, so vigor("A") tests LV.CODLEI = A.CODLEI. A template
    // without the marker would make replace throw.
    auto vigor = [&](const std::string& alias) {
        std::string s = emVigor;
        s.replace(s.find("%s"), 2, alias);
        return s;
    };
    const std::string excluido =
        "EXISTS (SELECT 1 FROM PPA_PROGALT XP JOIN PPA_CADASTRO LP ON LP.CODLEI = XP.CODLEI WHERE XP.CODPROG "
        "= "
        "A.CODPROG AND XP.SITUACAO = 'EX' AND LP.DTINIALT <= :INICIO)";
    // EMPRESA and LOCAL come from the program's action with the lowest CODACAO. A program without
    // actions is still listed with both NULL, and a NULL in any part of the concatenation makes
    // LOCAL NULL.
    const std::string colunas =
        "SELECT A.CODPROG, B.TIPO, A.PROGRAMA, B.NOME, SUBSTRING(B.OBJETIVO FROM 1 FOR 256) AS OBJETIVO, "
        "SUBSTRING(A.JUSTIF FROM 1 FOR 256) AS JUSTIF, (SELECT FIRST 1 C.EMPRESA FROM PPA_ACOES C WHERE "
        "C.CODPROG = A.CODPROG ORDER BY C.CODACAO) AS EMPRESA, (SELECT FIRST 1 C.PODER || C.ORGAO || "
        "C.UNIDADE "
        "FROM PPA_ACOES C WHERE C.CODPROG = A.CODPROG ORDER BY C.CODACAO) AS LOCAL FROM PPA_PROGRAMA A JOIN "
        "TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA WHERE A.LDO = 'S' AND NOT " +
        excluido;
    DataSet ds("", &dm.Conexao);
    // The halves differ in TIPO_LANC, so UNION ALL cannot list a program row twice. A union is
    // ordered by position: 2 is TIPO, 3 is PROGRAMA.
    ds.SetCommandText(colunas + " AND A.TIPO_LANC = 'NV' UNION ALL " + colunas +
                      " AND A.TIPO_LANC = 'IN' AND " + vigor("A") + " ORDER BY 2 DESC, 3 ASC");
    ds.SetParam("INICIO", inicio);
    ds.Open();

    // Refers to alias A, which is PPA_ACOES in the first two sums below and PPA_ACAOALT in the
    // third. There it drops every change row of an excluded action, the 'EX' row included.
    const std::string excluida =
        "EXISTS (SELECT 1 FROM PPA_ACAOALT XA JOIN PPA_CADASTRO LA ON LA.CODLEI = XA.CODLEI WHERE XA.CODACAO "
        "= "
        "A.CODACAO AND XA.SITUACAO = 'EX' AND LA.DTINIALT <= :INICIO)";
    std::string soma;
    if (temAno) {
        // First entries of 1000, inclusions of 200 and changes of -50 give 1150. COALESCE keeps a
        // part without rows from making the sum NULL.
        const std::string s = "COALESCE(SUM(A." + campo + "), 0)";
        soma =
            "SELECT (SELECT " + s + " FROM PPA_ACOES A WHERE A.CODPROG = :P AND A.TIPO_LANC = 'NV' AND NOT " +
            excluida + ") + (SELECT " + s +
            " FROM PPA_ACOES A WHERE A.CODPROG = :P AND A.TIPO_LANC = 'IN' AND NOT " + excluida + " AND " +
            vigor("A") + ") + (SELECT " + s +
            " FROM PPA_ACAOALT A WHERE A.CODACAO IN (SELECT B.CODACAO FROM PPA_ACOES B WHERE B.CODPROG = :P) "
            "AND NOT " +
            excluida + " AND " + vigor("A") + ") FROM RDB$DATABASE";
    }
    double total = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        set.Append();
        GRAVA_CAMPO(set, "CODPROG", ds["CODPROG"].AsValue());
        GRAVA_CAMPO(set, "PROGRAMA", ds["PROGRAMA"].AsValue());
        GRAVA_CAMPO(set, "NOMEPROGRAMA", ds["NOME"].AsValue());
        GRAVA_CAMPO(set, "LOCAL", ds["LOCAL"].AsValue());
        GRAVA_CAMPO(set, "EMPRESA", ds["EMPRESA"].AsValue());
        GRAVA_CAMPO(set, "OBJETIVO", ds["OBJETIVO"].AsValue());
        GRAVA_CAMPO(set, "JUSTIFICATIVA", ds["JUSTIF"].AsValue());
        if (temAno) {
            // The text is built once before the loop; only :P changes from program to program, and
            // one binding serves its three uses.
            const double t = data::ToFloat(
                dm.Conexao.Scalar(soma, {{"P", ds["CODPROG"].AsValue()}, {"INICIO", Value(inicio)}}));
            set["TOTALPROG"] = t;
            total += t;
        }
        set.Post();
    }
    GravaSumario(dm, "TOTALPROGRAMA", total);
    GravaSumario(dm, "QTDPROGRAMAS", set.RecordCount());
    set.First();
}
