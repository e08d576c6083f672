/*
 * Loads the plan's programs, indicators and actions from the database into the shared in-memory
 * sets, and holds the text, date and number helpers used on the way to the XML. Each loader builds
 * its SQL from a kind ("CADASTRO", "PPA" or "LDO") and a mode, recreates its set and copies the
 * rows into it. What counts as in force is decided by comparing the DTINIALT of a row's law with a
 * cut-off date, normally the exercise start or the quadrimester's end. Loading programs, and
 * loading actions outside mode 'A', also writes to the summary set, which the caller must already
 * have in edit or insert state.
 */
#include "planning/FuncoesInicial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "model/Documento.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

using data::DataSet;
using fb::Value;

namespace {

// "Excluded at :D" of a program (alias P), an action (alias A, or the code column given) and an indicator
// (alias M): a change row SITUACAO 'EX' under a law in force on or before :D.
std::string ExcluidoPrograma(const std::string& codprog = "P.CODPROG") {
    // The argument is pasted into the SQL as a column name, not passed as a value. The statement
    // that receives this text must be given the parameter D.
    return "EXISTS (SELECT 1 FROM PPA_PROGALT XP JOIN PPA_CADASTRO LP ON LP.CODLEI = XP.CODLEI WHERE "
           "XP.CODPROG = " +
           codprog + " AND XP.SITUACAO = 'EX' AND LP.DTINIALT <= :D)";
}
// The default column serves both PPA_ACOES and PPA_ACAOALT, since the queries below give either
// table the alias A.
std::string ExcluidaAcao(const std::string& codacao = "A.CODACAO") {
    return "EXISTS (SELECT 1 FROM PPA_ACAOALT XA JOIN PPA_CADASTRO LA ON LA.CODLEI = XA.CODLEI WHERE "
           "XA.CODACAO = " +
           codacao + " AND XA.SITUACAO = 'EX' AND LA.DTINIALT <= :D)";
}
const char* EXCLUIDA_META =
    "EXISTS (SELECT 1 FROM PPA_METAALT XM JOIN PPA_CADASTRO LM ON LM.CODLEI = XM.CODLEI WHERE XM.CODMETA = "
    "M.CODMETA "
    "AND XM.SITUACAO = 'EX' AND LM.DTINIALT <= :D)";
// The row's law (column CODLEI of the alias) in force on or before :D.
std::string LeiAte(const std::string& alias, const std::string& limite = ":D") {
    // The limit is the name of a parameter, and the day itself is included. A law without DTINIALT
    // never satisfies the comparison, so its rows count as not in force.
    return "EXISTS (SELECT 1 FROM PPA_CADASTRO LL WHERE LL.CODLEI = " + alias +
           ".CODLEI AND LL.DTINIALT <= " + limite + ")";
}

// The flag column of a kind other than "CADASTRO", on the alias given; empty for "CADASTRO".
std::string FiltroTipo(const std::string& tipo, const std::string& alias) {
    // The kind doubles as a column name, giving for example " AND P.LDO = 'S'". Checking it
    // against the two names also keeps any other text out of the SQL.
    if (tipo == "CADASTRO") return {};
    if (tipo != "PPA" && tipo != "LDO")
        throw std::invalid_argument("tipo de peça do planejamento inválido: " + tipo);
    return " AND " + alias + "." + tipo + " = 'S'";
}

DataSet Consulta(TDM& dm) { return DataSet("", &dm.Conexao); }

// Reuses a set for a new statement. Old parameters are cleared first, and the map should hold
// exactly the names the SQL uses, which is why the loaders add D conditionally.
void Abre(DataSet& ds, const std::string& sql, const std::map<std::string, Value>& p) {
    ds.Close();
    ds.SetCommandText(sql);
    ds.ClearParams();
    for (const auto& [k, v] : p) ds.SetParam(k, v);
    ds.Open();
}

fb::Date InicioExercicio(TDM& dm) {
    // The exercise year comes from the client register: 2024 gives 1 January 2024, the cut-off of
    // the initial modes.
    int64_t ano = data::ToInteger(dm.Conexao.Scalar("SELECT FIRST 1 MEXER FROM CADCLI"));
    return {static_cast<int>(ano), 1, 1};
}

// Empties the set: closed, created afresh from its field definitions and opened.
void Recria(DataSet& ds) {
    // The filter goes too, because one left over from earlier use would hide rows of the new load.
    ds.Close();
    ds.ClearFilter();
    ds.CreateDataSet();
}

void GravaSumario(TDM& dm, const char* campo, double valor) {
    // The value is stored in the open row without posting it; opening and posting the summary
    // belong to the caller.
    data::State s = dm.Sumario.GetState();
    if (s != data::State::Edit && s != data::State::Insert)
        throw std::logic_error("o sumário do planejamento deve estar em edição");
    dm.Sumario[campo] = valor;
}

double Numero(const Value& v) { return data::ToFloat(v); }

}  // namespace

// ----------------------------------------------------------------------------------------------------------

std::string PRIMEIROS(const std::string& texto, size_t n) {
    // Walks the text by UTF-8 lead bytes so that a cut never splits a character: the first 2
    // characters of "Ação" take 1 + 2 bytes and give "Aç". The text must be valid UTF-8. If its
    // last sequence is incomplete, i can pass the end, hence the min.
    size_t i = 0, ch = 0;
    while (i < texto.size() && ch < n) {
        auto c = static_cast<unsigned char>(texto[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++ch;
    }
    return texto.substr(0, std::min(i, texto.size()));
}

void GRAVA_CAMPO(DataSet& ds, const std::string& campo, const Value& v) {
    // Text is cut to the declared size of the field, counted in characters. Nulls, other types and
    // text fields without a size are stored as they come.
    data::Field& f = ds[campo];
    if (f.DataType() == data::FieldType::String && f.Def().size > 0 && !fb::IsNull(v))
        f = Value(PRIMEIROS(data::ToText(v), static_cast<size_t>(f.Def().size)));
    else
        f = v;
}

std::string DATA_XML(const fb::Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string DATA_XML(const Value& v) {
    // Null becomes empty text instead of a date, so callers can pass optional dates straight from
    // a query.
    if (fb::IsNull(v)) return {};
    return DATA_XML(data::ToDate(v));
}

bool PERIODO_QUADRIMESTRE(const std::string& mes, const std::string& ano, fb::Date& inicio, fb::Date& fim) {
    // Three outcomes: false with the dates untouched when month or year is empty, an exception
    // when either is malformed, and true with both dates set. Callers rely on false meaning that
    // no quadrimester was asked for.
    if (mes.empty() || ano.empty()) return false;
    int m = mes == "04" ? 4 : mes == "08" ? 8 : mes == "12" ? 12 : 0;
    if (m == 0) throw std::invalid_argument("mês de quadrimestre inválido: " + mes);
    if (ano.size() != 4 || !E_NUMERICO(ano)) throw std::invalid_argument("ano inválido: " + ano);
    int a = std::stoi(ano);
    // The month given is the last of four: "08" of 2024 gives 1 May to 31 August 2024.
    inicio = {a, m - 3, 1};
    fim = {a, m, ULTIMO_DIA_MES(m, a)};
    return true;
}

// ----------------------------------------------------------------------------------------------------------
// Programs

void CARREGA_PROGRAMAS_PPA(TDM& dm, const std::string& tipo, char modo, const std::string& mes,
                           const std::string& ano) {
    // Loads the programs into CdsPrograma in two stages: one query chosen by mode and kind lists
    // them, then a second, run per program, totals its actions. The period is parsed in every
    // mode, so a malformed month throws even where it is not used.
    fb::Date inicio, fim;
    bool periodo = PERIODO_QUADRIMESTRE(mes, ano, inicio, fim);
    const std::string filtro = FiltroTipo(tipo, "P");
    const bool cadastro = tipo == "CADASTRO";

    // PROGRAMA is deliberately the second column, since the statements sort with ORDER BY 2, also
    // across a UNION. The entity and the unit are those of the program's action with the lowest
    // CODACAO, and are null when it has no action.
    const std::string colunas =
        "SELECT P.CODPROG, P.PROGRAMA, T.NOME, T.OBJETIVO, P.JUSTIF, T.TIPO, "
        "(SELECT FIRST 1 A.EMPRESA FROM PPA_ACOES A WHERE A.CODPROG = P.CODPROG ORDER BY A.CODACAO) AS "
        "EMPRESA, "
        "(SELECT FIRST 1 A.PODER || A.ORGAO || A.UNIDADE FROM PPA_ACOES A WHERE A.CODPROG = P.CODPROG "
        "ORDER BY A.CODACAO) AS UNIDADE ";
    // The left join keeps programs that have no TABPROGRAMA row, with null name and objective. The
    // register's resend uses an inner join instead, because it filters on T.REENVIO.
    const std::string de = "FROM PPA_PROGRAMA P LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA ";
    std::string sql;
    std::map<std::string, Value> p;
    // The date given to :D when the totals are computed; for the register's initial mode it also
    // limits the program list.
    fb::Date corte;
    switch (modo) {
        case 'R':
            sql = cadastro ? colunas +
                                 "FROM PPA_PROGRAMA P JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA "
                                 "WHERE T.REENVIO = 'S' ORDER BY 2"
                           : colunas + de + "WHERE P.TIPO_LANC = 'NV'" + filtro + " ORDER BY 2";
            corte = InicioExercicio(dm);
            break;
        case 'I':
            corte = InicioExercicio(dm);
            // The register lists original programs plus those inserted by a law in force at the
            // exercise start, leaving out excluded ones. The two halves differ in TIPO_LANC and
            // cannot overlap, so UNION ALL is enough.
            if (cadastro)
                sql = colunas + de + "WHERE P.TIPO_LANC = 'NV' AND NOT " + ExcluidoPrograma() +
                      " UNION ALL " + colunas + de + "WHERE P.TIPO_LANC = 'IN' AND " + LeiAte("P") +
                      " AND NOT " + ExcluidoPrograma() + " ORDER BY 2";
            else
                sql = colunas + de + "WHERE P.TIPO_LANC = 'NV'" + filtro + " ORDER BY 2";
            if (cadastro) p["D"] = corte;
            break;
        case 'A':
            if (!periodo) throw std::invalid_argument("o quadrimestre da atualização não foi informado");
            corte = fim;
            // The register reports just the programs inserted within the quadrimester, whereas the
            // other kinds list the whole plan as it stands at its end.
            if (cadastro) {
                sql = colunas + de +
                      "WHERE P.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LL WHERE LL.CODLEI = "
                      "P.CODLEI AND LL.DTINIALT BETWEEN :INI AND :FIM) ORDER BY 2";
                p["INI"] = inicio;
                p["FIM"] = fim;
            } else {
                sql = colunas + de + "WHERE P.TIPO_LANC = 'NV'" + filtro + " UNION ALL " + colunas + de +
                      "WHERE P.TIPO_LANC <> 'NV' AND " + LeiAte("P", ":FIM") + filtro + " ORDER BY 2";
                p["FIM"] = fim;
            }
            break;
        default:
            throw std::invalid_argument(std::string("modo do planejamento inválido: ") + modo);
    }

    // The program's total over the four years of its actions.
    std::string soma,
        valor = "COALESCE(A.ANO1, 0) + COALESCE(A.ANO2, 0) + COALESCE(A.ANO3, 0) + COALESCE(A.ANO4, 0)";
    if (modo == 'A' && tipo == "LDO") {
        // The LDO counts the plan year of its exercise only (no such year: nothing).
        std::string campo = CAMPO_ANO_PPA(dm, "CAMPO");
        // The field name is pasted into the SQL, so it is accepted only if it is one of the four
        // year columns.
        valor = campo == "ANO1" || campo == "ANO2" || campo == "ANO3" || campo == "ANO4"
                    ? "COALESCE(A." + campo + ", 0)"
                    : "0";
    }
    // Reads valor by reference, so valor must have its final text before the first call. COALESCE
    // turns a sum over no rows into 0; otherwise one empty part would make the whole addition
    // null.
    auto somaDe = [&](const std::string& de, const std::string& onde) {
        return "(SELECT COALESCE(SUM(" + valor + "), 0) " + de + " WHERE " + onde + ")";
    };
    // Change rows are tied to a program through their action, so they are found by its CODACAO.
    const std::string acoesDoPrograma =
        "A.CODACAO IN (SELECT B.CODACAO FROM PPA_ACOES B WHERE B.CODPROG = :P)";
    // The total is original actions, plus those inserted under a law of type 'AL', plus the change
    // rows, which add or subtract: 1000 + 200 - 50 gives 1150. RDB$DATABASE is Firebird's one-row
    // table, used here to evaluate the expression once.
    if (modo == 'A') {
        soma = "SELECT " +
               somaDe("FROM PPA_ACOES A", "A.CODPROG = :P AND A.TIPO_LANC = 'NV' AND NOT " + ExcluidaAcao()) +
               " + " +
               somaDe("FROM PPA_ACOES A",
                      "A.CODPROG = :P AND A.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LL WHERE "
                      "LL.CODLEI = A.CODLEI AND LL.TIPO_LANC = 'AL' AND LL.DTINIALT <= :D) AND NOT " +
                          ExcluidaAcao()) +
               " + " +
               somaDe("FROM PPA_ACAOALT A", acoesDoPrograma +
                                                " AND EXISTS (SELECT 1 FROM PPA_CADASTRO LL WHERE LL.CODLEI "
                                                "= A.CODLEI AND LL.TIPO_LANC = "
                                                "'AL' AND LL.DTINIALT <= :D) AND NOT " +
                                                ExcluidaAcao()) +
               " AS TOTAL FROM RDB$DATABASE";
    } else if (cadastro) {
        // The same three parts, cut at the exercise start and without the condition on the law's
        // type.
        soma = "SELECT " +
               somaDe("FROM PPA_ACOES A", "A.CODPROG = :P AND A.TIPO_LANC = 'IN' AND " + LeiAte("A") +
                                              " AND NOT " + ExcluidaAcao()) +
               " + " +
               somaDe("FROM PPA_ACOES A", "A.CODPROG = :P AND A.TIPO_LANC = 'NV' AND NOT " + ExcluidaAcao()) +
               " + " +
               somaDe("FROM PPA_ACAOALT A",
                      acoesDoPrograma + " AND " + LeiAte("A") + " AND NOT " + ExcluidaAcao()) +
               " AS TOTAL FROM RDB$DATABASE";
    } else {
        soma = "SELECT " + somaDe("FROM PPA_ACOES A", "A.CODPROG = :P AND A.TIPO_LANC = 'NV'") +
               " AS TOTAL FROM RDB$DATABASE";
    }

    DataSet& set = dm.CdsPrograma;
    Recria(set);
    DataSet ds = Consulta(dm);
    Abre(ds, sql, p);
    double total = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        set.Append();
        GRAVA_CAMPO(set, "CODPROG", ds["CODPROG"].AsValue());
        GRAVA_CAMPO(set, "PROGRAMA", ds["PROGRAMA"].AsValue());
        GRAVA_CAMPO(set, "NOMEPROGRAMA", ds["NOME"].AsValue());
        GRAVA_CAMPO(set, "OBJETIVO", ds["OBJETIVO"].AsValue());
        GRAVA_CAMPO(set, "JUSTIFICATIVA", ds["JUSTIF"].AsValue());
        GRAVA_CAMPO(set, "EMPRESA", ds["EMPRESA"].AsValue());
        GRAVA_CAMPO(set, "LOCAL", ds["UNIDADE"].AsValue());
        if (modo == 'A') GRAVA_CAMPO(set, "TIPOPROGRAMA", ds["TIPO"].AsValue());
        std::map<std::string, Value> ps = {{"P", ds["CODPROG"].AsValue()}};
        // The total for the other kinds outside mode 'A' has no :D, so the parameter is supplied
        // only when the text contains it.
        if (soma.find(":D") != std::string::npos) ps["D"] = corte;
        double t = Numero(dm.Conexao.Scalar(soma, ps));
        set["TOTALPROG"] = t;
        set.Post();
        total += t;
    }
    // Both figures go into the caller's open summary row. The cursor then returns to the first
    // program, ready to be read.
    GravaSumario(dm, "QTDPROGRAMAS", set.RecordCount());
    GravaSumario(dm, "TOTALPROGRAMA", total);
    set.First();
}

// ----------------------------------------------------------------------------------------------------------
// Indicators

void CARREGA_METAS_PPA(TDM& dm, const std::string& tipo, int64_t codprog, char modo, const std::string& mes,
                       const std::string& ano) {
    // A resend has no mode of its own here and is requested as 'A'. The shared set is replaced on
    // every call, so it holds the indicators of one program at a time.
    if (modo != 'I' && modo != 'A')
        throw std::invalid_argument(std::string("modo de indicadores inválido: ") + modo);
    fb::Date inicio, fim;
    bool periodo = PERIODO_QUADRIMESTRE(mes, ano, inicio, fim);
    const bool cadastro = tipo == "CADASTRO";
    // The returned filter is not needed; the call is made for the exception it throws on an
    // unknown kind.
    FiltroTipo(tipo, "M");  // the kind must be one of the three
    // The cut-off: the exercise start, or the end of the quadrimester. An update asked without a quadrimester
    // (the resend of the initial package) takes the indicators as the initial register sent them.
    const fb::Date corte = modo == 'A' && periodo ? fim : InicioExercicio(dm);
    // False just for the initial mode of the PPA and LDO kinds, which use the original rows alone.
    // Their SQL has no :D, so the parameter is left out further down.
    const bool comAlteracoes = modo == 'A' || cadastro;

    std::string onde = "M.CODPROG = :P AND ";
    // The parentheses around the OR matter: without them the program condition would bind to the
    // first alternative and the exclusion to the second.
    if (comAlteracoes)
        onde +=
            "(M.TIPO_LANC = 'NV' OR (M.TIPO_LANC = 'IN' AND " + LeiAte("M") + ")) AND NOT " + EXCLUIDA_META;
    else
        onde += "M.TIPO_LANC = 'NV'";
    const std::string sql =
        "SELECT M.CODMETA, M.DESCRICAO, M.UNIDADE, COALESCE(SUM(M.INDICER), 0) AS INDICER, "
        "COALESCE(SUM(M.INDICEF), 0) AS INDICEF, COALESCE(SUM(M.ANO1), 0) AS ANO1, COALESCE(SUM(M.ANO2), 0) "
        "AS ANO2, "
        "COALESCE(SUM(M.ANO3), 0) AS ANO3, COALESCE(SUM(M.ANO4), 0) AS ANO4 FROM PPA_METAS M WHERE " +
        onde + " GROUP BY M.CODMETA, M.DESCRICAO, M.UNIDADE ORDER BY M.CODMETA";
    // Sums without GROUP BY return exactly one row, zeros included, so the result is read without
    // testing for empty. COALESCE keeps changes whose SITUACAO is null, which a bare comparison
    // with 'EX' would drop.
    const std::string alteracoes =
        "SELECT COALESCE(SUM(M.INDICER), 0) AS INDICER, COALESCE(SUM(M.INDICEF), 0) AS INDICEF, "
        "COALESCE(SUM(M.ANO1), 0) AS ANO1, COALESCE(SUM(M.ANO2), 0) AS ANO2, COALESCE(SUM(M.ANO3), 0) AS "
        "ANO3, "
        "COALESCE(SUM(M.ANO4), 0) AS ANO4 FROM PPA_METAALT M WHERE M.CODMETA = :M AND COALESCE(M.SITUACAO, "
        "'') <> "
        "'EX' AND " +
        LeiAte("M");
    static const char* valores[] = {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"};

    DataSet& set = dm.CdsMetasPPA;
    Recria(set);
    DataSet ds = Consulta(dm), alt = Consulta(dm);
    std::map<std::string, Value> p = {{"P", codprog}};
    if (comAlteracoes) p["D"] = corte;
    Abre(ds, sql, p);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        set.Append();
        set["CODPROG"] = codprog;
        GRAVA_CAMPO(set, "INDICADOR", ds["DESCRICAO"].AsValue());
        GRAVA_CAMPO(set, "UNIDADEMEDIDA", ds["UNIDADE"].AsValue());
        for (const char* v : valores) set[v] = Numero(ds[v].AsValue());
        if (comAlteracoes) {
            // Changes are increments on the original figures: an ANO1 of 100 with changes of 20
            // and -5 ends as 115.
            Abre(alt, alteracoes, {{"M", ds["CODMETA"].AsValue()}, {"D", corte}});
            for (const char* v : valores) set[v] = set[v].AsFloat() + Numero(alt[v].AsValue());
        }
        set.Post();
    }
    // Indicators without any value are not sent.
    for (set.First(); !set.Eof();) {
        // The test runs on the final figures, so an original 10 cancelled by a change of -10
        // counts as no value. After a deletion the cursor already stands on the following row, so
        // calling Next as well would skip one.
        bool vazio = true;
        for (const char* v : valores) vazio = vazio && set[v].AsFloat() == 0;
        if (vazio)
            set.Delete();
        else
            set.Next();
    }
    set.First();
}

// ----------------------------------------------------------------------------------------------------------
// Actions

void CARREGA_ACOES_CADASTRO(TDM& dm, const std::string& tipo, char modo, const std::string& mes,
                            const std::string& ano, const std::function<void()>& cancela) {
    // Loads the actions into CdsAcao, one row per PROJATIV even when several programs share it.
    fb::Date inicio, fim;
    bool periodo = PERIODO_QUADRIMESTRE(mes, ano, inicio, fim);
    std::string extra = FiltroTipo(tipo, "A");
    // T is the TABPROJATIV alias, so what the user marks for resending is the project or activity,
    // not its use in a program.
    if (modo == 'R') extra += " AND T.REENVIO = 'S'";
    const std::string colunas = "SELECT A.CODACAO, A.PROJATIV, T.TIPO, T.NOME, T.INDICADOR, T.UNIDADE ";
    const std::string de =
        "FROM PPA_ACOES A JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV JOIN PPA_PROGRAMA P ON P.CODPROG = "
        "A.CODPROG ";
    std::string sql;
    std::map<std::string, Value> p;
    switch (modo) {
        case 'I':
            // UNION merges identical rows, but CODACAO is among the columns, so one PROJATIV can
            // still come back several times; the copying loop removes the rest.
            sql = colunas + de + "WHERE A.TIPO_LANC = 'NV'" + extra + " AND NOT " + ExcluidaAcao() +
                  " UNION " + colunas + de + "WHERE A.TIPO_LANC = 'IN'" + extra + " AND " + LeiAte("A") +
                  " AND NOT " + ExcluidaAcao() + " ORDER BY 2";
            p["D"] = InicioExercicio(dm);
            break;
        case 'R':
            sql = "SELECT DISTINCT A.CODACAO, A.PROJATIV, T.TIPO, T.NOME, T.INDICADOR, T.UNIDADE " + de +
                  "WHERE A.TIPO_LANC IN ('IN', 'NV')" + extra + " ORDER BY 2";
            break;
        case 'A':
            // A PROJATIV qualifies if a law of the period inserted it, it is absent from the
            // original plan and no earlier law inserted it. With a period starting on 1 May, one
            // already inserted in February is left out even if another action uses it in June.
            if (!periodo) throw std::invalid_argument("o quadrimestre da atualização não foi informado");
            // Projects and activities first introduced in the quadrimester.
            sql =
                "SELECT DISTINCT A.PROJATIV, T.TIPO, T.NOME, T.INDICADOR, T.UNIDADE FROM PPA_ACOES A JOIN "
                "TABPROJATIV T ON T.PROJATIV = A.PROJATIV WHERE A.TIPO_LANC = 'IN'" +
                extra +
                " AND EXISTS (SELECT 1 FROM PPA_CADASTRO LL WHERE LL.CODLEI = A.CODLEI AND LL.DTINIALT "
                "BETWEEN :INI "
                "AND :FIM) AND NOT EXISTS (SELECT 1 FROM PPA_ACOES B WHERE B.PROJATIV = A.PROJATIV AND "
                "B.TIPO_LANC "
                "= 'NV') AND NOT EXISTS (SELECT 1 FROM PPA_ACOES B JOIN PPA_CADASTRO LB ON LB.CODLEI = "
                "B.CODLEI "
                "WHERE B.PROJATIV = A.PROJATIV AND B.TIPO_LANC = 'IN' AND LB.DTINIALT < :INI) ORDER BY 1";
            p["INI"] = inicio;
            p["FIM"] = fim;
            break;
        default:
            throw std::invalid_argument(std::string("modo do planejamento inválido: ") + modo);
    }

    DataSet& set = dm.CdsAcao;
    Recria(set);
    DataSet ds = Consulta(dm);
    Abre(ds, sql, p);
    // Calling an empty std::function would throw, so it is tested first. Mode 'A' does not use the
    // callback at all.
    const bool verifica = modo != 'A' && cancela;
    if (verifica) cancela();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (verifica) cancela();
        const Value projativ = ds["PROJATIV"].AsValue();
        // The first row of a PROJATIV wins and later ones are skipped.
        if (set.Locate("PROJATIV", {projativ})) continue;
        set.Append();
        GRAVA_CAMPO(set, "PROJATIV", projativ);
        GRAVA_CAMPO(set, "NOME", ds["NOME"].AsValue());
        GRAVA_CAMPO(set, "TIPOACAO", ds["TIPO"].AsValue());
        GRAVA_CAMPO(set, "INDICADOR", ds["INDICADOR"].AsValue());
        GRAVA_CAMPO(set, "UNIDADEMEDIDA", ds["UNIDADE"].AsValue());
        set.Post();
    }
    // Counts the distinct rows kept, not those the query returned. Mode 'A' leaves the summary
    // alone and so does not need it in edit state.
    if (modo != 'A') GravaSumario(dm, "QTDACAO", set.RecordCount());
    set.First();
}

// Writes a number with at most the given count of significant decimals and no exponent; infinities
// and NaN become "0". It expects digitos to be at least 1.
std::string DECIMAL_PLANO(double v, int digitos) {
    if (!std::isfinite(v)) return "0";
    // The decimal exponent of the value rounded to its significant digits tells how many decimals to keep
    // (none once every significant digit is an integer one).
    char buf[512];  // the widest: 309 integer digits, or "-0." and 340 decimals
    // With 6 digits, 1234.5678 prints as 1.23457e+03; exponent 3 leaves 6 - 1 - 3 = 2 decimals and
    // gives "1234.57". With 3 digits, 0.0125 has exponent -2 and keeps 4 decimals.
    std::snprintf(buf, sizeof buf, "%.*e", digitos - 1, v);
    const int expoente = std::atoi(std::strchr(buf, 'e') + 1);
    // The max stops a large number from asking for negative decimals. Its integer digits are then
    // all printed, so 123456 with 3 digits stays "123456".
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digitos - 1 - expoente), v);
    std::string r(buf);
    // Zeros are trimmed only after a decimal point, or "100" would shrink to "1". "2.500" becomes
    // "2.5", and "3.000" also loses its point.
    if (r.find('.') != std::string::npos) {
        r.erase(r.find_last_not_of('0') + 1);
        if (r.back() == '.') r.pop_back();
    }
    // A negative zero would otherwise reach the file with its sign.
    return r == "-0" ? "0" : r;
}

std::string VALOR_PLANO(double v) { return FORMATA_VALOR_XML(fb::Decimal::FromDouble(v, 2)); }

std::string INDICE_PLANO(const data::Field& f, int digitos) {
    // A null index is written as "0", and a negative one loses its sign.
    if (f.IsNull()) return "0";
    return DECIMAL_PLANO(std::fabs(f.AsFloat()), digitos);
}
