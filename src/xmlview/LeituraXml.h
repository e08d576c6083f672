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

#include <memory>
#include <string>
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
    std::string texto;  // the source line where the error lies, trimmed
};

struct ResultadoXml {
    bool ok = false;
    std::string esquema;         // the schema file used; empty when only well-formedness was tested
    std::vector<ErroXml> erros;  // in the order libxml2 reported them, at most MAXIMO_ERROS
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
// the errors name.
ResultadoXml VALIDA_XML(const std::string& arquivo, const std::string& esquema,
                        const std::string& pastaEsquemas);

}  // namespace xmlview
