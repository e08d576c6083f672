/*
 * Marks and unmarks register rows for resending. Each handler takes the register from the index of
 * COMBOTIPO, changes the marks through Reenvio and then calls Lista, which reads the marked rows
 * again and refreshes grid and status bar. Adding covers the whole register, a law picked in the
 * legislation editor, or a code picked in a look-up. Removing asks first and works from the
 * current row of the list, which the grid keeps in step with its own selection.
 */
#include "dialogs/TFrmCadPlanej.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

#include "database/TDM.h"
#include "dialogs/TFrmCadLegis.h"
#include "dialogs/TFrmPesqPlanejamento.h"
#include "dialogs/TGrade.h"
#include "platform/ui/UserInterface.h"

namespace {

// The grid's columns fit every register's list (a column the list lacks stays empty).
std::vector<ColunaGrade> Colunas() {
    // Makes a column reader that tries field a, then b, then gives an empty text. For the "Código"
    // column a program list yields PROGRAMA, an action list PROJATIV, and a law list, having
    // neither, a blank. The fallback depends on the field existing, not on its value: an empty
    // PROGRAMA is returned as it is. The pointers are captured by value and must point to text
    // that outlives the grid, as string literals do.
    auto campo = [](const char* a, const char* b = nullptr) {
        return [a, b](data::DataSet& ds) {
            if (data::Field* f = ds.FindField(a)) return f->AsString();
            if (b)
                if (data::Field* f = ds.FindField(b)) return f->AsString();
            return std::string();
        };
    };
    return {{"", "Código", false, campo("PROGRAMA", "PROJATIV")},
            {"", "Nome", false, campo("NOME")},
            {"", "Legislação", false, campo("LEGISLACAO")},
            {"", "Ano", false, campo("ANO")},
            {"", "Tipo", false, campo("TIPO")},
            {"", "Status", false, campo("STATUS")}};
}

// Indexed by CadastroReenvio, so the order must follow that enum.
const char* NOMES_CADASTRO[] = {"Programas", "Ações", "Legislação"};

}  // namespace

TFrmCadPlanej::TFrmCadPlanej(TDM& dm, QWidget* pai) : QDialog(pai), Reenvio(dm), dm_(dm) {
    setObjectName("FrmCadPlanej");
    setWindowTitle(QString::fromUtf8("Acerto do Cadastro de Planejamento"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QString::fromUtf8("Relacionar Cadastros para Acerto"), this));

    auto* topo = new QHBoxLayout();
    topo->addWidget(new QLabel("Selecione o Tipo de Cadastro", this));
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    // Items go in by register number, which lets the other methods use currentIndex directly as
    // the CadastroReenvio value.
    for (const char* c : CADASTROS_REENVIO) COMBOTIPO->addItem(QString::fromUtf8(c));
    // Adding items to an empty combo box selects the first one; -1 undoes that so the user has to
    // choose.
    COMBOTIPO->setCurrentIndex(-1);
    topo->addWidget(COMBOTIPO, 1);
    LbStatus = new QLabel("Status do Envio", this);
    cbTipo = new QComboBox(this);
    for (const char* s : STATUS_REENVIO) cbTipo->addItem(QString::fromUtf8(s));
    cbTipo->setCurrentIndex(-1);
    // Only inclusions are marked: the status stays hidden.
    LbStatus->hide();
    cbTipo->hide();
    topo->addWidget(LbStatus);
    topo->addWidget(cbTipo);
    RzBitBtn3 = new QPushButton("Adicionar", this);
    RzBitBtn1 = new QPushButton("Remover", this);
    topo->addWidget(RzBitBtn3);
    topo->addWidget(RzBitBtn1);
    lay->addLayout(topo);
    CkAdiciona = new QCheckBox("Adicionar todos os Registros do Tipo de Cadastro", this);
    lay->addWidget(CkAdiciona);
    lay->addWidget(new QLabel("Inserir abaixo os Registros que deseja Reenviar", this));
    DBGrid1 = new Grade(Reenvio.cdsQuery, Colunas(), this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(DBGrid1, 1);
    auto* baixo = new QHBoxLayout();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    baixo->addWidget(StatusBar1, 1);
    BitBtn2 = new QPushButton("Fechar", this);
    baixo->addWidget(BitBtn2);
    lay->addLayout(baixo);

    // activated comes only from the user's choice, also when the same item is picked again, which
    // reloads the list. Setting the index from code does not run COMBOTIPOChange.
    connect(COMBOTIPO, &QComboBox::activated, this, [this] { COMBOTIPOChange(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    // Closing has nothing to save: each mark was already written when its button was pressed.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
        // Moves the data set to the row picked in the grid; without it ChaveAtual would give the
        // key of another row to "Remover".
        if (l >= 0) DBGrid1->PosicionaDataSet(l);
    });
    COMBOTIPO->installEventFilter(this);
    cbTipo->installEventFilter(this);
    resize(700, 440);
}

// Returning true consumes the key, so the arrows move the focus and do not change the selected
// item of the combo box. Other keys and other controls go to the base class.
bool TFrmCadPlanej::eventFilter(QObject* o, QEvent* e) {
    // Enter and arrow down go to the next control, arrow up to the previous one.
    if ((o == COMBOTIPO || o == cbTipo) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Needs a chosen register: the callers return before this point when the index is negative. Abre
// comes first because the grid and the status text both describe the rows it loads.
void TFrmCadPlanej::Lista() {
    Reenvio.Abre(COMBOTIPO->currentIndex());
    DBGrid1->Recarrega();
    StatusBar1->showMessage(QString::fromStdString(Reenvio.TextoStatus()));
}

void TFrmCadPlanej::COMBOTIPOChange() {
    // The old list is closed first, so rows of the previous register cannot remain when the method
    // returns early.
    Reenvio.cdsQuery.Close();
    StatusBar1->clearMessage();
    if (COMBOTIPO->currentIndex() < 0) return;
    Lista();
    // Index 0 is the inclusion status. The combo box is hidden, so this line is what gives
    // RzBitBtn3Click its status.
    cbTipo->setCurrentIndex(0);
}

void TFrmCadPlanej::RzBitBtn3Click() {
    const int cadastro = COMBOTIPO->currentIndex();
    if (cadastro < 0) {
        dm_.UI().Plain("Selecione um Tipo de Cadastro antes de adicionar um registro!");
        COMBOTIPO->setFocus();
        return;
    }
    // The status is still -1 if the register was set from code without a call to COMBOTIPOChange.
    if (cbTipo->currentIndex() < 0) {
        dm_.UI().Plain("Selecione o Status do Reenvio antes de adicionar um registro!");
        COMBOTIPO->setFocus();
        return;
    }
    // Index 0 gives 'I' and the other entry 'A', the two values of TIPOREENVIO.
    const char status = cbTipo->currentIndex() == 0 ? 'I' : 'A';
    if (CkAdiciona->isChecked()) {
        const std::string pergunta = std::string("Deseja adicionar todo o cadastro de ") +
                                     NOMES_CADASTRO[cadastro] + " com o status " +
                                     cbTipo->currentText().toStdString() + "?";
        // A refusal returns at once, without reloading the list.
        if (dm_.UI().Box("Atenção", pergunta, ui::Icon::Question, ui::Yes | ui::No, ui::Yes) != ui::Yes)
            return;
        Reenvio.MarcaTodos(cadastro, status);
    } else if (cadastro == REENVIO_LEGISLACAO) {
        // The editor lives only in this block, so the key is copied out of its current row before
        // it is destroyed.
        TFrmCadLegis d(dm_, this);
        if (Exibe(d)) {
            data::DataSet& l = d.Cad.cdslegis;
            // An accepted editor may still have no row, and then nothing is marked. The key is
            // built as number, year, type, the order that Chave prescribes for laws.
            if (l.Active() && !l.IsEmpty())
                Reenvio.Marca(cadastro, status,
                              {l["NUMERO"].AsString(), l["ANO"].AsString(), l["TIPO"].AsString()});
        }
    } else {
        // Both look-ups are used through their common base; only the class created and the name of
        // the code field depend on the register.
        std::unique_ptr<TFrmPesqPlano> d;
        if (cadastro == REENVIO_PROGRAMAS)
            d = std::make_unique<TFrmPesqPrograma>(dm_, this);
        else
            d = std::make_unique<TFrmPesqProjativ>(dm_, this);
        if (Exibe(*d) && d->Cds.Active() && !d->Cds.IsEmpty()) {
            const std::string codigo =
                d->Cds[cadastro == REENVIO_PROGRAMAS ? "PROGRAMA" : "PROJATIV"].AsString();
            if (!codigo.empty()) Reenvio.Marca(cadastro, status, {codigo});
        }
    }
    // Also reached when a chooser was cancelled; the list is then simply read again.
    Lista();
    RzBitBtn3->setFocus();
}

void TFrmCadPlanej::RzBitBtn1Click() {
    const int cadastro = COMBOTIPO->currentIndex();
    if (cadastro < 0) {
        dm_.UI().Plain("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!");
        COMBOTIPO->setFocus();
        return;
    }
    // The standard buttons get new captions: Yes stands for removing the selected row, No for
    // removing all marks. Cancel is the default, so Enter alone removes nothing.
    ui::Message m{ui::Kind::Box,
                  "Vivado 2010",
                  "Selecione uma das opções..." + std::string(56, ' '),
                  ui::Icon::Question,
                  ui::Yes | ui::No | ui::Cancel,
                  ui::Cancel,
                  {},
                  {{ui::Yes, "Remover &Seleção"}, {ui::No, "Remover &Todos"}, {ui::Cancel, "&Cancelar"}}};
    const ui::Button b = dm_.UI().Show(m);
    if (b != ui::Yes && b != ui::No) return;
    // Both need a current row of the list.
    const ReenvioPlanejamento::Chave chave = Reenvio.ChaveAtual();
    if (!chave.empty()) {
        // Only Desmarca uses the key. For DesmarcaTodos it merely shows that the list has a
        // current row.
        if (b == ui::Yes)
            Reenvio.Desmarca(cadastro, chave);
        else
            Reenvio.DesmarcaTodos(cadastro);
    }
    Lista();
}
