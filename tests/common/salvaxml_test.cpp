/*
 * Checks how an XML tree is turned into bytes and how those bytes reach the disk. The first group
 * writes into a string through the writer's callback and compares declaration, banner, line ends,
 * encoding and the tag suffixes of the closing periods. The second group writes real files and
 * uses that same in-memory output as the expected content, so a formatting change shows up in the
 * first group while the second stays about replacement, leftovers and errors. The last test goes
 * through the full save, with its wait window and its list of recent files.
 */
#include "common/SalvaXml.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/ui/UserInterface.h"
#include "platform/xml/Document.h"

namespace fs = std::filesystem;

namespace {

// Each piece is copied as the callback receives it, so the result does not depend on how the
// writer splits its output or on how long a piece stays valid.
std::string Bytes(const TXMLDocument& doc, const std::string& sufixo = "") {
    std::string out;
    ESCREVE_XML(doc, sufixo, [&](std::string_view b) { out += b; });
    return out;
}

// The file's text with CR LF turned into "\n" (and nothing else touched).
std::string Linhas(const std::string& bytes) {
    std::string out;
    // At the last byte compare() sees a single character, which cannot equal the pair, so the loop
    // does not read past the end. A bare LF also comes out as "\n"; this helper therefore cannot
    // prove the line ends, and the first test checks them on the raw bytes.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, 2, "\r\n") == 0) {
            out += '\n';
            ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// The version is asked for at run time, so a new version number does not break the expected texts.
// The empty line before and after the box is part of what the writer must produce.
std::string Banner() {
    return "\n"
           "<!--***************************************************-->\n"
           "<!--*                                                 *-->\n"
           "<!--*                  ZUNTAVELORIDA                  *-->\n"
           "<!--*      Z.U.N.T.-GERADOR XML VERSAO(" +
           VERSAO_EXE() +
           ")   *-->\n"
           "<!--***************************************************-->\n"
           "\n";
}

const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

TEST(SalvaXml, DeclarationBannerAndCrLfLines) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("CadastrosContabeis");
    r.DeclareNamespace("", "urn:cad");
    // The output below shows Descritor although nothing added it before: ChildNode supplies the
    // element when it is missing.
    r.ChildNode("Descritor").SetChildText("gen:AnoExercicio", "2011");
    std::string bytes = Bytes(doc);

    EXPECT_EQ(Linhas(bytes), kDeclaracao + Banner() +
                                 "<CadastrosContabeis xmlns=\"urn:cad\">\n"
                                 "  <Descritor>\n"
                                 "    <gen:AnoExercicio>2011</gen:AnoExercicio>\n"
                                 "  </Descritor>\n"
                                 "</CadastrosContabeis>\n");
    // Every line ends with CR LF, the last one too; no bare LF or CR anywhere.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Works on the raw bytes because Linhas would hide a bare LF.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_EQ(bytes[i - 1], '\r') << "at " << i;
        } else if (bytes[i] == '\r') {
            EXPECT_EQ(bytes[i + 1], '\n') << "at " << i;
        }
    }
    // Children without a prefix inherit the root's default namespace; an empty xmlns on one of
    // them would take it out of "urn:cad".
    EXPECT_EQ(bytes.find("xmlns=\"\""), std::string::npos);
    // The comment box is 58 characters wide (the version line too, with an 11-character version).
    std::vector<std::string> linhas;
    // Cuts at each CR LF and resumes two bytes later. Text after the last CR LF would be dropped,
    // which is why the ending is checked first.
    for (size_t ini = 0, fim; (fim = bytes.find("\r\n", ini)) != std::string::npos; ini = fim + 2)
        linhas.push_back(bytes.substr(ini, fim - ini));
    for (size_t n : {2, 3, 4, 6}) EXPECT_EQ(linhas[n].size(), 58u) << linhas[n];
    EXPECT_EQ(linhas[5].size(), 47 + VERSAO_EXE().size());
}

TEST(SalvaXml, ADocumentOfOneLineGetsNoBanner) {
    TXMLDocument doc;  // no root element: the declaration alone
    EXPECT_EQ(Bytes(doc), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
}

// Text keeps its commas; amounts are written with a point where they are formatted, not here.
TEST(SalvaXml, TextIsNotRewritten) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("R");
    r.SetChildText("Nome", "LOJA 1,5 KM, BLOCO 2,A");
    // Holds an element name followed by a period number, so a writer that applied the suffix by
    // replacing text in the output could damage it.
    r.SetChildText("Historico", "Ref. BalanceteContabilGeral 13");
    r.SetChildText("Valor", "1234.56");
    // The suffix is given on purpose: renaming has to be active for this test to show that it
    // leaves text alone.
    std::string texto = Linhas(Bytes(doc, "_14"));
    EXPECT_NE(texto.find("<Nome>LOJA 1,5 KM, BLOCO 2,A</Nome>"), std::string::npos);
    EXPECT_NE(texto.find("<Historico>Ref. BalanceteContabilGeral 13</Historico>"), std::string::npos);
    EXPECT_NE(texto.find("<Valor>1234.56</Valor>"), std::string::npos);
}

TEST(SalvaXml, DeclaredEncodingIsTheEncodingWritten) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("R");
    r.SetChildText("Nome", "PAÇO MUNICIPAL – SALA 1");
    // C7 is the single ISO-8859-1 byte for "Ç". The dash (U+2013, decimal 8211) has no code in
    // that set, so it must come out as a character reference instead of being lost or replaced.
    EXPECT_NE(Bytes(doc).find("<Nome>PA\xC7O MUNICIPAL &#8211; SALA 1</Nome>\r\n"), std::string::npos);

    doc.SetEncoding("UTF-8");
    std::string utf8 = Bytes(doc);
    // rfind with position 0 can match only at the start, so this is a "begins with" check that
    // does not search the whole text.
    EXPECT_EQ(utf8.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
    // UTF-8 can hold both characters, so the dash is now written as itself and not as a reference.
    EXPECT_NE(utf8.find("<Nome>PAÇO MUNICIPAL – SALA 1</Nome>"), std::string::npos);
}

// A Contas Correntes tree with what the closing-period names must and must not touch: a record carrying an
// attribute, a transfer schedule whose children share names with records, an empty record.
TXMLNode DetalheMovimento(TXMLDocument& doc) {
    TXMLNode r = doc.CreateDocumentElement("DetalheMovimentoMensal");
    r.DeclareNamespace("", "urn:dados");
    // The month stays 14 in all the cases below, whatever the suffix: the suffix changes tag names
    // and not values.
    r.ChildNode("Descritor").SetChildInt("gen:MesExercicio", 14);
    TXMLNode cc = r.AddChild("ContasCorrentes");
    TXMLNode orgao = cc.AddChild("OrgaoConcessor");
    orgao.SetAttribute("Tipo", "1");
    orgao.SetChildInt("Orgao", 3);
    TXMLNode crono = cc.AddChild("CronogramaTransferenciasFinanceiras");
    crono.SetChildInt("OrgaoConcessor", 3);
    crono.SetChildInt("OrgaoRecebedor", 4);
    cc.AddChild("Contratos");
    return r;
}

// Pairs a suffix with the expected text from the root element on. The declaration and the banner
// are the same for every case and are put in front by the loop.
struct CasoSufixo {
    const char* sufixo;
    const char* esperado;
};

TEST(SalvaXml, ClosingPeriodsRenameTagsAsElements) {
    // No suffix leaves the names alone. _13, accepted with blanks around it, renames the root
    // only. _14 renames the root, ContasCorrentes and its direct children, but nothing deeper: the
    // OrgaoConcessor inside the schedule keeps its name while the record of the same name gets the
    // suffix.
    const CasoSufixo casos[] = {
        {"",
         "<DetalheMovimentoMensal xmlns=\"urn:dados\">\n"
         "  <Descritor>\n"
         "    <gen:MesExercicio>14</gen:MesExercicio>\n"
         "  </Descritor>\n"
         "  <ContasCorrentes>\n"
         "    <OrgaoConcessor Tipo=\"1\">\n"
         "      <Orgao>3</Orgao>\n"
         "    </OrgaoConcessor>\n"
         "    <CronogramaTransferenciasFinanceiras>\n"
         "      <OrgaoConcessor>3</OrgaoConcessor>\n"
         "      <OrgaoRecebedor>4</OrgaoRecebedor>\n"
         "    </CronogramaTransferenciasFinanceiras>\n"
         "    <Contratos/>\n"
         "  </ContasCorrentes>\n"
         "</DetalheMovimentoMensal>\n"},
        {" _13 ",
         "<DetalheMovimentoMensal_13 xmlns=\"urn:dados\">\n"
         "  <Descritor>\n"
         "    <gen:MesExercicio>14</gen:MesExercicio>\n"
         "  </Descritor>\n"
         "  <ContasCorrentes>\n"
         "    <OrgaoConcessor Tipo=\"1\">\n"
         "      <Orgao>3</Orgao>\n"
         "    </OrgaoConcessor>\n"
         "    <CronogramaTransferenciasFinanceiras>\n"
         "      <OrgaoConcessor>3</OrgaoConcessor>\n"
         "      <OrgaoRecebedor>4</OrgaoRecebedor>\n"
         "    </CronogramaTransferenciasFinanceiras>\n"
         "    <Contratos/>\n"
         "  </ContasCorrentes>\n"
         "</DetalheMovimentoMensal_13>\n"},
        {"_14",
         "<DetalheMovimentoMensal_14 xmlns=\"urn:dados\">\n"
         "  <Descritor>\n"
         "    <gen:MesExercicio>14</gen:MesExercicio>\n"
         "  </Descritor>\n"
         "  <ContasCorrentes_14>\n"
         "    <OrgaoConcessor_14 Tipo=\"1\">\n"
         "      <Orgao>3</Orgao>\n"
         "    </OrgaoConcessor_14>\n"
         "    <CronogramaTransferenciasFinanceiras_14>\n"
         "      <OrgaoConcessor>3</OrgaoConcessor>\n"
         "      <OrgaoRecebedor>4</OrgaoRecebedor>\n"
         "    </CronogramaTransferenciasFinanceiras_14>\n"
         "    <Contratos_14/>\n"
         "  </ContasCorrentes_14>\n"
         "</DetalheMovimentoMensal_14>\n"},
    };
    TXMLDocument doc;
    DetalheMovimento(doc);
    // The same tree is written three times, so the suffix must be applied to the output and not to
    // the tree. Otherwise the _14 case would start from a root already named with _13.
    for (const CasoSufixo& c : casos)
        EXPECT_EQ(Linhas(Bytes(doc, c.sufixo)), kDeclaracao + Banner() + c.esperado)
            << "suffix '" << c.sufixo << "'";
}

TEST(SalvaXml, ClosingPeriodsOfTheTrialBalanceRenameTheRootOnly) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("BalanceteContabilGeral");
    r.AddChild("MovimentoMensal").AddChild("CodigoContabil").SetChildText("ContaContabil", "111");
    // A second tree with an empty ContasCorrentes: the suffix must also reach an element written
    // in the short form, with no children to rename.
    TXMLDocument vazio;
    vazio.CreateDocumentElement("DetalheMovimentoMensal").AddChild("ContasCorrentes");
    EXPECT_EQ(Linhas(Bytes(doc, "_14")), kDeclaracao + Banner() +
                                             "<BalanceteContabilGeral_14>\n"
                                             "  <MovimentoMensal>\n"
                                             "    <CodigoContabil>\n"
                                             "      <ContaContabil>111</ContaContabil>\n"
                                             "    </CodigoContabil>\n"
                                             "  </MovimentoMensal>\n"
                                             "</BalanceteContabilGeral_14>\n");
    EXPECT_EQ(Linhas(Bytes(vazio, "_14")), kDeclaracao + Banner() +
                                               "<DetalheMovimentoMensal_14>\n"
                                               "  <ContasCorrentes_14/>\n"
                                               "</DetalheMovimentoMensal_14>\n");
}

TEST(SalvaXml, OnlyTheClosingPeriodSuffixesAreAccepted) {
    TXMLDocument doc;
    doc.CreateDocumentElement("R");
    // Blanks are tolerated around a suffix but not inside it, and the underscore is required.
    for (const char* s : {"_15", "13", "_13X", "_1 3"})
        EXPECT_THROW(Bytes(doc, s), std::invalid_argument) << s;
    fixtures::TempDir dir;
    EXPECT_THROW(GRAVA_XML(doc, dir.Str() + "/a.xml", "_12"), std::invalid_argument);
    // A refused suffix must leave nothing behind, neither the target nor a temporary file.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// ---- the file on disk --------------------------------------------------------------------------------

TEST(SalvaXmlArquivo, ReplacesTheFileWholeOrNotAtAll) {
    fixtures::TempDir dir;
    std::string path = dir.Str() + "/BALANCETE-ISOLADO_2011_03_Março_CONTAS-CORRENTES_A.XML";
    TXMLDocument doc;
    DetalheMovimento(doc);
    // The unnamed stream is destroyed at the end of this statement, so the old content is on disk
    // and the file closed before the writer replaces it.
    std::ofstream(path) << "arquivo anterior";

    GRAVA_XML(doc, path, "_14");
    EXPECT_EQ(fixtures::ReadFile(path), Bytes(doc, "_14"));

    // A failure in the middle of the writing (here an encoding the writer does not produce) leaves the
    // previous file as it was and no temporary file behind.
    std::string anterior = fixtures::ReadFile(path);
    TXMLDocument ruim;
    ruim.SetEncoding("EBCDIC");
    ruim.CreateDocumentElement("R");
    EXPECT_THROW(GRAVA_XML(ruim, path, ""), std::invalid_argument);
    EXPECT_EQ(fixtures::ReadFile(path), anterior);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    try {
        // The writer does not create the folder. The error has to name the full target path, so
        // that the user can tell which file failed.
        GRAVA_XML(doc, dir.Str() + "/falta/a.xml", "");
        FAIL() << "a missing folder must fail";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(dir.Str() + "/falta/a.xml"), std::string::npos) << e.what();
    }
}

// Counts the direct entries of the folder. The tests use it to notice a temporary file left beside
// the target.
size_t Entradas(const fs::path& pasta) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()));
}

// A name at the file system's limit (255 bytes) is written: the temporary file beside it keeps a short name.
TEST(SalvaXmlArquivo, TargetNameAtTheFileSystemLimitIsWritten) {
    fixtures::TempDir dir;
    std::string nome = "BALANCETE-CONJUNTO_2011_14_14º Encerramento Final_CONTAS-CORRENTES_A";
    // The limit counts bytes, as size() does, and "º" takes two of them in UTF-8. The start has 69
    // bytes, so 255 - 69 - 4 = 182 letters are added before the four of ".XML".
    nome += std::string(255 - nome.size() - 4, 'X') + ".XML";
    ASSERT_EQ(nome.size(), 255u);
    TXMLDocument doc;
    DetalheMovimento(doc);
    GRAVA_XML(doc, dir.Str() + "/" + nome, "_14");
    EXPECT_EQ(fixtures::ReadFile(dir.Str() + "/" + nome), Bytes(doc, "_14"));
    EXPECT_EQ(Entradas(dir.Path()), 1u);
}

// A write killed half-way (here by the file-size limit) leaves its temporary file and the target untouched;
// the next write of the same target removes that leftover.
TEST(SalvaXmlArquivo, NextWriteRemovesWhatAKilledWriteLeftBehind) {
    fixtures::TempDir dir;
    std::string path = dir.Str() + "/BALANCETE-ISOLADO_2011_03_Março_CONTAS-CORRENTES_A.XML";
    TXMLDocument doc;
    TXMLNode r = DetalheMovimento(doc);
    // 2000 lines with 36 characters of text each give at least 72000 bytes, far beyond the 4096
    // the child process may write.
    for (int i = 0; i < 2000; ++i) r.AddChild("Linha").SetText("texto bastante para passar do limite");
    std::ofstream(path) << "arquivo anterior";

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The core limit of zero keeps the killed child from leaving a core file, which could be
        // counted as an extra entry in a folder.
        rlimit tamanho{4096, 4096}, nucleo{0, 0};
        setrlimit(RLIMIT_CORE, &nucleo);
        setrlimit(RLIMIT_FSIZE, &tamanho);
        // An ignored signal stays ignored across fork; the write would then fail with an ordinary
        // error, and the child would not die half-way.
        std::signal(SIGXFSZ, SIG_DFL);
        GRAVA_XML(doc, path, "");
        // Reached only if the write was not stopped. _exit skips the destructors and exit handlers
        // that the child copied from the test process, so they do not run twice.
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    // Without a real kill there would be no leftover, and the checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ) << "the write was not killed";
    EXPECT_EQ(fixtures::ReadFile(path), "arquivo anterior");
    ASSERT_EQ(Entradas(dir.Path()), 2u);  // the target and the killed write's temporary file

    GRAVA_XML(doc, path, "");
    EXPECT_EQ(fixtures::ReadFile(path), Bytes(doc));
    EXPECT_EQ(Entradas(dir.Path()), 1u);
}

TEST(SalvaXmlArquivo, RecordsTheFileInTheRecentListWithTheWaitWindow) {
    fixtures::Installation inst(2011, false);
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    TXMLDocument doc;
    doc.CreateDocumentElement("R").SetChildText("A", "1");
    // The exercise folder already ends with a separator, unlike the temporary folder's Str()
    // above.
    std::string path = inst.ExerciseFolder() + "saida.xml";

    SALVA_XML(dm, doc, path, "");
    // Saving the same path again must show the wait window again but not add a second entry to the
    // list.
    SALVA_XML(dm, doc, path, "");
    EXPECT_EQ(fixtures::ReadFile(path), Bytes(doc));
    EXPECT_EQ(ui.waitSteps, (std::vector<std::string>{"Salvando Arquivo...", "Salvando Arquivo..."}));

    // A failed save leaves the list as it was.
    EXPECT_THROW(SALVA_XML(dm, doc, inst.ExerciseFolder() + "falta/x.xml", ""), std::system_error);
    // Reads the list back from its file, so the check covers what was stored on disk. One record
    // means that the repeated path was merged and the failed one not added.
    data::DataSet lista("lista");
    lista.LoadFromFile(dm.ARQUIVO_RECENTES());
    ASSERT_EQ(lista.RecordCount(), 1);
    lista.First();
    EXPECT_EQ(lista["ARQUIVO"].AsString(), path);
}

}  // namespace
