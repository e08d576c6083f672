#include "platform/fb/Connection.h"

#include <dlfcn.h>
#include <firebird/Interface.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

using namespace Firebird;

namespace fb {

// ---------------------------------------------------------------------------------------------------------
// The client library, loaded once per name.

class Client {
  public:
    IMaster* master = nullptr;
    IUtil* util = nullptr;
    IProvider* provider = nullptr;

    static Client& Load(const std::string& name);
};

namespace {

std::string LibraryFileName(const std::string& name) {
    // The installation files name the Windows client library; here the platform's own client stands for it.
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "fbclient.dll" || lower == "gds32.dll") return "libfbclient.so.2";
    return name;
}

std::vector<intptr_t> CodesOf(const intptr_t* v) {
    std::vector<intptr_t> codes;
    if (!v) return codes;
    while (*v != isc_arg_end) {
        intptr_t tag = *v++;
        if (tag == isc_arg_gds) {
            codes.push_back(*v++);
        } else if (tag == isc_arg_cstring) {
            v += 2;
        } else {
            v += 1;
        }
    }
    return codes;
}

// The client library catches SIGINT and SIGTERM and closes every attachment, but the program would go on
// without its database. We note the request so that the program ends through its own event loop as well.
// (Whether the library hears a signal at all depends on the start order of its signal thread: see
// EndRequested.)
std::atomic<bool> g_endRequested{false};
// Set for good once the client library began to close everything on a signal: from then on it may unload the
// engine at any moment, and a call that reaches a handle of the engine (even a release) can jump into code
// that is gone. Handles are then dropped without a call; the process is ending.
std::atomic<bool> g_clientDown{false};
std::atomic<bool> g_clientFinished{false};  // the client library's closing came to its last step
std::atomic<pid_t> g_closingThread{0};      // the client library's own thread that closes everything

int OnClientShutdown(const int reason, const int mask, void*) {
    if (reason == fb_shutrsn_signal) {
        // Asked whether it may close everything: the program ends on this signal whatever the answer.
        if (mask & fb_shut_confirmation) g_endRequested = true;
        // Another party (the program's own way out) may refuse the closing when asked: only once it really
        // begins, on the client library's own thread, is the engine out of bounds. Marking it at the
        // question left a refused closing looking like a running one, and every close then waited for an
        // end that never came.
        if (mask & fb_shut_preproviders) {
            g_closingThread = gettid();
            g_clientDown = true;
        }
    }
    if (mask & fb_shut_finish) g_clientFinished = true;
    return 0;
}

// The closing thread still runs the client library's code after its last step (it unloads the engine then):
// the process may end only once that thread is gone.
bool ClosingThreadGone() {
    pid_t t = g_closingThread;
    if (t == 0 || t == gettid()) return true;
    return access(("/proc/self/task/" + std::to_string(t)).c_str(), F_OK) != 0;
}

bool Down() { return g_clientDown.load(std::memory_order_relaxed); }

}  // namespace

bool EndRequested() { return g_endRequested.exchange(false); }

bool WaitForClientShutdown(std::chrono::milliseconds timeout) {
    if (!Down()) return true;
    auto done = [] { return g_clientFinished && ClosingThreadGone(); };
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

Client& Client::Load(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, Client> clients;
    std::lock_guard lock(mutex);
    std::string file = LibraryFileName(name);
    auto it = clients.find(file);
    if (it != clients.end()) return it->second;

    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* why = dlerror();
        throw Error(
            "Não foi possível carregar a biblioteca do banco de dados " + name + ": " + (why ? why : ""), {},
            "load " + file);
    }
    using GetMaster = IMaster* (*)();
    auto get = reinterpret_cast<GetMaster>(dlsym(handle, "fb_get_master_interface"));
    if (!get) throw Error("A biblioteca " + name + " não é um cliente Firebird.", {}, "load " + file);
    using RegisterShutdown = ISC_STATUS (*)(ISC_STATUS*, FB_SHUTDOWN_CALLBACK, const int, void*);
    if (auto reg = reinterpret_cast<RegisterShutdown>(dlsym(handle, "fb_shutdown_callback"))) {
        ISC_STATUS status[20] = {};
        reg(status, OnClientShutdown, fb_shut_confirmation | fb_shut_preproviders | fb_shut_finish, nullptr);
    }
    Client c;
    c.master = get();
    c.util = c.master->getUtilInterface();
    c.provider = c.master->getDispatcher();
    return clients.emplace(file, c).first->second;
}

// ---------------------------------------------------------------------------------------------------------
// Status handling: every call goes through a checked status; a failure becomes fb::Error.

namespace {

bool ValidUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t k = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        if (k == 9 || i + k >= n) return false;
        for (size_t j = 1; j <= k; ++j)
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) return false;
        i += k + 1;
    }
    return true;
}

// Text between the program (UTF-8) and an attachment that talks ISO8859_1, whose 256 characters are the first
// 256 of Unicode.
std::string Latin1ToUtf8(const char* p, size_t n) {
    size_t altos = 0;
    for (size_t i = 0; i < n; ++i) altos += static_cast<unsigned char>(p[i]) >> 7;
    if (altos == 0) return std::string(p, n);
    std::string s;
    s.reserve(n + altos);
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

bool Utf8ToLatin1(const std::string& in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // Only the two-byte forms of U+0080..U+00FF have a place in ISO8859_1.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < in.size() &&
            (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3F));
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

class Status {
  public:
    explicit Status(Client& c) : client_(c), status_(c.master->getStatus()), wrap_(status_) {}
    ~Status() { status_->dispose(); }
    CheckStatusWrapper* operator&() { return &wrap_; }
    bool Failed() const { return (wrap_.getState() & IStatus::STATE_ERRORS) != 0; }
    void Check(const std::string& context) {
        if (!Failed()) return;
        char buffer[2048];
        client_.util->formatStatus(buffer, sizeof buffer, &wrap_);
        std::string text(buffer);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        // The client marks continuation lines with "-"; the text users and the translation see has none.
        for (size_t p = text.find("\n-"); p != std::string::npos; p = text.find("\n-", p + 1))
            text.erase(p + 1, 1);
        // An attachment that talks ISO8859_1 quotes names and values in it.
        if (!ValidUtf8(text)) text = Latin1ToUtf8(text.data(), text.size());
        auto codes = CodesOf(wrap_.getErrors());
        wrap_.clearException();
        throw Error(text, std::move(codes), context);
    }
    void Clear() { wrap_.clearException(); }

  private:
    Client& client_;
    IStatus* status_;
    CheckStatusWrapper wrap_;
};

bool IsLatin1Id(unsigned charset) { return (charset & 0xFF) == 21; }  // ISO8859_1

int BytesPerChar(unsigned charset) {
    switch (charset & 0xFF) {
        case 4:
            return 4;  // UTF8
        case 3:
            return 3;  // UNICODE_FSS
        default:
            return 1;
    }
}

// Cuts a CHAR value, padded to its byte length, back to its declared number of characters.
std::string CutToChars(const char* p, unsigned bytes, int chars) {
    std::string s(p, bytes);
    if (chars <= 0) return s;
    int count = 0;
    size_t i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == chars) break;
            ++count;
        }
    }
    s.resize(i);
    return s;
}

// latin1: the attachment talks ISO8859_1 (names come in it).
std::vector<Column> DescribeColumns(Client& c, IMessageMetadata* meta, bool latin1) {
    std::vector<Column> cols;
    if (!meta) return cols;
    Status st(c);
    // Each answer is checked before the next call: a later call that succeeds would wipe an earlier failure,
    // and a failed name comes back as a null pointer.
    auto num = [&](auto v) {
        st.Check("describe");
        return v;
    };
    auto text = [&](const char* p) {
        st.Check("describe");
        if (!p) return std::string();
        return latin1 ? Latin1ToUtf8(p, std::strlen(p)) : std::string(p);
    };
    unsigned n = num(meta->getCount(&st));
    for (unsigned i = 0; i < n; ++i) {
        Column col;
        col.name = text(meta->getAlias(&st, i));
        col.field = text(meta->getField(&st, i));
        col.relation = text(meta->getRelation(&st, i));
        unsigned type = num(meta->getType(&st, i)) & ~1u;
        int scale = -num(meta->getScale(&st, i));
        unsigned length = num(meta->getLength(&st, i));
        col.nullable = num(meta->isNullable(&st, i));
        int subType = num(meta->getSubType(&st, i));
        unsigned charset = num(meta->getCharSet(&st, i));
        col.scale = scale > 0 ? scale : 0;
        switch (type) {
            case SQL_SHORT:
                col.type = ColumnType::SmallInt;
                break;
            case SQL_LONG:
                col.type = ColumnType::Integer;
                break;
            case SQL_INT64:
                col.type = ColumnType::BigInt;
                break;
            case SQL_FLOAT:
                col.type = ColumnType::Float;
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                col.type = ColumnType::Double;
                break;
            case SQL_TEXT:
                col.type = ColumnType::Char;
                col.length = static_cast<int>(length) / BytesPerChar(charset);
                break;
            case SQL_VARYING:
                col.type = ColumnType::VarChar;
                col.length = static_cast<int>(length) / BytesPerChar(charset);
                break;
            case SQL_TYPE_DATE:
                col.type = ColumnType::Date;
                break;
            case SQL_TYPE_TIME:
                col.type = ColumnType::Time;
                break;
            case SQL_TIMESTAMP:
                col.type = ColumnType::Timestamp;
                break;
            case SQL_BLOB:
                col.type = subType == 1 ? ColumnType::TextBlob : ColumnType::BinaryBlob;
                break;
            case SQL_BOOLEAN:
                col.type = ColumnType::Boolean;
                break;
            default:
                col.type = ColumnType::Null;
                break;
        }
        cols.push_back(std::move(col));
    }
    return cols;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// What is open on an attachment

// The client library frees the transactions, statements and cursors of an attachment with it: a handle kept
// past the detach points at freed memory. Everything opened on an attachment therefore registers with the
// attachment's link, and closing the attachment closes them first (cursors, then statements, then
// transactions), whatever fails on the way; the objects stay, without their handles, and refuse further use.
struct Resource {
    enum Rank { CursorRank, StatementRank, TransactionRank };
    virtual ~Resource() = default;
    virtual void Lose() noexcept = 0;  // releases the handle because the attachment or transaction goes
    // Of a cursor: the transaction and the statement it was opened with.
    virtual ITransaction* Owner() const { return nullptr; }
    virtual IStatement* Source() const { return nullptr; }
};

struct Link {
    Client* client = nullptr;
    IAttachment* att = nullptr;  // null once closed
    std::string database;
    int dialect = 3;
    std::string charset;  // the attachment's
    bool latin1 = false;  // it talks ISO8859_1: this layer converts text to and from UTF-8
    std::unordered_set<Resource*> open[3];

    // The statement's text as the attachment reads it.
    std::string SqlText(const std::string& sql) const {
        if (!latin1) return sql;
        std::string out;
        if (!Utf8ToLatin1(sql, out))
            throw Error("O comando contém caracteres que o banco de dados não representa.", {}, sql);
        return out;
    }

    void Add(Resource* r, Resource::Rank rank) { open[rank].insert(r); }
    // Cursors end with their transaction (the engine closes them on commit and rollback) and with their
    // statement.
    void LoseCursorsOf(ITransaction* tra, IStatement* stmt = nullptr) noexcept {
        std::vector<Resource*> gone;
        for (Resource* r : open[Resource::CursorRank])
            if ((tra && r->Owner() == tra) || (stmt && r->Source() == stmt)) gone.push_back(r);
        for (Resource* r : gone) {
            open[Resource::CursorRank].erase(r);
            r->Lose();
        }
    }
    void Remove(Resource* r, Resource::Rank rank) { open[rank].erase(r); }
    void LoseAll() noexcept {
        for (auto& set : open) {
            std::vector<Resource*> all(set.begin(), set.end());
            set.clear();
            for (Resource* r : all) r->Lose();
        }
    }
};

namespace {
[[noreturn]] void Closed(const std::string& context) {
    if (Down())
        throw Error("O programa está sendo encerrado: a conexão com o banco de dados foi fechada.", {},
                    context);
    throw Error("A conexão com o banco de dados não está aberta.", {}, context);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Attachment

struct Attachment::Impl {
    std::shared_ptr<Link> link = std::make_shared<Link>();
};

Attachment::Attachment() : d_(std::make_unique<Impl>()) {}
Attachment::~Attachment() {
    if (!d_ || !d_->link->att) return;
    try {
        Close();
    } catch (...) {
    }
}
Attachment::Attachment(Attachment&&) noexcept = default;
Attachment& Attachment::operator=(Attachment&& o) noexcept {
    if (this != &o) {
        Attachment old(std::move(*this));
        d_ = std::move(o.d_);
    }
    return *this;
}

namespace {
IXpbBuilder* BuildDpb(Client& c, const ConnectParams& p, const CreateParams* create) {
    Status st(c);
    IXpbBuilder* dpb = c.util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    st.Check("dpb");
    auto check = [&] {
        if (!st.Failed()) return;
        dpb->dispose();
        st.Check("dpb");
    };
    if (!p.user.empty()) dpb->insertString(&st, isc_dpb_user_name, p.user.c_str()), check();
    if (!p.password.empty()) dpb->insertString(&st, isc_dpb_password, p.password.c_str()), check();
    dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.c_str()), check();
    if (!p.role.empty()) dpb->insertString(&st, isc_dpb_sql_role_name, p.role.c_str()), check();
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialect), check();
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, create->pageSize), check();
        dpb->insertString(&st, isc_dpb_set_db_charset, create->defaultCharset.c_str()), check();
        dpb->insertInt(&st, isc_dpb_force_write, create->forcedWrites ? 1 : 0), check();
    }
    return dpb;
}

IAttachment* Open(const ConnectParams& p, const CreateParams* create) {
    Client& c = Client::Load(p.clientLibrary);
    // An engine that is closing on a signal takes no new attachment (trying one can crash inside it).
    if (Down()) Closed("attach " + p.database);
    IXpbBuilder* dpb = BuildDpb(c, p, create);
    Status st(c);
    unsigned len = dpb->getBufferLength(&st);
    const unsigned char* buf = st.Failed() ? nullptr : dpb->getBuffer(&st);
    if (st.Failed()) {
        dpb->dispose();
        st.Check("dpb");
    }
    IAttachment* att = create ? c.provider->createDatabase(&st, p.database.c_str(), len, buf)
                              : c.provider->attachDatabase(&st, p.database.c_str(), len, buf);
    dpb->dispose();
    st.Check((create ? "create database " : "attach ") + p.database);
    return att;
}
}  // namespace

namespace {
bool IsLatin1(const std::string& charset) { return charset == "ISO8859_1" || charset == "LATIN1"; }
}  // namespace

Attachment Attachment::Connect(const ConnectParams& params) {
    if (params.charset == kDatabaseCharset) {
        // Text in the database's own set costs the engine nothing to send; in another set it transliterates
        // every value, and a text blob costs it far more than its reading. The set is known only once
        // attached: a database of another set is attached again with UTF8.
        ConnectParams p = params;
        p.charset = "ISO8859_1";
        Attachment a = Connect(p);
        Transaction t = a.Start(Access::ReadOnly);
        Statement q = a.Prepare(t, "SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE");
        Cursor c = q.Open(t);
        std::vector<Value> row;
        bool own = c.Fetch(row) && !row.empty() && std::holds_alternative<std::string>(row[0]) &&
                   IsLatin1(std::get<std::string>(row[0]));
        c.Close();
        t.Commit();
        if (own) return a;
        a.Close();
        p.charset = "UTF8";
        return Connect(p);
    }
    Attachment a;
    Link& l = *a.d_->link;
    l.client = &Client::Load(params.clientLibrary);
    l.att = Open(params, nullptr);
    l.database = params.database;
    l.dialect = params.dialect;
    l.charset = params.charset;
    l.latin1 = IsLatin1(params.charset);
    return a;
}

Attachment Attachment::Create(const ConnectParams& params, const CreateParams& create) {
    ConnectParams p = params;
    if (p.charset == kDatabaseCharset) p.charset = IsLatin1(create.defaultCharset) ? "ISO8859_1" : "UTF8";
    Attachment a;
    Link& l = *a.d_->link;
    l.client = &Client::Load(p.clientLibrary);
    l.att = Open(p, &create);
    l.database = p.database;
    l.dialect = p.dialect;
    l.charset = p.charset;
    l.latin1 = IsLatin1(p.charset);
    return a;
}

bool Attachment::IsOpen() const { return d_ && d_->link->att && !Down(); }
const std::string& Attachment::Charset() const { return d_->link->charset; }
IAttachment* Attachment::Raw() const { return d_ ? d_->link->att : nullptr; }
Client& Attachment::ClientLibrary() const { return *d_->link->client; }

void Attachment::Close() {
    if (!d_ || !d_->link->att) return;
    Link& l = *d_->link;
    l.LoseAll();
    if (Down()) {
        // The client library closes the attachment itself; the process ends once it is done.
        l.att = nullptr;
        WaitForClientShutdown(std::chrono::seconds(10));
        return;
    }
    IAttachment* att = l.att;
    l.att = nullptr;  // released whatever happens below: a second close must not detach it again
    try {
        Status st(*l.client);
        att->detach(&st);
        if (st.Failed()) {
            // A connection the server already dropped cannot be detached; our side is released all the same.
            att->release();
            st.Check("detach " + l.database);
        }
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        // The client library has exception types of its own, which no caller expects: the failure goes on as
        // ours.
        throw Error("A biblioteca do banco de dados falhou ao fechar a conexão.", {}, "detach " + l.database);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Transaction

struct Transaction::Impl : Resource {
    std::shared_ptr<Link> link;
    ITransaction* tra = nullptr;

    void Lose() noexcept override { End(false); }
    // Ends the transaction without throwing; the cursors opened in it go first.
    void End(bool unregister) noexcept;
    ~Impl() override { End(true); }
};

Transaction::Transaction() : d_(std::make_unique<Impl>()) {}
Transaction::~Transaction() = default;
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&& o) noexcept {
    if (this != &o) {
        if (d_) RollbackQuietly();
        d_ = std::move(o.d_);
    }
    return *this;
}

Transaction Attachment::Start(Access access) {
    if (!IsOpen()) Closed("start transaction");
    static const unsigned char write[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                          isc_tpb_rec_version, isc_tpb_wait};
    static const unsigned char read[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                         isc_tpb_rec_version, isc_tpb_wait};
    const unsigned char* tpb = access == Access::ReadOnly ? read : write;
    Link& l = *d_->link;
    Status st(*l.client);
    ITransaction* tra = l.att->startTransaction(&st, sizeof write, tpb);
    st.Check("start transaction");
    Transaction t;
    t.d_->link = d_->link;
    t.d_->tra = tra;
    l.Add(t.d_.get(), Resource::TransactionRank);
    return t;
}

bool Transaction::Active() const { return d_ && d_->tra; }
ITransaction* Transaction::Raw() const { return d_ ? d_->tra : nullptr; }

void Transaction::Commit() {
    if (!Active()) throw Error("Nenhuma transação ativa para confirmar.", {}, "commit");
    if (Down()) Closed("commit");
    auto& x = *d_;
    x.link->LoseCursorsOf(x.tra);
    Status st(*x.link->client);
    x.tra->commit(&st);
    if (st.Failed()) st.Check("commit");  // the transaction stays open: the caller rolls it back
    x.tra = nullptr;
    x.link->Remove(&x, Resource::TransactionRank);
}

void Transaction::Rollback() {
    if (!Active()) return;
    if (Down()) {
        d_->End(true);
        return;
    }
    auto& x = *d_;
    x.link->LoseCursorsOf(x.tra);
    Status st(*x.link->client);
    x.tra->rollback(&st);
    if (st.Failed()) x.tra->release();
    x.tra = nullptr;
    x.link->Remove(&x, Resource::TransactionRank);
    st.Check("rollback");
}

void Transaction::RollbackQuietly() noexcept {
    if (d_) d_->End(true);
}

void Transaction::Impl::End(bool unregister) noexcept {
    if (unregister && link) link->Remove(this, TransactionRank);
    if (!tra) return;
    link->LoseCursorsOf(tra);
    if (!Down()) {  // the client library rolls back everything itself
        try {
            Status st(*link->client);
            tra->rollback(&st);
            if (st.Failed()) tra->release();
        } catch (...) {
        }
    }
    tra = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Reading and writing message buffers

namespace {

struct Field {
    unsigned type = 0;  // without the nullable bit
    int subType = 0;
    unsigned length = 0;
    int scale = 0;  // Firebird's (negative for decimals)
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

std::vector<Field> Layout(Client& c, IMessageMetadata* meta) {
    std::vector<Field> fields;
    if (!meta) return fields;
    Status st(c);
    auto num = [&](auto v) {
        st.Check("message layout");
        return v;
    };
    unsigned n = num(meta->getCount(&st));
    for (unsigned i = 0; i < n; ++i) {
        Field f;
        f.type = num(meta->getType(&st, i)) & ~1u;
        f.subType = num(meta->getSubType(&st, i));
        f.length = num(meta->getLength(&st, i));
        f.scale = num(meta->getScale(&st, i));
        f.charset = num(meta->getCharSet(&st, i));
        f.offset = num(meta->getOffset(&st, i));
        f.nullOffset = num(meta->getNullOffset(&st, i));
        fields.push_back(f);
    }
    return fields;
}

std::string ReadBlob(Client& c, IAttachment* att, ITransaction* tra, ISC_QUAD id) {
    Status st(c);
    IBlob* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    st.Check("open blob");
    std::string data;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
            data.append(chunk, got);
            continue;
        }
        if (r == IStatus::RESULT_NO_DATA) break;
        blob->release();
        st.Check("read blob");
        break;
    }
    blob->close(&st);
    if (st.Failed()) blob->release();
    return data;
}

ISC_QUAD WriteBlob(Client& c, IAttachment* att, ITransaction* tra, const std::string& data) {
    Status st(c);
    ISC_QUAD id{};
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    st.Check("create blob");
    // A failure is reported as it happened; the blob is then cancelled with a status of its own, so that the
    // cancel can neither wipe the error nor leave the loop writing to a blob that no longer exists.
    auto fail = [&](const char* what) {
        try {
            st.Check(what);
        } catch (...) {
            Status quiet(c);
            blob->cancel(&quiet);
            if (quiet.Failed()) blob->release();
            throw;
        }
    };
    size_t pos = 0;
    while (pos < data.size()) {
        unsigned n = static_cast<unsigned>(std::min<size_t>(32768, data.size() - pos));
        blob->putSegment(&st, n, data.data() + pos);
        if (st.Failed()) fail("write blob");
        pos += n;
    }
    blob->close(&st);
    if (st.Failed()) fail("close blob");
    return id;
}

// latin1: the attachment talks ISO8859_1; text described in that set is converted to UTF-8 (text of no set,
// NONE, comes as it is stored, as it does through a UTF8 attachment).
Value Decode(Client& c, IAttachment* att, ITransaction* tra, const Field& f, const unsigned char* buf,
             bool latin1) {
    if (*reinterpret_cast<const short*>(buf + f.nullOffset)) return Null{};
    const unsigned char* p = buf + f.offset;
    auto scaled = [&](int64_t v) -> Value {
        if (f.scale < 0) return Decimal{v, -f.scale};
        if (f.scale > 0) return v * Pow10(f.scale);
        return v;
    };
    switch (f.type) {
        case SQL_SHORT:
            return scaled(*reinterpret_cast<const int16_t*>(p));
        case SQL_LONG:
            return scaled(*reinterpret_cast<const int32_t*>(p));
        case SQL_INT64:
            return scaled(*reinterpret_cast<const int64_t*>(p));
        case SQL_FLOAT:
            return static_cast<double>(*reinterpret_cast<const float*>(p));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return *reinterpret_cast<const double*>(p);
        case SQL_TEXT:
            if ((f.charset & 0xFF) == 1)
                return Bytes{std::string(reinterpret_cast<const char*>(p), f.length)};
            if (latin1 && IsLatin1Id(f.charset))
                return Latin1ToUtf8(reinterpret_cast<const char*>(p), f.length);
            return CutToChars(reinterpret_cast<const char*>(p), f.length,
                              static_cast<int>(f.length) / BytesPerChar(f.charset));
        case SQL_VARYING: {
            uint16_t n = *reinterpret_cast<const uint16_t*>(p);
            if (latin1 && IsLatin1Id(f.charset)) return Latin1ToUtf8(reinterpret_cast<const char*>(p + 2), n);
            std::string s(reinterpret_cast<const char*>(p + 2), n);
            if ((f.charset & 0xFF) == 1) return Bytes{std::move(s)};
            return s;
        }
        case SQL_TYPE_DATE: {
            unsigned y, m, d;
            c.util->decodeDate(*reinterpret_cast<const ISC_DATE*>(p), &y, &m, &d);
            return Date{int(y), int(m), int(d)};
        }
        case SQL_TYPE_TIME: {
            unsigned h, mi, s, fr;
            c.util->decodeTime(*reinterpret_cast<const ISC_TIME*>(p), &h, &mi, &s, &fr);
            return Time{int(h), int(mi), int(s), int(fr)};
        }
        case SQL_TIMESTAMP: {
            auto ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
            unsigned y, m, d, h, mi, s, fr;
            c.util->decodeDate(ts->timestamp_date, &y, &m, &d);
            c.util->decodeTime(ts->timestamp_time, &h, &mi, &s, &fr);
            return Timestamp{{int(y), int(m), int(d)}, int(h), int(mi), int(s), int(fr)};
        }
        case SQL_BLOB: {
            std::string data = ReadBlob(c, att, tra, *reinterpret_cast<const ISC_QUAD*>(p));
            if (f.subType == 1)
                return latin1 && IsLatin1Id(f.charset) ? Latin1ToUtf8(data.data(), data.size()) : data;
            return Bytes{std::move(data)};
        }
        case SQL_BOOLEAN:
            return *p != 0;
        default:
            return Null{};
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Statement

struct Statement::Impl : Resource {
    std::shared_ptr<Link> link;
    Client* client = nullptr;
    IStatement* stmt = nullptr;
    std::string sql;
    unsigned type = 0;
    IMessageMetadata* inMeta = nullptr;   // as the server describes the parameters
    IMessageMetadata* outMeta = nullptr;  // as the server describes the columns
    std::vector<Column> params, columns;
    std::vector<std::string> relationAliases;
    bool aliasesRead = false;
    std::vector<Field> outFields;
    std::vector<Field> inFields;  // the parameters as the server describes them
    std::vector<Value> values;    // bound values
    std::vector<Value> outputs;
    std::vector<unsigned char> outBuffer;

    // The message actually sent: parameter types follow the bound values (the server converts).
    IMessageMetadata* sendMeta = nullptr;
    std::vector<unsigned> sendSignature;
    std::vector<Field> sendFields;
    std::vector<unsigned char> sendBuffer;

    void Free() noexcept {
        if (!stmt) return;
        link->LoseCursorsOf(nullptr, stmt);
        if (!Down()) {
            try {
                Status st(*client);
                stmt->free(&st);
                if (st.Failed()) stmt->release();
            } catch (...) {
            }
        }
        stmt = nullptr;
    }
    void Lose() noexcept override { Free(); }
    void CheckUsable() const {
        if (!stmt || Down()) Closed(sql);
    }
    ~Impl() override {
        if (link) link->Remove(this, StatementRank);
        Free();
        if (Down()) return;  // the descriptions are the engine's objects too
        try {
            if (sendMeta) sendMeta->release();
            if (inMeta) inMeta->release();
            if (outMeta) outMeta->release();
        } catch (...) {
            // A destructor lets nothing through, of whatever type.
        }
    }

    // How a value travels: the SQL type we send it as, its length and scale.
    struct Wire {
        unsigned type;
        unsigned length;
        int scale;
        unsigned charset;
        int subType;
    };

    Wire WireOf(size_t i, ITransaction*) {
        const Field& in = inFields[i];
        unsigned declared = in.type;
        Wire w{declared, in.length, in.scale, in.charset, in.subType};
        const Value& v = values[i];
        if (std::holds_alternative<Null>(v)) return w;
        if (declared == SQL_BLOB) {
            w.length = sizeof(ISC_QUAD);
            // The program's text goes as UTF-8 whatever the attachment's set: the engine stores it as it
            // stores it from a UTF8 attachment.
            if (w.subType == 1 && std::holds_alternative<std::string>(v)) w.charset = 4;
            return w;
        }
        if (std::holds_alternative<int64_t>(v)) return {SQL_INT64, 8, 0, 0, 0};
        if (auto d = std::get_if<Decimal>(&v)) return {SQL_INT64, 8, -d->scale, 0, 0};
        if (std::holds_alternative<double>(v)) return {SQL_DOUBLE, 8, 0, 0, 0};
        if (auto s = std::get_if<std::string>(&v)) {
            unsigned n = 64;
            while (n < s->size()) n *= 2;
            return {SQL_VARYING, n, 0, 4, 0};
        }
        if (auto b = std::get_if<Bytes>(&v)) {
            unsigned n = 64;
            while (n < b->data.size()) n *= 2;
            return {SQL_VARYING, n, 0, 1, 0};
        }
        if (std::holds_alternative<Date>(v)) return {SQL_TYPE_DATE, sizeof(ISC_DATE), 0, 0, 0};
        if (std::holds_alternative<Time>(v)) return {SQL_TYPE_TIME, sizeof(ISC_TIME), 0, 0, 0};
        if (std::holds_alternative<Timestamp>(v)) return {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0, 0, 0};
        if (std::holds_alternative<bool>(v)) {
            if (declared == SQL_BOOLEAN) return {SQL_BOOLEAN, 1, 0, 0, 0};
            return {SQL_SHORT, 2, 0, 0, 0};
        }
        return w;
    }

    std::vector<Wire> wires;          // scratch of PrepareMessage, kept to spare an allocation per execution
    std::vector<unsigned> signature;  // likewise

    void PrepareMessage(ITransaction* tra) {
        if (params.empty()) return;
        wires.clear();
        signature.clear();
        for (size_t i = 0; i < values.size(); ++i) {
            Wire w = WireOf(i, tra);
            wires.push_back(w);
            signature.insert(signature.end(), {w.type, w.length, static_cast<unsigned>(w.scale), w.charset});
        }
        if (!sendMeta || signature != sendSignature) BuildSendMessage();
        std::fill(sendBuffer.begin(), sendBuffer.end(), 0);
        for (size_t i = 0; i < values.size(); ++i) Encode(i, tra);
    }

    void BuildSendMessage() {
        const std::string context = "parameters of " + sql;
        Status st(*client);
        IMetadataBuilder* b = inMeta->getBuilder(&st);
        st.Check(context);
        auto check = [&] {
            if (!st.Failed()) return;
            b->release();
            st.Check(context);
        };
        for (unsigned i = 0; i < wires.size(); ++i) {
            b->setType(&st, i, wires[i].type | 1u), check();
            b->setLength(&st, i, wires[i].length), check();
            b->setScale(&st, i, wires[i].scale), check();
            if (wires[i].type == SQL_VARYING || wires[i].type == SQL_TEXT || wires[i].type == SQL_BLOB)
                b->setCharSet(&st, i, wires[i].charset), check();
            if (wires[i].type == SQL_BLOB) b->setSubType(&st, i, wires[i].subType), check();
        }
        IMessageMetadata* m = b->getMetadata(&st);
        check();
        b->release();
        if (sendMeta) sendMeta->release();
        sendMeta = m;
        sendSignature = signature;
        sendFields.clear();
        sendBuffer.clear();
        sendFields = Layout(*client, sendMeta);
        unsigned len = sendMeta->getMessageLength(&st);
        st.Check(context);
        sendBuffer.assign(len, 0);
    }

    void Encode(size_t i, ITransaction* tra) {
        const Field& f = sendFields[i];
        unsigned char* p = sendBuffer.data() + f.offset;
        short* null = reinterpret_cast<short*>(sendBuffer.data() + f.nullOffset);
        const Value& v = values[i];
        *null = 0;
        if (std::holds_alternative<Null>(v)) {
            *null = -1;
            return;
        }
        switch (f.type) {
            case SQL_BLOB: {
                std::string data;
                if (auto s = std::get_if<std::string>(&v))
                    data = *s;
                else if (auto b = std::get_if<Bytes>(&v))
                    data = b->data;
                else
                    throw Error("Valor inválido para um campo BLOB.", {}, sql);
                *reinterpret_cast<ISC_QUAD*>(p) = WriteBlob(*client, link->att, tra, data);
                return;
            }
            case SQL_INT64:
                if (auto d = std::get_if<Decimal>(&v))
                    *reinterpret_cast<int64_t*>(p) = d->units;
                else
                    *reinterpret_cast<int64_t*>(p) = std::get<int64_t>(v);
                return;
            case SQL_DOUBLE:
                *reinterpret_cast<double*>(p) = std::get<double>(v);
                return;
            case SQL_VARYING: {
                const std::string& s =
                    std::holds_alternative<Bytes>(v) ? std::get<Bytes>(v).data : std::get<std::string>(v);
                *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(s.size());
                std::memcpy(p + 2, s.data(), s.size());
                return;
            }
            case SQL_TYPE_DATE: {
                auto& d = std::get<Date>(v);
                *reinterpret_cast<ISC_DATE*>(p) = client->util->encodeDate(d.year, d.month, d.day);
                return;
            }
            case SQL_TYPE_TIME: {
                auto& t = std::get<Time>(v);
                *reinterpret_cast<ISC_TIME*>(p) =
                    client->util->encodeTime(t.hour, t.minute, t.second, t.fraction);
                return;
            }
            case SQL_TIMESTAMP: {
                auto& t = std::get<Timestamp>(v);
                auto ts = reinterpret_cast<ISC_TIMESTAMP*>(p);
                ts->timestamp_date = client->util->encodeDate(t.date.year, t.date.month, t.date.day);
                ts->timestamp_time = client->util->encodeTime(t.hour, t.minute, t.second, t.fraction);
                return;
            }
            case SQL_BOOLEAN:
                *p = std::get<bool>(v) ? 1 : 0;
                return;
            case SQL_SHORT:
                *reinterpret_cast<int16_t*>(p) = std::get<bool>(v) ? 1 : 0;
                return;
            default:
                throw Error("Tipo de parâmetro não suportado.", {}, sql);
        }
    }
};

Statement::Statement() : d_(std::make_unique<Impl>()) {}
Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;

Statement Attachment::Prepare(Transaction& tra, const std::string& sql) {
    if (!IsOpen()) Closed(sql);
    Link& l = *d_->link;
    Client& c = *l.client;
    Status st(c);
    Statement s;
    auto& x = *s.d_;
    x.link = d_->link;
    x.client = &c;
    x.sql = sql;
    const std::string text = l.SqlText(sql);
    x.stmt = l.att->prepare(&st, tra.Raw(), static_cast<unsigned>(text.size()), text.c_str(), l.dialect,
                            IStatement::PREPARE_PREFETCH_METADATA);
    st.Check(sql);
    l.Add(&x, Resource::StatementRank);
    x.type = x.stmt->getType(&st);
    st.Check(sql);
    x.inMeta = x.stmt->getInputMetadata(&st);
    st.Check(sql);
    x.outMeta = x.stmt->getOutputMetadata(&st);
    st.Check(sql);
    x.params = DescribeColumns(c, x.inMeta, l.latin1);
    x.columns = DescribeColumns(c, x.outMeta, l.latin1);
    x.outFields = Layout(c, x.outMeta);
    x.inFields = Layout(c, x.inMeta);
    x.values.assign(x.params.size(), Null{});
    return s;
}

void Attachment::Execute(Transaction& tra, const std::string& sql) {
    if (!IsOpen()) Closed(sql);
    Link& l = *d_->link;
    Status st(*l.client);
    const std::string text = l.SqlText(sql);
    l.att->execute(&st, tra.Raw(), static_cast<unsigned>(text.size()), text.c_str(), l.dialect, nullptr,
                   nullptr, nullptr, nullptr);
    st.Check(sql);
}

size_t Statement::ParamCount() const { return d_->params.size(); }
const std::vector<Column>& Statement::Params() const { return d_->params; }
const std::vector<Column>& Statement::Columns() const { return d_->columns; }
bool Statement::IsSelect() const {
    return d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd;
}
const std::string& Statement::Sql() const { return d_->sql; }
const std::vector<Value>& Statement::Outputs() const { return d_->outputs; }

const std::vector<std::string>& Statement::RelationAliases() {
    auto& x = *d_;
    if (x.aliasesRead) return x.relationAliases;
    x.CheckUsable();
    // The old describe items carry the table's alias, which the column metadata of the object API does not.
    const unsigned char items[] = {isc_info_sql_select, isc_info_sql_describe_vars, isc_info_sql_sqlda_seq,
                                   isc_info_sql_relation_alias, isc_info_sql_describe_end};
    std::vector<unsigned char> buffer(256 + 64 * x.columns.size());
    Status st(*x.client);
    x.stmt->getInfo(&st, sizeof items, items, static_cast<unsigned>(buffer.size()), buffer.data());
    st.Check(x.sql);
    std::vector<std::string> aliases(x.columns.size());
    auto number = [](const unsigned char* p, int len) {
        unsigned v = 0;
        for (int i = len - 1; i >= 0; --i) v = (v << 8) | p[i];  // little-endian, as the server sends it
        return v;
    };
    size_t column = 0;
    const unsigned char* p = buffer.data();
    const unsigned char* end = p + buffer.size();
    while (p < end && *p != isc_info_end) {
        unsigned char item = *p++;
        if (item == isc_info_truncated) throw Error("Descrição do comando truncada.", {}, x.sql);
        if (item == isc_info_sql_select || item == isc_info_sql_describe_end) continue;
        if (p + 2 > end) break;
        unsigned len = number(p, 2);
        p += 2;
        if (item == isc_info_sql_describe_vars) {
            p += len;  // the count, which the metadata already gave
            continue;
        }
        if (p + len > end) break;
        if (item == isc_info_sql_sqlda_seq)
            column = number(p, static_cast<int>(len)) - 1;
        else if (item == isc_info_sql_relation_alias && column < aliases.size())
            aliases[column].assign(reinterpret_cast<const char*>(p), len);
        p += len;
    }
    x.relationAliases = std::move(aliases);
    x.aliasesRead = true;
    return x.relationAliases;
}

std::string Statement::DetailedPlan() {
    auto& x = *d_;
    x.CheckUsable();
    Status st(*x.client);
    const char* plan = x.stmt->getPlan(&st, true);
    st.Check(x.sql);
    return plan ? plan : "";
}

void Statement::Bind(size_t i, const Value& v) {
    if (i >= d_->values.size()) throw Error("Parâmetro inexistente.", {}, d_->sql);
    d_->values[i] = v;
}

void Statement::BindAll(const std::vector<Value>& values) {
    if (values.size() != d_->values.size())
        throw Error("Número de parâmetros diferente do comando.", {}, d_->sql);
    d_->values = values;
}

void Statement::ClearBindings() { std::fill(d_->values.begin(), d_->values.end(), Value{Null{}}); }

int64_t Statement::Execute(Transaction& tra) {
    auto& x = *d_;
    x.CheckUsable();
    if (!tra.Active()) throw Error("Nenhuma transação ativa.", {}, x.sql);
    x.PrepareMessage(tra.Raw());
    Status st(*x.client);
    IMessageMetadata* outMeta = nullptr;
    if (!x.columns.empty() && !IsSelect()) {
        outMeta = x.outMeta;
        unsigned len = outMeta->getMessageLength(&st);
        st.Check(x.sql);
        x.outBuffer.assign(len, 0);
    }
    x.stmt->execute(&st, tra.Raw(), x.sendMeta, x.sendMeta ? x.sendBuffer.data() : nullptr, outMeta,
                    outMeta ? x.outBuffer.data() : nullptr);
    st.Check(x.sql);
    x.outputs.clear();
    if (outMeta) {
        for (auto& f : x.outFields)
            x.outputs.push_back(
                Decode(*x.client, x.link->att, tra.Raw(), f, x.outBuffer.data(), x.link->latin1));
    }
    ISC_UINT64 n = x.stmt->getAffectedRecords(&st);
    st.Check(x.sql);
    return static_cast<int64_t>(n);
}

// ---------------------------------------------------------------------------------------------------------
// Cursor

struct Cursor::Impl : Resource {
    std::shared_ptr<Link> link;
    Client* client = nullptr;
    ITransaction* tra = nullptr;
    IStatement* stmt = nullptr;
    IResultSet* rs = nullptr;
    bool lost =
        false;  // closed by the end of its transaction, statement or attachment, not by reading to the end
    std::vector<Field> fields;
    std::vector<unsigned char> buffer;
    std::string sql;

    void Release() noexcept {
        if (!rs) return;
        if (!Down()) {
            try {
                Status st(*client);
                rs->close(&st);
                if (st.Failed()) rs->release();
            } catch (...) {
            }
        }
        rs = nullptr;
    }
    void Close() noexcept {
        if (link) link->Remove(this, CursorRank);
        Release();
    }
    void Lose() noexcept override {
        Release();
        lost = true;
    }
    ITransaction* Owner() const override { return tra; }
    IStatement* Source() const override { return stmt; }
    ~Impl() override { Close(); }
};

Cursor::Cursor() : d_(std::make_unique<Impl>()) {}
Cursor::~Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;

Cursor Statement::Open(Transaction& tra) {
    auto& x = *d_;
    x.CheckUsable();
    if (!tra.Active()) throw Error("Nenhuma transação ativa.", {}, x.sql);
    x.PrepareMessage(tra.Raw());
    Status st(*x.client);
    Cursor c;
    c.d_->link = x.link;
    c.d_->client = x.client;
    c.d_->tra = tra.Raw();
    c.d_->sql = x.sql;
    c.d_->stmt = x.stmt;
    c.d_->fields = x.outFields;
    unsigned len = x.outMeta ? x.outMeta->getMessageLength(&st) : 0;
    st.Check(x.sql);
    c.d_->buffer.assign(len, 0);
    c.d_->rs = x.stmt->openCursor(&st, tra.Raw(), x.sendMeta, x.sendMeta ? x.sendBuffer.data() : nullptr,
                                  x.outMeta, 0);
    st.Check(x.sql);
    x.link->Add(c.d_.get(), Resource::CursorRank);
    return c;
}

bool Cursor::Fetch(std::vector<Value>& row) {
    auto& x = *d_;
    if (x.rs && Down()) {
        x.Close();
        x.lost = true;
    }
    if (!x.rs) {
        if (x.lost)
            throw Error(
                "A leitura foi interrompida: a transação ou a conexão com o banco de dados foi encerrada.",
                {}, x.sql);
        return false;
    }
    Status st(*x.client);
    int r = x.rs->fetchNext(&st, x.buffer.data());
    if (r == IStatus::RESULT_NO_DATA) {
        x.Close();
        return false;
    }
    st.Check(x.sql);
    row.resize(x.fields.size());
    for (size_t i = 0; i < x.fields.size(); ++i)
        row[i] = Decode(*x.client, x.link->att, x.tra, x.fields[i], x.buffer.data(), x.link->latin1);
    return true;
}

void Cursor::Close() { d_->Close(); }

}  // namespace fb
