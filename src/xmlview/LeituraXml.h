// Reading XML files that come from outside the program (other entities' files, files the user opens) and
// validating them against the court's schemas with libxml2.
//
// Every read here is the safe form: the parser never reaches the network, never loads a DTD and never
// expands an entity. The court's files carry no DOCTYPE, so a document that declares one is refused before
// its declarations are read. The schema parser loads only schema files under the folder it was given.
// libxml2 reports through C callbacks: they only collect (nothing is thrown through C code); what fails
// inside one is raised after libxml2 returns, and the caller gets every message in one result.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xmlview {

struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocXml = std::unique_ptr<xmlDoc, LiberaDoc>;

// One message of the parser or of the schema validation.
struct ErroXml {
    int linha = 0;      // counted from 1; 0 when libxml2 names no line
    int posicao = 0;    // column of the offending character, counted from 1; 0 when unknown
    std::string causa;  // libxml2's reason, without its line end
    std::string texto;  // the source line where the error lies, trimmed, at most MAXIMO_LADO_TRECHO bytes
                        // on each side of the fault
    size_t aqui = 0;    // the byte of texto where the fault lies (a validation message's: its element)
};

// The bytes of its source line a message quotes on each side of the fault: a file written on one line (as
// other programs write them), or a huge text, would otherwise put the whole of it in a message box.
inline constexpr size_t MAXIMO_LADO_TRECHO = 4096;

struct ResultadoXml {
    bool ok = false;
    std::string esquema;         // the schema file used; empty when only well-formedness was tested
    std::vector<ErroXml> erros;  // in the order libxml2 reported them, at most MAXIMO_ERROS; the parser's
                                 // ahead of the schema's when the text is not well-formed
    long long omitidos = 0;      // further messages, counted only
};

// A broken file of millions of records would otherwise hold millions of messages.
inline constexpr size_t MAXIMO_ERROS = 100;

// Parses a file into a tree (the data report, the tree view); on failure the document is empty and erros
// holds the reasons. An empty file, one that declares a DOCTYPE and one of more than 2 GiB (which no tree
// could hold) are refused at once.
DocXml LE_ARQUIVO_XML(const std::string& arquivo, std::vector<ErroXml>& erros);
// Parses a text held in memory (the viewer's text while it changes), by the same rules.
DocXml LE_TEXTO_XML(const std::string& texto, std::vector<ErroXml>& erros);

// The location the root element names for its schema: the part after the first blank of xsi:schemaLocation
// (the whole value when it holds no blank), else xsi:noNamespaceSchemaLocation; empty when neither is there.
std::string REFERENCIA_ESQUEMA(xmlDoc* doc);
// The same, read from the file's start up to the root's start tag only. What keeps the file from being read
// (missing, empty, not well-formed before the root, a DOCTYPE) goes to erros.
std::string REFERENCIA_ESQUEMA_ARQUIVO(const std::string& arquivo, std::vector<ErroXml>& erros);

// Reads the file once, as a stream (memory does not grow with the file), and, when esquema is not empty,
// validates it against that schema file on the way. Schema files are loaded only from under pastaEsquemas
// (the schema and everything it includes or imports). The source text is looked up only for the lines that
// the errors name. A file that is not well-formed and whose first fault can come from its end is read a second
// time (TextoCortado.h): one cut short (its bytes stop before its root's end tag with no fault before that
// point) is said to end before the end of the innermost element whose start tag is whole, naming the line of
// that element's '<' (or before the end of the root, when no start tag is whole yet), after the comment, CDATA
// section or processing instruction it stops inside, at its '<', and after a fault in the text just before the
// cut; the parser's other messages and the schema's about what the cut left half-written go. A file whose
// first fault lies before its end is read once. The other readings here say the same of a text.
ResultadoXml VALIDA_XML(const std::string& arquivo, const std::string& esquema,
                        const std::string& pastaEsquemas);

// The same for a document held in memory (the entity loader keeps the file it validates and then walks);
// nome names the document in messages.
ResultadoXml VALIDA_TEXTO_XML(std::string_view texto, const std::string& nome, const std::string& esquema,
                              const std::string& pastaEsquemas);

// A reason of the schema validation in Portuguese, the names of elements, attributes, types and values kept
// as libxml2 gave them: the common ones (an element not expected, a missing child, a value of the wrong
// type, outside a pattern, a length, an enumeration or a range, a required attribute). A reason of another
// kind keeps libxml2's words after the translated element name.
std::string MOTIVO_EM_PORTUGUES(const std::string& motivo);
// A reason of the parser (a text that is not well-formed) in Portuguese, with the names and values libxml2
// gave: the common ones (tags that do not match, a text that ends early or goes on after the root, a bare '&'
// or '<', an attribute without quotes or given twice, a text that is not in its encoding). A reason of
// another kind is left as it came.
std::string MOTIVO_DE_LEITURA_EM_PORTUGUES(const std::string& motivo);

// The start of a document held in memory, up to its root's start tag: the root's local name and namespace and
// the schema reference. Not accepted (and the reasons in erros) when the start keeps the document from being
// read: empty, a DOCTYPE, not well-formed before the root.
struct InicioXml {
    bool aceito = false;
    std::string raiz;           // local name
    std::string namespaceRaiz;  // empty when the root has no namespace
    std::string referencia;
};
InicioXml INICIO_TEXTO_XML(std::string_view texto, std::vector<ErroXml>& erros);

// A document held in memory read as a stream of nodes, by the same safe rules (its start checked first, no
// network, no DTD, no entity expansion). The text must outlive the reader.
class LeitorTextoXml {
  public:
    LeitorTextoXml(std::string_view texto, const std::string& nome);
    ~LeitorTextoXml();
    LeitorTextoXml(const LeitorTextoXml&) = delete;
    LeitorTextoXml& operator=(const LeitorTextoXml&) = delete;

    // The reader at the current node; null when the start was refused.
    xmlTextReaderPtr Leitor() const;
    // The next node (1), the end (0) or a fault (-1, the reasons in Erros).
    int Le();
    // The next node after the current one's subtree, with the same answers.
    int Proximo();
    // The current node with its whole subtree; null on a fault. The reader frees it once it has moved past.
    xmlNode* Expande();
    // What refused the start or stopped the reading, with the source lines.
    const std::vector<ErroXml>& Erros();

  private:
    struct Estado;
    std::string_view texto_;
    std::unique_ptr<Estado> e_;
    std::vector<ErroXml> erros_;
};

}  // namespace xmlview
