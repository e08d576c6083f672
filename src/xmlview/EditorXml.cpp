/*
 * Does the viewer's work on an XML file: lists and loads files, searches the text, builds a tree
 * and reports parse and validation results. A loaded file is kept in two forms, the raw bytes for
 * parsing and a UTF-8 text for display. The LE_ functions parse, and when they give no document
 * their first error becomes a message with line and position. The shared TDM supplies the
 * recent-files dataset and the user interface.
 */
#include "xmlview/EditorXml.h"

#include <libxml/xmlreader.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/Caminhos.h"
#include "database/TDM.h"
#include "platform/ini/CodePage.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/ValidacaoXml.h"

namespace fs = std::filesystem;

namespace xmlview {
namespace {

// The error_code overload makes a file system failure read as "no such file" instead of throwing;
// a folder gives false too.
bool ExisteArquivo(const std::string& caminho) {
    std::error_code ec;
    return !caminho.empty() && fs::is_regular_file(caminho, ec);
}

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Upper case of a text in the single-byte code page, accented letters included; one byte per character,
// so a position found in it is the character's place in the line.
std::string MaiusculasCp1252(const std::string& utf8) {
    std::string s = codepage::Utf8ToCp1252(utf8);
    for (char& ch : s) {
        auto c = static_cast<unsigned char>(ch);
        // In code page 1252 most accented capitals also lie 0x20 below their small letters: "ç"
        // 0xE7 becomes 0xC7. 0xF7 is the division sign and stays; š, œ, ž and ÿ lie outside that
        // row and have offsets of their own.
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 0x20);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<unsigned char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E) c = static_cast<unsigned char>(c - 0x10);
        else if (c == 0xFF) c = 0x9F;
        ch = static_cast<char>(c);
    }
    return s;
}

// The court's files declare ISO-8859-1 and are written in the Windows code page; any other file is shown
// as UTF-8, with stray single bytes read in that code page.
std::string TextoExibido(const std::string& bytes) {
    // Only the text before the first ">" is looked at, so an encoding name further down cannot
    // decide; a file without ">" gives an empty declaration and counts as not Latin.
    std::string declaracao = Maiusculas(bytes.substr(0, bytes.find('>') == std::string::npos ? 0 : bytes.find('>')));
    bool latino = declaracao.rfind("<?XML", 0) == 0 &&
                  (declaracao.find("ISO-8859-1") != std::string::npos ||
                   declaracao.find("WINDOWS-1252") != std::string::npos);
    std::string t = latino ? codepage::Cp1252ToUtf8(bytes) : codepage::Utf8OrCp1252ToUtf8(bytes);
    std::string sem;
    sem.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i)
        if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) sem += t[i];
    return sem;
}

std::string Nome(xmlNode* n) {
    std::string nome;
    if (n->ns && n->ns->prefix) nome = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
    return nome + reinterpret_cast<const char*>(n->name);
}

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// libxml2 returns a new string that the caller must free, hence the copy before xmlFree. Entities
// come out resolved, so the tree shows a plain "&" where the file has it escaped.
std::string Conteudo(xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

// Recursive: the label is the start tag, with attributes first and then the namespace
// declarations, which libxml2 keeps in a separate list. A leaf becomes one closed label; any other
// element shows only its start tag and nests its content in filhos.
NoXml Arvore(xmlNode* e) {
    std::string abertura = "<" + Nome(e);
    for (xmlAttr* a = e->properties; a; a = a->next) {
        std::string nome = (a->ns && a->ns->prefix) ? std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" : "";
        nome += reinterpret_cast<const char*>(a->name);
        abertura += " " + nome + "=\"" + Conteudo(reinterpret_cast<xmlNode*>(a)) + "\"";
    }
    for (xmlNs* ns = e->nsDef; ns; ns = ns->next) {
        std::string nome = ns->prefix ? std::string("xmlns:") + reinterpret_cast<const char*>(ns->prefix) : "xmlns";
        abertura += " " + nome + "=\"" + reinterpret_cast<const char*>(ns->href) + "\"";
    }
    abertura += ">";

    NoXml no;
    // An element with no children stays a leaf and is shown with a start and an end tag. A single
    // comment among the children is enough to leave the leaf form.
    bool soTexto = true;
    for (xmlNode* f = e->children; f; f = f->next)
        if (f->type != XML_TEXT_NODE && f->type != XML_CDATA_SECTION_NODE) soTexto = false;
    if (soTexto) {
        // A leaf reads as the file writes it: <ContaContabil>111110100</ContaContabil>.
        std::string texto = e->children ? Apara(Conteudo(e)) : "";
        no.texto = abertura + texto + "</" + Nome(e) + ">";
        return no;
    }
    no.texto = abertura;
    for (xmlNode* f = e->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) no.filhos.push_back(Arvore(f));
        else if (f->type == XML_COMMENT_NODE) no.filhos.push_back({"<!--" + Conteudo(f) + "-->", {}});
        else if (f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE) {
            // The line breaks and indentation between child elements are text nodes too; trimmed
            // to nothing, they are left out.
            std::string t = Apara(Conteudo(f));
            if (!t.empty()) no.filhos.push_back({t, {}});
        }
    }
    return no;
}

}  // namespace

EditorXml::EditorXml(TDM& dm) : dm_(dm) {}

std::vector<std::string> EditorXml::RECENTES() {
    std::vector<std::string> lista;
    std::string arquivo = dm_.ARQUIVO_RECENTES();
    if (!ExisteArquivo(arquivo)) return lista;
    // This dataset belongs to TDM, so a filter or index left from earlier use is cleared before
    // loading; it stays loaded after the call.
    auto& r = dm_.cdsRecente;
    r.Close();
    r.ClearFilter();
    r.SetIndexFieldNames("");
    r.LoadFromFile(arquivo);
    bool temIndice = false;
    for (const auto& d : r.IndexDefs()) temIndice |= d.name == "idxDataHora";
    if (!temIndice) r.AddIndex("idxDataHora", "DATAHORA", true);
    r.SetIndexName("idxDataHora");
    // Missing files do not use up the limit: with the second of eight entries gone, the first and
    // the third to seventh are returned.
    for (r.First(); !r.Eof() && lista.size() < MAXIMO_RECENTES; r.Next()) {
        std::string a = r["ARQUIVO"].AsString();
        if (ExisteArquivo(a)) lista.push_back(a);
    }
    return lista;
}

std::string EditorXml::PASTA_XML() const {
    return PASTA_LOCAL(ValidacaoXml(dm_).CAMINHO(dm_.CNPJ_CLIENTE, "DIR" + dm_.ANO_EXERCICIO));
}

std::optional<ArquivoCarregado> EditorXml::ABRIR(const std::string& arquivo) {
    auto& ui = dm_.UI();
    if (arquivo.empty()) {
        ui.Box("Atenção", "Especifique o arquivo a ser aberto!", ui::Icon::Warning);
        return std::nullopt;
    }
    if (!ExisteArquivo(arquivo)) {
        ui.Box("Atenção",
               "O Arquivo \"" + arquivo + "\" não existe ou não foi encontrado no caminho especificado!",
               ui::Icon::Warning);
        return std::nullopt;
    }
    auto espera = ui.Wait("Carregando Arquivo...");
    ArquivoCarregado c;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw std::runtime_error("O arquivo " + arquivo + " não pôde ser lido");
    c.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    c.texto = TextoExibido(c.bytes);
    return c;
}

EstadoTexto EditorXml::ANALISA_TEXTO(const std::string& bytes) {
    std::vector<ErroXml> erros;
    DocXml doc = LE_TEXTO_XML(bytes, erros);
    if (doc) return {"OK", ""};
    ErroXml e = erros.empty() ? ErroXml{0, 0, "Falha na leitura do texto", {}} : erros.front();
    return {"Error in: " + std::to_string(e.linha) + "." + std::to_string(e.posicao), e.texto + ": " + e.causa};
}

std::optional<Posicao> EditorXml::PROCURA_TEXTO(const std::vector<std::string>& linhas, int linhaCursor,
                                                const std::string& texto) {
    std::string procurado = MaiusculasCp1252(texto);
    if (!procurado.empty()) {
        // The caret's own line is skipped, so passing the line last found moves on to the next
        // one; -1 starts at the first line. The lower bound of 0 keeps a smaller number from
        // turning into a huge index.
        for (size_t i = static_cast<size_t>(std::max(linhaCursor + 1, 0)); i < linhas.size(); ++i) {
            // Both sides have one byte per character, so the byte offset is the character's: "ção"
            // in "Ação" is at 1, returned as column 2.
            size_t p = MaiusculasCp1252(linhas[i]).find(procurado);
            if (p != std::string::npos) return Posicao{static_cast<int>(i), static_cast<int>(p) + 1};
        }
    }
    dm_.UI().Box("Atenção", "Fim da busca!", ui::Icon::Warning);
    return std::nullopt;
}

bool EditorXml::VER_XML(const std::string& arquivo) {
    if (ExisteArquivo(arquivo)) return true;
    dm_.UI().Box("Atenção", "Nenhum arquivo para exibir!", ui::Icon::Warning);
    return false;
}

NoXml EditorXml::ARVORE_XML(const std::string& arquivo) {
    std::vector<ErroXml> erros;
    DocXml doc = LE_ARQUIVO_XML(arquivo, erros);
    if (!doc) {
        ErroXml e = erros.empty() ? ErroXml{0, 0, "Falha na leitura do arquivo", {}} : erros.front();
        return {"Error in: " + std::to_string(e.linha) + "." + std::to_string(e.posicao) + ": " + e.causa, {}};
    }
    NoXml raiz{fs::path(arquivo).filename().string(), {}};
    for (xmlNode* n = doc->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) raiz.filhos.push_back(Arvore(n));
        else if (n->type == XML_COMMENT_NODE) raiz.filhos.push_back({"<!--" + Conteudo(n) + "-->", {}});
    }
    return raiz;
}

std::optional<ResultadoXml> EditorXml::VALIDAR(const std::string& arquivo) {
    if (!ExisteArquivo(arquivo)) {
        dm_.UI().Box("Atenção", "Informe qual xml você deseja validar!", ui::Icon::Warning);
        return std::nullopt;
    }
    ValidacaoXml v(dm_);
    ResultadoXml r = v.VALIDA(arquivo);
    if (r.ok && r.esquema.empty() && NOMEIA_ESQUEMA(arquivo)) {
        // The file names a schema, but none was found or located: only its form was checked.
        dm_.UI().Box("Atenção", NAO_VALIDADO, ui::Icon::Warning);
        return r;
    }
    v.INFORMA_RESULTADO(r);
    return r;
}

bool EditorXml::NOMEIA_ESQUEMA(const std::string& arquivo) {
    // Only the root element's start is read, whatever the size of the file; no DTD or entity is loaded.
    xmlTextReaderPtr leitor =
        xmlReaderForFile(arquivo.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (leitor == nullptr) return false;
    bool nomeia = false;
    // Comments and other nodes before the root are passed over. A read error ends the loop as
    // well, leaving the answer false.
    while (xmlTextReaderRead(leitor) == 1) {
        if (xmlTextReaderNodeType(leitor) != XML_READER_TYPE_ELEMENT) continue;
        // Looked up by namespace URI, so the file may bind any prefix to it, not just xsi.
        static const xmlChar* kXsi = BAD_CAST "http://www.w3.org/2001/XMLSchema-instance";
        for (const char* nome : {"schemaLocation", "noNamespaceSchemaLocation"}) {
            xmlChar* v = xmlTextReaderGetAttributeNs(leitor, BAD_CAST nome, kXsi);
            if (v != nullptr) nomeia |= !Apara(reinterpret_cast<const char*>(v)).empty();
            xmlFree(v);
        }
        break;
    }
    xmlFreeTextReader(leitor);
    return nomeia;
}

std::optional<Posicao> EditorXml::POSICAO_ERRO(const ResultadoXml& r) {
    if (r.ok || r.erros.empty() || r.erros.front().linha < 1) return std::nullopt;
    const ErroXml& e = r.erros.front();
    return Posicao{e.linha - 1, std::max(e.posicao, 1)};
}

}  // namespace xmlview
