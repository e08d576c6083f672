#include "xmlview/LeituraXml.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/ini/CodePage.h"
#include "xmlview/TextoCortado.h"

namespace fs = std::filesystem;

namespace xmlview {
namespace {

// No network, no DTD, no entity substitution: what the file declares is never fetched.
constexpr int kOpcoesSeguras = XML_PARSE_NONET | XML_PARSE_NOWARNING;
// Documents are read with their true line numbers past line 65,535.
constexpr int kOpcoesDocumento = kOpcoesSeguras | XML_PARSE_BIG_LINES;
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

constexpr const char* kVazio = "Documento XML vazio";
constexpr const char* kDoctype =
    "O documento declara um DOCTYPE, que os arquivos do tribunal não têm: suas declarações e entidades não "
    "são "
    "lidas";

// Pieces in which files are read.
constexpr size_t kPedaco = 64 * 1024;
// The bytes read to find the root's start tag are kept (to be handed to the reader, so the file is read
// once) up to this size; a file whose start is longer is read again from its beginning.
constexpr size_t kInicioGuardado = 1024 * 1024;

// ---- what a read in progress may load ----------------------------------------------------------------

// The entity loader below is process-wide (libxml2 has no other hook for the schema parser's includes and
// imports), so outside our reads it hands the request on unchanged.
struct Permissao {
    std::string pastaEsquemas;  // schema files below this folder (with a trailing separator)
    std::vector<std::string>* recusas = nullptr;
    mutable std::exception_ptr erro;  // what failed inside the loader, raised once libxml2 has returned
};
thread_local const Permissao* permissao = nullptr;
xmlExternalEntityLoader carregadorAnterior = nullptr;

std::string Normaliza(const std::string& caminho) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(caminho), ec);
    return ec ? fs::path(caminho).lexically_normal().string() : p.string();
}

std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string Apara(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1));
}

bool Permitido(const Permissao& p, const char* url, xmlParserCtxtPtr ctxt) {
    if (url == nullptr) return false;
    std::string u = url;
    if (u.rfind("file://", 0) == 0)
        u = u.substr(7);
    else if (u.find("://") != std::string::npos)
        return false;  // network, whatever the scheme
    // A request made while a document is being read is for a DTD or an external entity: never loaded.
    if (ctxt != nullptr && (ctxt->inputNr > 0 || ctxt->input_id > 1)) return false;
    std::string caminho = Normaliza(u);
    if (p.pastaEsquemas.empty() || caminho.rfind(p.pastaEsquemas, 0) != 0) return false;
    return Maiusculas(fs::path(caminho).extension().string()) == ".XSD";
}

xmlParserInputPtr Carregador(const char* url, const char* id, xmlParserCtxtPtr ctxt) noexcept {
    const Permissao* p = permissao;
    if (p == nullptr) return carregadorAnterior(url, id, ctxt);
    try {
        if (!Permitido(*p, url, ctxt)) {
            if (p->recusas) p->recusas->push_back(url ? url : "");
            return nullptr;
        }
    } catch (...) {
        if (!p->erro) p->erro = std::current_exception();
        return nullptr;
    }
    return carregadorAnterior(url, id, ctxt);
}

void InstalaCarregador() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        xmlInitParser();
        carregadorAnterior = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(Carregador);
    });
}

// ---- messages ----------------------------------------------------------------------------------------

// The source line a message quotes: the part of it around the fault (see Recorta).
struct Trecho {
    std::string texto;  // untrimmed
    int coluna = 1;     // the column of its first byte in the line, counted from 1
    size_t aqui = 0;    // the byte of the fault in it
};

// A message as libxml2 gave it, before its source text is looked up.
struct Bruto {
    int linha = 0, coluna = 0;
    std::string causa;
    bool validacao = false;         // a schema message: it names an element, not a column
    long long posicaoArquivo = -1;  // byte of the text where the parser stood; -1 when not known
    int colunaPosicao = 0;          // that byte's column in its line, counted from 1
    Trecho fonte;
    bool leitura = false;  // a fault of the parser: the text is not well-formed
    int codigo = 0;        // libxml2's, for a fault of the parser
};

// libxml2's push parser (the one under the reader and the start's check) says "Extra content at the end of
// the document" wherever the text ends before the parser is done with it. That is so only in the epilog, once
// the root has closed; elsewhere the end is told in the words of the parser the tree uses. A text cut short
// gets its own message once its end has been read again (see TrataFim): these stand where that reading is not
// made (a fault before the end comes first) or could not follow the text.
// Answers the reason to keep.
std::string MotivoDoFim(const xmlError& e) {
    std::string motivo = e.message ? e.message : "";
    if (e.domain != XML_FROM_PARSER || e.code != XML_ERR_DOCUMENT_END || e.ctxt == nullptr) return motivo;
    const auto* ctxt = static_cast<const xmlParserCtxt*>(e.ctxt);
    if (ctxt->instate == XML_PARSER_EPILOG) return motivo;
    if (ctxt->nameNr == 0 || ctxt->name == nullptr) return "Start tag expected, '<' not found";
    return "Premature end of data in tag " + std::string(reinterpret_cast<const char*>(ctxt->name));
}

std::string SemFimDeLinha(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Collects libxml2's messages while it lives (the thread's structured error handler and the loader's
// permission are ours meanwhile). Callbacks never throw out of C code: a failure inside one is kept and
// raised by Relanca once libxml2 has returned.
class Coletor {
  public:
    explicit Coletor(const Permissao& p) : permissao_(p) {
        InstalaCarregador();
        anterior_ = permissao;
        permissao = &p;
        funcaoAnterior_ = xmlStructuredError;
        dadosAnteriores_ = xmlStructuredErrorContext;
        xmlSetStructuredErrorFunc(this, &Coletor::Recebe);
    }
    ~Coletor() {
        xmlSetStructuredErrorFunc(dadosAnteriores_, funcaoAnterior_);
        permissao = anterior_;
    }
    Coletor(const Coletor&) = delete;
    Coletor& operator=(const Coletor&) = delete;

    static void Recebe(void* dados, xmlErrorPtr e) noexcept {
        auto* self = static_cast<Coletor*>(dados);
        if (e == nullptr || e->level == XML_ERR_WARNING || self->erro) return;
        if (self->Cheio(e->domain != XML_FROM_SCHEMASV)) {
            // Once the reader has the whole text, what it says may be about where the text stops.
            if (e->domain == XML_FROM_SCHEMASV && self->leitor != nullptr && self->fimLido != nullptr &&
                *self->fimLido)
                self->NotaOmitido(xmlTextReaderByteConsumed(self->leitor));
            return;
        }
        try {
            Bruto b;
            b.linha = e->line;
            b.validacao = e->domain == XML_FROM_SCHEMASV;
            b.leitura = !b.validacao;
            if (b.leitura) b.codigo = e->code;
            b.coluna = b.validacao ? 0 : e->int2;
            if (self->leitor != nullptr) {
                b.posicaoArquivo = xmlTextReaderByteConsumed(self->leitor);
                b.colunaPosicao = xmlTextReaderGetParserColumnNumber(self->leitor);
            } else if ((e->domain == XML_FROM_PARSER || e->domain == XML_FROM_NAMESPACE) &&
                       e->ctxt != nullptr) {
                b.posicaoArquivo = xmlByteConsumed(static_cast<xmlParserCtxtPtr>(e->ctxt));
                b.colunaPosicao = e->int2;
            }
            self->Guarda(std::move(b), MotivoDoFim(*e));
        } catch (...) {
            self->erro = std::current_exception();
        }
    }

    // Past MAXIMO_ERROS a message is only counted, before its place in the text is worked out. The parser's
    // first fault is kept even then, in place of the last schema message: a text that is not well-formed is
    // told so first (see TrataFim).
    bool Cheio(bool leitura) {
        if (brutos.size() < MAXIMO_ERROS) return false;
        ++omitidos;
        if (!leitura || std::any_of(brutos.begin(), brutos.end(), [](const Bruto& b) { return b.leitura; })) {
            if (leitura) ++omitidosDeLeitura;
            return true;
        }
        NotaOmitido(brutos.back().posicaoArquivo);
        brutos.pop_back();
        return false;
    }

    // The place of a schema message only counted, for TrataFim to take back those about a cut.
    void NotaOmitido(long long posicao) noexcept {
        if (omitidosNoFim.size() < kOmitidosNoFim) omitidosNoFim.push_back(posicao);
    }

    void Guarda(Bruto b, std::string mensagem) {
        if (Cheio(b.leitura)) return;
        b.causa = SemFimDeLinha(std::move(mensagem));
        brutos.push_back(std::move(b));
    }

    bool Falhou() const { return erro || permissao_.erro; }
    void Relanca() const {
        if (erro) std::rethrow_exception(erro);
        if (permissao_.erro) std::rethrow_exception(permissao_.erro);
    }

    xmlTextReaderPtr leitor = nullptr;  // while a reader runs: each message notes its place in the text
    const bool* fimLido = nullptr;      // while a reader runs: its source has given it the text's last byte
    std::vector<Bruto> brutos;
    long long omitidos = 0;
    long long omitidosDeLeitura = 0;  // of them, the parser's
    // The places of the schema's messages only counted once the reader had the whole text, and of the one a
    // parser's fault took the place of: a cut's are among them. At most kOmitidosNoFim.
    static constexpr size_t kOmitidosNoFim = 4096;
    std::vector<long long> omitidosNoFim;
    std::exception_ptr erro;

  private:
    const Permissao& permissao_;
    const Permissao* anterior_;
    xmlStructuredErrorFunc funcaoAnterior_;
    void* dadosAnteriores_;
};

// ---- the start of a document -------------------------------------------------------------------------

// The start of a document up to its root's start tag, read by libxml2's push parser with handlers that only
// look: a DOCTYPE stops it before its declarations are read, the root's start tag ends it and gives the
// schema reference.
class Prologo {
  public:
    Prologo(Coletor& c, std::string url, bool arquivo)
        : coletor_(c), url_(std::move(url)), arquivo_(arquivo) {
        sax_.initialized = XML_SAX2_MAGIC;
        sax_.internalSubset = &Prologo::Doctype;
        sax_.startElementNs = &Prologo::Raiz;
        sax_.serror = &Prologo::Erro;
    }
    ~Prologo() {
        if (ctxt_ != nullptr) xmlFreeParserCtxt(ctxt_);
    }
    Prologo(const Prologo&) = delete;
    Prologo& operator=(const Prologo&) = delete;

    // Feeds the next bytes; true once the start is decided (the root reached, a DOCTYPE or a fault).
    bool Alimenta(const char* dados, size_t n) {
        if (Decidido() || n == 0) return Decidido();
        lidos_ += n;
        if (ctxt_ == nullptr) {
            // The first bytes tell the encoding.
            size_t primeiros = std::min<size_t>(n, 4);
            ctxt_ = xmlCreatePushParserCtxt(&sax_, this, dados, static_cast<int>(primeiros),
                                            url_.empty() ? nullptr : url_.c_str());
            if (ctxt_ == nullptr) throw std::bad_alloc();
            xmlCtxtUseOptions(ctxt_, kOpcoesSeguras);
            dados += primeiros;
            n -= primeiros;
        }
        while (n > 0 && !Decidido()) {
            int parte = static_cast<int>(std::min<size_t>(n, kPedaco));
            xmlParseChunk(ctxt_, dados, parte, 0);
            dados += parte;
            n -= static_cast<size_t>(parte);
        }
        coletor_.Relanca();
        return Decidido();
    }

    // The input ended before a decision.
    void Termina() {
        if (Decidido()) return;
        if (lidos_ == 0) {
            Bruto b;
            b.linha = 1;
            b.coluna = 1;
            coletor_.Guarda(std::move(b), kVazio);
            falhou_ = true;
            return;
        }
        xmlParseChunk(ctxt_, nullptr, 0, 1);
        coletor_.Relanca();
        if (!raiz_) falhou_ = true;
    }

    // The document may be read: its root was reached without a DOCTYPE or a fault before it.
    bool Aceito() const { return raiz_ && !falhou_; }
    const std::string& Referencia() const { return referencia_; }
    const std::string& NomeRaiz() const { return nomeRaiz_; }
    const std::string& NamespaceRaiz() const { return namespaceRaiz_; }

  private:
    bool Decidido() const { return raiz_ || falhou_ || (ctxt_ != nullptr && !ctxt_->wellFormed); }

    static void Doctype(void* dados, const xmlChar*, const xmlChar*, const xmlChar*) noexcept {
        auto* self = static_cast<Prologo*>(dados);
        self->falhou_ = true;
        xmlParserCtxtPtr c = self->ctxt_;
        try {
            Bruto b;
            b.linha = c->input ? c->input->line : 0;
            b.coluna = c->input ? c->input->col : 0;
            if (self->arquivo_) {
                b.posicaoArquivo = xmlByteConsumed(c);
                b.colunaPosicao = b.coluna;
            }
            self->coletor_.Guarda(std::move(b), kDoctype);
        } catch (...) {
            self->coletor_.erro = std::current_exception();
        }
        xmlStopParser(c);
    }

    static void Raiz(void* dados, const xmlChar* nome, const xmlChar*, const xmlChar* uri, int,
                     const xmlChar**, int nAtributos, int, const xmlChar** atributos) noexcept {
        auto* self = static_cast<Prologo*>(dados);
        self->raiz_ = true;
        try {
            if (nome != nullptr) self->nomeRaiz_ = reinterpret_cast<const char*>(nome);
            if (uri != nullptr) self->namespaceRaiz_ = reinterpret_cast<const char*>(uri);
            std::optional<std::string> local, semNamespace;
            for (int i = 0; i < nAtributos; ++i) {
                const xmlChar** a = atributos + 5 * i;  // local name, prefix, URI, value, end of value
                if (a[2] == nullptr || std::strcmp(reinterpret_cast<const char*>(a[2]), kXsi) != 0) continue;
                std::string nome = reinterpret_cast<const char*>(a[0]);
                std::string valor(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
                if (nome == "schemaLocation") local = valor;
                if (nome == "noNamespaceSchemaLocation") semNamespace = valor;
            }
            if (local) {
                std::string s = Apara(*local);
                size_t branco = s.find_first_of(" \t\r\n");
                self->referencia_ = branco == std::string::npos ? s : Apara(s.substr(branco + 1));
            } else if (semNamespace) {
                self->referencia_ = *semNamespace;
            }
        } catch (...) {
            self->coletor_.erro = std::current_exception();
        }
        xmlStopParser(self->ctxt_);
    }

    static void Erro(void* dados, xmlErrorPtr e) noexcept {
        auto* self = static_cast<Prologo*>(dados);
        if (e == nullptr || e->level == XML_ERR_WARNING || self->coletor_.erro) return;
        try {
            Bruto b;
            b.linha = e->line;
            b.coluna = e->int2;
            if (self->arquivo_ && self->ctxt_ != nullptr) {
                b.posicaoArquivo = xmlByteConsumed(self->ctxt_);
                b.colunaPosicao = b.coluna;
            }
            b.leitura = true;
            b.codigo = e->code;
            self->coletor_.Guarda(std::move(b), MotivoDoFim(*e));
        } catch (...) {
            self->coletor_.erro = std::current_exception();
        }
    }

    Coletor& coletor_;
    std::string url_;
    bool arquivo_;
    xmlSAXHandler sax_{};
    xmlParserCtxtPtr ctxt_ = nullptr;
    size_t lidos_ = 0;
    bool raiz_ = false;
    bool falhou_ = false;
    std::string referencia_;
    std::string nomeRaiz_, namespaceRaiz_;
};

// ---- files ------------------------------------------------------------------------------------------

class Descritor {
  public:
    explicit Descritor(const std::string& caminho) : fd_(open(caminho.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descritor() {
        if (fd_ >= 0) close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

bool ArquivoRegular(const std::string& arquivo) {
    std::error_code ec;
    return fs::is_regular_file(arquivo, ec);
}

std::string ErroDoSistema(const std::string& oque, const std::string& arquivo, int erro) {
    return oque + " " + arquivo + ": " + std::generic_category().message(erro);
}

// The whole file in memory; an empty optional (and the reason in erros) when it cannot be read.
std::optional<std::string> LeTudo(const std::string& arquivo, std::vector<ErroXml>& erros, size_t limite) {
    Descritor d(arquivo);
    struct stat st {};
    if (d.fd() < 0 || fstat(d.fd(), &st) != 0) {
        erros.push_back({0, 0, ErroDoSistema("Não foi possível abrir o arquivo", arquivo, errno), {}});
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > limite) {
        erros.push_back({0,
                         0,
                         "O arquivo " + arquivo + " tem " + std::to_string(st.st_size / (1024 * 1024)) +
                             " MB, mais do que os 2 GB que podem ser carregados de uma vez",
                         {}});
        return std::nullopt;
    }
    std::string texto(static_cast<size_t>(st.st_size), '\0');
    size_t lido = 0;
    while (lido < texto.size()) {
        ssize_t n = read(d.fd(), texto.data() + lido, texto.size() - lido);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            erros.push_back({0, 0, ErroDoSistema("Não foi possível ler o arquivo", arquivo, errno), {}});
            return std::nullopt;
        }
        if (n == 0) break;
        lido += static_cast<size_t>(n);
    }
    texto.resize(lido);
    return texto;
}

// ---- source lines of the messages ---------------------------------------------------------------------

// The part of a source line a message quotes: at most MAXIMO_LADO_TRECHO bytes on each side of the fault, so
// that a file written on one line, or a huge text, costs no more than a short line; a cut never splits a
// character of UTF-8. `pedaco` holds the line around byte `aqui` (the whole line, or a window of the text
// that may begin or end inside it); `colunaAqui` is that byte's column in its line, for a window that begins
// inside the line.
Trecho Recorta(std::string_view pedaco, size_t aqui, long long colunaAqui) {
    constexpr size_t kLado = MAXIMO_LADO_TRECHO;
    aqui = std::min(aqui, pedaco.size());
    const size_t quebra = aqui == 0 ? std::string_view::npos : pedaco.rfind('\n', aqui - 1);
    const size_t inicioLinha = quebra == std::string_view::npos ? 0 : quebra + 1;
    size_t fimLinha = pedaco.find('\n', aqui);
    if (fimLinha == std::string_view::npos) fimLinha = pedaco.size();
    size_t de = std::max(inicioLinha, aqui > kLado ? aqui - kLado : 0);
    size_t ate = std::min(fimLinha, aqui + kLado);
    if (ate == fimLinha && ate > de && pedaco[ate - 1] == '\r') --ate;
    auto continuacao = [&](size_t i) { return (static_cast<unsigned char>(pedaco[i]) & 0xC0) == 0x80; };
    for (int k = 0; k < 3 && de > inicioLinha && de < ate && continuacao(de); ++k) ++de;
    for (int k = 0; k < 3 && ate < fimLinha && ate > de && continuacao(ate); ++k) --ate;
    Trecho t;
    t.texto.assign(pedaco.substr(de, ate - de));
    t.aqui = aqui > de ? std::min(aqui - de, t.texto.size()) : 0;
    const long long coluna = quebra != std::string_view::npos || colunaAqui <= 0
                                 ? static_cast<long long>(de - inicioLinha) + 1
                                 : colunaAqui - static_cast<long long>(aqui - de);
    t.coluna = static_cast<int>(std::clamp<long long>(coluna, 1, INT_MAX));
    return t;
}

// The lines the messages name, found in one pass over a text held in memory, each quoted around the byte
// where the parser stood when that lies on the line, else around the column libxml2 gave.
void LinhasDaMemoria(std::string_view texto, std::vector<Bruto>& brutos) {
    std::map<int, std::string_view> achadas;
    for (const Bruto& b : brutos)
        if (b.linha >= 1) achadas.emplace(b.linha, std::string_view());
    if (achadas.empty()) return;
    int linha = 1;
    size_t inicio = 0;
    auto it = achadas.begin();
    while (it != achadas.end() && inicio <= texto.size()) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        if (linha == it->first) {
            it->second = texto.substr(inicio, fim - inicio);
            ++it;
        }
        inicio = fim + 1;
        ++linha;
    }
    for (Bruto& b : brutos) {
        auto a = achadas.find(b.linha);
        if (a == achadas.end() || a->second.data() == nullptr) continue;
        const std::string_view l = a->second;
        const auto deLinha = static_cast<long long>(l.data() - texto.data());
        size_t aqui = 0;
        if (b.posicaoArquivo >= deLinha && b.posicaoArquivo <= deLinha + static_cast<long long>(l.size()))
            aqui = static_cast<size_t>(b.posicaoArquivo - deLinha);
        else if (b.coluna > 0)
            aqui = static_cast<size_t>(b.coluna - 1);
        b.fonte = Recorta(l, aqui, static_cast<long long>(aqui) + 1);
    }
}

// The line of the file around the byte where the parser stood, read from the file alone: a window of
// MAXIMO_LADO_TRECHO bytes on each side, so a huge line costs no more than a short one.
void LinhasDoArquivo(int fd, std::vector<Bruto>& brutos) {
    constexpr long long kLado = MAXIMO_LADO_TRECHO;
    for (Bruto& b : brutos) {
        if (b.posicaoArquivo < 0) continue;
        long long de = std::max(0LL, b.posicaoArquivo - kLado);
        std::string janela(static_cast<size_t>(b.posicaoArquivo + kLado - de), '\0');
        ssize_t n = pread(fd, janela.data(), janela.size(), de);
        if (n <= 0) continue;
        janela.resize(static_cast<size_t>(n));
        size_t aqui = static_cast<size_t>(std::min<long long>(b.posicaoArquivo - de, n));
        b.fonte = Recorta(janela, aqui, de == 0 ? static_cast<long long>(aqui) + 1 : b.colunaPosicao);
    }
}

// The element or attribute a validation message names: "Element '{urn:x}Nome'" or "Element 'gen:Nome',
// attribute 'Tipo'"; the attribute when there is one.
std::pair<std::string, bool> NomeDaMensagem(const std::string& causa) {
    auto entreAspas = [&](const std::string& antes) -> std::string {
        size_t p = causa.find(antes);
        if (p == std::string::npos) return {};
        p += antes.size();
        size_t q = causa.find('\'', p);
        return q == std::string::npos ? std::string() : causa.substr(p, q - p);
    };
    std::string atributo = entreAspas("attribute '");
    if (!atributo.empty()) return {atributo, true};
    std::string elemento = entreAspas("Element '");
    if (size_t fecha = elemento.rfind('}'); fecha != std::string::npos) elemento.erase(0, fecha + 1);
    if (size_t dois = elemento.find(':'); dois != std::string::npos) elemento.erase(0, dois + 1);
    return {elemento, false};
}


// libxml2's reasons and ours, "{}" standing for the same names and values in the same order.
struct Motivo {
    const char* ingles;
    const char* portugues;
    size_t omitidos = 0;  // values of the first marks that the Portuguese text leaves out
};
const Motivo MOTIVOS[] = {
    {"This element is not expected. Expected is one of ( {} ).",
     "Este elemento não era esperado. Esperado um destes: ( {} )."},
    {"This element is not expected. Expected is ( {} ).", "Este elemento não era esperado. Esperado: ( {} )."},
    {"This element is not expected.", "Este elemento não era esperado."},
    {"Missing child element(s). Expected is one of ( {} ).",
     "Falta um elemento dentro deste. Esperado um destes: ( {} )."},
    {"Missing child element(s). Expected is ( {} ).", "Falta um elemento dentro deste. Esperado: ( {} )."},
    {"'{}' is not a valid value of the atomic type '{}'.", "'{}' não é um valor válido do tipo '{}'."},
    {"'{}' is not a valid value of the list type '{}'.", "'{}' não é um valor válido do tipo '{}'."},
    {"'{}' is not a valid value of the union type '{}'.", "'{}' não é um valor válido do tipo '{}'."},
    {"'{}' is not a valid value of the local atomic type.", "'{}' não é um valor válido para este elemento."},
    {"'{}' is not a valid value of the local list type.", "'{}' não é um valor válido para este elemento."},
    {"'{}' is not a valid value of the local union type.", "'{}' não é um valor válido para este elemento."},
    {"[facet 'pattern'] The value '{}' is not accepted by the pattern '{}'.",
     "O valor '{}' não segue o formato exigido ('{}')."},
    {"[facet 'length'] The value has a length of '{}'; this differs from the allowed length of '{}'.",
     "O valor tem {} caracteres; o tamanho exigido é {}."},
    {"[facet 'minLength'] The value has a length of '{}'; this underruns the allowed minimum length of '{}'.",
     "O valor tem {} caracteres; o mínimo permitido é {}."},
    {"[facet 'maxLength'] The value has a length of '{}'; this exceeds the allowed maximum length of '{}'.",
     "O valor tem {} caracteres; o máximo permitido é {}."},
    {"[facet 'length'] The value '{}' has a length of '{}'; this differs from the allowed length of '{}'.",
     "O valor '{}' tem {} caracteres; o tamanho exigido é {}."},
    {"[facet 'minLength'] The value '{}' has a length of '{}'; this underruns the allowed minimum length of '{}'.",
     "O valor '{}' tem {} caracteres; o mínimo permitido é {}."},
    {"[facet 'maxLength'] The value '{}' has a length of '{}'; this exceeds the allowed maximum length of '{}'.",
     "O valor '{}' tem {} caracteres; o máximo permitido é {}."},
    {"[facet 'enumeration'] The value '{}' is not an element of the set {{}}.",
     "O valor '{}' não está entre os valores permitidos {{}}."},
    {"[facet 'minInclusive'] The value '{}' is less than the minimum value allowed ('{}').",
     "O valor '{}' é menor que o mínimo permitido ('{}')."},
    {"[facet 'maxInclusive'] The value '{}' is greater than the maximum value allowed ('{}').",
     "O valor '{}' é maior que o máximo permitido ('{}')."},
    {"[facet 'minExclusive'] The value '{}' must be greater than '{}'.", "O valor '{}' deve ser maior que '{}'."},
    {"[facet 'maxExclusive'] The value '{}' must be less than '{}'.", "O valor '{}' deve ser menor que '{}'."},
    {"[facet 'totalDigits'] The value '{}' has more digits than are allowed ('{}').",
     "O valor '{}' tem mais dígitos que o permitido ('{}')."},
    {"[facet 'fractionDigits'] The value '{}' has more fractional digits than are allowed ('{}').",
     "O valor '{}' tem mais casas decimais que o permitido ('{}')."},
    {"The attribute '{}' is required but missing.", "O atributo '{}' é obrigatório e não foi informado."},
    {"The attribute '{}' is not allowed.", "O atributo '{}' não é permitido."},
    {"Character content other than whitespace is not allowed because the content type is 'element-only'.",
     "Este elemento não pode conter texto, só outros elementos."},
    {"Element content is not allowed, because the content type is a simple type definition.",
     "Este elemento não pode conter outros elementos, só um valor."},
    {"Element content is not allowed, because the type definition is simple.",
     "Este elemento não pode conter outros elementos, só um valor."},
    {"No matching global declaration available for the validation root.",
     "O elemento raiz não corresponde ao schema."},
};

// The reasons of the parser (a text that is not well-formed XML), in the same form.
const Motivo MOTIVOS_DE_LEITURA[] = {
    // An end tag whose name the parser could not read.
    {"Opening and ending tag mismatch: {} line {} and unparsable",
     "A tag '{}', aberta na linha {}, é fechada por uma tag sem nome válido."},
    {"Opening and ending tag mismatch: {} line {} and {}", "A tag '{}', aberta na linha {}, é fechada por '{}'."},
    {"Premature end of data in tag {} line {}", "O arquivo termina antes do fim da tag '{}', aberta na linha {}."},
    {"Premature end of data in tag {}", "O arquivo termina antes do fim da tag '{}'."},
    {"Couldn't find end of Start Tag {} line {}", "A tag '{}' da linha {} não termina."},
    // The reader's parser names no line.
    {"Couldn't find end of Start Tag {}", "A tag '{}' não termina."},
    {"Extra content at the end of the document", "Há conteúdo depois do fim do documento."},
    {"Document is empty", "O documento está vazio."},
    {"Start tag expected, '<' not found", "Era esperada uma tag: '<' não encontrado."},
    {"StartTag: invalid element name", "Nome de elemento inválido."},
    {"EndTag: '</' not found", "Tag de fechamento não encontrada ('</')."},
    {"expected '>'", "Era esperado '>'."},
    {"EntityRef: expecting ';'",
     "Referência a entidade sem ';' no fim (o caractere '&' se escreve '&amp;' no texto)."},
    {"xmlParseEntityRef: no name",
     "Referência a entidade sem nome (o caractere '&' se escreve '&amp;' no texto)."},
    {"Entity '{}' not defined", "A entidade '{}' não está definida."},
    {"AttValue: \" or ' expected", "Valor de atributo sem aspas."},
    {"AttValue: ' expected", "Valor de atributo sem aspas de fechamento."},
    {"invalid character in attribute value", "Caractere inválido no valor de um atributo."},
    {"attributes construct error", "Atributos mal formados."},
    {"error parsing attribute name", "Nome de atributo inválido."},
    // libxml2's words before "mandates" are not repeated.
    {"{} mandates value for attribute {}", "O atributo '{}' precisa de um valor.", 1},
    {"Attribute {} redefined", "O atributo '{}' aparece mais de uma vez."},
    {"Unescaped '<' not allowed in attributes values",
     "O caractere '<' não pode aparecer no valor de um atributo (escreve-se '&lt;')."},
    {"Namespace prefix {} on {} is not defined", "O prefixo '{}' de '{}' não está declarado."},
    {"{}: Empty XML namespace is not allowed", "{}: o namespace não pode ser vazio."},
    {"Input is not proper UTF-8, indicate encoding !",
     "O texto não está em UTF-8: indique a codificação do arquivo na declaração XML."},
    {"Document labelled UTF-16 but has UTF-8 content", "O documento se declara UTF-16, mas está em UTF-8."},
    {"Unsupported encoding {}", "Codificação não suportada: {}."},
    {"PCDATA invalid Char value {}", "Caractere inválido no texto (código {})."},
    {"Char 0x{} out of allowed range", "Caractere fora do intervalo permitido (0x{})."},
    {"xmlParseCharRef: invalid xmlChar value {}", "Referência a um caractere inválido (código {})."},
    {"xmlParseCharRef: character reference out of bounds", "Referência a um caractere fora dos limites."},
    {"Comment not terminated", "Comentário sem fim ('-->' não encontrado)."},
    {"Double hyphen within comment: {}", "Dois hífens seguidos ('--') dentro de um comentário."},
    {"Double hyphen within comment", "Dois hífens seguidos ('--') dentro de um comentário."},
    {"ParsePI: PI {} never end ...", "Instrução de processamento '{}' sem fim ('?>' não encontrado)."},
    {"CData section not finished", "Seção CDATA sem fim (']]>' não encontrado)."},
    {"Sequence ']]>' not allowed in content", "A sequência ']]>' não é permitida no texto."},
    {"XML declaration allowed only at the start of the document",
     "A declaração XML só pode estar no início do documento."},
    {"parsing XML declaration: '?>' expected", "A declaração XML não termina com '?>'."},
    {"Malformed declaration expecting version", "A declaração XML não traz a versão."},
    {"Blank needed here", "Falta um espaço aqui."},
    {"String not closed expecting \" or '", "Texto sem aspas de fechamento."},
    {"Excessive depth in document: {} use XML_PARSE_HUGE option",
     "O documento tem elementos aninhados demais (mais de {} níveis)."},
    {"internal error: Huge input lookup", "Trecho grande demais para o leitor de XML."},
    {"xmlSAX2Characters: huge text node", "Texto grande demais em um só elemento."},
};

// The pieces of a template between its "{}" marks.
std::vector<std::string_view> Pedacos(std::string_view modelo) {
    std::vector<std::string_view> p;
    for (size_t de = 0;;) {
        size_t marca = modelo.find("{}", de);
        if (marca == std::string_view::npos) {
            p.push_back(modelo.substr(de));
            return p;
        }
        p.push_back(modelo.substr(de, marca - de));
        de = marca + 2;
    }
}

// The values the "{}" marks of `modelo` stand for in `texto`, or nothing when the text is not of that form.
// Plain searches, no regular expression: a reason may hold a long list of names or values.
std::optional<std::vector<std::string>> Casa(std::string_view texto, std::string_view modelo) {
    std::vector<std::string_view> p = Pedacos(modelo);
    if (p.size() == 1) return texto == modelo ? std::optional(std::vector<std::string>{}) : std::nullopt;
    if (texto.size() < p.front().size() + p.back().size() || !texto.starts_with(p.front()) ||
        !texto.ends_with(p.back()))
        return std::nullopt;
    std::vector<std::string> valores;
    size_t de = p.front().size();
    const size_t ate = texto.size() - p.back().size();
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        size_t achou = texto.find(p[i], de);
        if (achou == std::string_view::npos || achou > ate) return std::nullopt;
        valores.emplace_back(texto.substr(de, achou - de));
        de = achou + p[i].size();
    }
    if (de > ate) return std::nullopt;
    valores.emplace_back(texto.substr(de, ate - de));
    return valores;
}

// A text of one of the tables' forms in Portuguese, with the values its marks stood for.
template <size_t N>
std::optional<std::string> Traduz(std::string_view texto, const Motivo (&tabela)[N]) {
    for (const Motivo& m : tabela) {
        auto valores = Casa(texto, m.ingles);
        if (!valores) continue;
        std::vector<std::string_view> p = Pedacos(m.portugues);
        std::string r(p[0]);
        for (size_t i = 1; i < p.size(); ++i) r += (*valores)[m.omitidos + i - 1] + std::string(p[i]);
        return r;
    }
    return std::nullopt;
}

}  // namespace

std::string MOTIVO_EM_PORTUGUES(const std::string& motivo) {
    // "Element 'Nome': ..." or "Element 'Nome', attribute 'Tipo': ..."
    std::string sujeito;
    std::string_view resto = motivo;
    if (auto e = Casa(motivo.substr(0, motivo.find("': ") == std::string::npos ? 0 : motivo.find("': ") + 3),
                      "Element '{}': ")) {
        std::string elemento = (*e)[0];
        resto.remove_prefix(motivo.find("': ") + 3);
        if (auto a = Casa(elemento + "'", "{}', attribute '{}'"))
            sujeito = "Elemento '" + (*a)[0] + "', atributo '" + (*a)[1] + "': ";
        else
            sujeito = "Elemento '" + elemento + "': ";
    } else {
        return motivo;
    }
    while (!resto.empty() && resto.back() == ' ') resto.remove_suffix(1);  // "not expected. " ends with one
    if (std::optional<std::string> r = Traduz(resto, MOTIVOS)) return sujeito + *r;
    return sujeito + std::string(resto);
}

std::string MOTIVO_DE_LEITURA_EM_PORTUGUES(const std::string& motivo) {
    // libxml2 may put a second line after the reason: the bytes of a text that is not UTF-8, the start of an
    // unfinished section (the source line shows it already).
    const size_t quebra = motivo.find('\n');
    std::string_view primeira = std::string_view(motivo).substr(0, quebra);
    while (!primeira.empty() && primeira.back() == ' ') primeira.remove_suffix(1);  // "Comment not terminated \n"
    std::optional<std::string> r = Traduz(primeira, MOTIVOS_DE_LEITURA);
    if (!r) return motivo;
    if (quebra != std::string::npos) {
        std::string_view resto = std::string_view(motivo).substr(quebra + 1);
        if (resto.starts_with("Bytes: ")) {
            r->pop_back();  // the reason's full stop goes after the bytes
            *r += " (bytes: " + std::string(resto.substr(7)) + ").";
        }
    }
    return *r;
}

namespace {

// The messages with their source text; a validation message names an element or attribute but no column,
// so its position is where that name starts on its line.
void Converte(const std::vector<Bruto>& brutos, std::vector<ErroXml>& erros, const std::string& antes = {}) {
    for (const Bruto& b : brutos) {
        ErroXml e;
        e.linha = b.linha;
        e.posicao = b.coluna;
        e.causa = antes + codepage::Utf8OrCp1252ToUtf8(b.validacao ? MOTIVO_EM_PORTUGUES(b.causa)
                                                                   : MOTIVO_DE_LEITURA_EM_PORTUGUES(b.causa));
        const std::string& l = b.fonte.texto;
        e.texto = codepage::Utf8OrCp1252ToUtf8(Apara(l));
        size_t foco = b.fonte.aqui;
        if (e.posicao == 0 && b.validacao) {
            auto [nome, atributo] = NomeDaMensagem(b.causa);
            // The name nearest before the fault (a line may hold many records), else the first one after.
            auto acha = [&](const std::string& alvo) {
                size_t p = l.rfind(alvo, b.fonte.aqui);
                return p != std::string::npos ? p : l.find(alvo);
            };
            size_t p = std::string::npos;
            if (!nome.empty()) {
                p = atributo ? acha(" " + nome + "=") : acha("<" + nome);
                if (p == std::string::npos && !atributo) p = acha(":" + nome);
            }
            // Counted from 1, at the "<" of the element or the first letter of the attribute.
            if (p != std::string::npos) {
                e.posicao = b.fonte.coluna + static_cast<int>(p) + (atributo ? 1 : 0);
                foco = p;
            }
        }
        if (e.posicao == 0 && !e.texto.empty())
            e.posicao = b.fonte.coluna + static_cast<int>(l.find_first_not_of(" \t"));
        // The fault's place in the quote as it is given: without the line's blanks, in UTF-8.
        const size_t inicio = l.find_first_not_of(" \t\r\n");
        if (inicio != std::string::npos && foco > inicio) {
            const size_t ateAqui = codepage::Utf8OrCp1252ToUtf8(l.substr(inicio, foco - inicio)).size();
            e.aqui = std::min(ateAqui, e.texto.size());
        }
        erros.push_back(std::move(e));
    }
}

// The file as the reader sees it: the bytes the start check already read, then the rest of the file, so
// that each byte is read from the disk once.
class Fonte {
  public:
    explicit Fonte(int fd) : fd_(fd) {}
    // A document already held in memory: read from there, and from its beginning again after the start check.
    explicit Fonte(std::string_view texto) : fd_(-1), memoria_(texto), emMemoria_(true), releitura_(true) {}

    // Reads the start of the file through `prologo` until it decides; false when the file cannot be read
    // (erroLeitura tells why).
    bool VerificaInicio(Prologo& prologo) {
        std::string pedaco(kPedaco, '\0');
        for (;;) {
            ssize_t n = LeDoArquivo(pedaco.data(), pedaco.size());
            if (n < 0) return false;
            if (n == 0) {
                prologo.Termina();
                return true;
            }
            if (!releitura_) {
                inicio_.append(pedaco.data(), static_cast<size_t>(n));
                if (inicio_.size() > kInicioGuardado) {
                    inicio_.clear();
                    inicio_.shrink_to_fit();
                    releitura_ = true;
                }
            }
            if (prologo.Alimenta(pedaco.data(), static_cast<size_t>(n))) return true;
        }
    }

    // Hands the reader what was kept, then reads on (from the beginning again when the start was too long
    // to be kept).
    bool ComecaLeitura() {
        if (emMemoria_) {
            lido_ = 0;
            return true;
        }
        if (releitura_ && lseek(fd_, 0, SEEK_SET) != 0) {
            erroLeitura = errno;
            return false;
        }
        return true;
    }

    // Serves the text again from its beginning, for a second reading.
    bool Recomeca() {
        inicio_.clear();
        servido_ = 0;
        releitura_ = true;
        return ComecaLeitura();
    }

    static int Le(void* contexto, char* destino, int tamanho) noexcept {
        auto* self = static_cast<Fonte*>(contexto);
        if (tamanho <= 0) return 0;
        if (self->servido_ < self->inicio_.size()) {
            size_t n = std::min(self->inicio_.size() - self->servido_, static_cast<size_t>(tamanho));
            std::memcpy(destino, self->inicio_.data() + self->servido_, n);
            self->servido_ += n;
            return static_cast<int>(n);
        }
        ssize_t n = self->LeDoArquivo(destino, static_cast<size_t>(tamanho));
        if (n == 0) self->fimLido = true;
        return n < 0 ? -1 : static_cast<int>(n);
    }
    static int Fecha(void*) noexcept { return 0; }

    // The byte of the text's last '<', looked for in its last MiB only (the start of that MiB when it holds
    // none); -1 when the text has none or cannot be read.
    long long UltimoMenor() const {
        constexpr long long kFim = 1024 * 1024;
        if (emMemoria_) {
            const size_t de = memoria_.size() > kFim ? memoria_.size() - kFim : 0;
            const size_t p = memoria_.substr(de).rfind('<');
            if (p != std::string_view::npos) return static_cast<long long>(de + p);
            return de > 0 ? static_cast<long long>(de) : -1;
        }
        struct stat st {};
        if (fstat(fd_, &st) != 0) return -1;
        const long long inicio = std::max(0LL, static_cast<long long>(st.st_size) - kFim);
        std::string janela(4096, '\0');
        for (long long ate = st.st_size; ate > inicio;) {
            const long long de = std::max(inicio, ate - static_cast<long long>(janela.size()));
            const ssize_t n = pread(fd_, janela.data(), static_cast<size_t>(ate - de), de);
            if (n != ate - de) return -1;
            const size_t p = std::string_view(janela.data(), static_cast<size_t>(n)).rfind('<');
            if (p != std::string_view::npos) return de + static_cast<long long>(p);
            ate = de;
        }
        return inicio > 0 ? inicio : -1;
    }

    int erroLeitura = 0;
    bool fimLido = false;  // the reader was given the text's last byte

  private:
    ssize_t LeDoArquivo(char* destino, size_t tamanho) noexcept {
        if (emMemoria_) {
            size_t n = std::min(tamanho, memoria_.size() - lido_);
            std::memcpy(destino, memoria_.data() + lido_, n);
            lido_ += n;
            return static_cast<ssize_t>(n);
        }
        for (;;) {
            ssize_t n = read(fd_, destino, tamanho);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            erroLeitura = errno;
            return -1;
        }
    }

    int fd_;
    std::string_view memoria_;
    size_t lido_ = 0;
    bool emMemoria_ = false;
    std::string inicio_;
    size_t servido_ = 0;
    bool releitura_ = false;
};

struct LiberaLeitor {
    void operator()(xmlTextReader* r) const { xmlFreeTextReader(r); }
};
struct LiberaEsquema {
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};

// ---- the end of a text that is not well-formed ---------------------------------------------------------

// The messages of a text that is not well-formed: its parser's go ahead of the schema's. When the first fault
// the parser found can come from the text's end, the text is read again (see TextoCortado.h); when its bytes
// were cut short, or it stops inside a comment, a CDATA section or a processing instruction, the parser's
// messages give way to what that reading tells, and the schema's about what the cut left half-written (an
// element whose start tag it cut) go too. A text whose first fault lies before its end is read once.
void TrataFim(Fonte& fonte, Coletor& c) {
    std::vector<Bruto>& brutos = c.brutos;
    const auto primeira = std::find_if(brutos.begin(), brutos.end(), [](const Bruto& b) { return b.leitura; });
    if (primeira == brutos.end()) return;
    const bool noFim = FALHA_NO_FIM(primeira->codigo, primeira->posicaoArquivo, fonte.UltimoMenor());
    std::stable_partition(brutos.begin(), brutos.end(), [](const Bruto& b) { return b.leitura; });
    if (!noFim || !fonte.Recomeca()) return;

    LeituraDoFim leitura(kOpcoesDocumento);
    std::string pedaco(kPedaco, '\0');
    for (;;) {
        const int n = Fonte::Le(&fonte, pedaco.data(), static_cast<int>(pedaco.size()));
        if (n < 0) return;
        if (n == 0) break;
        if (!leitura.Alimenta(std::string_view(pedaco.data(), static_cast<size_t>(n)))) return;
    }
    const LeituraDoFim::Veredito v = leitura.Termina();
    if (!v.decidido) return;

    std::erase_if(brutos,
                  [&](const Bruto& b) { return b.leitura || (v.corte >= 0 && b.posicaoArquivo >= v.corte); });
    c.omitidos -= c.omitidosDeLeitura;
    c.omitidosDeLeitura = 0;
    if (v.corte >= 0)
        c.omitidos -= std::count_if(c.omitidosNoFim.begin(), c.omitidosNoFim.end(),
                                    [&](long long p) { return p >= v.corte; });
    c.omitidosNoFim.clear();
    std::vector<Bruto> novas;
    for (const FalhaDeLeitura& f : v.mensagens) {
        Bruto b;
        b.leitura = true;
        b.codigo = f.codigo;
        b.linha = f.linha;
        b.coluna = b.colunaPosicao = f.coluna;
        b.posicaoArquivo = f.byte;
        b.causa = SemFimDeLinha(f.causa);
        novas.push_back(std::move(b));
    }
    brutos.insert(brutos.begin(), std::make_move_iterator(novas.begin()), std::make_move_iterator(novas.end()));
    if (brutos.size() > MAXIMO_ERROS) {
        c.omitidos += static_cast<long long>(brutos.size() - MAXIMO_ERROS);
        brutos.resize(MAXIMO_ERROS);
    }
}

// ---- reading into a tree -----------------------------------------------------------------------------

DocXml Le(std::string_view texto, const std::string& url, std::vector<ErroXml>& erros) {
    Permissao p;
    Coletor c(p);
    Prologo inicio(c, url, false);
    for (size_t i = 0; i < texto.size(); i += kPedaco)
        if (inicio.Alimenta(texto.data() + i, std::min(kPedaco, texto.size() - i))) break;
    inicio.Termina();
    DocXml doc;
    if (inicio.Aceito()) {
        // Read from memory: even the document itself never goes through a resolver.
        doc.reset(xmlReadMemory(texto.data(), static_cast<int>(texto.size()),
                                url.empty() ? nullptr : url.c_str(), nullptr, kOpcoesDocumento));
        c.Relanca();
    }
    if (!c.brutos.empty()) {
        doc.reset();
        Fonte fonte(texto);
        TrataFim(fonte, c);
        LinhasDaMemoria(texto, c.brutos);
        Converte(c.brutos, erros);
    } else if (!doc) {
        erros.push_back({0, 0, "Falha na leitura do documento", {}});
    }
    return doc;
}

}  // namespace

DocXml LE_ARQUIVO_XML(const std::string& arquivo, std::vector<ErroXml>& erros) {
    if (!ArquivoRegular(arquivo)) {
        erros.push_back({0, 0, "Arquivo não encontrado: " + arquivo, {}});
        return nullptr;
    }
    std::optional<std::string> texto = LeTudo(arquivo, erros, INT_MAX);
    if (!texto) return nullptr;
    return Le(*texto, Normaliza(arquivo), erros);
}

DocXml LE_TEXTO_XML(const std::string& texto, std::vector<ErroXml>& erros) {
    if (texto.size() > INT_MAX) {
        erros.push_back({0, 0, "Texto grande demais para ser analisado de uma vez", {}});
        return nullptr;
    }
    return Le(texto, {}, erros);
}

std::string REFERENCIA_ESQUEMA(xmlDoc* doc) {
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (raiz == nullptr) return {};
    auto valor = [&](const char* nome) -> std::optional<std::string> {
        xmlChar* v = xmlGetNsProp(raiz, BAD_CAST nome, BAD_CAST kXsi);
        if (v == nullptr) return std::nullopt;
        std::string s = reinterpret_cast<const char*>(v);
        xmlFree(v);
        return s;
    };
    if (auto local = valor("schemaLocation")) {
        std::string s = Apara(*local);
        size_t branco = s.find_first_of(" \t\r\n");
        return branco == std::string::npos ? s : Apara(s.substr(branco + 1));
    }
    return valor("noNamespaceSchemaLocation").value_or("");
}

std::string REFERENCIA_ESQUEMA_ARQUIVO(const std::string& arquivo, std::vector<ErroXml>& erros) {
    if (!ArquivoRegular(arquivo)) {
        erros.push_back({0, 0, "Arquivo não encontrado: " + arquivo, {}});
        return {};
    }
    Descritor d(arquivo);
    if (d.fd() < 0) {
        erros.push_back({0, 0, ErroDoSistema("Não foi possível abrir o arquivo", arquivo, errno), {}});
        return {};
    }
    Permissao p;
    Coletor c(p);
    Prologo inicio(c, Normaliza(arquivo), true);
    Fonte fonte(d.fd());
    const bool lido = fonte.VerificaInicio(inicio);
    if (lido) TrataFim(fonte, c);
    if (!lido || fonte.erroLeitura != 0)
        erros.push_back(
            {0, 0, ErroDoSistema("Não foi possível ler o arquivo", arquivo, fonte.erroLeitura), {}});
    LinhasDoArquivo(d.fd(), c.brutos);
    Converte(c.brutos, erros);
    return inicio.Aceito() ? inicio.Referencia() : std::string();
}

namespace {

// A compiled schema and the document it was compiled from (the schema may point into it: both live together).
struct EsquemaCompilado {
    DocXml documento;
    std::unique_ptr<xmlSchema, LiberaEsquema> esquema;
};

// Compiles the schema file; its includes and imports are loaded only from under the permission's folder.
// What keeps it from being used goes to r.erros.
EsquemaCompilado CompilaEsquema(const std::string& esquema, const std::string& pastaEsquemas, Permissao& p,
                                std::vector<std::string>& recusas, ResultadoXml& r) {
    EsquemaCompilado e;
    r.esquema = esquema;
    p.pastaEsquemas = Normaliza(pastaEsquemas);
    if (!p.pastaEsquemas.empty() && p.pastaEsquemas.back() != '/') p.pastaEsquemas += '/';
    std::vector<ErroXml> falhas;
    std::optional<std::string> texto = LeTudo(esquema, falhas, INT_MAX);
    if (!texto) {
        r.erros.push_back({0, 0, "Schema ilegível: " + esquema, {}});
        return e;
    }
    Coletor c(p);
    // The schema document itself is read with the same safe options; its includes and imports go through the
    // loader, which lets only schema files of the folder through.
    e.documento.reset(xmlReadMemory(texto->data(), static_cast<int>(texto->size()),
                                    Normaliza(esquema).c_str(), nullptr, kOpcoesSeguras));
    if (e.documento && !c.Falhou()) {
        xmlSchemaParserCtxtPtr pc = xmlSchemaNewDocParserCtxt(e.documento.get());
        xmlSchemaSetParserStructuredErrors(pc, &Coletor::Recebe, &c);
        e.esquema.reset(xmlSchemaParse(pc));
        xmlSchemaFreeParserCtxt(pc);
    }
    c.Relanca();
    LinhasDaMemoria(*texto, c.brutos);
    Converte(c.brutos, r.erros, "Schema " + esquema + ": ");
    for (const auto& u : recusas) r.erros.push_back({0, 0, "Referência externa recusada: " + u, {}});
    if (!e.documento && r.erros.empty()) r.erros.push_back({0, 0, "Schema ilegível: " + esquema, {}});
    return e;
}

// Reads the document once as a stream, validating it against the schema when there is one. The messages are
// left in the collector, for the caller to find their source lines.
void LeValidando(Fonte& fonte, const std::string& url, xmlSchema* esquema, Coletor& c, ResultadoXml& r,
                 bool& legivel) {
    Prologo inicio(c, url, true);
    legivel = fonte.VerificaInicio(inicio) && (!inicio.Aceito() || fonte.ComecaLeitura());
    if (legivel && inicio.Aceito()) {
        std::unique_ptr<xmlTextReader, LiberaLeitor> leitor(
            xmlReaderForIO(&Fonte::Le, &Fonte::Fecha, &fonte, url.empty() ? nullptr : url.c_str(), nullptr,
                           kOpcoesDocumento));
        if (!leitor) throw std::bad_alloc();
        xmlTextReaderSetStructuredErrorHandler(leitor.get(), &Coletor::Recebe, &c);
        if (esquema && xmlTextReaderSetSchema(leitor.get(), esquema) != 0)
            r.erros.push_back({0, 0, "Falha interna na validação", {}});
        c.leitor = leitor.get();
        c.fimLido = &fonte.fimLido;
        int rc;
        while ((rc = xmlTextReaderRead(leitor.get())) == 1 && !c.Falhou()) {
        }
        c.leitor = nullptr;
        c.fimLido = nullptr;
        c.Relanca();
        if (fonte.erroLeitura != 0) {
            legivel = false;
        } else if (c.brutos.empty() && (rc < 0 || (esquema && xmlTextReaderIsValid(leitor.get()) != 1))) {
            r.erros.push_back({0, 0, "Falha interna na validação", {}});
        }
    }
    c.Relanca();
    if (legivel) {
        TrataFim(fonte, c);
        if (fonte.erroLeitura != 0) legivel = false;
    }
}

}  // namespace

ResultadoXml VALIDA_XML(const std::string& arquivo, const std::string& esquema,
                        const std::string& pastaEsquemas) {
    ResultadoXml r;
    if (!ArquivoRegular(arquivo)) {
        r.erros.push_back({0, 0, "Arquivo não encontrado: " + arquivo, {}});
        return r;
    }
    Descritor d(arquivo);
    if (d.fd() < 0) {
        r.erros.push_back({0, 0, ErroDoSistema("Não foi possível abrir o arquivo", arquivo, errno), {}});
        return r;
    }
    Permissao p;
    std::vector<std::string> recusas;
    p.recusas = &recusas;

    // The schema first: a schema that cannot be used is said before the file is read.
    EsquemaCompilado e;
    if (!esquema.empty()) {
        e = CompilaEsquema(esquema, pastaEsquemas, p, recusas, r);
        if (!e.esquema) return r;
    }

    Coletor c(p);
    Fonte fonte(d.fd());
    bool legivel = false;
    LeValidando(fonte, Normaliza(arquivo), e.esquema.get(), c, r, legivel);
    if (!legivel)
        r.erros.push_back(
            {0, 0, ErroDoSistema("Não foi possível ler o arquivo", arquivo, fonte.erroLeitura), {}});
    LinhasDoArquivo(d.fd(), c.brutos);
    Converte(c.brutos, r.erros);
    r.omitidos = c.omitidos;
    r.ok = r.erros.empty();
    return r;
}

ResultadoXml VALIDA_TEXTO_XML(std::string_view texto, const std::string& nome, const std::string& esquema,
                              const std::string& pastaEsquemas) {
    ResultadoXml r;
    Permissao p;
    std::vector<std::string> recusas;
    p.recusas = &recusas;
    EsquemaCompilado e;
    if (!esquema.empty()) {
        e = CompilaEsquema(esquema, pastaEsquemas, p, recusas, r);
        if (!e.esquema) return r;
    }
    Coletor c(p);
    Fonte fonte(texto);
    bool legivel = false;
    LeValidando(fonte, nome.empty() ? std::string() : Normaliza(nome), e.esquema.get(), c, r, legivel);
    LinhasDaMemoria(texto, c.brutos);
    Converte(c.brutos, r.erros);
    r.omitidos = c.omitidos;
    r.ok = r.erros.empty();
    return r;
}

InicioXml INICIO_TEXTO_XML(std::string_view texto, std::vector<ErroXml>& erros) {
    InicioXml i;
    Permissao p;
    Coletor c(p);
    Prologo inicio(c, {}, false);
    for (size_t k = 0; k < texto.size(); k += kPedaco)
        if (inicio.Alimenta(texto.data() + k, std::min(kPedaco, texto.size() - k))) break;
    inicio.Termina();
    Fonte fonte(texto);
    TrataFim(fonte, c);
    LinhasDaMemoria(texto, c.brutos);
    Converte(c.brutos, erros);
    if (!inicio.Aceito()) {
        if (erros.empty()) erros.push_back({0, 0, "Falha na leitura do documento", {}});
        return i;
    }
    i.aceito = true;
    i.raiz = inicio.NomeRaiz();
    i.namespaceRaiz = inicio.NamespaceRaiz();
    i.referencia = inicio.Referencia();
    return i;
}

// ---- a document in memory read as a stream of nodes ---------------------------------------------------

struct LeitorTextoXml::Estado {
    Permissao permissao;
    std::unique_ptr<Coletor> coletor;
    std::unique_ptr<Fonte> fonte;
    std::unique_ptr<xmlTextReader, LiberaLeitor> leitor;
};

LeitorTextoXml::LeitorTextoXml(std::string_view texto, const std::string& nome) : texto_(texto) {
    InicioXml inicio = INICIO_TEXTO_XML(texto, erros_);
    if (!inicio.aceito) return;
    e_ = std::make_unique<Estado>();
    e_->coletor = std::make_unique<Coletor>(e_->permissao);
    e_->fonte = std::make_unique<Fonte>(texto);
    e_->leitor.reset(xmlReaderForIO(&Fonte::Le, &Fonte::Fecha, e_->fonte.get(),
                                    nome.empty() ? nullptr : Normaliza(nome).c_str(), nullptr,
                                    kOpcoesDocumento));
    if (!e_->leitor) throw std::bad_alloc();
    xmlTextReaderSetStructuredErrorHandler(e_->leitor.get(), &Coletor::Recebe, e_->coletor.get());
    e_->coletor->leitor = e_->leitor.get();
}

LeitorTextoXml::~LeitorTextoXml() = default;

xmlTextReaderPtr LeitorTextoXml::Leitor() const { return e_ ? e_->leitor.get() : nullptr; }

int LeitorTextoXml::Le() {
    if (!e_) return -1;
    int rc = xmlTextReaderRead(e_->leitor.get());
    e_->coletor->Relanca();
    if (!e_->coletor->brutos.empty()) return -1;
    return rc;
}

int LeitorTextoXml::Proximo() {
    if (!e_) return -1;
    int rc = xmlTextReaderNext(e_->leitor.get());
    e_->coletor->Relanca();
    if (!e_->coletor->brutos.empty()) return -1;
    return rc;
}

xmlNode* LeitorTextoXml::Expande() {
    if (!e_) return nullptr;
    xmlNode* no = xmlTextReaderExpand(e_->leitor.get());
    e_->coletor->Relanca();
    return e_->coletor->brutos.empty() ? no : nullptr;
}

const std::vector<ErroXml>& LeitorTextoXml::Erros() {
    if (e_ && !e_->coletor->brutos.empty()) {
        Fonte fonte(texto_);
        TrataFim(fonte, *e_->coletor);
        LinhasDaMemoria(texto_, e_->coletor->brutos);
        Converte(e_->coletor->brutos, erros_);
        e_->coletor->brutos.clear();
    }
    return erros_;
}

}  // namespace xmlview
