/*
 * Supplies fixed dialog definitions and runs the searches that fill their grids. A search takes a
 * filter struct, turns each filled field into a condition with a bound value, joins the conditions
 * into one WHERE text and reopens the caller's dataset with it. The commitment list and its totals
 * build their conditions through the same function, so both describe the same rows. Field names in
 * a definition's columns have to match what the matching statement returns. The remaining
 * functions check codes against the database, build the tree of application codes and keep the
 * supplier search option in an ini file.
 */
#include "dialogs/Pesquisas.h"

#include <cstdio>

#include "database/TDM.h"
#include "platform/data/Database.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"

namespace {

// A filter made only of blanks counts as not filled, so it adds no condition. Only the space
// character is blank here; a tab would count as content.
bool Preenchido(const std::string& t) { return t.find_first_not_of(' ') != std::string::npos; }

// Cuts blanks at both ends and keeps the inner ones. The early return matters: with no other
// character, i would be npos and substr would throw.
std::string SemBrancos(const std::string& t) {
    size_t i = t.find_first_not_of(' ');
    if (i == std::string::npos) return "";
    return t.substr(i, t.find_last_not_of(' ') - i + 1);
}

// A typed date (dd/mm/yyyy) as the server reads it whatever its own date order.
std::string DataSql(const std::string& texto) {
    // "05/03/2011" becomes "2011-03-05". Year first is the ISO form, which leaves no doubt about
    // which number is the day and which the month.
    fb::Date d = data::ToDate(SemBrancos(texto));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// Conditions joined one by one, each with its bound values.
struct Condicoes {
    // The terms go into the statement's text, the values only into parametros. The values share
    // one list, so every condition added to the same search needs parameter names of its own.
    std::vector<std::string> termos;
    std::vector<std::pair<std::string, std::string>> parametros;
    void Add(const std::string& termo, const std::string& nome, const std::string& valor) {
        termos.push_back(termo);
        parametros.emplace_back(nome, valor);
    }
    // Takes a ready condition that may carry several values. An empty text means no restriction
    // and is dropped together with its parameters, so callers can add a check list's result
    // without testing it first.
    void Add(const CONDICAO_SQL& c) {
        if (c.texto.empty()) return;
        termos.push_back(c.texto);
        parametros.insert(parametros.end(), c.parametros.begin(), c.parametros.end());
    }
    // The first term gets primeiro and the later ones outros: terms a and b with " WHERE " and "
    // AND " give " WHERE a AND b". Without terms the text stays empty and the statement runs
    // unfiltered.
    CONDICAO_SQL Junta(const std::string& primeiro, const std::string& outros) const {
        CONDICAO_SQL c;
        for (size_t i = 0; i < termos.size(); ++i) c.texto += (i == 0 ? primeiro : outros) + termos[i];
        c.parametros = parametros;
        return c;
    }
};

// "campo LIKE" a bound pattern. The server describes the parameter with the column's own length, so a
// pattern longer than a short CHAR column ("001%" on a group of three) would be refused instead of simply
// being compared: the parameter gets a length of its own.
std::string Like(const std::string& campo, const std::string& nome) {
    // Only the parameter's name enters the text; the caller binds the pattern under that same name
    // and adds the "%" itself where it wants one.
    return campo + " LIKE CAST(:" + nome + " AS VARCHAR(1000))";
}

// Reloads a dataset with a new statement. The old parameters are cleared because the previous
// search may have used filters that this one lacks, and their names would not occur in the new
// text.
void Abre(data::DataSet& ds, const std::string& sql, const CONDICAO_SQL& c) {
    ds.Close();
    ds.ClearParams();
    ds.SetCommandText(sql);
    for (auto& [nome, valor] : c.parametros) ds.SetParam(nome, valor);
    ds.Open();
}

// Reads the first column of every row into a list, in the order the statement gives. The text is
// run as it stands, without parameters, so callers pass fixed statements only.
std::vector<std::string> Distintos(TDM& dm, const std::string& sql) {
    data::DataSet ds("Distintos", &dm.Conexao);
    ds.SetCommandText(sql);
    ds.Open();
    std::vector<std::string> r;
    for (ds.First(); !ds.Eof(); ds.Next()) r.push_back(ds.Fields(0).AsString());
    return r;
}

}  // namespace

// The definition is a local static, built at the first call and kept until the program ends, so
// the returned reference can be held. The other definitions below work the same way.
const DefinicaoPesquisa& PESQUISA_EMPRESA() {
    static const DefinicaoPesquisa d{"TFrmPesquisaEmpresa", "Pesquisa de Entidades",
                                     "select EMPRESA, NOME from TABEMPRESA order by NOME",
                                     {{"EMPRESA", "Entidade"}, {"NOME", "Descrição"}}, "&Confirmar", "Cancela&r"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_CONVENIO() {
    // The left join keeps agreements whose supplier code has no row in desfor; their NOMEFOR is
    // then null. The alias nomefor keeps the supplier's name apart from the NOME column of the
    // grid.
    static const DefinicaoPesquisa d{
        "TFrmlocalizaConvenio", "Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)",
        "select cadconv.*,desfor.nome nomefor from cadconv left join desfor on desfor.codif = cadconv.codif",
        {{"EMPRESA", "EMPRESA"}, {"CONVENIO", "COD. CONVENIO"}, {"NUMCONV", "NUMERO CONV"}, {"TIPO_R_C", "TIPO CONVENIO"},
         {"NOME", "NOME"}, {"VALOR", "VALOR"}, {"CODIF", "FORNECEDOR"}, {"NOMEFOR", "NOMEFOR"}},
        "&Ok", "&Cancela", true};
    return d;
}

const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONVENIO() {
    // The shortened description needs its alias, since the grid looks the field up as DESCRICAO.
    // REENVIO is fetched but has no column, so it is available on the current row without being
    // displayed.
    static const DefinicaoPesquisa d{
        "TFrmlocalizaConvenioAditamento",
        "Pesquisa de Aditamentos de Convênios (Auxilios, Subvenções e Contribuições)",
        "SELECT CONVENIO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO "
        "FROM CADCONVADITAMENTO ORDER BY CONVENIO",
        {{"CONVENIO", "CONVENIO"}, {"DTLAN", "DTLAN"}, {"DESCRICAO", "DESCRICAO"}, {"VALOR", "VALOR"}},
        "&Ok", "&Cancela", true};
    return d;
}

const DefinicaoPesquisa& PESQUISA_ADITAMENTO_CONTRATO() {
    static const DefinicaoPesquisa d{
        "TFrmLocalizaContratoAditamento", "Pesquisa de Aditamentos de Contrato",
        "SELECT CONTRATO, DTLAN, TERMO, DATAENCERRAMENTO, VALOR, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, "
        "REENVIO FROM CONTRATOSADITAMENTO ORDER BY CONTRATO",
        {{"CONTRATO", "CONTRATO"}, {"DTLAN", "DTLAN"}, {"TERMO", "TERMO"}, {"DATAENCERRAMENTO", "DATAENCERRAMENTO"},
         {"VALOR", "VALOR"}, {"DESCRICAO", "DESCRICAO"}},
        "&Ok", "&Cancela", true};
    return d;
}

const DefinicaoPesquisa& PESQUISA_FORNECEDOR() {
    // PESQUISA_FORNECEDORES repeats this select list with the same aliases. Change both together,
    // or the grid's columns lose their fields after the first search.
    static const DefinicaoPesquisa d{
        "TFrmPesqFornecedor", "Pesquisa Fornecedor",
        "select Codif as Codigo, nome as Nome, nom_fant as nome_fantasia, cepci as Cidade, INSMF from Desfor order by Nome",
        {{"CODIGO", "Código"}, {"NOME", "Razão Social"}, {"NOME_FANTASIA", "Nome Fantasia"}, {"INSMF", "Documento"},
         {"CIDADE", "Cidade"}},
        "&Ok", "&Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_VINCULO() {
    // ARVORE_VINCULOS reads the group, the code and both names from this result. The left join
    // keeps codes whose group is not in VINGRUPO, with a null group name.
    static const DefinicaoPesquisa d{
        "TFrmPesquisaVinculo", "Pesquisa de Vínculos",
        "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
        "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO",
        {{"VINGRUPO", "VINGRUPO"}, {"VINCODIGO", "VINCODIGO"}, {"VINGRUPONOME", "VINGRUPONOME"},
         {"VINCODIGONOME", "VINCODIGONOME"}},
        "Ok", "Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_CONTA() {
    // The statement selects every field because more than the grid depends on it:
    // PERGUNTA_CONTA_ENCERRADA reads DATA_ENCERRA, which has no column here.
    static const DefinicaoPesquisa d{
        "TFrmpesqconta", "Pesquisa de contas", "select * from DESCON",
        {{"EMPRESA", "ENTIDADE"}, {"BANCO", "BANCO"}, {"CONTA", "CONTA"}, {"CONTAC", "CONTA COMPLETA"},
         {"RECUR", "RECUR"}, {"DEBIT", "DEBIT"}, {"CREDI", "CREDI"}, {"SALDO", "SALDO"}, {"BALCO", "BALCO"},
         {"TIPO", "TIPO"}, {"VINGRUPO", "VINGRUPO"}, {"VINCODIGO", "VINCODIGO"}, {"FONGRUPO", "FONGRUPO"},
         {"FONCODIGO", "FONCODIGO"}},
        "&Ok", "&Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_EMPENHO() {
    // The columns follow the select list of PESQUISA_EMPENHOS, including its aliases PRESTOU_CONTA
    // and HISTORICO. A field removed there has to leave this list too.
    static const DefinicaoPesquisa d{
        "TfrmlocalizaEmpenho", "Localizar...", "",
        {{"NEMPG", "NEMPG"}, {"TPEM", "TPEM"}, {"EMPRESA", "ENTIDADE"}, {"PROC", "PROC"}, {"NUMPED", "PEDIDO"},
         {"FICHA", "FICHA"}, {"DATAE", "DATAE"}, {"NOME", "NOME"}, {"VADEM", "VALOR EMP"}, {"VAPAG", "VALOR PAG"},
         {"ANULA", "ANULADO"}, {"DTPAG", "DTPAG"}, {"DESCO", "DESCO"}, {"CODLO", "CODLO"}, {"CFPRO", "CFPRO"},
         {"CATEC", "CATEC"}, {"ORDCRE", "ORDCRE"}, {"PKEMP", "PKEMP"}, {"LICIT", "LICIT"}, {"BALCO", "BALCO"},
         {"EXTRA", "EXTRA"}, {"SUBEM", "SUBEM"}, {"CODIF", "CODIF"}, {"REFORCO", "REFORCO"},
         {"PRESTOU_CONTA", "PRESTOU_CONTA"}, {"VINGRUPO", "VINGRUPO"}, {"VINCODIGO", "VINCODIGO"},
         {"HISTORICO", "HISTORICO"}},
        "&Seleciona", "&Cancela"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_CONTRATOS() {
    static const DefinicaoPesquisa d{"TfrmPesqContratos", "Localizar Contratos", "",
                                     {{"CODIGO", "CODIGO"}, {"DTASSI", "DTASSI"}, {"DTPUBL", "DTPUBL"},
                                      {"OBJETO", "OBJETO"}, {"VALCON", "VALCON"}},
                                     "&Ok", "&Cancela"};
    return d;
}

std::string TIPO_R_C(int64_t tipo) { return tipo > 3 ? "RECEBIDO" : "CONCEDIDO"; }

void PESQUISA_FORNECEDORES(data::DataSet& ds, int opcao, bool contem, const std::string& texto) {
    static const char* kBase =
        "select Codif as Codigo, nome as Nome, nom_fant as nome_fantasia, cepci as Cidade, INSMF from Desfor";
    // Option 0, the code, never gets a leading "%". With option 1 and contem set, "silva" is bound
    // as "%SILVA%"; without contem it is "SILVA%".
    std::string prefixo = (contem && opcao != 0) ? "%" : "";
    std::string condicao;
    std::string valor;
    if (!texto.empty()) {
        switch (opcao) {
            // The code is cast to text so that it can be compared with what was typed. No "%" is
            // added, so "12" finds code 12 but not 120.
            case 0: condicao = " where CAST(CODIF AS VARCHAR(20)) like :X"; valor = texto; break;
            case 1: condicao = " where UPPER(NOME) like :X"; valor = prefixo + data::UpperText(texto) + "%"; break;
            case 2: condicao = " where UPPER(NOM_FANT) like :X"; valor = prefixo + data::UpperText(texto) + "%"; break;
            default: condicao = " where INSMF like :X"; valor = prefixo + texto + "%"; break;
        }
    }
    ds.Close();
    ds.ClearParams();
    ds.SetCommandText(kBase + condicao + " order by Nome");
    // :X exists in the statement only when there is a condition, so an empty text must not set it.
    if (!condicao.empty()) ds.SetParam("X", valor);
    ds.Open();
}

int LE_OPCAO_FORNECEDOR(const std::string& exeFolder) {
    int op = ini::IniFile::Load(ini::FindFileNoCase(exeFolder, "Orvix.ini")).ReadInteger("FrmPesqFornecedor", "OPC", 0);
    // A stored number outside 0 to 3 falls back to 0, the search by code, so a hand-edited file
    // cannot select an option that does not exist.
    return (op >= 0 && op <= 3) ? op : 0;
}

void GRAVA_OPCAO_FORNECEDOR(const std::string& exeFolder, int opcao) {
    std::string arq = ini::FindFileNoCase(exeFolder, "Orvix.ini");
    // The file is loaded before the one key is changed and then saved as a whole, so its other
    // settings go back with it. The variable hides the namespace of the same name, but a name
    // before "::" is looked up among namespaces and types only, so the line is valid.
    ini::IniFile ini = ini::IniFile::Load(arq);
    ini.WriteString("FrmPesqFornecedor", "OPC", std::to_string(opcao));
    ini.Save(arq);
}

std::vector<NoVinculo> ARVORE_VINCULOS(data::DataSet& ds) {
    // The loop compares each row only with the last group made, so rows of one group must be
    // adjacent. In another order the same group would appear several times in the tree.
    ds.SetIndexFieldNames("VINGRUPO;VINCODIGO");
    std::vector<NoVinculo> grupos;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::string grupo = ds["VINGRUPO"].AsString(), codigo = ds["VINCODIGO"].AsString();
        std::string texto = grupo + "   " + ds["VINGRUPONOME"].AsString();
        // A group node is opened when its label changes, for example "01   PESSOAL" after another
        // group. The row itself then becomes a child of that node, so a group is listed only if it
        // has at least one code.
        if (grupos.empty() || grupos.back().texto != texto) grupos.push_back({texto, grupo, "", {}});
        grupos.back().filhos.push_back({grupo + " " + codigo + "   " + ds["VINCODIGONOME"].AsString(), grupo, codigo, {}});
    }
    return grupos;
}

std::string CONFERE_VINCULO(TDM& dm, const std::string& grupo, const std::string& codigo) {
    // An empty result means the code was accepted. Without codigo only the group table is asked;
    // with it, VINCODIGO must hold a row where both beginnings match, so "01" and "2" accept group
    // 01 with code 200.
    if (codigo.empty()) {
        fb::Value n = dm.Conexao.Scalar("SELECT COUNT(*) FROM VINGRUPO WHERE " + Like("VINGRUPO", "G"), {{"G", grupo + "%"}});
        return data::ToInteger(n) > 0 ? "" : "Não existem vinculos iniciando com " + grupo;
    }
    fb::Value n = dm.Conexao.Scalar("SELECT COUNT(*) FROM VINCODIGO WHERE " + Like("VINGRUPO", "G") + " AND " + Like("VINCODIGO", "C"),
                                    {{"G", grupo + "%"}, {"C", codigo + "%"}});
    return data::ToInteger(n) > 0 ? ""
                                  : "Não existem vinculos iniciando com grupo \"" + grupo +
                                        "\" and subgrupo iniciando com \"" + codigo + "\"";
}

bool EXISTE_EMPRESA(TDM& dm, const std::string& empresa) {
    std::string e = SemBrancos(empresa);
    // Nine digits at most keeps the number, up to 999999999, within a 32-bit integer and stoll
    // within its range. Text that is blank, not numeric or longer is answered with false, without
    // asking the database.
    if (e.empty() || !E_NUMERICO(e) || e.size() > 9) return false;
    return data::ToInteger(dm.Conexao.Scalar("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = :E",
                                             {{"E", int64_t(std::stoll(e))}})) > 0;
}

std::vector<std::string> TIPOS_CONTA(TDM& dm) { return Distintos(dm, "SELECT DISTINCT TIPO FROM DESCON ORDER BY TIPO"); }

void PESQUISA_CONTAS(data::DataSet& ds, const FiltroConta& f) {
    // Each filled field narrows the result, since the terms are joined with AND. With no
    // restriction from the check list and nothing else filled, the statement lists the whole
    // table.
    Condicoes c;
    if (Preenchido(f.entidade)) c.Add(FILTRO_LIKE("DESCON.EMPRESA", f.entidade, "ENT"));
    if (Preenchido(f.conta)) c.Add(FILTRO_LIKE("DESCON.CONTA", f.conta, "CTA"));
    if (Preenchido(f.contaCompleta)) c.Add(FILTRO_LIKE("DESCON.CONTAC", f.contaCompleta, "CTC"));
    if (Preenchido(f.recurso)) c.Add(FILTRO_LIKE("DESCON.RECUR", f.recurso, "REC"));
    if (Preenchido(f.banco)) c.Add("DESCON.BANCO = :BANCO", "BANCO", f.banco);
    c.Add(FILTRO_CHECKLIST(f.tipos, "DESCON.TIPO", "TP"));
    if (Preenchido(f.grupo)) c.Add(Like("DESCON.VINGRUPO", "VINGRUPO"), "VINGRUPO", TROCA_ESPACOS(f.grupo) + "%");
    if (Preenchido(f.codigo)) c.Add(Like("DESCON.VINCODIGO", "VINCODIGO"), "VINCODIGO", TROCA_ESPACOS(f.codigo) + "%");
    if (Preenchido(f.codPatrimonial)) c.Add(Like("DESCON.BALCO", "BALCO"), "BALCO", f.codPatrimonial + "%");
    // Situacao::Todas matches neither test, so open and closed accounts are both kept. An account
    // is closed once DATA_ENCERRA has a date.
    if (f.situacao == FiltroConta::Situacao::Abertas) c.termos.push_back("DESCON.DATA_ENCERRA IS NULL");
    if (f.situacao == FiltroConta::Situacao::Encerradas) c.termos.push_back("DESCON.DATA_ENCERRA IS NOT NULL");
    CONDICAO_SQL w = c.Junta(" WHERE ", " AND ");
    Abre(ds, "SELECT * FROM DESCON " + w.texto + " ORDER BY DESCON.RECUR", w);
}

std::string PERGUNTA_CONTA_ENCERRADA(data::DataSet& ds) {
    // The dataset's state is tested before the field is read, so a closed or empty result also
    // gives "", meaning there is nothing to ask.
    if (!ds.Active() || ds.IsEmpty() || ds["DATA_ENCERRA"].IsNull()) return "";
    return "Conta Encerrada na data de " + ds["DATA_ENCERRA"].AsString() + "!!!\rDeseja continuar assim mesmo?";
}

namespace {
// Shared by the list and the totals, whose conditions name DESFOR and DESDIS columns. Those two
// are inner joins, so a commitment lacking either row is left out; DESPESAD is a left join, so
// PRESTOU_CONTA is null when it has no match.
const char* kEmpenhosDe =
    " FROM DESPES JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "LEFT JOIN DESPESAD ON DESPESAD.PKEMP = DESPES.PKEMP";
}

std::vector<std::string> TIPOS_EMPENHO(TDM& dm) {
    return Distintos(dm, "SELECT DISTINCT TIPO FROM DESPES WHERE TIPO IN "
                         "('PE','DJ','CE','ID','DV','MO','AA','IC','IF','IN') ORDER BY TIPO");
}

std::string NORMALIZA_PEDIDO(const std::string& pedido, const std::string& mexer) {
    std::string t = SemBrancos(pedido);
    // Eight characters is the length of a complete number such as "00123/11", so such a text is
    // returned as typed.
    if (t.size() >= 8) return t;
    std::string numero = SO_NUMEROS(t.substr(0, 5));
    if (numero.empty()) return "";
    // Only the last two digits of the exercise are used: "123" with "2011" gives "00123", "/" and
    // "11".
    return ZEROS_ESQUERDA(5, numero) + "/" + (mexer.size() > 2 ? mexer.substr(mexer.size() - 2) : mexer);
}

// Builds the conditions without touching a dataset, so the list and the totals can each use them.
// Code fields filter by equality or by their beginning, and the history and supplier name by text.
CONDICAO_SQL CONDICOES_EMPENHO(const FiltroEmpenho& f) {
    Condicoes c;
    if (Preenchido(f.pedido)) c.Add("DESPES.NUMPED = :NUMPED", "NUMPED", SemBrancos(f.pedido));
    c.Add(FILTRO_CHECKLIST(f.tipos, "DESPES.TIPO", "TP"));
    if (Preenchido(f.nemp)) c.Add("DESPES.NEMPG = :NEMPG", "NEMPG", SemBrancos(f.nemp));
    if (Preenchido(f.reserva)) c.Add("DESPES.RESERVA = :RESERVA", "RESERVA", SemBrancos(f.reserva));
    if (Preenchido(f.historico))
        c.Add("UPPER(SUBSTRING(DESPES.PRODU FROM 1 FOR 255)) LIKE :HISTORICO", "HISTORICO",
              "%" + data::UpperText(f.historico) + "%");
    if (Preenchido(f.planoConta)) c.Add(Like("DESDIS.BALCO", "BALCO"), "BALCO", SemBrancos(f.planoConta) + "%");
    if (Preenchido(f.processo)) c.Add("DESPES.PROC = :PROC", "PROC", SemBrancos(f.processo));
    if (Preenchido(f.vincodigo)) c.Add("DESPES.VINCODIGO = :VINCODIGO", "VINCODIGO", SemBrancos(f.vincodigo));
    if (Preenchido(f.vingrupo)) c.Add(Like("DESPES.VINGRUPO", "VINGRUPO"), "VINGRUPO", SemBrancos(f.vingrupo) + "%");
    // Tested by digits rather than by blanks, because a date field holding only its separators is
    // not blank and yet has no date to compare.
    if (!SO_NUMEROS(f.dataEmpenho).empty()) c.Add("DESPES.DATAE = :DATAE", "DATAE", DataSql(f.dataEmpenho));
    if (Preenchido(f.entidade)) c.Add("DESDIS.EMPRESA = :EMPRESA", "EMPRESA", SemBrancos(f.entidade));
    if (Preenchido(f.ficha)) c.Add("DESPES.FICHA = :FICHA", "FICHA", SemBrancos(f.ficha));
    if (Preenchido(f.local)) c.Add(Like("DESDIS.CODLO", "CODLO"), "CODLO", SemBrancos(f.local) + "%");
    if (Preenchido(f.funcional)) c.Add(Like("DESDIS.CFPRO", "CFPRO"), "CFPRO", SemBrancos(f.funcional) + "%");
    if (Preenchido(f.catec)) c.Add(Like("DESPES.CATEC", "CATEC"), "CATEC", SemBrancos(f.catec) + "%");
    if (Preenchido(f.fornecedor)) c.Add(FILTRO_LIKE("DESFOR.NOME", f.fornecedor, "FOR"));
    if (Preenchido(f.codif)) c.Add("DESPES.CODIF = :CODIF", "CODIF", SemBrancos(f.codif));
    if (Preenchido(f.tipo)) c.Add("DESPES.TPEM = :TPEM", "TPEM", SemBrancos(f.tipo));
    // both or neither: every commitment, paid or not
    if (f.pagos && !f.aPagar) c.termos.push_back("DESPES.VAPAG<>0");
    // Keeps what is still owed: 100 committed with 60 paid and 10 annulled leaves 30 and is
    // listed; with 40 annulled it leaves 0 and is not.
    if (f.aPagar && !f.pagos) c.termos.push_back("DESPES.VADEM-(DESPES.VAPAG+DESPES.ANULA)>0 AND DESPES.VADEM>0");
    std::vector<std::string> origens;
    if (f.orcamentaria) origens.push_back("DESDIS.EXTRA='N' ");
    if (f.restos) origens.push_back("(DESDIS.BALCO LIKE '3211%' AND DESDIS.EXTRA='S' )");
    if (f.extras) origens.push_back("(DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA='S' )");
    if (!origens.empty()) {
        // The ticked origins are alternatives, so they are joined with OR inside parentheses.
        // Without these, AND would bind tighter and the other filters would apply to the first
        // origin only. With none ticked, the origin is not restricted.
        std::string t = "(";
        for (size_t i = 0; i < origens.size(); ++i) t += (i ? " OR " : "") + origens[i];
        c.termos.push_back(t + ")");
    }
    return c.Junta(" WHERE ", " AND ");
}

void PESQUISA_EMPENHOS(data::DataSet& ds, const FiltroEmpenho& f) {
    CONDICAO_SQL w = CONDICOES_EMPENHO(f);
    Abre(ds,
         "SELECT DESPES.LICIT, DESPES.NEMPG, DESPES.TPEM, DESPES.PROC, DESPES.FICHA, DESPES.DATAE, DESFOR.NOME, "
         "DESPES.VADEM, DESPES.ANULA, DESPES.DTPAG, DESPES.VAPAG, DESDIS.CODLO, DESDIS.CFPRO, DESPES.CATEC, "
         "DESPES.ORDCRE, DESPES.DESCO, DESPES.PKEMP, DESDIS.BALCO, DESDIS.EXTRA, DESPES.SUBEM, DESPES.CODIF, "
         "DESPES.NUMPED, DESPES.REFORCO, DESPESAD.PKEMP AS PRESTOU_CONTA, DESDIS.EMPRESA, DESPES.VINGRUPO, "
         "DESPES.VINCODIGO, UPPER(SUBSTRING(DESPES.PRODU FROM 1 FOR 255)) AS HISTORICO" +
             std::string(kEmpenhosDe) + w.texto + " ORDER BY DESPES.NEMPG",
         w);
}

TotaisEmpenho TOTAIS_EMPENHOS(TDM& dm, const FiltroEmpenho& f) {
    CONDICAO_SQL w = CONDICOES_EMPENHO(f);
    data::DataSet ds("TotaisEmpenho", &dm.Conexao);
    Abre(ds,
         "select COUNT(NEMPG) AS QUANT,SUM(DESPES.VADEM) AS VADEM,SUM(DESPES.VAPAG) AS VAPAG" +
             std::string(kEmpenhosDe) + w.texto,
         w);
    TotaisEmpenho t;
    // Aggregates without GROUP BY return exactly one row even when nothing matches, so the fields
    // are read without testing for the end. In that case COUNT is 0 and the sums are null.
    t.quantidade = ds["QUANT"].AsInteger();
    t.empenhado = ds["VADEM"].AsDecimal(2).ToString();
    t.pago = ds["VAPAG"].AsDecimal(2).ToString();
    return t;
}

std::string ERRO_PESQUISA_EMPENHO(const std::string& erro) {
    return "Atenção: O seguinte erro ocorreu: \r\r" + erro + "\r\r" + "     Operação Cancelada !!!";
}

void PESQUISA_CONTRATOS(data::DataSet& ds, const FiltroContrato& f) {
    Condicoes c;
    // As with the two dates, a number field holding only the "/" of its mask has no digits and
    // counts as not filled.
    if (!SO_NUMEROS(f.numero).empty()) c.Add("CODIGO = :CODIGO", "CODIGO", SemBrancos(f.numero));
    if (!SO_NUMEROS(f.assinatura).empty()) c.Add("DTASSI = :DTASSI", "DTASSI", DataSql(f.assinatura));
    if (!SO_NUMEROS(f.publicacao).empty()) c.Add("DTPUBL = :DTPUBL", "DTPUBL", DataSql(f.publicacao));
    if (!f.objeto.empty()) {
        // ";" in front: the object contains the rest of the text anywhere
        std::string objeto = f.objeto[0] == ';' ? "%" + f.objeto.substr(1) : f.objeto;
        c.Add(Like("OBJETO", "OBJETO"), "OBJETO", objeto);
    }
    CONDICAO_SQL w = c.Junta(" Where ", "  and ");
    Abre(ds, "Select CODIGO, DTASSI, DTPUBL, OBJETO, VALCON from CONTRATOS " + w.texto, w);
}
