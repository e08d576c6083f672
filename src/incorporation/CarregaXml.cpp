/*
 * Loads one kind of accounting XML file, for one month and one entity, into database tables, or
 * deletes the rows loaded for them. Confirma checks the choices and then either runs APAGA_TABELA
 * or validates the file with Valida_xml, which leaves the accepted text in documento_ for
 * GRAVA_DOCUMENTO. There PERCORRE_XML streams the text, checks the header, has the old rows
 * deleted and writes record by record through QRB. SITUACAO carries the progress: 0 before the
 * root, 1 root accepted, 2 old rows deleted, 99 refused. Old rows, new rows and the DESCRITOR
 * entry share one transaction, committed only when nothing was refused and ERROR is zero.
 */
#include "incorporation/CarregaXml.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/LeituraXml.h"
#include "xmlview/ValidacaoXml.h"

namespace fs = std::filesystem;
using carga::Guarda;
using carga::LinhaMapa;
using carga::MapaRegistro;

namespace {

constexpr const char* ATENCAO = "Atenção";
// This and the next constant are matched against the end of a namespace URI, so whatever stands
// before them in the URI may vary.
constexpr const char* kNsGenerico = "/audesp/xml/generico";
constexpr const char* kNsAuxiliar = "/audesp/xml/auxiliar";
// QRB keeps the rows it applied; it is opened again after this many, so a file of many records of one kind
// does not hold them all in memory.
constexpr int kLinhasPorAbertura = 1000;

// The lambda takes unsigned char because toupper is undefined for negative values, which the bytes
// of accented UTF-8 letters can be where char is signed.
std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Strips blanks and control characters from both ends and leaves inner ones alone; a text of
// blanks becomes empty. The unsigned cast matters: as negative chars, the bytes of accented
// letters would compare below the blank and be cut off.
std::string Apara(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool TerminaCom(const std::string& s, std::string_view fim) {
    return s.size() >= fim.size() && s.compare(s.size() - fim.size(), fim.size(), fim) == 0;
}

std::string DoisDigitos(int v) { return ZEROS_ESQUERDA(2, std::to_string(v)); }

// A whole 32-bit integer, blanks around it allowed; nullopt otherwise.
std::optional<int64_t> Inteiro32(const std::string& texto) {
    std::string t = Apara(texto);
    size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // The limit of ten digits keeps stoll from overflowing and counts leading zeros too:
    // "0000000012" gives 12, the same number with eleven digits is refused. "2147483648" gets past
    // this line and fails the range test below.
    if (i >= t.size() || t.size() - i > 10 || !E_NUMERICO(t.substr(i))) return std::nullopt;
    int64_t v = std::stoll(t);
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return v;
}

// For values that must be numbers. While a record is being read, CarregaComContexto catches the
// error and adds the record and its line in the file.
int64_t Inteiro32OuErro(const std::string& texto) {
    auto v = Inteiro32(texto);
    if (!v) throw data::ConversionError("'" + texto + "' is not a valid integer value");
    return *v;
}

// A number written with at least `digitos` digits ("00" or "0000" patterns).
std::string ComDigitos(int64_t v, int digitos) {
    // The sign is kept out of the padding, so -5 with two digits becomes "-05" and not "0-5".
    std::string d = ZEROS_ESQUERDA(digitos, std::to_string(v < 0 ? -v : v));
    return (v < 0 ? "-" : "") + d;
}

// xmlNodeGetContent returns an allocated copy that the caller must free, and it joins the text of
// all descendants. A null result is read as an empty text.
std::string TextoDoNo(const xmlNode* no) {
    xmlChar* c = xmlNodeGetContent(no);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

// An element whose content is exactly one text node (a CDATA section is not one).
bool ElementoDeTexto(const xmlNode* no) {
    // One child that is both first and last: a comment or a child element beside the text makes
    // the test fail, and so does an empty element.
    return no->children != nullptr && no->children == no->last && no->children->type == XML_TEXT_NODE;
}

std::string Local(const xmlNode* no) { return no->name ? reinterpret_cast<const char*>(no->name) : ""; }
std::string Uri(const xmlNode* no) {
    return no->ns && no->ns->href ? reinterpret_cast<const char*>(no->ns->href) : "";
}

// A decimal as its column keeps it: a column with fewer decimals than the value would round it, so such a
// value is refused instead.
fb::Value Exato(const fb::Decimal& d, const data::Field& f) {
    if (f.DataType() == data::FieldType::Decimal && d.scale > f.Def().scale) {
        // p becomes ten to the power of the surplus decimals, so a remainder means a non-zero
        // digit would be lost. For a column with two decimals, 12.340 (units 12340, scale 3, p 10)
        // passes and 12.345 is refused.
        int64_t p = 1;
        for (int i = f.Def().scale; i < d.scale; ++i) p *= 10;
        if (d.units % p != 0)
            throw data::ConversionError("o valor " + d.ToString() +
                                        " tem mais casas decimais do que a coluna " + f.FieldName() +
                                        " guarda");
    }
    return d;
}

// The contract number of the current accounts outside previous-exercise mode: a number up to the largest
// 32-bit integer is written again without leading zeros; a larger one keeps its text.
fb::Value NumeroContrato(const std::string& texto) {
    std::string t = Apara(texto);
    // The character filter runs before strtod because strtod also accepts words such as "inf" and
    // "nan" and hexadecimal numbers.
    bool numero = !t.empty() && t.find_first_not_of("+-0123456789.eE") == std::string::npos;
    char* fim = nullptr;
    errno = 0;
    double v = numero ? std::strtod(t.c_str(), &fim) : 0;
    if (!numero || fim == nullptr || *fim != '\0' || !std::isfinite(v))
        throw data::ConversionError("'" + texto + "' is not a valid floating point value");
    if (v > 2147483647.0) return texto;
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    // "1e3" or "12.0" passes as a floating point number above but is refused here, since only a
    // sign and digits can be written again as an integer. Eighteen digits are within what stoll
    // can hold. "0012" comes out as "12".
    if (i >= t.size() || t.size() - i > 18 || !E_NUMERICO(t.substr(i)))
        throw data::ConversionError("'" + texto + "' is not a valid integer value");
    return std::to_string(std::stoll(t));
}

// Whether the bytes can begin an XML document: after a byte-order mark and blanks, a "<" (in UTF-16 too).
bool ComecaComoXml(const std::string& t) {
    // A UTF-16 byte-order mark is accepted at once, without looking for the "<" behind it.
    if (t.size() >= 2 && ((t[0] == '\xFF' && t[1] == '\xFE') || (t[0] == '\xFE' && t[1] == '\xFF'))) return true;
    size_t i = t.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    if (i >= t.size()) return false;
    if (t[i] == '<') return true;
    // UTF-16 without a mark: in big-endian order the "<" is preceded by a zero byte, while in
    // little-endian order it comes first and the test above has already found it.
    return t[i] == '\0' && i + 1 < t.size() && t[i + 1] == '<';
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

CarregaXml::CarregaXml(TDM& dm)
    : QRB("QRB", &dm.Conexao), CdsDescritor("CdsDescritor", &dm.Conexao), dm_(dm) {
    // Registra only appends through this dataset, so the query is there to supply the columns, not
    // existing rows.
    CdsDescritor.SetCommandText("SELECT * FROM DESCRITOR WHERE ENTIDADE_ZUNT = '-1'");
    CdsDescritor.OnReconcileError = [this](data::DataSet&, const data::UpdateError& e) {
        dm_.UI().Plain("Atenção: O seguinte erro ocorreu: \r\r" + e.message + "\r\rOperação Cancelada !!!");
        return data::ReconcileAction::Skip;
    };
    // Keeps the first message only, since GRAVA_DOCUMENTO shows a single one as the detail of its
    // error box. No box is opened here because the transaction is still open at this point.
    QRB.OnReconcileError = [this](data::DataSet&, const data::UpdateError& e) {
        if (erroGravacao_.empty()) erroGravacao_ = e.message;
        return data::ReconcileAction::Skip;
    };
}

// Rolls back a load that was left unfinished. Exceptions are swallowed because one that leaves a
// destructor ends the program.
CarregaXml::~CarregaXml() {
    try {
        Desfaz();
    } catch (...) {
    }
}

// The position in the list is the value of ArqRef, and PALAVRA_TIPO follows the same order; the
// lists must change together.
const std::vector<std::string>& CarregaXml::ITENS_TIPO() {
    static const std::vector<std::string> itens = {"CADASTROS CONTÁBEIS", "CONTAS CONTÁBEIS",
                                                   "CONTAS CORRENTES"};
    return itens;
}

// The position is MesRef, counted from zero: 0 is January, and 12 and 13 are the two closings. The
// month written to the database is MesRef + 1.
const std::vector<std::string>& CarregaXml::ITENS_MES() {
    static const std::vector<std::string> itens = {"JANEIRO",
                                                   "FEVEREIRO",
                                                   "MARÇO",
                                                   "ABRIL",
                                                   "MAIO",
                                                   "JUNHO",
                                                   "JULHO",
                                                   "AGOSTO",
                                                   "SETEMBRO",
                                                   "OUTUBRO",
                                                   "NOVEMBRO",
                                                   "DEZEMBRO",
                                                   "13º ENCERRAMENTO PARCIAL",
                                                   "14º ENCERRAMENTO FINAL"};
    return itens;
}

// The word stored in DESCRITOR.TIPO, by which StatusXML, APAGA_TABELA and Registra find a kind's
// entries. Changing a word would cut off the entries already stored.
const char* CarregaXml::PALAVRA_TIPO(int tipo) {
    static const char* palavras[] = {"CADASTRO", "CONTABIL", "CORRENTE"};
    return tipo >= 0 && tipo < 3 ? palavras[tipo] : "";
}

void CarregaXml::Inserir() {
    OPERACAO = "I";
    if (XMLANTERIOR) ArqRef = 2;
    // Tested last, so CADASTRO wins when XMLANTERIOR is set as well.
    if (CADASTRO == "S") ArqRef = 0;
}

void CarregaXml::Excluir() { OPERACAO = "E"; }

// ---- what the window shows
// ----------------------------------------------------------------------------------

std::string CarregaXml::FiltroEntidades() const {
    // The first form contains an OR at its top level, so a caller that adds another condition must
    // put the filter in parentheses, as LOCALIZA_ENTIDADE does.
    return AnoAnterior() ? "EMPRESA = (SELECT FIRST 1 EMPRESA FROM CADCLI) OR GERA_AUDESP = 'S'"
                         : ENTREGA_PROPRIA("TABEMPRESA");
}

std::string CarregaXml::SQL_ENTIDADES() const {
    return "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE " + FiltroEntidades() + " ORDER BY NOME";
}

// Gives the entity's name, or nullopt when the code is not a 32-bit integer or the filter does not
// admit the entity.
std::optional<std::string> CarregaXml::LOCALIZA_ENTIDADE(const std::string& codigo) {
    auto empresa = Inteiro32(codigo);
    if (!empresa) return std::nullopt;
    data::DataSet q("CdsAux", &dm_.Conexao);
    q.SetCommandText("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE (" + FiltroEntidades() +
                     ") AND EMPRESA = :E");
    q.SetParam("E", *empresa);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    std::string nome = q["NOME"].AsString();
    q.Close();
    // In previous-exercise mode an entity other than the one in QrCliente brings up a warning, but
    // its name is still returned and the choice stands.
    if (AnoAnterior()) {
        dm_.QrCliente.Close();
        dm_.QrCliente.Open();
        if (dm_.QrCliente["EMPRESA"].AsInteger() != *empresa)
            dm_.UI().Box(
                ATENCAO,
                "É necessário carregar somente as entidades que prestam contas por esta instituição!",
                ui::Icon::Warning);
    }
    return nome;
}

// QrCliente is closed and opened again on each call so that the year is read afresh. In
// previous-exercise mode a MEXER of 2024 gives 2023.
int CarregaXml::EXERCICIO() {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    int ano = static_cast<int>(dm_.QrCliente["MEXER"].AsInteger());
    return AnoAnterior() ? ano - 1 : ano;
}

std::string CarregaXml::ROTULO_STATUS() const {
    switch (ArqRef) {
        case 0:
            return "Meses Carregados (Cadastros)";
        case 1:
            return "Meses Carregados (Conta-Contábil)";
        case 2:
            return "Meses Carregados (Conta-Corrente)";
        default:
            return "";
    }
}

// The month (:M), exercise (:X) and, in the register, entity (:E) of a table's rows, compared as numbers:
// the suite keeps them as text ("03") or as numbers.
std::string CarregaXml::MesExercicio(const std::string& tabela, bool mes, bool exercicio) {
    std::string c;
    // Joins the conditions with AND, without a leading one. The caller must bind a parameter for
    // each part it asks for, and :E too when the table is DESCRITOR. With another table and both
    // flags off the result is empty, which would leave a dangling AND in the callers' SQL.
    auto soma = [&](const std::string& s) { c += (c.empty() ? "" : " AND ") + s; };
    if (tabela == "DESCRITOR") soma(dm_.Colunas.IGUAL(tabela, "ENTIDADE_ZUNT", "ENTIDADE_ZUNT", "E"));
    if (mes) soma(dm_.Colunas.IGUAL(tabela, "MES", "MES", "M"));
    if (exercicio) soma(dm_.Colunas.IGUAL(tabela, "EXERC", "EXERC", "X"));
    return c;
}

// Collects the months registered in DESCRITOR for the chosen kind, the entity and the exercise.
// Without a kind, a month or an entity the set is empty and the database is not asked.
std::set<std::string> CarregaXml::StatusXML(const std::string& Entidade) {
    std::set<std::string> meses;
    if (ArqRef < 0 || MesRef < 0 || Apara(Entidade).empty()) return meses;
    data::DataSet q("CdsAux", &dm_.Conexao);
    q.SetCommandText(
        "SELECT DISTINCT MES FROM DESCRITOR WHERE " + MesExercicio("DESCRITOR", false, true) +
        " AND TIPO = :T");
    q.SetParam("X", std::to_string(EXERCICIO()));
    q.SetParam("E", Apara(Entidade));
    q.SetParam("T", std::string(PALAVRA_TIPO(ArqRef)));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // A month kept as a number reads "3": the months are named with two digits.
        std::string m = Apara(q["MES"].AsString());
        if (m.size() == 1 && m[0] >= '0' && m[0] <= '9') m = "0" + m;
        meses.insert(m);
    }
    q.Close();
    return meses;
}

// ---- &Confirmar
// --------------------------------------------------------------------------------------------

std::string CarregaXml::MesTexto() const { return DoisDigitos(MesRef + 1); }

// The code in one normal form: " 007 " becomes "7", so that deleting and inserting in DESCRITOR
// use the same text. Anything that is not a 32-bit integer gives an empty string, which Confirma
// treats as no entity informed.
std::string CarregaXml::Entidade() const {
    auto e = Inteiro32(EdtEntidade);
    return e ? std::to_string(*e) : std::string();
}

bool CarregaXml::ComecaTransacao() {
    if (dm_.Conexao.InTransaction()) {
        // Another writer's work is in progress on the connection: the loader neither joins nor ends it.
        dm_.UI().Box(
            "Erro",
            "Há outra gravação em andamento no banco de dados. Os registros do XML não foram alterados: "
            "conclua a outra operação e tente novamente.",
            ui::Icon::Error);
        return false;
    }
    dm_.Conexao.StartTransaction();
    // Set only once StartTransaction has returned. Desfaz rolls back only under this flag, so work
    // begun by someone else on the connection is left alone.
    transacaoPropria_ = true;
    return true;
}

// May be called repeatedly: Falha, the error paths, Cancela and the destructor all come here, and
// after the first call the cleared flag makes the others do nothing.
void CarregaXml::Desfaz() {
    if (transacaoPropria_ && dm_.Conexao.InTransaction()) dm_.Conexao.Rollback();
    transacaoPropria_ = false;
}

void CarregaXml::Conclui() {
    // The flag is cleared only after Commit returns. If Commit throws inside GRAVA_DOCUMENTO, the
    // flag is still set and the handler there can roll back.
    dm_.Conexao.Commit();
    transacaoPropria_ = false;
}

// The result tells the window what to do next: where to put the focus, whether to stay open, or
// that the work is done. The cheap checks come first, and nothing in the database is changed
// before the user has answered the question.
CarregaXml::Resultado CarregaXml::Confirma() {
    auto& ui = dm_.UI();
    SITUACAO = 0;
    ERROR = 0;
    GRAVAR = true;
    erroGravacao_.clear();
    // The ranges of ArqRef and MesRef must be settled before the two lists are indexed with them
    // further down.
    if (ArqRef < 0 || ArqRef > 2) {
        ui.Box(ATENCAO, "Informe o Tipo de Arquivo!!!", ui::Icon::Warning);
        return Resultado::FocoTipo;
    }
    if (MesRef < 0 || MesRef > 13) {
        ui.Box(ATENCAO, "Informe o Mês de Referência!!!", ui::Icon::Warning);
        return Resultado::FocoMes;
    }
    if (Entidade().empty()) {
        ui.Box(ATENCAO, "Informe a Entidade do ZUNT!!!", ui::Icon::Warning);
        return Resultado::FocoEntidade;
    }
    const std::string& tipo = ITENS_TIPO()[static_cast<size_t>(ArqRef)];
    const std::string& mes = ITENS_MES()[static_cast<size_t>(MesRef)];

    // Deleting needs no file: it depends on the kind, month and entity alone, so it branches off
    // before the path is looked at. "No" is the default answer.
    if (OPERACAO == "E") {
        if (ui.Box(ATENCAO,
                   "Deseja realmente excluir os registros de " + tipo + " referente ao mês de " + mes +
                       " pertencente a entidade " + LblEntidade + "?",
                   ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
            return Resultado::Mantem;
        if (!ComecaTransacao()) return Resultado::Mantem;
        try {
            APAGA_TABELA();
        } catch (const std::exception& e) {
            Desfaz();
            ui::Message m{ui::Kind::Box, ATENCAO, "Erro ao Excluir os Registros!!!", ui::Icon::Error, ui::Ok,
                          ui::Ok,        e.what()};
            ui.Show(m);
            return Resultado::Mantem;
        }
        Conclui();
        ui.Box(ATENCAO, "Registros do Excluídos com Sucesso!!!", ui::Icon::Information);
        return Resultado::Concluido;
    }

    if (Apara(EdtLocal).empty()) {
        ui.Box(ATENCAO, "Informe o Arquivo XML de " + tipo + "!!!", ui::Icon::Warning);
        return Resultado::FocoCaminho;
    }
    if (!Valida_xml(EdtLocal)) {
        ui.Box(ATENCAO, "Operação Cancelada!!!\rArquivo com Erros, verifique!!!", ui::Icon::Warning);
        return Resultado::Mantem;
    }
    if (ui.Box(ATENCAO,
               "O dados já incluidos de " + tipo + " do mês de " + mes + " pertencente a entidade " +
                   LblEntidade + " serão excluídos para a Importação!!!\rDeseja realmente continuar?",
               ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return Resultado::Mantem;
    // Only this kind is checked by its file name. For the other two GaranteExclusao demands a
    // month in the header.
    if (ArqRef == 0 && !NomeDoArquivoTemOMes()) {
        ui.Box(ATENCAO, "Arquivo XML não é referente ao Mês Selecionado!!!", ui::Icon::Warning);
        return Resultado::FocoMes;
    }

    // The text is moved into the by-value parameter and from there back into documento_, so a
    // large document is not copied.
    return GRAVA_DOCUMENTO(std::move(documento_));
}

// Loads a text without validating it against a schema; Confirma has done that through Valida_xml.
// The state is reset here as well, so the result does not depend on what an earlier run left
// behind.
CarregaXml::Resultado CarregaXml::GRAVA_DOCUMENTO(std::string texto) {
    auto& ui = dm_.UI();
    documento_ = std::move(texto);
    SITUACAO = 0;
    ERROR = 0;
    GRAVAR = true;
    erroGravacao_.clear();
    espera_ = ui.Wait("Carregando XML...");
    passo_ = "Carregando XML...";
    ui.ProcessMessages();
    QRB.Close();
    if (!ComecaTransacao()) {
        espera_.reset();
        return Resultado::Mantem;
    }
    try {
        PERCORRE_XML();
        // After rows that failed to apply, ERROR is set but SITUACAO is not 99, so Registra still
        // runs. Its entry is undone with everything else, because the commit below also asks for
        // ERROR to be zero.
        if (SITUACAO != 99) Registra();
        // The commit lies inside the try so that a failing one is rolled back like any other
        // error.
        if (SITUACAO != 99 && ERROR == 0) Conclui();
    } catch (...) {
        Desfaz();
        espera_.reset();
        QRB.Close();
        throw;
    }
    espera_.reset();
    // Falha has already shown its message and rolled back, so there is nothing left to report.
    if (SITUACAO == 99) return Resultado::Mantem;
    // A row was refused by the database. The rollback also brings back the old rows that
    // APAGA_TABELA had removed.
    if (ERROR != 0) {
        Desfaz();
        QRB.Close();
        ui::Message m{ui::Kind::Box,   ATENCAO, "Erro ao Gravar os Registros do XML!!!",
                      ui::Icon::Error, ui::Ok,  ui::Ok,
                      erroGravacao_};
        ui.Show(m);
        return Resultado::Mantem;
    }
    QRB.Close();
    ui.Box(ATENCAO, "Registros do XML Gravados com Sucesso!!!", ui::Icon::Information);
    return Resultado::Concluido;
}

void CarregaXml::Cancela() {
    Desfaz();
    QRB.Close();
}

// The file-name check of a Cadastros Contábeis file, whose header names no month: the file's name (its
// folders are not looked at), with the letters a to z in upper case and "Ç" and "ç" as "C", must hold the
// month's name
// ("ENCERRAMENTO" for the 13th month).
bool CarregaXml::NomeDoArquivoTemOMes() const {
    auto semCedilha = [](std::string s) {
        // The two byte pairs are "Ç" and "ç" in UTF-8; each pair is replaced by a single "C".
        for (const char* c : {"\xC3\x87", "\xC3\xA7"})
            for (size_t p; (p = s.find(c)) != std::string::npos;) s.replace(p, 2, "C");
        return s;
    };
    std::string nome = fs::path(EdtLocal).filename().string();
    for (char& c : nome)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    nome = semCedilha(nome);
    // For March the label "MARÇO" becomes "MARCO", which is found in a name such as
    // "cadastro_março_2023.xml" once that name has been through the same conversion.
    std::string procurado =
        MesRef + 1 == 13 ? "ENCERRAMENTO" : semCedilha(ITENS_MES()[static_cast<size_t>(MesRef)]);
    return nome.find(procurado) != std::string::npos;
}

// ---- validation
// ---------------------------------------------------------------------------------------------

std::string CarregaXml::RETORNA_CAMINHO_AUDESP() {
    // The exercise year names the collector's key: it is known once the database is open.
    if (!dm_.Conexao.Connected()) dm_.Conexao.Open();
    return xmlview::ValidacaoXml(dm_).RETORNA_CAMINHO_AUDESP();
}

// Prepares the text for the parser. An ampersand that starts no reference would make the document
// ill-formed and becomes "E": "A & B" turns into "A E B", while "A &amp; B" stays. An empty
// default namespace declaration is dropped so that the element inherits its parent's namespace;
// otherwise ChaveDe would give it a key that no map holds.
std::string CarregaXml::LIMPA_ARQUIVO(std::string texto) {
    static const std::string_view vazio = " xmlns=\"\"";
    static const std::string_view predefinidas[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    auto referencia = [&](size_t i) {  // texto[i] == '&'
        std::string_view resto(texto.data() + i + 1, texto.size() - i - 1);
        for (std::string_view p : predefinidas)
            if (resto.substr(0, p.size()) == p) return true;
        // A numeric reference needs "#", an optional "x", at least one digit of that base and a
        // closing semicolon. "&#xE7;" is kept, while "&#x;" loses its ampersand.
        if (resto.empty() || resto[0] != '#') return false;
        size_t k = 1;
        bool hexa = k < resto.size() && resto[k] == 'x';
        if (hexa) ++k;
        size_t inicio = k;
        while (k < resto.size() && (hexa ? std::isxdigit(static_cast<unsigned char>(resto[k]))
                                         : std::isdigit(static_cast<unsigned char>(resto[k]))))
            ++k;
        return k > inicio && k < resto.size() && resto[k] == ';';
    };
    std::string r;
    // The result cannot be longer than the input: a piece is copied, dropped or replaced by one
    // byte for one byte.
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        // Only "<", a blank and "&" can begin what is changed or kept whole: the rest is copied in runs.
        size_t corrido = texto.find_first_of("< &", i);
        if (corrido == std::string::npos) corrido = texto.size();
        r.append(texto, i, corrido - i);
        i = corrido;
        if (i == texto.size()) break;
        std::string_view aqui(texto.data() + i, texto.size() - i);
        bool inteiro = false;
        // Comments and CDATA sections are copied as they are.
        for (auto [abre, fecha] : {std::pair<std::string_view, std::string_view>{"<!--", "-->"},
                                   std::pair<std::string_view, std::string_view>{"<![CDATA[", "]]>"}}) {
            if (!inteiro && aqui.substr(0, abre.size()) == abre) {
                size_t fim = texto.find(fecha, i + abre.size());
                // A comment or CDATA section without its end is copied up to the end of the text,
                // leaving the parser to report it.
                size_t ate = fim == std::string::npos ? texto.size() : fim + fecha.size();
                r.append(texto, i, ate - i);
                i = ate;
                inteiro = true;
            }
        }
        if (inteiro) continue;
        // The pattern starts with its blank, which is why the search above also stops at blanks.
        // An ordinary blank falls through to the last branch and is copied.
        if (aqui.substr(0, vazio.size()) == vazio) {
            i += vazio.size();
        } else if (texto[i] == '&' && !referencia(i)) {
            r += 'E';
            ++i;
        } else {
            r += texto[i++];
        }
    }
    return r;
}

// Called before validation and again when the walk meets the root. The endings _13 and _14 are
// accepted whatever month is chosen; the month itself is compared in VerificaCabecalho.
bool CarregaXml::RaizDoTipo(const std::string& raiz) const {
    std::string r = Maiusculas(raiz);
    switch (ArqRef) {
        case 0:
            return r == "CADASTROSCONTABEIS";
        case 1:
            return r == "BALANCETECONTABILGERAL" || r == "BALANCETECONTABILGERAL_13" ||
                   r == "BALANCETECONTABILGERAL_14";
        case 2:
            return r == "DETALHEMOVIMENTOMENSAL" || r == "DETALHEMOVIMENTOMENSAL_13" ||
                   r == "DETALHEMOVIMENTOMENSAL_14";
        default:
            return false;
    }
}

std::string CarregaXml::ESQUEMA_TIPO(const std::string& coletor, const std::string& raiz) {
    std::string r = Maiusculas(raiz);
    std::string sufixo = TerminaCom(r, "_13") ? "_13" : TerminaCom(r, "_14") ? "_14" : "";
    std::string parte = ArqRef == 0   ? "CADASTROSCONTABEIS"
                        : ArqRef == 1 ? "CONTASCONTABEIS" + sufixo
                                      : "CONTASCORRENTES" + sufixo;
    std::string ano = AnoAnterior() ? std::to_string(EXERCICIO()) : dm_.ANO_EXERCICIO;
    if (ano.empty()) ano = std::to_string(EXERCICIO());
    std::string pasta = ArqRef == 0 ? "cadcontabeis" : "dadoscontabeis";
    return xmlview::PASTA_ESQUEMAS(coletor) + pasta + "/AUDESP_" + parte + "_" + ano + "_A.XSD";
}

bool CarregaXml::Valida_xml(const std::string& Caminho) {
    auto& ui = dm_.UI();
    // Cleared first and filled again only at the end, so a refused file cannot leave the text of
    // an earlier one to be loaded.
    documento_.clear();
    std::error_code ec;
    if (!fs::is_regular_file(Caminho, ec)) {
        ui.Box(ATENCAO, "Arquivo Xml não Encontrado!", ui::Icon::Warning);
        return false;
    }
    auto mostra = [&](const std::vector<xmlview::ErroXml>& erros) {
        xmlview::ResultadoXml r;
        r.erros = erros;
        xmlview::ValidacaoXml(dm_).INFORMA_RESULTADO(r);
    };

    std::string texto;
    {
        // The wait window lives only as long as this block. The text is cleaned before anything
        // else looks at it.
        auto espera = ui.Wait("Carregando Arquivo...");
        std::ifstream f(Caminho, std::ios::binary);
        std::string bytes(static_cast<size_t>(fs::file_size(Caminho, ec)), '\0');
        f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A short read is refused as well, so that a truncated text does not go on to be judged as
        // if it were the file.
        if (ec || !f || f.gcount() != static_cast<std::streamsize>(bytes.size())) {
            mostra({{0, 0, "Não foi possível ler o arquivo " + Caminho, {}}});
            return false;
        }
        texto = LIMPA_ARQUIVO(std::move(bytes));
    }
    std::string coletor = RETORNA_CAMINHO_AUDESP();

    // Bytes that cannot begin an XML document: the parser's complaint would show them raw.
    if (!ComecaComoXml(texto)) {
        ui.Box(ATENCAO, "O arquivo " + fs::path(Caminho).filename().string() + " não é um arquivo XML!",
               ui::Icon::Warning);
        return false;
    }
    std::vector<xmlview::ErroXml> erros;
    xmlview::InicioXml inicio = xmlview::INICIO_TEXTO_XML(texto, erros);
    if (!inicio.aceito) {
        mostra(erros);
        return false;
    }
    if (!RaizDoTipo(inicio.raiz)) {
        ui.Box(ATENCAO, "Arquivo XML não é referente ao Arquivo Selecionado!!!", ui::Icon::Warning);
        return false;
    }

    // The program's own schema of the kind; the location the file names is never read.
    ARQUIVO = ESQUEMA_TIPO(coletor, inicio.raiz);
    std::string pasta = xmlview::PASTA_ESQUEMAS(coletor);
    if (!fs::is_regular_file(ARQUIVO, ec)) {
        ui.Box(ATENCAO, "Localize o arquivo " + ARQUIVO, ui::Icon::Warning);
        std::string escolhido = ui.OpenFile("", "*.XSD", "");
        if (escolhido.empty()) {
            ui.Box(ATENCAO, "Sem o schema do tribunal o arquivo não pode ser validado nem carregado!",
                   ui::Icon::Warning);
            return false;
        }
        ARQUIVO = escolhido;
        // The folder handed to the validation changes along with the file the user picked.
        pasta = fs::path(escolhido).parent_path().string();
    }

    xmlview::ResultadoXml r;
    {
        auto espera = ui.Wait("Validando...");
        r = xmlview::VALIDA_TEXTO_XML(texto, Caminho, ARQUIVO, pasta);
    }
    if (!r.ok) {
        // The user gets at least one line of explanation even if the validation failed without
        // listing an error.
        if (r.erros.empty()) r.erros.push_back({0, 0, "Falha na validação do arquivo", {}});
        xmlview::ValidacaoXml(dm_).INFORMA_RESULTADO(r);
        return false;
    }
    // What is kept is the cleaned text that was just validated. The load works on it and does not
    // read the file again, so a change on disk in between has no effect.
    documento_ = std::move(texto);
    nomeDocumento_ = Caminho;
    return true;
}

// ---- the delete
// ---------------------------------------------------------------------------------------------

void CarregaXml::APAGA_TABELA() {
    // Starts and ends no transaction: the caller must hold one, or the delete could not be undone
    // together with what follows it.
    const int ano = EXERCICIO();
    const std::string exercicio =
        AnoAnterior() ? ZEROS_ESQUERDA(4, std::to_string(ano)) : std::to_string(ano);
    const std::string entidade = Entidade();
    // DESCRITOR is searched with the entity as text, the record tables with the same code as a
    // number.
    const fb::Value codigo = Inteiro32OuErro(entidade);
    const std::string mes = MesTexto();
    auto& c = dm_.Conexao;
    auto descritor = [&](const std::string& m) {
        c.Execute("DELETE FROM DESCRITOR WHERE " + MesExercicio("DESCRITOR", true, true) + " AND TIPO = :T",
                  {{"E", entidade}, {"M", m}, {"X", exercicio}, {"T", std::string(PALAVRA_TIPO(ArqRef))}});
    };
    switch (ArqRef) {
        case 0:
            descritor(mes);
            for (const MapaRegistro& m : carga::MAPAS_CADASTROS()) {
                c.Execute("DELETE FROM " + m.tabela + " WHERE ENTIDADE_ZUNT = :E AND " +
                              MesExercicio(m.tabela, true, true),
                          {{"E", codigo}, {"M", mes}, {"X", exercicio}});
                // In SQL a null EXERC equals no value, so the delete above leaves such rows
                // behind. This one clears them for the entity and month.
                c.Execute("DELETE FROM " + m.tabela + " WHERE ENTIDADE_ZUNT = :E AND " +
                              MesExercicio(m.tabela, true, false) + " AND EXERC IS NULL",
                          {{"E", codigo}, {"M", mes}});
            }
            break;
        case 1: {
            const bool anterior = AnoAnterior();
            descritor(anterior ? "-1" : mes);
            // In previous-exercise mode the balancete rows are stored under month -1, as
            // GravaParteBalancete writes them, so they have to be deleted under the same value.
            // The delete goes by UG and month, without an exercise.
            c.Execute("DELETE FROM CONPLA_TCE_MES WHERE UG = :E AND MES = :M",
                      {{"E", codigo}, {"M", int64_t{anterior ? -1 : MesRef + 1}}});
            break;
        }
        case 2:
            descritor(mes);
            for (const MapaRegistro& m : carga::MAPAS_CONTAS_CORRENTES())
                c.Execute("DELETE FROM " + m.tabela + " WHERE ENTIDADE_ZUNT = :E AND " +
                              MesExercicio(m.tabela, true, true),
                          {{"E", codigo}, {"M", mes}, {"X", exercicio}});
            break;
        default:
            throw std::logic_error("tipo de arquivo não escolhido");
    }
}

// ---- the walk
// -------------------------------------------------------------------------------------------------

void CarregaXml::Passo(const std::string& texto) {
    // Called for each record, so the window's text is changed only when it differs. Messages are
    // processed every time to keep the window responding during a long load.
    if (espera_ && texto != passo_) espera_->SetStep(texto);
    passo_ = texto;
    dm_.UI().ProcessMessages();
}

// Refuses the load. The wait window goes before the message appears, the 99 stops the walk and
// holds back registration and commit, and the rollback restores the old rows. The caller must
// return without touching the tables again.
void CarregaXml::Falha(const std::string& mensagem) {
    espera_.reset();
    dm_.UI().Box(ATENCAO, mensagem, ui::Icon::Warning);
    SITUACAO = 99;
    Desfaz();
}

std::string CarregaXml::Chave(const xmlNode* no) const { return ChaveDe(Local(no), Uri(no)); }

// Gives an element a key that does not depend on its prefix or letter case: MesExercicio in the
// generic namespace becomes "GEN:MESEXERCICIO", and a name in the document's own namespace stays
// bare. The bare form relies on nsDocumento_, which PERCORRE_XML takes from the root.
std::string CarregaXml::ChaveDe(const std::string& local, const std::string& uri) const {
    std::string nome = Maiusculas(local);
    if (TerminaCom(uri, kNsGenerico)) return "GEN:" + nome;
    if (TerminaCom(uri, kNsAuxiliar)) return "AUX:" + nome;
    if (uri == nsDocumento_) return nome;
    return "{" + uri + "}" + nome;  // matches no name of the maps
}

// Reads the document as a stream and expands only header elements and records into nodes, so the
// whole tree is not held in memory. Header elements must come before the first record, because
// that record triggers GaranteExclusao.
void CarregaXml::PERCORRE_XML() {
    temExercicio_ = temMes_ = temEntidade_ = false;
    tabelaAberta_.clear();
    mapa_ = nullptr;
    TAGPAI.clear();
    TAGMASTER.clear();
    xmlview::LeitorTextoXml leitor(documento_, nomeDocumento_);
    auto falhaDeLeitura = [&] {
        const auto& erros = leitor.Erros();
        Falha(erros.empty() ? "Falha na leitura do arquivo XML!!!"
                            : xmlview::ValidacaoXml::MENSAGEM_ERRO(erros.front()));
    };
    if (leitor.Leitor() == nullptr) {
        falhaDeLeitura();
        return;
    }
    std::vector<std::string> pilha;  // the keys of the elements the current one lies in
    int rc = leitor.Le();
    // One refused row is enough to stop, as ERROR then rules out the commit.
    while (rc == 1 && SITUACAO != 99 && ERROR == 0) {
        xmlTextReaderPtr r = leitor.Leitor();
        if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT) {
            rc = leitor.Le();
            continue;
        }
        auto texto = [](const xmlChar* c) { return c ? std::string(reinterpret_cast<const char*>(c)) : ""; };
        std::string local = texto(xmlTextReaderConstLocalName(r)),
                    uri = texto(xmlTextReaderConstNamespaceUri(r));
        // An element's depth equals the number of its ancestors. Cutting the stack to that depth
        // drops the keys of elements already closed: for an element at depth 2 two keys stay, and
        // the last one is its parent.
        pilha.resize(static_cast<size_t>(std::max(0, xmlTextReaderDepth(r))));

        // The first element met is the root. Its namespace must be stored before any key is built.
        if (SITUACAO == 0) {
            Passo("Verificando Arquivo...");
            nsDocumento_ = uri;
            if (!RaizDoTipo(local)) {
                Falha("Arquivo XML não é referente ao Arquivo Selecionado!!!");
                break;
            }
            SITUACAO = 1;
            pilha.push_back(ChaveDe(local, uri));
            rc = leitor.Le();
            continue;
        }

        const std::string chave = ChaveDe(local, uri);
        const std::string pai = pilha.empty() ? std::string() : pilha.back();
        const MapaRegistro* mapa = nullptr;
        bool parte = false;
        if (chave == "GEN:ANOEXERCICIO" || chave == "GEN:MESEXERCICIO" || chave == "GEN:ENTIDADE") {
            xmlNode* no = leitor.Expande();
            if (no == nullptr) {
                rc = -1;
                break;
            }
            // A header element that is empty or holds anything but plain text is passed over
            // without setting its flag, so GaranteExclusao later refuses the file for lacking it.
            if (ElementoDeTexto(no) && !VerificaCabecalho(chave, TextoDoNo(no))) break;
            // Proximo instead of Le, and no push on the stack: the element has been dealt with
            // through its expanded node.
            rc = leitor.Proximo();
            continue;
        }
        if (pai == "LISTACADASTROS") {
            TAGMASTER = "LISTACADASTROS";
            mapa = carga::MAPA_CADASTRO(chave);
        } else if (pai == "MOVIMENTOMENSAL") {
            parte = true;
        } else if (pai == "CONTASCORRENTES" || pai == "CONTASCORRENTES_14") {
            TAGMASTER = "CONTASCORRENTES";
            std::string nome = chave;
            // Cuts the three characters of "_14", so the records of the 14th month use the same
            // maps as the others.
            if (TerminaCom(nome, "_14")) nome.resize(nome.size() - 3);
            mapa = carga::MAPA_CONTA_CORRENTE(nome);
        }
        if (mapa != nullptr || parte) {
            xmlNode* no = leitor.Expande();
            if (no == nullptr) {
                rc = -1;
                break;
            }
            if (parte)
                GravaParteBalancete(no);
            else
                GravaRegistro(*mapa, no);
            rc = leitor.Proximo();
            continue;
        }
        pilha.push_back(chave);
        rc = leitor.Le();
    }
    // Falha has already reported a refusal, and a failed row is reported by GRAVA_DOCUMENTO.
    if (SITUACAO == 99 || ERROR != 0) return;
    // The text broke off or became unreadable midway. Rows may already have been written, and
    // Falha rolls them back.
    if (rc < 0) {
        falhaDeLeitura();
        return;
    }
    if (SITUACAO == 0) {
        Falha("Arquivo XML não é referente ao Arquivo Selecionado!!!");
        return;
    }
    // A file without records still replaces the month loaded before.
    GaranteExclusao();
}

// Compares one header value with the user's choices and marks it as seen. On false, Falha has
// already run and the walk must stop. Exercise and entity are also kept here, as the rows are
// later written with them.
bool CarregaXml::VerificaCabecalho(const std::string& chave, const std::string& texto) {
    if (chave == "GEN:ANOEXERCICIO") {
        Passo("Verificando Ano Exercício...");
        EXERC = texto;
        temExercicio_ = true;
        std::string esperado = std::to_string(EXERCICIO());
        // Every kind, Cadastros too: the delete before the load clears this exercise's month, not the file's.
        if (texto != esperado) {
            Falha("Arquivo XML não é referente ao Exercício de " + esperado + "!!!");
            return false;
        }
    } else if (chave == "GEN:MESEXERCICIO") {
        Passo("Verificando Mês...");
        temMes_ = true;
        // Compared as a number, so "03" and "3" both match a MesRef of 2.
        auto mes = Inteiro32(texto);
        if (!mes || *mes != MesRef + 1) {
            Falha("Arquivo XML não é referente ao Mês Selecionado!!!");
            return false;
        }
    } else {
        Passo("Verificando Entidade...");
        temEntidade_ = true;
        auto audesp = Inteiro32(texto);
        fb::Value daEscolhida, qualquer;
        if (audesp) {
            const int64_t escolhida = Inteiro32OuErro(Entidade());
            // Entities grouped under one AUDESP code share it: the chosen one is accepted when it is one of
            // them.
            daEscolhida = dm_.Conexao.Scalar(
                "SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :C AND EMPRESA = :E",
                {{"C", *audesp}, {"E", escolhida}});
            if (fb::IsNull(daEscolhida))
                qualquer = dm_.Conexao.Scalar("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :C",
                                              {{"C", *audesp}});
        }
        // Both outcomes refuse the file. The second query only separates a code that no entity has
        // from one that belongs to another entity.
        if (fb::IsNull(daEscolhida) && fb::IsNull(qualquer)) {
            Falha("Código da Entidade do Audesp não Encontrada!!!");
            return false;
        }
        if (fb::IsNull(daEscolhida)) {
            Falha("XML selecionado não pertence a Entidade selecionada!!!");
            return false;
        }
        ENTIDADEAUDESP = static_cast<int>(*audesp);
        ENTIDADEZUNT = static_cast<int>(data::ToInteger(daEscolhida));
    }
    return true;
}

// The old rows go only once the header has been read whole and matched: a file that lacks its exercise, its
// month or its entity would otherwise delete a month and load rows under the codes of an earlier load.
bool CarregaXml::GaranteExclusao() {
    // Called before each record and once at the end of the walk. State 2 makes the delete happen
    // once; a second one would wipe out the records just loaded.
    if (SITUACAO == 2) return true;
    if (SITUACAO != 1) return false;
    if (!temExercicio_) {
        Falha("Arquivo XML não informa o Ano do Exercício!!!");
        return false;
    }
    // The header of the first kind names no month, so none is demanded; Confirma has compared the
    // file's name instead.
    if (ArqRef != 0 && !temMes_) {
        Falha("Arquivo XML não informa o Mês do Exercício!!!");
        return false;
    }
    if (!temEntidade_) {
        Falha("Arquivo XML não informa o Código da Entidade!!!");
        return false;
    }
    APAGA_TABELA();
    SITUACAO = 2;
    return true;
}

// Keeps QRB open while the table stays the same and the row limit is not reached. The query asks
// for a code of -1 because only the columns are needed to append to.
void CarregaXml::AbreQRB(const std::string& tabela) {
    if (QRB.Active() && tabelaAberta_ == tabela && linhasAbertas_ < kLinhasPorAbertura) return;
    QRB.Close();
    QRB.SetCommandText(tabela == "CONPLA_TCE_MES" ? "SELECT * FROM CONPLA_TCE_MES WHERE UG = -1"
                                                  : "SELECT * FROM " + tabela + " WHERE CODIGO = -1");
    QRB.Open();
    tabelaAberta_ = tabela;
    linhasAbertas_ = 0;
}

void CarregaXml::Aplica() {
    // Applied after each record, so the walk can stop at the first one the database refuses and
    // erroGravacao_ refers to that record.
    ERROR += QRB.ApplyUpdates(-1);
    ++linhasAbertas_;
}

void CarregaXml::CarregaComContexto(const MapaRegistro& mapa, xmlNode* no) {
    // Only conversion errors are reworded, with the record and its line. They travel on to
    // GRAVA_DOCUMENTO, which rolls back and throws them again.
    try {
        CARREGA_VALOR(no);
    } catch (const data::ConversionError& e) {
        throw data::ConversionError("registro " + Local(no) + " de " + mapa.elemento + " na linha " +
                                    std::to_string(xmlGetLineNo(no)) + " do arquivo XML: " + e.what());
    }
}

// Must run after the columns are filled and before Post. On false the pending row has been dropped
// and Falha has run, so the caller just returns.
bool CarregaXml::CabeNasColunas(const MapaRegistro& mapa, xmlNode* registro) {
    // The engine would refuse the row only when the rows are written, with its bare "string right truncation"
    // that names neither the record nor the column: the record is refused here, by name.
    auto caracteres = [](const std::string& t) {
        size_t n = 0;
        // Counts characters, not bytes, by leaving out UTF-8 continuation bytes (binary 10xxxxxx):
        // "MARÇO" has six bytes and counts as five.
        for (unsigned char c : t) n += (c & 0xC0) != 0x80;
        return n;
    };
    for (const LinhaMapa& l : mapa.linhas) {
        if (l.coluna == nullptr || *l.coluna == '\0') continue;
        data::Field* f = QRB.FindField(l.coluna);
        if (f == nullptr || f->DataType() != data::FieldType::String || f->Def().size <= 0 || f->IsNull())
            continue;
        const size_t n = caracteres(f->AsString());
        if (n <= static_cast<size_t>(f->Def().size)) continue;
        std::string elemento = l.elemento;
        // Map lines starting with "@" stand for attributes and hold no element name to show.
        if (!elemento.empty() && elemento[0] == '@') elemento = "atributo de " + mapa.elemento;
        QRB.Cancel();
        QRB.Close();
        Falha("O registro " + mapa.elemento + " da linha " + std::to_string(xmlGetLineNo(registro)) +
              " do arquivo XML não pode ser gravado: o campo " + elemento + " tem " + std::to_string(n) +
              " caracteres e a coluna " + l.coluna + " de " + mapa.tabela + " aceita no máximo " +
              std::to_string(f->Def().size) + ".");
        return false;
    }
    return true;
}

// Writes one record as one row. The columns set after the map overwrite whatever the map put
// there. The entity codes and the exercise come from the header, which GaranteExclusao has made
// sure was read.
void CarregaXml::GravaRegistro(const MapaRegistro& mapa, xmlNode* registro) {
    if (!GaranteExclusao()) return;
    Passo(mapa.passo);
    TAGPAI = mapa.elemento;
    mapa_ = &mapa;
    AbreQRB(mapa.tabela);
    QRB.Append();
    CarregaComContexto(mapa, registro);
    QRB["ENTIDADE_ZUNT"] = int64_t{ENTIDADEZUNT};
    if (mapa.entidadeDoDescritor) QRB["ENTIDADE_AUDESP"] = int64_t{ENTIDADEAUDESP};
    QRB["MES"] = MesTexto();
    QRB["EXERC"] = EXERC;
    QRB["CODIGO"] = int64_t{0};
    if (!CabeNasColunas(mapa, registro)) return;
    QRB.Post();
    Aplica();
}

// One row can be spread over several parts. GRAVAR true means the last row is finished and a new
// one begins. CARREGA_VALOR sets it to false while balances or natures are missing, and the next
// part then goes on filling the same appended row, which is posted once all are there.
void CarregaXml::GravaParteBalancete(xmlNode* parte) {
    if (!GaranteExclusao()) return;
    const MapaRegistro& mapa = carga::MAPA_BALANCETE();
    if (GRAVAR) {
        Passo(mapa.passo);
        NATI.clear();
        NATF.clear();
        TAGMASTER = TAGPAI = "MOVIMENTOMENSAL";
        mapa_ = &mapa;
        AbreQRB(mapa.tabela);
        QRB.Append();
    }
    CarregaComContexto(mapa, parte);
    if (!GRAVAR) return;
    QRB["UG"] = int64_t{ENTIDADEZUNT};
    QRB["MES"] = AnoAnterior() ? std::string("-1") : MesTexto();
    // A credit balance is kept negative.
    for (auto [coluna, natureza] : {std::pair{"SALDO_INICIAL", &NATI}, std::pair{"SALDO_FINAL", &NATF}}) {
        data::Field& f = QRB[coluna];
        // The nature was collected by AplicaLinha, not stored in a column. With "C", a balance of
        // 15.00 (units 1500, scale 2) is stored as -15.00; null and zero stay as they are.
        if (*natureza != "C" || f.IsNull()) continue;
        fb::Decimal d = f.AsDecimal(f.DataType() == data::FieldType::Decimal ? f.Def().scale : 2);
        if (d.units != 0) f.SetValue(fb::Decimal{-d.units, d.scale});
    }
    if (!CabeNasColunas(mapa, parte)) return;
    QRB.Post();
    Aplica();
}

// Reads the parent condition of a map line. Empty accepts any parent; "=Name" asks for that exact
// name, letter case included, in the document's namespace; "!KEY" accepts any parent but that one;
// otherwise the text is a list such as "A|B", one of which must equal the parent's key.
bool CarregaXml::PaiConfere(const char* pais, const xmlNode* no) const {
    if (pais == nullptr || *pais == '\0') return true;
    const xmlNode* pai = no->parent && no->parent->type == XML_ELEMENT_NODE ? no->parent : nullptr;
    if (*pais == '=') return pai != nullptr && Uri(pai) == nsDocumento_ && Local(pai) == pais + 1;
    std::string chave = pai ? Chave(pai) : std::string();
    if (*pais == '!') return chave != pais + 1;
    std::string_view lista(pais);
    while (!lista.empty()) {
        size_t fim = lista.find('|');
        if (lista.substr(0, fim) == chave) return true;
        lista = fim == std::string_view::npos ? std::string_view() : lista.substr(fim + 1);
    }
    return false;
}

// Visits the element and then its children, in document order, and applies the lines of mapa_ that
// fit. One element can fill several columns, and when two elements fill the same column the later
// one stays. mapa_ must be set and QRB must have a row being appended.
void CarregaXml::CARREGA_VALOR(xmlNode* XmlNode) {
    if (XmlNode == nullptr || XmlNode->type != XML_ELEMENT_NODE || mapa_ == nullptr) return;
    const MapaRegistro& m = *mapa_;
    const std::string chave = Chave(XmlNode);
    const bool deTexto = ElementoDeTexto(XmlNode);
    std::optional<std::string> texto;
    for (const LinhaMapa& l : m.linhas) {
        // A line "@" takes the attributes of any element whose parent fits; "@=Name" only those of
        // that element in the document's namespace. An empty attribute is stored as null.
        if (l.elemento[0] == '@') {
            // Every attribute of the element, in its order: the last one written stays.
            if (l.elemento[1] == '=' && (Uri(XmlNode) != nsDocumento_ || Local(XmlNode) != l.elemento + 2))
                continue;
            if (!PaiConfere(l.pais, XmlNode)) continue;
            for (xmlAttr* a = XmlNode->properties; a != nullptr; a = a->next) {
                xmlChar* v = xmlNodeListGetString(XmlNode->doc, a->children, 1);
                std::string valor = v ? reinterpret_cast<const char*>(v) : "";
                xmlFree(v);
                QRB[l.coluna] = valor.empty() ? fb::Value{} : fb::Value{valor};
            }
            continue;
        }
        if (chave != l.elemento || !PaiConfere(l.pais, XmlNode)) continue;
        if (m.soTexto && !deTexto) continue;
        // Read only when a line matches, and then reused by the other lines for the same element.
        if (!texto) texto = TextoDoNo(XmlNode);
        AplicaLinha(l, *texto);
    }
    // Checked anew after each text element, so the state after the last one decides. Both natures
    // and the five columns must be filled; a balance of zero counts as filled, a null one does
    // not.
    if (m.familia == carga::Familia::Balancete && deTexto) {
        bool completa = !Apara(NATI).empty() && !Apara(NATF).empty();
        for (const char* c : {"BALCO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"})
            completa = completa && !QRB[c].AsString().empty();
        GRAVAR = completa;
    }
    for (xmlNode* f = XmlNode->children; f != nullptr; f = f->next) CARREGA_VALOR(f);
}

void CarregaXml::AplicaLinha(const LinhaMapa& l, const std::string& texto) {
    const bool anterior = AnoAnterior();
    // The natures go to members, not to a column, so they are handled before the column is looked
    // up.
    if (l.guarda == Guarda::NatInicial) {
        NATI = texto;
        return;
    }
    if (l.guarda == Guarda::NatFinal) {
        NATF = texto;
        return;
    }
    data::Field& f = QRB[l.coluna];
    // Comes before the empty test so that the fixed text is written even when the element is
    // empty.
    if (l.guarda == Guarda::Fixo) {
        f.SetValue(std::string(l.fixo));
        return;
    }
    if (texto.empty()) {
        f.Clear();
        return;
    }
    auto soDigitos = [&]() -> fb::Value {
        // A text that is not purely digits is kept as it stands, such as "12-A", while "0012"
        // becomes the number 12. Digits beyond the 32-bit range raise an error.
        if (!E_NUMERICO(texto)) return texto;
        auto v = Inteiro32(texto);
        if (!v) throw data::ConversionError("'" + texto + "' is not a valid integer value");
        return *v;
    };
    switch (l.guarda) {
        case Guarda::Valor:
            f.SetValue(texto);
            break;
        case Guarda::Montante: {
            std::string v = carga::AJUSTA_VALOR(texto, anterior);
            if (v.empty())
                f.Clear();
            else
                f.SetValue(Exato(carga::VALOR_EXATO(v), f));
            break;
        }
        case Guarda::Corte255:
            // Shortened here, before CabeNasColunas measures the value against the column.
            f.SetValue(carga::PRIMEIROS_CARACTERES(texto, 255));
            break;
        case Guarda::Corte18:
            f.SetValue(carga::PRIMEIROS_CARACTERES(texto, 18));
            break;
        case Guarda::InteiroSoDigitos:
            f.SetValue(soDigitos());
            break;
        case Guarda::Aplicacao: {
            std::string v = carga::RETORNA_APLICACAO(texto);
            if (v.empty())
                f.Clear();
            else
                f.SetValue(v);
            break;
        }
        case Guarda::MesDoisDigitos:
            f.SetValue(ComDigitos(Inteiro32OuErro(texto), 2));
            break;
        case Guarda::Programa:
            // In previous-exercise mode the code must be an integer and is padded to four digits,
            // so "12" becomes "0012"; otherwise the text is stored as it came.
            f.SetValue(anterior ? fb::Value{ComDigitos(Inteiro32OuErro(texto), 4)} : fb::Value{texto});
            break;
        case Guarda::Empenho:
            f.SetValue(anterior ? fb::Value{texto} : soDigitos());
            break;
        case Guarda::ContratoCC:
            f.SetValue(anterior ? fb::Value{texto} : NumeroContrato(texto));
            break;
        case Guarda::ConvenioCC:
            // Previous-exercise mode keeps the text; otherwise a value that is not a 32-bit
            // integer stops the load with an error.
            f.SetValue(anterior ? fb::Value{texto} : fb::Value{Inteiro32OuErro(texto)});
            break;
        default:
            break;
    }
}

// ---- the registration
// ---------------------------------------------------------------------------------------

void CarregaXml::Registra() {
    // Enters the load in DESCRITOR, where StatusXML finds the loaded months. Without the loader's
    // own open transaction it does nothing, since the entry has to stand or fall with the rows.
    if (!transacaoPropria_ || !dm_.Conexao.InTransaction()) return;
    const std::string entidade = Entidade();
    // Keeps one entry per load. In previous-exercise mode APAGA_TABELA clears the balancete's
    // entry under month -1, while the entry below is written under the chosen month, so loading
    // again would add a second one without this delete.
    dm_.Conexao.Execute(
        "DELETE FROM DESCRITOR WHERE " + MesExercicio("DESCRITOR", true, true) + " AND TIPO = :T",
        {{"E", entidade}, {"M", MesTexto()}, {"X", EXERC}, {"T", std::string(PALAVRA_TIPO(ArqRef))}});
    CdsDescritor.Close();
    CdsDescritor.Open();
    CdsDescritor.Append();
    CdsDescritor["ENTIDADE_ZUNT"] = entidade;
    CdsDescritor["MES"] = MesTexto();
    CdsDescritor["EXERC"] = EXERC;
    CdsDescritor["TIPO"] = std::string(PALAVRA_TIPO(ArqRef));
    CdsDescritor.Post();
    // A failure here counts in ERROR like a refused row, and GRAVA_DOCUMENTO then rolls the whole
    // load back.
    if (CdsDescritor.ChangeCount() > 0) ERROR += CdsDescritor.ApplyUpdates(-1);
    CdsDescritor.Close();
}
