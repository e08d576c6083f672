// The program as a process on a virtual X server: however it is asked to end (its window closed, "Sair",
// SIGTERM, SIGHUP, the X server lost), with or without a modal box open, it ends within a few seconds by
// itself and leaves no attachment on the database. Two copies work on one database at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TelaX.h"
#include "fixtures/Amostra.h"
#include "fixtures/FixtureDb.h"
#include "platform/data/Values.h"

namespace {

using namespace std::chrono_literals;

// The main window's caption (the program's file exists, so its date and version follow).
const char* kPrincipal = "MÓDULO AUDESP(2011)";
// Generous: only a program that never ends waits this long, and a loaded machine starts one slowly.
constexpr auto kPrazo = 90s;

enum class Forma { JanelaFechada, Sair, Sigterm, Sighup, XPerdido };

struct Caso {
    const char* nome;
    Forma forma;
    bool caixa;  // a modal box open over the main window when the end is asked for
};

// A sample installation with the program beside its INI files, on a virtual X server of its own.
class Encerramento : public ::testing::TestWithParam<Caso> {
  protected:
    void SetUp() override {
        exe_ = dir_.Str() + "/exe";
        base_ = fixtures::CRIA_INSTALACAO_AMOSTRA(dir_.Str(), exe_, 2011);
        std::filesystem::copy_file(VAROZA_EXE, exe_ + "/varoza");
    }
    // Other processes' attachments to the database (the engine's monitoring sees every process).
    int64_t OutrasConexoes() {
        fb::Attachment att = fb::Attachment::Connect(fixtures::Params(base_));
        fb::Transaction t = att.Start();
        fb::Statement s =
            att.Prepare(t,
                        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                        "AND MON$SYSTEM_FLAG = 0");
        fb::Cursor c = s.Open(t);
        std::vector<fb::Value> linha;
        c.Fetch(linha);
        int64_t n = data::ToInteger(linha.at(0));
        c.Close();
        t.Commit();
        att.Close();
        return n;
    }
    void Executa(const std::string& sql) {
        fb::Attachment att = fb::Attachment::Connect(fixtures::Params(base_));
        fixtures::RunScript(att, sql);
        att.Close();
    }
    // The process ended by itself (not by a signal), and released the database.
    void ConfereFim(telax::Programa& p, bool saidaLimpa) {
        ASSERT_TRUE(telax::Espera([&] { return p.Terminou(); }, kPrazo)) << "the program did not end";
        ASSERT_TRUE(WIFEXITED(p.Status()))
            << "ended by signal " << (WIFSIGNALED(p.Status()) ? WTERMSIG(p.Status()) : 0);
        if (saidaLimpa) {
            EXPECT_EQ(WEXITSTATUS(p.Status()), 0);
        }
        EXPECT_EQ(OutrasConexoes(), 0);
    }

    fixtures::TempDir dir_;
    std::string exe_, base_;
};

TEST_P(Encerramento, TheProgramEndsAndReleasesTheDatabase) {
    const Caso& c = GetParam();
    // A first start after the planning cycle changed tells the user with a box over the main window.
    if (c.caixa) Executa("UPDATE CADCLI SET CICLO_PPA = 1;");
    telax::Xvfb x;
    auto cliente = std::make_unique<telax::Cliente>(x.Display());
    telax::Programa p(exe_ + "/varoza", x.Display());
    ASSERT_TRUE(telax::Espera(
        [&] { return !cliente->Janelas(c.caixa ? "Atenção" : kPrincipal).empty() || p.Terminou(); }, kPrazo))
        << "no window";
    ASSERT_FALSE(p.Terminou());
    EXPECT_EQ(OutrasConexoes(), 1);  // the program holds its database

    switch (c.forma) {
        case Forma::JanelaFechada: {
            // The first show's box comes before the main window reaches the screen: the close goes to the
            // window as created.
            auto j = cliente->Janelas(kPrincipal, !c.caixa);
            ASSERT_EQ(j.size(), 1u);
            cliente->PedeFechar(j[0]);
            break;
        }
        case Forma::Sair: {
            auto j = cliente->Janelas(kPrincipal);
            ASSERT_EQ(j.size(), 1u);
            // the bar is drawn once the window is shown: look until the button's text is there
            ASSERT_TRUE(telax::Espera([&] { return cliente->ClicaTextoClaroDoTopo(j[0]); }, kPrazo));
            break;
        }
        case Forma::Sigterm:
            ASSERT_EQ(kill(p.Pid(), SIGTERM), 0);
            break;
        case Forma::Sighup:
            ASSERT_EQ(kill(p.Pid(), SIGHUP), 0);
            break;
        case Forma::XPerdido:
            cliente.reset();
            x.Derruba();
            break;
    }
    ConfereFim(p, c.forma != Forma::XPerdido);
}

INSTANTIATE_TEST_SUITE_P(Formas, Encerramento,
                         ::testing::Values(Caso{"JanelaFechada", Forma::JanelaFechada, false},
                                           Caso{"Sair", Forma::Sair, false},
                                           Caso{"Sigterm", Forma::Sigterm, false},
                                           Caso{"Sighup", Forma::Sighup, false},
                                           Caso{"XPerdido", Forma::XPerdido, false},
                                           Caso{"JanelaFechadaComCaixa", Forma::JanelaFechada, true},
                                           Caso{"SigtermComCaixa", Forma::Sigterm, true},
                                           Caso{"SighupComCaixa", Forma::Sighup, true},
                                           Caso{"XPerdidoComCaixa", Forma::XPerdido, true}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The box that tells of a missing database, shown before any window: SIGTERM ends the program as well.
TEST(EncerramentoInicio, SigtermDuringTheStartUpBoxEndsTheProgram) {
    fixtures::TempDir dir;
    std::string exe = dir.Str() + "/exe";
    std::filesystem::remove(fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011));
    std::filesystem::copy_file(VAROZA_EXE, exe + "/varoza");
    telax::Xvfb x;
    telax::Cliente cliente(x.Display());
    telax::Programa p(exe + "/varoza", x.Display());
    ASSERT_TRUE(telax::Espera(
        [&] { return !cliente.Janelas("Erro na Base de Dados").empty() || p.Terminou(); }, kPrazo));
    ASSERT_FALSE(p.Terminou());
    ASSERT_EQ(kill(p.Pid(), SIGTERM), 0);
    ASSERT_TRUE(telax::Espera([&] { return p.Terminou(); }, kPrazo)) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(p.Status()));
}

// A second copy of the program opens the database the first one holds.
TEST(EncerramentoDuasCopias, ASecondCopyWorksOnTheSameDatabase) {
    fixtures::TempDir dir;
    std::string exe = dir.Str() + "/exe";
    fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011);
    std::filesystem::copy_file(VAROZA_EXE, exe + "/varoza");
    telax::Xvfb x;
    telax::Cliente cliente(x.Display());
    telax::Programa primeira(exe + "/varoza", x.Display());
    ASSERT_TRUE(telax::Espera([&] { return cliente.Janelas(kPrincipal).size() == 1; }, kPrazo));
    telax::Programa segunda(exe + "/varoza", x.Display());
    ASSERT_TRUE(
        telax::Espera([&] { return cliente.Janelas(kPrincipal).size() == 2 || segunda.Terminou(); }, kPrazo));
    EXPECT_TRUE(cliente.Janelas("Erro na Base de Dados").empty());
    EXPECT_FALSE(segunda.Terminou());
    for (telax::Programa* p : {&primeira, &segunda}) {
        ASSERT_EQ(kill(p->Pid(), SIGTERM), 0);
        ASSERT_TRUE(telax::Espera([&] { return p->Terminou(); }, kPrazo));
        EXPECT_TRUE(WIFEXITED(p->Status()) && WEXITSTATUS(p->Status()) == 0);
    }
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// A sample installation with the program beside its INI files.
struct Instalacao {
    Instalacao() {
        exe = dir.Str() + "/exe";
        base = fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011);
        std::filesystem::copy_file(VAROZA_EXE, exe + "/varoza");
    }
    fixtures::TempDir dir;
    std::string exe, base;
};

// The signal and the loss of the X server together, again and again: every copy ends by itself within 5 s,
// and a copy started meanwhile, on a screen of its own, gets its main window. The copy started in one try is
// the one ended in the next.
TEST(EncerramentoSinalEXPerdido, EveryCopyEndsWithinFiveSecondsAndTheNextOneStarts) {
    Instalacao inst;
    auto tela = std::make_unique<telax::Xvfb>();
    auto programa = std::make_unique<telax::Programa>(inst.exe + "/varoza", tela->Display());
    {
        telax::Cliente cliente(tela->Display());
        ASSERT_TRUE(telax::Espera([&] { return !cliente.Janelas(kPrincipal).empty() || programa->Terminou(); },
                                  kPrazo))
            << "no window";
        ASSERT_FALSE(programa->Terminou());
    }
    for (int tentativa = 1; tentativa <= 20; ++tentativa) {
        SCOPED_TRACE("try " + std::to_string(tentativa));
        ASSERT_EQ(kill(programa->Pid(), SIGTERM), 0);
        tela->Derruba();
        auto inicio = std::chrono::steady_clock::now();

        auto proximaTela = std::make_unique<telax::Xvfb>();
        auto proximo = std::make_unique<telax::Programa>(inst.exe + "/varoza", proximaTela->Display());

        auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(5s - (std::chrono::steady_clock::now() - inicio));
        ASSERT_TRUE(telax::Espera([&] { return programa->Terminou(); }, std::max(resta, 0ms)))
            << "the program did not end within 5 s";
        EXPECT_TRUE(WIFEXITED(programa->Status()))
            << "ended by signal " << (WIFSIGNALED(programa->Status()) ? WTERMSIG(programa->Status()) : 0);

        telax::Cliente cliente(proximaTela->Display());
        ASSERT_TRUE(telax::Espera([&] { return !cliente.Janelas(kPrincipal).empty() || proximo->Terminou(); },
                                  kPrazo))
            << "the copy started meanwhile shows no window";
        ASSERT_FALSE(proximo->Terminou());
        programa = std::move(proximo);
        tela = std::move(proximaTela);
    }
    ASSERT_EQ(kill(programa->Pid(), SIGTERM), 0);
    ASSERT_TRUE(telax::Espera([&] { return programa->Terminou(); }, kPrazo));
}

// The engine's lock files held by another process: the start shows that it waits, goes on once they are
// free, and can be ended meanwhile. The program runs on a lock folder of its own, so that holding its lock
// file keeps no other test's engine waiting.
TEST(EncerramentoEsperaBanco, AStartThatWaitsOnTheEngineSaysSoAndCanBeEnded) {
    Instalacao inst;
    const std::string travas = inst.dir.Str() + "/travas";
    std::filesystem::create_directories(travas);
    // The engine's machine-wide lock, taken in both the ways a process can take it.
    struct Trava {
        explicit Trava(const std::string& arquivo) {
            fd = open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            EXPECT_GE(fd, 0);
            EXPECT_EQ(flock(fd, LOCK_EX), 0);
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            EXPECT_EQ(fcntl(fd, F_SETLK, &l), 0);
        }
        ~Trava() { Solta(); }
        void Solta() {
            if (fd >= 0) close(fd);
            fd = -1;
        }
        int fd = -1;
    };
    const std::vector<std::pair<std::string, std::string>> ambiente = {{"FIREBIRD_LOCK", travas}};
    const char* kEspera = "Aguardando o banco de dados";

    for (bool encerra : {false, true}) {
        SCOPED_TRACE(encerra ? "ended while waiting" : "lock freed");
        Trava trava(travas + "/fb_init");
        telax::Xvfb x;
        telax::Cliente cliente(x.Display());
        telax::Programa p(inst.exe + "/varoza", x.Display(), ambiente);
        std::vector<unsigned long> janelas;
        ASSERT_TRUE(telax::Espera(
            [&] {
                janelas = cliente.Janelas(kEspera);
                return !janelas.empty() || p.Terminou();
            },
            kPrazo))
            << "no wait window";
        ASSERT_FALSE(p.Terminou());
        EXPECT_TRUE(cliente.Janelas(kPrincipal).empty());
        if (encerra) {
            cliente.PedeFechar(janelas[0]);
            ASSERT_TRUE(telax::Espera([&] { return p.Terminou(); }, 5s)) << "the program did not end";
            EXPECT_TRUE(WIFEXITED(p.Status()));
            continue;
        }
        trava.Solta();
        ASSERT_TRUE(telax::Espera([&] { return !cliente.Janelas(kPrincipal).empty() || p.Terminou(); }, kPrazo))
            << "no main window once the engine is free";
        ASSERT_FALSE(p.Terminou());
        ASSERT_EQ(kill(p.Pid(), SIGTERM), 0);
        ASSERT_TRUE(telax::Espera([&] { return p.Terminou(); }, kPrazo));
        EXPECT_TRUE(WIFEXITED(p.Status()) && WEXITSTATUS(p.Status()) == 0);
    }
}

}  // namespace
