// Files written by the program's own model and writer load into rows equal to their records: every record
// kind of the three monthly documents (the nine registers, the trial-balance row, the 34 current-account
// kinds, plain and in the final-closing form). The expected value of each column is read from the written
// file with XPath, record by record, and compared with the row stored for that record.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <map>
#include <memory>

#include "incorporation/MapaCarga.h"
#include "incorporation/cenario/CenarioCarga.h"
#include "model/monthly/ContasCorrentes.h"

using namespace cenario_carga;

namespace {

// How the expected value is taken from the file's text.
enum Forma : char {
    T = 't',  // the text (an empty element is NULL)
    I = 'i',  // an integer
    D = 'd',  // a date, stored as a date
    V = 'v',  // an amount
    // Resolved through the kAplicacoes table rather than by a rule, so the test doesn't repeat the
    // loader's own conversion.
    A = 'a',  // an application code, in its six-character form
    M = 'm',  // a month, two digits
    E = 'e',  // a commitment number: an integer when it is all digits
    C = 'c',  // a contract number of the current accounts: an integer written without leading zeros
    X = 'x',  // the first 255 characters
    B = 'b',  // FUNDEB: "S" when the XPath is true, "N" otherwise
    S = 's',  // a trial-balance balance, negative when its nature (the XPath with "Nat" instead of "Saldo")
              // is "C"
};

struct Coluna {
    const char* coluna;
    const char* caminho;  // XPath from the record ("d:" the document's namespace)
    // An entry written with two members gets T, so its value is compared as the file's plain text.
    Forma forma = T;
};

// Absolute on purpose: evaluated from a record it still reaches the header, which gives the entity
// for the kinds that take ENTIDADE_AUDESP from there instead of from a d:Entidade of their own.
const char* kEntidadeDoDescritor = "/*/d:Descritor/gen:Entidade";

// The six-character forms of the sample's application codes.
const std::map<std::string, std::string> kAplicacoes = {
    {"11000", "110000"}, {"2200001", "220001"}, {"26400", "264000"}, {"310001", "310001"}};

// Brings an amount of the file to the form in which the stored number is read back, without
// closing zeros in the fraction: "1234.50" becomes "1234.5" and "10.00" becomes "10".
std::string Numero(std::string s) {
    // Without this test a whole number would lose significant zeros: "100" would become "1".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        // Once the zeros are gone "10.00" stands as "10.", so the point left at the end goes too.
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// Holds one parsed file and a single XPath context that its three query methods share. They all
// set ctx_->node before evaluating, so no call depends on the node left by the one before it.
// Objects are passed by reference, since the destructor frees both pointers.
class Arquivo {
  public:
    // Needs a well-formed file whose root element is in a namespace, because raiz->ns->href is
    // read directly. XML_PARSE_NONET keeps the parser from fetching anything over the network.
    explicit Arquivo(const std::string& caminho)
        : doc_(xmlReadFile(caminho.c_str(), nullptr, XML_PARSE_NONET)), ctx_(xmlXPathNewContext(doc_)) {
        xmlNode* raiz = xmlDocGetRootElement(doc_);
        // XPath 1.0 has no default namespace: an unprefixed name matches only elements in no
        // namespace. Binding "d" to whatever namespace the root declares lets the same style of
        // path serve the three documents, even where the file itself writes no prefix.
        xmlXPathRegisterNs(ctx_, BAD_CAST "d", raiz->ns->href);
        xmlXPathRegisterNs(ctx_, BAD_CAST "gen", BAD_CAST "http://tribunal.example/audesp/xml/generico");
        xmlXPathRegisterNs(ctx_, BAD_CAST "aux", BAD_CAST "http://tribunal.example/audesp/xml/auxiliar");
    }
    ~Arquivo() {
        // The context refers to the document, so it is freed first.
        xmlXPathFreeContext(ctx_);
        xmlFreeDoc(doc_);
    }

    // Returns the nodes the path selects, starting from the given node or, without one, from the
    // root element. The pointers belong to doc_: freeing the XPath result leaves them valid, and
    // they last as long as this object.
    std::vector<xmlNode*> Nos(const std::string& xpath, xmlNode* de = nullptr) {
        ctx_->node = de ? de : xmlDocGetRootElement(doc_);
        xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx_);
        std::vector<xmlNode*> r;
        // The result is null when the expression can't be evaluated, and the node set may be null
        // when nothing matches; both cases give an empty vector, which Compara reports as a
        // failure.
        if (o && o->nodesetval)
            for (int i = 0; i < o->nodesetval->nodeNr; ++i) r.push_back(o->nodesetval->nodeTab[i]);
        xmlXPathFreeObject(o);
        return r;
    }
    // The string value of the first node (nullopt when there is none), or of an expression that is no path.
    std::optional<std::string> Texto(const std::string& xpath, xmlNode* de) {
        ctx_->node = de;
        xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx_);
        std::optional<std::string> r;
        // A path that matches nothing still yields a node set, so r stays nullopt. A literal such
        // as "'03'" yields a string instead and takes the other branch, where it is returned as
        // "03".
        if (o && o->type == XPATH_NODESET) {
            if (o->nodesetval && o->nodesetval->nodeNr > 0) {
                // libxml2 hands over a newly allocated copy of the text, which must be released
                // with xmlFree after it has been copied into the std::string.
                xmlChar* c = xmlNodeGetContent(o->nodesetval->nodeTab[0]);
                r = reinterpret_cast<const char*>(c);
                xmlFree(c);
            }
        } else if (o) {
            xmlChar* c = xmlXPathCastToString(o);
            r = reinterpret_cast<const char*>(c);
            xmlFree(c);
        }
        xmlXPathFreeObject(o);
        return r;
    }
    // Follows XPath's boolean rules: boolean(path) is true when the path matches at least one
    // node, whatever its content. An empty element therefore counts as present here, whereas
    // through Texto it would be taken as NULL.
    bool Verdade(const std::string& xpath, xmlNode* de) {
        ctx_->node = de;
        xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx_);
        bool b = xmlXPathCastToBoolean(o);
        xmlXPathFreeObject(o);
        return b;
    }

  private:
    // Declared before ctx_ because members are initialised in declaration order and the context is
    // created from doc_.
    xmlDocPtr doc_;
    xmlXPathContextPtr ctx_;
};

// Gives one cell as Municipio::Valores is expected to print it, working from the file alone. The
// conversions are written out again here, apart from the loader's, so that an error in the loader
// shows up as a difference instead of being repeated in the expected value.
std::string Esperado(Arquivo& a, xmlNode* registro, const Coluna& c) {
    // Decided before the NULL test, because for this form an absent element is an answer ("N") and
    // not a missing value.
    if (c.forma == B) return a.Verdade(c.caminho, registro) ? "S" : "N";
    std::optional<std::string> t = a.Texto(c.caminho, registro);
    // Absent and empty elements are both expected as NULL. Leaving here also keeps empty text away
    // from the number and date conversions below, which would throw on it.
    if (!t || t->empty()) return "<NULL>";
    switch (c.forma) {
        case I:
            // Going through a number drops leading zeros, so "007" is expected as "7"; text that
            // doesn't start with a number throws and ends the test.
            return std::to_string(std::stoll(*t));
        case D:
            // Rearranges by fixed positions, so the text has to start with year-month-day:
            // "2011-03-15" gives "15/03/2011". Anything after the tenth character is ignored.
            return t->substr(8, 2) + "/" + t->substr(5, 2) + "/" + t->substr(0, 4);
        case V:
            return Numero(*t);
        case A:
            // at() throws for a code that isn't in the table, so a new application code in the
            // sample needs its six-character form added to kAplicacoes.
            return kAplicacoes.at(*t);
        case M:
            // Converted first and padded afterwards, so "3" and "03" both give "03" while "12"
            // stays "12".
            return (std::stoi(*t) < 10 ? "0" : "") + std::to_string(std::stoi(*t));
        case E:
            // "0012" is expected as "12", but "12/A" keeps its text because one character that
            // isn't a digit is enough to rule out the conversion.
            return t->find_first_not_of("0123456789") == std::string::npos ? std::to_string(std::stoll(*t))
                                                                           : *t;
        case C:
            // Converts without looking at the size. mapa_test.cpp expects the load to keep
            // 00099999999999 with its zeros, so this form suits only contract numbers small enough
            // for the loader to convert.
            return std::to_string(std::stoll(*t));
        case X:
            return t->substr(0, 255);
        case S: {
            // Works on a copy, as the column list is reused for the following records. Replacing
            // the five letters of "Saldo" turns "d:MovimentoContabil/d:SaldoInicial" into
            // "d:MovimentoContabil/d:NatInicial", the nature that belongs to that same balance.
            std::string caminho = c.caminho;
            // The optional is dereferenced directly, so a record that has the balance must have
            // its nature too.
            std::string natureza = *a.Texto(caminho.replace(caminho.find("Saldo"), 5, "Nat"), registro);
            std::string v = Numero(*t);
            // Zero is left out of the negation: "0.00" of nature "C" is first reduced to "0", and
            // "-0" would never match the stored number.
            return natureza == "C" && v != "0" ? "-" + v : v;
        }
        default:
            return *t;
    }
}

// Compares the rows of the table (in the order they were stored) with the records the XPath finds.
void Compara(Municipio& m, Arquivo& a, const std::string& tabela, const std::string& filtro,
             const std::string& registros, const std::vector<Coluna>& colunas, const std::string& ordem) {
    // One test compares many tables; the trace puts the table's name in the message of a failure.
    SCOPED_TRACE(tabela);
    std::vector<xmlNode*> nos = a.Nos(registros);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < colunas.size(); ++i) sql += (i ? ", " : "") + std::string(colunas[i].coluna);
    // The records are taken in the order of the file, so the column given in ordem has to sort the
    // rows in that same order for the two texts to line up.
    sql += " FROM " + tabela + " WHERE " + filtro + " ORDER BY " + ordem;
    std::string esperado;
    for (size_t r = 0; r < nos.size(); ++r) {
        // Uses the separators found in the text from Valores: a comma between rows and a bar
        // between columns.
        esperado += r ? "," : "";
        for (size_t i = 0; i < colunas.size(); ++i)
            esperado += (i ? "|" : "") + Esperado(a, nos[r], colunas[i]);
    }
    std::string obtido;
    {
        // CHAR columns come back padded; the file's texts never end in blanks.
        std::string linhas = m.Valores(sql), campo;
        // Cuts the text at the separators to trim the padding of each value. A comma inside a
        // value cuts it as well but is put back, so nothing is lost except blanks standing right
        // before it.
        for (char ch : linhas) {
            if (ch == '|' || ch == ',') {
                while (!campo.empty() && campo.back() == ' ') campo.pop_back();
                obtido += campo + ch;
                campo.clear();
            } else {
                campo += ch;
            }
        }
        while (!campo.empty() && campo.back() == ' ') campo.pop_back();
        // The last value has no separator after it, so the loop leaves it in campo and it is
        // trimmed and added here.
        obtido += campo;
    }
    // Without this check a mistyped path could pass: with no records and no rows both texts are
    // empty, and therefore equal.
    EXPECT_FALSE(nos.empty()) << registros;
    // The whole selection is compared as one text, so a missing, extra or misplaced row fails as
    // surely as a wrong value.
    EXPECT_EQ(obtido, esperado) << sql;
}

// Joins column lists, so that groups shared by several kinds are written once. The left list is
// taken by value, which leaves the caller's list unchanged, and the order of the columns is left
// then right.
std::vector<Coluna> operator+(std::vector<Coluna> a, const std::vector<Coluna>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- the 34 current-account kinds ------------------------------------------------------------------------

std::map<int, std::vector<Coluna>> ColunasContasCorrentes() {
    // Columns common to the current-account kinds, added to each list at the end of the function.
    // Balances use V and not S: these tables keep the nature in columns of its own, so the amount
    // stays unsigned by it, unlike in the trial balance.
    const std::vector<Coluna> movimento = {
        {"CONTACONTABIL", "d:ContaContabil"},
        {"SALDOINICIAL", "d:MovimentoContabil/d:SaldoInicial", V},
        {"NATINICIAL", "d:MovimentoContabil/d:NatInicial"},
        {"MOVIMENTOCREDITO", "d:MovimentoContabil/d:MovimentoCredito", V},
        {"MOVIMENTODEBITO", "d:MovimentoContabil/d:MovimentoDebito", V},
        {"SALDOFINAL", "d:MovimentoContabil/d:SaldoFinal", V},
        {"NATFINAL", "d:MovimentoContabil/d:NatFinal"},
    };
    // entidade and descritor fill the same column from two sources, the record or the header, and
    // a kind uses one of them. In the creditor's paths the "*" stands for the element that names
    // the kind of identification, such as gen:CPF or gen:CNPJ.
    const Coluna entidade{"ENTIDADE_AUDESP", "d:Entidade", I},
        descritor{"ENTIDADE_AUDESP", kEntidadeDoDescritor, I}, fonte{"FONTERECURSOS", "d:FonteRecursos"},
        aplicacao{"CODIGOAPLICACAO", "d:CodigoAplicacao", A}, credorTipo{"TIPOCREDOR", "d:Credor/*/@Tipo"},
        credor{"NUMEROCREDOR", "d:Credor/*/gen:Numero"};
    const std::vector<Coluna> unidade = {{"ORGAO", "d:EntidadeOrcamentaria/gen:Orgao", I},
                                         {"UO", "d:EntidadeOrcamentaria/gen:UO", I},
                                         {"UE", "d:EntidadeOrcamentaria/gen:UE", I}};
    const std::vector<Coluna> empenho =
        unidade + std::vector<Coluna>{{"NUMEROEMPENHO", "d:NumeroEmpenho/gen:Numero", E},
                                      {"ANOEMPENHO", "d:NumeroEmpenho/gen:Ano"},
                                      descritor};
    // The classification's path is a parameter because kinds 9 and 27 read ClassificacaoDespesa
    // while 7, 8 and 26 read ClassificacaoEconomicaDespesa, though the column is the same.
    auto dotacao = [&](const char* classificacao) {
        return unidade + std::vector<Coluna>{{"FUNCAO", "d:Funcao"},
                                             {"SUBFUNCAO", "d:SubFuncao"},
                                             {"PROGRAMA", "d:Programa"},
                                             {"ACAO", "d:Acao"},
                                             {"CLASSIFICACAO", classificacao},
                                             fonte,
                                             aplicacao,
                                             descritor};
    };
    auto data = [](const char* coluna, const char* caminho) {
        return std::vector<Coluna>{{coluna, caminho, D}};
    };
    // The form of the number varies: kind 22 stores an integer, so "0007" becomes 7, while kinds
    // 23 and 24 keep the text "0007".
    auto convenio = [&](Forma numero, const char* coluna, const char* caminho) {
        return std::vector<Coluna>{credorTipo,
                                   entidade,
                                   credor,
                                   {"NUMEROCONVENIO", "d:NumeroConvenio/gen:Numero", numero},
                                   {"ANOCONVENIO", "d:NumeroConvenio/gen:Ano"},
                                   {coluna, caminho, D}};
    };
    auto adiantamento = [&](std::vector<Coluna> proprias) {
        return std::vector<Coluna>{credorTipo, credor} + empenho + proprias;
    };
    // The column of the month is a parameter because kinds 33 and 34 name it differently; the path
    // and the two-digit form are the same.
    auto cronograma = [&](const char* mes, std::vector<Coluna> proprias) {
        return std::vector<Coluna>{entidade,
                                   {"ORGAOCONCESSOR", "d:OrgaoConcessor", I},
                                   {"ORGAORECEBEDOR", "d:OrgaoRecebedor", I},
                                   fonte,
                                   aplicacao,
                                   {mes, "d:Mes", M}} +
               proprias;
    };
    // Keyed by the number of the kind, the tipo of the model's and the loader's lists. The numbers
    // run from 1 to 35 without 13, which makes 34 entries.
    std::map<int, std::vector<Coluna>> c = {
        {1, {fonte, aplicacao, entidade}},
        {2,
         {{"CODIGOBANCO", "d:Banco"},
          {"CODIGOAGENCIA", "d:Agencia"},
          {"DVAGENCIA", "d:DVAgencia"},
          {"CONTACORRENTE", "d:ContaCorrente"},
          {"DVCONTACORRENTE", "d:DVContaCorrente"},
          entidade}},
        {3, {{"TIPO", "d:Credor/*/@Tipo"}, {"NUMERO", "d:Credor/*/gen:Numero"}, entidade}},
        {4, {{"CLASSIFICACAO", "d:ClassificacaoEconomicaReceita"}, entidade}},
        {5, {{"CLASSIFICACAO", "d:ClassificacaoEconomicaReceita"}, fonte, aplicacao, entidade}},
        {6,
         {{"CLASSIFICACAO", "d:ClassificacaoEconomicaReceita"},
          fonte,
          aplicacao,
          {"MESPREV", "d:Mes", M},
          entidade}},
        {7, dotacao("d:ClassificacaoEconomicaDespesa")},
        {8, dotacao("d:ClassificacaoEconomicaDespesa") + data("DATAPUBLICACAOATO", "d:DataPublicacaoAto")},
        {9, std::vector<Coluna>{credorTipo, credor} + dotacao("d:ClassificacaoDespesa") +
                std::vector<Coluna>{{"NUMEROEMPENHO", "d:NumeroEmpenho/gen:Numero", E},
                                    {"ANOEMPENHO", "d:NumeroEmpenho/gen:Ano"},
                                    {"TIPOEMPENHO", "d:TipoEmpenho"},
                                    {"REGIMEDESPESA", "d:RegimeDespesa"},
                                    {"DESPESASEMLICITACAO", "d:DespesaSemLicitacao"},
                                    {"DESPESACOMLICITACAO", "d:DespesaComLicitacao/aux:CodigoComLicitacao"},
                                    {"NUMEROLICITACAO", "d:DespesaComLicitacao/aux:NumeroLicitacao"},
                                    {"DATAEMISSAO", "d:DataEmissao", D}}},
        {10, empenho + data("DATAEMISSAOREFORCO", "d:DataEmissaoReforco")},
        {11, empenho + data("DATAEMISSAOANULACAO", "d:DataEmissaoAnulacao")},
        {12, {entidade, {"GRUPODESPESA", "d:GrupoDespesa", I}, fonte, aplicacao, {"MESCRODES", "d:Mes", M}}},
        {14, empenho + data("DATAVENCIMENTO", "d:DataVencimento")},
        {15, empenho + data("DATAINSCRICAO", "d:DataInscricao")},
        {16, empenho + data("DATAPAGAMENTO", "d:DataPagamento")},
        {17, empenho + data("DATACANCELAMENTO", "d:DataCancelamento")},
        {18,
         {entidade,
          {"CLASSIFICACAO", "d:ClassificacaoEconomicaReceita"},
          fonte,
          aplicacao,
          {"MESDIA", "d:MesDia", D}}},
        {19, adiantamento(
                 {{"PERIODOAPLICACAO", "d:PeriodoAplicacao", I}, {"DATAPAGAMENTO", "d:DataPagamento", D}})},
        {20, adiantamento(data("DATAPRESTACAOCONTAS", "d:DataPrestacaoContas"))},
        {21, adiantamento(data("DATADEVOLUCAO", "d:DataDevolucao"))},
        {22, convenio(I, "DATACONCESSAO", "d:DataConcessao")},
        {23, convenio(T, "DATARECEBIMENTO", "d:DataRecebimento")},
        {24, convenio(T, "DATAQUITACAO", "d:DataQuitacao")},
        {25,
         {credorTipo,
          credor,
          {"NUMEROCONTRATO", "d:NumeroContrato/gen:Numero", C},
          {"ANOCONTRATO", "d:NumeroContrato/gen:Ano"},
          descritor}},
        {26, dotacao("d:ClassificacaoEconomicaDespesa") +
                 std::vector<Coluna>{{"NUMPROCORGAO", "d:NumeroProcessoNoOrgao"},
                                     {"DATAEMISSAO", "d:DataEmissao", D}}},
        {27, dotacao("d:ClassificacaoDespesa")},
        {28, empenho},
        {29, empenho + data("DATALIQUIDACAO", "d:DataLiquidacao")},
        {30, {{"ORGAO", "d:Orgao", I}, entidade}},
        {31,
         {entidade,
          {"FUNCAO", "d:Funcao"},
          {"SUBFUNCAO", "d:SubFuncao"},
          {"PROGRAMA", "d:Programa"},
          {"ACAO", "d:Acao"},
          fonte,
          aplicacao}},
        {32, {{"ORGAO", "d:Orgao", I}, entidade}},
        {33, cronograma("MESCROTRANFIN", {})},
        {34, cronograma("MESCROTRANPREV", {{"CODIGOCONTRIBUICAO", "d:CodigoContribuicao", I},
                                           {"EXERCICIOCOMPETENCIA", "d:ExercicioCompetencia"}})},
        {35,
         {credorTipo,
          entidade,
          credor,
          {"NUMEROCONTRATO", "d:NumeroContrato/gen:Numero"},
          {"ANOCONTRATO", "d:NumeroContrato/gen:Ano"},
          fonte,
          aplicacao,
          {"DATA", "d:Data", D}}},
    };
    // Bound by reference, so the movement columns are added to the lists inside the map and not to
    // copies.
    for (auto& [tipo, colunas] : c) colunas = colunas + movimento;
    return c;
}

}  // namespace

// Records of all 34 kinds (four of each: creditors of the four identifications, optional children present and
// absent), in an ordinary month and in the final closing, where the list and the records carry "_14".
TEST(IgualdadeCarga, CurrentAccountsOfEveryKindLoadIntoEqualRows) {
    const auto colunas = ColunasContasCorrentes();
    // A kind added to the model without its column list fails here, before anything is loaded.
    ASSERT_EQ(colunas.size(), mensal::TIPOS_CONTA_CORRENTE().size());
    for (int mes : {3, 14}) {
        SCOPED_TRACE("mês " + std::to_string(mes));
        // A new database for each month: the comparison filters by entity alone, so rows of March
        // left behind would mix with those of the closing.
        Municipio m;
        TXMLDocument doc;
        CONTAS_CORRENTES(doc, mes, 4);
        Municipio::Escolha e;
        e.tipo = 2;
        e.mes = mes;
        // Grava returns the path of the file it wrote; the loader and the checks below read that
        // same file.
        e.arquivo = Grava(m, doc, "correntes.xml", mes);
        ASSERT_EQ(m.Carrega(e), CarregaXml::Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
        Arquivo a(e.arquivo);
        const std::string sufixo = mes == 14 ? "_14" : "";
        for (const auto& t : mensal::TIPOS_CONTA_CORRENTE()) {
            const carga::MapaRegistro* mapa = nullptr;
            // The table's name is looked up in the loader's own map by the number of the kind,
            // which also shows that the kind has a map at all.
            for (const auto& mm : carga::MAPAS_CONTAS_CORRENTES())
                if (mm.tipo == t.tipo) mapa = &mm;
            ASSERT_NE(mapa, nullptr);
            // A copy, because the key columns are put in front of it and the original list is
            // needed again for the second month.
            std::vector<Coluna> c = colunas.at(t.tipo);
            c.insert(c.begin(), {{"ENTIDADE_ZUNT", "'3'", T},
                                 {"MES", mes == 14 ? "'14'" : "'03'", T},
                                 {"EXERC", "/*/d:Descritor/gen:AnoExercicio", T}});
            Compara(m, a, mapa->tabela, "ENTIDADE_ZUNT = 3",
                    "/*/d:ContasCorrentes" + sufixo + "/d:" + std::string(t.elemento) + sufixo, c, "CODIGO");
        }
    }
}

// The nine registers of a Cadastros Contábeis file.
TEST(IgualdadeCarga, RegistersLoadIntoEqualRows) {
    Municipio m;
    TXMLDocument doc;
    CADASTROS(doc);
    Municipio::Escolha e;
    e.tipo = 0;
    e.arquivo = Grava(m, doc, "Cadastros_Marco.xml", 3);
    ASSERT_EQ(m.Carrega(e), CarregaXml::Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
    Arquivo a(e.arquivo);
    // Key columns expected in the nine register tables, placed before the columns of each one. The
    // month isn't set in Escolha here; "03" is the month given to Grava.
    const std::vector<Coluna> chave = {{"ENTIDADE_ZUNT", "'3'"},
                                       {"ENTIDADE_AUDESP", kEntidadeDoDescritor, I},
                                       {"MES", "'03'"},
                                       {"EXERC", "/*/d:Descritor/gen:AnoExercicio"},
                                       {"REENVIO", "''"}};
    const std::vector<Coluna> aditivo = {{"NUMEROTERMO", "d:NumeroTermo"},
                                         {"ANOEMISSAO", "d:AnoEmissao"},
                                         {"NUMEROCONVENIO", "*/gen:Numero"},
                                         {"ANOCONVENIO", "*/gen:Ano"},
                                         {"DESCRICAOALTERACAO", "d:DescricaoAlteracao", X},
                                         {"DATAASSINATURA", "d:DataAssinatura"},
                                         {"OPERACAO", "d:OperacaoCadastro"}};
    struct Registro {
        const char* tabela;
        const char* elemento;
        std::vector<Coluna> colunas;
    };
    // Application codes are compared as plain text in these tables, without the six-character form
    // used for the current accounts. The unions in FIXO and VARIAVEL take whichever of the normal
    // and FUNDEB elements the record has.
    const Registro registros[] = {
        {"ADP_CAD_APLICACAO",
         "CodigoAplicacao",
         {{"FIXO", "d:CodigoAplicacaoFixo|d:CodigoAplicacaoFixoFUNDEB", I},
          {"VARIAVEL", "d:CodigoAplicacaoVariavel|d:CodigoAplicacaoVariavelFUNDEB", I},
          {"FUNDEB", "boolean(d:CodigoAplicacaoFixoFUNDEB)", B},
          {"NOME", "d:NomeCodigoAplicacao"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_BANCARIO",
         "DomicilioBancario",
         {{"CODIGOBANCO", "d:CodigoBanco"},
          {"CODIGOAGENCIA", "d:CodigoAgencia"},
          {"DVCODIGOAGENCIA", "d:DVCodigoAgencia"},
          {"NOMEAGENCIA", "d:NomeAgencia"},
          {"CONTACORRENTE", "d:ContaCorrente"},
          {"DVCONTACORRENTE", "d:DVContaCorrente"},
          {"TIPOCONTACORRENTE", "d:TipoContaCorrente", I},
          {"NOMECONTACORRENTE", "d:NomeContaCorrente"},
          {"CODFONTEREC", "d:CodigoFonteRecursos"},
          {"CODIGOAPLICACAO", "d:CodigoAplicacao"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_FORNECEDOR",
         "CredorFornecedorDevedor",
         {{"TIPO", "d:Identificacao/*/@Tipo"},
          {"NUMERO", "d:Identificacao/*/gen:Numero"},
          {"NOME", "d:Nome"},
          {"LOGRADOURO", "d:Endereco/gen:Logradouro"},
          {"BAIRRO", "d:Endereco/gen:Bairro"},
          {"CIDADE", "d:Endereco/gen:Cidade"},
          {"UF", "d:Endereco/gen:UF"},
          {"CEP", "d:Endereco/gen:CEP"},
          {"FORNECIMENTO", "d:Fornecimento"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_GENERICA",
         "InscricaoGenerica",
         {{"TIPO", "d:InscricaoGenerica/@Tipo"},
          {"NUMERO", "d:InscricaoGenerica/gen:Numero"},
          {"NOME", "d:Nome"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_HISTORICO",
         "HistoricoEmpenho",
         {{"NUMERO", "d:NumeroEmpenho/gen:Numero", E},
          {"ANO", "d:NumeroEmpenho/gen:Ano"},
          {"NUMEROCONTRATO", "d:NumeroContrato/gen:Numero"},
          {"ANOCONTRATO", "d:NumeroContrato/gen:Ano"},
          {"UO", "d:UnidadeOrcamentaria", I},
          {"UE", "d:UnidadeExecutora", I},
          {"HISTORICO", "d:Historico"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_CONVENIOINICIAL",
         "ConvenioInicial",
         {{"TIPODOCUMENTO", "d:IdentificacaoFavorecido/*/@Tipo"},
          {"NUMERODOCUMENTO", "d:IdentificacaoFavorecido/*/gen:Numero"},
          {"NUMEROCONVENIO", "d:Numero/gen:Numero"},
          {"ANOCONVENIO", "d:Numero/gen:Ano"},
          {"TIPOLEGISLACAO", "d:Legislacao/@Tipo", I},
          {"NUMEROLEGISLACAO", "d:Legislacao/aux:Numero"},
          {"TIPOCONVENIO", "d:TipoConvenio"},
          {"ORGAOCONCEDENTE", "d:OrgaoConcedente"},
          {"FONTERECURSO", "d:FonteRecursos"},
          {"CODIGOAPLICACAO", "d:CodigoAplicacao"},
          {"NUMEROPROCESSOORGAO", "d:NumeroProcessoNoOrgao"},
          {"OBJETO", "d:Objeto"},
          {"DATAASSINATURA", "d:DataAssinatura"},
          {"DATATERMINO", "d:DataTermino"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_CONTRATOINICIAL",
         "ContratoInicial",
         {{"TIPODOCUMENTO", "d:IdentificacaoContratado/*/@Tipo"},
          {"NUMERODOCUMENTO", "d:IdentificacaoContratado/*/gen:Numero"},
          {"NUMEROCONTRATO", "d:Numero/gen:Numero"},
          {"ANOCONTRATO", "d:Numero/gen:Ano"},
          {"NUMEROPROCESSOORGAO", "d:NumeroProcessoNoOrgao"},
          {"TIPOCONTRATACAO", "d:TipoContratacao", I},
          {"OBJETO", "d:Objeto"},
          {"DATAASSINATURA", "d:DataAssinatura"},
          {"DATATERMINO", "d:DataTermino"},
          {"OPERACAO", "d:OperacaoCadastro"}}},
        {"ADP_CAD_ADCONVENIO", "TermosAditivosConvenio", aditivo},
        {"ADP_CAD_ADCONTRATO", "TermosAditivosContrato", aditivo},
    };
    for (const Registro& r : registros)
        Compara(m, a, r.tabela, "ENTIDADE_ZUNT = 3", std::string("/*/d:ListaCadastros/d:") + r.elemento,
                chave + r.colunas, "CODIGO");
}

// A 13th-period trial balance: balances of credit nature are stored negative, zero stays zero.
TEST(IgualdadeCarga, TrialBalanceRowsLoadWithTheSignOfTheirNature) {
    Municipio m;
    TXMLDocument doc;
    CONTAS_CONTABEIS(doc, 13, 6);
    Municipio::Escolha e;
    e.tipo = 1;
    e.mes = 13;
    e.arquivo = Grava(m, doc, "balancete.xml", 13);
    ASSERT_EQ(m.Carrega(e), CarregaXml::Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
    Arquivo a(e.arquivo);
    // Rows are sorted by account and not by CODIGO, so the sample's accounts must come in
    // ascending order in the file. The two balances use S, while credits and debits are plain
    // amounts without a sign taken from a nature.
    Compara(m, a, "CONPLA_TCE_MES", "UG = 3", "/*/d:MovimentoMensal",
            {{"UG", "'3'"},
             {"MES", "'13'"},
             {"BALCO", "d:CodigoContabil/d:ContaContabil"},
             {"SALDO_INICIAL", "d:MovimentoContabil/d:SaldoInicial", S},
             {"CREDI", "d:MovimentoContabil/d:MovimentoCredito", V},
             {"DEBIT", "d:MovimentoContabil/d:MovimentoDebito", V},
             {"SALDO_FINAL", "d:MovimentoContabil/d:SaldoFinal", S}},
            "BALCO");
}
