/*
 * Builds the month's register file, or its resend variant, as one XML document and saves it in the
 * run's folder. cadastros() makes a Construtor for the call, and its Executa fixes the period,
 * writes the descriptor, runs eight sections in a set order and saves at the end. Each section
 * composes a query and a row callback and hands them to Secao, which reads the rows, appends the
 * elements and then, for a joint trial balance, adds the rows loaded from other entities' files.
 * In a normal run the query picks registers by use or date in the period; in a resend it picks
 * them by the month marked on the row. Findings go to the log and colour the section, but they
 * don't hold back the file; a confirmed cancel between sections or an exception does.
 */
#include "monthly/GeraCadastros.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "common/SalvaXml.h"
#include "database/TDM.h"
#include "model/monthly/Documentos.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"
#include "platform/xml/Document.h"

using data::DataSet;
using fb::Value;
using namespace mensal;

namespace {

using Parametros = std::map<std::string, Value>;

const char* ATENCAO = "Atenção";

// ---- text ------------------------------------------------------------------------------------------------

using texto::Trim;

// Strips spaces and tabs at the end and leaves leading ones, unlike Trim. It serves account and
// contract numbers that may come padded from fixed-width columns.
std::string TrimDireita(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

bool Branco(const std::string& s) { return Trim(s).empty(); }

// Gives the byte length of a UTF-8 character from its first byte: "ç" starts with 0xC3, which is
// below 0xE0, so it takes 2 bytes. The caller must stand on a first byte, since a continuation
// byte would be taken for the start of a 2-byte character.
size_t TamanhoCaracter(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// Characters of a UTF-8 text are counted as characters, never as bytes.
size_t Caracteres(const std::string& s) {
    size_t n = 0;
    // Steps from first byte to first byte. For "Açúcar" i goes 0, 1, 3, 5, 6, 7 and ends at 8,
    // which gives 6 characters in 8 bytes. The minimum lengths checked in the sections depend on
    // this count.
    for (size_t i = 0; i < s.size(); i += TamanhoCaracter(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// Cuts after n whole characters, so an accented letter at the limit is kept or dropped entire and
// the XML never gets half of one. A shorter text comes back unchanged.
std::string Primeiros(const std::string& s, size_t n) {
    size_t i = 0;
    for (; i < s.size() && n > 0; --n) i += TamanhoCaracter(static_cast<unsigned char>(s[i]));
    return s.substr(0, std::min(i, s.size()));
}

// Skips total - n characters from the front: for "0012/2024" and n = 4 it skips 5 and returns
// "2024". A text of n characters or fewer comes back whole.
std::string Ultimos(const std::string& s, size_t n) {
    size_t total = Caracteres(s);
    if (total <= n) return s;
    size_t i = 0;
    for (size_t pula = total - n; pula > 0; --pula) i += TamanhoCaracter(static_cast<unsigned char>(s[i]));
    return s.substr(i);
}

// Drops the last n characters: "0153/24" with n = 3 keeps 7 - 3 = 4 characters, "0153". When the
// text has n characters or fewer nothing is left, and the result is empty.
std::string SemUltimos(const std::string& s, size_t n) {
    size_t total = Caracteres(s);
    return total <= n ? std::string() : Primeiros(s, total - n);
}

std::string RA(const std::string& s) { return REMOVE_ACENTOS(s); }
std::string Digitos(const std::string& s) { return SO_NUMEROS(s); }

int64_t Inteiro(const std::string& s) { return data::ToInteger(Value(s)); }

std::string DataXml(DataSet& ds, const std::string& campo) {
    const data::Field& f = ds.FieldByName(campo);
    // A register without the date is reported by its section; the file carries the date type's zero date.
    fb::Date d = f.IsNull() ? fb::Date{1899, 12, 30} : f.AsDate();
    char texto[16];
    // The zero padding gives the fixed yyyy-mm-dd form, for example 2024-03-05. A null date comes
    // out as 1899-12-30, so a date element filled from here is never empty.
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", d.year, d.month, d.day);
    return texto;
}

// The date is the machine's local one, not UTC, so a file made late in the evening carries the day
// the user sees.
std::string Hoje() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char texto[16];
    std::strftime(texto, sizeof texto, "%Y-%m-%d", &tm);
    return texto;
}

// A resource source with at least two digits; "01" for a register without one.
std::string FonteRecursos(const std::string& fongrupo) {
    // Going through the number removes surplus zeros before the padding: "005" becomes 5 and then
    // "05", while "1" becomes "01".
    if (Branco(fongrupo)) return "01";
    return ZEROS_ESQUERDA(2, std::to_string(Inteiro(fongrupo)));
}

// An application code as the files write it: group and code joined; the old group "001" is 110 and 000.
std::string CodigoAplicacao(const std::string& grupo, const std::string& codigo) {
    std::string g = Trim(grupo);
    if (g == "001") return "11000";
    // The two parts are joined without a separator or padding, so "264" and "001" give "264001".
    return g + Trim(codigo);
}

// The kind of a bank account by the first four digits of its ledger account.
int TipoContaCorrente(const std::string& balco) {
    // The lookup takes the first four digits, so "3114" followed by anything gives 3. A prefix
    // that isn't listed gives 1. The bank query for sent numbers returns just these four digits of
    // BALCO, which is enough here.
    static const std::map<int64_t, int> tipos = {{3111, 4}, {3112, 1}, {3113, 1},
                                                 {3114, 3}, {3115, 1}, {3121, 2}};
    auto it = tipos.find(Inteiro(Primeiros(balco, 4)));
    return it == tipos.end() ? 1 : it->second;
}

// One amendment as the file writes it, from a register of this installation or from a loaded file.
struct TermoAditivo {
    // Everything is text, so that rows of this installation and loaded rows can share one writer.
    // ano is the year of the amendment itself, while anoNumero is the year of the agreement or
    // contract it amends. Both builders fill the struct by position, so the order of the fields
    // must not change.
    std::string termo, ano, numero, anoNumero, descricao, data, operacao;
};

// Writes t into element r; numero gives r's element of the amended register's number (touched in its turn,
// as the element order follows the order of first touch).
template <class Elemento, class Numero>
void EscreveAditivo(Elemento r, Numero numero, const TermoAditivo& t) {
    r.NumeroTermo(t.termo);
    r.AnoEmissao(t.ano);
    // The accessor is called twice and must reach the same child element both times, so that
    // number and year end up together. The calls also set the order of the elements in the file,
    // so they can't be rearranged freely.
    numero(r).Numero(t.numero);
    numero(r).Ano(t.anoNumero);
    r.DescricaoAlteracao(t.descricao);
    r.DataAssinatura(t.data);
    r.OperacaoCadastro(t.operacao);
}

// How a section reacts to a cancel while its own rows are read. Application codes, bank accounts,
// creditors and commitment histories use Pergunta, agreements use Pedido, and contracts and
// amendments use Nenhum. Leaving a loop early doesn't end the file by itself: Executa asks
// CONTINUA before each section and gives up there.
enum class Cancelamento {
    Pergunta,  // asks CONTINUA before each row: a confirmed cancel leaves the loop
    Pedido,    // leaves the loop, without asking, while a cancel is pending
    Nenhum,    // reads every row
};

// The builder of one call: the document, the run's values and the state of the section in progress.
class Construtor {
  public:
    // R_ is the month as a plain number, "3" for March, and is compared with the resend marks in
    // that form. mm_ has the run's own form and selects the loaded rows. The period S_ and A_
    // isn't set here; Executa sets it before any section runs.
    Construtor(Mensais& m, bool reenvio)
        : m_(m), log_(m.Log()), dm_(m.DM()), reenvio_(reenvio), mm_(m.MM()), R_(std::to_string(m.Mes())) {}

    bool Executa();

  private:
    // ---- the shape of a section ------------------------------------------------------------------------
    struct Carregadas {
        // The table name goes straight into the SQL text, so it must be a constant of the program.
        // The table needs the columns MES and CODIGO, which Secao filters and sorts by. registro
        // writes the element for one loaded row.
        const char* tabela;
        std::function<void(DataSet&)> registro;
    };
    // Runs one section from query to final image. It resets erro_, so callbacks may only raise it,
    // never clear it. aposProprias runs once after the own rows and before the loaded ones, even
    // when the query failed or the loop was left early. Names and SQL come from the section
    // methods, and the parameters must match the SQL they composed.
    void Secao(const char* nome, const std::string& sql, const Parametros& p, Cancelamento c,
               const std::function<void(DataSet&)>& registro, const std::vector<Carregadas>& carregadas,
               const std::function<void()>& aposProprias = {});
    // Entity condition of a section on column `coluna`, with its values.
    std::string Entidade(const std::string& coluna, Parametros& p) const;
    // The registers first used in the period, by the journal's columns `chave` (named without the alias): a
    // derived table J of the keys with entries from S to E and none before S (entity condition on `entidade`
    // when given). One pass over the journal, whatever the number of registers.
    std::string PrimeiroUso(const std::vector<std::string>& chave, const std::string& entidade,
                            Parametros& p) const;
    // The resend file's condition: the rows whose mark `marca` holds this month.
    std::string Marcados(const std::string& marca, Parametros& p) const;
    // In a resend each row says for itself which operation it carries, so a query whose callback
    // uses this must select TIPOREENVIO. In a normal run the operation is the same for the whole
    // file.
    std::string Operacao(DataSet& q) const {
        return reenvio_ ? Trim(q["TIPOREENVIO"].AsString()) : GeraCadastros::TIPO_OPERACAO();
    }
    TXMLListaCadastros_t Lista() { return raiz_.ListaCadastros(); }

    // ---- the sections ------------------------------------------------------------------------------------
    void CodigosAplicacao();
    void DomiciliosBancarios();
    void FornecedoresSemNome();
    void Credores();
    void HistoricosEmpenho();
    void Convenios();
    void Contratos();
    void AditivosConvenio();
    void AditivosContrato();
    // The amendments of agreements and of contracts: one routine over the data of each kind.
    struct Aditivo {
        const char* secao;      // the section and the element
        const char* cadastro;   // the register in findings ("CONVÊNIOS")
        const char* objeto;     // the amended register in findings ("CONVENIO")
        const char* colunas;    // the amended register's columns, before the amendment's own
        const char* tabelas;    // the amendments (A) joined to the amended registers (B)
        const char* registro;   // the amended register's column, the first of the order
        const char* codigo;     // the column that names the register in findings
        const char* anoNumero;  // the column of the amended register's year
        std::function<std::string(DataSet&)> numero;  // the amended register's number as the file writes it
        const char* carregadas;                       // the table of the amendments loaded from files
        std::function<std::string(DataSet&)> numeroCarregado;
        std::function<void(const TermoAditivo&)> escreve;  // appends the element
    };
    void Aditivos(const Aditivo& a);

    void Identifica(TXMLIdentificacao_t_gen id, const std::string& doc, const std::string& codigo,
                    const std::string& xml, const std::string& tipo) const;

    Mensais& m_;
    LogGeracao& log_;
    TDM& dm_;
    bool reenvio_;
    std::string mm_, R_;
    // The period runs from S_ up to, not including, A_ (the day after its last day), so that a journal date
    // with a time of day on the last day is still inside.
    fb::Date S_, A_;
    // raiz_ is the root created inside doc_ by Executa, and the sections write through it, so it
    // must not be used before that. The document is declared first and is therefore destroyed
    // after its root handle.
    TXMLDocument doc_;
    TXMLCadastrosContabeis_t raiz_;
    // Set from the query's result at the start of Secao, raised by row callbacks and checks, and
    // read once for the section's image. Executa never looks at it, so a file with findings is
    // still saved and still counts as written.
    bool erro_ = false;  // findings of the section in progress
};

std::string Construtor::Entidade(const std::string& coluna, Parametros& p) const {
    // The text starts with " AND ", so the caller needs a condition before it; that is why several
    // queries carry "WHERE 1 = 1". Without a selected entity there is no condition and all
    // entities' rows are read. The values go into p, which must be the map later handed to Secao.
    if (Trim(m_.EMPRESA_SELECIONADA).empty()) return "";
    if (m_.GERA_CODIGO_AUDESP) {
        // A blank code is passed as NULL. In SQL a comparison with NULL is never true, so the
        // condition then matches no row instead of matching the entities that have no code.
        p["CODAUDESP"] = Branco(m_.CODAUDESP) ? Value() : Value(Inteiro(m_.CODAUDESP));
        return " AND EXISTS (SELECT 1 FROM TABEMPRESA TE WHERE TE.EMPRESA = " + coluna +
               " AND TE.CODAUDESP = :CODAUDESP)";
    }
    p["EMPRESA"] = Inteiro(m_.EMPRESA_SELECIONADA);
    return " AND " + coluna + " = :EMPRESA";
}

std::string Construtor::PrimeiroUso(const std::vector<std::string>& chave, const std::string& entidade,
                                    Parametros& p) const {
    // For March, S is 1 March and A is 1 April. A key used on 10 February and 5 March gives two
    // rows, ANTES 1 and 0; the maximum is 1 and the key is left out. A key used just in March
    // gives 0 and stays. The entity condition lies inside the derived table, so when it is given
    // another entity's earlier use doesn't count.
    p["S"] = S_;
    p["A"] = A_;
    // Sorting the journal's lines is most of the cost: the engine first keeps each key once with whether it
    // was used before the period (a distinct sort drops the repeated lines as it goes, where grouping with
    // the earliest date carries every line to the end), and only then groups those few rows. A line without
    // the key names no register (NULL joins nothing) and is left out before the sort.
    std::string colunas, distintas, comChave;
    // For VINGRUPO and VINCODIGO the parts become "X.VINGRUPO, X.VINCODIGO", then "D.VINGRUPO,
    // D.VINCODIGO, " and an IS NOT NULL test for each. The second list keeps its final comma
    // because the CASE column follows it directly.
    for (const std::string& c : chave) {
        colunas += (colunas.empty() ? "X." : ", X.") + c;
        distintas += "D." + c + ", ";
        comChave += " AND D." + c + " IS NOT NULL";
    }
    // Grouping by the key leaves one row per key in J, so an INNER JOIN on the full key filters
    // the registers without repeating them. The alias D is the journal inside, so an entity column
    // passed in must be written with it, as in "D.UG".
    return "(SELECT " + colunas + " FROM (SELECT DISTINCT " + distintas +
           "CASE WHEN D.DATAE < :S THEN 1 ELSE 0 END AS ANTES FROM CONDIA_TCE D WHERE D.DATAE < :A" + comChave +
           (entidade.empty() ? std::string() : Entidade(entidade, p)) + ") X GROUP BY " + colunas +
           " HAVING MAX(X.ANTES) = 0) J";
}

std::string Construtor::Marcados(const std::string& marca, Parametros& p) const {
    // The mark holds the month as text without a leading zero, such as "3". The resend queries
    // select by it and don't look at use in the period.
    p["R"] = R_;
    return " AND " + marca + " = :R";
}

void Construtor::Secao(const char* nome, const std::string& sql, const Parametros& p, Cancelamento cancela,
                       const std::function<void(DataSet&)>& registro,
                       const std::vector<Carregadas>& carregadas, const std::function<void()>& aposProprias) {
    // A query that fails is a finding of its own: the section keeps the error image.
    erro_ = !log_.sql(nome, sql, p);
    if (!erro_) {
        // The rows are read from the data module's shared query, which log_.sql has opened. A row
        // callback must not reopen QrGeral, or the loop would go on over other rows.
        DataSet& q = dm_.QrGeral;
        int n = 0;
        bool interrompida = false;
        // The cancel test comes before the row is written, so the row at which the user stops
        // isn't in the file, and n counts the rows really handled. Just the test of the section's
        // own mode is evaluated; with Nenhum neither is, and the loop runs to the end.
        for (q.First(); !q.Eof(); q.Next()) {
            log_.ProcessaMensagens();
            interrompida = (cancela == Cancelamento::Pergunta && !log_.CONTINUA()) ||
                           (cancela == Cancelamento::Pedido && log_.CANCELA());
            if (interrompida) break;
            registro(q);
            log_.AvancaSecao(++n);
        }
        q.Close();
        // The user may still answer "Não" at the next section's question and the file is then written: a
        // section left early must not pass for whole, or a file without some of the month's registers would
        // be registered as delivered and the lock moved past them.
        if (interrompida) {
            erro_ = true;
            log_.Erro(std::string("ERRO: A SEÇÃO ") + nome +
                      " FOI INTERROMPIDA PELO CANCELAMENTO: O ARQUIVO CADASTROS-CONTABEIS NÃO CONTÉM TODOS OS "
                      "SEUS REGISTROS. GERE O ARQUIVO NOVAMENTE!");
        }
    }
    // This has to run before the loaded rows, so that a check over the own rows isn't mixed with
    // other entities' data, and before the image is set, so that its findings still show.
    if (aposProprias) aposProprias();
    // Loaded rows are added whatever happened to the own rows, and in a resend as well. The tables
    // are read in the order given, each sorted by CODIGO, through one shared dataset that is
    // closed and given fresh parameters for each table.
    if (m_.BALANCETE_CONJUNTO) {
        DataSet& c = dm_.CdsConjunto;
        for (const Carregadas& tabela : carregadas) {
            c.Close();
            c.SetCommandText(std::string("SELECT * FROM ") + tabela.tabela + " WHERE " +
                             dm_.Colunas.IGUAL(tabela.tabela, "MES", "MES", "MES") +
                             " ORDER BY CODIGO ASCENDING");
            c.ClearParams();
            c.SetParam("MES", mm_);
            c.Open();
            for (c.First(); !c.Eof(); c.Next()) {
                tabela.registro(c);
                // Progress goes on from the count the log holds, because the own rows' counter may
                // never have existed when the query failed.
                log_.AvancaSecao(log_.Secao().feito + 1);
            }
            c.Close();
        }
    }
    // Set last, so it replaces images that single rows set on the way: one faulty row leaves the
    // whole section with the error image.
    log_.Imagem(erro_ ? IMAGEM_ERRO : IMAGEM_GERADO);
}

// ---- section 1: application codes ------------------------------------------------------------------------

void Construtor::CodigosAplicacao() {
    Parametros p;
    std::string sql = "SELECT V.VINGRUPO, V.VINCODIGO, V.VINCODIGONOME, V.TIPOREENVIO FROM VINCODIGO V";
    // A resend takes each marked code as it is, without the entity condition and without the
    // exclusions. A normal run leaves out the codes 000 and 00 of any group and the pair 001/001.
    if (reenvio_) {
        sql += " WHERE 1 = 1" + Marcados("V.REENVIO", p);
    } else {
        // First used in the period: journal entries from S to E and none before S.
        sql += " INNER JOIN " + PrimeiroUso({"VINGRUPO", "VINCODIGO"}, "D.UG", p) +
               " ON J.VINGRUPO = V.VINGRUPO AND J.VINCODIGO = V.VINCODIGO"
               " WHERE V.VINCODIGO NOT IN ('000', '00') AND NOT (V.VINGRUPO = '001' AND V.VINCODIGO = '001')";
    }
    sql += " ORDER BY V.VINGRUPO, V.VINCODIGO";
    // The codes the own entity sends: their twins among the other entities' rows are not repeated.
    std::set<std::pair<int64_t, int64_t>> enviados;
    // Checks the code first and writes nothing when it is refused. A refused code isn't remembered
    // in enviados either, so the same code coming from a loaded file would still be written.
    auto proprio = [&](DataSet& q) {
        std::string grupo = Trim(q["VINGRUPO"].AsString()), codigo = Trim(q["VINCODIGO"].AsString());
        bool valido = m_.VERIFICA_CODIGO_APLICACAO(
            grupo,
            "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS OPÇÕES "
            "RECEITA/DESPESA/CONTA CORRENTE");
        // The call stands to the left of && so that it runs even when the group check already
        // failed. Both findings then reach the log in one run; the other way round, the second
        // would be skipped.
        valido = m_.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, codigo,
                                                       "ERRO: MÓDULO CONTAS - O CÓDIGO DE APLICAÇÃO " +
                                                           grupo + " NÃO PODE SER DESDOBRADO EM " + codigo +
                                                           " POIS NÃO É PERMITIDO PELAS REGRAS AUDESP!") &&
                 valido;
        if (!valido) {
            erro_ = true;
            return;
        }
        // These are the values for group "001", which goes as 110 and 0 whatever its code is.
        // Other groups use their own numbers: "264" with "12" gives fixed 264 and variable 12, and
        // 264 and 265 go to the FUNDEB pair of elements.
        int64_t fixo = 110, variavel = 0;
        bool fundeb = false;
        if (grupo != "001") {
            fixo = Inteiro(grupo);
            variavel = Inteiro(codigo);
            fundeb = fixo == 264 || fixo == 265;
        }
        std::string nome = RA(Primeiros(q["VINCODIGONOME"].AsString(), 100));
        TXMLCodigoAplicacao_t r = Lista().CodigoAplicacao().Add();
        if (fundeb) {
            r.CodigoAplicacaoFixoFUNDEB(fixo);
            r.CodigoAplicacaoVariavelFUNDEB(variavel);
        } else {
            r.CodigoAplicacaoFixo(fixo);
            r.CodigoAplicacaoVariavel(variavel);
        }
        r.NomeCodigoAplicacao(nome);
        r.OperacaoCadastro(Operacao(q));
        // The element is already written at this point, so a short name is sent and reported, not
        // dropped. The length is that of the name after the cut to 100 characters and the removal
        // of accents.
        if (Caracteres(nome) < 5) {
            std::string codigoNome = grupo + "-" + codigo + ":" + nome;
            log_.Erro("NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(" + codigoNome + ")");
            log_.Erro(
                " SOLUÇÃO: ENTRE NO \"CADASTROS AUXILIARES\" \"CODIGO DE APLICAÇÃO\" E ALTERE O NOME DO "
                "VINCULO (" +
                codigoNome + ") INFORMANDO UM NOME MAIOR, CONTENDO MAIS DE 5 LETRAS!");
            erro_ = true;
        }
        // The key is kept as numbers, so twins match however many zeros their text has: "012" and
        // "12" are the same code.
        enviados.insert({fixo, variavel});
    };
    auto carregado = [&](DataSet& c) {
        int64_t fixo = c["FIXO"].AsInteger(), variavel = c["VARIAVEL"].AsInteger();
        if (enviados.count({fixo, variavel})) return;
        TXMLCodigoAplicacao_t r = Lista().CodigoAplicacao().Add();
        // Just "N" selects the common elements; any other content, a blank one included, goes to
        // the FUNDEB elements. The remaining values are written as the other entity's file gave
        // them.
        if (Trim(c["FUNDEB"].AsString()) == "N") {
            r.CodigoAplicacaoFixo(fixo);
            r.CodigoAplicacaoVariavel(variavel);
        } else {
            r.CodigoAplicacaoFixoFUNDEB(fixo);
            r.CodigoAplicacaoVariavelFUNDEB(variavel);
        }
        r.NomeCodigoAplicacao(c["NOME"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    Secao("CodigoAplicacao", sql, p, Cancelamento::Pergunta, proprio, {{"ADP_CAD_APLICACAO", carregado}});
}

// ---- section 2: bank accounts ----------------------------------------------------------------------------

void Construtor::DomiciliosBancarios() {
    // The client's record is closed and reopened so that an option changed since it was last read
    // takes effect. A database without the column CONTATCE counts as not using the sent numbers.
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    data::Field* contatce = dm_.QrCliente.FindField("CONTATCE");
    // The numbers the court already has of each account ("sent numbers") replace the account's own.
    const bool enviados = contatce && Trim(contatce->AsString()) == "S";

    Parametros p;
    // The sent-number query gives the chosen values the names AGENCIA_XML and CONTA_XML and falls
    // back on the account's own number where none was kept. DISTINCT folds accounts that agree in
    // all listed columns. It doesn't return AGENCIA, which matters where the numbers are derived
    // below.
    std::string sql =
        enviados
            ? "SELECT DISTINCT C.RECUR, C.TIPOREENVIO, COALESCE(C.AGENCIA_XML, C.AGENCIA) AS AGENCIA_XML, "
              "C.DVAGENCIA_XML, A.NOMEAGENCIA, COALESCE(C.CONTA_XML, C.CONTA) AS CONTA_XML, C.DV_CONTA_XML, "
              "C.BANCO, B.NOME, SUBSTRING(C.BALCO FROM 1 FOR 4) AS BALCO, C.VINGRUPO, C.VINCODIGO, "
              "C.FONGRUPO "
            : "SELECT C.*, A.NOMEAGENCIA, B.NOME ";
    sql += "FROM DESCON C";
    // First use is looked up in the journal of all entities, and the entity condition below then
    // acts on the account itself. An account is therefore new only when no entity used it before
    // the period.
    if (!reenvio_) sql += " INNER JOIN " + PrimeiroUso({"CONTA"}, "", p) + " ON J.CONTA = C.CONTA";
    // Outer joins keep an account whose agency or bank isn't registered; it then goes without
    // those names instead of vanishing from the file.
    sql +=
        " LEFT JOIN AGENCIA A ON A.AGENCIA = C.AGENCIA LEFT JOIN BANCOS B ON B.BANCO = C.BANCO WHERE 1 = 1";
    if (reenvio_)
        sql += Marcados("C.REENVIO", p);
    else
        // The entity condition alone decides which entity's accounts go, with the sent numbers as without.
        sql += " AND C.BALCO NOT STARTING WITH '3111'" + Entidade("C.EMPRESA", p);
    // The numbers are positions in the sent-number column list: 6 is CONTA_XML and 1 is RECUR.
    // Adding or moving a column there changes the order, so the two must be kept in step.
    sql += enviados ? " ORDER BY 6, 1" : " ORDER BY C.CONTA";

    // How often each account number and check digit occur among the own accounts.
    std::vector<std::pair<std::pair<std::string, std::string>, int>> contagem;
    // posicao gives the index of a number in contagem, while contagem keeps the order of first
    // appearance. The duplicates are thus reported in the order of the accounts in the file.
    std::map<std::pair<std::string, std::string>, size_t> posicao;

    auto proprio = [&](DataSet& q) {
        const std::string conta = TrimDireita(q[enviados ? "CONTA_XML" : "CONTA"].AsString());
        const std::string recur = q["RECUR"].AsString();
        TXMLDomicilioBancario_t r = Lista().DomicilioBancario().Add();

        std::string banco = q["BANCO"].AsString();
        // A copy of the value as read, taken before the check receives banco, so that the message
        // shows what is in the register. When the bank is refused its element is left out and the
        // rest of the account is still written.
        const std::string bancoLido = banco;
        if (Mensais::VALIDA_BANCO(banco))
            r.CodigoBanco(banco);
        else
            log_.Erro("ERRO: MÓDULO CONTAS - CONTA CORRENTE - " + conta + " " + recur + " BANCO INVÁLIDO->" +
                      bancoLido);

        std::string numero, digito;
        // Without the numbers kept for the court, they are derived as the reconciliation file derives them.
        const Mensais::NUMEROS_BANCARIOS derivados =
            Mensais::DERIVA_NUMEROS_BANCARIOS(conta, enviados ? std::string() : q["AGENCIA"].AsString());
        // With the sent numbers, the agency is cut to 5 characters and filled with zeros on the
        // left, so "123" goes as "00123". A blank check digit leaves out its element, both here
        // and for the account below.
        if (enviados) {
            r.CodigoAgencia(ZEROS_ESQUERDA(5, Primeiros(q["AGENCIA_XML"].AsString(), 5)));
            std::string dv = q["DVAGENCIA_XML"].AsString();
            if (!Branco(dv)) r.DVCodigoAgencia(dv);
        } else {
            r.CodigoAgencia(derivados.Agencia);
            r.DVCodigoAgencia(derivados.DVAgencia);
        }
        r.NomeAgencia(RA(q["NOMEAGENCIA"].AsString()));
        if (enviados) {
            r.ContaCorrente(conta);
            std::string dv = q["DV_CONTA_XML"].AsString();
            if (!Branco(dv)) r.DVContaCorrente(dv);
        } else {
            numero = derivados.ContaCorrente;
            digito = derivados.DVContaCorrente;
            r.ContaCorrente(numero);
            r.DVContaCorrente(digito);
        }
        // Works on BALCO from either query: the full ledger account or just its first four digits
        // give the same kind.
        r.TipoContaCorrente(TipoContaCorrente(q["BALCO"].AsString()));
        r.NomeContaCorrente(RA(recur));
        r.CodigoFonteRecursos(FonteRecursos(q["FONGRUPO"].AsString()));
        std::string grupo = Trim(q["VINGRUPO"].AsString());
        r.CodigoAplicacao(CodigoAplicacao(grupo, q["VINCODIGO"].AsString()));
        if (!m_.VERIFICA_CODIGO_APLICACAO(
                grupo, "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO P/ CONTA CORRENTE :" + conta))
            erro_ = true;
        // Outside a resend the operation is a fixed text here, while the other sections ask
        // Operacao.
        r.OperacaoCadastro(reenvio_ ? Trim(q["TIPOREENVIO"].AsString()) : std::string("INCLUSAO"));

        // Just derived numbers are checked, since different registered accounts may end up with
        // the same number and digit after the derivation. An account whose number came out empty
        // is reported and also counted, so several of them form one group of duplicates.
        if (!enviados) {
            if (numero.empty()) {
                log_.Erro(
                    "ERRO:CONTA BANCARIA FICARÁ VAZIA POR TER APENAS UM NÚMERO E NÃO POSSUIR DÍGITO OU POR "
                    "TER "
                    "SOMENTE LETRAS-> CONTA:" +
                    conta);
                log_.Erro(
                    "     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA INFORMANDO MAIS "
                    "DE 1 "
                    "DIGITO PARA O NÚMERO DA CONTA OU NÚMEROS AO INVÉS DE LETRAS!");
                erro_ = true;
            }
            auto chave = std::make_pair(numero, digito);
            auto it = posicao.find(chave);
            if (it == posicao.end()) {
                posicao[chave] = contagem.size();
                contagem.push_back({chave, 1});
            } else {
                ++contagem[it->second].second;
            }
        }
    };
    // Reports each repeated pair of number and digit once, however many accounts share it. It runs
    // after the last own row because the counts aren't complete before that.
    auto duplicadas = [&] {
        for (const auto& [chave, quantos] : contagem) {
            if (quantos < 2) continue;
            log_.Erro("ERRO:CONTA BANCARIA DUPLICADA - CONTA:" + chave.first + " DV:" + chave.second);
            log_.Erro("     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA :" +
                      chave.first);
            erro_ = true;
        }
    };
    // A loaded account goes as the other entity delivered it, without deriving numbers or checking
    // bank and code. The optional digits and the application code are left out when blank.
    auto carregado = [&](DataSet& c) {
        TXMLDomicilioBancario_t r = Lista().DomicilioBancario().Add();
        r.CodigoBanco(c["CODIGOBANCO"].AsString());
        r.CodigoAgencia(c["CODIGOAGENCIA"].AsString());
        if (!Branco(c["DVCODIGOAGENCIA"].AsString())) r.DVCodigoAgencia(c["DVCODIGOAGENCIA"].AsString());
        r.NomeAgencia(c["NOMEAGENCIA"].AsString());
        r.ContaCorrente(c["CONTACORRENTE"].AsString());
        if (!Branco(c["DVCONTACORRENTE"].AsString())) r.DVContaCorrente(c["DVCONTACORRENTE"].AsString());
        r.TipoContaCorrente(c["TIPOCONTACORRENTE"].AsInteger());
        r.NomeContaCorrente(c["NOMECONTACORRENTE"].AsString());
        r.CodigoFonteRecursos(c["CODFONTEREC"].AsString());
        if (!Branco(c["CODIGOAPLICACAO"].AsString())) r.CodigoAplicacao(c["CODIGOAPLICACAO"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    Secao("DomicilioBancario", sql, p, Cancelamento::Pergunta, proprio, {{"ADP_CAD_BANCARIO", carregado}},
          duplicadas);
}

// ---- the nameless suppliers ------------------------------------------------------------------------------

void Construtor::FornecedoresSemNome() {
    // Deletes suppliers without a name that nothing refers to, once the user agrees. Executa calls
    // it before Credores, so the rows removed here no longer reach that section's query.
    const std::string semNome = "(NOME IS NULL OR NOME = '')";
    DataSet ds("", &dm_.Conexao);
    // Returns the distinct values of the query's first column. The dataset is read forward once
    // and is local to this method, so the shared queries of the data module aren't disturbed.
    auto codigos = [&](const std::string& sql) {
        std::set<int64_t> r;
        ds.Close();
        ds.SetCommandText(sql);
        ds.SetUnidirectional(true);
        ds.Open();
        for (; !ds.Eof(); ds.Next()) r.insert(ds.Fields(0).AsInteger());
        ds.Close();
        return r;
    };
    std::set<int64_t> semUso = codigos("SELECT CODIF FROM DESFOR WHERE " + semNome);
    if (semUso.empty()) return;
    // Only suppliers that nothing of the accounting names: a commitment, the purchases, the patrimony, the
    // journal, a contract or an agreement (favoured or granting party). Each table is read once for the
    // suppliers it names, whatever the number of suppliers without a name.
    static const char* usos[][2] = {{"DESPES", "CODIF"},      {"FCADORC", "CODIF"},   {"CADPAT", "CODIF"},
                                    {"CONDIA_TCE", "CODIF"},  {"CONTRATOS", "CODIF"}, {"CADCONV", "CODIF"},
                                    {"CADCONV", "CODIF_CONC"}};
    // Starts from all nameless suppliers and removes those found in use. If 7, 9 and 12 have no
    // name and the journal names 9, then 7 and 12 go on to the next table. The work ends as soon
    // as none is left. A new table that refers to suppliers must be added to usos, or its
    // suppliers could be deleted.
    for (const auto& [tabela, coluna] : usos) {
        if (semUso.empty()) return;
        for (int64_t usado : codigos(std::string("SELECT DISTINCT ") + coluna + " FROM " + tabela +
                                     " WHERE " + coluna + " IS NOT NULL"))
            semUso.erase(usado);
    }
    if (semUso.empty()) return;
    // The question counts exactly the suppliers that go.
    if (dm_.UI().Box(
            ATENCAO,
            "Foram encontrados no cadastro de fornecedores " + std::to_string(semUso.size()) +
                " fornecedores sem nome. Esses fornecedores não estão sendo utilizados na contabilidade "
                "e podem ocasionar erros na geração do arquivo XML.Deseja que o sistema elimine-os?",
            ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // The question offers No as its default and anything but Yes keeps the suppliers. The deletes
    // share one transaction, so either all take effect or none does. Each repeats the test for a
    // missing name, so a supplier that was named while the question stood open is kept.
    dm_.Conexao.WithTransaction([&](fb::Transaction&) {
        for (int64_t codif : semUso)
            dm_.Conexao.Execute(
                "DELETE FROM DESFOR WHERE " + dm_.Colunas.IGUAL("DESFOR", "CODIF", "CODIF", "C") + " AND " + semNome,
                {{"C", codif}});
    });
}

// ---- section 3: creditors and generic inscriptions -------------------------------------------------------

void Construtor::Credores() {
    Parametros p;
    // First use is looked for in the whole journal, without an entity condition, and a resend is
    // limited by the mark alone. A supplier already used by another entity before the period isn't
    // sent again.
    std::string sql = "SELECT F.* FROM DESFOR F";
    if (reenvio_)
        sql += " WHERE 1 = 1" + Marcados("F.REENVIO", p);
    else
        sql += " INNER JOIN " + PrimeiroUso({"CODIF"}, "", p) + " ON J.CODIF = F.CODIF";
    // In the order of the codes as numbers, whether the suite keeps them as numbers or as text.
    sql += " ORDER BY " + dm_.Colunas.INTEIRO("DESFOR", "CODIF", "F.CODIF") + ", F.CODIF";
    // These kinds go as generic inscriptions, but just when CARREGA_XML_ATIVO is set. Otherwise
    // the same suppliers are identified by the digits of their document like the rest.
    static const std::set<std::string> tiposGenericos = {"04", "05", "06", "07", "08", "09"};
    auto proprio = [&](DataSet& q) {
        bool certo = true;
        const std::string codif = q["CODIF"].AsString(), nomeLido = q["NOME"].AsString();
        const std::string tipo = Trim(q["CODTIP"].AsString());
        // The count of digits decides the identification of a creditor. Fewer than 10 means no
        // usable document, and the supplier's code is sent as the special kind 03. From 10 to 13
        // it goes as CPF and from 14 up as CNPJ.
        const std::string d = Digitos(q["INSMF"].AsString());
        const bool curto = d.size() < 10;
        const std::string nome = data::UpperText(RA(Primeiros(nomeLido, 100)));
        // Shared by both branches. It marks the row as faulty through certo but doesn't stop it,
        // so the supplier is still written.
        auto confereNome = [&] {
            if (Caracteres(nome) >= 5) return;
            log_.Erro("ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - COD:" +
                      codif + " - NOME:" + nome);
            certo = false;
        };
        if (m_.CARREGA_XML_ATIVO && tiposGenericos.count(tipo)) {
            TXMLInscricaoGenerica_t r = Lista().InscricaoGenerica().Add();
            TXMLIdentificacaoInscricaoGenerica_t_gen id = r.InscricaoGenerica();
            id.Tipo(tipo);
            id.Numero(curto ? Digitos(codif) : d);
            r.Nome(nome);
            confereNome();
            r.OperacaoCadastro(Operacao(q));
        } else {
            TXMLCredor_t r = Lista().CredorFornecedorDevedor().Add();
            TXMLIdentificacaoIndividual_t_gen id = r.Identificacao();
            if (curto) {
                TXMLIdentificacaoEspecial_t_gen e = id.IdentificacaoEspecial();
                e.Tipo("03");
                e.Numero(Digitos(codif));
            } else if (d.size() >= 14) {
                TXMLCNPJ_t_gen e = id.CNPJ();
                e.Tipo("01");
                e.Numero(ZEROS_ESQUERDA(14, d));
                // The number is written first and judged afterwards. A document of 15 digits is
                // sent as CNPJ and reported; in the CPF branch one of 10 digits is filled up to 11
                // and reported, because the length tested is the one before the padding.
                if (d.size() != 14) {
                    log_.Erro("ERRO:CADASTRO FORNECEDOR - CNPJ INVÁLIDO(" + d + ") COD:" + codif +
                              " NOME:" + nomeLido);
                    certo = false;
                }
            } else {
                TXMLCPF_t_gen e = id.CPF();
                e.Tipo("02");
                e.Numero(ZEROS_ESQUERDA(11, d));
                if (d.size() != 11) {
                    log_.Erro("ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(" + d + ") COD:" + codif +
                              " NOME:" + nomeLido);
                    certo = false;
                }
            }
            r.Nome(nome);
            confereNome();

            TXMLEndereco_t_gen end = r.Endereco();
            const std::string ender = RA(q["ENDER"].AsString());
            if (!ender.empty()) {
                // The length is that of street, space and number together: "A" with number "12"
                // gives "A 12", 4 characters, and is reported. A supplier without a street gets
                // the fixed text instead and no finding.
                std::string logradouro = ender + " " + RA(q["NUMERO"].AsString());
                end.Logradouro(logradouro);
                if (Caracteres(logradouro) < 5) {
                    log_.Erro(
                        "ERRO:CADASTRO FORNECEDOR - LOGRADOURO NÃO PODE TER MENOS DE CINCO CARACTERES - "
                        "COD:" +
                        codif + " - LOGRADOURO:" + RA(Primeiros(q["ENDER"].AsString(), 100)));
                    certo = false;
                }
            } else {
                end.Logradouro("Nao definido");
            }
            // The district is read from COMPL and the city from CEPCI. Either gets a fixed text
            // when blank, so both elements are always filled.
            const std::string bairro = RA(q["COMPL"].AsString()), cidade = RA(q["CEPCI"].AsString());
            end.Bairro(bairro.empty() ? "Nao definido" : bairro);
            end.Cidade(cidade.empty() ? "Nao definido" : cidade);
            std::string uf = Trim(q["UF"].AsString());
            // Keeps the state as read, spaces included, for the message. A refused state leaves
            // its element out and marks the row.
            const std::string ufLida = q["UF"].AsString();
            if (Mensais::VALIDA_UF(uf)) {
                end.UF(uf);
            } else {
                log_.Erro("ERRO: MÓDULO CONTAS- FORNECEDOR - " + codif + " " + nomeLido +
                          "->ERRO: ESTADO INVÁLIDO->" + ufLida);
                certo = false;
            }
            std::string cep = q["CEP"].AsString();
            // The condition is evaluated before cep is read, so the element carries the form
            // FORMATA_CEP left in it. A postal code it refuses goes as 00000-000, without a
            // finding.
            end.CEP(FORMATA_CEP(cep) ? cep : "00000-000");
            r.Fornecimento(RA(nomeLido));
            r.OperacaoCadastro(Operacao(q));
        }
        // Sets the image for this supplier, so a good row may cover the image of a bad one for a
        // moment. erro_ remembers the bad one and Secao restores the error image at the end.
        log_.Imagem(certo ? IMAGEM_GERADO : IMAGEM_ERRO);
        if (!certo) erro_ = true;
    };
    // Serves two sources: the table of loaded generic inscriptions, and the rows of the loaded
    // suppliers that have kind 09.
    auto generica = [&](DataSet& c) {
        TXMLInscricaoGenerica_t r = Lista().InscricaoGenerica().Add();
        TXMLIdentificacaoInscricaoGenerica_t_gen id = r.InscricaoGenerica();
        id.Tipo(c["TIPO"].AsString());
        id.Numero(c["NUMERO"].AsString());
        r.Nome(c["NOME"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    auto fornecedor = [&](DataSet& c) {
        const std::string tipo = Trim(c["TIPO"].AsString());
        if (tipo == "09") {
            generica(c);
            return;
        }
        TXMLCredor_t r = Lista().CredorFornecedorDevedor().Add();
        TXMLIdentificacaoIndividual_t_gen id = r.Identificacao();
        const std::string numero = c["NUMERO"].AsString();
        if (tipo == "01") {
            id.CNPJ().Tipo("01");
            id.CNPJ().Numero(numero);
        } else if (tipo == "02") {
            id.CPF().Tipo("02");
            id.CPF().Numero(numero);
        } else {
            // Kinds other than 01, 02 and 09 keep the kind the loaded row carries, where the own
            // suppliers without a document always use 03.
            id.IdentificacaoEspecial().Tipo(tipo);
            id.IdentificacaoEspecial().Numero(numero);
        }
        r.Nome(c["NOME"].AsString());
        // Only what the other entity delivered: an address without any part is left out.
        static const std::pair<const char*, void (TXMLEndereco_t_gen::*)(std::string_view) const> partes[] = {
            {"LOGRADOURO", &TXMLEndereco_t_gen::Logradouro},
            {"BAIRRO", &TXMLEndereco_t_gen::Bairro},
            {"CIDADE", &TXMLEndereco_t_gen::Cidade},
            {"UF", &TXMLEndereco_t_gen::UF},
            {"CEP", &TXMLEndereco_t_gen::CEP}};
        for (const auto& [coluna, escreve] : partes) {
            std::string valor = c[coluna].AsString();
            // Endereco() is called just when a part has text, because asking for the element is
            // what brings it into the document. Blank parts are skipped one by one.
            if (!Branco(valor)) (r.Endereco().*escreve)(valor);
        }
        if (!Branco(c["FORNECIMENTO"].AsString())) r.Fornecimento(c["FORNECIMENTO"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    Secao("CredorFornecedorDevedor", sql, p, Cancelamento::Pergunta, proprio,
          {{"ADP_CAD_FORNECEDOR", fornecedor}, {"ADP_CAD_GENERICA", generica}});
}

// ---- section 4: commitment histories ---------------------------------------------------------------------

void Construtor::HistoricosEmpenho() {
    Parametros p;
    // The contract is joined by an outer join, so a commitment naming an unknown contract still
    // comes, with CONTRATO_ACHADO null, and can be reported. The entity condition applies in a
    // resend too.
    std::string sql =
        "SELECT P.PKEMP, P.NEMPG, P.TPEM, P.DATAE AS DT_INSERIR, P.CONTRATO, K.ANO, K.CODIGO AS "
        "CONTRATO_ACHADO, "
        "P.PRODU, S.PODER, S.ORGAO, S.UNIDADE, S.CODLO, P.TIPOREENVIO "
        "FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA LEFT JOIN CONTRATOS K ON K.CODIGO = "
        "P.CONTRATO "
        "WHERE S.EXTRA = 'N' AND P.VADEM > 0 AND P.TPEM <> 'RD'" +
        Entidade("S.EMPRESA", p);
    if (reenvio_) {
        sql += Marcados("P.REENVIO", p) + " ORDER BY P.NEMPG";
    } else {
        // Commitments are chosen by their own date, not by first use in the journal. One whose
        // PKEMPA leads to a commitment of type RD is left out; one without PKEMPA stays.
        p["S"] = S_;
        p["A"] = A_;
        sql +=
            " AND (P.PKEMPA IS NULL OR NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMP = P.PKEMPA AND "
            "X.TPEM = "
            "'RD')) AND P.DATAE >= :S AND P.DATAE < :A ORDER BY P.DATAE, P.PKEMP";
    }
    auto proprio = [&](DataSet& q) {
        const std::string nempg = q["NEMPG"].AsString(), tpem = q["TPEM"].AsString();
        const fb::Date data = q["DT_INSERIR"].AsDate();
        const std::string contrato = q["CONTRATO"].AsString();
        TXMLHistoricoEmpenho_t r = Lista().HistoricoEmpenho().Add();
        TXMLNumeroEmpenho_t_gen numero = r.NumeroEmpenho();
        numero.Numero(m_.DEVOLVE_NUMERO_EMPENHO(tpem, nempg, data));
        // The year comes from the commitment's date, not from the run's year, so a resent
        // commitment of an earlier year keeps its own.
        numero.Ano(ZEROS_ESQUERDA(4, std::to_string(data.year)));
        r.UnidadeOrcamentaria(m_.RETORNA_UO(Trim(q["PODER"].AsString()) + Trim(q["ORGAO"].AsString())));
        r.UnidadeExecutora(m_.RETORNA_UE(q["CODLO"].AsString()));
        if (!Branco(contrato)) {
            TXMLNumeroContrato_t_gen k = r.NumeroContrato();
            // The contract's text ends in three characters that aren't part of the number:
            // "0153/24" gives "0153". The year is taken from the contract register instead, and is
            // missing when the contract isn't found, which is reported below.
            k.Numero(Trim(SemUltimos(TrimDireita(contrato), 3)));
            k.Ano(q["ANO"].AsString());
        }
        const std::string historico = RA(Primeiros(q["PRODU"].AsString(), 100));
        std::string semControle = historico;
        // The control character 0x1F isn't allowed in an XML 1.0 document, not even escaped, so it
        // has to go before the text is written.
        std::erase(semControle, '\x1f');
        r.Historico(semControle);
        r.OperacaoCadastro(Operacao(q));

        if (!Branco(contrato)) {
            // The unknown contract is tested first because the year is null in that case too. A
            // missing year is reported just for a contract that exists.
            if (q["CONTRATO_ACHADO"].IsNull()) {
                log_.Erro("ERRO: MÓDULO CONTAS- CONTRATO N.º " + contrato + " INFORMADO NO EMPENHO N.º '" +
                          nempg + "/" + tpem + "' NÃO ENCONTRADO NA TABELA DE CADASTRO DE CONTRATOS!!!");
                erro_ = true;
            } else if (Branco(q["ANO"].AsString())) {
                log_.Erro("ERRO: MÓDULO CONTAS- ANO DO CONTRATO N.º " + contrato + " NÃO PODE SER VAZIO!!!");
                erro_ = true;
            }
        }
        // A history of exactly 10 characters passes and one of 9 is reported. The commitment has
        // been written by then in either case.
        if (Caracteres(historico) < 10) {
            log_.Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + nempg + " " + tpem +
                      "->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 CARACTERES -> " + historico);
            erro_ = true;
        }
    };
    auto carregado = [&](DataSet& c) {
        TXMLHistoricoEmpenho_t r = Lista().HistoricoEmpenho().Add();
        r.NumeroEmpenho().Numero(c["NUMERO"].AsString());
        r.NumeroEmpenho().Ano(c["ANO"].AsString());
        r.UnidadeOrcamentaria(c["UO"].AsInteger());
        r.UnidadeExecutora(c["UE"].AsInteger());
        // Number and year of the contract are tested separately, and the contract element is
        // touched just when one of them has text. A commitment without a contract therefore gets
        // no empty element.
        if (!Branco(c["NUMEROCONTRATO"].AsString()))
            r.NumeroContrato().Numero(c["NUMEROCONTRATO"].AsString());
        if (!Branco(c["ANOCONTRATO"].AsString())) r.NumeroContrato().Ano(c["ANOCONTRATO"].AsString());
        r.Historico(c["HISTORICO"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    Secao("HistoricoEmpenho", sql, p, Cancelamento::Pergunta, proprio, {{"ADP_CAD_HISTORICO", carregado}});
}

// ---- identification of the party of an agreement or a contract -------------------------------------------

void Construtor::Identifica(TXMLIdentificacao_t_gen id, const std::string& doc, const std::string& codigo,
                            const std::string& xml, const std::string& tipo) const {
    // The choice follows the number of digits: 14 or more is a CNPJ, 10 to 13 a CPF, and the
    // digits go as they are, without padding. Below 10 it depends on CARREGA_XML_ATIVO. Without it
    // the supplier's code goes as special kind 03. With it kind 03 stays special and other kinds
    // go as generic inscriptions, preferring the number kept for the file over the code.
    const std::string d = Digitos(doc);
    if (d.size() >= 14) {
        id.CNPJ().Tipo("01");
        id.CNPJ().Numero(d);
    } else if (d.size() >= 10) {
        id.CPF().Tipo("02");
        id.CPF().Numero(d);
    } else if (!m_.CARREGA_XML_ATIVO) {
        id.IdentificacaoEspecial().Tipo("03");
        id.IdentificacaoEspecial().Numero(Digitos(codigo));
    } else if (tipo == "03") {
        id.IdentificacaoEspecial().Tipo(tipo);
        id.IdentificacaoEspecial().Numero(!Branco(xml) ? Trim(xml) : Digitos(codigo));
    } else {
        id.InscricaoGenerica().Tipo(tipo);
        id.InscricaoGenerica().Numero(!Branco(xml) ? Trim(xml) : codigo);
    }
}

// ---- section 5: agreements -------------------------------------------------------------------------------

void Construtor::Convenios() {
    Parametros p;
    // Supplier A is the favoured party, joined by CODIF, and supplier B the granting one, joined
    // by CODIF_CONC. Both joins are outer, so an agreement lacking either still comes and the lack
    // can be reported.
    std::string sql =
        "SELECT C.CONVENIO, C.NUMCONV, C.ANO AS ANOCONVENIO, C.TIPO, C.DATA, C.DTVENC, C.VINGRUPO, "
        "C.VINCODIGO, "
        "C.FONGRUPO, C.CODIF, C.LEGISLACAOTIPO, C.LEGISLACAONUM, C.PROCESSO, C.ESPECIF, C.TIPOREENVIO, "
        "A.CODIF AS CODIF_FAVORECIDO, A.CODTIP, A.NOME AS NOME_FAVORECIDO, A.INSMF AS INSMF_FAVORECIDO, "
        "A.DOC_XML AS XML_FAVORECIDO, B.CODIF AS CODIF_CONCEDIDO, B.NOME AS NOME_CONCEDIDO, "
        "B.INSMF AS INSMF_CONCEDIDO "
        "FROM CADCONV C";
    if (!reenvio_) {
        // Named by a commitment or a revenue entry in the period, and by none before it.
        p["S"] = S_;
        // For March an agreement first named on 10 March stays. One also named by a revenue entry
        // of 20 February has its earliest use before S and is left out, though its first
        // commitment may lie in March. Uses from A on are ignored before the earliest one is
        // taken.
        p["A"] = A_;
        sql +=
            // Both dates as timestamps: the suite may keep either column with its time of day, and a union
            // of a date and a timestamp is refused.
            " INNER JOIN (SELECT U.CONVENIO FROM (SELECT X.CONVENIO, CAST(X.DATAE AS TIMESTAMP) AS DATA_USO "
            "FROM DESPES X UNION ALL SELECT Y.CONVENIO, CAST(Y.DTLAN AS TIMESTAMP) FROM RECEIT Y) U WHERE "
            "U.CONVENIO IS NOT NULL AND U.DATA_USO < :A "
            "GROUP BY U.CONVENIO HAVING MIN(U.DATA_USO) >= :S) J ON J.CONVENIO = C.CONVENIO";
    }
    sql +=
        " LEFT JOIN DESFOR A ON A.CODIF = C.CODIF LEFT JOIN DESFOR B ON B.CODIF = C.CODIF_CONC WHERE 1 = 1" +
        Entidade("C.EMPRESA", p);
    if (reenvio_) sql += Marcados("C.REENVIO", p);
    sql += " ORDER BY C.CONVENIO";
    // One required column of the agreement, the end of the error message and the start of the
    // message that tells the user what to enter. The agreement's code is added to both.
    struct Falta {
        const char* campo;
        const char* texto;
        const char* solucao;
    };
    static const Falta faltas[] = {
        {"NUMCONV", " SEM NÚMERO DO CONVÊNIO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O NÚMERO DO CONVENIO P/ O CONVENIO DE COD:"},
        {"DATA", " SEM DATA DO CONVÊNIO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DATA DO CONVENIO P/ O CONVENIO DE COD:"},
        {"DTVENC", " SEM DATA DE VENCIMENTO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DATA DE VENCIMENTO P/ O CONVENIO DE COD:"},
        {"VINGRUPO", " SEM GRUPO DE APLICAÇÃO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O GRUPO DE APLICAÇÃO P/ O CONVENIO DE COD:"},
        {"VINCODIGO", " SEM CODIGO DE APLICAÇÃO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O CODIGO DE APLICAÇÃO P/ O CONVENIO DE COD:"},
        {"FONGRUPO", " SEM FONTE DE RECURSO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A FONTE DE RECURSO P/ O CONVENIO DE COD:"},
        {"CODIF_FAVORECIDO", " SEM INFORMAÇÃO DO FAVORECIDO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O ORGÃO FAVORECIDO P/ O CONVENIO DE COD:"},
        {"CODIF_CONCEDIDO", " SEM INFORMAÇÃO DO ORGÃO CONCESSOR.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O ORGÃO CONCESSOR P/ O CONVENIO DE COD:"},
        {"LEGISLACAOTIPO", " SEM INFORMAÇÃO DO TIPO DE LEGISLAÇÃO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O TIPO DE LEGISLAÇÃO P/ O CONVENIO DE COD:"},
    };
    auto proprio = [&](DataSet& q) {
        const std::string convenio = q["CONVENIO"].AsString();
        auto acusa = [&](const std::string& texto, const std::string& solucao) {
            // Reported, not marked: the agreement is sent all the same.
            log_.Erro("ERRO:CADASTRO DE CONVÊNIOS - COD:" + convenio + texto);
            log_.Erro(solucao + convenio);
        };
        // A column counts as missing when its text holds no digit at all. That works for numbers,
        // codes and dates alike, but a column whose valid content may be letters alone can't be
        // added to the list.
        for (const Falta& f : faltas)
            if (Digitos(q[f.campo].AsString()).empty()) acusa(f.texto, f.solucao);
        const std::string objeto = RA(Primeiros(q["ESPECIF"].AsString(), 100));
        if (objeto.empty())
            acusa(" SEM DESCRIÇÃO DO CONVENIO.",
                  "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DESCRIÇÃO P/ O CONVENIO DE COD:");
        else if (Caracteres(objeto) <= 5)
            acusa(" DESCRIÇÃO DO CONVENIO DEVE POSSUIR MAIS DE 5 CARACTERES.",
                  "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E ALTERE A DESCRIÇÃO DETALHANDO UM POUCO MAIS "
                  "SOBRE "
                  "CONVENIO DE COD:");

        TXMLConvenioInicial_t r = Lista().ConvenioInicial().Add();
        const std::string numconv = q["NUMCONV"].AsString();
        // Normally just the digits go, so "012/2023" becomes "0122023". The registered text goes
        // unchanged when CARREGA_XML_ATIVO is set, or when it has no digits and would otherwise be
        // empty. AditivosConvenio follows the same rule, so an amendment names its agreement with
        // the same number.
        r.Numero().Numero(m_.CARREGA_XML_ATIVO || Digitos(numconv).empty() ? numconv : Digitos(numconv));
        r.Numero().Ano(q["ANOCONVENIO"].AsString());
        // The suite keeps the type as a number or as text: anything but 1 to 6 is "other".
        const std::string tipo = Trim(q["TIPO"].AsString());
        // The tests on the left must stay first: std::stoi throws on text that isn't a number, and
        // the length limit keeps it in range. "03" gives 3 and is written as "3"; "07" gives 7 and
        // is written as "9".
        const bool conhecido = tipo.size() <= 2 && E_NUMERICO(tipo) && std::stoi(tipo) >= 1 && std::stoi(tipo) <= 6;
        r.TipoConvenio(conhecido ? std::to_string(std::stoi(tipo)) : "9");
        r.OrgaoConcedente(RA(Primeiros(q["NOME_CONCEDIDO"].AsString(), 100)));
        r.FonteRecursos(FonteRecursos(q["FONGRUPO"].AsString()));
        r.CodigoAplicacao(CodigoAplicacao(q["VINGRUPO"].AsString(), q["VINCODIGO"].AsString()));
        Identifica(r.IdentificacaoFavorecido(), q["INSMF_FAVORECIDO"].AsString(), q["CODIF"].AsString(),
                   q["XML_FAVORECIDO"].AsString(), Trim(q["CODTIP"].AsString()));
        r.Legislacao().Tipo(q["LEGISLACAOTIPO"].AsInteger());
        r.Legislacao().Numero(m_.FORMATA(q["LEGISLACAONUM"].AsString()));
        r.NumeroProcessoNoOrgao(m_.FORMATA(q["PROCESSO"].AsString()));
        r.DataAssinatura(DataXml(q, "DATA"));
        r.DataTermino(DataXml(q, "DTVENC"));
        r.Objeto(objeto);
        r.OperacaoCadastro(Operacao(q));
    };
    auto carregado = [&](DataSet& c) {
        TXMLConvenioInicial_t r = Lista().ConvenioInicial().Add();
        r.Numero().Numero(c["NUMEROCONVENIO"].AsString());
        r.Numero().Ano(c["ANOCONVENIO"].AsString());
        r.TipoConvenio(c["TIPOCONVENIO"].AsString());
        r.OrgaoConcedente(c["ORGAOCONCEDENTE"].AsString());
        r.FonteRecursos(c["FONTERECURSO"].AsString());
        r.CodigoAplicacao(c["CODIGOAPLICACAO"].AsString());
        // A loaded agreement states the kind of its document, so the element is chosen by that
        // kind and not by counting digits as Identifica does.
        r.IdentificacaoFavorecido().Identifica(Trim(c["TIPODOCUMENTO"].AsString()),
                                               c["NUMERODOCUMENTO"].AsString());
        r.Legislacao().Tipo(c["TIPOLEGISLACAO"].AsInteger());
        r.Legislacao().Numero(c["NUMEROLEGISLACAO"].AsString());
        r.NumeroProcessoNoOrgao(c["NUMEROPROCESSOORGAO"].AsString());
        r.DataAssinatura(c["DATAASSINATURA"].AsString());
        r.DataTermino(c["DATATERMINO"].AsString());
        r.Objeto(c["OBJETO"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    Secao("ConvenioInicial", sql, p, Cancelamento::Pedido, proprio, {{"ADP_CAD_CONVENIOINICIAL", carregado}});
}

// ---- section 6: contracts --------------------------------------------------------------------------------

void Construtor::Contratos() {
    Parametros p;
    // ORDEM is in the column list because a SELECT DISTINCT can be ordered only by what it
    // selects, and the 3 in the final ORDER BY is the position of A.CODIGO. NUMERODOCUMENTO holds
    // the supplier's document or, when that is null, the supplier's code.
    std::string sql =
        "SELECT DISTINCT SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMEROCONTRATO, A.CONTRATO_XML, A.CODIGO, "
        "B.CODTIP, "
        "B.DOC_XML, A.ANO AS ANOCONTRATO, A.TIPOCO AS TIPOCONTRATACAO, "
        "COALESCE(B.INSMF, CAST(A.CODIF AS VARCHAR(20))) AS NUMERODOCUMENTO, A.OBJETO, "
        "A.DTASSI AS DATAASSINATURA, A.VIGENF AS VIGENCIA, A.TIPOREENVIO, " +
        dm_.Colunas.INTEIRO("CONTRATOS", "CODIGO", "A.CODIGO") + " AS ORDEM FROM CONTRATOS A";
    if (!reenvio_) {
        // Named by a journal entry or a commitment of the period: a contract used in several months goes in
        // each.
        p["S"] = S_;
        // UNION drops repeated contracts, so one named by many entries and commitments joins once.
        p["A"] = A_;
        sql +=
            " INNER JOIN (SELECT D.CONTRATO FROM CONDIA_TCE D WHERE D.DATAE >= :S AND D.DATAE < :A UNION "
            "SELECT "
            "X.CONTRATO FROM DESPES X WHERE X.DATAE >= :S AND X.DATAE < :A) J ON J.CONTRATO = A.CODIGO";
    }
    sql += " LEFT JOIN DESFOR B ON B.CODIF = A.CODIF WHERE 1 = 1" + Entidade("A.EMPRESA", p);
    if (reenvio_) sql += Marcados("A.REENVIO", p);
    // Codes that are numbers in the order of the numbers, whether the suite keeps them as numbers or as text.
    sql += " ORDER BY ORDEM, 3";
    auto proprio = [&](DataSet& q) {
        const std::string numero = Trim(q["NUMEROCONTRATO"].AsString());
        const std::string ano = Trim(q["ANOCONTRATO"].AsString());
        const std::string xml = q["CONTRATO_XML"].AsString();
        TXMLContratoInicial_t r = Lista().ContratoInicial().Add();
        // The number is the first four characters of the contract's code, unless CARREGA_XML_ATIVO
        // is set and a number was kept for the file. AditivosContrato repeats this rule and must
        // change together with it.
        r.Numero().Numero(m_.CARREGA_XML_ATIVO && !Branco(xml) ? xml : numero);
        r.Numero().Ano(ano);
        r.TipoContratacao(Inteiro(Trim(q["TIPOCONTRATACAO"].AsString())));
        const std::string doc = q["NUMERODOCUMENTO"].AsString();
        // The same value serves as document and as code, since the query has already put the code
        // in place of a null document. A code shorter than 10 digits then takes the path for
        // suppliers without a document.
        Identifica(r.IdentificacaoContratado(), doc, doc, q["DOC_XML"].AsString(),
                   Trim(q["CODTIP"].AsString()));
        // With CARREGA_XML_ATIVO the process number is the short number and the year, as in
        // "0153/2024". Otherwise the part after the slash is the last four characters of the
        // formatted code.
        r.NumeroProcessoNoOrgao(m_.CARREGA_XML_ATIVO
                                    ? numero + "/" + ano
                                    : numero + "/" + Ultimos(m_.FORMATA(Trim(q["CODIGO"].AsString())), 4));
        r.Objeto(RA(q["OBJETO"].AsString()));
        r.DataAssinatura(DataXml(q, "DATAASSINATURA"));
        r.DataTermino(DataXml(q, "VIGENCIA"));
        r.OperacaoCadastro(Operacao(q));
    };
    auto carregado = [&](DataSet& c) {
        TXMLContratoInicial_t r = Lista().ContratoInicial().Add();
        r.Numero().Numero(c["NUMEROCONTRATO"].AsString());
        r.Numero().Ano(c["ANOCONTRATO"].AsString());
        r.TipoContratacao(c["TIPOCONTRATACAO"].AsInteger());
        r.IdentificacaoContratado().Identifica(Trim(c["TIPODOCUMENTO"].AsString()),
                                               c["NUMERODOCUMENTO"].AsString());
        r.NumeroProcessoNoOrgao(c["NUMEROPROCESSOORGAO"].AsString());
        r.Objeto(c["OBJETO"].AsString());
        r.DataAssinatura(c["DATAASSINATURA"].AsString());
        r.DataTermino(c["DATATERMINO"].AsString());
        r.OperacaoCadastro(c["OPERACAO"].AsString());
    };
    Secao("ContratoInicial", sql, p, Cancelamento::Nenhum, proprio, {{"ADP_CAD_CONTRATOINICIAL", carregado}});
}

// ---- sections 7 and 8: amendments ------------------------------------------------------------------------

void Construtor::Aditivos(const Aditivo& a) {
    Parametros p;
    // The texts of Aditivo are pasted into the statement: colunas must end with a comma, and
    // tabelas must use A for the amendments and B for the amended registers. The entity is that of
    // the amended register.
    std::string sql =
        std::string("SELECT ") + a.colunas +
        "SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO, A.DTLAN AS "
        "DATAASSINATURA, SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, A.TIPOREENVIO FROM " +
        a.tabelas + " WHERE 1 = 1" + Entidade("B.EMPRESA", p);
    if (reenvio_) {
        sql += Marcados("A.REENVIO", p);
    } else {
        // An amendment belongs to the month and year of its DTLAN, whatever its use in the
        // journal. No date has month 13, so for the partial closing this picks no own amendment
        // and just loaded ones can appear.
        p["MES"] = static_cast<int64_t>(m_.Mes());
        p["ANO"] = Inteiro(m_.Ano);
        sql += " AND EXTRACT(MONTH FROM A.DTLAN) = :MES AND EXTRACT(YEAR FROM A.DTLAN) = :ANO";
    }
    sql += std::string(" ORDER BY ") + a.registro + ", A.DTLAN";
    auto proprio = [&](DataSet& q) {
        const std::string codigo = q[a.codigo].AsString();
        TermoAditivo t{
            q["TERMO"].AsString(),     q["ANO"].AsString(),          a.numero(q), q[a.anoNumero].AsString(),
            q["DESCRICAO"].AsString(), DataXml(q, "DATAASSINATURA"), Operacao(q)};
        // Tested before the accents are removed, on the description as registered. The amendment
        // is written even when its term or description is missing; the finding follows and marks
        // the section.
        const bool semTermo = Branco(t.termo), semDescricao = Branco(t.descricao);
        t.descricao = RA(t.descricao);
        a.escreve(t);
        const std::string onde = std::string("ERRO:CADASTRO DE ") + a.cadastro + " - COD:" + codigo;
        if (semTermo) {
            log_.Erro(onde + " SEM O NÚMERO DO TERMO ADITIVO DO " + a.objeto + ".");
            erro_ = true;
        }
        if (semDescricao) {
            log_.Erro(onde + " SEM DESCRIÇÃO DO TERMO ADITIVO DO " + a.objeto + ".");
            erro_ = true;
        }
    };
    auto carregado = [&](DataSet& c) {
        // The year column is ANOCONVENIO for both kinds, while the number is read through the
        // function each kind supplies.
        a.escreve({c["NUMEROTERMO"].AsString(), c["ANOEMISSAO"].AsString(), a.numeroCarregado(c),
                   c["ANOCONVENIO"].AsString(), c["DESCRICAOALTERACAO"].AsString(),
                   c["DATAASSINATURA"].AsString(), c["OPERACAO"].AsString()});
    };
    Secao(a.secao, sql, p, Cancelamento::Nenhum, proprio, {{a.carregadas, carregado}});
}

void Construtor::AditivosConvenio() {
    // The values fill Aditivo by position, so they must follow the order of its fields. The column
    // names given here must match the aliases in the column text.
    Aditivos({"TermosAditivosConvenio", "CONVÊNIOS", "CONVENIO",
              "B.NUMCONV AS NUMEROCONVENIO, B.ANO AS ANOCONVENIO, ",
              "CADCONVADITAMENTO A INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO", "A.CONVENIO",
              "NUMEROCONVENIO", "ANOCONVENIO",
              [this](DataSet& q) {
                  const std::string numero = q["NUMEROCONVENIO"].AsString();
                  return m_.CARREGA_XML_ATIVO || Digitos(numero).empty() ? numero : Digitos(numero);
              },
              "ADP_CAD_ADCONVENIO", [](DataSet& c) { return Digitos(c["NUMEROCONVENIO"].AsString()); },
              [this](const TermoAditivo& t) {
                  // Add() creates the element and the small function picks its number child, which
                  // has a different name for agreements and contracts. This is what lets one
                  // routine write both kinds.
                  EscreveAditivo(
                      Lista().TermosAditivosConvenio().Add(), [](auto& r) { return r.NumeroConvenio(); }, t);
              }});
}

void Construtor::AditivosContrato() {
    Aditivos({"TermosAditivosContrato", "CONTRATOS", "CONTRATO",
              "A.CONTRATO, B.CONTRATO_XML, SUBSTRING(A.CONTRATO FROM 1 FOR 4) AS NUMEROCONTRATO, B.ANO AS "
              "ANOCONTRATO, ",
              "CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO", "A.CONTRATO",
              "CONTRATO", "ANOCONTRATO",
              [this](DataSet& q) {
                  const std::string xml = q["CONTRATO_XML"].AsString();
                  return m_.CARREGA_XML_ATIVO && !Branco(xml) ? xml : Trim(q["NUMEROCONTRATO"].AsString());
              },
              // The loaded contract's number and year lie in the agreement columns of the table.
              "ADP_CAD_ADCONTRATO", [](DataSet& c) { return c["NUMEROCONVENIO"].AsString(); },
              [this](const TermoAditivo& t) {
                  EscreveAditivo(
                      Lista().TermosAditivosContrato().Add(), [](auto& r) { return r.NumeroContrato(); }, t);
              }});
}

// ---- the run of one file ---------------------------------------------------------------------------------

bool Construtor::Executa() {
    // Answers true just after the file was saved. A wrong month, a cancel, a refused replacement
    // and an exception each give false, and nothing is written before the end.
    ui::UserInterface& tela = dm_.UI();
    const int mes = m_.Mes();
    if (mes < 1 || mes > 13) {
        // The final closing has no registers file; without a month there is nothing to build.
        if (mes != 14) tela.Box(ATENCAO, "Informe o mês de referência!", ui::Icon::Warning);
        return false;
    }
    const std::string Y = m_.Ano;
    const int ano = static_cast<int>(Inteiro(Y));
    // The partial closing covers just 31 December, a day that month 12 covers as well. For it,
    // "before the period" therefore includes 1 to 30 December.
    if (mes == 13) {
        S_ = fb::Date{ano, 12, 31};
    } else {
        S_ = fb::Date{ano, mes, 1};
    }
    // The end is the first day after the period, so the length of the month never has to be worked
    // out: February 2024 runs from 1 February up to 1 March and includes the 29th. Months 12 and
    // 13 both end at 1 January of the next year.
    A_ = mes >= 12 ? fb::Date{ano + 1, 1, 1} : fb::Date{ano, mes + 1, 1};

    // Files of the earlier naming schemes give way to the current name.
    const std::string tipo = m_.TextoPacote(), textoMes = m_.TextoMes();
    const std::vector<std::string> antigos =
        reenvio_
            ? std::vector<std::string>{tipo + "_CadastrosContabeis_A_Reenvio_" + Y + "_" + textoMes + ".XML",
                                       tipo + "_Reenvio_" + Y + "_" + textoMes + "_Cadastros-Contabeis_A.XML"}
            : std::vector<std::string>{tipo + "_CadastrosContabeis_A_" + Y + "_" + textoMes + ".XML",
                                       tipo + "_" + Y + "_" + textoMes + "_Cadastros-Contabeis_A.XML"};
    for (const std::string& nome : antigos) {
        // With the error code, a file that is missing or can't be removed doesn't throw and the
        // run goes on. This happens before the document is built, so the old names are gone even
        // if the user cancels later.
        std::error_code ec;
        std::filesystem::remove(m_.DIRETORIO_XML + nome, ec);
    }

    const std::string arquivo = GeraCadastros::NOME_ARQUIVO(m_, reenvio_);
    log_.ArquivoAtual(arquivo);
    log_.ProcessaMensagens();
    log_.ProgressoSecao(1);

    try {
        log_.Insere("Descritor");
        // Must come before the descriptor and the sections, as they all write below raiz_.
        raiz_ = CRIA_CADASTROS_CONTABEIS(doc_, dm_.BASE_NAMESPACE(), ano);
        log_.Imagem(IMAGEM_GERADO);
        log_.ProcessaMensagens();
        TXMLDescritor_t_gen d = raiz_.Descritor();
        d.AnoExercicio(Y);
        d.TipoDocumento("CADASTROS-CONTABEIS");
        d.Entidade(Inteiro(m_.CODIGO_ENTIDADE_AUDESP));
        d.Municipio(m_.CODIGO_SIAFI);
        d.DataCriacaoXML(Hoje());
        log_.CompletaSecao();

        // Done before the sections because they read the suppliers' documents that this call works
        // on. It runs just for January, and not when CARREGA_XML_ATIVO is set.
        if (mes == 1 && !m_.CARREGA_XML_ATIVO) m_.CORRIGE_DOCUMENTOS_FORNECEDORES();

        // The order here is the order of the sections in the document, so a step can't be moved
        // without moving its elements. The nameless suppliers are handled in the second step,
        // after the bank accounts, and so have no progress section of their own.
        const std::vector<std::function<void()>> secoes = {
            [this] { CodigosAplicacao(); },
            [this] {
                DomiciliosBancarios();
                FornecedoresSemNome();
            },
            [this] { Credores(); },
            [this] { HistoricosEmpenho(); },
            [this] { Convenios(); },
            [this] { Contratos(); },
            [this] { AditivosConvenio(); },
            [this] { AditivosContrato(); },
        };
        for (const auto& secao : secoes) {
            // A confirmed cancel abandons the whole document here. Nothing has been saved yet, so
            // an existing file of the same name stays as it was.
            if (!log_.CONTINUA()) return false;
            secao();
        }

        // The file's name carries no entity: another entity's file of the month may lie there.
        if (!CONFIRMA_SUBSTITUICAO(dm_, log_, m_.DIRETORIO_XML + arquivo, std::to_string(d.Entidade()),
                                   d.TipoDocumento()))
            return false;
        try {
            SALVA_XML(dm_, doc_, m_.DIRETORIO_XML + arquivo, "");
        } catch (const std::exception&) {
            // Gives the likely cause first and then passes the exception on. The outer handler
            // logs it, shows its own text and returns false, so the user sees two messages for one
            // failed save.
            tela.Dialog("Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!",
                        ui::Icon::Information);
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        log_.Imagem(IMAGEM_ERRO);
        log_.Erro(std::string("ERRO: ") + e.what());
        tela.Box(ATENCAO, e.what(), ui::Icon::Warning);
        return false;
    }
}

}  // namespace

std::string GeraCadastros::NOME_ARQUIVO(const Mensais& m, bool reenvio) {
    // The resend differs by "_Reenvio_" in the name, so both files of a month can lie in the same
    // folder without replacing each other.
    return m.TextoPacote() + (reenvio ? "_Reenvio_" : "_") + m.Ano + "_" + m.MM() + "_" + m.TextoMes() +
           "_Cadastros-Contabeis_A.XML";
}

bool GeraCadastros::cadastros(Mensais& m, bool reenvio) {
    // A fresh builder for each call, so the document, the period and the error state of one file
    // never reach the next.
    Construtor c(m, reenvio);
    return c.Executa();
}
