// Reading XML files that come from outside the program (other entities' files, files the user opens) and
// validating them against the court's schemas with libxml2.
//
// Every read here is the safe form: the parser never reaches the network, never loads a DTD and never
// expands an external entity, whatever the file declares; the schema parser loads only schema files under
// the folder it was given. libxml2 reports through C callbacks: they only collect messages (they cannot
// throw), and the caller gets every message in one result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <libxml/tree.h>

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
    std::string esquema;          // the schema file used; empty when only well-formedness was tested
    std::vector<ErroXml> erros;   // in the order libxml2 reported them
};

// Parses a file; on failure the document is empty and erros holds the parser's messages.
DocXml LE_ARQUIVO_XML(const std::string& arquivo, std::vector<ErroXml>& erros);
// Parses a text held in memory (the viewer's text while it changes).
DocXml LE_TEXTO_XML(const std::string& texto, std::vector<ErroXml>& erros);

// The location the root element names for its schema: the part after the first blank of xsi:schemaLocation
// (the whole value when it holds no blank), else xsi:noNamespaceSchemaLocation; empty when neither is there.
std::string REFERENCIA_ESQUEMA(xmlDoc* doc);

// Parses the file and, when esquema is not empty, validates it against that schema file. Schema files are
// loaded only from under pastaEsquemas (the schema and everything it includes or imports).
ResultadoXml VALIDA_XML(const std::string& arquivo, const std::string& esquema, const std::string& pastaEsquemas);

}  // namespace xmlview
