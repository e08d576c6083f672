#include "common/SalvaXml.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "platform/ui/UserInterface.h"
#include "platform/data/Values.h"
#include "platform/xml/Document.h"

#include <libxml/xmlreader.h>

namespace fs = std::filesystem;

namespace {

std::string SufixoValido(const std::string& sufixo) {
    auto inicio = sufixo.find_first_not_of(' ');
    std::string s = inicio == std::string::npos
                        ? std::string()
                        : sufixo.substr(inicio, sufixo.find_last_not_of(' ') - inicio + 1);
    if (!s.empty() && s != "_13" && s != "_14")
        throw std::invalid_argument("sufixo de arquivo XML inválido: \"" + sufixo + "\"");
    return s;
}

// The comment box after the declaration: every line but the empty ones and the version line is 58
// characters long (the version line too with an 11-character version).
std::vector<std::string> Banner() {
    const std::string borda = "<!--" + std::string(51, '*') + "-->";
    return {"",
            borda,
            "<!--*" + std::string(49, ' ') + "*-->",
            "<!--*" + std::string(18, ' ') + "ZUNTAVELORIDA" + std::string(18, ' ') + "*-->",
            "<!--*      Z.U.N.T.-GERADOR XML VERSAO(" + VERSAO_EXE() + ")   *-->",
            borda,
            ""};
}

// Tag names of the closing-period files. The root of the trial balance and of the current accounts gets
// the suffix; with "_14" so do the root's `ContasCorrentes` element and every record directly under it.
// Tags are renamed as elements, start and end tag alike, whatever attributes they carry; element text and
// elements of the same name elsewhere (the `OrgaoConcessor` and `OrgaoRecebedor` codes inside the
// transfer schedules) keep their names.
class NomesEncerramento {
  public:
    explicit NomesEncerramento(std::string sufixo) : sufixo_(std::move(sufixo)) {}

    std::string_view operator()(const TXMLNode& elemento, std::string_view nome, size_t nivel) {
        bool renomeia = false;
        if (nivel == 0)
            renomeia = nome == "BalanceteContabilGeral" || nome == "DetalheMovimentoMensal";
        else if (sufixo_ == "_14" && nivel == 1)
            renomeia = nome == "ContasCorrentes";
        else if (sufixo_ == "_14" && nivel == 2)
            renomeia = elemento.ParentNode().NodeName() == "ContasCorrentes";
        if (!renomeia) return nome;
        auto it = nomes_.find(nome);
        if (it == nomes_.end()) it = nomes_.emplace(std::string(nome), std::string(nome) + sufixo_).first;
        return it->second;
    }

  private:
    std::string sufixo_;
    std::map<std::string, std::string, std::less<>> nomes_;
};

// The temporary files of a target lie beside it, named "." + 16 hex digits of a hash of the target's name
// + "." + the writing process + "." + a counter + ".tmp": short whatever the target's name (a name near the
// file system's limit can still be written), and recognisable, so that a later write of the same target
// removes what a killed write left behind.
std::string MarcaTemporaria(const fs::path& destino) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : destino.filename().string()) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(".") + hex + ".";
}

// Removes the temporaries of the target whose writing process no longer exists. A failure here changes
// nothing for the write itself.
void RemoveTemporariosAbandonados(const fs::path& pasta, const std::string& marca) {
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (nome.rfind(marca, 0) != 0 || !nome.ends_with(".tmp")) continue;
        char* fimPid = nullptr;
        long pid = std::strtol(nome.c_str() + marca.size(), &fimPid, 10);
        if (fimPid == nome.c_str() + marca.size() || *fimPid != '.' || pid <= 0) continue;
        if (pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignorado;
        fs::remove(it->path(), ignorado);
    }
}

// Opens a new file beside the target; removes it again unless it was renamed into place.
class ArquivoTemporario {
  public:
    explicit ArquivoTemporario(const std::string& destino) : destino_(destino) {
        static std::atomic<unsigned> contador{0};
        fs::path alvo(destino);
        fs::path pasta = alvo.has_parent_path() ? alvo.parent_path() : fs::path(".");
        std::string marca = MarcaTemporaria(alvo);
        RemoveTemporariosAbandonados(pasta, marca);
        for (int tentativa = 0; fd_ < 0; ++tentativa) {
            nome_ = (pasta / (marca + std::to_string(getpid()) + "." + std::to_string(contador++) + ".tmp"))
                        .string();
            fd_ = open(nome_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && (errno != EEXIST || tentativa > 100)) Falha();
        }
    }
    ~ArquivoTemporario() {
        if (fd_ >= 0) close(fd_);
        if (!nome_.empty()) unlink(nome_.c_str());
    }
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

    void Escreve(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Falha();
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }

    // Makes the bytes durable, then puts the file in the target's place.
    void Conclui() {
        if (fsync(fd_) != 0) Falha();
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) Falha();
        if (rename(nome_.c_str(), destino_.c_str()) != 0) Falha();
        nome_.clear();
    }

  private:
    [[noreturn]] void Falha() const {
        throw std::system_error(errno, std::generic_category(),
                                "Não foi possível gravar o arquivo " + destino_);
    }

    std::string destino_;
    std::string nome_;
    int fd_ = -1;
};

}  // namespace

void ESCREVE_XML(const TXMLDocument& doc, const std::string& sufixo,
                 const std::function<void(std::string_view bytes)>& saida) {
    std::string s = SufixoValido(sufixo);

    TXMLSaveOptions opcoes;
    opcoes.encoding = doc.Encoding().empty() ? "ISO-8859-1" : doc.Encoding();
    NomesEncerramento nomes(s);
    if (!s.empty()) opcoes.tagName = std::ref(nomes);

    // Pieces of about 64 KiB keep the number of writes small without holding the text.
    constexpr size_t kPedaco = 64 * 1024;
    std::string buffer;
    buffer.reserve(kPedaco + 4096);
    auto linha = [&](std::string_view texto) {
        buffer += texto;
        buffer += "\r\n";
        if (buffer.size() >= kPedaco) {
            saida(buffer);
            buffer.clear();
        }
    };
    size_t indice = 0;
    doc.Save(opcoes, [&](std::string_view texto) {
        // The banner goes after the declaration, before the document's second line.
        if (indice++ == 1)
            for (const std::string& b : Banner()) linha(b);
        linha(texto);
    });
    if (!buffer.empty()) saida(buffer);
}

void GRAVA_XML(const TXMLDocument& doc, const std::string& path, const std::string& sufixo) {
    SufixoValido(sufixo);
    ArquivoTemporario arquivo(path);
    ESCREVE_XML(doc, sufixo, [&](std::string_view bytes) { arquivo.Escreve(bytes); });
    arquivo.Conclui();
}

void SALVA_XML(TDM& dm, const TXMLDocument& doc, const std::string& path, const std::string& sufixo) {
    auto aguarde = dm.UI().Wait("Salvando Arquivo...");
    GRAVA_XML(doc, path, sufixo);
    dm.XML_RECENTES(path);
}

namespace {

std::string Aparado(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Entity codes are integers in the files; "0100" and "100" are the same entity.
bool MesmaEntidade(const std::string& a, const std::string& b) {
    std::string x = Aparado(a), y = Aparado(b);
    auto numero = [](const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; };
    if (numero(x) && numero(y)) {
        x.erase(0, std::min(x.find_first_not_of('0'), x.size() - 1));
        y.erase(0, std::min(y.find_first_not_of('0'), y.size() - 1));
    }
    return x == y;
}

}  // namespace

std::optional<DescritorArquivo> LE_DESCRITOR(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    xmlTextReaderPtr leitor =
        xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!leitor) return std::nullopt;
    DescritorArquivo d;
    bool entidade = false, tipo = false, dentro = false;
    int profundidadeDescritor = -1;
    // The descriptor is the root's first child: a few hundred nodes are more than enough to pass it.
    for (int lidos = 0; lidos < 500 && xmlTextReaderRead(leitor) == 1; ++lidos) {
        int tipoNo = xmlTextReaderNodeType(leitor);
        const char* nome = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(leitor));
        std::string local = nome ? nome : "";
        int profundidade = xmlTextReaderDepth(leitor);
        if (tipoNo == XML_READER_TYPE_ELEMENT && local == "Descritor" && profundidadeDescritor < 0) {
            profundidadeDescritor = profundidade;
            dentro = true;
        } else if (tipoNo == XML_READER_TYPE_END_ELEMENT && dentro && profundidade == profundidadeDescritor) {
            break;
        } else if (tipoNo == XML_READER_TYPE_ELEMENT && dentro &&
                   (local == "Entidade" || local == "TipoDocumento")) {
            xmlChar* texto = xmlTextReaderReadString(leitor);
            std::string valor = texto ? reinterpret_cast<const char*>(texto) : "";
            xmlFree(texto);
            if (local == "Entidade") {
                d.entidade = Aparado(valor);
                entidade = true;
            } else {
                d.tipoDocumento = Aparado(valor);
                tipo = true;
            }
            if (entidade && tipo) break;
        }
    }
    xmlFreeTextReader(leitor);
    if (!entidade || !tipo) return std::nullopt;
    return d;
}

bool CONFIRMA_SUBSTITUICAO(TDM& dm, LogGeracao& log, const std::string& path, const std::string& entidade,
                           const std::string& tipoDocumento) {
    std::optional<DescritorArquivo> atual = LE_DESCRITOR(path);
    if (!atual) return true;
    const bool outraEntidade = !MesmaEntidade(atual->entidade, entidade);
    const bool outroTipo = Aparado(atual->tipoDocumento) != Aparado(tipoDocumento);
    if (!outraEntidade && !outroTipo) return true;
    // The entity as the user knows it: its name beside the court's code, when this database has it.
    std::string nomeEntidade = atual->entidade;
    try {
        fb::Value nome = dm.Conexao.Scalar("SELECT FIRST 1 NOME FROM TABEMPRESA WHERE CODAUDESP = :C",
                                           {{"C", data::ToInteger(fb::Value(atual->entidade))}});
        if (!fb::IsNull(nome)) nomeEntidade += " - " + Aparado(data::ToText(nome));
    } catch (const std::exception&) {
        // A code that is no number, or no database at hand: the code alone.
    }
    const std::string nome = fs::path(path).filename().string();
    std::string texto = "O arquivo " + nome + " contém os dados da entidade " + nomeEntidade +
                        (outroTipo ? " (" + atual->tipoDocumento + ")" : "") + ". Substituir?";
    if (dm.UI().Box("Atenção", texto, ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes) return true;
    log.Erro("O arquivo " + nome + " não foi gravado: o arquivo existente, com os dados da entidade " +
             nomeEntidade + ", foi mantido.");
    return false;
}
