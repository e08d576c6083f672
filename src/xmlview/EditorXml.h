// The work of the XML viewer ("Editor de Xml") that needs no widget: the recent-files list, loading a file,
// the parse status of its text, the word search, the tree of the "Ver XML" tab and the checks before
// validating. The window TFormXmlEdit gathers the input, shows the results and calls these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xmlview/LeituraXml.h"

class TDM;

namespace xmlview {

// A place in the viewer's text: the line counted from 0 and the character counted from 1, as the window
// selects it.
struct Posicao {
    int linha = 0;
    int coluna = 1;
    bool operator==(const Posicao&) const = default;
};

// The status bar's panes 2 and 3 after the text was parsed.
struct EstadoTexto {
    std::string painel2;  // "OK" or "Error in: " + line + "." + position
    std::string painel3;  // empty, or the source text + ": " + the parser's reason
};

// A loaded file: its bytes as they lie on disk (parsed as they are) and the text the viewer shows.
struct ArquivoCarregado {
    std::string bytes;
    std::string texto;  // UTF-8, line ends as "\n"
};

// One node of the "Ver XML" tree: an element with its attributes, a text or a comment.
struct NoXml {
    std::string texto;
    std::vector<NoXml> filhos;
};

class EditorXml {
public:
    explicit EditorXml(TDM& dm);

    static constexpr int MAXIMO_RECENTES = 6;

    // The recent files offered by the combo: the newest first, only files that still exist, at most six.
    // Empty when the list file does not exist.
    std::vector<std::string> RECENTES();
    // The output folder of the exercise ([client] DIR + year of AUDESP.INI), where the file dialog opens.
    std::string PASTA_XML() const;

    // "&Abrir": tells the user when the name is empty or the file is missing; otherwise reads it under the
    // wait window.
    std::optional<ArquivoCarregado> ABRIR(const std::string& arquivo);
    // Parses the viewer's text: "OK" or where and why it is not well-formed.
    static EstadoTexto ANALISA_TEXTO(const std::string& bytes);

    // The first line after the caret's line that holds the text (compared in upper case); the position is
    // where the text starts. Tells "Fim da busca!" when no later line holds it.
    std::optional<Posicao> PROCURA_TEXTO(const std::vector<std::string>& linhas, int linhaCursor,
                                         const std::string& texto);

    // The "Ver XML" tab may open only on an existing file; tells the user otherwise.
    bool VER_XML(const std::string& arquivo);
    // The file as a tree for the "Ver XML" tab. A file that does not parse gives one node with the reason.
    static NoXml ARVORE_XML(const std::string& arquivo);

    // "Validar": nothing when the file does not exist (the user was told; the window then offers the file
    // dialog); otherwise the validation's result, already shown to the user. A file that names a schema which
    // was neither found nor located is said not to be validated, though its form is sound.
    std::optional<ResultadoXml> VALIDAR(const std::string& arquivo);
    static constexpr const char* NAO_VALIDADO =
        "O arquivo não foi validado pelo schema: nenhum schema foi localizado.\rSomente a estrutura do XML "
        "foi "
        "verificada.";
    // Whether the file's root element names a schema (xsi:schemaLocation or xsi:noNamespaceSchemaLocation).
    static bool NOMEIA_ESQUEMA(const std::string& arquivo);
    // Where the window puts the caret after a failed validation: the offending character.
    static std::optional<Posicao> POSICAO_ERRO(const ResultadoXml& r);

private:
    TDM& dm_;
};

}  // namespace xmlview
