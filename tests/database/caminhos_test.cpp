/*
 * Checks how the settings file and a short kind code are turned into the folder the program should
 * use. Each test writes its own settings file in a temporary folder, asks for a series of kinds
 * and compares the paths; some kinds also create their folder. With a server configured, one
 * folder can have two names, the path the server opens and the path by which this machine reaches
 * it, and the kind decides which is answered. The last test covers the helpers that end a folder
 * with a separator and join a file name to it.
 */
#include "database/Caminhos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/ini/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace {

// Replaces every "<T>" of the text by the temporary folder (without its final "/").
std::string Em(const PastaTemporaria& pasta, std::string texto) {
    // The folder's path ends with "/", which is dropped so that "<T>/dados" does not become a path
    // with two slashes.
    std::string raiz = pasta.Caminho();
    raiz.pop_back();
    // Each search restarts at the beginning, so the loop ends only because the folder's own path
    // does not contain "<T>".
    for (size_t p; (p = texto.find("<T>")) != std::string::npos;) texto.replace(p, 3, raiz);
    return texto;
}

// A null criada means that the folder's existence is not checked, not that the folder must be
// absent.
struct Caso {
    const char* tipo;
    const char* esperado;
    const char* criada;  // folder that must exist afterwards, or nullptr
};

// The path is asked for first because that call is what creates the folder. Folders stay between
// cases and between calls on the same pasta, so an earlier kind can satisfy the check of a later
// one.
void Confere(const PastaTemporaria& pasta, std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
        EXPECT_EQ(CAMINHO_ARQUIVOS(pasta.Caminho(), c.tipo), Em(pasta, c.esperado)) << "kind " << c.tipo;
        if (c.criada) {
            EXPECT_TRUE(fs::is_directory(Em(pasta, c.criada))) << "kind " << c.tipo;
        }
    }
}

TEST(CAMINHO_ARQUIVOS, LocalModeGivesTheFoldersOfThisMachine) {
    PastaTemporaria pasta;
    pasta.Grava("ZUNT.INI", Em(pasta, "[ZUNT]\nano=2011\nCaminho_Base_Dados=<T>/zunt_8/CIDADE/\n"));
    // Only the last level of a path is created, so the year's folder must exist before the kinds
    // that make BCK, TEMP, EXPORTA or IMPORTA inside it.
    fs::create_directories(Em(pasta, "<T>/zunt_8/CIDADE/ARQ2011"));
    // Kinds are read without regard to case. An A means the year before and a number the years to
    // go back, on either side of the A: BA gives 2010, DA3 gives 2011 - 3 = 2008 and B4A gives
    // 2007. Without a server, an unknown kind such as XYZ falls back to the VORLIS folder, which
    // lies beside CIDADE under zunt_8.
    Confere(pasta, {
                       {"B", "<T>/zunt_8/CIDADE/ARQ2011/", nullptr},
                       {"b", "<T>/zunt_8/CIDADE/ARQ2011/", nullptr},
                       {"D", "<T>/zunt_8/CIDADE/ARQ2011/", nullptr},
                       {"BK", "<T>/zunt_8/CIDADE/ARQ2011/", nullptr},
                       {"BA", "<T>/zunt_8/CIDADE/ARQ2010/", nullptr},
                       {"BA2", "<T>/zunt_8/CIDADE/ARQ2009/", nullptr},
                       {"da", "<T>/zunt_8/CIDADE/ARQ2010/", nullptr},
                       {"DA3", "<T>/zunt_8/CIDADE/ARQ2008/", nullptr},
                       {"B2A", "<T>/zunt_8/CIDADE/ARQ2009/", nullptr},
                       {"B4A", "<T>/zunt_8/CIDADE/ARQ2007/", nullptr},
                       {"AP", "<T>/zunt_8/CIDADE/", nullptr},
                       {"TD", "<T>/zunt_8/VORLIS/", nullptr},
                       {"td", "<T>/zunt_8/VORLIS/", nullptr},
                       {"TB", "<T>/zunt_8/VORLIS/", nullptr},
                       {"BKT", "<T>/zunt_8/VORLIS/", nullptr},
                       {"XYZ", "<T>/zunt_8/VORLIS/", nullptr},
                       {"EXE", "<T>/zunt_8/", nullptr},
                       {"BKAD", "<T>/zunt_8/CIDADE/ARQ2011/BCK/", "<T>/zunt_8/CIDADE/ARQ2011/BCK"},
                       {"BKAB", "<T>/zunt_8/CIDADE/ARQ2011/BCK/", nullptr},
                       {"TPD", "<T>/zunt_8/CIDADE/ARQ2011/TEMP/", "<T>/zunt_8/CIDADE/ARQ2011/TEMP"},
                       {"tpb", "<T>/zunt_8/CIDADE/ARQ2011/TEMP/", nullptr},
                       {"DE", "<T>/zunt_8/CIDADE/ARQ2011/EXPORTA/", "<T>/zunt_8/CIDADE/ARQ2011/EXPORTA"},
                       {"DI", "<T>/zunt_8/CIDADE/ARQ2011/IMPORTA/", "<T>/zunt_8/CIDADE/ARQ2011/IMPORTA"},
                       {"RTM", "<T>/zunt_8/CIDADE/RTM/", "<T>/zunt_8/CIDADE/RTM"},
                   });
}

TEST(CAMINHO_ARQUIVOS, WithoutZunt8TheRootIsTheDatabaseFolderItself) {
    PastaTemporaria pasta;
    pasta.Grava("zunt.ini", Em(pasta, "[ZUNT]\nano=2011\nCaminho_Base_Dados=<T>/dados/cidade/\n"));
    Confere(pasta, {{"TD", "<T>/dados/cidade/VORLIS/", nullptr}, {"EXE", "<T>/dados/cidade/", nullptr}});
    // The same folder without its final slash must give the same answers.
    pasta.Grava("zunt.ini", Em(pasta, "[ZUNT]\nano=2011\nCaminho_Base_Dados=<T>/dados/cidade\n"));
    Confere(pasta, {{"TD", "<T>/dados/cidade/VORLIS/", nullptr}, {"EXE", "<T>/dados/cidade/", nullptr}});
}

TEST(CAMINHO_ARQUIVOS, LinuxServerGivesServerPathsWithSlashAndSharedFoldersOfThisMachine) {
    PastaTemporaria pasta;
    // Both settings name the same folder: Caminho_Base_Dados as the server sees it,
    // Diretorio_Servidor as it is mounted here. They differ in the case of zunt_8, which must be
    // found either way to reach the root.
    pasta.Grava("zunt.ini", Em(pasta,
                               "[ZUNT]\nano=2011\nServidor=srv\nSO_Servidor=LINUX\n"
                               "Caminho_Base_Dados=/dados/zunt_8/cidade/\n"
                               "Diretorio_Servidor=<T>/mnt/Zunt_8/cidade/\n"));
    fs::create_directories(Em(pasta, "<T>/mnt/Zunt_8/cidade/ARQ2011"));
    // B kinds carry the "srv:" prefix of a database connection, BK kinds give the server's bare
    // path, and D kinds give the mounted one. TPB answers the server's path although TEMP is
    // created through the mount. Two kinds differ from local mode: BKT points to the year's TEMP,
    // and the unknown XYZ gives an empty path.
    Confere(pasta,
            {
                {"B", "srv:/dados/zunt_8/cidade/ARQ2011/", nullptr},
                {"D", "<T>/mnt/Zunt_8/cidade/ARQ2011/", nullptr},
                {"DA", "<T>/mnt/Zunt_8/cidade/ARQ2010/", nullptr},
                {"DA2", "<T>/mnt/Zunt_8/cidade/ARQ2009/", nullptr},
                {"BA", "srv:/dados/zunt_8/cidade/ARQ2010/", nullptr},
                {"ba2", "srv:/dados/zunt_8/cidade/ARQ2009/", nullptr},
                {"B3A", "srv:/dados/zunt_8/cidade/ARQ2008/", nullptr},
                {"TD", "<T>/mnt/Zunt_8/VORLIS/", nullptr},
                {"TB", "srv:/dados/zunt_8/VORLIS/", nullptr},
                {"BK", "/dados/zunt_8/cidade/ARQ2011/", nullptr},
                {"BKT", "/dados/zunt_8/cidade/ARQ2011/TEMP/", nullptr},
                {"AP", "<T>/mnt/Zunt_8/cidade/", nullptr},
                {"EXE", "<T>/mnt/Zunt_8/", nullptr},
                {"BKAD", "<T>/mnt/Zunt_8/cidade/ARQ2011/BCK/", "<T>/mnt/Zunt_8/cidade/ARQ2011/BCK"},
                {"TPB", "/dados/zunt_8/cidade/ARQ2011/TEMP/", "<T>/mnt/Zunt_8/cidade/ARQ2011/TEMP"},
                {"DE", "<T>/mnt/Zunt_8/cidade/ARQ2011/EXPORTA/", "<T>/mnt/Zunt_8/cidade/ARQ2011/EXPORTA"},
                {"DI", "<T>/mnt/Zunt_8/cidade/ARQ2011/IMPORTA/", "<T>/mnt/Zunt_8/cidade/ARQ2011/IMPORTA"},
                {"RTM", "<T>/mnt/Zunt_8/cidade/RTM/", "<T>/mnt/Zunt_8/cidade/RTM"},
                {"XYZ", "", nullptr},
            });
    // BKAB creates the folder through this machine and answers the server's path.
    fs::remove(Em(pasta, "<T>/mnt/Zunt_8/cidade/ARQ2011/BCK"));
    // BKAD has already made BCK in the table above, so the folder has to be removed first for this
    // check to show that BKAB creates it.
    Confere(pasta, {{"BKAB", "/dados/zunt_8/cidade/ARQ2011/BCK/", "<T>/mnt/Zunt_8/cidade/ARQ2011/BCK"}});
}

TEST(CAMINHO_ARQUIVOS, WindowsServerKeepsBackslashesInWhatTheServerOpens) {
    PastaTemporaria pasta;
    // Any system name but exactly "LINUX" is a Windows server.
    pasta.Grava("zunt.ini", Em(pasta,
                               "[ZUNT]\nano=2011\nServidor=srv\nSO_Servidor=linux\nServidorVORLIS=srv2\n"
                               "Caminho_Base_Dados=D:\\ZUNT_8\\DADOS\\\n"
                               "Caminho_Base_Dados_VORLIS=E:\\ZUNT_8\n"
                               "Diretorio_Servidor=<T>/mnt/ZUNT_8/DADOS/\n"));
    fs::create_directories(Em(pasta, "<T>/mnt/ZUNT_8/DADOS/ARQ2011"));
    // TB uses the VORLIS server and its own base path, to which the missing final backslash is
    // added. Paths opened by the server keep backslashes, while those reached from this machine
    // keep slashes.
    Confere(pasta, {
                       {"B", "srv:D:\\ZUNT_8\\DADOS\\ARQ2011\\", nullptr},
                       {"BA", "srv:D:\\ZUNT_8\\DADOS\\ARQ2010\\", nullptr},
                       {"D", "<T>/mnt/ZUNT_8/DADOS/ARQ2011/", nullptr},
                       {"TB", "srv2:E:\\ZUNT_8\\VORLIS\\", nullptr},
                       {"BKT", "D:\\ZUNT_8\\DADOS\\ARQ2011\\TEMP\\", nullptr},
                       {"BKAB", "D:\\ZUNT_8\\DADOS\\ARQ2011\\BCK\\", "<T>/mnt/ZUNT_8/DADOS/ARQ2011/BCK"},
                   });
    pasta.Grava("zunt.ini", "[ZUNT]\nano=2011\nServidor=srv\nCaminho_Base_Dados_VORLIS=E:\\ZUNT_8\\\n");
    // With no VORLIS server set, TB falls back to the main one, and a base path that already ends
    // with a backslash does not get a second.
    Confere(pasta, {{"TB", "srv:E:\\ZUNT_8\\VORLIS\\", nullptr}});
}

TEST(LE_ZUNT_INI, MissingOrEmptyKeysTakeTheSuitesDefaults) {
    PastaTemporaria pasta;
    // There is no settings file yet: year and server stay empty, and the system and the library
    // take their defaults without an error.
    ConfigZunt c = LE_ZUNT_INI(pasta.Caminho());
    EXPECT_EQ(c.ano, "");
    EXPECT_EQ(c.Servidor, "");
    EXPECT_EQ(c.SO_Servidor, "WINDOWS");
    EXPECT_EQ(c.DLL, "fbclient.dll");

    // File name, section and keys differ in case from those used above and must still be found. A
    // key present but empty counts as missing.
    pasta.Grava("Zunt.Ini",
                "[zunt]\nANO=2012\nservidor=srv\nServidorVORLIS=\nSO_Servidor=\nDLL=\n"
                "Caminho_Base_Dados=/dados/Zunt_8/cidade/\nCaminho_Base_Dados_VORLIS=\n");
    c = LE_ZUNT_INI(pasta.Caminho());
    EXPECT_EQ(c.ano, "2012");
    EXPECT_EQ(c.ServidorVORLIS, "srv");
    EXPECT_EQ(c.SO_Servidor, "WINDOWS");
    EXPECT_EQ(c.DLL, "fbclient.dll");
    // Derived from the main path by cutting after the zunt_8 folder: "/dados/Zunt_8/cidade/" gives
    // "/dados/Zunt_8", with its case kept and no final slash.
    EXPECT_EQ(c.Caminho_Base_Dados_VORLIS, "/dados/Zunt_8");
}

TEST(CAMINHO_ARQUIVOS, YearArithmeticOnTextThatIsNotANumberRaisesAConversionError) {
    PastaTemporaria pasta;
    pasta.Grava("zunt.ini", "[ZUNT]\nano=20X1\nCaminho_Base_Dados=/dados/\n");
    EXPECT_EQ(CAMINHO_ARQUIVOS(pasta.Caminho(), "B"), "/dados/ARQ20X1/");  // no arithmetic, no error
    // BA0 goes back no years but still converts the year, so it fails like the others.
    for (const char* tipo : {"BA", "DA2", "B2A", "BA0"})
        EXPECT_THROW(CAMINHO_ARQUIVOS(pasta.Caminho(), tipo), std::invalid_argument) << tipo;

    pasta.Grava("zunt.ini", "[ZUNT]\nano=2011\nCaminho_Base_Dados=/dados/\n");
    // Here the year is a valid number and the count of years, "X", is what cannot be converted.
    EXPECT_THROW(CAMINHO_ARQUIVOS(pasta.Caminho(), "BAX"), std::invalid_argument);
    pasta.Grava("zunt.ini", "[ZUNT]\nCaminho_Base_Dados=/dados/\n");
    // A missing year reads as an empty text, which is no number either.
    EXPECT_THROW(CAMINHO_ARQUIVOS(pasta.Caminho(), "DA"), std::invalid_argument);
}

TEST(CAMINHO_ARQUIVOS, CreatesOneLevelOnlyAndSaysWhichFolderFailed) {
    PastaTemporaria pasta;
    pasta.Grava("zunt.ini", Em(pasta, "[ZUNT]\nano=2011\nCaminho_Base_Dados=<T>/base/\n"));
    fs::create_directory(pasta / "base");  // but not its ARQ2011
    try {
        CAMINHO_ARQUIVOS(pasta.Caminho(), "BKAD");
        FAIL() << "no error for a folder whose parent is missing";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  Em(pasta, "Não é possível criar o diretório: <T>/base/ARQ2011/BCK/"));
    }
    // The failed call must not have made the missing parent on its way.
    EXPECT_FALSE(fs::exists(pasta / "base/ARQ2011"));
    // A file where the folder should be is no folder either.
    pasta.Grava("base/RTM", "");
    // The parent folder exists this time, so the error comes from the file that occupies the name.
    EXPECT_THROW(CAMINHO_ARQUIVOS(pasta.Caminho(), "RTM"), std::runtime_error);
}

}  // namespace

// An empty folder stays empty instead of becoming "/"; otherwise joining "A.XML" to it would point
// to the root of the disk. One or several final backslashes end as a single slash, and a lone "/"
// is not doubled.
TEST(PASTA_LOCAL, FoldersEndWithTheHostsSeparatorAndAWindowsBackslashReadsAsIt) {
    struct {
        const char *pasta, *esperada;
    } casos[] = {
        {"/x/saida", "/x/saida/"},
        {"/x/saida/", "/x/saida/"},
        {"/x/saida\\", "/x/saida/"},
        {"/opt/coletor\\\\", "/opt/coletor/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(PASTA_LOCAL(c.pasta), c.esperada) << c.pasta;
    EXPECT_EQ(JUNTA_CAMINHO("/opt/coletor\\", "Coletor.bat"), "/opt/coletor/Coletor.bat");
    EXPECT_EQ(JUNTA_CAMINHO("/x/saida", "A.XML"), "/x/saida/A.XML");
    EXPECT_EQ(JUNTA_CAMINHO("", "A.XML"), "A.XML");
}
