/*
 * Lets the user search one table and pick a row. The constructor searches with empty terms before
 * it builds the grid, because the grid takes its columns from the open dataset. Later searches
 * refill that dataset and reload the rows under the same columns. Confirming moves the dataset to
 * the grid's row, which is where the opener reads its result.
 */
#include "incorporation/reenvio/qt/TFrmAdpCad.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/TDM.h"
#include "incorporation/reenvio/qt/GradeReenvio.h"

TFrmAdpCad::TFrmAdpCad(TDM& dm, const std::string& tabela_, QWidget* pai)
    : QDialog(pai),
      tabela(tabela_),
      CdsPesquisa("CdsPesquisa", &dm.Conexao),
      pesquisa_(std::make_unique<reenvio::PesquisaAdpCad>(dm, tabela_)) {
    setObjectName("FrmAdpCad");
    setWindowTitle("FrmAdpCad");
    setModal(true);
    resize(760, 460);
    auto* geral = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel("Tag", this));
    RzCampo = new QComboBox(this);
    RzCampo->setObjectName("RzCampo");
    for (const std::string& c : pesquisa_->Campos()) RzCampo->addItem(QString::fromStdString(c));
    busca->addWidget(RzCampo);
    busca->addWidget(new QLabel(QString::fromUtf8("Descrição"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    busca->addWidget(Edit1, 1);
    RzBitBtn3 = new QPushButton("Localizar", this);
    RzBitBtn3->setObjectName("RzBitBtn3");
    busca->addWidget(RzBitBtn3);
    geral->addLayout(busca);
    lugarGrade_ = new QVBoxLayout;
    geral->addLayout(lugarGrade_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnConfirmar = new QPushButton("Confirmar", this);
    BtnFechar = new QPushButton("Fechar", this);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnFechar);
    geral->addLayout(botoes);

    // This must come before the grid is built: over a closed dataset the grid would have no
    // columns, and RzBitBtn3Click never adds them later.
    pesquisa_->Localizar(CdsPesquisa, "", "");
    DBGrid1 = MONTA_GRADE_REENVIO(nullptr, CdsPesquisa, lugarGrade_, "DBGrid1");

    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { RzBitBtn3Click(); });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] {
        // With no grid row selected the dataset stays where it is and the dialog still accepts, so
        // an opener has to ask TemLinha before reading a field.
        if (DBGrid1->currentRow() >= 0) DBGrid1->PosicionaDataSet(DBGrid1->currentRow());
        accept();
    });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAdpCad::~TFrmAdpCad() = default;

void TFrmAdpCad::RzBitBtn3Click() {
    pesquisa_->Localizar(CdsPesquisa, RzCampo->currentText().toStdString(), Edit1->text().toStdString());
    DBGrid1->Recarrega();
}

bool TFrmAdpCad::TemLinha() const { return CdsPesquisa.Active() && !CdsPesquisa.IsEmpty(); }
