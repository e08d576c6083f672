// The "Editor de Xml" window on the offscreen platform, with the scripted screen answering its messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "database/TDM.h"
#include "fixtures/AplicacaoQt.h"
#include "fixtures/FixtureDb.h"
#include "platform/ini/CodePage.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/TFormXmlEdit.h"

namespace fs = std::filesystem;

namespace {

// Qt needs its application object before any widget exists, so the suite's setup calls this first.
QApplication& App() { return fixtures::App("xmlview_window_tests"); }

// A key pressed on a widget, as the keyboard sends it.
void Tecla(QWidget* w, int tecla) {
    // sendEvent delivers synchronously and straight to the widget, without needing focus, so the
    // handlers have finished when Tecla returns. The events can live on the stack because
    // sendEvent does not take ownership of them.
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Creates missing folders and replaces an existing file. Binary mode keeps CR LF and code page
// bytes as given, and the temporary stream closes at the end of its statement, so the file is
// complete on return.
void Escreve(const fs::path& arquivo, const std::string& texto) {
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary) << texto;
}

// The same number stands in the CADCLI row and names the section of AUDESP.INI that holds the
// output folder; the three must agree.
const char* kCnpj = "46.523.015/0001-35";

// The court's schema of the tests: a month-14 current-accounts file with a month and a balance.
const char* kEsquema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:teste:dadoscontabeis"
           xmlns="urn:teste:dadoscontabeis" elementFormDefault="qualified">
  <xs:element name="DetalheMovimentoMensal_14">
    <xs:complexType><xs:sequence>
      <xs:element name="Mes"><xs:simpleType><xs:restriction base="xs:integer">
        <xs:minInclusive value="1"/><xs:maxInclusive value="14"/>
      </xs:restriction></xs:simpleType></xs:element>
      <xs:element name="SaldoInicial" type="xs:decimal"/>
      <xs:element name="Nome" type="xs:string"/>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
)";

// Written as the program writes the court's files: Windows code page, CR LF.
std::string Correntes14(const std::string& mes, const std::string& saldo) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
           "<DetalheMovimentoMensal_14 xmlns=\"urn:teste:dadoscontabeis\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"urn:teste:dadoscontabeis ../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD\">\r\n"
           "  <Mes>" + mes + "</Mes>\r\n"
           "  <SaldoInicial>" + saldo + "</SaldoInicial>\r\n"
           "  <Nome>" + codepage::Utf8ToCp1252("JOSÉ DA CONCEIÇÃO") + "</Nome>\r\n"
           "</DetalheMovimentoMensal_14>\r\n";
}

// The database installation is shared by the whole suite, while the temporary folder, data module,
// scripted screen and window are new for each test. Whatever a test leaves in the shared folders
// has to be removed by SetUp or TearDown, or the next test would find it.
class EditorXmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App();
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA) VALUES "
                                 "('PREFEITURA MUNICIPAL DE VAROZA', 'PRAÇA CENTRAL, 1', '46.523.015/0001-35', 'SP', 2011, 1);\n");
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        coletor_ = dir_.Path() / "coletor";
        Escreve(coletor_ / "Coletor.bat", "@echo off\r\n");
        // The last folder and the file name repeat the schemaLocation written by Correntes14, and
        // that is what ties the generated file to this schema.
        Escreve(coletor_ / "cfg" / "Parametros" / "xsd" / "dadoscontabeis" / "AUDESP_CONTASCORRENTES_14_2011_A.XSD",
                kEsquema);
        // The first section points to the collector folder for 2011, and the section named after
        // the CNPJ gives the output folder. Both lie in this test's temporary folder, so the INI
        // has to be written anew each time.
        Escreve(fs::path(inst_->ExeFolder()) / "AUDESP.INI",
                "[PATH]\r\nFILEPRODUCAO2011=" + coletor_.string() + "/\r\n[" + kCnpj + "]\r\nDIR2011=" +
                    (dir_.Path() / "saida").string() + "/\r\n");
        // The list of recent files lies in the shared installation, where an earlier test may have
        // left one.
        fs::remove(inst_->ExerciseFolder() + "ARQAUDESPRECENTE.XML");
        dm_ = std::make_unique<TDM>(inst_->ExeFolder(), ui_);
        dm_->ANO_EXERCICIO = "2011";
        dm_->MONTA_NOMES_XSD("2011");
        dm_->CNPJ_CLIENTE = kCnpj;
        janela_ = std::make_unique<TFormXmlEdit>(*dm_);
        // Captures each report in place of a preview, so tests can count the reports and read
        // their cells.
        janela_->MostraRelatorio = [this](const report::Report& r) { relatorios_.push_back(r); };
    }
    void TearDown() override {
        // The window was built on a reference to the data module, so it has to go first.
        janela_.reset();
        dm_.reset();
        fs::remove(fs::path(inst_->ExeFolder()) / "AUDESP.INI");
        for (const char* p : {"quental", "quentaldois.exe"}) fs::remove(fs::path(inst_->ExeFolder()) / p);
    }

    // Writes into the folder that DIR2011 names and returns the full path. Reusing a name within
    // one test overwrites the file.
    std::string Arquivo(const std::string& nome, const std::string& texto) {
        fs::path p = dir_.Path() / "saida" / nome;
        Escreve(p, texto);
        return p.string();
    }
    // Names the file and calls Abrir directly, bypassing the Enter key, which has a test of its
    // own.
    void Abre(const std::string& arquivo) {
        janela_->EditXmlFile->setEditText(QString::fromStdString(arquivo));
        janela_->Abrir();
    }
    std::string Painel(QLabel* l) const { return l->text().toStdString(); }
    std::string Selecionado() const { return janela_->MemoXml->textCursor().selectedText().toStdString(); }
    // Counts from 0, while the position pane shows lines from 1: LinhaCursor() 3 goes with "Pos:
    // 4.".
    int LinhaCursor() const { return janela_->MemoXml->textCursor().blockNumber(); }

    static fixtures::Installation* inst_;
    fixtures::TempDir dir_;
    fs::path coletor_;
    ui::ScriptedUi ui_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TFormXmlEdit> janela_;
    std::vector<report::Report> relatorios_;
};
fixtures::Installation* EditorXmlTest::inst_;

TEST_F(EditorXmlTest, CaptionsHintsAndReadOnlyText) {
    auto& j = *janela_;
    EXPECT_EQ(j.windowTitle(), "Editor de Xml");
    EXPECT_EQ(j.Paginas->tabText(0), "Editar XML");
    EXPECT_EQ(j.Paginas->tabText(1), "Ver XML");
    EXPECT_EQ(j.BtnLocalizaArquivo->toolTip(), "Localiza Arquivo XML");
    EXPECT_EQ(j.BtnLocalizaTexto->toolTip(), "Localiza Texto no Arquivo XML");
    EXPECT_EQ(j.BtnValidar->text(), "Validar");
    EXPECT_EQ(j.BtnValidar->toolTip().toStdString(), "Valida Arquivo XML conforme o \"Schema\"");
    EXPECT_EQ(j.BtnVisualizar->text(), "Visualizar dados");
    EXPECT_EQ(j.BtnVisualizar->toolTip(), "Visualiza os Dados do XML");
    EXPECT_EQ(j.BtnAnalisador->text(), "Analisador de Saldos");
    EXPECT_EQ(j.BtnComparar->text(), "Comparar 2 XMLs");
    EXPECT_EQ(j.BtnComparar->toolTip().toStdString(), "Compara XMLs do mesmo mês");
    EXPECT_EQ(j.BtnRefresh->text(), "Atualizar");
    EXPECT_TRUE(j.MemoXml->isReadOnly());
    EXPECT_EQ(j.MemoXml->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(j.Painel1->minimumWidth(), 70);
    EXPECT_EQ(j.Painel2->minimumWidth(), 70);
    EXPECT_EQ(j.Painel3->minimumWidth(), 500);
}

// The combo offers the six newest files of the list that still exist, newest first.
TEST_F(EditorXmlTest, RecentFilesAreTheSixNewestThatStillExist) {
    auto& r = dm_->cdsRecente;
    r.Close();
    r.CreateDataSet();
    std::vector<std::string> arquivos;
    // Written out of order: the list file keeps the order of writing, the combo the order of time.
    for (int minuto : {5, 1, 9, 3, 7, 2, 8, 6, 4}) {
        // The minute serves both as the file's name and as its time, so the expected order can be
        // read from the names.
        std::string a = Arquivo("m" + std::to_string(minuto) + ".xml", "<a/>");
        if (minuto == 8) fs::remove(a);  // deleted since it was written
        r.Append();
        r["ARQUIVO"] = a;
        r["DATAHORA"] = fb::Timestamp{{2011, 3, 1}, 10, minuto, 0, 0};
        r.Post();
    }
    r.MergeChangeLog();
    r.SaveToFile(dm_->ARQUIVO_RECENTES());
    r.Close();

    // Showing the window fills the combo. Of the nine files m8 is gone, which leaves eight; the
    // six newest are 9, 7, 6, 5, 4 and 3, and 2 and 1 fall off the end.
    janela_->show();
    std::vector<std::string> lista;
    for (int i = 0; i < janela_->EditXmlFile->count(); ++i) lista.push_back(janela_->EditXmlFile->itemText(i).toStdString());
    std::vector<std::string> esperado;
    for (int minuto : {9, 7, 6, 5, 4, 3}) esperado.push_back((dir_.Path() / "saida" / ("m" + std::to_string(minuto) + ".xml")).string());
    EXPECT_EQ(lista, esperado);

    // Choosing a line loads that file.
    janela_->EditXmlFile->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is emitted by hand. Index 1 is m7.xml.
    emit janela_->EditXmlFile->activated(1);
    EXPECT_EQ(janela_->MemoXml->toPlainText(), "<a/>");
    EXPECT_EQ(Painel(janela_->Painel2), "OK");
    EXPECT_TRUE(ui_.shown.empty());

    // Without a list file the combo stays empty.
    fs::remove(dm_->ARQUIVO_RECENTES());
    // The window is already visible, so the handler is called directly to read the list again.
    janela_->FormShow();
    EXPECT_EQ(janela_->EditXmlFile->count(), 0);
}

TEST_F(EditorXmlTest, LoadingShowsTheTextAndItsParseStatus) {
    Abre("");
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "Atenção");
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Warning);
    EXPECT_EQ(ui_.Last().text, "Especifique o arquivo a ser aberto!");

    std::string falta = (dir_.Path() / "nao_existe.xml").string();
    Abre(falta);
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_EQ(ui_.Last().text, "O Arquivo \"" + falta + "\" não existe ou não foi encontrado no caminho especificado!");
    // The missing file is noticed before loading begins, so no waiting message has appeared yet.
    EXPECT_TRUE(ui_.waitSteps.empty());

    // The court's code page is shown as text; the status says it parses.
    Abre(Arquivo("ok.xml", Correntes14("14", "1.00")));
    EXPECT_EQ(ui_.waitSteps, std::vector<std::string>{"Carregando Arquivo..."});
    // Six lines of text plus the empty block after the last CR LF. Block 4, checked next, is
    // therefore the file's fifth line.
    EXPECT_EQ(janela_->MemoXml->document()->blockCount(), 7);
    EXPECT_EQ(janela_->MemoXml->document()->findBlockByNumber(4).text().toStdString(), "  <Nome>JOSÉ DA CONCEIÇÃO</Nome>");
    EXPECT_EQ(Painel(janela_->Painel2), "OK");
    EXPECT_EQ(Painel(janela_->Painel3), "");

    // A file that does not parse: where and why, in panes 2 and 3.
    Abre(Arquivo("quebrado.xml", "<?xml version=\"1.0\"?>\n<a>\n  <b>texto</c>\n</a>\n"));
    // rfind with position 0 tests for a prefix. The line number is fixed at 3 and the column is
    // left open.
    EXPECT_EQ(Painel(janela_->Painel2).rfind("Error in: 3.", 0), 0u) << Painel(janela_->Painel2);
    EXPECT_EQ(Painel(janela_->Painel3).rfind("<b>texto</c>: ", 0), 0u) << Painel(janela_->Painel3);
    EXPECT_EQ(Painel(janela_->Painel3), "<b>texto</c>: A tag 'b', aberta na linha 3, é fechada por 'c'.");
    EXPECT_EQ(ui_.shown.size(), 2u);  // the status bar only, no box
}

TEST_F(EditorXmlTest, SearchFindsTheNextLineHoldingTheWordInAnyCase) {
    Abre(Arquivo("busca.xml", Correntes14("14", "1.00")));
    auto& j = *janela_;
    // Find takes the line from 0 and the column from 1, so these arguments mean the very start of
    // the text, shown as 1.1.
    j.Find(0, 1);
    EXPECT_EQ(Painel(j.Painel1), "Pos: 1.1");

    struct Caso {
        const char* nome;
        const char* palavra;
        int linhaAntes;
        int linha;  // from 0; -1: not found
        // Counted from 1, in characters and not bytes: in "  <Nome>JOSÉ DA CONCEIÇÃO" the C of the
        // surname is the 17th, with É counting once. Zero marks the rows where nothing is found
        // and no column is checked.
        int coluna;
    };
    const Caso casos[] = {
        {"minusculas", "saldoinicial", 0, 3, 4},
        {"acentos em minusculas", "conceição", 0, 4, 17},
        {"depois do cursor", "Mes", 0, 2, 4},
        {"so na propria linha", "<Mes>", 2, -1, 0},
        {"vazio", "", 0, -1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ui_.shown.clear();
        // Puts the caret back to the row's starting line, since the search begins after it. The
        // row "<Mes>" starts on the only line holding that text, so it finds nothing.
        j.Find(c.linhaAntes, 1);
        j.Edit1->setText(QString::fromUtf8(c.palavra));
        Tecla(j.Edit1, Qt::Key_Return);  // Enter in the search edit searches
        if (c.linha < 0) {
            ASSERT_EQ(ui_.shown.size(), 1u);
            EXPECT_EQ(ui_.Last().text, "Fim da busca!");
            EXPECT_EQ(ui_.Last().title, "Atenção");
            EXPECT_EQ(LinhaCursor(), 1);  // the start of the second line
            EXPECT_EQ(j.MemoXml->textCursor().positionInBlock(), 0);
            continue;
        }
        EXPECT_TRUE(ui_.shown.empty());
        EXPECT_EQ(LinhaCursor(), c.linha);
        if (c.coluna > 0) {
            EXPECT_EQ(Painel(j.Painel1), "Pos: " + std::to_string(c.linha + 1) + "." + std::to_string(c.coluna));
            // A hit selects only the first character of the match. The size is in UTF-8 bytes, and
            // 1 holds because the three matches begin with the plain letters S, C and M.
            EXPECT_EQ(Selecionado().size(), 1u);
        }
    }

    // F3 in the memo searches again from the found line.
    j.Find(0, 1);
    j.Edit1->setText("nome");
    j.BtnLocalizaTexto->click();
    EXPECT_EQ(LinhaCursor(), 4);
    // The caret already stands on the only line with that word, so the repeated search reaches the
    // end and moves the caret to the second line, as any failed search does.
    Tecla(j.MemoXml, Qt::Key_F3);
    EXPECT_EQ(ui_.Last().text, "Fim da busca!");  // no later line holds "Nome"
    EXPECT_EQ(LinhaCursor(), 1);
}

TEST_F(EditorXmlTest, ValidationAgainstTheFamilySchemaSelectsTheOffendingCharacter) {
    auto& j = *janela_;
    Abre(Arquivo("valido.xml", Correntes14("14", "1.00")));
    j.BtnValidar->click();
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Arquivo validado!");
    EXPECT_EQ(ui_.Last().title, "Atenção");

    ui_.shown.clear();
    // xs:decimal takes a point as its separator, so "12,50" breaks the schema although the file is
    // well formed.
    Abre(Arquivo("invalido.xml", Correntes14("14", "12,50")));
    j.BtnValidar->click();
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text.rfind("Arquivo inválido! \rLINHA:4\rCARACTER NA POSIÇÃO:3\rCAUSA DO ERRO:", 0), 0u)
        << ui_.Last().text;
    EXPECT_NE(ui_.Last().text.find("SaldoInicial"), std::string::npos);
    // The caret stands on the "<" of the element at fault.
    EXPECT_EQ(LinhaCursor(), 3);
    EXPECT_EQ(Selecionado(), "<");
    EXPECT_EQ(Painel(j.Painel1), "Pos: 4.3");

    // No file: the user is told and the file dialog offers one, which is loaded.
    ui_.shown.clear();
    std::string escolhido = Arquivo("escolhido.xml", Correntes14("13", "2.00"));
    // Scripts the file dialog's answer, which must be queued before the click that opens the
    // dialog.
    ui_.files = {escolhido};
    j.EditXmlFile->setEditText("");
    j.BtnValidar->click();
    // One box only: the chosen file is loaded but not validated in the same click, otherwise a
    // verdict would follow.
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Informe qual xml você deseja validar!");
    EXPECT_EQ(j.EditXmlFile->currentText().toStdString(), escolhido);
    EXPECT_NE(j.MemoXml->toPlainText().indexOf("<Mes>13</Mes>"), -1);
}

// The text pane, the validation, the tree and the report always speak of one file: the one named.
TEST_F(EditorXmlTest, EnterLoadsTheTypedFileAndValidationChecksTheFileShown) {
    auto& j = *janela_;
    std::string invalido = Arquivo("invalido.xml", Correntes14("14", "12,50"));
    std::string valido = Arquivo("valido.xml", Correntes14("13", "1.00"));
    Abre(invalido);
    j.EditXmlFile->setEditText(QString::fromStdString(valido));
    // The key goes to the combo's inner line edit. Until then the edit names the valid file while
    // the memo still holds the invalid one.
    Tecla(j.EditXmlFile->lineEdit(), Qt::Key_Return);
    EXPECT_NE(j.MemoXml->toPlainText().indexOf("<Mes>13</Mes>"), -1);

    // A name typed without Enter: validating shows that file first, then speaks of it.
    j.EditXmlFile->setEditText(QString::fromStdString(invalido));
    j.BtnValidar->click();
    EXPECT_NE(j.MemoXml->toPlainText().indexOf("<SaldoInicial>12,50</SaldoInicial>"), -1);
    ASSERT_FALSE(ui_.shown.empty());
    EXPECT_EQ(ui_.Last().text.rfind("Arquivo inválido!", 0), 0u) << ui_.Last().text;

    j.EditXmlFile->setEditText(QString::fromStdString(valido));
    j.BtnValidar->click();
    EXPECT_NE(j.MemoXml->toPlainText().indexOf("<Mes>13</Mes>"), -1);
    EXPECT_EQ(ui_.Last().text, "Arquivo validado!");
}

// A file that names a schema which is neither found nor located was only checked for its form: it is not
// called validated. A file that names no schema is, as before.
TEST_F(EditorXmlTest, ValidationWithoutTheSchemaSaysTheFileWasNotValidated) {
    auto& j = *janela_;
    fs::remove(coletor_ / "cfg" / "Parametros" / "xsd" / "dadoscontabeis" /
               "AUDESP_CONTASCORRENTES_14_2011_A.XSD");
    Abre(Arquivo("sem_esquema.xml", Correntes14("14", "1.00")));
    j.BtnValidar->click();  // the schema dialog is cancelled
    // First the request to locate the schema, then the verdict. No file was scripted for the
    // dialog, so it counts as cancelled.
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_EQ(ui_.shown[0].text.rfind("Localize o arquivo ", 0), 0u) << ui_.shown[0].text;
    EXPECT_EQ(ui_.Last().text, xmlview::EditorXml::NAO_VALIDADO);
    EXPECT_EQ(ui_.Last().title, "Atenção");
    for (const auto& m : ui_.shown) EXPECT_NE(m.text, "Arquivo validado!");

    ui_.shown.clear();
    Abre(Arquivo("livre.xml", "<?xml version=\"1.0\"?>\n<Livre><A>1</A></Livre>\n"));
    j.BtnValidar->click();
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Arquivo validado!");
}

TEST_F(EditorXmlTest, ViewTabShowsTheFileAsATreeOnlyWhenItExists) {
    auto& j = *janela_;
    j.EditXmlFile->setEditText((dir_.Path() / "falta.xml").string().c_str());
    j.Paginas->setCurrentIndex(1);
    // The window returns to the text tab by itself when there is nothing to show.
    EXPECT_EQ(j.Paginas->currentIndex(), 0);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Nenhum arquivo para exibir!");
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Warning);

    // A file that declares a DOCTYPE is refused: the tree says why, and what its entities name is never read.
    Escreve(dir_.Path() / "saida" / "segredo.txt", "SEGREDO");
    std::string arquivo =
        Arquivo("arvore.xml",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY s SYSTEM \"segredo.txt\">]>\n"
                "<r><x>&s;</x></r>\n");
    j.EditXmlFile->setEditText(arquivo.c_str());
    j.Paginas->setCurrentIndex(1);
    // The refusal itself is the tree's single top item, so the text checked below is the message
    // and not an element of the file.
    ASSERT_EQ(j.XmlBrowser->topLevelItemCount(), 1);
    EXPECT_NE(j.XmlBrowser->topLevelItem(0)->text(0).indexOf("DOCTYPE"), -1);
    EXPECT_EQ(j.XmlBrowser->topLevelItem(0)->text(0).indexOf("SEGREDO"), -1);
    // Going back to the first tab makes the next switch a real change; selecting the tab that is
    // already current would not signal anything and the tree would keep the refusal.
    j.Paginas->setCurrentIndex(0);

    Escreve(arquivo,
            "<?xml version=\"1.0\"?>\n<r xmlns:gen=\"urn:gen\"><!-- gerado -->\n"
            "<gen:Entidade Tipo=\"01\">7</gen:Entidade><x><w/></x><y><z>1</z></y></r>\n");
    j.Paginas->setCurrentIndex(1);
    EXPECT_EQ(j.Paginas->currentIndex(), 1);
    EXPECT_EQ(j.lblArquivo->text().toStdString(), arquivo);
    ASSERT_EQ(j.XmlBrowser->topLevelItemCount(), 1);
    // The top item stands for the document, and the root element is its first child.
    QTreeWidgetItem* raiz = j.XmlBrowser->topLevelItem(0)->child(0);
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->text(0).toStdString(), "<r xmlns:gen=\"urn:gen\">");
    std::vector<std::string> filhos;
    for (int i = 0; i < raiz->childCount(); ++i) filhos.push_back(raiz->child(i)->text(0).toStdString());
    // An element holding only text is shown whole on one line, while one with child elements shows
    // just its start tag. Comments get an item too, which puts y at index 3 below.
    EXPECT_EQ(filhos, (std::vector<std::string>{"<!-- gerado -->", "<gen:Entidade Tipo=\"01\">7</gen:Entidade>",
                                                "<x>", "<y>"}));
    EXPECT_EQ(raiz->child(3)->child(0)->text(0).toStdString(), "<z>1</z>");
    for (QTreeWidgetItemIterator it(j.XmlBrowser); *it; ++it)
        EXPECT_EQ((*it)->text(0).indexOf("SEGREDO"), -1) << (*it)->text(0).toStdString();

    // Refresh reads the file again.
    Escreve(arquivo, "<novo/>");
    j.BtnRefresh->click();
    EXPECT_EQ(j.XmlBrowser->topLevelItem(0)->child(0)->text(0).toStdString(), "<novo></novo>");
}

TEST_F(EditorXmlTest, ViewDataPreviewsTheReportOfTheFile) {
    std::string cadastros =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<CadastrosContabeis xmlns=\"urn:teste\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"urn:teste ../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD\">\n"
        "<ListaCadastros><CodigoAplicacao><Fixo>110</Fixo><Nome>GERAL</Nome></CodigoAplicacao></ListaCadastros>\n"
        "</CadastrosContabeis>\n";
    janela_->EditXmlFile->setEditText(Arquivo("cad.xml", cadastros).c_str());
    // The file was only named, not opened, so the button has to work from the name in the combo.
    janela_->BtnVisualizar->click();
    ASSERT_EQ(relatorios_.size(), 1u);
    std::string todas;
    for (const auto& b : relatorios_[0].bands)
        for (const auto& c : b.cells) todas += c + "|";
    // The joined cells keep "|" as a border, so the pattern demands code and name within one cell,
    // whatever the spacing between them.
    EXPECT_TRUE(std::regex_search(todas, std::regex(R"(\|\s*110\s+GERAL\s*\|)"))) << todas;
    EXPECT_NE(todas.find("CodigoAplicacao"), std::string::npos) << todas;

    // A file the report cannot show says so, and nothing is previewed.
    std::string outro = Arquivo("outro.xml", "<?xml version=\"1.0\"?>\n<Qualquer/>\n");
    janela_->EditXmlFile->setEditText(outro.c_str());
    janela_->BtnVisualizar->click();
    // The count stays at the one report of the first part, which proves that nothing was previewed
    // for this file.
    EXPECT_EQ(relatorios_.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "O arquivo " + outro + " não é do tipo esperado!");

    // Current accounts: the grouping question, captioned "AUDESP", with its own buttons; cancelled, nothing.
    ui_.answers = {ui::Cancel};
    janela_->EditXmlFile->setEditText(Arquivo("cc.xml", Correntes14("14", "1.00")).c_str());
    janela_->BtnVisualizar->click();
    EXPECT_EQ(relatorios_.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "AUDESP");
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Information);
    EXPECT_EQ(ui_.Last().buttonTexts, (std::vector<std::pair<ui::Button, std::string>>{
                                          {ui::Yes, "&CONTA"}, {ui::No, "&TAG"}, {ui::Cancel, "&Cancelar"}}));

    // No file: the user is told and the file dialog offers one, which is loaded.
    ui_.shown.clear();
    std::string escolhido = Arquivo("escolhido.xml", cadastros);
    ui_.files = {escolhido};
    janela_->EditXmlFile->setEditText("");
    janela_->BtnVisualizar->click();
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Informe qual xml você deseja visualizar!");
    EXPECT_EQ(janela_->EditXmlFile->currentText().toStdString(), escolhido);
    EXPECT_NE(janela_->MemoXml->toPlainText().indexOf("<Fixo>110</Fixo>"), -1);
}

TEST_F(EditorXmlTest, ComparisonToolsStartBesideTheProgramWhenPresent) {
    // A stand-in tool that writes down the arguments it was given.
    fs::path marca = dir_.Path() / "argumentos.txt";
    fs::path ferramenta = fs::path(inst_->ExeFolder()) / "quental";  // the native build of "quental.exe"
    // The script writes each argument followed by "|" to a temporary name and then renames it, so
    // the loop below cannot find a half-written file.
    Escreve(ferramenta, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + marca.string() + ".tmp' && mv '" + marca.string() +
                            ".tmp' '" + marca.string() + "'\n");
    fs::permissions(ferramenta, fs::perms::owner_all);
    janela_->BtnAnalisador->click();
    // The tool runs as a separate process, so the test polls for its file: at most 100 waits of 50
    // ms, about five seconds.
    for (int i = 0; i < 100 && !fs::exists(marca); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(marca));
    EXPECT_EQ(fixtures::ReadFile(marca), "ok|");
    EXPECT_TRUE(ui_.shown.empty());

    janela_->BtnComparar->click();
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "ATENÇÃO");
    EXPECT_EQ(ui_.Last().icon, ui::Icon::Information);
    EXPECT_EQ(ui_.Last().text, "O programa quentaldois.exe é um programa do Windows e não está disponível neste sistema.");
}

}  // namespace
