/*
 * Builds the settings window, fills it from motor_ and hands the values back when the window goes
 * away. The constructor creates the widgets, connects their signals and ends with FormShow; the
 * destructor runs FormClose. Paths and the municipality code travel both ways in a
 * ValoresConfiguracao, so edits to them reach motor_ only at FormClose. The three grids instead
 * write each edited code to their dataset in dm_ at once. dm_ is held by reference and must
 * outlive the window.
 */
#include "dialogs/Tfrmpath.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/Caminhos.h"
#include "database/TDM.h"
#include "dialogs/TFrmParametrosAudesp.h"
#include "dialogs/TGrade.h"
#include "dialogs/exporta/TFrmExportaEntidade.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/qt/QtUi.h"

namespace {
// Adds a label and, below it, a row with an edit and a "..." button to the layout. The edit is
// returned and the button comes back through botao, unconnected, so the caller must connect its
// click.
QLineEdit* Caminho(QWidget* pai, QVBoxLayout* lay, const char* rotulo, const char* nome, QPushButton*& botao) {
    lay->addWidget(new QLabel(QString::fromUtf8(rotulo), pai));
    auto* linha = new QHBoxLayout();
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    botao = new QPushButton("...", pai);
    botao->setFixedWidth(30);
    linha->addWidget(e, 1);
    linha->addWidget(botao);
    lay->addLayout(linha);
    return e;
}
}  // namespace

Tfrmpath::Tfrmpath(TDM& dm, QWidget* pai) : QWidget(pai), dm_(dm), motor_(dm) {
    setObjectName("frmpath");
    setWindowTitle(QString::fromUtf8("Configurações Iniciais"));
    auto* lay = new QVBoxLayout(this);
    auto* cab = new QLabel(QString::fromUtf8("Configurações Iniciais"), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    cab->setFont(f);
    lay->addWidget(cab);

    QPushButton *bPasta, *bTeste, *bProducao;
    rzcaminho = Caminho(this, lay, "Caminho da Pasta onde os arquivos XML serão salvos...", "rzcaminho", bPasta);
    lay->addWidget(new QLabel(QString::fromUtf8("Código do Municipio definido pelo SIAFI"), this));
    SIAFI = new QComboBox(this);
    SIAFI->setObjectName("SIAFI");
    // Editable, because FormShow puts the code in as text and it need not match a list item.
    SIAFI->setEditable(true);
    SIAFI->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const std::string& m : ConfiguracaoAudesp::MUNICIPIOS()) SIAFI->addItem(QString::fromStdString(m));
    lay->addWidget(SIAFI);
    Rzcaminhofile2 = Caminho(this, lay, "Caminho do arquivo do coletor (AMBIENTE DE PRODUÇÃO) ...", "Rzcaminhofile2",
                             bProducao);
    // the test collector's pair exists but is not offered
    auto* testes = new QWidget(this);
    auto* layTestes = new QVBoxLayout(testes);
    // FormShow still fills this edit and FormClose still reads it, so the test folder passes
    // through the window unchanged while it is hidden.
    Rzcaminhofile = Caminho(testes, layTestes, "Caminho do arquivo do coletor (AMBIENTE DE TESTES) ...",
                            "Rzcaminhofile", bTeste);
    testes->hide();
    lay->addWidget(testes);
    BtnParametros = new QPushButton(QString::fromUtf8("Parâmetros do Audesp"), this);
    BtnParametros->setObjectName("BtnParametros");
    lay->addWidget(BtnParametros, 0, Qt::AlignLeft);

    // The spreadsheet export is not offered on this window: the button, its help and the picture that shows the
    // help exist hidden.
    auto* linhaExportar = new QHBoxLayout();
    BtnExportar = new QPushButton("Exportar para Planilha", this);
    BtnExportar->setObjectName("BtnExportar");
    BtnExportar->hide();
    ImgAjuda = new QToolButton(this);
    ImgAjuda->setObjectName("ImgAjuda");
    ImgAjuda->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ImgAjuda->setAutoRaise(true);
    ImgAjuda->hide();
    linhaExportar->addWidget(BtnExportar);
    linhaExportar->addWidget(ImgAjuda);
    linhaExportar->addStretch();
    lay->addLayout(linhaExportar);
    PnlAjuda = new QFrame(this);
    PnlAjuda->setObjectName("PnlAjuda");
    PnlAjuda->setFrameShape(QFrame::StyledPanel);
    auto* layAjuda = new QVBoxLayout(PnlAjuda);
    layAjuda->addWidget(new QLabel(
        ui::TextoQt("Clique nesse botão para  exportar as entidades do ZUNT para planilha \rfornecida pelo tribunal, "
                    "para cadastramento no Projeto AUDESP e \rpara geração dos códigos gerados pelo próprio tribunal "
                    "que deverá \rem seguida digitado abaixo na coluna COD. AUDESP."),
        PnlAjuda));
    layAjuda->addWidget(
        new QLabel(QString::fromUtf8("Caso ainda não tenha a planilha, clique abaixo para efetuar o download:"), PnlAjuda));
    // The address is a setting of the installation; the system's web browser opens it.
    QString endereco = QString::fromStdString(motor_.ENDERECO_PLANILHA()).toHtmlEscaped();
    lblDownload = new QLabel(PnlAjuda);
    lblDownload->setObjectName("lblDownload");
    lblDownload->setTextFormat(Qt::RichText);
    // The address was escaped because the label reads rich text, where a & or a quote would
    // otherwise break the link. An empty address gives an empty label.
    lblDownload->setText(endereco.isEmpty() ? QString() : "<a href=\"" + endereco + "\">" + endereco + "</a>");
    lblDownload->setOpenExternalLinks(true);
    layAjuda->addWidget(lblDownload);
    PnlAjuda->hide();
    lay->addWidget(PnlAjuda);
    // isHidden tells the panel's own state, whether or not the window around it is showing, so
    // each click flips it.
    connect(ImgAjuda, &QToolButton::clicked, this, [this] { PnlAjuda->setVisible(PnlAjuda->isHidden()); });
    connect(BtnExportar, &QPushButton::clicked, this, [this] {
        TFrmExportaEntidade exporta(dm_, this);
        exporta.exec();
    });

    connect(bPasta, &QPushButton::clicked, this, [this] {
        std::string p = dm_.UI().ChooseFolder("Selecione a Pasta onde os arquivos XML serão salvos",
                                              rzcaminho->text().toStdString());
        // An empty answer means no folder was chosen, and the edit keeps its text.
        if (!p.empty()) rzcaminho->setText(QString::fromStdString(PASTA_LOCAL(p)));
    });
    // The user picks a .bat file but only its folder is kept: for /a/coletor/envia.bat,
    // PASTA_LOCAL receives /a/coletor. The lambda is a local of the constructor, so the two
    // connections below hold copies of it.
    auto coletor = [this](QLineEdit* e) {
        std::string arq = dm_.UI().OpenFile("", "*.bat|*.bat", PASTA_AUDESP);
        if (!arq.empty())
            e->setText(QString::fromStdString(
                PASTA_LOCAL(QFileInfo(QString::fromStdString(arq)).absolutePath().toStdString())));
    };
    connect(bProducao, &QPushButton::clicked, this, [coletor, this] { coletor(Rzcaminhofile2); });
    connect(bTeste, &QPushButton::clicked, this, [coletor, this] { coletor(Rzcaminhofile); });
    connect(BtnParametros, &QPushButton::clicked, this, [this] {
        TFrmParametrosAudesp p(dm_, this);
        p.exec();
    });

    auto* painel = new QGroupBox(
        QString::fromUtf8("Relação das Entidades e Unidades do ZUNT com o cadastro de Entidades definido pelo Tribunal."),
        this);
    auto* layPainel = new QVBoxLayout(painel);
    abas = new QTabWidget(painel);
    // In the three grids only the third column is editable, so CODAUDESP is the one field that
    // typing can change.
    GradeEntidade = new Grade(dm_.CdsEntidade, {{"EMPRESA", "COD.ZUNT"}, {"NOME", "NOME"}, {"CODAUDESP", "COD.AUDESP", true}}, abas);
    GradeUO = new Grade(dm_.CDS_UO, {{"UO", "COD.ZUNT"}, {"NOME", "NOME"}, {"CODAUDESP", "COD.AUDESP", true}}, abas);
    GradeUE = new Grade(dm_.CDS_UE, {{"CODLO", "COD.ZUNT"}, {"NOME", "NOME"}, {"CODAUDESP", "COD.AUDESP", true}}, abas);
    // With AoErro set, a refused code is reported through dm_ after the cell is restored, instead
    // of being thrown out of the signal handler.
    for (Grade* g : {GradeEntidade, GradeUO, GradeUE})
        g->AoErro = [this](std::exception_ptr e) { dm_.AppException(e); };
    abas->addTab(GradeEntidade, "ENTIDADE");
    abas->addTab(GradeUO, QString::fromUtf8("UNIDADE ORÇAMENTÁRIA"));
    abas->addTab(GradeUE, "UNIDADE EXECUTORA");
    // Changing tabs closes and reopens that tab's dataset, so its rows are read anew. The cast
    // requires each page of abas to be a Grade. Connecting after the addTab calls matters: adding
    // the first tab emits currentChanged too, and would reopen the entity dataset during
    // construction.
    connect(abas, &QTabWidget::currentChanged, this, [this](int i) {
        Grade* g = static_cast<Grade*>(abas->widget(i));
        g->DataSet().Close();
        g->DataSet().Open();
        g->Recarrega();
    });
    layPainel->addWidget(abas);
    lay->addWidget(painel, 1);

    // the entity grid's pop-up: let an entity be generated alone, or not
    GradeEntidade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GradeEntidade, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // pos is in viewport coordinates, as rowAt expects; rowAt gives -1 below the last row,
        // where no menu opens.
        int linha = GradeEntidade->rowAt(pos.y());
        if (linha < 0) return;
        // A right click need not fall on the dataset's current record, so the dataset is moved to
        // the clicked row before its fields are read.
        GradeEntidade->PosicionaDataSet(linha);
        int empresa = static_cast<int>(dm_.CdsEntidade["EMPRESA"].AsInteger());
        std::string gera = dm_.CdsEntidade["GERA_AUDESP"].AsString();
        auto texto = motor_.PopupMenu1Popup(empresa, gera);
        // No text from motor_ means there is no action to offer for this entity.
        if (!texto) return;
        QMenu menu(this);
        QAction* POPACAO = menu.addAction(QString::fromStdString(*texto));
        // exec returns null when the menu is dismissed, so nothing happens then. empresa and gera
        // are the values read before the menu opened.
        if (menu.exec(GradeEntidade->viewport()->mapToGlobal(pos)) == POPACAO) {
            motor_.POPACAOClick(empresa, gera);
            GradeEntidade->Recarrega();
        }
    });

    // Comes last because it uses the edits, the combo, the tabs and the grids made above.
    FormShow();
}

// The edits still exist here, since QWidget deletes its children only after this body has run. An
// exception leaving a destructor would end the program, so a failure to store goes to dm_ instead.
Tfrmpath::~Tfrmpath() {
    try {
        FormClose();
    } catch (...) {
        dm_.AppException(std::current_exception());
    }
}

void Tfrmpath::FormShow() {
    // Returning from another tab to the first emits currentChanged, which reopens the entity
    // dataset; when the first is already current nothing is emitted.
    abas->setCurrentIndex(0);
    ValoresConfiguracao v = motor_.FormShow();
    rzcaminho->setText(QString::fromStdString(v.rzcaminho));
    Rzcaminhofile->setText(QString::fromStdString(v.Rzcaminhofile));
    Rzcaminhofile2->setText(QString::fromStdString(v.Rzcaminhofile2));
    // An index past the list becomes -1, no selection: with 10 items, 9 is the last one accepted.
    // The text must be set after the index, because changing the index replaces the text.
    SIAFI->setCurrentIndex(v.SIAFI_ITEM < SIAFI->count() ? v.SIAFI_ITEM : -1);
    SIAFI->setEditText(QString::fromStdString(v.SIAFI_CODIGO));
    for (Grade* g : {GradeEntidade, GradeUO, GradeUE}) g->Recarrega();
}

void Tfrmpath::FormClose() {
    // The values are handed over once: after an explicit call, the one from the destructor does
    // nothing. The flag is set before motor_ runs, so a call that throws is not repeated either.
    if (fechado_) return;
    fechado_ = true;
    ValoresConfiguracao v;
    v.rzcaminho = rzcaminho->text().toStdString();
    v.Rzcaminhofile = Rzcaminhofile->text().toStdString();
    v.Rzcaminhofile2 = Rzcaminhofile2->text().toStdString();
    // Text and index are both passed on, as a typed code may differ from the selected item, and
    // the index is -1 when none is selected.
    v.SIAFI_CODIGO = SIAFI->currentText().toStdString();
    v.SIAFI_ITEM = SIAFI->currentIndex();
    motor_.FormClose(v);
}
