/*
 * Shows the registers marked for one month and one register type, and adds or removes marks. The
 * two combo boxes feed their positions to the marking object, which owns the dataset behind the
 * grid. Changing either choice reruns the query and rebuilds the grid, since the columns depend on
 * the type; adding and removing keep the type, so they reload the rows only.
 */
#include "incorporation/reenvio/qt/TFrmRelacionaReenvio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "database/TDM.h"
#include "incorporation/reenvio/qt/GradeReenvio.h"
#include "incorporation/reenvio/qt/TFrmAdpCad.h"

TFrmRelacionaReenvio::TFrmRelacionaReenvio(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm), marcacao_(dm) {
    setObjectName("FrmRelacionaReenvio");
    setWindowTitle("Relaciona Registros para Reenvio");
    setModal(true);
    resize(760, 460);
    // The dialog is run through a replaceable function, so a caller can answer the search without
    // showing it.
    MostraPesquisa = [](TFrmAdpCad& d) { return d.exec(); };
    auto* geral = new QVBoxLayout(this);
    auto* escolhas = new QHBoxLayout;
    auto* colunaMes = new QVBoxLayout;
    colunaMes->addWidget(new QLabel(QString::fromUtf8("Mês de Referência"), this));
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    for (const std::string& m : reenvio::MESES_CARREGADOS()) RzMes->addItem(QString::fromStdString(m));
    RzMes->setCurrentIndex(-1);
    colunaMes->addWidget(RzMes);
    escolhas->addLayout(colunaMes);
    auto* colunaTipo = new QVBoxLayout;
    colunaTipo->addWidget(new QLabel("Selecione o Tipo de Cadastro de Deseja Reenviar", this));
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    for (const auto& t : reenvio::CADASTROS_CARREGADOS()) COMBOTIPO->addItem(QString::fromUtf8(t.caption));
    COMBOTIPO->setCurrentIndex(-1);
    colunaTipo->addWidget(COMBOTIPO);
    escolhas->addLayout(colunaTipo, 1);
    geral->addLayout(escolhas);
    lugarGrade_ = new QVBoxLayout;
    geral->addLayout(lugarGrade_, 1);
    // Built even before anything is chosen, because the button handlers use wwDBGrid1 without a
    // null check.
    wwDBGrid1 = MONTA_GRADE_REENVIO(nullptr, marcacao_.CdsAux, lugarGrade_, "wwDBGrid1");
    auto* botoes = new QHBoxLayout;
    RzBitBtn3 = new QPushButton("Adicionar", this);
    RzBitBtn1 = new QPushButton("Remover", this);
    BtnFechar = new QPushButton("Fechar", this);
    botoes->addWidget(RzBitBtn3);
    botoes->addWidget(RzBitBtn1);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    geral->addLayout(botoes);

    // Connected after the lists are filled: adding the first item to an empty combo box and
    // resetting the index to -1 both emit this signal.
    connect(RzMes, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmRelacionaReenvio::~TFrmRelacionaReenvio() = default;

void TFrmRelacionaReenvio::COMBOTIPOChange() {
    marcacao_.RzMes = RzMes->currentIndex();
    marcacao_.COMBOTIPO = COMBOTIPO->currentIndex();
    // Until both month and type are chosen there is nothing to query, and the grid keeps what it
    // shows.
    if (marcacao_.RzMes < 0 || marcacao_.COMBOTIPO < 0) return;
    marcacao_.COMBOTIPOChange();
    // The old grid is deleted in this call, so the pointer must be taken anew.
    wwDBGrid1 = MONTA_GRADE_REENVIO(wwDBGrid1, marcacao_.CdsAux, lugarGrade_, "wwDBGrid1");
}

void TFrmRelacionaReenvio::RzBitBtn3Click() {
    marcacao_.RzMes = RzMes->currentIndex();
    marcacao_.COMBOTIPO = COMBOTIPO->currentIndex();
    switch (marcacao_.ConfereAdicionar()) {
        case reenvio::Foco::Mes:
            RzMes->setFocus();
            return;
        case reenvio::Foco::Tipo:
            COMBOTIPO->setFocus();
            return;
        case reenvio::Foco::Nenhum:
            break;
    }
    // The combo box was filled from this same list in the same order, so its position finds the
    // table. It must not be -1 here, as the cast would turn that into a huge index.
    marcacao_.TABELA = reenvio::CADASTROS_CARREGADOS()[static_cast<size_t>(marcacao_.COMBOTIPO)].tabela;
    TFrmAdpCad pesquisa(dm_, marcacao_.TABELA, this);
    if (MostraPesquisa(pesquisa) == QDialog::Accepted && pesquisa.TemLinha())
        marcacao_.Marca(pesquisa.CdsPesquisa["CODIGO"].AsInteger());
    // Runs after a cancelled search too, so the grid is refreshed either way.
    marcacao_.Atualiza();
    wwDBGrid1->Recarrega();
}

void TFrmRelacionaReenvio::RzBitBtn1Click() {
    // Remover takes no argument, so the dataset is first moved to the row selected in the grid.
    if (wwDBGrid1->currentRow() >= 0) wwDBGrid1->PosicionaDataSet(wwDBGrid1->currentRow());
    marcacao_.Remover();
    wwDBGrid1->Recarrega();
}
