/*
 * Support for benchmark runs: it parses the options, builds or reuses a database per scale, reads
 * the process counters, digests output files and times bare disk and Firebird work as a floor.
 * PREPARA_ESCALA leaves a filled database and an untouched copy of it, the model; RESTAURA puts
 * that copy back and empties the output folder, so each run can start from the same state. The
 * digests let the files of two runs be compared by name and content. GRAVA_COM_FSYNC and
 * LeituraCrua do the plain writing and reading, the latter through the client library's own
 * interfaces.
 */
#include "Medida.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <firebird/Interface.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace bench {

double Segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

// Linux gives ru_maxrss in KiB, hence the division by 1024. It is the high-water mark of the whole
// process and doesn't fall, so a small scale measured after a large one still shows the large
// one's peak.
double PicoMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// User plus system time of all the process's threads since it started; the cost of one step is the
// difference between two calls.
double CpuSegundos() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The arguments pasta and mes are the defaults. Own options are tried first, then the caller's
// `outra`, then the scale names; `outra` gets i by reference so that it can step over a value it
// consumes. An unknown word ends the process with status 2.
Opcoes LE_OPCOES(int argc, char** argv, const std::string& pasta, int mes,
                 const std::function<bool(int& i, int argc, char** argv)>& outra) {
    Opcoes o;
    o.pasta = pasta;
    o.mes = mes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc)
            o.pasta = argv[++i];
        else if (a == "--mes" && i + 1 < argc)
            o.mes = std::atoi(argv[++i]);
        else if (a == "--novo")
            o.novo = true;
        else if (outra && outra(i, argc, argv))
            continue;
        else if (const Escala* e = ESCALA(a))
            o.escalas.push_back(e);
        else {
            std::fprintf(stderr, "escala desconhecida: %s\n", a.c_str());
            std::exit(2);
        }
    }
    // Tested after the loop, so it covers the caller's default too. Text that isn't a number
    // becomes 0 through atoi and is refused here.
    if (o.mes < 1 || o.mes > 14) {
        std::fprintf(stderr, "mês fora de 1 a 14\n");
        std::exit(2);
    }
    // No scale named means all of them. The options hold pointers to the elements of ESCALAS(),
    // not copies.
    if (o.escalas.empty())
        for (const Escala& e : ESCALAS()) o.escalas.push_back(&e);
    return o;
}

// Reuses an earlier installation when its model exists. In that case lancamentos stays the scale's
// nominal figure and geracao isn't set here; after a generation both come from the Resumo.
ExercicioDaEscala PREPARA_ESCALA(const std::string& pasta, const Escala& escala, int ano, bool novo) {
    ExercicioDaEscala e;
    std::string raiz = pasta + "/" + escala.nome;
    e.inst = LOCAL_INSTALACAO(raiz, ano);
    e.modelo = e.inst.base + ".modelo";
    e.lancamentos = escala.lancamentos;
    // The model is the sign of a finished generation: it is copied only after CRIA_INSTALACAO
    // returns, so a generation that threw leaves none and the next call starts again from an empty
    // folder.
    if (novo || !fs::exists(e.modelo)) {
        fs::remove_all(raiz);
        Resumo r;
        e.inst = CRIA_INSTALACAO(raiz, escala, ano, &r);
        fs::copy_file(e.inst.base, e.modelo, fs::copy_options::overwrite_existing);
        e.geracao = r.segundos;
        e.lancamentos = r.lancamentos;
    }
    return e;
}

// Replaces the database as a plain file, so nothing may be attached to it during the call. The
// output folder is recreated empty, which keeps files of an earlier run out of DIGESTOS.
void RESTAURA(const ExercicioDaEscala& e) {
    fs::copy_file(e.modelo, e.inst.base, fs::copy_options::overwrite_existing);
    fs::remove_all(e.inst.saida);
    fs::create_directories(e.inst.saida);
}

// ---- SHA-256 (FIPS 180-4), enough to tell two runs' files apart

namespace {

// Incremental hash: Atualiza may be called with pieces of any size, and Hex closes the
// computation. Hex feeds the padding through the same state, so an object serves for one digest
// only.
class Sha256 {
  public:
    void Atualiza(const unsigned char* p, size_t n) {
        total_ += n;
        while (n > 0) {
            // Takes what still fits in the block. With usado_ at 60 and n = 10, k is 4, the full
            // block is compressed, and the other 6 bytes start the next one.
            size_t k = std::min(n, sizeof bloco_ - usado_);
            std::memcpy(bloco_ + usado_, p, k);
            usado_ += k;
            p += k;
            n -= k;
            if (usado_ == sizeof bloco_) {
                Comprime(bloco_);
                usado_ = 0;
            }
        }
    }
    std::string Hex() {
        // The length in bits must be taken before the padding, because Atualiza adds the padding
        // bytes to total_ as well.
        uint64_t bits = total_ * 8;
        unsigned char um = 0x80, zero = 0;
        // The mark 0x80, then zeros up to position 56, leave 8 bytes for the length. A 3-byte
        // message gets the mark and 52 zeros; one that leaves usado_ at 60 fills that block with
        // the mark and 3 zeros and needs 56 more in another.
        Atualiza(&um, 1);
        while (usado_ != 56) Atualiza(&zero, 1);
        unsigned char fim[8];
        // Most significant byte first: for 24 bits the last byte is 0x18 and the others 0.
        for (int i = 0; i < 8; ++i) fim[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        Atualiza(fim, 8);
        std::string s;
        char b[9];
        for (uint32_t v : h_) {
            std::snprintf(b, sizeof b, "%08x", v);
            s += b;
        }
        return s;
    }

  private:
    // n must stay between 1 and 31, since a shift by 32 is undefined for a 32-bit value.
    static uint32_t Rot(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
    void Comprime(const unsigned char* b) {
        static const uint32_t K[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        uint32_t w[64];
        // Words are read big-endian whatever the machine's order: bytes 61 62 63 80 (hex) give
        // 0x61626380.
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(b[4 * i]) << 24 | uint32_t(b[4 * i + 1]) << 16 | uint32_t(b[4 * i + 2]) << 8 |
                   uint32_t(b[4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = Rot(w[i - 15], 7) ^ Rot(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = Rot(w[i - 2], 17) ^ Rot(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on copies, since h_ must keep its old values until they are added at the
        // end. All sums rely on uint32_t wrapping modulo 2^32.
        uint32_t a = h_[0], bb = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            uint32_t t1 = h + (Rot(e, 6) ^ Rot(e, 11) ^ Rot(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
            uint32_t t2 = (Rot(a, 2) ^ Rot(a, 13) ^ Rot(a, 22)) + ((a & bb) ^ (a & c) ^ (bb & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = bb;
            bb = a;
            a = t1 + t2;
        }
        h_[0] += a, h_[1] += bb, h_[2] += c, h_[3] += d, h_[4] += e, h_[5] += f, h_[6] += g, h_[7] += h;
    }
    uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    unsigned char bloco_[64] = {};
    size_t usado_ = 0;
    uint64_t total_ = 0;
};

}  // namespace

std::string SHA256_ARQUIVO(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw std::runtime_error("não foi possível ler " + caminho);
    Sha256 h;
    std::vector<char> b(1 << 16);
    while (in) {
        // The last read usually comes up short and sets the stream's fail state, yet gcount still
        // tells how many bytes arrived, so they are hashed before the loop tests the stream. A
        // count of 0 changes nothing.
        in.read(b.data(), static_cast<std::streamsize>(b.size()));
        h.Atualiza(reinterpret_cast<const unsigned char*>(b.data()), static_cast<size_t>(in.gcount()));
    }
    return h.Hex();
}

// The first 16 hexadecimal digits are 64 bits, exactly what the result holds, so stoull can't
// overflow.
uint64_t PREFIXO_SHA256(const std::string& texto) {
    Sha256 h;
    h.Atualiza(reinterpret_cast<const unsigned char*>(texto.data()), texto.size());
    return std::stoull(h.Hex().substr(0, 16), nullptr, 16);
}

// Looks only at regular files directly in the folder, without descending into subfolders.
std::vector<std::pair<std::string, std::string>> DIGESTOS(const std::string& pasta) {
    std::vector<std::pair<std::string, std::string>> d;
    for (const auto& a : fs::directory_iterator(pasta))
        if (a.is_regular_file()) d.emplace_back(a.path().filename().string(), SHA256_ARQUIVO(a.path()));
    // Directory order is unspecified; sorting by name lets the lists of two runs be compared
    // element by element.
    std::sort(d.begin(), d.end());
    return d;
}

// Writes the given number of bytes, waits for the disk and deletes the file. An existing file of
// that name is truncated and lost.
void GRAVA_COM_FSYNC(const std::string& arquivo, int64_t bytes) {
    int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("não foi possível criar " + arquivo);
    std::string bloco(1 << 16, 'x');
    for (int64_t falta = bytes; falta > 0;) {
        // At most one 64 KiB block per call: 100000 bytes go as 65536 and then 34464.
        size_t n = static_cast<size_t>(std::min<int64_t>(falta, static_cast<int64_t>(bloco.size())));
        ssize_t w = ::write(fd, bloco.data(), n);
        if (w <= 0) {
            ::close(fd);
            throw std::runtime_error("falha ao gravar " + arquivo);
        }
        // write may accept less than asked, so only what it reports is deducted.
        falta -= w;
    }
    // The result is kept until the file is closed and removed, so a failed fsync leaves no file
    // behind.
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    fs::remove(arquivo);
    if (!ok) throw std::runtime_error("falha no fsync de " + arquivo);
}

// ---- the floor's reading through the Firebird object API

using namespace Firebird;

struct LeituraCrua::Impl {
    IMaster* master = nullptr;
    IUtil* util = nullptr;
    IStatus* status = nullptr;
    // Empty until the constructor has a status from the master interface; calls that take &st need
    // it set first.
    ThrowStatusWrapper st{nullptr};
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;

    // Turns the status vector into text, cut to the buffer's size, and puts the operation in
    // front. It needs util already set.
    [[noreturn]] void Falha(const FbException& e, const std::string& onde) {
        char b[1024];
        util->formatStatus(b, sizeof b, e.getStatus());
        throw std::runtime_error(onde + ": " + b);
    }
};

// Opens one attachment and one transaction that serve every Le until destruction. The client
// library is loaded at run time and stays loaded.
LeituraCrua::LeituraCrua(const fb::ConnectParams& programa) : d_(new Impl) {
    fb::ConnectParams p = programa;
    // The set the program's attachment settles on for this database.
    if (p.charset == fb::kDatabaseCharset) p.charset = fb::Attachment::Connect(p).Charset();
    void* lib = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) throw std::runtime_error("libfbclient.so.2 não carregou");
    auto get = reinterpret_cast<IMaster* (*)()>(dlsym(lib, "fb_get_master_interface"));
    if (!get) throw std::runtime_error("fb_get_master_interface ausente");
    d_->master = get();
    d_->util = d_->master->getUtilInterface();
    d_->status = d_->master->getStatus();
    // This wrapper makes a failing call throw FbException, which is why the calls below don't test
    // a status.
    d_->st = ThrowStatusWrapper(d_->status);
    try {
        IXpbBuilder* dpb = d_->util->getXpbBuilder(&d_->st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&d_->st, isc_dpb_user_name, p.user.c_str());
        if (!p.password.empty()) dpb->insertString(&d_->st, isc_dpb_password, p.password.c_str());
        dpb->insertString(&d_->st, isc_dpb_lc_ctype, p.charset.c_str());
        if (!p.role.empty()) dpb->insertString(&d_->st, isc_dpb_sql_role_name, p.role.c_str());
        IProvider* prov = d_->master->getDispatcher();
        d_->att = prov->attachDatabase(&d_->st, p.database.c_str(), dpb->getBufferLength(&d_->st),
                                       dpb->getBuffer(&d_->st));
        // Only now can the parameter block go: attachDatabase reads its buffer directly.
        dpb->dispose();
        prov->release();
        // Read-only and read committed with record versions: a query sees the last committed
        // version of a row and isn't held up by another transaction's uncommitted change.
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_wait};
        d_->tra = d_->att->startTransaction(&d_->st, sizeof tpb, tpb);
    } catch (const FbException& e) {
        d_->Falha(e, "attach " + p.database);
    }
}

LeituraCrua::~LeituraCrua() {
    // An exception leaving a destructor would end the program, so errors while closing are
    // swallowed. The status is disposed of last because st uses it in the calls here.
    try {
        if (d_->tra) d_->tra->commit(&d_->st);
        if (d_->att) d_->att->detach(&d_->st);
    } catch (...) {
    }
    d_->status->dispose();
    delete d_;
}

// Runs the query, fetches every row and reads its blobs to the end without decoding any column.
// Returns the row count; the blob sizes are added to `bytes`, which isn't reset here and so
// accumulates over calls.
int64_t LeituraCrua::Le(const std::string& sql, const std::vector<fb::Value>& parametros) {
    Impl& x = *d_;
    int64_t linhas = 0;
    try {
        // Length 0 tells Firebird that the text ends at its NUL; 3 is the SQL dialect.
        IStatement* stmt = x.att->prepare(&x.st, x.tra, 0, sql.c_str(), 3, 0);
        IMessageMetadata* in = stmt->getInputMetadata(&x.st);
        IMessageMetadata* out = stmt->getOutputMetadata(&x.st);
        std::vector<unsigned char> entrada(in->getMessageLength(&x.st));
        for (unsigned i = 0; i < in->getCount(&x.st); ++i) {
            unsigned char* p = entrada.data() + in->getOffset(&x.st, i);
            *reinterpret_cast<short*>(entrada.data() + in->getNullOffset(&x.st, i)) = 0;
            // Parameters go by position. Too few make at() throw, extra ones are ignored, and
            // since the null indicator is 0 for each, a null can't be passed.
            const fb::Value& v = parametros.at(i);
            // The lowest bit of a Firebird type code only says that the column is nullable: 497 is
            // SQL_LONG (496) with that bit, and both must reach the same case.
            switch (in->getType(&x.st, i) & ~1u) {
                case SQL_TYPE_DATE: {
                    const fb::Date& d = std::get<fb::Date>(v);
                    *reinterpret_cast<ISC_DATE*>(p) = x.util->encodeDate(d.year, d.month, d.day);
                    break;
                }
                case SQL_SHORT:
                    *reinterpret_cast<int16_t*>(p) = static_cast<int16_t>(std::get<int64_t>(v));
                    break;
                case SQL_LONG:
                    *reinterpret_cast<int32_t*>(p) = static_cast<int32_t>(std::get<int64_t>(v));
                    break;
                case SQL_INT64:
                    *reinterpret_cast<int64_t*>(p) = std::get<int64_t>(v);
                    break;
                // A varying value is a 16-bit length followed by the bytes, with no terminator.
                case SQL_VARYING: {
                    const std::string& s = std::get<std::string>(v);
                    *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(s.size());
                    std::memcpy(p + 2, s.data(), s.size());
                    break;
                }
                default:
                    throw std::runtime_error("tipo de parâmetro não previsto: " + sql);
            }
        }
        // Holds column indexes; the position within the row is looked up with getOffset.
        std::vector<unsigned> blobs;  // offsets of the blob columns
        for (unsigned i = 0; i < out->getCount(&x.st); ++i)
            if ((out->getType(&x.st, i) & ~1u) == SQL_BLOB) blobs.push_back(i);
        std::vector<unsigned char> linha(out->getMessageLength(&x.st));
        IResultSet* rs = stmt->openCursor(&x.st, x.tra, in, entrada.data(), out, 0);
        std::vector<char> pedaco(32768);  // a segment's length is 16 bits
        while (rs->fetchNext(&x.st, linha.data()) == IStatus::RESULT_OK) {
            ++linhas;
            for (unsigned i : blobs) {
                // A nonzero indicator means null, so there is no blob id to open.
                if (*reinterpret_cast<short*>(linha.data() + out->getNullOffset(&x.st, i))) continue;
                ISC_QUAD id = *reinterpret_cast<ISC_QUAD*>(linha.data() + out->getOffset(&x.st, i));
                IBlob* b = x.att->openBlob(&x.st, x.tra, &id, 0, nullptr);
                for (;;) {
                    unsigned n = 0;
                    int r = b->getSegment(&x.st, static_cast<unsigned>(pedaco.size()), pedaco.data(), &n);
                    // RESULT_SEGMENT means the segment was larger than the buffer and the rest
                    // comes with the next call, so its bytes count too. Any other result ends the
                    // blob.
                    if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
                    bytes += n;
                }
                b->close(&x.st);
            }
        }
        rs->close(&x.st);
        out->release();
        in->release();
        stmt->free(&x.st);
    } catch (const FbException& e) {
        x.Falha(e, sql);
    }
    return linhas;
}

}  // namespace bench
