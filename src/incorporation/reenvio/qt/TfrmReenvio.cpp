/*
 * Builds the modal dialog that marks the client's own registers for resending and joins its
 * widgets to marcacao_, which holds the state and does the marking. Each handler first copies the
 * combo positions into marcacao_, then calls the matching operation, and finishes in Mostra, which
 * refreshes the grid and the status bar. When a single row is to be added, marcacao_ calls back
 * through Consulta, which by default opens the look-up dialog of the chosen type and returns the
 * key of the picked row.
 */
#include "incorporation/reenvio/qt/TfrmReenvio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "incorporation/reenvio/qt/GradeReenvio.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shows the dialog; on OK the named fields of its current row, in order.
std::optional<std::vector<fb::Value>> Escolha(TFrmPesquisa& d, std::vector<const char*> campos,
                                              bool comoTexto = false) {
    // Accepting a dialog whose dataset is closed or empty counts as a cancel, so the field reads
    // below always have a current row.
    if (d.exec() != QDialog::Accepted || !d.Cds.Active() || d.Cds.IsEmpty()) return std::nullopt;
    std::vector<fb::Value> chave;
    // The values keep the order of `campos`, so a two-field key comes out in the order the caller
    // names it. With `comoTexto` the field is read as a string instead of in its own type.
    for (const char* c : campos)
        chave.push_back(comoTexto ? fb::Value{d.Cds[c].AsString()} : d.Cds[c].AsValue());
    return chave;
}

}  // namespace

TfrmReenvio::TfrmReenvio(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm), marcacao_(dm) {
    setObjectName("frmReenvio");
    setWindowTitle("..:: Acerta Cadastros para Reenvio ::..");
    setModal(true);
    resize(780, 500);
    // Set as a replaceable function: RzBitBtn3Click goes through Consulta at each click, so a
    // function assigned after construction takes effect.
    Consulta = [this](int tipo) { return ConsultaDialogo(tipo); };
    auto* geral = new QVBoxLayout(this);
    auto* cabecalho = new QLabel("Relacionar Cadastros para Reenvio", this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    geral->addWidget(cabecalho);

    auto* escolhas = new QHBoxLayout;
    auto coluna = [&](const char* rotulo, QWidget* w, int estica = 0) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        c->addWidget(w);
        escolhas->addLayout(c, estica);
    };
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    for (const std::string& m : reenvio::MESES_PROPRIOS()) RzMes->addItem(Q(m));
    // Index -1 means nothing chosen. The handlers pass it on unchanged, so marcacao_ must cope
    // with it.
    RzMes->setCurrentIndex(-1);
    coluna("Mês de Referência", RzMes);
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    // The position in this list is the type number that ConsultaDialogo switches on, so reordering
    // CADASTROS_PROPRIOS means reordering its cases too.
    for (const auto& t : reenvio::CADASTROS_PROPRIOS()) COMBOTIPO->addItem(QString::fromUtf8(t.caption));
    COMBOTIPO->setCurrentIndex(-1);
    coluna("Selecione o Tipo de Cadastro", COMBOTIPO, 1);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName("cbTipo");
    for (const char* s : STATUS_REENVIO) cbTipo->addItem(QString::fromUtf8(s));
    cbTipo->setCurrentIndex(-1);
    coluna("Status do Envio", cbTipo);
    geral->addLayout(escolhas);
    CkAdiciona = new QCheckBox("Adicionar todos os Registros do Tipo de Cadastro", this);
    CkAdiciona->setObjectName("CkAdiciona");
    geral->addWidget(CkAdiciona);
    geral->addWidget(new QLabel("Inserir abaixo os Registros que deseja Reenviar", this));
    lugarGrade_ = new QVBoxLayout;
    geral->addLayout(lugarGrade_, 1);
    wwDBGrid1 = MONTA_GRADE_REENVIO(nullptr, marcacao_.cdsQuery, lugarGrade_, "wwDBGrid1");
    auto* botoes = new QHBoxLayout;
    RzBitBtn3 = new QPushButton("Adicionar", this);
    RzBitBtn1 = new QPushButton("Remover", this);
    BtnFechar = new QPushButton("Fechar", this);
    botoes->addWidget(RzBitBtn3);
    botoes->addWidget(RzBitBtn1);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    geral->addLayout(botoes);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    geral->addWidget(StatusBar1);

    // Connected only after the combos are filled and reset: Qt selects the first item added to an
    // empty combo, which would otherwise fire COMBOTIPOChange during construction. cbTipo has no
    // connection, as its value is read only when a row is added.
    connect(RzMes, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmReenvio::~TfrmReenvio() = default;

// Takes back the grid pointer on every call, so no copy of wwDBGrid1 should be kept across it.
void TfrmReenvio::Mostra() {
    wwDBGrid1 = MONTA_GRADE_REENVIO(wwDBGrid1, marcacao_.cdsQuery, lugarGrade_, "wwDBGrid1");
    StatusBar1->showMessage(Q(marcacao_.StatusBar));
}

// Serves both the month and the type combo, and copies both values whichever of them changed.
void TfrmReenvio::COMBOTIPOChange() {
    marcacao_.RzMes = RzMes->currentIndex();
    marcacao_.COMBOTIPO = COMBOTIPO->currentIndex();
    marcacao_.COMBOTIPOChange();
    Mostra();
}

void TfrmReenvio::RzBitBtn3Click() {
    marcacao_.RzMes = RzMes->currentIndex();
    marcacao_.COMBOTIPO = COMBOTIPO->currentIndex();
    marcacao_.cbTipo = cbTipo->currentIndex();
    marcacao_.CkAdiciona = CkAdiciona->isChecked();
    // The register argument is ignored because the dialog is chosen by the type index copied just
    // above. An empty answer from Consulta means that the user picked nothing.
    reenvio::Foco foco = marcacao_.Adicionar(
        [this](const reenvio::CadastroProprio&) { return Consulta(marcacao_.COMBOTIPO); });
    // Focus moves to the choice that Adicionar points at; for other results it stays where it is.
    if (foco == reenvio::Foco::Mes) RzMes->setFocus();
    if (foco == reenvio::Foco::Tipo) COMBOTIPO->setFocus();
    Mostra();
}

void TfrmReenvio::RzBitBtn1Click() {
    marcacao_.RzMes = RzMes->currentIndex();
    marcacao_.COMBOTIPO = COMBOTIPO->currentIndex();
    // The grid's row is carried over to the dataset before Remover runs, so that it acts on the
    // row the user sees selected. Without a selected row the dataset keeps its position.
    if (wwDBGrid1->currentRow() >= 0) wwDBGrid1->PosicionaDataSet(wwDBGrid1->currentRow());
    if (marcacao_.Remover() == reenvio::Foco::Tipo) COMBOTIPO->setFocus();
    Mostra();
}

// Each dialog lives on the stack of its case, and Escolha copies the key out before it is
// destroyed. Types 3, 6 and 7 have two-field keys. Any number outside 0 to 7, including -1 for no
// choice, gives no key.
std::optional<std::vector<fb::Value>> TfrmReenvio::ConsultaDialogo(int tipo) {
    switch (tipo) {
        case 0: {
            TFrmPesqFornecedor d(dm_, this);
            return Escolha(d, {"CODIGO"});
        }
        case 1: {
            TfrmPesqContratos d(dm_, this);
            // The one key that is read as text.
            return Escolha(d, {"CODIGO"}, true);
        }
        case 2: {
            TFrmlocalizaConvenio d(dm_, this);
            return Escolha(d, {"CONVENIO"});
        }
        case 3: {
            TFrmPesquisaVinculo d(dm_, this);
            return Escolha(d, {"VINGRUPO", "VINCODIGO"});
        }
        case 4: {
            TFrmpesqconta d(dm_, this);
            return Escolha(d, {"CONTA"});
        }
        case 5: {
            TfrmlocalizaEmpenho d(dm_, this);
            return Escolha(d, {"PKEMP"});
        }
        case 6: {
            TFrmLocalizaContratoAditamento d(dm_, this);
            return Escolha(d, {"CONTRATO", "DTLAN"});
        }
        case 7: {
            TFrmlocalizaConvenioAditamento d(dm_, this);
            return Escolha(d, {"CONVENIO", "DTLAN"});
        }
        default:
            return std::nullopt;
    }
}
