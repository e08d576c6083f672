// Closing a connection while datasets still hold its cursors and statements: every path of the program's
// exit and reconnection, with a forward-only scan open.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ibase.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Values.h"

using namespace data;

namespace {

class CloseTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        file_ = dir_->Str() + "/c.fdb";
        fixtures::CreateDatabase(file_).Close();
        Database db;
        db.Params = fixtures::Params(file_);
        for (int i = 1; i <= 50; ++i)
            db.Execute("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', :O, 'X')",
                       {{"O", std::to_string(10 + i)}});
    }
    static void TearDownTestSuite() { delete dir_; }
    static fixtures::TempDir* dir_;
    static std::string file_;
};
fixtures::TempDir* CloseTest::dir_;
std::string CloseTest::file_;

// A forward-only scan that has read its first row and still has rows to read.
void OpenScan(DataSet& ds) {
    ds.SetUnidirectional(true);
    ds.SetCommandText("SELECT ORGAO, NOME FROM TABORGAO ORDER BY ORGAO");
    ds.Open();
    ds.Next();
    ASSERT_FALSE(ds.Eof());
}

TEST_F(CloseTest, ConnectionClosedBeforeItsDatasets) {
    // The data module's order on the way out: the connection closes first, the datasets go afterwards.
    struct Step {
        const char* name;
        bool closeDataSetFirst, reopen;
    } steps[] = {{"dataset destroyed after the close", false, false},
                 {"dataset closed after the close", true, false},
                 {"connection reopened, dataset read again", true, true}};
    for (auto& s : steps) {
        SCOPED_TRACE(s.name);
        Database db;
        db.Params = fixtures::Params(file_);
        auto ds = std::make_unique<DataSet>("QrGeral", &db);
        OpenScan(*ds);
        db.Close();
        // The rest of the scan is gone with the connection: reading on is an error, never a silent end.
        EXPECT_THROW(ds->Next(), std::exception);
        if (s.closeDataSetFirst) ds->Close();
        if (s.reopen) {
            db.Open();
            ds->Open();
            int n = 0;
            for (; !ds->Eof(); ds->Next()) ++n;
            EXPECT_EQ(n, 50);
        }
        ds.reset();
    }
}

TEST_F(CloseTest, ConnectionDestroyedBeforeItsDatasets) {
    auto db = std::make_unique<Database>();
    db->Params = fixtures::Params(file_);
    DataSet scan("QrGeral", db.get());
    OpenScan(scan);
    DataSet buffered("CdsAux", db.get());
    buffered.SetCommandText("SELECT * FROM TABORGAO");
    buffered.Open();
    db->StartTransaction();
    db.reset();
    EXPECT_EQ(buffered.RecordCount(), 50);  // rows already read stay readable
}

}  // namespace

namespace {

// The client library's answer to SIGTERM comes from a thread of its own, which is not always there: started
// before its semaphore is set, it ends at once when it runs first (as it does when the machine is busy), and
// a signal then never reaches the library. The tests therefore make the library's answer themselves, with the
// call its thread makes (fb_shutdown with the signal as the reason), and the program never counts on it.
using FbShutdown = int (*)(unsigned int, const int);
FbShutdown ShutdownDoCliente() { return reinterpret_cast<FbShutdown>(dlsym(RTLD_DEFAULT, "fb_shutdown")); }

// The client library answers SIGTERM by closing every attachment of the process; the program then leaves
// through its own loop and closes its connection as usual. Run in a child process: after the signal the
// client library accepts no new attachment.
TEST_F(CloseTest, SignalToEndThenTheNormalClose) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(300);  // a close that hangs fails the test instead of stopping the suite
            Database db;
            db.Params = fixtures::Params(file_);
            DataSet ds("QrGeral", &db);
            OpenScan(ds);
            FbShutdown shutdown = ShutdownDoCliente();
            if (!shutdown) std::_Exit(32);
            // The signal's answer, on a thread of its own as the library gives it.
            std::thread(shutdown, 10000u, fb_shutrsn_signal).detach();
            // Generous: on a loaded machine the closing thread may wait long for its turn.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            bool asked = false;
            while (!(asked = fb::EndRequested()) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            bool gone = false;  // the client library closes the attachments on a thread of its own
            while (asked && !gone && std::chrono::steady_clock::now() < deadline) {
                try {
                    db.Scalar("SELECT 1 FROM RDB$DATABASE");
                    std::this_thread::yield();
                } catch (const std::exception&) {
                    gone = true;
                }
            }
            bool stopped = false;
            try {
                while (!ds.Eof()) ds.Next();
            } catch (const std::exception&) {
                stopped = true;
            }
            try {
                db.Close();
            } catch (const std::exception&) {
            }
            ds.Close();
            bool finished = fb::WaitForClientShutdown(std::chrono::seconds(120));
            // Out without the static destructors and the at-exit handlers, which the client library's own
            // closing has done the work of: its threads may still be ending, and a leak check at exit that
            // stops every thread of the process can fall over them.
            // What went wrong, if anything, is told by the bits of the exit code.
            std::_Exit((asked ? 0 : 1) | (gone ? 0 : 2) | (stopped ? 0 : 4) | (finished ? 0 : 8));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// The program's way out refuses the client library's own closing on a signal (it closes its connections
// itself): the connection then stays usable, closes at once, and nothing waits for a closing that never
// began.
int Recusa(const int motivo, const int, void*) { return motivo == fb_shutrsn_signal ? 1 : 0; }

TEST_F(CloseTest, SignalWhoseClosingIsRefusedLeavesTheConnectionToTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(300);
            Database db;
            db.Params = fixtures::Params(file_);
            db.Open();
            using Registra = ISC_STATUS (*)(ISC_STATUS*, FB_SHUTDOWN_CALLBACK, const int, void*);
            auto registra = reinterpret_cast<Registra>(dlsym(RTLD_DEFAULT, "fb_shutdown_callback"));
            ISC_STATUS status[20] = {};
            if (registra) registra(status, Recusa, fb_shut_confirmation, nullptr);
            FbShutdown shutdown = ShutdownDoCliente();
            if (!shutdown) std::_Exit(32);
            // The signal's answer asks before it closes anything: refused, it returns at once and closes
            // nothing.
            bool refused = shutdown(10000u, fb_shutrsn_signal) != 0;
            bool asked = fb::EndRequested();
            bool notClosing = refused && fb::WaitForClientShutdown(std::chrono::milliseconds(0));
            bool usable = false;
            try {
                usable = data::ToInteger(db.Scalar("SELECT COUNT(*) FROM TABORGAO")) == 50;
            } catch (const std::exception&) {
            }
            bool closed = false;
            try {
                db.Close();
                closed = !db.Connected();
            } catch (const std::exception&) {
            }
            std::exit((registra ? 0 : 1) | (asked ? 0 : 2) | (notClosing ? 0 : 4) | (usable ? 0 : 8) |
                      (closed ? 0 : 16));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
