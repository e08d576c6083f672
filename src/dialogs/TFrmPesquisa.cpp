/*
 * Runs the look-up dialogs: a filter becomes a query on the dialog's own dataset, the grid shows
 * the rows, and the opener reads the current row after OK. The base class lays out search area,
 * grid and buttons and keeps Cds on the row selected in the grid, which the result depends on.
 * Dialogs with filters put their fields in corpo_ and override Procurar, which refills Cds and
 * then calls Recarrega. Some also insert widgets into the base layout by position, so its order
 * must hold. Field checks may open a second look-up on top, with conferindo_ keeping them from
 * starting twice.
 */
#include "dialogs/TFrmPesquisa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {
std::vector<ColunaGrade> Colunas(const DefinicaoPesquisa& def) {
    std::vector<ColunaGrade> c;
    // Only field and title are copied, so a column made here has no calcula; ColunasConvenio adds
    // one afterwards.
    for (auto& col : def.colunas) c.push_back({col.campo, col.titulo});
    return c;
}

std::string Texto(const QLineEdit* e) { return e->text().toStdString(); }

// Amounts of the totals panels: "," for thousands, "." for decimals, as the program writes them.
QString Valor(const std::string& decimal) {
    // The sign comes off first so that the grouping counts digits alone: "-123456" would otherwise
    // become "-,123,456".
    bool negativo = !decimal.empty() && decimal[0] == '-';
    std::string d = negativo ? decimal.substr(1) : decimal;
    size_t ponto = d.find('.');
    std::string inteiro = d.substr(0, ponto), resto = ponto == std::string::npos ? "" : d.substr(ponto);
    // Works from the right, so a comma already inserted does not shift the places still to come.
    // "1234567.89" has seven whole digits: commas go in at 4 and then at 1, giving "1,234,567.89".
    // The cast to int lets three digits or fewer start at zero or below, and the loop does not
    // run.
    for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<size_t>(i), ",");
    return QString::fromStdString((negativo ? "-" : "") + inteiro + resto);
}
}  // namespace

// The layout ends up with the search area at position 0, the grid at 1 and the buttons at 2, and
// derived constructors insert by these numbers. corpo_ is left empty for them to fill.
TFrmPesquisa::TFrmPesquisa(TDM& dm, const DefinicaoPesquisa& def, QWidget* pai, std::vector<ColunaGrade> colunas)
    : QDialog(pai), Cds(def.classe, &dm.Conexao), dm_(dm) {
    // mid(1) drops the first letter of the class name, so "TFrmX" would give the object name
    // "FrmX".
    setObjectName(QString(def.classe).mid(1));
    setWindowTitle(QString::fromUtf8(def.caption));
    Cds.SetCommandText(def.sql);
    auto* lay = new QVBoxLayout(this);
    corpo_ = new QVBoxLayout();
    lay->addLayout(corpo_);
    DBGrid1 = new Grade(Cds, colunas.empty() ? Colunas(def) : std::move(colunas), this, QColor(247, 222, 156),
                        Grade::Ordem::Crescente);
    DBGrid1->setObjectName("DBGrid1");
    lay->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout();
    if (def.navegacao) {
        // first, previous, next, last: they move the dataset's row and the grid follows
        auto navega = [this, botoes](QStyle::StandardPixmap figura, const char* dica, auto move) {
            auto* b = new QToolButton(this);
            b->setIcon(style()->standardIcon(figura));
            b->setToolTip(QString::fromUtf8(dica));
            botoes->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, move] {
                // A searching dialog can be on screen before its first search, so the buttons do
                // nothing until the dataset is open and has a row.
                if (!Cds.Active() || Cds.IsEmpty()) return;
                move(Cds);
                // RecNo counts from 1 and the grid's rows from 0: record 5 is row 4.
                DBGrid1->selectRow(Cds.RecNo() - 1);
            });
            return b;
        };
        BtnPrimeiro = navega(QStyle::SP_MediaSkipBackward, "Primeiro", [](data::DataSet& ds) { ds.First(); });
        BtnAnterior = navega(QStyle::SP_MediaSeekBackward, "Anterior", [](data::DataSet& ds) { ds.Prior(); });
        BtnProximo = navega(QStyle::SP_MediaSeekForward, "Próximo", [](data::DataSet& ds) { ds.Next(); });
        BtnUltimo = navega(QStyle::SP_MediaSkipForward, "Último", [](data::DataSet& ds) { ds.Last(); });
    }
    botoes->addStretch();
    BtnOk = new QPushButton(QString::fromUtf8(def.botaoOk), this);
    BtnCancela = new QPushButton(QString::fromUtf8(def.botaoCancela), this);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    lay->addLayout(botoes);
    // accept is virtual, so this connection reaches an override such as TFrmpesqconta::accept. The
    // double click and Enter in the grid end there too.
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Both signals are needed: currentCellChanged follows the keyboard but stays silent when the
    // current cell is clicked again, which cellClicked covers.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int) { Seleciona(l); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) { Seleciona(l); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        // The dataset must be on the row before accept, because the opener reads Cds once the
        // dialog has closed.
        Seleciona(l);
        accept();
    });
    DBGrid1->installEventFilter(this);
    BtnOk->setDefault(true);
    resize(640, 420);
}

TFrmPesquisa::~TFrmPesquisa() { Cds.Close(); }

void TFrmPesquisa::showEvent(QShowEvent* e) {
    // the opener may have opened it already (after replacing its statement); the searching dialogs have no
    // statement until their first search
    if (!Cds.Active() && !Cds.CommandText().empty()) Cds.Open();
    // Runs at each showing, whether or not the dataset was opened here, so that rows the opener
    // loaded reach the grid too.
    Recarrega();
    QDialog::showEvent(e);
}

void TFrmPesquisa::Recarrega() { DBGrid1->Recarrega(); }

void TFrmPesquisa::Seleciona(int linha) { DBGrid1->PosicionaDataSet(linha); }

// Uses two columns of the panel, the label at coluna and the edit at coluna + 1, so callers step
// by two: fields at 0, 2 and 4 fill columns 0 to 5. The event filter installed here is what lets
// eventFilter see the field's keys and focus.
QLineEdit* TFrmPesquisa::Campo(QGridLayout* painel, int linha, int coluna, const char* rotulo, const char* nome) {
    painel->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna);
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    painel->addWidget(e, linha, coluna + 1);
    e->installEventFilter(this);
    return e;
}

bool TFrmPesquisa::eventFilter(QObject* o, QEvent* e) {
    // Enter in a filter field searches and in the grid takes the row; the arrows may walk through the fields.
    // The key stops here, or the dialog's default button would take it as well.
    if (e->type() == QEvent::KeyPress) {
        int tecla = static_cast<QKeyEvent*>(e)->key();
        bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (o == DBGrid1 && enter) {
            accept();
            return true;
        }
        if (qobject_cast<QLineEdit*>(o)) {
            // Enter is taken before the edit sees it, so it raises no editingFinished; the checks
            // tied to that signal run when the focus leaves the field.
            if (enter) {
                Procurar();
                return true;
            }
            if (setasNavegam_ && (tecla == Qt::Key_Down || tecla == Qt::Key_Up)) {
                // Down passes true, for the next widget in tab order, and Up passes false, for the
                // previous one.
                focusNextPrevChild(tecla == Qt::Key_Down);
                return true;
            }
        }
    }
    // The focus event is only observed here: it goes on to the base filter, and the edit still
    // receives it.
    if (e->type() == QEvent::FocusIn && procurarPadrao_ && qobject_cast<QLineEdit*>(o)) procurarPadrao_->setDefault(true);
    return QDialog::eventFilter(o, e);
}

// Blank text counts as nothing to check, and a code that exists passes quietly. Otherwise the
// look-up opens and its choice replaces the text. Cancelling, or accepting with no rows, leaves
// the typed code as it was.
void TFrmPesquisa::ConfereEntidade(QLineEdit* entidade) {
    if (conferindo_ || entidade->text().trimmed().isEmpty() || EXISTE_EMPRESA(dm_, Texto(entidade))) return;
    // The look-up takes the focus from the field, which can emit editingFinished again; the flag
    // turns that second call away. ConfereVinculo shares it, so neither check can start inside the
    // other.
    conferindo_ = true;
    TFrmPesquisaEmpresa p(dm_, this);
    if (p.exec() == QDialog::Accepted && !p.Cds.IsEmpty()) entidade->setText(QString::fromStdString(p.Cds["empresa"].AsString()));
    conferindo_ = false;
}

// An empty answer from CONFERE_VINCULO means the pair is accepted. avisa decides only whether the
// message is shown; the tree opens either way. Both texts, and the names when there are labels,
// change together after OK, while a cancel keeps what was typed.
void TFrmPesquisa::ConfereVinculo(QLineEdit* grupo, QLineEdit* codigo, bool avisa, QLabel* nomeGrupo,
                                  QLabel* nomeCodigo) {
    if (conferindo_ || (grupo->text().isEmpty() && codigo->text().isEmpty())) return;
    std::string aviso = CONFERE_VINCULO(dm_, Texto(grupo), Texto(codigo));
    if (aviso.empty()) return;
    // Set before the message as well as the look-up, since either of them can take the focus from
    // the field.
    conferindo_ = true;
    if (avisa) dm_.UI().Plain(aviso);
    TFrmPesquisaVinculo p(dm_, this);
    if (p.exec() == QDialog::Accepted && !p.Cds.IsEmpty()) {
        grupo->setText(QString::fromStdString(p.Cds["VINGRUPO"].AsString()));
        codigo->setText(QString::fromStdString(p.Cds["VINCODIGO"].AsString()));
        if (nomeGrupo) nomeGrupo->setText(QString::fromStdString(p.Cds["VINGRUPONOME"].AsString()));
        if (nomeCodigo) nomeCodigo->setText(QString::fromStdString(p.Cds["VINCODIGONOME"].AsString()));
    }
    conferindo_ = false;
}

// --- agreements ---------------------------------------------------------------------------------------------

namespace {
std::vector<ColunaGrade> ColunasConvenio() {
    std::vector<ColunaGrade> c = Colunas(PESQUISA_CONVENIO());
    // TIPO_R_C gets a function that works its value out from the row's TIPO number.
    for (auto& col : c)
        if (col.campo == "TIPO_R_C") col.calcula = [](data::DataSet& ds) { return TIPO_R_C(ds["TIPO"].AsInteger()); };
    return c;
}
}  // namespace

TFrmlocalizaConvenio::TFrmlocalizaConvenio(TDM& dm, QWidget* pai)
    : TFrmPesquisa(dm, PESQUISA_CONVENIO(), pai, ColunasConvenio()) {}

// --- suppliers ----------------------------------------------------------------------------------------------

TFrmPesqFornecedor::TFrmPesqFornecedor(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_FORNECEDOR(), pai) {
    auto* linha = new QHBoxLayout();
    const char* nomes[] = {"&1- Código", "&2- Razão Social", "&3- Nome Fantasia", "&4- CNPJ/CPF"};
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Opcoes[i] = new QRadioButton(QString::fromUtf8(nomes[i]), this);
        // The id is the index in Opcoes, the same number that Opcao returns and the destructor
        // saves. Changing the order of nomes would change what a saved option means.
        grupo->addButton(Opcoes[i], i);
        linha->addWidget(Opcoes[i]);
    }
    corpo_->addLayout(linha);
    auto* linha2 = new QHBoxLayout();
    Comeca = new QRadioButton(QString::fromUtf8("&4- Começa"), this);
    Contem = new QRadioButton(QString::fromUtf8("&5- Contém"), this);
    auto* grupo2 = new QButtonGroup(this);
    grupo2->addButton(Comeca);
    grupo2->addButton(Contem);
    Comeca->setChecked(true);
    EdPesquisa = new QLineEdit(this);
    auto* pesquisar = new QPushButton("&Pesquisar", this);
    linha2->addWidget(Comeca);
    linha2->addWidget(Contem);
    linha2->addWidget(EdPesquisa, 1);
    linha2->addWidget(pesquisar);
    corpo_->addLayout(linha2);
    Status = new QLabel(this);
    // The cast relies on the base constructor having made the top layout a QVBoxLayout. Added
    // last, the status line sits below the buttons.
    static_cast<QVBoxLayout*>(layout())->addWidget(Status);
    // Option 0, the code, disables the choice between "Começa" and "Contém". idClicked comes only
    // from the user's clicks, not from setChecked, so the constructor applies the same rule again
    // to the option it restores.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int id) {
        Comeca->setEnabled(id != 0);
        Contem->setEnabled(id != 0);
    });
    connect(pesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    EdPesquisa->installEventFilter(this);
    // Qt calls slots in the order they were connected. The base connected Seleciona to this signal
    // first, so the dataset has already moved when AtualizaStatus reads RecNo.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { AtualizaStatus(); });
    int op = LE_OPCAO_FORNECEDOR(dm_.ExeFolder());
    Opcoes[op]->setChecked(true);
    Comeca->setEnabled(op != 0);
    Contem->setEnabled(op != 0);
}

// The option is saved however the dialog ended, cancel included. The radio buttons can still be
// read here, as Qt deletes child widgets later, in the base destructor. An exception leaving a
// destructor would end the program, so failures are handed to AppException.
TFrmPesqFornecedor::~TFrmPesqFornecedor() {
    try {
        GRAVA_OPCAO_FORNECEDOR(dm_.ExeFolder(), Opcao());
    } catch (...) {
        dm_.AppException(std::current_exception());
    }
}

int TFrmPesqFornecedor::Opcao() const {
    for (int i = 0; i < 4; ++i)
        if (Opcoes[i]->isChecked()) return i;
    return 0;
}

void TFrmPesqFornecedor::Pesquisar() {
    PESQUISA_FORNECEDORES(Cds, Opcao(), Contem->isChecked(), EdPesquisa->text().toStdString());
    Recarrega();
    // From the grid, the next Enter takes the row instead of searching again.
    DBGrid1->setFocus();
    AtualizaStatus();
}

void TFrmPesqFornecedor::AtualizaStatus() {
    // There is nothing to count before the first search. After it, the third of twelve rows reads
    // " Registro 3 de 12", and an empty result shows 0 as the position without asking RecNo.
    if (!Cds.Active()) return;
    Status->setText(QString::fromStdString(" Registro " + std::to_string(Cds.IsEmpty() ? 0 : Cds.RecNo()) + " de " +
                                           std::to_string(Cds.RecordCount())));
}

// --- application codes --------------------------------------------------------------------------------------

namespace {
// Data roles of the tree's nodes. A group holds kGrupo alone and a code holds both, which gives
// PEGA the full key of the row.
constexpr int kGrupo = Qt::UserRole, kCodigo = Qt::UserRole + 1;
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_VINCULO(), pai) {
    // The base still creates and fills the grid. It is only hidden, and the tree goes in at
    // position 1, where the grid was.
    DBGrid1->hide();
    Arvore = new QTreeWidget(this);
    Arvore->setObjectName("Arvore");
    Arvore->setHeaderHidden(true);
    // The user cannot close a group, so the codes stay visible once CARREGA has expanded the tree.
    Arvore->setItemsExpandable(false);
    QPalette p = Arvore->palette();
    p.setColor(QPalette::Highlight, QColor(247, 222, 156));
    p.setColor(QPalette::HighlightedText, Qt::black);
    Arvore->setPalette(p);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, Arvore, 1);
    connect(Arvore, &QTreeWidget::currentItemChanged, this, [this] { PEGA(); });
    // double click or Enter on a node: OK
    connect(Arvore, &QTreeWidget::itemActivated, this, [this] { accept(); });
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* e) {
    TFrmPesquisa::showEvent(e);
    CARREGA();
}

void TFrmPesquisaVinculo::CARREGA() {
    if (!Cds.Active()) Cds.Open();
    // Clearing the tree could otherwise emit currentItemChanged, and PEGA, finding no current
    // item, would show its message in the middle of the rebuild.
    QSignalBlocker bloqueio(Arvore);
    Arvore->clear();
    QFont negrito("Arial");
    negrito.setBold(true);
    for (const NoVinculo& g : ARVORE_VINCULOS(Cds)) {
        auto* grupo = new QTreeWidgetItem(Arvore, {QString::fromStdString(g.texto)});
        grupo->setBackground(0, QColor(51, 98, 115));
        grupo->setForeground(0, Qt::white);
        grupo->setFont(0, negrito);
        grupo->setData(0, kGrupo, QString::fromStdString(g.grupo));
        for (const NoVinculo& c : g.filhos) {
            auto* codigo = new QTreeWidgetItem(grupo, {QString::fromStdString(c.texto)});
            codigo->setData(0, kGrupo, QString::fromStdString(c.grupo));
            codigo->setData(0, kCodigo, QString::fromStdString(c.codigo));
        }
    }
    Arvore->expandAll();
    // Wherever building the tree left the dataset, it stands on the first row until a node is
    // chosen.
    Cds.First();
}

void TFrmPesquisaVinculo::PEGA() {
    QTreeWidgetItem* no = Arvore->currentItem();
    if (!no) {
        dm_.UI().Box("Atenção", "Clique duas vezes sobre o grupo e escolha o vínculo!", ui::Icon::Information);
        Arvore->setFocus();
        return;
    }
    if (!no->parent()) {
        // Selecting the child emits currentItemChanged, so PEGA runs again for the code, and that
        // inner call moves the dataset. A group without codes leaves the dataset where it was.
        if (no->childCount() > 0) Arvore->setCurrentItem(no->child(0));
        return;
    }
    // the row is found by the codes the node stands for, whatever their width
    Cds.Locate("VINGRUPO;VINCODIGO", {no->data(0, kGrupo).toString().toStdString(),
                                      no->data(0, kCodigo).toString().toStdString()});
}

// --- bank accounts ------------------------------------------------------------------------------------------

TFrmpesqconta::TFrmpesqconta(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_CONTA(), pai) {
    auto* painel = new QGridLayout();
    EdEntidade = Campo(painel, 0, 0, "Entidade", "EdEntidade");
    EdConta = Campo(painel, 0, 2, "N Conta", "EdConta");
    EdContaCompleta = Campo(painel, 0, 4, "Conta Compl.", "EdContaCompleta");
    EdRecurso = Campo(painel, 1, 0, "Recurso", "EdRecurso");
    EdBanco = Campo(painel, 1, 2, "N Banco", "EdBanco");
    EdCodPatrimonial = Campo(painel, 1, 4, "Cod Patrim.", "EdCodPatrimonial");
    EdGrupo = Campo(painel, 2, 0, "Grupo", "EdGrupo");
    EdCodigo = Campo(painel, 2, 2, "Código", "EdCodigo");
    // ConfereVinculo fills these names. They sit in row 3 under the edits of EdGrupo and EdCodigo,
    // which Campo put in columns 1 and 3 of row 2.
    LbNomeGrupo = new QLabel(this);
    LbNomeCodigo = new QLabel(this);
    painel->addWidget(LbNomeGrupo, 3, 1);
    painel->addWidget(LbNomeCodigo, 3, 3);
    ENS = new CheckList(this);
    ENS->setObjectName("ENS");
    ENS->setMaximumHeight(90);
    painel->addWidget(ENS, 0, 6, 4, 1);
    auto* situacao = new QGroupBox(QString::fromUtf8("Situação"), this);
    auto* laySituacao = new QVBoxLayout(situacao);
    // Sharing one parent makes the three buttons exclusive without a button group. They are not
    // connected to Procurar, so a new choice counts from the next search.
    RbTodas = new QRadioButton("Todas", situacao);
    RbAbertas = new QRadioButton("Abertas", situacao);
    RbEncerradas = new QRadioButton("Encerradas", situacao);
    RbTodas->setChecked(true);
    for (QRadioButton* r : {RbTodas, RbAbertas, RbEncerradas}) laySituacao->addWidget(r);
    painel->addWidget(situacao, 0, 7, 4, 1);
    BtnProcurar = new QPushButton("&Procurar", this);
    painel->addWidget(BtnProcurar, 3, 5);
    corpo_->addLayout(painel);
    auto* legenda = new QHBoxLayout();
    legenda->addWidget(new QLabel("Legenda:", this));
    auto* encerradas = new QLabel("Contas Encerradas", this);
    encerradas->setStyleSheet("background: red; color: white; padding: 2px;");
    auto* abertas = new QLabel("Contas em Aberto", this);
    abertas->setStyleSheet("background: rgb(239,239,230); color: black; padding: 2px;");
    legenda->addWidget(encerradas);
    legenda->addWidget(abertas);
    legenda->addStretch();
    // Position 2 puts the legend between the grid and the buttons.
    static_cast<QVBoxLayout*>(layout())->insertLayout(2, legenda);

    DBGrid1->OnDrawRow = [](data::DataSet& ds, EstiloLinha& e) {
        // Any date in DATA_ENCERRA paints the row as closed, in the legend's colours; the date is
        // not compared with today.
        if (!ds["DATA_ENCERRA"].IsNull()) {
            e.texto = Qt::white;
            e.fundo = Qt::red;
        }
    };
    // The list is filled before itemChanged is connected, so filling it cannot start searches.
    // From then on a change to an item searches at once.
    ENS->Preenche(TIPOS_CONTA(dm_));
    connect(ENS, &QListWidget::itemChanged, this, [this] { Procurar(); });
    connect(BtnProcurar, &QPushButton::clicked, this, [this] { Procurar(); });
    connect(EdEntidade, &QLineEdit::editingFinished, this, [this] { ConfereEntidade(EdEntidade); });
    // Leaving either field checks the pair, because group and code are looked up together.
    for (QLineEdit* e : {EdGrupo, EdCodigo})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { ConfereVinculo(EdGrupo, EdCodigo, true, LbNomeGrupo, LbNomeCodigo); });
}

FiltroConta TFrmpesqconta::Filtro() const {
    FiltroConta f;
    f.entidade = Texto(EdEntidade);
    f.conta = Texto(EdConta);
    f.contaCompleta = Texto(EdContaCompleta);
    f.recurso = Texto(EdRecurso);
    f.banco = Texto(EdBanco);
    f.tipos = ENS->Itens();
    f.grupo = Texto(EdGrupo);
    f.codigo = Texto(EdCodigo);
    f.codPatrimonial = Texto(EdCodPatrimonial);
    // Todas is the fallback when neither of the other two buttons is checked.
    f.situacao = RbAbertas->isChecked()      ? FiltroConta::Situacao::Abertas
                 : RbEncerradas->isChecked() ? FiltroConta::Situacao::Encerradas
                                             : FiltroConta::Situacao::Todas;
    return f;
}

void TFrmpesqconta::Procurar() {
    PESQUISA_CONTAS(Cds, Filtro());
    Recarrega();
}

void TFrmpesqconta::accept() {
    // With Tag at 99 the question is not even worked out. Otherwise an empty text means there is
    // nothing to ask, and any answer but Yes returns with the dialog still open and the row still
    // selected.
    std::string pergunta = Tag == 99 ? "" : PERGUNTA_CONTA_ENCERRADA(Cds);
    if (!pergunta.empty() &&
        dm_.UI().Box("Atenção", pergunta, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    QDialog::accept();
}

// --- commitments --------------------------------------------------------------------------------------------

TfrmlocalizaEmpenho::TfrmlocalizaEmpenho(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_EMPENHO(), pai) {
    // The arrows follow the tab order, which by default is the order of creation. The fields are
    // therefore created row by row, and a new one belongs at its place in that sequence.
    setasNavegam_ = true;
    auto* painel = new QGridLayout();
    EdPedido = Campo(painel, 0, 0, "Pedido", "EdPedido");
    EdNEmp = Campo(painel, 0, 2, "N Emp", "EdNEmp");
    EdReserva = Campo(painel, 0, 4, "Reserva", "EdReserva");
    EdProcesso = Campo(painel, 0, 6, "Processo", "EdProcesso");
    EdHistorico = Campo(painel, 1, 0, "Histórico do Emp. Contendo", "EdHistorico");
    EdPlanoConta = Campo(painel, 1, 2, "Plano Conta", "EdPlanoConta");
    EdVinGrupo = Campo(painel, 1, 4, "Cod. Aplic (Vinculo)", "EdVinGrupo");
    EdVinCodigo = Campo(painel, 1, 6, "", "EdVinCodigo");
    EdData = Campo(painel, 2, 0, "Data Empenho", "EdData");
    EdEntidade = Campo(painel, 2, 2, "Entidade", "EdEntidade");
    EdFicha = Campo(painel, 2, 4, "Ficha", "EdFicha");
    EdLocal = Campo(painel, 2, 6, "Local", "EdLocal");
    EdFuncional = Campo(painel, 3, 0, "Funcional", "EdFuncional");
    EdCatec = Campo(painel, 3, 2, "Categoria Econ", "EdCatec");
    EdFornecedor = Campo(painel, 3, 4, "Fornecedor (Nome)", "EdFornecedor");
    EdCodF = Campo(painel, 3, 6, "Cod. F", "EdCodF");
    EdTipo = Campo(painel, 4, 0, "Tipo", "EdTipo");
    // Up to five digits of the number and two of the year; Qt's "0" is the optional digit.
    EdPedido->setInputMask("00000/00;_");
    EdData->setInputMask("99/99/9999;_");
    // Accepts digits and hyphens in any order, and also an empty field, which Procurar leaves
    // behind after each search.
    EdNEmp->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9-]*"), EdNEmp));
    LISTAEMP = new CheckList(this);
    LISTAEMP->setObjectName("LISTAEMP");
    LISTAEMP->setMaximumHeight(110);
    painel->addWidget(LISTAEMP, 0, 8, 5, 1);
    auto* marcas = new QVBoxLayout();
    ChkPagos = new QCheckBox("Pagos", this);
    ChkAPagar = new QCheckBox("A Pagar", this);
    ChkOrcamentaria = new QCheckBox(QString::fromUtf8("Orçamentária"), this);
    ChkRestos = new QCheckBox("Restos a Pagar", this);
    ChkExtras = new QCheckBox("Extras", this);
    for (QCheckBox* c : {ChkPagos, ChkAPagar, ChkOrcamentaria, ChkRestos, ChkExtras}) {
        marcas->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { Procurar(); });
    }
    painel->addLayout(marcas, 0, 9, 5, 1);
    BtnProcurar = new QPushButton("&Procurar", this);
    painel->addWidget(BtnProcurar, 4, 6);
    corpo_->addLayout(painel);

    auto* totais = new QHBoxLayout();
    LbEncontrados = new QLabel("0", this);
    LbEmpenhado = new QLabel("0.00", this);
    LbPago = new QLabel("0.00", this);
    totais->addWidget(new QLabel("Encontrados", this));
    totais->addWidget(LbEncontrados);
    totais->addWidget(new QLabel("Valor Empenhado:", this));
    totais->addWidget(LbEmpenhado);
    totais->addWidget(new QLabel("Valor Pago:", this));
    totais->addWidget(LbPago);
    totais->addStretch();
    static_cast<QVBoxLayout*>(layout())->insertLayout(2, totais);

    // Later tests override earlier ones, so their order sets the priority. A row with EXTRA "S" is
    // red when BALCO begins with "3211" and dark blue otherwise; an "AD" row with PRESTOU_CONTA
    // filled turns green, and "RD" turns purple whatever came before. Bold is independent of the
    // colour.
    DBGrid1->OnDrawRow = [](data::DataSet& ds, EstiloLinha& e) {
        std::string tpem = ds["TPEM"].AsString();
        if (ds["EXTRA"].AsString() == "S") e.texto = ds["BALCO"].AsString().rfind("3211", 0) == 0 ? Qt::red : QColor(0, 0, 128);
        if (tpem == "AD" && !ds["PRESTOU_CONTA"].IsNull()) e.texto = QColor(0, 128, 0);
        if (tpem == "RD") e.texto = QColor(128, 0, 128);
        e.negrito = !ds["REFORCO"].AsString().empty();
    };
    LISTAEMP->Preenche(TIPOS_EMPENHO(dm_));
    connect(LISTAEMP, &QListWidget::itemChanged, this, [this] { Procurar(); });
    connect(BtnProcurar, &QPushButton::clicked, this, [this] { Procurar(); });
    connect(EdEntidade, &QLineEdit::editingFinished, this, [this] { ConfereEntidade(EdEntidade); });
    connect(EdVinGrupo, &QLineEdit::editingFinished, this, [this] { ConfereVinculo(EdVinGrupo, EdVinCodigo, false); });
    // The code is rewritten by ZEROS_ESQUERDA before the check, so the check and later searches
    // see the same text. An empty field is left empty, which lets ConfereVinculo skip the pair
    // when the group is empty too.
    connect(EdVinCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!EdVinCodigo->text().isEmpty())
            EdVinCodigo->setText(QString::fromStdString(ZEROS_ESQUERDA(3, Texto(EdVinCodigo))));
        ConfereVinculo(EdVinGrupo, EdVinCodigo, false);
    });
}

// The opener fills EdNEmp or EdCodF before showing the dialog. Procurar empties EdNEmp but not
// EdCodF, so a second showing searches again for the supplier alone.
void TfrmlocalizaEmpenho::showEvent(QShowEvent* e) {
    TFrmPesquisa::showEvent(e);
    // opened for a commitment number or a supplier: found at once
    if (!EdNEmp->text().isEmpty() || !EdCodF->text().isEmpty()) Procurar();
}

FiltroEmpenho TfrmlocalizaEmpenho::Filtro() const {
    FiltroEmpenho f;
    f.pedido = SO_NUMEROS(Texto(EdPedido)).empty() ? "" : Texto(EdPedido);  // the mask's "/" alone is empty
    f.tipos = LISTAEMP->Itens();
    f.nemp = Texto(EdNEmp);
    f.reserva = Texto(EdReserva);
    f.historico = Texto(EdHistorico);
    f.planoConta = Texto(EdPlanoConta);
    f.processo = Texto(EdProcesso);
    f.vincodigo = Texto(EdVinCodigo);
    f.vingrupo = Texto(EdVinGrupo);
    // With its input mask, an untouched date reads as "//", not as an empty string, and is passed
    // on that way.
    f.dataEmpenho = Texto(EdData);
    f.entidade = Texto(EdEntidade);
    f.ficha = Texto(EdFicha);
    f.local = Texto(EdLocal);
    f.funcional = Texto(EdFuncional);
    f.catec = Texto(EdCatec);
    f.fornecedor = Texto(EdFornecedor);
    f.codif = Texto(EdCodF);
    f.tipo = Texto(EdTipo);
    f.pagos = ChkPagos->isChecked();
    f.aPagar = ChkAPagar->isChecked();
    f.orcamentaria = ChkOrcamentaria->isChecked();
    f.restos = ChkRestos->isChecked();
    f.extras = ChkExtras->isChecked();
    return f;
}

void TfrmlocalizaEmpenho::Procurar() {
    try {
        // The order number is normalised in the field itself before Filtro reads it, so screen and
        // query agree. MEXER is fetched only when there are digits to normalise.
        if (!SO_NUMEROS(Texto(EdPedido)).empty()) {
            std::string mexer = data::ToText(dm_.Conexao.Scalar("SELECT MEXER FROM CADCLI"));
            EdPedido->setText(QString::fromStdString(NORMALIZA_PEDIDO(Texto(EdPedido), mexer)));
        }
        // One snapshot of the filter serves both the rows and the totals, so the figures describe
        // the same search.
        FiltroEmpenho f = Filtro();
        PESQUISA_EMPENHOS(Cds, f);
        TotaisEmpenho t = TOTAIS_EMPENHOS(dm_, f);
        LbEncontrados->setText(QString::number(t.quantidade));
        LbEmpenhado->setText(Valor(t.empenhado));
        LbPago->setText(Valor(t.pago));
    } catch (const std::exception& e) {
        // A failed search leaves the dialog open: figures not yet updated keep their previous
        // values, and the two steps below still run.
        dm_.UI().Plain(ERRO_PESQUISA_EMPENHO(e.what()));
    }
    // The number serves a single search. The rows were already read with it, but the next search,
    // started by a check box for instance, goes without it.
    EdNEmp->clear();
    Recarrega();
}

// --- contracts ----------------------------------------------------------------------------------------------

TfrmPesqContratos::TfrmPesqContratos(TDM& dm, QWidget* pai) : TFrmPesquisa(dm, PESQUISA_CONTRATOS(), pai) {
    auto* painel = new QGridLayout();
    EdNumero = Campo(painel, 0, 0, "Nº Contrato", "EdNumero");
    EdAssinatura = Campo(painel, 0, 2, "Dt. Assinatura", "EdAssinatura");
    EdPublicacao = Campo(painel, 0, 4, "Dt. Publicação", "EdPublicacao");
    EdObjeto = Campo(painel, 1, 0, "Objeto", "EdObjeto");
    EdNumero->setInputMask("9999/99;_");
    EdAssinatura->setInputMask("99/99/9999;_");
    EdPublicacao->setInputMask("99/99/9999;_");
    BtnProcurar = new QPushButton("&Procurar", this);
    painel->addWidget(BtnProcurar, 1, 4);
    LbRegistros = new QLabel("Registros Encontratos: 0", this);
    LbRegistros->setObjectName("LbRegistros");
    painel->addWidget(LbRegistros, 1, 5);
    corpo_->addLayout(painel);
    // entering the search fields makes "&Procurar" the default button again
    procurarPadrao_ = BtnProcurar;
    // A dialog has one default button, so this takes over from BtnOk, which the base constructor
    // had chosen.
    BtnProcurar->setDefault(true);
    connect(BtnProcurar, &QPushButton::clicked, this, [this] { Procurar(); });
}

void TfrmPesqContratos::Procurar() {
    // The values are given by position, so their order must match FiltroContrato. Masked fields
    // left blank still carry their separators: "/" for the number and "//" for a date.
    FiltroContrato f{Texto(EdNumero), Texto(EdAssinatura), Texto(EdPublicacao), Texto(EdObjeto)};
    PESQUISA_CONTRATOS(Cds, f);
    Recarrega();
    LbRegistros->setText(QString::fromStdString("Registros Encontrados: " + std::to_string(Cds.RecordCount())));
    // With rows found, OK becomes the default and the grid takes the focus, ready for Enter. With
    // none, both stay as they were, so the filter can be changed and tried again.
    if (!Cds.IsEmpty()) {
        BtnOk->setDefault(true);
        DBGrid1->setFocus();
    }
}
