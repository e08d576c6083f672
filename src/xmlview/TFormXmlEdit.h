// "Editor de Xml": opens any XML file as read-only text, searches it, shows its parse status, validates it
// against the court's schema of its family, previews a report of its data and starts the two comparison
// tools. The work lies in EditorXml, ValidacaoXml and RelatorioXml; this window gathers input and shows.
// The "Ver XML" tab shows the file as a tree built by our own parser: no browser or script engine sees it.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "platform/report/Report.h"
#include "xmlview/EditorXml.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDM;

class TFormXmlEdit : public QDialog {
public:
    explicit TFormXmlEdit(TDM& dm, QWidget* pai = nullptr);
    ~TFormXmlEdit() override;

    static constexpr const char* ANALISADOR_SALDOS = "quental.exe";
    static constexpr const char* COMPARA_XMLS = "quentaldois.exe";
    static constexpr const char* CLASSE_COMPARA = "TfrmCompara";

    // tab "Editar XML"
    QTabWidget* Paginas;
    QComboBox* EditXmlFile;
    QToolButton *BtnLocalizaArquivo, *BtnLocalizaTexto;
    QLineEdit* Edit1;
    QPushButton *BtnValidar, *BtnVisualizar, *BtnAnalisador, *BtnComparar;
    QPlainTextEdit* MemoXml;
    QStatusBar* StatusBar1;
    QLabel *Painel1, *Painel2, *Painel3;
    // tab "Ver XML"
    QLabel* lblArquivo;
    QPushButton* BtnRefresh;
    QTreeWidget* XmlBrowser;

    // Shows the data report; the print preview by default (the tests look at the report instead).
    std::function<void(const report::Report&)> MostraRelatorio;

    void FormShow();
    // "&Abrir": loads the combo's file into the memo.
    void Abrir();
    // "Localiza Arquivo XML": the file dialog on the exercise's output folder; the chosen file is loaded.
    void LocalizaArquivo();
    void PROCURA_TEXTO(const std::string& texto);
    // Selects one character: line counted from 0, column from 1; the memo gets the focus.
    void Find(int linha, int coluna);
    void Validar();
    void VisualizarDados();
    // "Atualizar" and entering the tab: the tree of the combo's file.
    void AtualizaArvore();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    std::string Arquivo() const;
    // The file the combo names is the one the text pane shows: an existing file not shown yet is loaded first,
    // so that validation, the tree and the report never speak of a file other than the one on screen. False
    // when they differ still (the named file is missing or could not be loaded).
    bool MostraArquivoNomeado();
    void AtualizaPosicao();
    void MudaPagina(int indice);

    TDM& dm_;
    xmlview::EditorXml motor_;
    int paginaAtual_ = 0;
    std::string mostrado_;  // the file whose text the pane shows
};
