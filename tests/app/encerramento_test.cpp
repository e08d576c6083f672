// The program as a process: asked to end by the system, it leaves through its own loop and exits cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fixtures/Amostra.h"
#include "fixtures/FixtureDb.h"

namespace {

TEST(Encerramento, SigtermClosesTheProgramAndItsDatabase) {
    fixtures::TempDir dir;
    std::string exe = dir.Str() + "/exe";
    std::string base = fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011);
    std::filesystem::copy_file(VAROZA_EXE, exe + "/varoza");

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl((exe + "/varoza").c_str(), "varoza", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Started when the database is in use: the main window is up after its start-up checks.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program did not end within 10 s of SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The database is free again: another process attaches to it.
    EXPECT_NO_THROW(fb::Attachment::Connect(fixtures::Params(base)).Close());
}

}  // namespace
