/*
 * Fills the planning sets from the budget lines of DESORC and from the plan's tables. Each fill
 * recreates its target set, opens its main query in the shared CdsProg, and appends one row per
 * result. CdsAux3 serves the lookups made for a single row. Since the fills all drive their loop
 * with CdsProg, none may run while another, or a caller, is still walking that set. The program
 * and action fills also write counts and totals to Sumario, which must already be in edit or
 * insert.
 */
#include "planning/FuncoesLOA.h"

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

// ClearParams matters because CdsProg and CdsAux3 are reused for statements with different
// parameter names; bindings of the previous statement must not stay behind.
void Abre(DataSet& ds, const std::string& sql, const std::map<std::string, Value>& p) {
    ds.Close();
    ds.SetCommandText(sql);
    ds.ClearParams();
    for (const auto& [k, v] : p) ds.SetParam(k, v);
    ds.Open();
}

void Recria(DataSet& ds) {
    ds.Close();
    ds.ClearFilter();
    ds.CreateDataSet();
}

// Throws instead of calling Edit itself, so opening and posting the Sumario row stays with the
// caller. The fills call it after their loop, so when it throws the target set is already filled.
void GravaSumario(TDM& dm, const char* campo, double valor) {
    data::State s = dm.Sumario.GetState();
    if (s != data::State::Edit && s != data::State::Insert)
        throw std::logic_error("o sumário do planejamento deve estar em edição");
    dm.Sumario[campo] = valor;
}

// A PPA row's law in force by :D.
std::string LeiAte(const std::string& alias) {
    // The alias is spliced into the text, so pass only literals from the code, and bind :D in the
    // statement that uses it. A row whose CODLEI is NULL or has no PPA_CADASTRO row fails the
    // test.
    return "EXISTS (SELECT 1 FROM PPA_CADASTRO LL WHERE LL.CODLEI = " + alias +
           ".CODLEI AND LL.DTINIALT <= :D)";
}

}  // namespace

// Complement of the EXISTS filter in CARREGA_PROGRAMAS_LOA. NOT EXISTS alone would also accept
// budget lines with a NULL program, hence the separate NULL test.
std::string PROGRAMAS_SEM_CADASTRO_SQL() {
    return "SELECT DISTINCT D.PROGRAMA FROM DESORC D WHERE D.PROGRAMA IS NOT NULL AND NOT EXISTS (SELECT 1 "
           "FROM "
           "TABPROGRAMA T WHERE T.PROGRAMA = D.PROGRAMA) ORDER BY D.PROGRAMA";
}

// When cancela throws inside the loop, CdsPrograma keeps the rows posted so far and the Sumario
// fields are not written. An empty cancela is allowed.
void CARREGA_PROGRAMAS_LOA(TDM& dm, const std::function<void()>& cancela) {
    DataSet& p = dm.CdsPrograma;
    Recria(p);
    // A program code may have several PPA_PROGRAMA rows; the lowest CODPROG supplies the
    // justification, which keeps the subselect to one value and the choice repeatable.
    Abre(
        dm.CdsProg,
        "SELECT T.PROGRAMA, T.NOME, T.TIPO, T.OBJETIVO, (SELECT FIRST 1 J.JUSTIF FROM PPA_PROGRAMA J WHERE "
        "J.PROGRAMA = T.PROGRAMA ORDER BY J.CODPROG) AS JUSTI, (SELECT SUM(S.DOTAC) FROM DESORC S WHERE "
        "S.PROGRAMA = T.PROGRAMA) AS TOTALPROG FROM TABPROGRAMA T WHERE EXISTS (SELECT 1 FROM DESORC D WHERE "
        "D.PROGRAMA = T.PROGRAMA) ORDER BY T.TIPO DESC, T.PROGRAMA",
        {});
    DataSet& prog = dm.CdsProg;
    double total = 0;
    if (cancela) cancela();
    for (prog.First(); !prog.Eof(); prog.Next()) {
        if (cancela) cancela();
        // The codes of the program's first budget line.
        Abre(dm.CdsAux3,
             "SELECT FIRST 1 E.CODAUDESP AS ORGAO, O.CODAUDESP AS UO, U.CODAUDESP AS UE FROM DESORC D LEFT "
             "JOIN "
             "TABEMPRESA E ON E.EMPRESA = D.EMPRESA LEFT JOIN TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = "
             "D.ORGAO LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = "
             "D.UNIDADE WHERE D.PROGRAMA = :P ORDER BY D.FICHA",
             {{"P", prog["PROGRAMA"].AsValue()}});
        const double valor = prog["TOTALPROG"].AsFloat();
        p.Append();
        GRAVA_CAMPO(p, "PROGRAMA", prog["PROGRAMA"].AsValue());
        GRAVA_CAMPO(p, "TIPOPROGRAMA", prog["TIPO"].AsValue());
        GRAVA_CAMPO(p, "NOMEPROGRAMA", prog["NOME"].AsValue());
        GRAVA_CAMPO(p, "JUSTIFICATIVA", prog["JUSTI"].AsValue());
        GRAVA_CAMPO(p, "OBJETIVO", Value(PRIMEIROS(prog["OBJETIVO"].AsString(), 255)));
        // The LEFT JOINs above return the budget line even where a code row is missing; that code
        // is then NULL and the program is still loaded.
        if (!dm.CdsAux3.IsEmpty())
            for (const char* c : {"ORGAO", "UO", "UE"}) p[c] = dm.CdsAux3[c].AsValue();
        p["TOTALPROG"] = valor;
        p.Post();
        total += valor;
    }
    GravaSumario(dm, "QTDPROGRAMAS", p.RecordCount());
    GravaSumario(dm, "TOTALPROGRAMA", total);
    p.First();
}

void CARREGA_ACOES_LOA(TDM& dm) {
    // The goal column of the LDO's year within the plan; none when the year lies outside it.
    const std::string campo = CAMPO_ANO_PPA(dm, "CAMPO");
    // The column name that enters the SQL is a value of this table, not the returned text. For
    // "ANO3" the goal is read from META3 but stored in the set's META1.
    static const std::map<std::string, std::string> metas = {
        {"ANO1", "META1"}, {"ANO2", "META2"}, {"ANO3", "META3"}, {"ANO4", "META4"}};
    const auto meta = metas.find(campo);
    // With MEXER 2024 the cut-off is 2023-01-01.
    const fb::Date corte{
        static_cast<int>(data::ToInteger(dm.Conexao.Scalar("SELECT FIRST 1 MEXER FROM CADCLI"))) - 1, 1, 1};

    DataSet& a = dm.CdsDadosAcao;
    Recria(a);
    // Grouping is by AUDESP codes, so internal units that share the same codes merge into one
    // action. The inner joins drop lines without a code row, and their appropriations are missing
    // from TOTALACAO too.
    Abre(dm.CdsProg,
         "SELECT E.CODAUDESP AS ORGAO, O.CODAUDESP AS UO, U.CODAUDESP AS UE, D.FUNCAO, D.SUBFUNCAO, "
         "D.PROGRAMA, "
         "D.PROJATIV, SUM(D.DOTAC) AS DOTAC FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA JOIN "
         "TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = D.ORGAO JOIN TABUNIDADE U ON U.PODER = D.PODER AND "
         "U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE GROUP BY 1, 2, 3, 4, 5, 6, 7",
         {});
    DataSet& d = dm.CdsProg;
    // Starts from the value already in Sumario, so running this fill twice on the same row counts
    // the appropriations twice.
    double total = dm.Sumario["TOTALACAO"].AsFloat();
    for (d.First(); !d.Eof(); d.Next()) {
        a.Append();
        for (const char* c : {"ORGAO", "UO", "UE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
            GRAVA_CAMPO(a, c, d[c].AsValue());
        if (meta != metas.end()) {
            // The plan's actions of this functional code, less those excluded by the cut-off: the goals of
            // the first entries, of the inclusions in force and of the changes in force.
            const std::string m = meta->second;
            // Used twice below, as the source of the entry goals and as the list of actions whose
            // changes count, so both sums cover the same actions. A NULL in a key column matches
            // nothing, and the goal is then 0.
            const std::string acoes =
                "FROM PPA_ACOES A JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG JOIN TABEMPRESA E ON "
                "E.EMPRESA = "
                "A.EMPRESA JOIN TABORGAO O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO JOIN TABUNIDADE U ON "
                "U.PODER = A.PODER AND U.ORGAO = A.ORGAO AND U.UNIDADE = A.UNIDADE WHERE E.CODAUDESP = "
                ":ORGAO AND "
                "O.CODAUDESP = :UO AND U.CODAUDESP = :UE AND A.FUNCAO = :FUNCAO AND A.SUBFUNCAO = :SUBFUNCAO "
                "AND "
                "P.PROGRAMA = :PROGRAMA AND A.PROJATIV = :PROJATIV AND NOT EXISTS (SELECT 1 FROM PPA_ACAOALT "
                "XA "
                "JOIN PPA_CADASTRO LA ON LA.CODLEI = XA.CODLEI WHERE XA.CODACAO = A.CODACAO AND XA.SITUACAO "
                "= "
                "'EX' AND LA.DTINIALT <= :D)";
            // Entries of 10 plus inclusions of 5 and changes of -3 give 12. Each SUM needs its
            // outer COALESCE: over no rows it is NULL, which would turn the whole addition NULL.
            const std::string sql = "SELECT COALESCE((SELECT SUM(COALESCE(A." + m + ", 0)) " + acoes +
                                    " AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND " + LeiAte("A") +
                                    "))), 0) + COALESCE((SELECT SUM(COALESCE(X." + m +
                                    ", 0)) FROM PPA_ACAOALT X WHERE X.SITUACAO = 'AL' AND " + LeiAte("X") +
                                    " AND X.CODACAO IN (SELECT A.CODACAO " + acoes +
                                    ")), 0) FROM RDB$DATABASE";
            std::map<std::string, Value> par = {{"D", corte}};
            for (const char* c : {"ORGAO", "UO", "UE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
                par[c] = d[c].AsValue();
            a["META1"] = data::ToFloat(dm.Conexao.Scalar(sql, par));
        }
        a["VALOR1"] = d["DOTAC"].AsFloat();
        total += d["DOTAC"].AsFloat();
        a.Post();
    }
    GravaSumario(dm, "TOTALACAO", total);
    GravaSumario(dm, "QTDDADOSACAO", a.RecordCount());
    a.First();
}

void CARREGA_METAS_PROGRAMA(TDM& dm, const std::string& programa, const fb::Date& corte) {
    DataSet& m = dm.CdsMetasPPA;
    Recria(m);
    // Selects by program code, so indicators of every PPA_PROGRAMA row with that code are
    // gathered.
    Abre(dm.CdsProg,
         "SELECT M.CODMETA, M.DESCRICAO, M.UNIDADE, SUM(COALESCE(M.INDICER, 0)) AS INDICER, "
         "SUM(COALESCE(M.INDICEF, 0)) AS INDICEF, SUM(COALESCE(M.ANO1, 0)) AS ANO1, SUM(COALESCE(M.ANO2, 0)) "
         "AS "
         "ANO2, SUM(COALESCE(M.ANO3, 0)) AS ANO3, SUM(COALESCE(M.ANO4, 0)) AS ANO4 FROM PPA_METAS M JOIN "
         "PPA_PROGRAMA P ON P.CODPROG = M.CODPROG WHERE P.PROGRAMA = :P AND (M.TIPO_LANC = 'NV' OR "
         "(M.TIPO_LANC = 'IN' AND " +
             LeiAte("M") +
             ")) AND NOT EXISTS (SELECT 1 FROM PPA_METAALT XM JOIN PPA_CADASTRO LM ON LM.CODLEI = XM.CODLEI "
             "WHERE XM.CODMETA = M.CODMETA AND XM.SITUACAO = 'EX' AND LM.DTINIALT <= :D) GROUP BY M.CODMETA, "
             "M.DESCRICAO, M.UNIDADE ORDER BY M.CODMETA",
         {{"P", programa}, {"D", corte}});
    DataSet& g = dm.CdsProg;
    static const char* campos[] = {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"};
    for (g.First(); !g.Eof(); g.Next()) {
        // No SITUACAO test is needed: an indicator with an 'EX' row in force at the same cut-off
        // was already dropped by the outer query. The aggregate returns one row even when there
        // are no changes.
        Abre(dm.CdsAux3,
             "SELECT SUM(COALESCE(X.INDICER, 0)) AS INDICER, SUM(COALESCE(X.INDICEF, 0)) AS INDICEF, "
             "SUM(COALESCE(X.ANO1, 0)) AS ANO1, SUM(COALESCE(X.ANO2, 0)) AS ANO2, SUM(COALESCE(X.ANO3, 0)) "
             "AS ANO3, "
             "SUM(COALESCE(X.ANO4, 0)) AS ANO4 FROM PPA_METAALT X WHERE X.CODMETA = :M AND " +
                 LeiAte("X"),
             {{"M", g["CODMETA"].AsValue()}, {"D", corte}});
        double v[6];
        bool algum = false;
        for (int k = 0; k < 6; ++k) {
            v[k] = g[campos[k]].AsFloat() + dm.CdsAux3[campos[k]].AsFloat();
            // Tests each value and not their sum, so an indicator with 5 and -5 is kept. An index
            // of 10 with a change of -10 counts as zero.
            algum = algum || v[k] != 0;
        }
        if (!algum) continue;
        m.Append();
        // CODPROG receives the program code passed in here, not the key PPA_PROGRAMA.CODPROG.
        GRAVA_CAMPO(m, "CODPROG", Value(programa));
        GRAVA_CAMPO(m, "INDICADOR", g["DESCRICAO"].AsValue());
        GRAVA_CAMPO(m, "UNIDADEMEDIDA", g["UNIDADE"].AsValue());
        for (int k = 0; k < 6; ++k) m[campos[k]] = v[k];
        m.Post();
    }
    m.First();
}
