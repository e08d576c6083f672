// The writer of every generated XML file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class LogGeracao;
class TDM;
class TXMLDocument;

// Writes `doc` to `path` and records the path in the recent-files list, with the wait window
// "Salvando Arquivo..." shown meanwhile. `sufixo` is "" (months 1 to 12 and every other file), "_13" or
// "_14" (the closing periods); blanks around it are ignored and any other value throws
// std::invalid_argument. The file is written beside the target under a temporary name and renamed into
// place only when complete: on any failure the previous file stays as it was, the recent-files list is
// not touched and the error is thrown (std::system_error with the path for file errors).
void SALVA_XML(TDM& dm, const TXMLDocument& doc, const std::string& path, const std::string& sufixo);

// The same without the wait window and the recent-files list: only the atomic write.
void GRAVA_XML(const TXMLDocument& doc, const std::string& path, const std::string& sufixo);

// The bytes of the file, handed to `saida` in pieces as they are produced (a document of millions of
// elements is never held as text): the XML declaration with the encoding written (the document's, or
// "ISO-8859-1" when it declares none), the banner with the program's version, the document's elements
// indented by two blanks per level with the closing-period tag names, each line ended by CR LF.
void ESCREVE_XML(const TXMLDocument& doc, const std::string& sufixo,
                 const std::function<void(std::string_view bytes)>& saida);

// The descriptor of an XML file already on disk: its gen:Entidade and gen:TipoDocumento as written. Only the
// start of the file is read (the descriptor comes first). Nothing when there is no file, it is no XML file or
// it has no descriptor with both values.
struct DescritorArquivo {
    std::string entidade, tipoDocumento;
};
std::optional<DescritorArquivo> LE_DESCRITOR(const std::string& path);

// Asked before a generated file replaces the one at `path`. The names of the monthly files carry no entity:
// when the file there holds another entity's data (its descriptor names another gen:Entidade) or another kind
// of document, the user is asked (title "Atenção", Yes/No, No the default) "O arquivo <name> contém os dados
// da entidade <code - name> [(<kind>)]. Substituir?". True when the file may be replaced (no file, no
// descriptor, the same entity and kind, or "Sim"). On "Não" the file stays as it was and the run's findings
// get "O arquivo <name> não foi gravado: o arquivo existente, com os dados da entidade <code - name>, foi
// mantido."
bool CONFIRMA_SUBSTITUICAO(TDM& dm, LogGeracao& log, const std::string& path, const std::string& entidade,
                           const std::string& tipoDocumento);
