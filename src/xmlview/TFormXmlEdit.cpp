/*
 * Builds the XML dialog, with a text tab and a tree tab, and connects its widgets to motor_, which
 * reads, searches and validates. The memo is filled only by Abrir, which records in mostrado_ the
 * name of the file whose text is on show. Validating, viewing and drawing the tree first call
 * MostraArquivoNomeado, so that a name typed but not yet loaded is opened before they work on it.
 * Positions found by a search or a validation go through Find, which moves the caret and so
 * updates the position panel.
 */
#include "xmlview/TFormXmlEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "database/TDM.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/qt/Processos.h"
#include "xmlview/RelatorioXml.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Copies a node and its descendants into tree items. Each child belongs to its parent once added;
// the top item belongs to the caller until it is put in a tree.
QTreeWidgetItem* Item(const xmlview::NoXml& no) {
    auto* item = new QTreeWidgetItem(QStringList{Q(no.texto)});
    for (const auto& f : no.filhos) item->addChild(Item(f));
    return item;
}

QLabel* Painel(QStatusBar* barra, int largura, bool estica) {
    auto* p = new QLabel(barra);
    p->setMinimumWidth(largura);
    p->setFrameShape(QFrame::StyledPanel);
    // A stretch of 1 lets the panel take the width left over, while 0 keeps it to what it needs.
    barra->addWidget(p, estica ? 1 : 0);
    return p;
}

}  // namespace

TFormXmlEdit::TFormXmlEdit(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm), motor_(dm) {
    setObjectName("FormXmlEdit");
    setWindowTitle("Editor de Xml");
    resize(900, 600);
    // The preview is reached through this callable, so VisualizarDados does not depend on how a
    // report is shown.
    MostraRelatorio = [this](const report::Report& r) { report::Preview(r, this); };

    auto* lay = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    lay->addWidget(Paginas);

    // --- "Editar XML" ---
    auto* editar = new QWidget(Paginas);
    auto* layEditar = new QVBoxLayout(editar);
    auto* linha = new QHBoxLayout();
    linha->addWidget(new QLabel("Arquivo Xml", editar));
    EditXmlFile = new QComboBox(editar);
    EditXmlFile->setObjectName("EditXmlFile");
    EditXmlFile->setEditable(true);
    // A typed name does not enter the list by itself; the list is filled from motor_.RECENTES() in
    // FormShow.
    EditXmlFile->setInsertPolicy(QComboBox::NoInsert);
    linha->addWidget(EditXmlFile, 1);
    BtnLocalizaArquivo = new QToolButton(editar);
    BtnLocalizaArquivo->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BtnLocalizaArquivo->setToolTip("Localiza Arquivo XML");
    linha->addWidget(BtnLocalizaArquivo);
    linha->addWidget(new QLabel("Localizar Palavra ", editar));
    Edit1 = new QLineEdit(editar);
    Edit1->setObjectName("Edit1");
    linha->addWidget(Edit1);
    BtnLocalizaTexto = new QToolButton(editar);
    BtnLocalizaTexto->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnLocalizaTexto->setToolTip("Localiza Texto no Arquivo XML");
    linha->addWidget(BtnLocalizaTexto);
    layEditar->addLayout(linha);

    auto* botoes = new QHBoxLayout();
    BtnValidar = new QPushButton("Validar", editar);
    BtnValidar->setToolTip(QString::fromUtf8("Valida Arquivo XML conforme o \"Schema\""));
    BtnVisualizar = new QPushButton("Visualizar dados", editar);
    BtnVisualizar->setToolTip("Visualiza os Dados do XML");
    BtnAnalisador = new QPushButton("Analisador de Saldos", editar);
    BtnComparar = new QPushButton("Comparar 2 XMLs", editar);
    BtnComparar->setToolTip(QString::fromUtf8("Compara XMLs do mesmo mês"));
    for (QPushButton* b : {BtnValidar, BtnVisualizar, BtnAnalisador, BtnComparar}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the file
        // name or search box would then also click one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    layEditar->addLayout(botoes);

    // Read-only: the viewer offers no editing of the court's files.
    MemoXml = new QPlainTextEdit(editar);
    MemoXml->setObjectName("MemoXml");
    MemoXml->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone. The
    // keyboard flag lets the caret be moved with the keys, and the search starts from the caret.
    MemoXml->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    MemoXml->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoXml->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoXml->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layEditar->addWidget(MemoXml, 1);
    StatusBar1 = new QStatusBar(editar);
    StatusBar1->setSizeGripEnabled(false);
    Painel1 = Painel(StatusBar1, 70, false);
    Painel2 = Painel(StatusBar1, 70, false);
    Painel3 = Painel(StatusBar1, 500, true);
    layEditar->addWidget(StatusBar1);
    Paginas->addTab(editar, "Editar XML");

    // --- "Ver XML" ---
    auto* ver = new QWidget(Paginas);
    auto* layVer = new QVBoxLayout(ver);
    auto* topo = new QHBoxLayout();
    topo->addWidget(new QLabel("Arquivo Selecionado:", ver));
    lblArquivo = new QLabel(ver);
    lblArquivo->setObjectName("lblArquivo");
    topo->addWidget(lblArquivo, 1);
    BtnRefresh = new QPushButton("Atualizar", ver);
    BtnRefresh->setAutoDefault(false);
    topo->addWidget(BtnRefresh);
    layVer->addLayout(topo);
    XmlBrowser = new QTreeWidget(ver);
    XmlBrowser->setObjectName("XmlBrowser");
    XmlBrowser->setHeaderHidden(true);
    layVer->addWidget(XmlBrowser, 1);
    // Being added second gives this tab index 1, the number MudaPagina tests for.
    Paginas->addTab(ver, "Ver XML");

    // The activated signal comes from a choice by the user, not from changes made in code, so
    // refilling the list in FormShow loads nothing.
    connect(EditXmlFile, qOverload<int>(&QComboBox::activated), this, [this](int) { Abrir(); });
    // Enter on a typed name loads it (a name of the list was already loaded by its activation).
    connect(EditXmlFile->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (Arquivo() != mostrado_) Abrir();
    });
    connect(BtnLocalizaArquivo, &QToolButton::clicked, this, [this] { LocalizaArquivo(); });
    connect(BtnLocalizaTexto, &QToolButton::clicked, this, [this] { PROCURA_TEXTO(Edit1->text().toStdString()); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { PROCURA_TEXTO(Edit1->text().toStdString()); });
    MemoXml->installEventFilter(this);  // F3 searches again
    connect(BtnValidar, &QPushButton::clicked, this, [this] { Validar(); });
    connect(BtnVisualizar, &QPushButton::clicked, this, [this] { VisualizarDados(); });
    // The comparison tools are programs of their own beside this one.
    auto ferramenta = [this](const char* programa) {
        ui::EXECUTA_PROGRAMA(dm_.UI(), ui::Lancador{}, dm_.ExeFolder(), programa, CLASSE_COMPARA);
    };
    // The local lambda is captured by value, because the connection outlives the constructor.
    connect(BtnAnalisador, &QPushButton::clicked, this, [ferramenta] { ferramenta(ANALISADOR_SALDOS); });
    connect(BtnComparar, &QPushButton::clicked, this, [ferramenta] { ferramenta(COMPARA_XMLS); });
    connect(MemoXml, &QPlainTextEdit::cursorPositionChanged, this, [this] { AtualizaPosicao(); });
    // Connected after both tabs exist, so the page change caused by adding the first one does not
    // reach MudaPagina.
    connect(Paginas, &QTabWidget::currentChanged, this, [this](int i) { MudaPagina(i); });
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { AtualizaArvore(); });
}

TFormXmlEdit::~TFormXmlEdit() = default;

void TFormXmlEdit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They are passed over so that the list is not rebuilt then.
    if (!e->spontaneous()) FormShow();
}

bool TFormXmlEdit::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == MemoXml && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        PROCURA_TEXTO(Edit1->text().toStdString());
        // Returning true keeps the key from reaching the memo; other keys go on to the base class.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

std::string TFormXmlEdit::Arquivo() const { return EditXmlFile->currentText().toStdString(); }

void TFormXmlEdit::FormShow() {
    // Clearing the combo box also clears its edit text, and adding the first item puts that item
    // there. The text is therefore saved first and restored at the end.
    QString texto = EditXmlFile->currentText();
    EditXmlFile->clear();
    for (const std::string& a : motor_.RECENTES()) EditXmlFile->addItem(Q(a));
    EditXmlFile->setEditText(texto);
}

// Loads the named file if it is not the one on show, and tells whether memo and name now agree. A
// name that is no regular file is not opened, so the memo keeps its old text and the answer is
// false.
bool TFormXmlEdit::MostraArquivoNomeado() {
    std::error_code ec;
    if (Arquivo() != mostrado_ && std::filesystem::is_regular_file(Arquivo(), ec)) Abrir();
    return Arquivo() == mostrado_;
}

void TFormXmlEdit::Abrir() {
    auto c = motor_.ABRIR(Arquivo());
    // When nothing could be opened, the memo, the panels and mostrado_ stay with the previous
    // file, and a later call tries the name again.
    if (!c) return;
    mostrado_ = Arquivo();
    MemoXml->setPlainText(Q(c->texto));
    // The memo is read-only: its text changes only here, so the file's own bytes are what gets parsed.
    xmlview::EstadoTexto e = xmlview::EditorXml::ANALISA_TEXTO(c->bytes);
    Painel2->setText(Q(e.painel2));
    Painel3->setText(Q(e.painel3));
    // Called directly because a caret already at the start may not move when the text is replaced,
    // and then no signal would refresh the panel.
    AtualizaPosicao();
}

void TFormXmlEdit::LocalizaArquivo() {
    std::string escolhido = dm_.UI().OpenFile("", "XML|*.xml", motor_.PASTA_XML());
    // An empty answer means no file was chosen, and the typed name is kept.
    if (escolhido.empty()) return;
    // The name has to be in the box before Abrir runs, since Abrir reads it from there.
    EditXmlFile->setEditText(Q(escolhido));
    Abrir();
}

// Hands the memo's lines to motor_ along with the caret's line, counted from 0. A hit moves the
// caret through Find, so the next F3 searches on from there.
void TFormXmlEdit::PROCURA_TEXTO(const std::string& texto) {
    std::vector<std::string> linhas;
    linhas.reserve(MemoXml->document()->blockCount());
    for (QTextBlock b = MemoXml->document()->begin(); b.isValid(); b = b.next()) linhas.push_back(b.text().toStdString());
    auto p = motor_.PROCURA_TEXTO(linhas, MemoXml->textCursor().blockNumber(), texto);
    if (p) {
        Find(p->linha, p->coluna);
        return;
    }
    // Not found: the caret goes to the start of the second line.
    QTextBlock segunda = MemoXml->document()->findBlockByNumber(1);
    QTextCursor c = MemoXml->textCursor();
    // With a single line there is no second block, and the caret goes to the start of the text.
    // Setting the position also drops any selection.
    c.setPosition(segunda.isValid() ? segunda.position() : 0);
    MemoXml->setTextCursor(c);
}

// Selects one character, given a line counted from 0 and a column counted from 1. A line outside
// the text changes nothing.
void TFormXmlEdit::Find(int linha, int coluna) {
    QTextBlock b = MemoXml->document()->findBlockByNumber(linha);
    if (!b.isValid()) return;
    // A block's length includes its line end, so length minus 1 is the number of characters. For
    // "abc" at position 100, column 2 gives 101 and selects "b"; column 9 is held at 103, the end
    // of the line, where the selection is empty.
    int inicio = b.position() + std::clamp(coluna - 1, 0, std::max(b.length() - 1, 0));
    QTextCursor c = MemoXml->textCursor();
    c.setPosition(inicio);
    c.setPosition(std::min(inicio + 1, b.position() + b.length() - 1), QTextCursor::KeepAnchor);
    MemoXml->setTextCursor(c);
    // Focus goes to the memo so that F3, caught by its event filter, works right after a hit.
    MemoXml->setFocus();
}

void TFormXmlEdit::AtualizaPosicao() {
    // The caret's place, not the selection's end: a selected character shows where it starts.
    QTextCursor c = MemoXml->textCursor();
    int p = c.selectionStart();
    QTextBlock b = MemoXml->document()->findBlock(p);
    // Both numbers are shown counting from 1. With position 101 selected in a block that starts at
    // 100, the column is 2.
    Painel1->setText(QString("Pos: %1.%2").arg(b.blockNumber() + 1).arg(p - b.position() + 1));
}

void TFormXmlEdit::Validar() {
    // Loading the named file first makes the error position point into the text on show.
    MostraArquivoNomeado();
    auto r = motor_.VALIDAR(Arquivo());
    if (!r) {
        // With no result the user is offered a file to open; the chosen one is loaded but not
        // validated until asked again.
        LocalizaArquivo();
        return;
    }
    // A result without an error position leaves the caret where it is.
    if (auto p = xmlview::EditorXml::POSICAO_ERRO(*r)) Find(p->linha, p->coluna);
}

void TFormXmlEdit::VisualizarDados() {
    MostraArquivoNomeado();
    std::string arquivo = Arquivo();
    std::error_code ec;
    // An empty report can also mean a cancelled question, an unexpected file type or no rows. Only
    // a missing file should bring up the file dialog, hence this separate check.
    bool existe = std::filesystem::is_regular_file(arquivo, ec);
    // A new object for each run, so no account or entity is carried over from an earlier file.
    xmlview::RelatorioXml relatorio(dm_);
    if (auto r = relatorio.VISUALIZAR_DADOS(arquivo)) MostraRelatorio(*r);
    // No file: after the user was told, the file dialog offers one.
    else if (!existe)
        LocalizaArquivo();
}

void TFormXmlEdit::MudaPagina(int indice) {
    if (indice == 1 && !motor_.VER_XML(Arquivo())) {
        // The tab does not change.
        QSignalBlocker bloqueio(Paginas);
        Paginas->setCurrentIndex(paginaAtual_);
        return;
    }
    // Updated only when the change is accepted, so it keeps naming the tab to return to.
    paginaAtual_ = indice;
    if (indice == 1) AtualizaArvore();
}

void TFormXmlEdit::AtualizaArvore() {
    MostraArquivoNomeado();
    lblArquivo->setText(EditXmlFile->currentText());
    // Cleared before the check, so a file that cannot be shown leaves an empty tree and not the
    // one of another file.
    XmlBrowser->clear();
    std::string arquivo = Arquivo();
    // Asked again here because the refresh button gets to this point without passing through
    // MudaPagina.
    if (!motor_.VER_XML(arquivo)) return;
    XmlBrowser->addTopLevelItem(Item(xmlview::EditorXml::ARVORE_XML(arquivo)));
    // Opens the root and its children, which makes the first three levels visible.
    XmlBrowser->expandToDepth(1);
}
