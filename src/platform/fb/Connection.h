// A thin layer over the Firebird 3 object API: attachments, transactions, prepared statements, cursors.
//
// A local path attaches through the embedded engine; "server:path" goes to a server. The client library is
// loaded by name at run time (the installation's DLL setting); "fbclient.dll", the name the installation
// files carry, means this platform's own client library.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Error.h"
#include "Value.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace fb {

class Client;

// True once after the client library asked whether it may close everything on a signal (SIGINT, SIGTERM).
// Only a hint: the library hears signals through a thread of its own that is not always there (started before
// its semaphore is set, it ends at once when it runs first, as it does on a busy machine), so a signal may
// never reach it. The program catches the signals itself (app/Encerramento) and counts on nothing here.
bool EndRequested();
// After such a signal the client library closes everything on a thread of its own, unless someone refused it
// when asked: the process must not end before that thread is done and gone (ending under it crashes). Waits
// until it is (true), or until timeout; true at once when no closing began. Closing an attachment waits for
// it too.
bool WaitForClientShutdown(std::chrono::milliseconds timeout);

// The character set an attachment may be asked to talk in: the database's own, where this layer converts it
// to and from UTF-8 itself (ISO8859_1); a database of any other set is attached with UTF8.
inline const std::string kDatabaseCharset = "";

struct ConnectParams {
    std::string database;  // local path or "server:path"
    std::string user;
    std::string password;  // never logged, never part of an error text
    std::string clientLibrary = "fbclient.dll";
    std::string role = "RoleName";
    // The attachment's character set (kDatabaseCharset: the database's own). Whatever it is, the program's
    // text is UTF-8: statements, parameters, column values and names, text blobs.
    std::string charset = "UTF8";
    int dialect = 3;
};

struct CreateParams {
    int pageSize = 8192;
    std::string defaultCharset = "ISO8859_1";
    bool forcedWrites = true;  // every page written through to the disk (off: only for scratch databases)
};

enum class ColumnType {
    Null,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Double,
    Char,
    VarChar,
    Date,
    Time,
    Timestamp,
    TextBlob,
    BinaryBlob,
    Boolean
};

struct Column {
    std::string name;      // alias as the statement gives it (upper case unless quoted)
    std::string field;     // column of the table, when there is one
    std::string relation;  // table, when there is one
    ColumnType type = ColumnType::Null;
    int scale = 0;   // decimals of a scaled NUMERIC/DECIMAL (0 for plain integers)
    int length = 0;  // characters of CHAR/VARCHAR
    bool nullable = true;
};

class Transaction;
class Statement;

class Attachment {
  public:
    Attachment();
    ~Attachment();
    Attachment(Attachment&&) noexcept;
    Attachment& operator=(Attachment&&) noexcept;

    static Attachment Connect(const ConnectParams& params);
    static Attachment Create(const ConnectParams& params, const CreateParams& create = {});

    bool IsOpen() const;
    // The character set the attachment talks in ("UTF8", "ISO8859_1"...).
    const std::string& Charset() const;
    // Detaches. The cursors, statements and transactions still open on it are closed first, in that order
    // (a transaction is rolled back, never committed); they stay as objects that refuse further use, and a
    // cursor cut short reports an error on its next Fetch.
    void Close();

    // Read committed, record versions, wait on locks; read-write, or read-only for the readers (a read-only
    // transaction costs the server nothing to keep and cannot write by mistake).
    enum class Access { ReadWrite, ReadOnly };
    Transaction Start(Access access = Access::ReadWrite);
    Statement Prepare(Transaction& tra, const std::string& sql);
    // Runs a statement without parameters or results (DDL, for example).
    void Execute(Transaction& tra, const std::string& sql);

    Firebird::IAttachment* Raw() const;
    Client& ClientLibrary() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    friend class Transaction;
    friend class Statement;
};

// A scope object: rolled back on destruction unless committed.
class Transaction {
  public:
    Transaction();
    ~Transaction();
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;

    bool Active() const;
    void Commit();
    void Rollback();
    // Rolls back without throwing (used on the way out of a failure).
    void RollbackQuietly() noexcept;

    Firebird::ITransaction* Raw() const;

  private:
    friend class Attachment;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

class Cursor;

// A prepared statement with positional "?" parameters; prepare once, execute many times.
class Statement {
  public:
    Statement();
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;

    size_t ParamCount() const;
    const std::vector<Column>& Params() const;
    const std::vector<Column>& Columns() const;
    bool IsSelect() const;  // returns rows through a cursor
    const std::string& Sql() const;
    // The alias of each column's table in the statement, in column order ("" where the table has none or the
    // column comes from no table): what tells apart the two sides of a join of a table with itself. Asked of
    // the server at the first call.
    const std::vector<std::string>& RelationAliases();
    // The server's own account of how it runs the statement: a tree of "Select Expression" blocks, one per
    // query and sub-query, whose lines name each table read ("Table "T" as "A" ...").
    std::string DetailedPlan();

    // Binds parameter i (0-based). A value of another type is converted by the server as SQL does.
    void Bind(size_t i, const Value& v);
    void BindAll(const std::vector<Value>& values);
    void ClearBindings();

    // Non-select statements; EXECUTE PROCEDURE leaves its output row in Outputs().
    // Returns the number of rows the statement changed (0 where that does not apply).
    int64_t Execute(Transaction& tra);
    const std::vector<Value>& Outputs() const;

    Cursor Open(Transaction& tra);

  private:
    friend class Attachment;
    friend class Cursor;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

class Cursor {
  public:
    Cursor();
    ~Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;

    // Fills row with the next row's values; false at the end (the cursor is then closed). A cursor whose
    // transaction, statement or attachment ended before its end throws fb::Error.
    bool Fetch(std::vector<Value>& row);
    void Close();

  private:
    friend class Statement;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace fb
