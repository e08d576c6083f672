// The entity export: which names go to which sheet, the steps around the export, and a real workbook filled
// in a headless LibreOffice and read back from the office while it still holds it open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "database/TDM.h"
#include "dialogs/ExportaEntidade.h"
#include "dialogs/exporta/PlanilhaCalc.h"
#include "dialogs/exporta/TFrmExportaEntidade.h"
#include "fixtures/AplicacaoQt.h"
#include "fixtures/FixtureDb.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;

namespace {

// Qt allows one QApplication per process and needs it before the first widget exists, so tests get
// it through here and never construct their own.
QApplication& App() { return fixtures::App("exporta_tests"); }

// The tests' side of the office: makes workbooks, reads an open workbook's cells, ends the office.
const char* kAjudante = R"PY(
import json, os, subprocess, sys, time, uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

def prop(n, v):
    p = PropertyValue(); p.Name = n; p.Value = v; return p

canal, perfil, modo = sys.argv[1], sys.argv[2], sys.argv[3]
local = uno.getComponentContext()
resolvedor = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % canal
desktop, iniciado = None, None
for _ in range(240):
    try:
        ctx = resolvedor.resolve(url)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        break
    except NoConnectException:
        if modo == "encerra":
            sys.exit(0)
        if iniciado is None:
            iniciado = subprocess.Popen(["soffice", "--accept=pipe,name=%s;urp;" % canal, "--headless", "--norestore",
                                         "--nologo", "--nodefault", "-env:UserInstallation=" + perfil],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        time.sleep(0.25)
if desktop is None:
    sys.exit("office did not answer")

if modo == "planilha":  # arquivo folha,folha,...: each sheet with a title in B10 and a column C title in C11
    arquivo, folhas = sys.argv[4], sys.argv[5].split(",")
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    doc.Sheets.getByIndex(0).Name = folhas[0]
    for i, f in enumerate(folhas[1:]):
        doc.Sheets.insertNewByName(f, i + 1)
    for f in folhas:
        s = doc.Sheets.getByName(f)
        s.getCellRangeByName("B10").setString("NOME")
        s.getCellRangeByName("C11").setString("TIPO")
    doc.storeToURL(uno.systemPathToFileUrl(arquivo), (prop("FilterName", "MS Excel 97"),))
    doc.close(True)
elif modo == "le":  # the filled cells of every sheet of the open workbook, and whether it is unsaved
    alvo = uno.systemPathToFileUrl(sys.argv[4])
    saida = {}
    for c in desktop.Components:
        if c.supportsService("com.sun.star.sheet.SpreadsheetDocument") and c.URL == alvo:
            saida["modificado"] = c.isModified()
            for s in c.Sheets:
                celulas = {}
                for l, linha in enumerate(s.getCellRangeByName("A1:F60").DataArray):
                    for k, v in enumerate(linha):
                        if v != "":
                            celulas["ABCDEF"[k] + str(l + 1)] = v
                saida[s.Name] = celulas
    print(json.dumps(saida))
elif modo == "encerra":
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the office
# Python's teardown of the UNO bridge at exit crashes now and then (a segmentation fault) once the work is done
# and printed: the helper ends here, with its work's outcome.
sys.stdout.flush()
sys.stderr.flush()
os._exit(0)
)PY";

// The municipality: entities with and without expenses, organs and units with and without budget rows,
// a unit named as an organ and two units of the same name.
const char* kMunicipio = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', '02');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA MUNICIPAL', '01');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'SAAE', '03');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (4, 'FUNDO SEM DESPESA', '00');
INSERT INTO DESDIS (EMPRESA) VALUES (1);
INSERT INTO DESDIS (EMPRESA) VALUES (1);
INSERT INTO DESDIS (EMPRESA) VALUES (3);
INSERT INTO DESDIS (EMPRESA) VALUES (2);
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '02', 'SECRETARIA DE EDUCAÇÃO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'CÂMARA MUNICIPAL');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '03', 'ORGAO SEM ORCAMENTO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '01', '00', 'CÂMARA - UNIDADE DO ORGAO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '02', '03', 'ASSESSORIA');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '02', '01', 'ENSINO FUNDAMENTAL');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '02', '02', 'ENSINO INFANTIL');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '01', '02', 'ASSESSORIA');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '01', '01', 'GABINETE DO PREFEITO');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, '01', '01', '00');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, '02', '02', '03');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, '02', '02', '01');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, '02', '01', '01');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, '02', '01', '02');
)";

// Entities with at least one row in DESDIS. Entity 1 has two rows and still appears once, and
// FUNDO SEM DESPESA has none and is left out. The DESDIS rows go in as 1, 1, 3, 2, so this order
// cannot come from insertion.
const std::vector<std::string> kOrg = {"CÂMARA MUNICIPAL", "PREFEITURA MUNICIPAL", "SAAE"};
// Organs that have a row in DESORC, which drops ORGAO SEM ORCAMENTO. Sorting by name and sorting
// by PODER and ORGAO give the same sequence for this data, so the list does not tell the two
// apart.
const std::vector<std::string> kUo = {"CÂMARA MUNICIPAL", "GABINETE DO PREFEITO", "SECRETARIA DE EDUCAÇÃO"};
// Five units have budget rows and two names remain: ASSESSORIA exists in organs 01 and 02 and
// counts once, GABINETE DO PREFEITO is dropped because an organ has that name, and unit 00 of
// organ 01/01 is not expected although its name differs from its organ's. ENSINO INFANTIL has no
// row in DESORC.
const std::vector<std::string> kUe = {"ASSESSORIA", "ENSINO FUNDAMENTAL"};

// A spreadsheet program that only writes down what it was asked.
class PlanilhaAnotada : public Planilha {
public:
    // The arguments of one PREENCHE call, kept as copies so they can be checked after the export
    // has returned.
    struct Pedido {
        std::string arquivo;
        std::vector<FolhaPlanilha> folhas;
    };
    // A reference to the test's own list: the window takes the fake over through a unique_ptr, so
    // the test could not reach a list held inside it. The list must be declared before the window
    // and outlive it.
    std::vector<Pedido>& pedidos;
    explicit PlanilhaAnotada(std::vector<Pedido>& p) : pedidos(p) {}
    // Opens no file, so the workbook path handed to the window may point to any existing file,
    // whatever is in it.
    void PREENCHE(const std::string& arquivo, const std::vector<FolhaPlanilha>& folhas) override {
        pedidos.push_back({arquivo, folhas});
    }
};

// One database serves the whole suite, while the temporary folder, the scripted user interface and
// the TDM are new for each test. A change a test makes in the database therefore stays for the
// tests that run after it in the same suite.
class ExportaEntidadeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App();
        // GoogleTest calls this once for this suite and once more for the derived
        // PlanilhaCalcTest, so both start from a freshly filled database and share only the static
        // pointer.
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kMunicipio);
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }
    void SetUp() override { dm_ = std::make_unique<TDM>(inst_->ExeFolder(), ui_); }

    // Writes a file with placeholder text and returns its path. That is enough with
    // PlanilhaAnotada, which never reads it; the tests with the real office need a workbook made
    // by the helper script instead.
    std::string Planilha(const std::string& nome) {
        fs::path p = dir_.Path() / nome;
        std::ofstream(p, std::ios::binary) << "qualquer";
        return p.string();
    }

    static fixtures::Installation* inst_;
    fixtures::TempDir dir_;
    ui::ScriptedUi ui_;
    // Declared after ui_, so it is destroyed before the user interface it was constructed with.
    std::unique_ptr<TDM> dm_;
};
fixtures::Installation* ExportaEntidadeTest::inst_;

TEST_F(ExportaEntidadeTest, NamesOfEachSheetInOrderOnceAndWithoutUnitsNamedAsOrgans) {
    std::vector<PlanilhaAnotada::Pedido> pedidos;
    PlanilhaAnotada p(pedidos);
    auto folhas = ExportaEntidade(*dm_, p).FOLHAS();
    ASSERT_EQ(folhas.size(), 3u);
    // The order is part of the check: index 0 must be ORG, 1 UO and 2 UE, and the tests below
    // reach the sheets by these positions.
    const std::pair<const char*, const std::vector<std::string>*> esperado[] = {{"ORG", &kOrg}, {"UO", &kUo}, {"UE", &kUe}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperado[i].first);
        EXPECT_EQ(folhas[i].nome, esperado[i].first);
        EXPECT_EQ(folhas[i].coluna, "B");
        EXPECT_EQ(folhas[i].linha, 11);
        EXPECT_EQ(folhas[i].valores, *esperado[i].second);
    }

    // Without expenses no entity goes to "ORG"; the other sheets still get theirs.
    fb::Attachment att = inst_->Connect();
    // Nothing puts these rows back, so a test that runs later in this suite finds DESDIS empty and
    // must not rely on the names of ORG.
    fixtures::RunScript(att, "DELETE FROM DESDIS;\n");
    att.Close();
    folhas = ExportaEntidade(*dm_, p).FOLHAS();
    EXPECT_TRUE(folhas[0].valores.empty());
    // The organs depend on the budget rows in DESORC, which the deletion did not touch.
    EXPECT_EQ(folhas[1].valores, kUo);
}

// Takes one window through the whole conversation: empty name, missing file, choosing a file,
// declining and confirming. The steps build on each other, because the path stays in the edit and
// ui_.shown collects messages until it is cleared.
TEST_F(ExportaEntidadeTest, ConfirmedExportFillsTheWorkbookAndSaysWhatIsLeftToDo) {
    std::vector<PlanilhaAnotada::Pedido> pedidos;
    TFrmExportaEntidade janela(*dm_, nullptr, std::make_unique<PlanilhaAnotada>(pedidos));
    EXPECT_EQ(janela.windowTitle().toStdString(), "Exportar Entidades Contábeis para Planilha AUDESP");
    EXPECT_EQ(janela.BtnExportar->text(), "Exportar para Planilha");

    // An empty name does nothing at all.
    janela.BtnExportar->click();
    EXPECT_TRUE(ui_.shown.empty());

    // A missing file is refused.
    janela.edfile->setText((dir_.Path() / "falta.xls").string().c_str());
    janela.BtnExportar->click();
    // A count of one also proves that the earlier click with the empty name left no message
    // behind.
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "Atenção");
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Error);
    EXPECT_EQ(ui_.Last().text, "O Caminho da Planilha informado não existe !");

    // "..." puts the chosen workbook into the edit.
    std::string arquivo = Planilha("AUDESP.XLS");
    // The scripted user interface hands this path to the window in place of a real file dialog.
    ui_.files = {arquivo};
    janela.BtnArquivo->click();
    EXPECT_EQ(janela.edfile->text().toStdString(), arquivo);

    // "No" (the default) writes nothing and shows nothing more.
    ui_.shown.clear();
    // No answer is scripted here, so the question ends with its default button.
    janela.BtnExportar->click();
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Exportar Entidades para planilha?");
    EXPECT_EQ(ui_.Last().buttons, unsigned(ui::Yes | ui::No));
    EXPECT_EQ(ui_.Last().defaultButton, ui::No);
    EXPECT_TRUE(pedidos.empty());

    // Scripted before the click, because the question is asked and answered inside it.
    ui_.answers = {ui::Yes};
    janela.BtnExportar->click();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].arquivo, arquivo);
    // UE is built without DESDIS, so this holds even after the test above has emptied that table.
    EXPECT_EQ(pedidos[0].folhas[2].valores, kUe);
    // Counted since the clear: the question that was declined, the same question again, and the
    // closing warning.
    ASSERT_EQ(ui_.shown.size(), 3u);
    EXPECT_EQ(ui_.Last().title, "Atenção");
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Warning);
    EXPECT_EQ(ui_.Last().text,
              "O sistema exportou para a planilha somente os nomes das Entidades, UOs, UEs. É necessário completar a "
              "planilha com os tipos de cada entidade e unidade e também suas  !");
}

// The real office: a headless LibreOffice of the test's own (its pipe and user profile), ended afterwards.
class PlanilhaCalcTest : public ExportaEntidadeTest {
protected:
    // The process id in the pipe name keeps test processes running side by side from reaching each
    // other's office. The profile lies in the test's temporary folder, apart from the user's own
    // LibreOffice profile, and is given as a file URL because UserInstallation expects one. The
    // pipe name is the same for the tests of one process, so the office of one test has to end
    // before the next begins.
    void SetUp() override {
        ExportaEntidadeTest::SetUp();
        canal_ = "zunt_teste_" + std::to_string(getpid());
        perfil_ = "file://" + (dir_.Path() / "perfil").string();
        ajudante_ = (dir_.Path() / "ajudante.py").string();
        // The stream is a temporary, so the script is written out and closed at the end of this
        // statement, before Python first reads it.
        std::ofstream(ajudante_) << kAjudante;
        opcoes_.canal = canal_;
        opcoes_.perfil = perfil_;
        opcoes_.oculto = true;
    }
    // Runs after a failed assertion too, so no office is left behind by one. If no office answers
    // on the pipe, the script exits with 0 at once instead of starting one. The temporary folder
    // with the script still exists here, as members are destroyed only after TearDown.
    void TearDown() override { Ajudante({"encerra"}); }

    // Runs the script with the pipe name and the profile first, then the mode and its own
    // arguments, and returns what it printed. The script starts an office when none answers, and
    // that office keeps running after the script ends. A Python exception gives a nonzero exit
    // code, which fails the test with the error text.
    std::string Ajudante(const QStringList& argumentos) {
        QProcess p;
        p.start(QString::fromStdString(PlanilhaCalc::PYTHON_PADRAO()),
                QStringList{ajudante_.c_str(), canal_.c_str(), perfil_.c_str()} + argumentos);
        // The script tries 240 times with pauses of 0.25 s, about 60 s in all, so it normally
        // gives up by itself and says why before these 120 s are over. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << argumentos.join(' ').toStdString() << ": "
                                   << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput().toStdString();
    }
    // Maps sheet names to objects such as {"B10": "NOME"}, plus "modificado". If the workbook is
    // not open in the office the object is empty, and a sheet looked up in it reads as empty too.
    QJsonObject Celulas(const std::string& arquivo) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(Ajudante({"le", arquivo.c_str()}))).object();
    }

    std::string canal_, perfil_, ajudante_;
    OpcoesCalc opcoes_;
};

TEST_F(PlanilhaCalcTest, NamesGoDownColumnBFromRow11AndTheWorkbookStaysOpenUnsaved) {
    std::string arquivo = (dir_.Path() / "AUDESP_ENTIDADES.xls").string();
    // Besides the three sheets of the export the workbook gets INSTRUCOES, to show that a sheet
    // outside the export is left alone. This call also starts the office that PlanilhaCalc then
    // reaches through the same pipe.
    Ajudante({"planilha", arquivo.c_str(), "INSTRUCOES,ORG,UO,UE"});
    // The bytes on disk before the export, compared at the end to prove that the file was not
    // rewritten.
    std::string antes = fixtures::ReadFile(arquivo);

    TFrmExportaEntidade janela(*dm_, nullptr, std::make_unique<PlanilhaCalc>(opcoes_));
    janela.edfile->setText(arquivo.c_str());
    ui_.answers = {ui::Yes};
    janela.BtnExportar->click();
    // The question and the closing warning.
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Warning);

    QJsonObject lido = Celulas(arquivo);
    // Asserted first, because without an open workbook the sheet comparisons below would only
    // report empty objects.
    ASSERT_TRUE(lido.contains("modificado")) << "the workbook is not open in the office";
    EXPECT_TRUE(lido["modificado"].toBool());
    // Builds the complete expected content of a sheet: the two titles written by the helper and
    // the names from B11 down, so the three names of kOrg take B11, B12 and B13. Since whole
    // objects are compared, a stray cell anywhere in the range read, A1:F60, fails the test.
    auto celulas = [](const std::vector<std::string>& nomes) {
        QJsonObject esperado{{"B10", "NOME"}, {"C11", "TIPO"}};
        for (size_t i = 0; i < nomes.size(); ++i)
            esperado.insert(QString("B%1").arg(11 + i), QString::fromStdString(nomes[i]));
        return esperado;
    };
    EXPECT_EQ(lido["ORG"].toObject(), celulas(kOrg));
    EXPECT_EQ(lido["UO"].toObject(), celulas(kUo));
    EXPECT_EQ(lido["UE"].toObject(), celulas(kUe));
    EXPECT_EQ(lido["INSTRUCOES"].toObject(), celulas({}));
    // Nothing was saved: the user completes the workbook and saves it.
    EXPECT_EQ(fixtures::ReadFile(arquivo), antes);
}

TEST_F(PlanilhaCalcTest, MissingSheetDamagedFileOrMissingOfficeIsAnError) {
    // Made by hand, so no database data is involved. ORG comes first and exists, while UE is
    // missing, so an export that wrote sheet by sheet would have changed ORG before it failed.
    std::vector<FolhaPlanilha> folhas = {{"ORG", "B", 11, {"PREFEITURA"}}, {"UE", "B", 11, {"ASSESSORIA"}}};
    std::string semUe = (dir_.Path() / "sem_ue.xls").string();
    Ajudante({"planilha", semUe.c_str(), "ORG,UO"});
    // A damaged file: a zip container with nothing in it that the office can read.
    std::string quebrado = (dir_.Path() / "quebrado.xls").string();
    std::ofstream(quebrado, std::ios::binary) << "PK\x03\x04 nada";

    PlanilhaCalc calc(opcoes_);
    try {
        calc.PREENCHE(semUe, folhas);
        // Reached only when PREENCHE returns normally. An exception of a type other than
        // runtime_error passes the catch below and is reported by GoogleTest as a failure.
        ADD_FAILURE() << "a workbook without the sheet UE was filled";
    } catch (const std::runtime_error& e) {
        // The message has to name the missing sheet, in quotes.
        EXPECT_NE(std::string(e.what()).find("\"UE\""), std::string::npos) << e.what();
    }
    // Nothing was written before the missing sheet was found.
    EXPECT_EQ(Celulas(semUe)["ORG"].toObject(), (QJsonObject{{"B10", "NOME"}, {"C11", "TIPO"}}));

    EXPECT_THROW(
        try { calc.PREENCHE(quebrado, folhas); } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("não pôde ser aberto como planilha"), std::string::npos) << e.what();
            // Thrown again after the message is checked, because EXPECT_THROW has to see the
            // exception itself.
            throw;
        },
        std::runtime_error);

    // Both changes are needed: nothing listens on the new pipe name, and the program to start does
    // not exist. With the old pipe name the office already running would answer and its path would
    // not matter.
    OpcoesCalc semOffice = opcoes_;
    semOffice.canal = canal_ + "_nenhum";
    semOffice.office = (dir_.Path() / "nao_instalado" / "soffice").string();
    EXPECT_THROW(
        try { PlanilhaCalc(semOffice).PREENCHE(semUe, folhas); } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("O LibreOffice não foi encontrado"), std::string::npos) << e.what();
            throw;
        },
        std::runtime_error);
}

}  // namespace
