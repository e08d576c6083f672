#include "xmlview/TextoCortado.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>
#include <new>
#include <utility>

namespace xmlview {
namespace {

constexpr const char* kFimAntesDaRaiz = "O arquivo termina antes do fim da tag raiz do documento.";

// ---- the markup --------------------------------------------------------------------------------------

// The markup of a text followed character by character, as far as its end needs it: the elements open, each
// with the line of its '<', and the construct (a tag, a comment, a CDATA section, a processing instruction or
// the XML declaration, a reference) the text stops inside, with the place of its '<'. Whether the text is
// well-formed up to there is libxml2's to judge; this gives up at what would keep libxml2 from judging it
// before the end (a '&' that begins no reference, a '<' in an attribute's value), at a NUL character and at a
// DOCTYPE. Its delimiters are ASCII: it reads UTF-8 and the single-byte encodings alike, and UTF-16 (told by
// its first two bytes, as the parser tells it) by its units. A byte order mark is not content.
class Marcacao {
  public:
    enum class Construcao { Nenhuma, Comentario, Cdata, Instrucao };

    // A place in the text: its line, its column counted in bytes (UTF-16 units) and in characters, both
    // from 1, and its byte.
    struct Lugar {
        int linha = 1;
        long long colunaUnidades = 1, colunaCaracteres = 1;
        long long byte = -1;
    };

    void Alimenta(std::string_view pedaco) {
        for (char ch : pedaco) {
            if (estado_ == Estado::Desistiu) return;
            Byte(static_cast<unsigned char>(ch));
        }
    }
    // No more bytes: a text of one byte is read as it is; half a UTF-16 unit is not a character.
    void Termina() {
        if (modo_ == Modo::Indefinido && bytes_ == 1) {
            modo_ = Modo::Bytes;
            Unidade8(primeiro_, 0);
        }
    }

    bool Desistiu() const { return estado_ == Estado::Desistiu; }
    bool Utf16() const { return modo_ == Modo::Utf16Le || modo_ == Modo::Utf16Be; }
    // The bytes stop before the root's end tag, after something besides blanks.
    bool Cortado() const { return estado_ != Estado::Desistiu && comecou_ && !raizFechada_; }
    // The innermost element whose start tag is whole, with the line of its '<'; null before the root's.
    const std::pair<std::string, int>* Aberto() const { return pilha_.empty() ? nullptr : &pilha_.back(); }
    // The comment, CDATA section or processing instruction (not the XML declaration) the text stops inside.
    Construcao Dentro() const {
        switch (estado_) {
            case Estado::Comentario: return Construcao::Comentario;
            case Estado::Cdata: return Construcao::Cdata;
            case Estado::Instrucao: return declaracao_ ? Construcao::Nenhuma : Construcao::Instrucao;
            default: return Construcao::Nenhuma;
        }
    }
    // The '<' (or the '&' of a reference in the text) of the construct the text stops inside; its byte is -1
    // when the text stops between constructs.
    Lugar InicioDoCorte() const {
        if (estado_ == Estado::Texto) return {};
        return inicio_;
    }
    // Just past the text's last character that is not blank.
    const Lugar& Fim() const { return fim_; }
    // Where the text's last character begins when the bytes stop inside it (a character of UTF-8 or a UTF-16
    // unit or surrogate pair cut), read as UTF-8 when utf8 (else as single bytes, which no cut splits); -1
    // when the last character is whole.
    long long CaractereCortado(bool utf8) const {
        if (Utf16()) return bytes_ % 2 != 0 ? bytes_ - 1 : (altoSemPar_ ? ultimoCaractere_ : -1);
        return utf8 && faltam_ > 0 ? ultimoCaractere_ : -1;
    }

  private:
    enum class Modo { Indefinido, Bytes, Utf16Le, Utf16Be };
    // Inside a start tag: Menor (just past its '<'), NomeAbertura, Atributos, Valor (an attribute's) and
    // Vazio (past the '/' of an empty element's tag).
    enum class Estado {
        Texto,
        Menor,
        NomeAbertura,
        Atributos,
        Valor,
        Vazio,
        Fechamento,
        Exclamacao,
        Comentario,
        Cdata,
        Instrucao,
        Referencia,
        Desistiu
    };

    static bool Nome(unsigned c) {
        return (c < 0x80 && std::isalnum(static_cast<int>(c))) || c == '_' || c == ':' || c == '.' || c == '-' ||
               c >= 0x80;
    }
    static bool Branco(unsigned c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // The encoding is told by the first two bytes: a UTF-16 byte order mark or '<' in UTF-16; else bytes.
    void Byte(unsigned char b) {
        const long long aqui = bytes_++;
        switch (modo_) {
            case Modo::Indefinido:
                if (aqui == 0) {
                    primeiro_ = b;
                    return;
                }
                if ((primeiro_ == 0xFF && b == 0xFE) || (primeiro_ == '<' && b == 0)) {
                    modo_ = Modo::Utf16Le;
                } else if ((primeiro_ == 0xFE && b == 0xFF) || (primeiro_ == 0 && b == '<')) {
                    modo_ = Modo::Utf16Be;
                } else {
                    modo_ = Modo::Bytes;
                    Unidade8(primeiro_, 0);
                    if (estado_ != Estado::Desistiu) Unidade8(b, aqui);
                    return;
                }
                Unidade16(Junta(b), 0);
                return;
            case Modo::Bytes:
                Unidade8(b, aqui);
                return;
            case Modo::Utf16Le:
            case Modo::Utf16Be:
                if (aqui % 2 == 0) {
                    primeiro_ = b;
                    return;
                }
                Unidade16(Junta(b), aqui - 1);
                return;
        }
    }

    // The UTF-16 unit of the byte held and this one.
    unsigned Junta(unsigned char b) const {
        return modo_ == Modo::Utf16Le ? static_cast<unsigned>(primeiro_ | (b << 8))
                                      : static_cast<unsigned>((primeiro_ << 8) | b);
    }

    void Unidade8(unsigned char b, long long byte) {
        // The UTF-8 byte order mark, at the text's start.
        static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
        if (byte < 3 && byte == bom_ && b == kBom[byte]) {
            ++bom_;
            return;
        }
        byte_ = byte;
        const bool novo = (b & 0xC0) != 0x80;
        if (novo) {
            ultimoCaractere_ = byte;
            faltam_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        } else if (faltam_ > 0) {
            --faltam_;
        }
        Caractere(b, 1, novo);
    }

    void Unidade16(unsigned u, long long byte) {
        if (byte == 0 && u == 0xFEFF) return;  // the byte order mark
        byte_ = byte;
        const bool novo = !(u >= 0xDC00 && u <= 0xDFFF);
        if (novo) ultimoCaractere_ = byte;
        altoSemPar_ = u >= 0xD800 && u <= 0xDBFF;
        Caractere(u < 0x80 ? u : 0x80, 2, novo);
    }

    // c: the character when it is ASCII, else 0x80; tamanho: its bytes (of this unit); novo: a character
    // begins here (not the rest of one of UTF-8, nor the second half of a UTF-16 surrogate pair).
    void Caractere(unsigned c, int tamanho, bool novo) {
        Le(c);
        if (c == '\n') {
            ++linha_;
            unidades_ = caracteres_ = 0;
            return;
        }
        ++unidades_;
        if (novo) ++caracteres_;
        if (!Branco(c)) {
            comecou_ = true;
            fim_ = {linha_, unidades_ + 1, caracteres_ + 1, byte_ + tamanho};
        }
    }

    Lugar Aqui() const { return {linha_, unidades_ + 1, caracteres_ + 1, byte_}; }

    void Le(unsigned c) {
        if (c == 0) {
            estado_ = Estado::Desistiu;
            return;
        }
        switch (estado_) {
            case Estado::Texto:
                if (c == '<') {
                    declaracao_ = !comecou_;
                    inicio_ = Aqui();
                    estado_ = Estado::Menor;
                } else if (c == '&') {
                    inicio_ = Aqui();
                    Referencia(Estado::Texto);
                }
                break;
            case Estado::Menor:
                nome_.clear();
                if (c == '/') {
                    estado_ = Estado::Fechamento;
                } else if (c == '!') {
                    estado_ = Estado::Exclamacao;
                } else if (c == '?') {
                    anterior_ = 0;
                    estado_ = Estado::Instrucao;
                } else {
                    nome_ += static_cast<char>(c);
                    estado_ = Estado::NomeAbertura;
                }
                break;
            case Estado::NomeAbertura:
                if (c == '>' || c == '/' || Branco(c)) {
                    estado_ = Estado::Atributos;
                    Le(c);
                } else if (nome_.size() < XML_MAX_NAME_LENGTH) {
                    nome_ += static_cast<char>(c);
                } else {
                    estado_ = Estado::Desistiu;  // longer than any name the parser takes
                }
                break;
            case Estado::Atributos:
                if (c == '"' || c == '\'') {
                    aspas_ = c;
                    estado_ = Estado::Valor;
                } else if (c == '/') {
                    estado_ = Estado::Vazio;
                } else if (c == '>') {
                    const size_t dois = nome_.find(':');  // the local name, as the parser's messages give it
                    pilha_.emplace_back(nome_.substr(dois == std::string::npos ? 0 : dois + 1), inicio_.linha);
                    estado_ = Estado::Texto;
                }
                break;
            case Estado::Valor:
                if (c == aspas_)
                    estado_ = Estado::Atributos;
                else if (c == '&')
                    Referencia(Estado::Valor);
                else if (c == '<')
                    estado_ = Estado::Desistiu;
                break;
            case Estado::Vazio:
                estado_ = c == '>' ? Estado::Texto : Estado::Atributos;
                if (c == '>') raizFechada_ = raizFechada_ || pilha_.empty();
                break;
            case Estado::Fechamento:
                if (c == '>') {
                    if (!pilha_.empty()) pilha_.pop_back();
                    raizFechada_ = raizFechada_ || pilha_.empty();
                    estado_ = Estado::Texto;
                }
                break;
            case Estado::Exclamacao: {
                // "<!--" opens a comment, "<![CDATA[" a CDATA section; anything else here is a DOCTYPE.
                nome_ += static_cast<char>(c);
                const std::string_view comentario = "--", cdata = "[CDATA[";
                if (nome_ == comentario) {
                    hifens_ = 0;
                    estado_ = Estado::Comentario;
                } else if (nome_ == cdata) {
                    hifens_ = 0;
                    estado_ = Estado::Cdata;
                } else if (!comentario.starts_with(nome_) && !cdata.starts_with(nome_)) {
                    estado_ = Estado::Desistiu;
                }
                break;
            }
            case Estado::Comentario:
            case Estado::Cdata: {
                // Ends at "-->" or "]]>": the count of the closing character seen in a row.
                const unsigned fecho = estado_ == Estado::Comentario ? '-' : ']';
                if (c == '>' && hifens_ >= 2)
                    estado_ = Estado::Texto;
                else
                    hifens_ = c == fecho ? hifens_ + 1 : 0;
                break;
            }
            case Estado::Instrucao:
                if (c == '>' && anterior_ == '?') estado_ = Estado::Texto;
                anterior_ = c;
                break;
            case Estado::Referencia:
                // "&name;", "&#123;" or "&#x1F;"
                if (c == ';')
                    estado_ = retorno_;
                else if (!Nome(c) && !(c == '#' && !referenciaComecou_))
                    estado_ = Estado::Desistiu;
                referenciaComecou_ = true;
                break;
            case Estado::Desistiu:
                break;
        }
    }

    void Referencia(Estado retorno) {
        retorno_ = retorno;
        referenciaComecou_ = false;
        estado_ = Estado::Referencia;
    }

    Modo modo_ = Modo::Indefinido;
    Estado estado_ = Estado::Texto;
    Estado retorno_ = Estado::Texto;
    std::vector<std::pair<std::string, int>> pilha_;  // the open elements' local names and lines
    std::string nome_;  // of the tag being read; the start of a "<!" construct
    unsigned aspas_ = 0, anterior_ = 0;
    unsigned char primeiro_ = 0;  // the first byte of a unit not yet whole
    int hifens_ = 0;
    int bom_ = 0;       // bytes of the UTF-8 byte order mark seen
    bool referenciaComecou_ = false;
    bool comecou_ = false, raizFechada_ = false;
    bool declaracao_ = false;  // the construct begun by the last '<' is the first content of the text
    int linha_ = 1;
    long long unidades_ = 0, caracteres_ = 0;  // of the current line, so far
    long long bytes_ = 0;                      // bytes fed
    long long byte_ = -1;                      // the first byte of the character being read
    long long ultimoCaractere_ = -1;           // the first byte of the last character begun
    int faltam_ = 0;                           // bytes of UTF-8 it still lacks
    bool altoSemPar_ = false;                  // it is the first half of a UTF-16 surrogate pair
    Lugar inicio_, fim_;
};

// ---- the parser ----------------------------------------------------------------------------------------

// libxml2's push parser fed the text, building the tree as the reader does (the tree's own limits, such as the
// depth of the elements, are judged alike) and letting each element go once it ends: memory stays that of the
// elements open. Until it is told that the text ended it waits for the rest of what the text stops inside, so
// a fault it finds meanwhile lies before the end. Every message raised while it lives (those of the encoding
// too, which may name no parser) comes here.
class SemFim {
  public:
    explicit SemFim(int opcoes) : opcoes_(opcoes) {
        funcaoAnterior_ = xmlStructuredError;
        dadosAnteriores_ = xmlStructuredErrorContext;
        xmlSetStructuredErrorFunc(this, &SemFim::Recebe);
        xmlSAXVersion(&sax_, 2);
        sax_.endElementNs = &SemFim::FimDeElemento;
        sax_.serror = &SemFim::RecebeDoParser;
    }
    ~SemFim() {
        if (ctxt_ != nullptr) {
            xmlFreeDoc(ctxt_->myDoc);
            xmlFreeParserCtxt(ctxt_);
        }
        xmlSetStructuredErrorFunc(dadosAnteriores_, funcaoAnterior_);
    }
    SemFim(const SemFim&) = delete;
    SemFim& operator=(const SemFim&) = delete;

    // Feeds the next bytes; false once the text is found not well-formed.
    bool Alimenta(const char* dados, size_t n) {
        if (ctxt_ == nullptr && n > 0) {
            // The first bytes tell the encoding.
            size_t primeiros = std::min<size_t>(n, 4);
            ctxt_ = xmlCreatePushParserCtxt(&sax_, nullptr, dados, static_cast<int>(primeiros), nullptr);
            if (ctxt_ == nullptr) throw std::bad_alloc();
            ctxt_->_private = this;
            xmlCtxtUseOptions(ctxt_, opcoes_);
            dados += primeiros;
            n -= primeiros;
        }
        if (n > 0 && !falhou_) xmlParseChunk(ctxt_, dados, static_cast<int>(n), 0);
        Relanca();
        return !falhou_ && (ctxt_ == nullptr || ctxt_->wellFormed);
    }

    // The text ended: the parser reads what it held back. Its messages from then on, in order.
    std::vector<FalhaDeLeitura> Termina() {
        if (ctxt_ == nullptr) return {};
        utf8_ = ctxt_->input == nullptr || ctxt_->input->buf == nullptr || ctxt_->input->buf->encoder == nullptr;
        terminando_ = true;
        xmlParseChunk(ctxt_, nullptr, 0, 1);
        Relanca();
        return std::move(falhas_);
    }

    // The text is read as UTF-8 (no conversion): its columns count UTF-8 characters, else bytes.
    bool Utf8() const { return utf8_; }

  private:
    static void Recebe(void* dados, xmlErrorPtr e) noexcept {
        auto* self = static_cast<SemFim*>(dados);
        if (e == nullptr || e->level == XML_ERR_WARNING) return;
        self->falhou_ = true;
        if (!self->terminando_ || self->erro_) return;
        try {
            FalhaDeLeitura f;
            f.codigo = e->code;
            f.linha = e->line;
            f.coluna = e->int2;
            if (e->ctxt != nullptr && (e->domain == XML_FROM_PARSER || e->domain == XML_FROM_NAMESPACE))
                f.byte = xmlByteConsumed(static_cast<xmlParserCtxtPtr>(e->ctxt));
            f.causa = e->message ? e->message : "";
            self->falhas_.push_back(std::move(f));
        } catch (...) {
            self->erro_ = std::current_exception();
        }
    }
    static void RecebeDoParser(void* ctxt, xmlErrorPtr e) noexcept {
        Recebe(static_cast<xmlParserCtxtPtr>(ctxt)->_private, e);
    }
    static void FimDeElemento(void* dados, const xmlChar* local, const xmlChar* prefixo,
                              const xmlChar* uri) noexcept {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(dados);
        xmlSAX2EndElementNs(ctxt, local, prefixo, uri);
        // Everything inside the element now current has ended.
        if (xmlNodePtr pai = ctxt->node)
            while (xmlNodePtr filho = pai->children) {
                xmlUnlinkNode(filho);
                xmlFreeNode(filho);
            }
    }
    void Relanca() {
        if (erro_) std::rethrow_exception(std::exchange(erro_, nullptr));
    }

    int opcoes_;
    xmlSAXHandler sax_{};
    xmlParserCtxtPtr ctxt_ = nullptr;
    bool falhou_ = false, terminando_ = false, utf8_ = true;
    std::vector<FalhaDeLeitura> falhas_;
    std::exception_ptr erro_;
    xmlStructuredErrorFunc funcaoAnterior_;
    void* dadosAnteriores_;
};

// The construct a parser's message says never closes.
Marcacao::Construcao NaoFecha(int codigo) {
    switch (codigo) {
        case XML_ERR_COMMENT_NOT_FINISHED: return Marcacao::Construcao::Comentario;
        case XML_ERR_CDATA_NOT_FINISHED: return Marcacao::Construcao::Cdata;
        case XML_ERR_PI_NOT_FINISHED: return Marcacao::Construcao::Instrucao;
        default: return Marcacao::Construcao::Nenhuma;
    }
}

// A message the parser gave, once told that the text ended, because the text ends where it does: the document
// ended, or the parser stood in the construct the text stops inside (from `corte` on: its '<' or '&', or the
// last character when the bytes stop inside it, or the text's end), except for an attribute given twice, which
// no cut makes, and a double hyphen in a comment that is not made by the text's last two characters (the start
// of a "-->" cut; an ASCII character takes `largura` bytes).
bool DoCorte(const FalhaDeLeitura& f, long long corte, long long fim, int largura) {
    if (f.codigo == XML_ERR_DOCUMENT_END || f.byte < 0) return true;
    if (f.codigo == XML_ERR_HYPHEN_IN_COMMENT) return f.byte + 2 * largura >= fim;
    return f.byte >= corte && f.codigo != XML_ERR_ATTRIBUTE_REDEFINED;
}

}  // namespace

bool FALHA_NO_FIM(int codigo, long long byte, long long ultimoMenor) {
    return codigo == XML_ERR_DOCUMENT_END || byte < 0 || byte >= ultimoMenor;
}

struct LeituraDoFim::Estado {
    explicit Estado(int opcoes) : semFim(opcoes) {}
    Marcacao marcacao;
    SemFim semFim;
    bool falhou = false;
};

LeituraDoFim::LeituraDoFim(int opcoes) : e_(std::make_unique<Estado>(opcoes)) {}
LeituraDoFim::~LeituraDoFim() = default;

bool LeituraDoFim::Alimenta(std::string_view pedaco) {
    if (e_->falhou) return false;
    e_->marcacao.Alimenta(pedaco);
    e_->falhou = e_->marcacao.Desistiu() || !e_->semFim.Alimenta(pedaco.data(), pedaco.size());
    return !e_->falhou;
}

LeituraDoFim::Veredito LeituraDoFim::Termina() {
    Veredito v;
    Marcacao& m = e_->marcacao;
    m.Termina();
    if (e_->falhou || m.Desistiu()) return v;
    const std::vector<FalhaDeLeitura> falhas = e_->semFim.Termina();

    // Columns count characters, as libxml2's do; bytes in a single-byte encoding.
    const bool porCaracteres = m.Utf16() || e_->semFim.Utf8();
    auto coluna = [&](const Marcacao::Lugar& l) {
        return static_cast<int>(std::min<long long>(porCaracteres ? l.colunaCaracteres : l.colunaUnidades, INT_MAX));
    };
    const Marcacao::Construcao dentro = m.Dentro();
    const Marcacao::Lugar inicio = m.InicioDoCorte();
    const Marcacao::Lugar& fim = m.Fim();
    const long long cortado = m.CaractereCortado(e_->semFim.Utf8());
    const long long corte = inicio.byte >= 0 ? inicio.byte : cortado >= 0 ? cortado : fim.byte;
    auto noInicio = [&](FalhaDeLeitura f) {
        f.linha = inicio.linha;
        f.coluna = coluna(inicio);
        f.byte = inicio.byte;
        return f;
    };

    bool construcao = false;
    for (const FalhaDeLeitura& f : falhas) {
        if (dentro != Marcacao::Construcao::Nenhuma && NaoFecha(f.codigo) == dentro) {
            if (!construcao) v.mensagens.push_back(noInicio(f));
            construcao = true;
        } else if (!DoCorte(f, corte, fim.byte, m.Utf16() ? 2 : 1)) {
            v.mensagens.push_back(f);  // a fault in what the parser held back
        }
    }
    // The push parser says no more of a CDATA section than that the document ended.
    if (dentro == Marcacao::Construcao::Cdata && !construcao) {
        v.mensagens.push_back(noInicio({XML_ERR_CDATA_NOT_FINISHED, 0, 0, -1, "CData section not finished"}));
        construcao = true;
    }
    if (m.Cortado()) {
        FalhaDeLeitura f;
        f.codigo = XML_ERR_TAG_NOT_FINISHED;
        f.linha = fim.linha;
        f.coluna = coluna(fim);
        f.byte = fim.byte;
        const auto* aberto = m.Aberto();
        f.causa = aberto == nullptr ? kFimAntesDaRaiz
                                    : "Premature end of data in tag " + aberto->first + " line " +
                                          std::to_string(aberto->second);
        v.mensagens.push_back(std::move(f));
    }
    v.decidido = construcao || m.Cortado();
    v.corte = inicio.byte;
    return v;
}

}  // namespace xmlview
